/*
 * Checks how bank, pattern, drum kit, global and all-data files get into a document in memory, and
 * what a refused file leaves as it was. Test content is written to a temporary folder, loaded
 * through LoadDataFile, and compared with the document's stores, the recorded messages and the
 * recent files. That folder is also the program folder, so files.log is read back from it.
 * GetSpan, GetTail and SetByte count bytes from 1, while the indices of the stores and of Bytes
 * itself count from 0.
 */
#include "library/data_file_loader.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/files/save_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "library/all_data_file.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

struct DataFileLoader : ::testing::Test {
    DataFileLoader() {
        SetUpModel(state, "99");
        messages.Install(state);
        state.ProgramFolder = folder.path();
    }
    // A System Exclusive bank file: 8 header bytes whatever they hold, the packed data, F7.
    static Bytes SysExFile(int function, int bankByte, const Bytes& data) {
        // The packing turns 7 bytes into 8, and a last group that is not full still costs one
        // extra byte. For 56,832 bytes that is 8,118 full groups and 6 bytes over: 64,944 + 7 =
        // 64,951, and with 8 header bytes and F7 the file has 64,960.
        return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x10 + bankByte, 0x00, 0x00}) +
               EnCodeDoziLargeData(data) + MakeBytes({0xF7});
    }
    bool Load(SynthMemory& target, int bank, int kind, const std::string& name,
              const Bytes& content) {
        // The file has to be on disk before the loader is given its path. A name used again within
        // a test replaces the earlier content.
        folder.Put(name, content);
        return LoadDataFile(state, target, bank, kind, folder.File(name));
    }

    // Declared first, so it is destroyed last, after the state that holds its path.
    TempFolder folder;
    AppState state;
    MessageRecorder messages;
    // Starts without any bank or part, so a Present flag found set in a test comes from a load or
    // from the test itself.
    SynthMemory document = MakeEmptyTrmDocument();
};

TEST_F(DataFileLoader, BankFilesOfEveryAcceptedLayoutAreStoredInThisModelsRecords) {
    Bytes wide;
    // A seed of its own for each record makes the 128 records differ, so one stored in the wrong
    // slot would show.
    for (int n = 0; n < 128; ++n) wide += RandomBytes(540, 100 + n);
    ASSERT_TRUE(Load(document, 2, LoadProgramBank, "wide.tpb", wide));
    EXPECT_TRUE(document.ProgramBankPresent[2]);
    for (int n : {0, 77, 127}) {
        // Record 77 starts at byte 1 + 77 x 540 = 41,581 of the file.
        Bytes record = GetSpan(wide, 1 + n * 540, 540);
        // The wide record loses its bytes 41 to 136: 40 + 404 bytes remain, which is the 444 of a
        // record in the store.
        EXPECT_EQ(document.ProgramStore[2][n], GetSpan(record, 1, 40) + GetTail(record, 137));
    }
    EXPECT_EQ(document.ProgramBankFileName, folder.File("wide.tpb"));

    // A dump from the instrument, whatever its header bytes hold.
    Bytes bank = RandomBytes(56832, 1);
    // The dump carries bank byte 3 but is loaded into bank 1 below: the bank argument decides
    // where it goes, not the header.
    Bytes dump = SysExFile(0x4C, 3, bank);
    ASSERT_EQ(dump.size(), 64960u);
    ASSERT_TRUE(Load(document, 1, LoadProgramBank, "bank.syx", dump));
    EXPECT_EQ(document.ProgramStore[1][5], GetSpan(bank, 1 + 5 * 444, 444));

    Bytes combinations = RandomBytes(45056, 2);
    Bytes combinationDump = SysExFile(0x4D, 0, combinations);
    ASSERT_EQ(combinationDump.size(), 51502u);
    ASSERT_TRUE(Load(document, 0, LoadCombinationBank, "c.syx", combinationDump));
    // The last of 128 records of 352 bytes starts at byte 1 + 127 x 352 = 44,705, which is 45,056
    // - 351.
    EXPECT_EQ(document.CombinationStore[0][127], GetTail(combinations, 45056 - 351));
    Bytes wideCombinations = RandomBytes(57344, 3);
    ASSERT_TRUE(Load(document, 2, LoadCombinationBank, "w.tcb", wideCombinations));
    // A wide combination has 57,344 / 128 = 448 bytes and drops the same bytes 41 to 136 as a wide
    // program, which leaves 40 + 312 = 352.
    EXPECT_EQ(document.CombinationStore[2][0],
              GetSpan(wideCombinations, 1, 40) + GetSpan(wideCombinations, 137, 312));
}

