// The program library's engine: filing programs under their categories, its files, the File and
// Edit commands, and its journeys with the simulated instrument (Send, Auto write, writing a run
// of library rows into a bank).
#include "library/program_library.h"

#include <set>

#include <gtest/gtest.h>

#include "core/global/clipboards.h"
#include "core/shared_helpers.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "support/message_recorder.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Builds a 444-byte record from its few meaningful parts. Positions count from 1, so the padded
// name takes the first bytes and byte 111 holds the category. A different fill changes the bytes
// outside those two places, which lets two programs share name and category and still differ.
Bytes Program(const std::string& name, int category, int fill = 0) {
    Bytes record(444, static_cast<char>(fill));
    PutSpan(record, 1, PadName(name));
    SetByte(record, 111, category);
    return record;
}

// Gives the names in row order as they stand in the records, padded to 16 characters, so expected
// values must go through PadName too.
std::vector<std::string> Names(const AppState& state, int category) {
    std::vector<std::string> names;
    for (const Bytes& item : state.library.program.ProgramLibrary[category].Items())
        names.push_back(GetProgramName(item));
    return names;
}

// Gives a test an engine with an empty library and no instrument. Questions and messages end up in
// the recorder, where a test can queue its answers beforehand and read the texts afterwards.
struct ProgramLibraryEngine : ::testing::Test {
    ProgramLibraryEngine() {
        messages.Install(state);
        // The categories get predictable names, since status lines and the bank list quote them.
        for (int c = 0; c < 16; ++c) state.ProgramCategoryNames[c] = PadName("Cat " + std::to_string(c));
    }
    ProgramLibraryState& library() { return state.library.program; }
    int Count(int c) { return state.library.program.ProgramLibrary[c].Count(); }

    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(ProgramLibraryEngine, AddingTwiceShowsTheDuplicateAndTheCountStays) {
    EXPECT_EQ(AddProgramToLibrary(state, Program("Grand Piano", 2)), LibraryAddResult::Added);
    EXPECT_EQ(library().StatusText, " Adding: Grand Piano      -> Cat 2           ");
    EXPECT_EQ(AddProgramToLibrary(state, Program("Grand Piano", 2)), LibraryAddResult::Duplicate);
    // The refusal still rewrites the status line: the name is quoted at its padded width, and so
    // is the category.
    EXPECT_EQ(library().StatusText,
              " Program: Grand Piano      exists already in Cat 2           !");
    EXPECT_EQ(Count(2), 1);
    // One byte apart is another program.
    EXPECT_EQ(AddProgramToLibrary(state, Program("Grand Piano", 2, 1)), LibraryAddResult::Added);
    EXPECT_EQ(Count(2), 2);
}

TEST_F(ProgramLibraryEngine, AutoSortingDecidesWhetherTheShownCategoryOrTheProgramsOwnFilesIt) {
    // With Auto Sorting off the shown category wins: the program carries 7 but lands in 3.
    library().AutoSorting = false;
    ShowProgramCategory(state, 3);
    AddProgramToLibrary(state, Program("Brass", 7));
    ASSERT_EQ(Count(3), 1);
    // The filed copy has its category byte rewritten from 7 to 3, so that record and list agree on
    // where it belongs.
    EXPECT_EQ(GetByte(*library().ProgramLibrary[3].At(1), 111), 3);

    library().AutoSorting = true;
    AddProgramToLibrary(state, Program("Strings", 7));
    EXPECT_EQ(Count(7), 1);
    // With Auto Sorting on, the program's own byte decides, although category 3 was the one shown.
    EXPECT_EQ(library().LastOfferedCategory, 7);
}

TEST_F(ProgramLibraryEngine, WhatIsNoFilableProgramIsSkippedSilently) {
    AddProgramToLibrary(state, Program("Lead", 1));
    // Kept for comparison: a skipped record must leave the text of the last real add standing, not
    // blank it or report an error.
    const std::string status = library().StatusText;
    struct Case {
        const char* what;
        // The short record is one byte under the full length and still has its category byte, so
        // its length alone keeps it out.
        Bytes record;
    } cases[] = {{"an empty cell", Bytes()},
                 {"a short record", Program("Short", 1).substr(0, 443)}};
    for (const Case& c : cases) {
        EXPECT_EQ(AddProgramToLibrary(state, c.record), LibraryAddResult::NotFiled) << c.what;
        EXPECT_EQ(library().StatusText, status) << c.what;
    }
    // The sum runs over the 16 categories, so a record filed in an unexpected one would show up as
    // well.
    int total = 0;
    for (int c = 0; c < 16; ++c) total += Count(c);
    EXPECT_EQ(total, 1);
}

// Most of the instrument's own programs carry bits above the category in its byte. From a bank
// they are filed as from a file: under the low four bits, the byte kept; a Cut and Paste brings
// them back.
TEST_F(ProgramLibraryEngine, CategoryBytesAbove15AreFiledFromABankAndSurviveCutAndPaste) {
    std::vector<Bytes>& bankA = state.EditorMemory.ProgramStore[0];
    // The low four bits file it: 0x25 gives 5, and 0x83 on the next line gives 3, beside the plain
    // 3.
    bankA[0] = Program("High Five", 0x25);
    bankA[1] = Program("High Three", 0x83);
    bankA[2] = Program("Plain Three", 3);
    LoadLibraryFromBank(state, ProgramKind, 0);
    EXPECT_EQ(Names(state, 5), std::vector<std::string>{PadName("High Five")});
    EXPECT_EQ(Names(state, 3),
              (std::vector<std::string>{PadName("High Three"), PadName("Plain Three")}));
    // The filed record equals the bank's whole record, so 0x25 was not reduced to 5 on the way in.
    EXPECT_EQ(*library().ProgramLibrary[5].At(1), bankA[0]);

    ShowProgramCategory(state, 3);
    // Row 1 is High Three, the one whose byte is above 15. Cutting the plain program would not
    // test the round trip.
    CutLibraryRows(state, 1, 1);
    ASSERT_EQ(Count(3), 1);
    PasteToLib(state, ProgramKind);
    ASSERT_EQ(Count(3), 2);
    // The paste appends, so High Three returns as row 2 behind Plain Three, with its byte still
    // 0x83.
    EXPECT_EQ(*library().ProgramLibrary[3].At(2), bankA[1]);

    // Added from the bank grid, the item's category is shown.
    ShowProgramCategory(state, 0);
    // 0xF9 has 9 in its low four bits. The pair given to AddSelectionToLib is bank 0, slot 3, the
    // slot just filled.
    bankA[3] = Program("High Nine", 0xF9);
    AddSelectionToLib(state, {{0, 3}});
    EXPECT_EQ(library().ShownCategory, 9);
    EXPECT_EQ(Count(9), 1);
}

TEST_F(ProgramLibraryEngine, FilesOfEveryAcceptedLengthLoadAndOthersAreRefused) {
    Bytes bank;
    // The number serves as name, category and fill, so the 128 programs differ from one another
    // and spread evenly, eight to a category.
    for (int n = 0; n < 128; ++n) bank += Program("P" + std::to_string(n), n % 16, n);
    struct Case {
        const char* what;
        Bytes file;
        int programs;  // -1: refused
    } cases[] = {
        {"0 bytes", "", 0},
        {"888 bytes", Program("A", 0) + Program("B", 1), 2},
        {"56,832 bytes", bank, 128},
        {"64,960 bytes", BuildProgramBankDump(MakeBytes({0xF0, 0x42, 0x30, 0x63}), 0, bank), 128},
        {"445 bytes", Program("A", 0) + "x", -1},
    };
    for (const Case& c : cases) {
        // Checks the table itself: a case expected to load must be whole programs or a bank dump
        // long, so that a mistyped row fails here and is not blamed on the reader.
        ASSERT_TRUE(c.programs < 0 || c.file.size() % 444 == 0 || c.file.size() == 64960)
            << c.what;
        std::optional<std::vector<Bytes>> records = ReadProgramLibraryFile(c.file, state.model);
        // A refusal is an empty optional, while the file of 0 bytes gives a list with no records.
        // The two must stay apart, because an empty library is a valid file.
        if (c.programs < 0) {
            EXPECT_FALSE(records) << c.what;
            continue;
        }
        ASSERT_TRUE(records) << c.what;
        EXPECT_EQ(static_cast<int>(records->size()), c.programs) << c.what;
        if (c.programs == 128) {
            // Record 77 starts at offset 34,188, far enough in that a slip in cutting or unpacking
            // the file would have shifted it. The plain bank and the dump must give the same
            // bytes.
            EXPECT_EQ((*records)[77], bank.substr(77 * 444, 444)) << c.what;
        }
    }
}

// A file of the bank dump's length is taken only as this family's program bank dump: another
// instrument's would unpack into programs that are garbage.
TEST_F(ProgramLibraryEngine, LoadLibraryRefusesAnotherDumpOfTheBankLengthInOneLine) {
    Bytes bank;
    for (int n = 0; n < 128; ++n) bank += Program("P" + std::to_string(n), n % 16, n);
    const Bytes ours = BuildProgramBankDump(MakeBytes({0xF0, 0x42, 0x30, 0x63}), 0, bank);
    // The copies keep the full 64,960 bytes, so the length check lets them pass and their content
    // has to give them away.
    Bytes otherMaker = ours, combinations = ours, unclosed = ours, status = ours;
    // Only the first four bytes are replaced. The 4C at byte 5 stays from the valid dump, which is
    // why the message quotes F0 41 10 42 4C.
    PutSpan(otherMaker, 1, MakeBytes({0xF0, 0x41, 0x10, 0x42}));
    SetByte(combinations, 5, SysExFunction::CombiDump);
    // Byte 64,960 is the last one, where the closing F7 stood.
    SetByte(unclosed, 64960, 0x00);
    // Data bytes inside a System Exclusive message stay below 0x80, so 0x90 there can only be a
    // status byte.
    SetByte(status, 100, 0x90);
    const std::string header = ", not the System Exclusive header of this instrument family "
                               "(F0 42 3n 63 4C)";
    const std::pair<Bytes, std::string> cases[] = {
        {otherMaker, "it begins F0 41 10 42 4C" + header},
        {combinations, "it begins F0 42 30 63 4D" + header},
        {unclosed, "its dump does not end with F7"},
        {status, "its dump holds the status byte 90 at byte 100, inside its data"},
    };
    // One program is filed beforehand, so the counts after a refusal show both that nothing came
    // in and that nothing was lost.
    AddProgramToLibrary(state, Program("Keep Me", 5));
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(why);
        // The whole message list is compared below, so what an earlier round left would fail the
        // next one.
        messages.messages.clear();
        folder.Put("dump.syx", file);
        EXPECT_FALSE(Load_Lib_Files(state, folder.File("dump.syx")));
        EXPECT_EQ(messages.messages,
                  std::vector<std::string>{"The file " + folder.File("dump.syx") +
                                           " is not a program library: " + why + "."});
        for (int c = 0; c < 16; ++c) EXPECT_EQ(Count(c), c == 5 ? 1 : 0);
    }
    folder.Put("dump.syx", ours);
    EXPECT_TRUE(Load_Lib_Files(state, folder.File("dump.syx")));
    // Load_Lib_Files adds to what is there: Keep Me stays, and the bank brings eight programs for
    // category 5, those with n = 5, 21 and so on up to 117.
    EXPECT_EQ(Count(5), 1 + 8);
}

