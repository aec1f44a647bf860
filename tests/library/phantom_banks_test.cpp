// The phantom banks' engine: bank files of both kinds (raw and bank dump), the operations on the
// entries of a bank, and the sends with the simulated instrument.
#include "library/phantom_banks.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "support/message_recorder.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

constexpr PhantomKind Prg = PhantomKind::Program;
constexpr PhantomKind Cmb = PhantomKind::Combination;

// The fill goes in first, and the padded name and the category are written over it. A test that
// reads the fill back must therefore look past the 16 bytes of the name and away from the category
// byte.
Bytes Record(PhantomKind kind, const std::string& name, int category = 0, int fill = 0) {
    Bytes record(kind == Prg ? 444 : 352, static_cast<char>(fill));
    PutSpan(record, 1, PadName(name));
    SetByte(record, PhantomCategoryByte(kind), category);
    return record;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An empty entry gives "-", so a string of joined names also shows which slots are empty.
std::string NameAt(const AppState& state, PhantomKind kind, int bank, int entry) {
    const Bytes* record = FilledPhantomEntry(state, kind, bank, entry);
    return record ? Trimmed(GetProgramName(*record)) : std::string("-");
}

// A chooser that answers the dialog with the given paths in turn, then cancels.
FileNameChooser Answers(std::vector<std::string> paths, int* asked = nullptr) {
    // The list sits behind a shared pointer because copying the chooser copies the lambda, and all
    // copies must use up the same answers. The call that finds the list empty is counted in asked
    // too, so the count includes the final cancel.
    auto left = std::make_shared<std::vector<std::string>>(std::move(paths));
    return [left, asked](std::string& name) {
        if (asked) ++*asked;
        if (left->empty()) return false;
        name = left->front();
        left->erase(left->begin());
        return true;
    };
}

// The recorder collects what the engine tells the user, so tests can compare the exact text. gtest
// builds a new fixture for each test, so entries stored by one test are not there in the next.
struct PhantomBanksEngine : ::testing::Test {
    PhantomBanksEngine() {
        messages.Install(state);
        for (int c = 0; c < 16; ++c) state.ProgramCategoryNames[c] = PadName("Cat " + std::to_string(c));
    }
    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(PhantomBanksEngine, AnEmptyBankSavesInitialRecordsRawAndAsABankDumpAndLoadsBack) {
    struct Case {
        PhantomKind kind;
        const char* name;
        size_t length;
        // The fifth byte of the dump's header, or 0 for a raw file, which has no header to check.
        int function;
        Bytes initial;
    };
    // A raw file is 128 records: 128 * 444 = 56,832 or 128 * 352 = 45,056. A dump adds one byte
    // for each started group of seven, then 8 header bytes and the closing F7: 56,832 + 8,119 + 9
    // = 64,960 and 45,056 + 6,437 + 9 = 51,502. The mixed-case extensions show that the choice of
    // a dump ignores case.
    const Case cases[] = {
        {Prg, "p.tpb", 56832, 0, MakeInitialProgram()},
        {Cmb, "c.tcb", 45056, 0, MakeInitialCombination()},
        {Prg, "p.SYX", 64960, 0x4C, MakeInitialProgram()},
        {Cmb, "c.SyX", 51502, 0x4D, MakeInitialCombination()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path() + "/" + c.name;
        ASSERT_TRUE(SavePhantomBankData(state, c.kind, 5, Answers({path})));
        // The predicate accepts any length, so a wrong size fails at the length check below and
        // not as a missing file.
        std::optional<Bytes> file = ReadFileIfLength(path, [](long) { return true; });
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), c.length);
        Bytes raw = *file;
        if (c.function != 0) {
            EXPECT_EQ(file->substr(0, 9),
                      MakeBytes({0xF0, 0x42, 0x30, 0x63, c.function, 0x00, 0x01, 0x00}) +
                          file->substr(8, 1));
            EXPECT_EQ(GetByte(*file, static_cast<long>(file->size())), 0xF7);
            raw.clear();
            // The packed data lies between the 8 header bytes and the closing F7, hence the size
            // less 9.
            DeCodeDoziLargeData(file->substr(8, file->size() - 9), raw);
        }
        for (int k = 0; k < 128; ++k)
            ASSERT_EQ(raw.substr(k * c.initial.size(), c.initial.size()), c.initial);
        // A saved bank is labelled with its three-digit number and the file's name without folder
        // or extension, so p.tpb in bank 5 gives "005 p".
        EXPECT_EQ(PhantomBankLabel(state, c.kind, 5), std::string("005 ") + std::string(c.name, 1));
        EXPECT_EQ(PhantomBanks(state, c.kind).files[5], path);
        // Every form a bank is saved in loads back.
        ASSERT_TRUE(Load_Phantom_Bank(state, c.kind, path, 6));
        // Loading goes to bank 6, not the saved bank 5, so these entries can only have come from
        // the file.
        EXPECT_EQ(PhantomBanks(state, c.kind).entries[6], std::vector<Bytes>(128, c.initial));
    }
}

TEST_F(PhantomBanksEngine, ProgramBankFilesLoadRawOrAsABankDumpOfTheFamily) {
    std::vector<Bytes> records;
    Bytes raw;
    for (int k = 0; k < 128; ++k) {
        // Name, category and fill vary with k, so a record that lands in the wrong slot or is
        // shifted by a byte makes the comparison fail.
        records.push_back(Record(Prg, "Pr " + std::to_string(k), k % 16, k));
        raw += records.back();
    }
    // A bank dump of the instrument, whatever its address bytes say.
    Bytes dump = MakeBytes({0xF0, 0x42, 0x35, 0x63, 0x4C, 0x66, 0x77, 0x08}) +
                 EnCodeDoziLargeData(raw) + MakeBytes({0xF7});
    ASSERT_EQ(dump.size(), 64960u);
    const std::string rawPath = folder.path() + "/Raw.tpb";
    const std::string dumpPath = folder.path() + "/Dump.syx";
    ASSERT_TRUE(ReplaceFileContents(rawPath, raw));
    ASSERT_TRUE(ReplaceFileContents(dumpPath, dump));

    int asked = 0;
    ASSERT_TRUE(LoadPhantomBankData(state, Prg, 3, Answers({dumpPath}, &asked)));
    EXPECT_EQ(asked, 1);  // the dialog does not reopen
    EXPECT_EQ(PhantomBanks(state, Prg).entries[3], records);
    EXPECT_EQ(PhantomBankLabel(state, Prg, 3), "003 Dump");
    ASSERT_TRUE(Load_Phantom_Bank(state, Prg, rawPath, 4));
    EXPECT_EQ(PhantomBanks(state, Prg).entries[4], records);

    // A dump without its closing F7, or with a status byte among its data, is refused in one
    // line and leaves the bank as it was.
    const std::vector<Bytes> before = PhantomBanks(state, Prg).entries[5];
    // Positions count from 1, so 64960 is the last byte, where 00 replaces F7. Data bytes in a
    // MIDI dump must stay below 80 hex, and 85 at byte 500 breaks that while the length and both
    // ends remain right.
    const std::tuple<long, int, std::string> broken[] = {
        {64960, 0x00, "its dump does not end with F7"},
        {500, 0x85, "its dump holds the status byte 85 at byte 500, inside its data"},
    };
    for (const auto& [at, byte, why] : broken) {
        // Each case damages a new copy of the good dump, so the second one still ends with F7 and
        // is refused for its status byte alone.
        Bytes file = dump;
        SetByte(file, at, byte);
        ASSERT_TRUE(ReplaceFileContents(dumpPath, file));
        messages.messages.clear();
        EXPECT_FALSE(Load_Phantom_Bank(state, Prg, dumpPath, 5));
        EXPECT_EQ(messages.messages,
                  std::vector<std::string>{"The file " + dumpPath + " is not loaded: " + why + "."});
        EXPECT_EQ(PhantomBanks(state, Prg).entries[5], before);
    }
}

TEST_F(PhantomBanksEngine, AFileOfAnotherLengthIsRefusedWithWhyBeforeTheLabelChanges) {
    struct Case {
        PhantomKind kind;
        size_t length;
        const char* why;
    };
    // Cut, empty, one byte too many, oversized, a bank dump one byte short.
    const Case cases[] = {
        {Prg, 3000, "3,000 bytes; a program bank file has 56,832 or 64,960"},
        {Prg, 0, "0 bytes; a program bank file has 56,832 or 64,960"},
        {Prg, 56833, "56,833 bytes; a program bank file has 56,832 or 64,960"},
        {Cmb, 1 << 20, "1,048,576 bytes; a combination bank file has 45,056 or 51,502"},
        {Cmb, 51501, "51,501 bytes; a combination bank file has 45,056 or 51,502"},
        {Cmb, 45055, "45,055 bytes; a combination bank file has 45,056 or 51,502"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = folder.path() + "/Wrong.bin";
        ASSERT_TRUE(ReplaceFileContents(path, Bytes(c.length, '\x01')));
        // This marker shows that a refused file leaves the entries alone: it must still be in slot
        // 0 after the load.
        StorePhantomEntry(state, c.kind, 7, 0, Record(c.kind, "Kept"));
        messages.messages.clear();
        int asked = 0;
        EXPECT_FALSE(LoadPhantomBankData(state, c.kind, 7, Answers({path}, &asked)));
        EXPECT_EQ(asked, 2);  // the dialog reopened after the message, then the user cancelled
        EXPECT_EQ(messages.messages,
                  std::vector<std::string>{"The file " + path + " is not loaded: " + c.why + "."});
        EXPECT_EQ(PhantomBankLabel(state, c.kind, 7), InitialPhantomBankLabel(c.kind, 7));
        EXPECT_EQ(PhantomBanks(state, c.kind).files[7], "");
        EXPECT_EQ(NameAt(state, c.kind, 7, 0), "Kept");
        // The direct load gives the same refusal without a dialog, so the length check does not
        // depend on the way the path was chosen.
        EXPECT_FALSE(Load_Phantom_Bank(state, c.kind, path, 7));
    }
    EXPECT_EQ(InitialPhantomBankLabel(Prg, 7), "Program Bank 007");
    EXPECT_EQ(InitialPhantomBankLabel(Cmb, 12), "combi Bank 012");
}

TEST_F(PhantomBanksEngine, AFailedSaveKeepsTheBanksLabelAndFile) {
    const std::string tied = folder.path() + "/Pads.tpb";
    ASSERT_TRUE(SavePhantomBankData(state, Prg, 2, Answers({tied})));
    // The folder "gone" is not created, so the write fails. The bank must stay tied to the file
    // that was really written, or its label would name a file that does not exist.
    const std::string nowhere = folder.path() + "/gone/Other.tpb";
    EXPECT_FALSE(SavePhantomBankData(state, Prg, 2, Answers({nowhere})));
    EXPECT_EQ(PhantomBankLabel(state, Prg, 2), "002 Pads");
    EXPECT_EQ(PhantomBanks(state, Prg).files[2], tied);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not write the file " + nowhere +
                                                         ": No such file or directory."});
}

