// The flat libraries' engine (what the pattern, drum sound and effect libraries share): the file,
// the File menu with its questions, and the Edit commands on the entry list.
#include "library/flat_library.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "core/shared_helpers.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Checks the flat library functions by putting fixed-length byte records straight into a library's
// Entries, running one menu action and comparing entries, file name, changed flag, caption and
// files on disk. gtest builds a new fixture for each test, so library, clipboard, messages and
// temporary folder start fresh there, but cases looped inside one test share them and must reset
// what they check. Questions are answered from a queue the test fills beforehand, and file dialogs
// are lambdas that set a name and return true, or return false for a cancel. Positions in a record
// and rows in a library both count from 1.
Bytes Pattern(const std::string& name, int fill = 0) {
    Bytes record(320, static_cast<char>(fill));
    PutSpan(record, 1, PadName(name));
    return record;
}

// A drum sound is 112 bytes: 32 filled with one value, then an 80-character label that starts at
// position 33. The fill shows which record is which after a sort.
Bytes Sound(const std::string& label, int fill = 7) {
    return Bytes(32, static_cast<char>(fill)) + PadName(label, 80);
}

struct FlatLibraryEngine : ::testing::Test {
    // The recorder must be installed before a library function runs, so that its questions and
    // messages land in the lists the tests count instead of waiting for a user.
    FlatLibraryEngine() { messages.Install(state); }