// Both dumps keep a length the loader accepts, so it is the framing that gets them refused and not
// the size check.
TEST_F(DataFileLoader, ABankDumpNotFramedWholeLoadsNothingAndSaysWhy) {
    const struct {
        int kind, function;
        long rawSize, at;
        int byte;
        std::string why;
    } cases[] = {
        {LoadProgramBank, 0x4C, 56832, 64960, 0x00, "its dump does not end with F7"},
        {LoadCombinationBank, 0x4D, 45056, 9, 0xF7,
         "its dump holds the status byte F7 at byte 9, inside its data"},
    };
    for (const auto& c : cases) {
        Bytes dump = SysExFile(c.function, 0, RandomBytes(c.rawSize, 6));
        // Position 64,960 is the closing F7 of the program dump; position 9 is the first packed
        // byte after the 8 header bytes.
        SetByte(dump, c.at, c.byte);
        // Cleared for each case, so that comparing the whole list below also proves that exactly
        // one message was given.
        messages.messages.clear();
        EXPECT_FALSE(Load(document, 0, c.kind, "broken.syx", dump)) << c.why;
        EXPECT_EQ(messages.messages, std::vector<std::string>{"The file " + folder.File("broken.syx") +
                                                              " is not loaded: " + c.why + "."});
    }
    EXPECT_FALSE(document.ProgramBankPresent[0] || document.CombinationBankPresent[0]);
}

TEST_F(DataFileLoader, AFileOfALengthTheKindDoesNotTakeLoadsNothingAndSaysWhy) {
    struct Case {
        int kind;
        size_t length;
        const char* why;  // after "is not loaded: "; null: the reader tells, or nobody
    };
    // The lengths lie just beside accepted ones, such as 56,833 against 56,832 or 321 against one
    // pattern of 320, or belong to another kind: 56,832 fits a program bank but not a combination
    // bank.
    const Case cases[] = {
        {LoadProgramBank, 56833, "56,833 bytes; a program bank file has 56,832, 69,120 or 64,960"},
        {LoadProgramBank, 0, "0 bytes; a program bank file has 56,832, 69,120 or 64,960"},
        {LoadCombinationBank, 56832,
         "56,832 bytes; a combination bank file has 45,056, 57,344 or 51,502"},
        {LoadGlobal, 851, "851 bytes; a global file has 850 or 870"},
        {LoadPatterns, 321,
         "321 bytes; a pattern bank file holds whole patterns of 320 bytes or has 79,004"},
        {LoadDrumKits, 4113,
         "4,113 bytes; a drum kit bank file holds whole drum kits of 4,112 bytes or has 112,796"},
        {LoadAllData, 0, "it is empty"},
        {LoadAllData, 5000, "it is neither an all-data file nor a PCG file"},
        {99, 850, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.length));
        messages.messages.clear();
        EXPECT_FALSE(Load(document, 0, c.kind, "odd.bin", Bytes(c.length, 'x')));
        const std::string refusal =
            c.why ? "The file " + folder.File("odd.bin") + " is not loaded: " + c.why + "."
                  : std::string();
        // DataFileRefusal gives the same sentence when asked about the file directly. For the
        // unknown kind 99 it gives an empty string, although the load fails too.
        EXPECT_EQ(DataFileRefusal(state, c.kind, folder.File("odd.bin")), refusal);
        // The loader tells the refusal once, in that line.
        if (c.why) {
            EXPECT_EQ(messages.messages, std::vector<std::string>{refusal});
        }
    }
    EXPECT_FALSE(LoadDataFile(state, document, 0, LoadProgramBank, folder.File("missing.tpb")));
    EXPECT_FALSE(document.ProgramBankPresent[0] || document.CombinationBankPresent[0] ||
                 document.GlobalPresent || document.PatternsPresent || document.DrumKitsPresent);
    EXPECT_TRUE(document.ProgramBankFileName.empty());
    // The refused all-data files among the cases have not entered the recent files either.
    EXPECT_TRUE(state.shell.RecentFilesList.empty());
}

