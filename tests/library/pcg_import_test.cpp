/*
 * These tests build PCG files in memory, import them into a document and compare the stored
 * records with the file's own bytes. The builder fills a list with the position of each part's
 * data, in the order the parts were added, and those positions count from 1, as the byte numbers
 * in the expected messages do. Most tests call the import directly; the last two go through the
 * general file loader with a file in a temporary folder. Expected messages are compared as a whole
 * list, so an extra message fails a test just as a missing one does.
 */
#include "library/pcg_import.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "library/all_data_file.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty document and no
// recorded messages. Within one test nothing is reset, so loops and second imports must renew both
// by hand where they matter.
struct PcgImport : ::testing::Test {
    PcgImport() {
        SetUpModel(state, "99");
        messages.Install(state);
    }
    AppState state;
    MessageRecorder messages;
    SynthMemory document = MakeEmptyTrmDocument();
};

// The positions follow the builder calls: at[0] to at[3] are program banks, at[4] to at[6]
// combination banks, at[7] and at[8] the two kit chunks, at[9] the patterns and at[10] the global
// record.
TEST_F(PcgImport, EveryPartOfTheFileGoesIntoTheDocumentWhicheverWayItsSizesCount) {
  for (const bool dataOnly : {false, true}) {
    SCOPED_TRACE(dataOnly ? "sizes count the data" : "sizes count from after the size");
    PcgFileBuilder b;
    b.sizesCountDataOnly = dataOnly;
    b.Programs(4).Combinations(3).Kits(24).Kits(8).Patterns(216).Global();
    std::vector<long> at;
    Bytes file = b.Build(&at);
    // Without a new document, the second pass could succeed on what the first one stored.
    document = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    for (int bank = 0; bank < 4; ++bank) EXPECT_TRUE(document.ProgramBankPresent[bank]);
    for (int bank = 0; bank < 3; ++bank) EXPECT_TRUE(document.CombinationBankPresent[bank]);
    EXPECT_TRUE(document.DrumKitsPresent && document.PatternsPresent && document.GlobalPresent);
    // Kits are numbered on through both chunks, from 0: 24 + 8 kits end at 31, and the second
    // chunk's first kit becomes number 24.
    EXPECT_EQ(document.LastUserKit, 31);
    EXPECT_EQ(document.DrumKitStore[24], GetSpan(file, at[8], 4112));
    EXPECT_EQ(document.LastUserPattern, 215);
    // File patterns are stored from index 5 on, so pattern 215, the last of 216, stands at 220.
    EXPECT_EQ(document.PatternStore[5 + 215], GetSpan(file, at[9] + 215 * 320, 320));
    EXPECT_EQ(document.GlobalRecord, GetSpan(file, at[10], 850));
    EXPECT_EQ(document.ProgramStore[3][127], GetSpan(file, at[3] + 127 * 444, 444));
    // A bank holds 128 records of 444 bytes: 128 * 444 = 56832.
    EXPECT_EQ(document.ProgramBankLength, 56832);
    EXPECT_TRUE(messages.messages.empty());
  }
}

TEST_F(PcgImport, TheFiveInsertLayoutBecomesThisModelsRecords) {
    PcgFileBuilder b;
    b.product = 80;
    b.Programs(2).Combinations(1).Kits(64).Global();
    std::vector<long> at;
    Bytes file = b.Build(&at);
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    // Program records in this layout are 540 bytes long, so this is the second program of the
    // second bank.
    Bytes wide = GetSpan(file, at[1] + 540, 540);
    // Bytes 41 to 136 are dropped: the first 40 bytes and the 404 from 137 to 540 make the 444
    // bytes of a model record.
    EXPECT_EQ(document.ProgramStore[1][1], GetSpan(wide, 1, 40) + GetTail(wide, 137));
    EXPECT_EQ(document.CombinationStore[0][0].size(), 352u);
    EXPECT_EQ(document.LastUserKit, 63);  // the file's kits, not fitted
    EXPECT_EQ(document.ProgramRecordLength, 444);
    // 128 combinations of 352 bytes make 45056, so the bank length too is that of the converted
    // records.
    EXPECT_EQ(document.CombinationBankLength, 45056);
}

TEST_F(PcgImport, AFileNotTakenLeavesTheDocumentAsItWas) {
    SynthMemory filled = FilledTrmDocument(state, 2);
    Bytes file = PcgFileBuilder{}.Programs(1).Build();
    // This one byte is enough for the file to be refused, though the rest of it is a whole program
    // bank.
    file[4] = 81;
    EXPECT_FALSE(ReadPcgIntoTrmDocument(state, filled, file));
    EXPECT_FALSE(ReadPcgIntoTrmDocument(state, filled, Bytes("PCG")));
    // The refused file holds one program bank only, so a fourth bank still present shows that the
    // document was not emptied before the refusal.
    EXPECT_TRUE(filled.ProgramBankPresent[3]);
    EXPECT_EQ(filled.GlobalRecord, FilledTrmDocument(state, 2).GlobalRecord);
    EXPECT_TRUE(messages.messages.empty());
}