TEST_F(ProgramLibraryEngine, ALibraryLoadedAndSavedAgainIsTheSameFile) {
    // The records are laid out by ascending category, the order in which Save writes them. A file
    // with its categories mixed would hold the same programs after saving but not the same bytes.
    Bytes file;
    for (int c = 0; c < 16; ++c)
        for (int i = 0; i < 3; ++i) file += Program("Item " + std::to_string(c * 3 + i), c, i);
    folder.Put("keep.tlp", file);
    ASSERT_TRUE(Load_Lib_Files(state, folder.File("keep.tlp")));
    EXPECT_EQ(library().LibraryFileName, folder.File("keep.tlp"));
    EXPECT_EQ(library().Caption, "Zodovo VU Program Library - " + folder.File("keep.tlp"));
    EXPECT_EQ(library().LibraryChanged, 0);  // the library holds the file as it is
    // The ending is in capitals and no name dialog is supplied, so the name has to be accepted as
    // it stands.
    library().LibraryFileName = folder.File("again.TLP");
    ASSERT_TRUE(SaveProgramLibrary(state, {}));
    EXPECT_EQ(folder.Get("again.TLP"), file);
    EXPECT_EQ(library().LibraryChanged, 0);
}

// The duplicates a file holds are left out with a word, and the library still is the file: no
// Save, the one offered at exit included, writes the shorter library over it unasked.
TEST_F(ProgramLibraryEngine, ALoadThatLeavesOutDuplicatesSaysSoAndKeepsTheLibraryUnchanged) {
    // The third record equals the first in its bytes as well as its name, which is what makes it a
    // duplicate.
    const Bytes file = Program("Twin", 2) + Program("Other", 2) + Program("Twin", 2);
    folder.Put("twins.tlp", file);
    // The chooser stands in for the file dialog: it puts the chosen path into the string it is
    // given and returns true for OK, false for Cancel.
    ASSERT_TRUE(LoadProgramLibrary(state, {}, [&](std::string& name) {
        name = folder.File("twins.tlp");
        return true;
    }));
    EXPECT_EQ(Names(state, 2), (std::vector<std::string>{PadName("Twin"), PadName("Other")}));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"1 item of the file " + folder.File("twins.tlp") +
                                       " equals one already in its category and was left out."});
    EXPECT_EQ(library().LibraryChanged, 0);
    // New would ask about saving if the library counted as changed. No question and an untouched
    // file show that the dropped duplicate did not count as a change.
    NewProgramLibrary(state, {});
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(folder.Get("twins.tlp"), file);
}