    FlatLibraryWindow& patterns() { return state.library.PatternLibrary; }
    FlatLibraryWindow& sounds() { return state.library.DrumSoundLibrary; }
    // The names of the pattern library's entries, in order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // The name sits in positions 1 to 16, padded with blanks. The padding is cut so that tests
        // can compare with plain "P0".
        for (const Bytes& entry : patterns().Entries) names.push_back(Trimmed(GetSpan(entry, 1, 16)));
        return names;
    }
    // Appends without clearing and leaves LibraryChanged alone, so a test that repeats it must
    // empty the library first and one that needs unsaved changes must set the flag itself.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) patterns().Entries.push_back(Pattern("P" + std::to_string(i)));
    }
    static std::string Trimmed(const std::string& text) {
        const size_t last = text.find_last_not_of(' ');
        return last == std::string::npos ? std::string() : text.substr(0, last + 1);
    }

    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(FlatLibraryEngine, AFileLoadsOnlyWhenItHoldsWholeEntries) {
    // Only a whole multiple of the record size loads. For patterns of 320 bytes, 640 gives 2
    // entries, 69120 gives 216 and 641 is refused; for sounds of 112 bytes, 224 gives 2, while
    // 4112 is 36 entries and 80 bytes over. An empty file is valid and gives an empty library.
    struct Case {
        bool pattern;
        size_t length;
        int entries;  // -1: refused
    } cases[] = {{true, 640, 2}, {true, 641, -1}, {true, 0, 0},   {true, 69120, 216},
                 {false, 224, 2}, {false, 4112, -1}, {false, 111, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        FlatLibraryWindow& library = c.pattern ? patterns() : sounds();
        // One entry is there beforehand so that a refusal, which keeps it, can be told from an
        // empty file, which loads and leaves none.
        library.Entries = {Bytes(library.spec->recordSize, 'k')};
        library.LibraryFileName = "old";
        const std::string path = folder.File("x");
        folder.Put("x", Bytes(c.length, 'a'));
        // The recorder outlives the case, so messages of an earlier refusal would otherwise spoil
        // the count of one below.
        messages.messages.clear();
        const bool loaded = Load_Lib_Files(state, library, path);
        EXPECT_EQ(loaded, c.entries >= 0);
        if (c.entries >= 0) {
            EXPECT_EQ(static_cast<int>(library.Entries.size()), c.entries);
            EXPECT_EQ(library.LibraryFileName, path);
        } else {
            EXPECT_EQ(library.Entries.size(), 1u);
            EXPECT_EQ(library.LibraryFileName, "old");
            EXPECT_EQ(messages.messages.size(), 1u);
        }
    }
}

TEST_F(FlatLibraryEngine, LoadLibraryOfARefusedFileKeepsNameFlagAndEntries) {
    Fill(2);
    patterns().LibraryFileName = folder.File("mine.ptl");
    patterns().LibraryChanged = 1;
    folder.Put("bad.ptl", Bytes(641, 'a'));
    // The changed flag set above makes the load ask first. Don't Save lets it go on to the file
    // dialog, so it is the bad file that stops it, not the answer.
    messages.answers.push_back(MessageRecorder::DontSave);
    const bool loaded = LoadFlatLibrary(
        state, patterns(), nullptr, [&](std::string& name) { name = folder.File("bad.ptl"); return true; });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(patterns().LibraryFileName, folder.File("mine.ptl"));
    // Don't Save alone must not clear the flag: the old entries are still there and still unsaved,
    // because nothing replaced them.
    EXPECT_EQ(patterns().LibraryChanged, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1"}));
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Save Pattern Library ? \r\n" + folder.File("mine.ptl"));

    // A good file then takes over: its name, unchanged, and the model's caption.
    folder.Put("good.ptl", Pattern("A") + Pattern("B"));
    // With the flag down the load asks nothing, so no answer needs to be queued for it.
    patterns().LibraryChanged = 0;
    LoadFlatLibrary(state, patterns(), nullptr,
                    [&](std::string& name) { name = folder.File("good.ptl"); return true; });
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(patterns().Caption, state.model.ModelName + " Pattern Library - " + folder.File("good.ptl"));
}

TEST_F(FlatLibraryEngine, ADroppedFileOnAChangedLibraryAsksFirst) {
    Fill(1);
    patterns().LibraryChanged = 1;
    folder.Put("drop.ptl", Pattern("Dropped"));
    // The drop replaces the library without writing the old entry, and the flag ends at 0 because
    // the entries now match the dropped file.
    messages.answers.push_back(MessageRecorder::DontSave);
    EXPECT_TRUE(DropFlatLibraryFile(state, patterns(), folder.File("drop.ptl"), nullptr));
    EXPECT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dropped"}));
    EXPECT_EQ(patterns().LibraryChanged, 0);
}

// "Save first?" answered OK before a file replaces a changed library: when that save does not
// happen (its folder gone, or the library too long to load again), the file is not taken and the
// library keeps its entries, name and changes, told once, whether the file was loaded or dropped.
TEST_F(FlatLibraryEngine, ALoadOrDropWhoseSaveFailedKeepsTheChangedLibrary) {
    const char* failures[] = {"folder gone", "over the limit"};
    for (FlatLibraryWindow* library : {&patterns(), &sounds(), &state.library.EffectLibrary}) {
        // Size and extension come from the library's own spec, so the same steps fit all three
        // record lengths.
        const long size = library->spec->recordSize;
        const std::string ext = library->spec->extension;
        // This file is one whole entry and would load, so a refusal further down can only come
        // from the save that failed before it.
        folder.Put("new." + ext, Bytes(size, 'n'));
        // Each text is turned into a std::string so that the comparisons with "folder gone" below
        // compare characters; two char pointers would compare addresses.
        for (const std::string failure : failures) {
            for (const bool dropped : {false, true}) {
                SCOPED_TRACE(ext + ", " + failure + (dropped ? ", dropped" : ", loaded"));
                const std::string name =
                    folder.File(failure == "folder gone" ? "gone/lib." + ext : "lib." + ext);
                // Three entries need 3 * size bytes against a limit of 2 * size: for patterns 960
                // against 640. The other failure keeps the normal limit, so that only the absent
                // "gone" folder stops the write.
                state.library.LibraryFileLimit =
                    failure == "folder gone" ? MaxLibraryFileBytes : 2 * size;
                library->Entries = {Bytes(size, 'a'), Bytes(size, 'b'), Bytes(size, 'c')};
                library->LibraryFileName = name;
                library->LibraryChanged = 1;
                // No answer is queued in this test; the recorder then answers Save, which is what
                // sends the call into the failing write.
                messages.questions.clear();
                messages.messages.clear();
                bool opened = false;
                const FileNameChooser open = [&](std::string& chosen) {
                    opened = true;
                    chosen = folder.File("new." + ext);
                    return true;
                };
                const bool taken =
                    dropped ? DropFlatLibraryFile(state, *library, folder.File("new." + ext), {})
                            : LoadFlatLibrary(state, *library, {}, open);
                EXPECT_FALSE(taken);
                // The save comes before the file dialog, so after a failed save the user is not
                // asked to choose a file that could not be taken.
                EXPECT_FALSE(opened);
                EXPECT_EQ(messages.questions.size(), 1u);
                EXPECT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(library->Entries.size(), 3u);
                EXPECT_EQ(library->Entries[0], Bytes(size, 'a'));
                EXPECT_EQ(library->LibraryFileName, name);
                EXPECT_EQ(library->LibraryChanged, 1);
                // A library over the limit is turned down before writing, so not even a partial
                // file appears under its name.
                EXPECT_FALSE(folder.Exists("lib." + ext));
            }
        }
        // Saved, the file then replaces the library.
        state.library.LibraryFileLimit = MaxLibraryFileBytes;
        // The last pass left three entries and the changed flag at 1, so this drop asks once more.
        // With the limit restored and a folder that exists, the save now succeeds and the drop
        // goes on.
        library->LibraryFileName = folder.File("lib." + ext);
        EXPECT_TRUE(DropFlatLibraryFile(state, *library, folder.File("new." + ext), {}));
        // The old library reached the disk whole, three entries, before the single new entry took
        // its place.
        EXPECT_EQ(folder.Get("lib." + ext).size(), static_cast<size_t>(3 * size));
        EXPECT_EQ(library->Entries, std::vector<Bytes>{Bytes(size, 'n')});
        EXPECT_EQ(library->LibraryChanged, 0);
    }
}

TEST_F(FlatLibraryEngine, SaveWritesOnlyToTheLibrarysExtensionAndChangesCaptionOnlyWhenWritten) {
    Fill(2);
    patterns().LibraryChanged = 1;
    // ".PTL" is saved at once.
    patterns().LibraryFileName = folder.File("UPPER.PTL");
    // Counts how often Save As is opened; 0 after the first save proves that the extension is
    // compared without regard to case.
    int asked = 0;
    const FileNameChooser chooser = [&](std::string& name) {
        ++asked;
        name = folder.File("chosen.ptl");
        return true;
    };
    EXPECT_TRUE(SaveFlatLibrary(state, patterns(), chooser));
    EXPECT_EQ(asked, 0);
    // A library file is just its records one after the other, with no header or separator, which
    // is why its length alone tells whether it holds whole entries.
    EXPECT_EQ(folder.Get("UPPER.PTL"), Pattern("P0") + Pattern("P1"));
    EXPECT_EQ(patterns().LibraryChanged, 0);

    // ".txt" goes through Save As.
    patterns().LibraryFileName = folder.File("notes.txt");
    EXPECT_TRUE(SaveFlatLibrary(state, patterns(), chooser));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(folder.Exists("notes.txt"));
    EXPECT_EQ(patterns().Caption, state.model.ModelName + " Pattern Library - " + folder.File("chosen.ptl"));

    // A write that fails is told and leaves caption and flag as they were.
    patterns().LibraryChanged = 1;
    patterns().LibraryFileName = folder.File("no/such/folder.ptl");
    // Setting LibraryFileName directly does not touch the caption, so it still shows chosen.ptl
    // here, and a failed save must not move it to the new name.
    const std::string caption = patterns().Caption;
    EXPECT_FALSE(SaveFlatLibrary(state, patterns(), chooser));
    EXPECT_EQ(patterns().Caption, caption);
    EXPECT_EQ(patterns().LibraryChanged, 1);
}

// After Save, New empties the library only once its changes are saved: Cancel, a Save As left
// without a name or a write that fails keep every entry, the file name and the changed flag.
TEST_F(FlatLibraryEngine, NewEmptiesAChangedLibraryOnlyOnceItIsSaved) {
    struct Case {
        const char* what;
        int answer;              // -1 Save, 0 Cancel
        const char* chosenName;  // what Save As gets; null: the user cancels it
        bool emptied;
    } cases[] = {{"cancel", 0, "never.ptl", false},
                 {"save as cancelled", -1, nullptr, false},
                 {"write fails", -1, "no/such/folder.ptl", false},
                 {"saved", -1, "saved.ptl", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fill appends, and the cases that do not empty the library leave P0 to P2 behind, so
        // without this the next case would start with six entries.
        patterns().Entries.clear();
        Fill(3);
        patterns().LibraryChanged = 1;
        // The extension is not the library's own, so answering Save leads to the chooser. That
        // lets each case decide whether the save is cancelled, fails or succeeds.
        patterns().LibraryFileName = "lib.txt";
        messages.questions.clear();
        messages.answers.push_back({c.answer, -1});
        NewFlatLibrary(state, patterns(), [&](std::string& name) {
            if (c.chosenName == nullptr) return false;
            name = folder.File(c.chosenName);
            return true;
        });
        ASSERT_EQ(messages.questions.size(), 1u);
        EXPECT_EQ(messages.questions[0].text, "Save Pattern Library?\r\nlib.txt");
        // After Cancel the chooser is not reached, so the name it would have given must not turn
        // up on disk.
        EXPECT_EQ(folder.Exists("never.ptl"), false);
        if (c.emptied) {
            EXPECT_EQ(folder.Get("saved.ptl"), Pattern("P0") + Pattern("P1") + Pattern("P2"));
            EXPECT_TRUE(patterns().Entries.empty());
            EXPECT_EQ(patterns().LibraryFileName, "");
            EXPECT_EQ(patterns().LibraryChanged, 0);
            EXPECT_EQ(patterns().Caption, state.model.ModelName + " Pattern Library");
        } else {
            EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "P2"}));
            EXPECT_EQ(patterns().LibraryChanged, 1);
        }
    }
}