TEST_F(DataFileLoader, ASaveProposesTheFileOfTheBankItSaves) {
    ASSERT_TRUE(Load(document, 1, LoadProgramBank, "b.tpb", RandomBytes(56832, 4)));
    ASSERT_TRUE(Load(document, 2, LoadCombinationBank, "c.tcb", RandomBytes(45056, 5)));
    // Marks bank A as present without a file behind it, so a save can be prepared but has no name
    // to propose.
    document.ProgramBankPresent[0] = document.CombinationBankPresent[0] = true;
    const auto proposed = [&](int kind, int bank) {
        auto plan = PrepareSave(state, document, bank, kind);
        // Keeps a save that could not be prepared apart from one that is prepared with an empty
        // name.
        return plan ? plan->presetName : std::string("(none)");
    };
    const struct {
        int kind, bank;
        std::string name;
    } cases[] = {{SaveProgramBank, 0, ""},
                 {SaveProgramBank, 1, folder.File("b.tpb")},
                 {SaveCombinationBank, 0, ""},
                 {SaveCombinationBank, 2, folder.File("c.tcb")}};
    for (const auto& c : cases)
        EXPECT_EQ(proposed(c.kind, c.bank), c.name) << c.kind << " " << c.bank;

    // Saved, bank A is tied to its own file; a save that fails ties it to nothing else.
    auto plan = PrepareSave(state, document, 0, SaveProgramBank);
    ASSERT_TRUE(plan && FinishSave(state, document, *plan, folder.File("a.tpb")));
    // b.tpb is an ordinary file, so no file can be created beneath it and the write has to fail.
    // Bank A must then still propose a.tpb.
    EXPECT_FALSE(FinishSave(state, document, *plan, folder.File("b.tpb") + "/no.tpb"));
    EXPECT_EQ(proposed(SaveProgramBank, 0), folder.File("a.tpb"));
    EXPECT_EQ(proposed(SaveProgramBank, 1), folder.File("b.tpb"));
}

// A file may hold fewer or more items than the user area: missing ones are filled with initial
// records and surplus ones are left out.
TEST_F(DataFileLoader, PatternAndKitFilesAreBroughtToTheUserCount) {
    Bytes ten = RandomBytes(3200, 4);
    ASSERT_TRUE(Load(document, 0, LoadPatterns, "ten.ptb", ten));
    EXPECT_TRUE(document.PatternsPresent);
    EXPECT_EQ(document.LastUserPattern, 215);
    // User pattern n lies in slot 5 + n of the store. The ten patterns of the file fill slots 5 to
    // 14, and slots 15 to 220 get the initial pattern.
    EXPECT_EQ(document.PatternStore[5 + 9], GetSpan(ten, 1 + 9 * 320, 320));
    EXPECT_EQ(document.PatternStore[5 + 10], MakeInitialPattern());
    EXPECT_EQ(document.PatternStore[5 + 215], MakeInitialPattern());

    Bytes thirty = RandomBytes(30 * 4112, 5);
    ASSERT_TRUE(Load(document, 0, LoadDrumKits, "thirty.dkb", thirty));
    EXPECT_EQ(document.LastUserKit, 23);
    EXPECT_EQ(document.DrumKitStore[23], GetSpan(thirty, 1 + 23 * 4112, 4112));
    // Of the thirty kits only numbers 0 to 23 are taken; the slot after the last user kit stays
    // empty.
    EXPECT_TRUE(document.DrumKitStore[24].empty());

    // Zero bytes count as zero whole kits, so unlike an empty bank file this one loads, and a
    // blank kit replaces the one loaded before.
    ASSERT_TRUE(Load(document, 0, LoadDrumKits, "empty.dkb", Bytes()));
    EXPECT_EQ(document.DrumKitStore[0], MakeBlankDrumKit());

    Bytes patterns = RandomBytes(69120, 6);
    Bytes dump = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x69, 0, 0, 0}) +
                 EnCodeDoziLargeData(patterns) + MakeBytes({0xF7});
    // 69,120 bytes are 216 patterns of 320. Packed they take 9,874 x 8 + 3 = 78,995 bytes, and the
    // 9 framing bytes make 79,004.
    ASSERT_EQ(dump.size(), 79004u);
    ASSERT_TRUE(Load(document, 0, LoadPatterns, "p.syx", dump));
    EXPECT_EQ(document.PatternStore[5 + 100], GetSpan(patterns, 1 + 100 * 320, 320));

    Bytes global = RandomBytes(870, 7);
    ASSERT_TRUE(Load(document, 0, LoadGlobal, "studio.gbl", global));
    // Of the longer global file only the first 850 bytes are stored; the last 20 are dropped.
    EXPECT_EQ(document.GlobalRecord, GetSpan(global, 1, 850));
    EXPECT_EQ(document.GlobalFileName, folder.File("studio.gbl"));
}