TEST_F(ProgramLibraryEngine, SaveAsksForANameUntilItIsALibraryName) {
    AddProgramToLibrary(state, Program("Pad", 4));
    std::vector<std::string> offered;
    // The first answer has an ending that is not the library's, so the dialog must come up a
    // second time.
    std::vector<std::string> answers = {folder.File("bank.tpb"), folder.File("lib.tlp")};
    auto choose = [&](std::string& name) {
        offered.push_back(name);
        if (answers.empty()) return false;
        name = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    ASSERT_TRUE(SaveProgramLibrary(state, choose));
    // The first offer is empty because the library has no name yet. The second is the refused
    // name, handed back for correction.
    EXPECT_EQ(offered, (std::vector<std::string>{"", folder.File("bank.tpb")}));
    EXPECT_EQ(folder.Get("lib.tlp"), Program("Pad", 4));
    EXPECT_FALSE(folder.Exists("bank.tpb"));

    // Cancelling the dialog saves nothing.
    library().LibraryFileName = "x.t";
    library().LibraryChanged = 1;
    EXPECT_FALSE(SaveProgramLibrary(state, [](std::string&) { return false; }));
    // The flag stays set after the cancelled dialog, so the unsaved change will still be asked
    // about later.
    EXPECT_EQ(library().LibraryChanged, 1);
}

TEST_F(ProgramLibraryEngine, LoadLibraryOfARefusedFileLeavesTheLibraryItsNameAndFlag) {
    AddProgramToLibrary(state, Program("Keep Me", 5));
    library().LibraryFileName = folder.File("old.tlp");
    library().LibraryChanged = 1;
    // One byte more than a program, so the file is neither whole programs nor a dump.
    folder.Put("broken.tlp", Bytes(445, 'x'));
    // The library counts as changed, so the load first asks about saving. Declining must not clear
    // the flag, since the refused file leaves the unsaved library in place.
    messages.answers.push_back(MessageRecorder::DontSave);
    EXPECT_FALSE(LoadProgramLibrary(state, {}, [&](std::string& name) {
        name = folder.File("broken.tlp");
        return true;
    }));
    // The program is still there, so the old library is not emptied until the new file has proved
    // readable.
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(library().LibraryFileName, folder.File("old.tlp"));
    EXPECT_EQ(library().LibraryChanged, 1);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"The file " + folder.File("broken.tlp") +
                                       " is not a program library: 445 bytes, neither whole "
                                       "programs of 444 bytes nor one bank dump of 64,960."});
}