TEST_F(PhantomBanksEngine, SortsByNameAndByTheDecimalTextOfAByte) {
    StorePhantomEntry(state, Prg, 0, 0, Record(Prg, "B", 2));
    StorePhantomEntry(state, Prg, 0, 4, Record(Prg, "a", 10));
    StorePhantomEntry(state, Prg, 0, 9, Record(Prg, "C", 1));
    ASSERT_TRUE(SortPhantomBankByName(state, Prg, 0));
    // The order ignores case, since "a" comes before "B", and empty entries move behind the filled
    // ones, so slot 3 gives "-".
    EXPECT_EQ(NameAt(state, Prg, 0, 0) + NameAt(state, Prg, 0, 1) + NameAt(state, Prg, 0, 2) +
                  NameAt(state, Prg, 0, 3),
              "aBC-");
    // The byte is compared as text, and "1" < "10" < "2", so the categories come out as 1, 10, 2
    // and the names as C, a, B. A numeric order would give C, B, a.
    SortPhantomBankByByte(state, Prg, 0, PhantomCategoryByte(Prg));  // categories 10, 2, 1
    EXPECT_EQ(NameAt(state, Prg, 0, 0) + NameAt(state, Prg, 0, 1) + NameAt(state, Prg, 0, 2), "CaB");

    // Equal names: the 10th filled entry comes before the 2nd.
    ClearPhantomBank(state, Prg, 1);
    // Only entries 1 and 9 share a name. Their fill is their old slot number, and byte 20 lies
    // past the name, so it tells the two apart after the sort.
    for (int k = 0; k < 10; ++k)
        StorePhantomEntry(state, Prg, 1, k, Record(Prg, k == 1 || k == 9 ? "Same" : "Z", 0, k));
    ASSERT_TRUE(SortPhantomBankByName(state, Prg, 1));
    EXPECT_EQ(GetByte(*FilledPhantomEntry(state, Prg, 1, 0), 20), 9);
    EXPECT_EQ(GetByte(*FilledPhantomEntry(state, Prg, 1, 1), 20), 1);

    // A zero byte in a name stops the sort with the two-line message.
    Bytes odd = Record(Cmb, "Odd");
    // Byte 5 belongs to the 16-byte name field although "Odd" has three letters, so the check has
    // to cover the padding as well.
    SetByte(odd, 5, 0);
    StorePhantomEntry(state, Cmb, 2, 0, Record(Cmb, "Zed"));
    StorePhantomEntry(state, Cmb, 2, 1, odd);
    EXPECT_FALSE(SortPhantomBankByName(state, Cmb, 2));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Invalid character in one of names.\nCannot sort this bank");
    // "Odd" would sort before "Zed", so finding "Zed" still in slot 0 shows that the refused sort
    // moved nothing.
    EXPECT_EQ(NameAt(state, Cmb, 2, 0), "Zed");
}