// Every flat library saves only a file that loads again, and loads what it saved, at one limit:
// lowered here to two entries.
TEST_F(FlatLibraryEngine, ALibraryIsSavedOnlyWhenItsFileLoadsAgain) {
    for (FlatLibraryWindow* library :
         {&patterns(), &sounds(), &state.library.EffectLibrary}) {
        const long size = library->spec->recordSize;
        SCOPED_TRACE(size);
        // Both refusals below are compared as a complete list, so messages left by the library
        // before this one must go.
        messages.messages.clear();
        state.library.LibraryFileLimit = 2 * size;
        const std::string name = std::string("lib.") + library->spec->extension;
        library->LibraryFileName = folder.File(name);
        library->Entries = {Bytes(size, 'a'), Bytes(size, 'b')};
        // Two entries fill the limit exactly and are still saved: the limit itself is allowed, and
        // only a longer file is refused.
        ASSERT_TRUE(SaveFlatLibrary(state, *library, {}));
        library->Entries.push_back(Bytes(size, 'c'));
        library->LibraryChanged = 1;
        EXPECT_FALSE(SaveFlatLibrary(state, *library, {}));
        // The refused save leaves the earlier file of two entries untouched, so the last good copy
        // on disk survives.
        EXPECT_EQ(folder.Get(name), Bytes(size, 'a') + Bytes(size, 'b'));
        EXPECT_EQ(library->LibraryChanged, 1);

        // MakeFlatLibraryFile builds the bytes without applying the limit, which is how a file of
        // three entries gets onto the disk for the load to refuse.
        folder.Put("three", MakeFlatLibraryFile(*library));
        EXPECT_FALSE(Load_Lib_Files(state, *library, folder.File("three")));
        EXPECT_EQ(library->Entries.size(), 3u);
        const std::string limit = std::to_string(2 * size);
        EXPECT_EQ(messages.messages,
                  (std::vector<std::string>{
                      "The library is not saved: its file would be " + std::to_string(3 * size) +
                          " bytes, longer than any library (" + limit +
                          " bytes), and would not load again.",
                      "The file " + folder.File("three") +
                          " is not loaded: it is longer than any library (" + limit +
                          " bytes)."}));
        EXPECT_TRUE(Load_Lib_Files(state, *library, folder.File(name)));
        EXPECT_EQ(library->Entries.size(), 2u);
    }
}