TEST_F(ProgramLibraryEngine, LoadLibraryOnAChangedLibraryAsksOnceAndSavesToTheOldFileFirst) {
    AddProgramToLibrary(state, Program("Old", 5));
    library().LibraryFileName = folder.File("old.tlp");
    // No answer is queued for the question to come; the recorder's own reply lets the save go
    // ahead.
    folder.Put("new.tlp", Program("New A", 1) + Program("New B", 2));
    bool savedBeforeDialog = false;
    ASSERT_TRUE(LoadProgramLibrary(state, {}, [&](std::string& name) {
        // Read at the moment the dialog opens, which pins the order: the old library is on disk
        // before a new name is asked for.
        savedBeforeDialog = folder.Get("old.tlp") == Program("Old", 5);
        name = folder.File("new.tlp");
        return true;
    }));
    EXPECT_TRUE(savedBeforeDialog);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Save Program Library? \r\n" + folder.File("old.tlp"));
    // Unlike Load_Lib_Files, this load replaces the library, so the old program is gone.
    EXPECT_EQ(Count(5), 0);
    EXPECT_EQ(Names(state, 1), std::vector<std::string>{PadName("New A")});
    EXPECT_EQ(library().LibraryFileName, folder.File("new.tlp"));
}

TEST_F(ProgramLibraryEngine, NewEmptiesEveryCategoryAndKeepsTheShownOne) {
    ShowProgramCategory(state, 6);
    AddProgramToLibrary(state, Program("A", 6));
    AddProgramToLibrary(state, Program("B", 9));
    // Without this the question would be answered with a save, and New is given no dialog to ask
    // for a name.
    messages.answers.push_back(MessageRecorder::DontSave);
    NewProgramLibrary(state, {});
    EXPECT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(Count(6) + Count(9), 0);
    EXPECT_EQ(library().ShownCategory, 6);
    EXPECT_EQ(library().LibraryChanged, 0);
    EXPECT_EQ(library().Caption, "Zodovo VU Program Library");
    NewProgramLibrary(state, {});  // unchanged: no question
    EXPECT_EQ(messages.questions.size(), 1u);
}