TEST_F(PhantomBanksEngine, CopyPasteRenameCategoryAndInsert) {
    // A copied range keeps only its filled entries, in order, from slot 0 on.
    StorePhantomEntry(state, Prg, 0, 2, Record(Prg, "One"));
    StorePhantomEntry(state, Prg, 0, 4, Record(Prg, "Two"));
    // The range is given from row 5 back to row 1, and both ends may come in either order. Entries
    // 2 and 4 are the filled ones in it, hence a count of 2.
    ASSERT_TRUE(CopyPhantomRows(state, Prg, 0, 5, 1));
    EXPECT_EQ(state.clipboards.ProgramClipboard.count, 2);
    EXPECT_EQ(PhantomPasteCaption(state, Prg), "Paste One...Two");

    // Five items pasted at row 125 fill 125-127.
    std::vector<Bytes> five;
    for (int i = 0; i < 5; ++i) five.push_back(Record(Prg, "Five " + std::to_string(i)));
    ASSERT_EQ(CopyProgramsToClipboard(state, five), 5);
    // The result is the number of entries placed. Items 0, 1 and 2 take rows 125, 126 and 127, and
    // the last two are dropped without wrapping round to row 0.
    EXPECT_EQ(PastePhantomEntries(state, Prg, 0, 125), 3);
    EXPECT_EQ(NameAt(state, Prg, 0, 127), "Five 2");

    ASSERT_TRUE(RenamePhantomEntry(state, Prg, 0, 2, "A twenty char name.."));
    // Names always fill 16 bytes: a longer one is cut, and a shorter one is padded with blanks so
    // that nothing of the old name remains behind it.
    EXPECT_EQ(GetProgramName(*FilledPhantomEntry(state, Prg, 0, 2)), "A twenty char na");
    ASSERT_TRUE(RenamePhantomEntry(state, Prg, 0, 2, "abc"));
    EXPECT_EQ(GetProgramName(*FilledPhantomEntry(state, Prg, 0, 2)), "abc             ");
    EXPECT_FALSE(RenamePhantomEntry(state, Prg, 0, 3, "empty"));

    EXPECT_FALSE(ChangePhantomCategory(state, Cmb, 0, 0, 4));  // empty entry
    StorePhantomEntry(state, Cmb, 0, 0, Record(Cmb, "Combi", 4));
    // Setting the category an entry already has returns false, as for an empty entry, so true
    // means that the record really changed.
    EXPECT_FALSE(ChangePhantomCategory(state, Cmb, 0, 0, 4));
    ASSERT_TRUE(ChangePhantomCategory(state, Cmb, 0, 0, 9));
    EXPECT_EQ(GetByte(*FilledPhantomEntry(state, Cmb, 0, 0), 119), 9);

    // Only the combinations of the clipboard are pasted.
    ASSERT_TRUE(CopyPhantomRows(state, Cmb, 0, 0, 0));
    // The program clipboard still holds five items from above. The result of 1 shows that each
    // kind pastes from its own clipboard.
    EXPECT_EQ(PastePhantomEntries(state, Cmb, 0, 1), 1);
    EXPECT_EQ(*FilledPhantomEntry(state, Cmb, 0, 1), *FilledPhantomEntry(state, Cmb, 0, 0));

    // Only empty entries receive the initial record. Entries 0 and 1 held the same combination
    // before the call and must still be equal after it, while the empty entry 2 is filled.
    InsertInitialPhantomEntries(state, Cmb, 0);
    EXPECT_EQ(*FilledPhantomEntry(state, Cmb, 0, 0), *FilledPhantomEntry(state, Cmb, 0, 1));
    EXPECT_EQ(*FilledPhantomEntry(state, Cmb, 0, 2), MakeInitialCombination());
    DeletePhantomEntry(state, Cmb, 0, 2);
    EXPECT_EQ(FilledPhantomEntry(state, Cmb, 0, 2), nullptr);
    EXPECT_EQ(PhantomRowOf(state, Cmb, 0, 2).name, "");
    EXPECT_EQ(PhantomRowOf(state, Cmb, 0, 2).number, "C002");
}