// Neither a file of another model nor one that does not read whole replaces any part of the
// document, its name (which Save As proposes) or the recent files; each is told in one line.
TEST_F(DataFileLoader, ARefusedAllDataFileLeavesTheDocumentAndTheRecentFilesAsTheyWere) {
    // The log on disk and the list in memory start out alike, so a change to either by a refused
    // load can be told.
    folder.Put("files.log", "/old.tle\r\n");
    state.shell.RecentFilesList = {"/old.tle"};
    SynthMemory filled = FilledTrmDocument(state, 8);
    filled.AllDataFileName = "/old.tle";
    Bytes file = BuildTrmFile(state, MakeEmptyTrmDocument());
    Bytes otherModel = file;
    // The index counts from 0, so this is the twelfth byte, where the file carries the code of its
    // model.
    otherModel[11] = 77;
    const Bytes whole = BuildTrmFile(state, FilledTrmDocument(state, 3));
    // A program bank takes 56,842 bytes here, ten more than its data, and the first starts at
    // offset 921. Two whole banks and 5,000 bytes further on the cut falls inside the third, bank
    // C.
    const Bytes cutInBankC = whole.substr(0, 921 + 2 * 56842 + 5000);
    Bytes bankCLosesBytes = whole;
    // The end marker survives here, so the file does not count as cut short. Everything behind the
    // gap moves up by 100 bytes, and the reader finds no tag at 921 + 3 x 56,842 = 171,447, where
    // the next part should begin.
    bankCLosesBytes.erase(921 + 2 * 56842 + 5000, 100);
    const std::string cannot = "This all-data file cannot be loaded: ";
    const struct {
        Bytes content;
        std::string told;
    } cases[] = {
        {otherModel, "This is not valid Dirodu TRM File!"},
        {cutInBankC, cannot + "it does not end with \"EndDataI\" (it is cut short or damaged)."},
        {bankCLosesBytes, cannot + "at byte " + std::to_string(921 + 3 * 56842) +
                              " it holds neither a program bank tag nor \"CombDirodu\"."},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        ASSERT_FALSE(Load(filled, 0, LoadAllData, "other.tle", c.content));
        EXPECT_EQ(messages.messages, std::vector<std::string>{c.told});
        EXPECT_TRUE(filled.ProgramBankPresent[3]);
        // FilledTrmDocument gives the same content for the same number, so a fresh one serves as
        // the reference.
        EXPECT_EQ(filled.ProgramStore[2][0], FilledTrmDocument(state, 8).ProgramStore[2][0]);
        EXPECT_EQ(filled.AllDataFileName, "/old.tle");
        EXPECT_EQ(folder.Get("files.log"), "/old.tle\r\n");
    }

    // The same file with this model's code loads, and goes first into the recent files.
    ASSERT_TRUE(Load(filled, 0, LoadAllData, "other.tle", file));
    // The file was built from an empty document, so bank 3 disappears: a successful load replaces
    // the document and does not merge into it.
    EXPECT_FALSE(filled.ProgramBankPresent[3]);
    EXPECT_EQ(filled.AllDataFileName, folder.File("other.tle"));
    EXPECT_EQ(folder.Get("files.log"), folder.File("other.tle") + "\r\n/old.tle\r\n");
}