TEST_F(FlatLibraryEngine, PasteAddInsertsBeforeTheCurrentRowWhichStaysCurrent) {
    Fill(5);
    CopyArpPatternToClipboard(state, Pattern("New"));
    // The paste takes row 3 and pushes P2 down to row 4. The returned row follows P2, so pasting
    // again with it puts Next after New and keeps the order of pasting.
    int current = PasteToLib(state, patterns(), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "New", "P2", "P3", "P4"}));
    EXPECT_EQ(current, 4);
    CopyArpPatternToClipboard(state, Pattern("Next"));
    current = PasteToLib(state, patterns(), current);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "New", "Next", "P2", "P3", "P4"}));
    EXPECT_EQ(current, 5);
    EXPECT_EQ(patterns().LibraryChanged, 1);

    // Into an empty library: appended as row 1; the next insert goes after it.
    patterns().Entries.clear();
    // Pasting does not use up the clipboard, so it still holds Next. The result 2 is one past the
    // only row.
    EXPECT_EQ(PasteToLib(state, patterns(), 0), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Next"}));
}

TEST_F(FlatLibraryEngine, ARangePastedIntoAnEmptyLibraryKeepsItsOrder) {
    Fill(3);
    ASSERT_TRUE(CopyFlatLibraryRows(state, patterns(), 1, 3));
    // An empty library may report its current row as 0 or 1. Both must give the three entries in
    // order and return 4, the row after the last one.
    for (int current : {0, 1}) {
        SCOPED_TRACE(current);
        patterns().Entries.clear();
        EXPECT_EQ(PasteToLib(state, patterns(), current), 4);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "P2"}));
    }
}