TEST_F(PhantomBanksEngine, MovingAnEntryShiftsTheOnesBetween) {
    // Slots 2 to 8 take in one neighbour on each side of the moved range 3-7, so a shift that runs
    // too far shows up as well.
    auto names = [&] {
        std::string out;
        for (int k = 2; k <= 8; ++k) out += NameAt(state, Prg, 0, k);
        return out;
    };
    for (int k = 0; k < 10; ++k) StorePhantomEntry(state, Prg, 0, k, Record(Prg, std::to_string(k)));
    // Entry 3 is taken out, 4 to 7 each move down one slot, and 3 goes into slot 7. The reverse
    // move below restores the first order, so slot 7 is the final position and not an insertion
    // point before the removal.
    MovePhantomEntry(state, Prg, 0, 3, 7);
    EXPECT_EQ(names(), "2456738");
    MovePhantomEntry(state, Prg, 0, 7, 3);
    EXPECT_EQ(names(), "2345678");
}

TEST_F(PhantomBanksEngine, DropsStopBeforeAFilledEntryAndAtTheLastRow) {
    const std::vector<Bytes> three = {Record(Prg, "X"), Record(Prg, "Y"), Record(Prg, "Z")};
    StorePhantomEntry(state, Prg, 0, 12, Record(Prg, "Filled"));
    // The result is the last row written, not a count: X and Y take rows 10 and 11, and Z is
    // dropped because row 12 is filled. In the second drop only X fits, and the result is its row,
    // 127.
    EXPECT_EQ(DropPhantomRecords(state, Prg, 0, 10, three), 11);
    EXPECT_EQ(NameAt(state, Prg, 0, 10) + NameAt(state, Prg, 0, 11) + NameAt(state, Prg, 0, 12),
              "XYFilled");
    EXPECT_EQ(DropPhantomRecords(state, Prg, 0, 127, three), 127);
    EXPECT_EQ(NameAt(state, Prg, 0, 127), "X");
}