// A bank that the end of the file cuts is left out and named in the one box; the banks before it
// are taken. A file of which nothing can be read is refused in one message.
TEST_F(PcgImport, ABankCutByTheEndIsLeftOutAndTheBanksBeforeItTaken) {
    std::vector<long> at;
    const Bytes file = PcgFileBuilder{}.Programs(4).Combinations(1).Global().Build(&at);
    // The cut keeps the head of bank D and 101 bytes of its data, and drops the combinations and
    // global data behind it.
    const long length = at[3] + 100;
    const Bytes cut = file.substr(0, static_cast<size_t>(length));
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, cut));
    for (int bank = 0; bank < 3; ++bank) EXPECT_TRUE(document.ProgramBankPresent[bank]);
    EXPECT_EQ(document.ProgramStore[2][127], GetSpan(file, at[2] + 127 * 444, 444));
    EXPECT_FALSE(document.ProgramBankPresent[3]);
    EXPECT_FALSE(document.CombinationBankPresent[0]);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File is cut short: it ends at byte " +
                                       std::to_string(length) +
                                       " inside its program bank D, at byte " +
                                       std::to_string(at[3] - 20) +
                                       ", which was left out; what stands before was taken."});

    // The recorder keeps adding to its list, so the first import's message must go before the
    // second one's is compared.
    messages.messages.clear();
    SynthMemory filled = FilledTrmDocument(state, 2);
    // It starts as false so that only the import can have made it true.
    bool told = false;
    // Bank A's data starts at byte 53 and needs 56832 bytes, so 5000 bytes hold no whole bank and
    // the document must stay as it was.
    EXPECT_FALSE(ReadPcgIntoTrmDocument(state, filled, file.substr(0, 5000), &told));
    EXPECT_TRUE(told);
    EXPECT_EQ(filled.ProgramStore[0][0], FilledTrmDocument(state, 2).ProgramStore[0][0]);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File cannot be loaded: its program bank at byte "
                                       "33 runs past the end of the file."});
}

// A bank that cannot be placed is named in the one box; the banks after it keep their letters.
TEST_F(PcgImport, ABankThatCannotBePlacedIsNamedAndTheOthersKeepTheirLetters) {
    std::vector<long> at;
    Bytes file = PcgFileBuilder{}.Programs(4).Build(&at);
    // Bank B loses 1000 bytes of data but keeps its head, so its stated size now reaches into bank
    // C.
    file.erase(static_cast<size_t>(at[1] + 100), 1000);
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    EXPECT_TRUE(document.ProgramBankPresent[0]);
    EXPECT_FALSE(document.ProgramBankPresent[1]);
    EXPECT_TRUE(document.ProgramBankPresent[2]);
    // Everything behind the gap has moved 1000 bytes forward, while bank D is still stored as the
    // fourth bank.
    EXPECT_EQ(document.ProgramStore[3][0], GetSpan(file, at[3] - 1000, 444));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This part could not be placed by its size and was left "
                                       "out: the program bank B, at byte " +
                                       std::to_string(at[1] - 20) + "."});
}