TEST_F(ProgramLibraryEngine, SortRenameAndExchangeChangeTheLibrary) {
    ShowProgramCategory(state, 2);
    for (const char* name : {"b", "A", "c"}) AddProgramToLibrary(state, Program(name, 2));
    // The adds above set the flag, so it is cleared by hand to show that the sort sets it again.
    // The same is done before the rename and the exchange.
    library().LibraryChanged = 0;
    SortShownCategory(state);
    EXPECT_EQ(Names(state, 2), (std::vector<std::string>{PadName("A"), PadName("b"), PadName("c")}));
    EXPECT_EQ(library().LibraryChanged, 1);

    library().LibraryChanged = 0;
    // A copy, not the pointer into the library: the rename finds its item by comparing with this
    // record as it was when the box was opened.
    const Bytes opened = *library().ProgramLibrary[2].At(2);
    ASSERT_TRUE(RenameLibraryItem(state, 2, 2, opened, "A twenty characters!"));
    // A name is cut to its 16 characters, so the last four of the twenty are lost and do not run
    // into the bytes behind the name.
    EXPECT_EQ(Names(state, 2)[1], "A twenty charact");
    EXPECT_EQ(library().LibraryChanged, 1);
    // The record is read afresh because the first rename changed it; the earlier copy matches
    // nothing any more. The shorter name is padded, so no tail of the old one remains.
    ASSERT_TRUE(RenameLibraryItem(state, 2, 2, *library().ProgramLibrary[2].At(2), "Short"));
    EXPECT_EQ(Names(state, 2)[1], "Short           ");

    library().LibraryChanged = 0;
    // Exchanging a row with itself reports false and does not mark the library as changed.
    EXPECT_FALSE(ExchangeLibraryRows(state, 2, 2));
    EXPECT_EQ(library().LibraryChanged, 0);
    EXPECT_TRUE(ExchangeLibraryRows(state, 1, 3));
    EXPECT_EQ(Names(state, 2), (std::vector<std::string>{PadName("c"), PadName("Short"), PadName("A")}));
    EXPECT_EQ(library().LibraryChanged, 1);
}