TEST_F(PhantomBanksEngine, BanksMoveToAndFromTheEditorMemory) {
    // No bank has the number -1, so this value staying unchanged means that the refresh hook was
    // not called.
    int refreshed = -1;
    state.hooks.RefreshProgramBankGrid = [&](CoreState&, int bank) { refreshed = bank; };
    const Bytes before = state.EditorMemory.ProgramStore[1][0];
    EXPECT_EQ(CopyPhantomToMemoryBank(state, Prg, 0, 1), 0);  // an empty bank changes nothing
    EXPECT_EQ(state.EditorMemory.ProgramStore[1][0], before);
    EXPECT_EQ(refreshed, -1);

    StorePhantomEntry(state, Prg, 0, 5, Record(Prg, "Five"));
    EXPECT_EQ(CopyPhantomToMemoryBank(state, Prg, 0, 1), 1);
    EXPECT_EQ(state.EditorMemory.ProgramStore[1][5], Record(Prg, "Five"));
    // Only filled entries are copied. Slot 4 has no filled entry to match it, so it keeps its old
    // record, which is compared with the one read from slot 0 at the start.
    EXPECT_EQ(state.EditorMemory.ProgramStore[1][4], before);
    EXPECT_EQ(refreshed, 1);

    state.EditorMemory.CombinationStore[2][3] = Record(Cmb, "Mem");
    // The arguments are the phantom bank first and the memory bank second, so memory bank 2 is
    // read into phantom bank 9. CopyPhantomToMemoryBank above takes its banks in the same order,
    // although the data goes the other way.
    LoadPhantomFromMemoryBank(state, Cmb, 9, 2);
    EXPECT_EQ(NameAt(state, Cmb, 9, 3), "Mem");

    // Top Offspring beyond 128 are not placed.
    state.tools.genetics.TopOffspringRecords.assign(130, Record(Prg, "Kid"));
    TakeTopOffspring(state, 4);
    EXPECT_EQ(NameAt(state, Prg, 4, 127), "Kid");
    EXPECT_EQ(PhantomMemoryBankMenu(state, Cmb),
              (std::vector<std::string>{"Combi Bank &A", "Combi Bank &B", "Combi Bank &C"}));
}