// A document saves only the model's banks: banks beyond them are never put into the GM slot or
// an expansion slot that Save passes over, and no count of banks refuses the file.
TEST_F(PcgImport, BanksBeyondTheModelsAreLeftOutAndNamed) {
    const struct {
        int programs, combinations;
        std::string named;
    } cases[] = {
        {5, 4, "program bank E, combination bank D"},
        {14, 3, "program banks E to N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programs);
        std::vector<long> at;
        const Bytes file =
            PcgFileBuilder{}.Programs(c.programs).Combinations(c.combinations).Build(&at);
        document = MakeEmptyTrmDocument();
        messages.messages.clear();
        ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
        for (int bank = 0; bank < 4; ++bank) EXPECT_TRUE(document.ProgramBankPresent[bank]);
        EXPECT_FALSE(document.ProgramBankPresent[4]);
        EXPECT_FALSE(document.CombinationBankPresent[3]);
        EXPECT_EQ(document.ProgramStore[3][0], GetSpan(file, at[3], 444));
        // Combination positions follow those of the programs, so with 5 program banks the third
        // combination bank is at[7].
        EXPECT_EQ(document.CombinationStore[2][0], GetSpan(file, at[static_cast<size_t>(c.programs) + 2], 352));
        EXPECT_EQ(messages.messages,
                  std::vector<std::string>{"This model has no place for the file's " + c.named +
                                           "; they were left out."});
    }
}

// Identifier text before bank A is no bank, whatever size its next bytes would give.
TEST_F(PcgImport, IdentifierTextBeforeTheFirstBankIsPassedOver) {
    // The two sizes are the extremes: zero, and with the high byte first the largest positive
    // 32-bit number.
    for (const Bytes& after : {MakeBytes({0, 0, 0, 0}), MakeBytes({0x7F, 0xFF, 0xFF, 0xFF})}) {
        std::vector<long> at;
        Bytes file = PcgFileBuilder{}.Programs(2).Build(&at);
        // The eight bytes end just before bank A's head of 20 bytes, which itself stays whole.
        PutSpan(file, at[0] - 20 - 8, "PBK1" + after);
        document = MakeEmptyTrmDocument();
        ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
        EXPECT_EQ(document.ProgramStore[0][0], GetSpan(file, at[0], 444));
        EXPECT_EQ(document.ProgramStore[1][127], GetSpan(file, at[1] + 127 * 444, 444));
    }
    EXPECT_TRUE(messages.messages.empty());
}

// A damaged size of the first kit chunk after its container's head loses no kit: kit 12 of the
// document is the second chunk's first. A file ending inside the second chunk's identifier is
// taken as far as it goes, and the end its container's head gives is named in the one box.
TEST_F(PcgImport, KitsKeepTheirNumbersAndAShortEndIsNamed) {
    std::vector<long> at;
    Bytes file = PcgFileBuilder{}.InContainers().Programs(1).Kits(12).Kits(12).Patterns(8).Global()
                     .Build(&at);
    // A chunk's size stands 4 bytes into its 20-byte head, hence 16 bytes before the data.
    PutSpan(file, at[1] - 16, MakeBytes({0, 0, 0, 0}));
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    EXPECT_EQ(document.LastUserKit, 23);
    EXPECT_EQ(document.DrumKitStore[0], GetSpan(file, at[1], 4112));
    EXPECT_EQ(document.DrumKitStore[12], GetSpan(file, at[2], 4112));
    EXPECT_EQ(document.LastUserPattern, 7);
    EXPECT_TRUE(document.GlobalPresent);
    EXPECT_TRUE(messages.messages.empty());

    // Both values count from 0, so 1 is taken off each position. The length ends 2 bytes into the
    // second chunk's head; the container starts 12 bytes, its own head, before the first chunk's
    // head.
    const long length = at[2] - 1 - 20 + 2, container = at[1] - 1 - 20 - 12;
    // The container's end is its start, its 12-byte head and two chunks of 20 + 12 * 4112 = 49364
    // bytes. With the chunks back to back, the cut file lacks all of the second chunk but 2 bytes:
    // 49362.
    const long more = container + 8 + 4 + 2 * (20 + 12 * 4112) - length;
    document = MakeEmptyTrmDocument();
    // The cut is taken from the patched file, so the first chunk's size is still zero here and its
    // 12 kits must be found all the same.
    const Bytes cut = file.substr(0, static_cast<size_t>(length));
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, cut));
    EXPECT_EQ(document.LastUserKit, 11);
    EXPECT_TRUE(document.ProgramBankPresent[0]);
    EXPECT_FALSE(document.PatternsPresent);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File is cut short: it ends at byte " +
                                       std::to_string(length) +
                                       ", though its head \"DKTC\" at byte " +
                                       std::to_string(container + 1) + " says " +
                                       std::to_string(more) +
                                       " more bytes follow; what stands before was taken."});
}

// A PCG of global data alone, loaded as the Bank Manager loads its files, gives a document of
// its global data and nothing else, with nothing to tell.
TEST_F(PcgImport, APcgOfGlobalDataAloneGivesTheDocumentItsGlobalData) {
    TempFolder folder;
    state.ProgramFolder = folder.path();
    std::vector<long> at;
    const Bytes file = PcgFileBuilder{}.ShortHead().Global().Tail(1).Build(&at);
    folder.Put("GLOBAL.PCG", file);
    // The document starts full so that the checks below prove the load replaces it: banks, kits
    // and patterns that the file lacks must be gone, not kept from before.
    document = FilledTrmDocument(state, 2);
    ASSERT_TRUE(LoadDataFile(state, document, 0, LoadAllData, folder.File("GLOBAL.PCG")));
    EXPECT_TRUE(document.GlobalPresent);
    // No banks were added to this file, so the global record is its first part.
    EXPECT_EQ(document.GlobalRecord, GetSpan(file, at[0], 850));
    EXPECT_FALSE(document.ProgramBankPresent[0]);
    EXPECT_FALSE(document.CombinationBankPresent[0]);
    EXPECT_FALSE(document.DrumKitsPresent || document.PatternsPresent);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PcgImport, APcgOpenedAsAllDataIsNamedForSavingInTheSystemsFormat) {
    TempFolder folder;
    state.ProgramFolder = folder.path();
    folder.Put("SONG.PCG", PcgFileBuilder{}.Programs(1).Kits(1).Global().Build());
    ASSERT_TRUE(LoadDataFile(state, document, 0, LoadAllData, folder.File("SONG.PCG")));
    // The name for saving takes the new extension, while the list of recent files keeps the PCG
    // that was opened.
    EXPECT_EQ(document.AllDataFileName, folder.File("SONG.tri"));
    EXPECT_EQ(state.shell.RecentFilesList, std::vector<std::string>{folder.File("SONG.PCG")});
    EXPECT_TRUE(document.ProgramBankPresent[0]);
    EXPECT_EQ(document.LastUserKit, 0);  // one whole kit is kept
}

}  // namespace
}  // namespace qorvane