TEST_F(ProgramLibraryEngine, ARenameBoxLeftOpenRenamesTheItemItWasOpenedOn) {
    ShowProgramCategory(state, 1);
    AddProgramToLibrary(state, Program("One", 1));
    AddProgramToLibrary(state, Program("Two", 1));
    // Taken while Two is in row 2. The rename further down still passes row 2, though the item has
    // moved by then.
    const Bytes opened = *library().ProgramLibrary[1].At(2);
    // Another category is shown while the box is open, and the item moved up a row.
    ShowProgramCategory(state, 4);
    AddProgramToLibrary(state, Program("Other", 4));
    // Deleting works on the shown category, so category 1 must be shown for it. Removing One moves
    // Two up to row 1.
    ShowProgramCategory(state, 1);
    DeleteLibraryRowsOfShown(state, 1, 1);
    ShowProgramCategory(state, 4);
    // Category 1 is named in the call while 4 is shown, and row 2 no longer exists. The record's
    // content leads to the right item.
    ASSERT_TRUE(RenameLibraryItem(state, 1, 2, opened, "Renamed"));
    EXPECT_EQ(Names(state, 1), std::vector<std::string>{PadName("Renamed")});
    EXPECT_EQ(Names(state, 4), std::vector<std::string>{PadName("Other")});
    // An item that is gone is not renamed, nor is anything else.
    EXPECT_FALSE(RenameLibraryItem(state, 1, 1, opened, "Ghost"));
    EXPECT_EQ(Names(state, 1), std::vector<std::string>{PadName("Renamed")});
}

TEST_F(ProgramLibraryEngine, CopyPasteCutDeleteAndMoveWorkOnTheShownRows) {
    ShowProgramCategory(state, 0);
    for (int i = 1; i <= 10; ++i) AddProgramToLibrary(state, Program("P" + std::to_string(i), 0));
    // The rows are given from 5 to 3 and are taken as 3 to 5. Seven remain, and P6 moves up to row
    // 3.
    DeleteLibraryRowsOfShown(state, 5, 3);
    EXPECT_EQ(Count(0), 7);
    EXPECT_EQ(Names(state, 0)[2], PadName("P6"));

    // Again given backwards, yet the clipboard keeps list order, as the Paste caption P1...P2
    // shows.
    ASSERT_TRUE(CopyLibraryRows(state, 2, 1));
    EXPECT_EQ(state.clipboards.ProgramClipboard.count, 2);
    LibraryEditMenuState menu = ProgramLibraryEditMenu(state, 1);
    EXPECT_TRUE(menu.paste);
    EXPECT_TRUE(menu.copy);
    EXPECT_EQ(menu.pasteCaption, "&Paste P1...P2");
    EXPECT_FALSE(ProgramLibraryEditMenu(state, 0).copy);

    // The move arrow: rows 1..2 go to category 9, which is then shown.
    library().MoveTargetCategory = 9;
    MoveRowsToCategory(state, 1, 2);
    EXPECT_EQ(Count(0), 5);
    EXPECT_EQ(Names(state, 9), (std::vector<std::string>{PadName("P1"), PadName("P2")}));
    // The moved programs carried 0. With Auto Sorting on, that byte would file them back under 0,
    // so the move has to write 9 into it.
    EXPECT_EQ(GetByte(*library().ProgramLibrary[9].At(1), 111), 9);
    EXPECT_EQ(library().ShownCategory, 9);
    EXPECT_TRUE(library().AutoSorting);

    // changecategory files one row elsewhere, whatever Auto Sorting says.
    library().AutoSorting = false;
    // Row 2 of the shown category 9 is P2. Category 9 stays shown afterwards, which is why the
    // next call finds its target already there.
    changecategory(state, 2, 12);
    EXPECT_EQ(Names(state, 12), std::vector<std::string>{PadName("P2")});
    EXPECT_EQ(Count(9), 1);
    changecategory(state, 1, 9);  // already there: nothing
    EXPECT_EQ(Count(9), 1);
}