// ---- Journeys with the simulated instrument ----

struct PhantomBanksJourney : ::testing::Test {
    PhantomBanksJourney() {
        // Counts the presses of key 32 that the engine asks the keyboard player for, and ignores
        // other keys.
        state.hooks.KeyboardPlayerKeyDown = [this](CoreState&, int key) { panicKeys += key == 32; };
        // The editor's combinations start as a copy of the instrument's, so a difference found
        // later comes from the send under test.
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.CombinationStore[b][n] = rig.instrument.memory.combinations[b][n];
    }
    ProgramBankRig rig;
    // The reference is bound to a part of rig, so rig has to be declared before it: members are
    // initialised in the order of their declaration.
    AppState& state = rig.state;
    int panicKeys = 0;
};

TEST_F(PhantomBanksJourney, AutoWriteStoresAtTheCurrentPositionOutsideTheGmBank) {
    const Bytes program = Record(Prg, "Phantom", 3, 0x11);
    StorePhantomEntry(state, Prg, 0, 0, program);
    state.selection.CurrentProgramPosition = {1, 12};
    EXPECT_EQ(PhantomAutoWriteCaption(state, Prg).first, "Auto write to Bn: B Pr: 012");
    ASSERT_TRUE(SendPhantomEntry(state, Prg, 0, 0, true));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // These four bytes are the function, a zero, 20 hex plus the bank, and the number: bank 1,
    // program 12 gives 4C 00 21 0C. The combination below, bank 2, number 7, gives 4D 00 22 07.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4C, 0x00, 0x21, 0x0C}));
    // The sent message is checked before Pump and the memories after it. The record must then be
    // in the instrument and in the editor's own copy, or the two would disagree about that slot.
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 12), program);
    EXPECT_EQ(rig.Ours(1, 12), program);

    const Bytes combi = Record(Cmb, "Phantom C", 1, 0x22);
    StorePhantomEntry(state, Cmb, 0, 0, combi);
    state.selection.CurrentCombinationPosition = {2, 7};
    EXPECT_EQ(PhantomAutoWriteCaption(state, Cmb).first, "Auto write to Bn: C Cb: 007");
    // Without clearing, the earlier program message would still be in the list and the check for
    // exactly one message would fail.
    rig.transport.ClearSent();
    ASSERT_TRUE(SendPhantomEntry(state, Cmb, 0, 0, true));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4D, 0x00, 0x22, 0x07}));
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.combinations[2][7], combi);
    EXPECT_EQ(state.EditorMemory.CombinationStore[2][7], combi);

    // In the GM bank the box cannot be ticked and the send is an audition.
    state.selection.CurrentProgramPosition = {state.model.GmBank(), 5};
    const auto [caption, enabled] = PhantomAutoWriteCaption(state, Prg);
    EXPECT_EQ(caption, "Auto write to Bn: GM Pr: 005");
    EXPECT_FALSE(enabled);
    rig.transport.ClearSent();
    ASSERT_TRUE(SendPhantomEntry(state, Prg, 0, 0, true));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // Auto write is asked for here too, but the function byte is 40 and not 4C, and the record
    // ends up as the instrument's current program instead of in a bank slot.
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentProgram, program);

    // An empty entry sends nothing.
    rig.transport.ClearSent();
    EXPECT_FALSE(SendPhantomEntry(state, Prg, 0, 1, true));
    EXPECT_TRUE(rig.transport.Sent().empty());
    // None of the sends above, whether stored, auditioned or refused, may press the panic key.
    EXPECT_EQ(panicKeys, 0);
}

}  // namespace
}  // namespace qorvane