TEST_F(FlatLibraryEngine, ACopiedRangePastesWholeUntilASingleRowOrAnotherWindowCopies) {
    Fill(5);
    ASSERT_TRUE(CopyFlatLibraryRows(state, patterns(), 2, 4));
    // Rows 2 to 4 hold P1 to P3. Inserted before row 1, they move P0 from row 1 to row 4, the row
    // returned.
    int current = PasteToLib(state, patterns(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3", "P0", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(current, 4);

    // A single row copied afterwards pastes alone.
    CopyFlatLibraryRows(state, patterns(), 8, 8);
    // Row 8 was P4, the last one. The count then grows from 8 to 9, which shows that the earlier
    // range of three was dropped.
    PasteToLib(state, patterns(), 1);
    EXPECT_EQ(Names().front(), "P4");
    EXPECT_EQ(Names().size(), 9u);

    // A pattern copied in the Arpeggiator window after a range copy is what pastes.
    CopyFlatLibraryRows(state, patterns(), 2, 4);
    CopyArpPatternToClipboard(state, Pattern("From Arp"));
    PasteToLib(state, patterns(), 1);
    EXPECT_EQ(Names().front(), "From Arp");
    // One more entry, not three: a pattern copied elsewhere cancels the range that was copied just
    // before it.
    EXPECT_EQ(Names().size(), 10u);
}

TEST_F(FlatLibraryEngine, DeleteAndCutRemoveTheRangeInEitherOrder) {
    Fill(8);
    // The ends are given backwards; rows 2 to 5, P1 to P4, go all the same. Row 0 in the next call
    // means no row, so nothing is removed and the result is false.
    EXPECT_TRUE(DeleteFlatLibraryRows(state, patterns(), 5, 2));
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P5", "P6", "P7"}));
    EXPECT_FALSE(DeleteFlatLibraryRows(state, patterns(), 0, 0));
    CutFlatLibraryRows(state, patterns(), 2, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P7"}));
    // Cutting two rows puts the first of them on the single-pattern clipboard, while CopiedRange
    // holds both for the next paste.
    EXPECT_EQ(state.clipboards.PatternClipboard.name, PadName("P5"));
    EXPECT_EQ(patterns().CopiedRange.size(), 2u);
}

TEST_F(FlatLibraryEngine, SortOrdersByKeyThenByThePositionsDecimalText) {
    // Equal keys: positions in text order.
    for (int i = 0; i < 12; ++i) patterns().Entries.push_back(Pattern("Same", i));
    // Ties are settled by the position before the sort, counted from 0 and compared as text, so
    // "10" and "11" come before "2". Changing this to a numeric comparison would change the order
    // users get.
    SortFlatLibrary(state, patterns());
    std::vector<int> order;
    // Pattern fills the bytes outside the name with i, so position 17, the first after the name,
    // tells where the entry stood before.
    for (const Bytes& entry : patterns().Entries) order.push_back(GetByte(entry, 17));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(patterns().LibraryChanged, 1);

    // Case is ignored; zero and high bytes in a key lose and double nothing.
    patterns().Entries = {Pattern("beta"), Pattern("Alpha"), Pattern("ALPHA", 1)};
    Bytes zero = Pattern("al");
    // The zero replaces the first padding blank after "al". If the key ended at the zero or were
    // matched as a C string, entries could be mixed up; six entries must come back, both copies of
    // this one first.
    SetByte(zero, 3, 0);
    Bytes high = Pattern("\xff\xfe");
    patterns().Entries.push_back(zero);
    patterns().Entries.push_back(high);
    patterns().Entries.push_back(zero);
    SortFlatLibrary(state, patterns());
    ASSERT_EQ(patterns().Entries.size(), 6u);
    EXPECT_EQ(patterns().Entries[0], zero);
    EXPECT_EQ(patterns().Entries[1], zero);
    // Alpha and ALPHA are equal without case, so their old positions 1 and 2 decide, not the
    // letters. The high bytes rank after the letters and come last.
    EXPECT_EQ(Trimmed(GetSpan(patterns().Entries[2], 1, 16)), "Alpha");
    EXPECT_EQ(Trimmed(GetSpan(patterns().Entries[3], 1, 16)), "ALPHA");
    EXPECT_EQ(Trimmed(GetSpan(patterns().Entries[4], 1, 16)), "beta");
    EXPECT_EQ(patterns().Entries[5], high);

    // Drum sounds sort by the label's first 10 characters only.
    sounds().Entries = {Sound("Kick Drum B", 1), Sound("Kick Drum A", 2), Sound("Hat")};
    // "Kick Drum " is exactly 10 characters, so the B and A after it do not count and the two
    // kicks keep their positions 0 and 1.
    SortFlatLibrary(state, sounds());
    EXPECT_EQ(GetSpan(sounds().Entries[0], 33, 3), "Hat");
    EXPECT_EQ(GetByte(sounds().Entries[1], 1), 1);
    EXPECT_EQ(GetByte(sounds().Entries[2], 1), 2);
}

TEST_F(FlatLibraryEngine, RenameWritesTheLabelPaddedOrCutAndNothingElse) {
    // The filler 0x55 differs from the padding blank, so a rename that wrote past the 16 name
    // characters would show up in the comparison of positions 17 to 320.
    patterns().Entries = {Pattern("Old", 0x55)};
    const Bytes before = patterns().Entries[0];
    ASSERT_TRUE(RenameFlatLibraryEntry(state, patterns(), 1, "Twenty Characters!!!"));
    const Bytes& after = patterns().Entries[0];
    EXPECT_EQ(after.size(), 320u);
    EXPECT_EQ(GetSpan(after, 1, 16), "Twenty Character");
    EXPECT_EQ(GetSpan(after, 17, 304), GetSpan(before, 17, 304));
    EXPECT_EQ(patterns().LibraryChanged, 1);

    sounds().Entries = {Sound("Kick")};
    RenameFlatLibraryEntry(state, sounds(), 1, "Snap");
    // The whole label is rewritten: 4 characters and 76 blanks make its 80, so nothing of the old
    // "Kick" can remain.
    EXPECT_EQ(sounds().Entries[0], Bytes(32, 7) + "Snap" + Bytes(76, ' '));
    EXPECT_FALSE(RenameFlatLibraryEntry(state, sounds(), 2, "x"));
}

TEST_F(FlatLibraryEngine, EditMenuAndShortcuts) {
    EXPECT_FALSE(FlatLibraryEditMenu(state, patterns(), 0).paste);
    Fill(1);
    EXPECT_TRUE(FlatLibraryEditMenu(state, patterns(), 1).copy);
    // Copy needs a current row that exists; row 2 is past the only entry.
    EXPECT_FALSE(FlatLibraryEditMenu(state, patterns(), 2).copy);
    CopyArpPatternToClipboard(state, Pattern("x") + "extra");
    // A pattern of 325 bytes on the clipboard does not fit a 320-byte entry, so Paste is off. The
    // drum sound library below does offer Paste for a sound of 117 bytes, even while it is empty.
    EXPECT_FALSE(FlatLibraryEditMenu(state, patterns(), 1).paste);
    CopyDrumSoundToClipboard(state, Sound("x") + "extra");
    EXPECT_TRUE(FlatLibraryEditMenu(state, sounds(), 0).paste);

    EXPECT_EQ(FlatLibraryShortcutCommand('.'), LibraryCommand::Delete);
    EXPECT_EQ(FlatLibraryShortcutCommand('O'), LibraryCommand::LoadLibrary);
    EXPECT_EQ(FlatLibraryShortcutCommand('i'), LibraryCommand::None);
}

}  // namespace
}  // namespace qorvane