TEST_F(ProgramLibraryEngine, ACutTheClipboardCannotHoldDeletesNothing) {
    ShowProgramCategory(state, 0);
    // One program more than the clipboard has slots. The names keep them distinct where the fill
    // repeats after 200.
    for (int i = 0; i < ClipboardSlotCount + 1; ++i)
        AddProgramToLibrary(state, Program("P" + std::to_string(i), 0, i % 200));
    const int before = Count(0);
    CutLibraryRows(state, 1, before);
    EXPECT_EQ(Count(0), before);
    library().MoveTargetCategory = 3;
    // The move is held to the same limit as the cut: neither part of the run arrives in category
    // 3, nor does a row leave category 0.
    MoveRowsToCategory(state, 1, before);
    EXPECT_EQ(Count(0), before);
    EXPECT_EQ(Count(3), 0);
}

TEST_F(ProgramLibraryEngine, TheBankListOffersBanksAndCategories) {
    std::vector<std::string> list = ProgramLibraryBankList(state);
    // Five banks, a separator line and 16 categories make 22 entries, so category c stands at
    // index 6 + c and the last, 15, at 21.
    ASSERT_EQ(list.size(), 5u + 1 + 16);
    EXPECT_EQ(list[5], "--------------");
    EXPECT_EQ(list[6], "Cat 0");
    EXPECT_EQ(ChooseLibraryBankEntry(state, 0).caption, "Bank A");
    EXPECT_EQ(ChooseLibraryBankEntry(state, 2).kind, LibraryBankChoice::Kind::Bank);
    EXPECT_EQ(ChooseLibraryBankEntry(state, 2).caption, "Bank C");
    // GM is listed but cannot be chosen, the same as the separator and an index of -1.
    EXPECT_EQ(ChooseLibraryBankEntry(state, 4).kind, LibraryBankChoice::Kind::None);  // GM
    EXPECT_EQ(ChooseLibraryBankEntry(state, 5).kind, LibraryBankChoice::Kind::None);
    EXPECT_EQ(ChooseLibraryBankEntry(state, 21).category, 15);
    EXPECT_EQ(ChooseLibraryBankEntry(state, -1).kind, LibraryBankChoice::Kind::None);
    EXPECT_EQ(ProgramLibraryBankMenu(state),
              (std::vector<std::string>{"Program Bank &A", "Program Bank &B", "Program Bank &C",
                                        "Program Bank &D"}));
}

TEST_F(ProgramLibraryEngine, TheListFileIsReadAtLoadAndWrittenAtUnloadOnly) {
    state.ProgramFolder = folder.path();
    // The last line has no line end here; the file written at unload gives it one.
    folder.Put("tpr_lib.ini", "one\r\ntwo\r\nthree");
    LoadProgramLibraryWindow(state);
    EXPECT_EQ(state.shell.KeepLoadedFlags.Lib_PRG, 1);
    EXPECT_EQ(library().List.entries.size(), 3u);
    // Changing the file behind the window's back tells a second read from the kept list, which
    // still has three entries. At unload that list overwrites this text.
    folder.Put("tpr_lib.ini", "changed meanwhile");
    LoadProgramLibraryWindow(state);  // shown again: not read again
    EXPECT_EQ(library().List.entries.size(), 3u);
    UnloadProgramLibraryWindow(state);
    EXPECT_EQ(folder.Get("tpr_lib.ini"), "one\r\ntwo\r\nthree\r\n");
}

// ---- Journeys with the simulated instrument ----

struct ProgramLibraryJourney : ::testing::Test {
    // The rig must stay the first member: the two references below are bound to its state, and
    // members are initialised in the order they are declared.
    ProgramBankRig rig;
    AppState& state = rig.state;
    ProgramLibraryState& library = rig.state.library.program;
};