// The Bank Manager's load passes the document's own name field as the path, and reading an
// all-data file replaces the whole document, that field included.
TEST_F(DataFileLoader, AnAllDataFileLoadedByTheDocumentsOwnNameKeepsThatName) {
    struct Case { const char* file; const char* proposed; };
    for (const Case& c : {Case{"ALL.tle", "ALL.tle"}, Case{"SONG.PCG", "SONG.tri"}}) {
        SynthMemory doc = MakeEmptyTrmDocument();
        const Bytes content = std::string(c.file) == "ALL.tle"
                                  ? BuildTrmFile(state, FilledTrmDocument(state, 2))
                                  : PcgFileBuilder{}.Programs(1).Build();
        folder.Put(c.file, content);
        doc.AllDataFileName = folder.File(c.file);
        ASSERT_TRUE(LoadDataFile(state, doc, 0, LoadAllData, doc.AllDataFileName)) << c.file;
        // A PCG file gives the document a name ending in .tri, while the recent files keep the
        // path that was really read. For a .tle file both are the same.
        EXPECT_EQ(doc.AllDataFileName, folder.File(c.proposed));
        EXPECT_EQ(state.shell.RecentFilesList.front(), folder.File(c.file));
    }
}

TEST_F(DataFileLoader, RecentFilesKeepTenNewestFirstWithoutRepeats) {
    for (int i = 0; i < 10; ++i) AddRecentFile(state, "/f" + std::to_string(i) + ".tle");
    // A path already listed moves to the front and is not added again. The order becomes f3, f9,
    // f8, f7, f6, f5, f4, f2, f1, f0, still ten entries.
    AddRecentFile(state, "/f3.tle");
    ASSERT_EQ(state.shell.RecentFilesList.size(), 10u);
    EXPECT_EQ(state.shell.RecentFilesList[0], "/f3.tle");
    EXPECT_EQ(state.shell.RecentFilesList[1], "/f9.tle");
    EXPECT_EQ(state.shell.RecentFilesList[9], "/f0.tle");
    AddRecentFile(state, "/new.tle");
    EXPECT_EQ(state.shell.RecentFilesList.size(), 10u);
    EXPECT_EQ(state.shell.RecentFilesList[9], "/f1.tle");  // the oldest dropped out
    Bytes log = folder.Get("files.log");
    // Paths are written newest first, each ended by CR LF: 10 characters for /new.tle, 9 for
    // /f3.tle, and the slash that begins the next.
    EXPECT_EQ(log.substr(0, 20), "/new.tle\r\n/f3.tle\r\n/");
}

// CheckTrmComponent returns 0 without a message when the part can be used and -1 with exactly one
// message when it cannot. Kind 30 passes even though the document is empty.
TEST_F(DataFileLoader, AMissingPartIsToldOnce) {
    SynthMemory d = MakeEmptyTrmDocument();
    d.ProgramBankPresent[1] = true;
    struct Case { int kind, bank; const char* message; };
    for (const Case& c :
         {Case{6, 1, ""}, Case{6, 2, "There is no Program Bank C Loaded!"},
          Case{6, 4, "Cannot send to GM Bank"},
          Case{8, 2, "There is no Combination Bank C  Loaded!"},
          Case{18, 0, "There is no -Globals- Data in current TRM!"},
          Case{22, 0, "There is no Arp Data in current TRM!"},
          Case{28, 0, "There is no Drumkit Data in current TRM!"},
          Case{100, 0, "SYX format is not supported right now in ROD Eridore!"},
          Case{30, 0, ""}}) {
        messages.messages.clear();
        int result = CheckTrmComponent(state, d, c.kind, c.bank);
        std::string expected = c.message;
        EXPECT_EQ(result, expected.empty() ? 0 : -1) << c.kind << " " << c.bank;
        EXPECT_EQ(messages.messages,
                  expected.empty() ? std::vector<std::string>{} : std::vector{expected});
    }
}

}  // namespace
}  // namespace qorvane