TEST_F(ProgramLibraryJourney, SendWithAutoWriteWritesTheCurrentPositionElseAuditions) {
    const Bytes item = Program("Library Item", 0, 0x11);
    AddProgramToLibrary(state, item);
    library.AutoWrite = true;
    state.selection.CurrentProgramPosition = {1, 12};
    EXPECT_EQ(AutoWriteCaption(state), std::make_pair(std::string("Auto write to Bn: B Pr: 012"), true));
    // Clears earlier traffic, so the count below covers this one send.
    rig.transport.ClearSent();
    ASSERT_TRUE(SendLibraryItem(state, 1));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // Bytes 5 to 8 of the message show a write into memory: the last, 0x0C, is slot 12 of the
    // current position.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4C, 0x00, 0x21, 0x0C}));
    // Delivers the waiting messages to the simulated instrument. Its memory is checked after this,
    // not before.
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 12), item);
    EXPECT_EQ(rig.Ours(1, 12), item);

    // In the GM bank the item is auditioned in the edit buffer instead.
    state.selection.CurrentProgramPosition = {4, 3};
    EXPECT_FALSE(AutoWriteCaption(state).second);
    rig.transport.ClearSent();
    ASSERT_TRUE(SendLibraryItem(state, 1));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentProgram, item);
    EXPECT_FALSE(SendLibraryItem(state, 2));  // no such row
}

TEST_F(ProgramLibraryJourney, WritingFiveRowsFromSlot125AsksAndWritesOnlyThree) {
    ShowProgramCategory(state, 0);
    std::vector<Bytes> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Program("Run " + std::to_string(i), 0, 0x30 + i));
        AddProgramToLibrary(state, items.back());
    }
    // The slot just below the run, kept to show that writing does not start too early.
    const Bytes slot124 = rig.Theirs(1, 124);
    const std::string first = ProgramSlotText(state, 1, 125), last = ProgramSlotText(state, 1, 127);
    // The slot text may show less than the whole name, so the name is cut to what follows the five
    // characters of "B125:".
    EXPECT_EQ(first, "B125:" + GetProgramName(rig.Ours(1, 125)).substr(0, first.size() - 5));
    rig.transport.ClearSent();
    // Rows 5 to 1 go to bank 1 from slot 125. Five would end at 129, but a bank ends at 127, so
    // the first three rows are written and the rest dropped.
    const std::vector<int> written = WriteSelectionPrg(state, 5, 1, 1, 125);
    ASSERT_EQ(rig.messages.questions.size(), 1u);
    // One question covers the run, and it names the slots that will really be replaced, 125 to
    // 127.
    EXPECT_EQ(rig.messages.questions[0].text,
              "Replace : \r\n" + first + "\r\n   to \r\n" + last + " ?");
    EXPECT_EQ(written, (std::vector<int>{125, 126, 127}));
    EXPECT_EQ(rig.transport.Sent().size(), 3u);
    rig.Pump();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.Theirs(1, 125 + i), items[i]);
        EXPECT_EQ(rig.Ours(1, 125 + i), items[i]);
    }
    EXPECT_EQ(rig.Theirs(1, 124), slot124);

    // Cancel writes nothing.
    rig.messages.answers.push_back({0, -1});
    rig.transport.ClearSent();
    EXPECT_TRUE(WriteSelectionPrg(state, 1, 1, 2, 0).empty());
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(ProgramLibraryJourney, BanksFillTheLibraryByCategory) {
    // Slots 3 and 4 of bank 0 are added, and the category left showing is that of the last one.
    AddSelectionToLib(state, {{0, 3}, {0, 4}});
    const int last = GetByte(rig.Ours(0, 4), 111);
    // A byte above 15 is filed under its low four bits and would not equal the shown category, so
    // the comparison is made just for plain values.
    if (last <= 15) {
        EXPECT_EQ(library.ShownCategory, last);
    }
    LoadProgramsFromAllRamBanks(state);
    int total = 0;
    // Equal records carry the same category byte and so meet in the same category, where the
    // second is refused. Dropping duplicates per category therefore gives the same total as this
    // set over the four banks, at most 512.
    std::set<Bytes> distinct;
    for (int c = 0; c < 16; ++c) total += library.ProgramLibrary[c].Count();
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n) distinct.insert(rig.Ours(b, n));
    EXPECT_EQ(total, static_cast<int>(distinct.size()));  // each program once, whatever its byte
}

}  // namespace
}  // namespace qorvane
