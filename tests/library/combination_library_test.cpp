// The combination library's engine: combinations filed with the programs of their timbres, the
// .tlc file and what it reads besides, the clipboard's round trip, and the journeys of Send and
// of writing a run of rows with the simulated instrument.
#include "library/combination_library.h"

#include <gtest/gtest.h>

#include "combination/combination_bundle.h"
#include "combination/combination_test_state.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_messages.h"
#include "core/shared_helpers.h"
#include "support/combination_bank_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

using testing::PrepareCombinationState;
using testing::StoreProgram;

// Builds a bare 352-byte record on top of the initial combination. SetByte and PutSpan count
// positions from 1, so the name fills bytes 1 to 16 and byte 119 holds the category. The fill byte
// at position 20 lets a test tell apart records that share a name and a category.
Bytes Combination(const std::string& name, int category, int fill = 0) {
    Bytes record = MakeInitialCombination();
    PutSpan(record, 1, PadName(name));
    SetByte(record, 119, category);
    SetByte(record, 20, fill);
    return record;
}

// The number of timbre tags and their timbres, in the order they come.
std::vector<int> TaggedTimbres(const Bytes& item) {
    // The search starts behind the 352-byte record, so a combination name that looks like a tag is
    // not counted.
    std::vector<int> timbres;
    // The search moves on by one byte only after each hit, and a hit counts only when the timbre
    // byte after its eight characters is followed by '>'. The size check comes first because the
    // text may also stand at the very end of an item, where there is no tenth byte to read.
    for (size_t at = item.find("p_r_o_g_", 352); at != Bytes::npos;
         at = item.find("p_r_o_g_", at + 1))
        if (at + 9 < item.size() && item[at + 9] == '>') timbres.push_back(item[at + 8]);
    return timbres;
}

// Runs the library without an instrument: the tests act on the state and read back rows, status
// text and recorded messages. Each test gets a fresh state and a fresh temporary folder.
struct CombinationLibraryEngine : ::testing::Test {
    CombinationLibraryEngine() {
        PrepareCombinationState(state);
        ConnectCombinationBundles(state);
        messages.Install(state);
    }
    CombinationLibraryState& library() { return state.library.combination; }
    int Count(int c) { return library().CombinationLibrary[c].Count(); }
    // Rows count from 1, and the pointer from At is dereferenced unchecked, so a test may ask only
    // for a row that exists.
    const Bytes& Item(int c, int row) { return *library().CombinationLibrary[c].At(row); }

    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(CombinationLibraryEngine, ABankCombinationAddedTwiceIsADuplicate) {
    Bytes record = Combination("Split Piano", 3);
    // The combination is placed in the editor's bank 0, position 5, because AddSelectionToLib
    // takes positions in the editor's memory and not records. The category, 3, comes from the
    // record's own byte 119.
    state.EditorMemory.CombinationStore[0][5] = record;
    AddSelectionToLib(state, CombinationKind, {{0, 5}});
    EXPECT_EQ(library().StatusText, " Adding: Split Piano      -> CmbCat3");
    EXPECT_EQ(library().ShownCategory, 3);
    AddSelectionToLib(state, CombinationKind, {{0, 5}});
    // The name appears padded to its 16 characters, which is why "Split Piano" is followed by five
    // spaces more than the text itself has.
    EXPECT_EQ(library().StatusText, " Combination: Split Piano      exists already in CmbCat3!");
    EXPECT_EQ(Count(3), 1);
}

TEST_F(CombinationLibraryEngine, ABareRecordGetsEightProgramsAndABundleKeepsItsOwn) {
    Bytes record = Combination("Layers", 1);
    // Each timbre takes 28 bytes, with its program number at 129 + 28 * t and its bank at 130 + 28
    // * t. Timbre 2 therefore has number 12 at byte 185 and bank 1 at byte 186, which is the one
    // slot filled below.
    for (int t = 0; t < 8; ++t) {
        SetByte(record, 129 + 28 * t, 10 + t);
        SetByte(record, 130 + 28 * t, 1);
    }
    StoreProgram(state, 1, 12, "Stored Twelve", 4);
    ASSERT_EQ(AddCombinationToLibrary(state, record), LibraryAddResult::Added);
    const Bytes& item = Item(1, 1);
    EXPECT_EQ(TaggedTimbres(item), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Filing only appends program blocks; the record in front of them must stay byte for byte as
    // it was given.
    EXPECT_EQ(item.substr(0, 352), record);
    // Timbre 2 plays the stored program; the others' slots are empty: the initial program.
    EXPECT_EQ(GetTimbreProgramFromBundle(item, 2, 444),
              state.EditorMemory.ProgramStore[1][12]);
    EXPECT_EQ(GetTimbreProgramFromBundle(item, 0, 444), MakeInitialProgram());

    // A bundle carrying timbres 0 and 3 gets the others from the store, only where it has them.
    Bytes bundle = Combination("Own Programs", 2);
    // All eight timbres point into bank 1, but only timbre 5 is given number 12, the one stored
    // program. Timbres 3 and 0 carry programs of their own, so the store must not replace those.
    for (int t = 0; t < 8; ++t) SetByte(bundle, 130 + 28 * t, 1);
    SetByte(bundle, 129 + 28 * 5, 12);
    const Bytes own = Bytes(444, 'o');
    bundle += MakeBundleBlock(3, own) + MakeBundleBlock(0, own);
    ASSERT_EQ(AddCombinationToLibrary(state, bundle), LibraryAddResult::Added);
    // The blocks the bundle came with keep their order, 3 before 0, and the one for timbre 5 goes
    // behind them. Timbres 1, 2, 4, 6 and 7 stay without a block, because an empty slot adds
    // nothing to a bundle, whereas a bare record gets the initial program for it.
    EXPECT_EQ(Item(2, 1), bundle + MakeBundleBlock(5, state.EditorMemory.ProgramStore[1][12]));
}

TEST_F(CombinationLibraryEngine, WhatIsNoWholeCombinationIsNotFiled) {
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {{"an empty cell", Bytes()},
                 {"a cut item", Combination("Cut", 1).substr(0, 351)}};
    // The cut item has 351 bytes, one fewer than a record, so this checks the exact lower limit of
    // what is filed.
    for (const auto& c : cases)
        EXPECT_EQ(AddCombinationToLibrary(state, c.data), LibraryAddResult::NotFiled) << c.what;
    for (int c = 0; c < 16; ++c) EXPECT_EQ(Count(c), 0);
}

TEST_F(CombinationLibraryEngine, SavingNumbersTheItemsAcrossTheCategories) {
    AddCombinationToLibrary(state, Combination("First", 0));
    AddCombinationToLibrary(state, Combination("Second", 0));
    AddCombinationToLibrary(state, Combination("Third", 5));
    const Bytes file = MakeLibraryFile(state, CombinationKind);
    // The expected file is built from the filed rows and not from the records passed in, since
    // filing has added program blocks to them. The number runs on from category 0 into category 5
    // without starting again.
    const Bytes expected = MakeCombinationArrangement(0, Item(0, 1)) +
                           MakeCombinationArrangement(1, Item(0, 2)) +
                           MakeCombinationArrangement(2, Item(5, 1));
    EXPECT_EQ(file, expected);
    EXPECT_EQ(file.substr(0, 10), ">c_arr0000");
    EXPECT_NE(file.find("<c_arr0002"), Bytes::npos);
}

TEST_F(CombinationLibraryEngine, ASystemWrittenLibraryLoadsAndSavesAgainByteForByte) {
    // The six items go to categories 0, 1 and 2 in turn, so each holds two: category 0 gets C0 and
    // C3. With two rows in a category, the comparison at the end also covers the order of rows
    // within it.
    for (int i = 0; i < 6; ++i) AddCombinationToLibrary(state, Combination("C" + std::to_string(i), i % 3, i));
    library().LibraryFileName = folder.File("first.tlc");
    ASSERT_TRUE(SaveLibrary(state, CombinationKind, {}));
    const Bytes written = folder.Get("first.tlc");

    AppState again;
    PrepareCombinationState(again);
    // Loading happens with sorting switched on, so equal bytes show that it does not disturb the
    // saved order.
    ASSERT_TRUE(again.library.combination.AutoSorting);
    ASSERT_TRUE(Load_Lib_Files(again, CombinationKind, folder.File("first.tlc")));
    EXPECT_EQ(again.library.combination.Caption,
              again.model.ModelName + " combi Library - " + folder.File("first.tlc"));
    EXPECT_EQ(MakeLibraryFile(again, CombinationKind), written);
}

TEST_F(CombinationLibraryEngine, FilesOfRecordsAndBankDumpsLoadTheirCombinations) {
    Bytes bank;
    for (int n = 0; n < 128; ++n) bank += Combination("B" + std::to_string(n), n % 16, n);
    // The dump wraps the same 128 records in a system exclusive message, so it is longer than the
    // 45,056 bytes of 128 * 352 and has to be unpacked before the records can be compared.
    const Bytes dump = BuildCombiBankDump(MakeBytes({0xF0, 0x42, 0x30, 0x63}), 0, bank);
    ASSERT_EQ(dump.size(), 51502u);
    // A file of bare records must be a whole number of 352-byte records: 704 bytes give two, while
    // 353 leave one byte over and the whole file is refused, including its first record.
    const struct {
        const char* what;
        Bytes file;
        int items;  // -1: refused
    } cases[] = {{"45,056 bytes", bank, 128},
                 {"51,502 bytes", dump, 128},
                 {"704 bytes", bank.substr(0, 704), 2},
                 {"353 bytes", bank.substr(0, 353), -1}};
    for (const auto& c : cases) {
        const auto items = ReadCombinationLibraryFile(c.file, state.model);
        if (c.items < 0) {
            EXPECT_FALSE(items) << c.what;
            continue;
        }
        ASSERT_TRUE(items) << c.what;
        ASSERT_EQ(static_cast<int>(items->size()), c.items) << c.what;
        // Comparing the last item catches a reader that slips along the file: for 704 bytes it
        // must equal the 352 bytes from offset 352.
        EXPECT_EQ(items->back(), bank.substr((c.items - 1) * 352, 352)) << c.what;
    }
    // Loaded, every bare record is filed with its eight programs.
    folder.Put("bank.tcb", bank);
    ASSERT_TRUE(Load_Lib_Files(state, CombinationKind, folder.File("bank.tcb")));
    int total = 0;
    for (int c = 0; c < 16; ++c) total += Count(c);
    EXPECT_EQ(total, 128);
    // Category 7 is filled by the records with n % 16 == 7, so its first row exists whatever their
    // order.
    EXPECT_EQ(TaggedTimbres(Item(7, 1)).size(), 8u);
    folder.Put("odd.tcb", bank.substr(0, 353));
    EXPECT_FALSE(Load_Lib_Files(state, CombinationKind, folder.File("odd.tcb")));
    // The single message belongs to the refused file; loading the good bank before it told
    // nothing.
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(CombinationLibraryEngine, ALibraryFileIsTakenWholeOrRefusedWithItsReason) {
    const Bytes a = Combination("A", 1), b = Combination("B", 1), c = Combination("C", 1);
    // The items are bare records, without program blocks: the reader asks only for a whole
    // combination between matching tags. Each arrangement takes 10 + 352 + 10 = 372 bytes.
    const Bytes two = MakeCombinationArrangement(0, a) + MakeCombinationArrangement(1, b);
    // A file that stops too early is reported as cut after its last whole item, and one with wrong
    // content by the number of the faulty item. These numbers count from 1 although the tags count
    // from 0. Keeping 370 of the third item's 372 bytes leaves its closing tag two bytes short, so
    // the file is cut after item 2. With 300 bytes no item is whole, which has its own wording.
    const struct {
        const char* what;
        Bytes file;
        std::vector<Bytes> items;
        const char* refusal;  // null: taken
    } cases[] = {
        {"numbers out of order are not compared",
         MakeCombinationArrangement(7, a) + MakeCombinationArrangement(3, b), {a, b}, nullptr},
        {"a closing tag without an opening one",
         ">c_arr<c_arr0000" + MakeCombinationArrangement(0, a), {}, "item 1 is no whole combination"},
        {"ends inside the third item", two + ">c_arr0002" + c.substr(0, 100), {},
         "cut after item 2"},
        {"ends inside a closing tag", two + MakeCombinationArrangement(2, c).substr(0, 370), {},
         "cut after item 2"},
        {"ends inside the first item", (">c_arr0000" + a).substr(0, 300), {},
         "cut inside its first item"},
        {"bytes after the last item", two + "<c_arr", {}, "item 3 is no whole combination"},
        {"an item shorter than a combination", two + MakeCombinationArrangement(2, "short"), {},
         "item 3 is no whole combination"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::string refusal;
        const auto items = ReadCombinationLibraryFile(k.file, state.model, &refusal);
        if (k.refusal == nullptr) {
            ASSERT_TRUE(items);
            EXPECT_EQ(*items, k.items);
            continue;
        }
        // Whole items in front of the fault are not handed out either; a refused file yields no
        // list at all.
        EXPECT_FALSE(items);
        EXPECT_EQ(refusal, k.refusal);
    }
}

// Any 16 bytes are a name on the instrument: every tag of the file, in a combination's name and
// in its programs' names, leaves a saved library reading back equal.
TEST_F(CombinationLibraryEngine, NamesHoldingTheFilesTagsReadBackEqual) {
    // The byte \3 is the number of timbre 3, so two of these names look like parts of that
    // timbre's own tags.
    const Bytes tags[] = {"<c_arr0000abcdef", ">c_arr0001<c_arr", "p_r_o_g_\3>\0\0\0\0\0\0",
                          "<p_r_o_g_\3<p_r_o"};
    for (int i = 0; i < 4; ++i) {
        Bytes bundle = Combination("", i);
        PutSpan(bundle, 1, tags[i]);
        for (int t = 0; t < 8; ++t) {
            Bytes program(444, static_cast<char>('a' + t));
            // The shift by i gives every timbre each of the four names once across the four
            // bundles.
            PutSpan(program, 1, tags[(i + t) % 4]);
            bundle += MakeBundleBlock(t, program);
        }
        ASSERT_EQ(AddCombinationToLibrary(state, bundle), LibraryAddResult::Added);
        EXPECT_EQ(Item(i, 1), bundle);
        // In bundle 2 the combination's name and the name of timbre 0's program both hold the
        // opening tag of timbre 3, ahead of the real block. A plain search for the tag would stop
        // there; the right block has 'd' in all 428 bytes after its 16-byte name.
        EXPECT_EQ(GetTimbreProgramFromBundle(bundle, 3, 444).substr(16), Bytes(428, 'd'));
    }
    const Bytes file = MakeLibraryFile(state, CombinationKind);
    const auto items = ReadCombinationLibraryFile(file, state.model);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*items)[static_cast<size_t>(i)], Item(i, 1));
}

// An item whose category byte is above 15 is kept whole, filed under its low four bits, and
// saved back as it came; loading a file changes nothing, so nothing asks to save it.
TEST_F(CombinationLibraryEngine, ALoadedFileIsKeptWholeAndLeavesTheLibraryUnchanged) {
    Bytes file;
    std::vector<Bytes> built;
    for (int n = 0; n < 3; ++n) {
        // Building the item without filing it gives the exact bytes to compare with later. The
        // middle one has category byte 21, whose low four bits are 5.
        built.push_back(BuildCombinationLibraryItem(state, Combination("C", n == 1 ? 16 + 5 : n)));
        file += MakeCombinationArrangement(n, built.back());
    }
    folder.Put("odd.tlc", file);
    // Takes the place of the file dialog: it fills in the name and returns true for a file chosen.
    const auto choose = [&](std::string& name) {
        name = folder.File("odd.tlc");
        return true;
    };
    ASSERT_TRUE(LoadLibrary(state, CombinationKind, {}, choose));
    EXPECT_EQ(Count(0) + Count(5) + Count(2), 3);
    // The row is found under category 5 while its byte still reads 21, so filing does not rewrite
    // the category of a loaded item.
    EXPECT_EQ(GetByte(Item(5, 1), 119), 21);
    EXPECT_EQ(library().LibraryChanged, 0);
    // New would ask about saving if loading had marked the library as changed, so the empty list
    // of questions checks the flag through its effect.
    NewLibrary(state, CombinationKind, {});
    EXPECT_TRUE(messages.questions.empty());
    ASSERT_TRUE(LoadLibrary(state, CombinationKind, {}, choose));
    library().LibraryFileName = folder.File("again.tlc");
    ASSERT_TRUE(SaveLibrary(state, CombinationKind, {}));
    // In category order: 0, 2, then 21 under 5.
    EXPECT_EQ(folder.Get("again.tlc"), MakeCombinationArrangement(0, built[0]) +
                                           MakeCombinationArrangement(1, built[2]) +
                                           MakeCombinationArrangement(2, built[1]));
}

TEST_F(CombinationLibraryEngine, ACutLibraryFileLeavesTheLibraryAsItWas) {
    AddCombinationToLibrary(state, Combination("Keep Me", 5));
    library().LibraryFileName = folder.File("old.tlc");
    // Adding an item counts as a change, so the flag is cleared by hand; otherwise a refused load
    // that set it would go unnoticed.
    library().LibraryChanged = 0;
    Bytes file;
    for (int n = 0; n < 3; ++n) file += MakeCombinationArrangement(n, Combination("C", 2, n));
    // Three items make 1,116 bytes, and 916 remain after the cut. Two items end at byte 744, so
    // the file stops inside the third.
    folder.Put("cut.tlc", file.substr(0, file.size() - 200));
    const auto choose = [&](std::string& name) {
        name = folder.File("cut.tlc");
        return true;
    };
    // All three ways in must read the whole file before they touch the library. Clearing first
    // would lose the row in category 5, and adding while reading would leave two rows in category
    // 2.
    EXPECT_FALSE(LoadLibrary(state, CombinationKind, {}, choose));
    EXPECT_FALSE(ImportIntoLibrary(state, CombinationKind, choose));
    EXPECT_FALSE(Load_Lib_Files(state, CombinationKind, folder.File("cut.tlc")));
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(library().LibraryFileName, folder.File("old.tlc"));
    EXPECT_EQ(library().LibraryChanged, 0);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>(3, "The file " + folder.File("cut.tlc") +
                                              " is not a combination library: cut after item 2."));
}

TEST_F(CombinationLibraryEngine, CutAndPasteIntoAnotherCategoryKeepsTheEightPrograms) {
    Bytes bundle = Combination("Travels", 4);
    // Each program is filled with its own letter, 'a' to 'h', so that blocks exchanged on the way
    // through the clipboard would show.
    for (int t = 0; t < 8; ++t) bundle += MakeBundleBlock(t, Bytes(444, static_cast<char>('a' + t)));
    AddCombinationToLibrary(state, bundle);
    // Cut and paste take no category and work on the one shown, so it has to be chosen before each
    // of them.
    ShowCombinationCategory(state, 4);
    CutLibraryRows(state, CombinationKind, 1, 1);
    EXPECT_EQ(Count(4), 0);
    ShowCombinationCategory(state, 9);
    library().AutoSorting = false;
    PasteToLib(state, CombinationKind);
    ASSERT_EQ(Count(9), 1);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(GetTimbreProgramFromBundle(Item(9, 1), t, 444), Bytes(444, static_cast<char>('a' + t)));
    // The record's own category byte follows the category it is pasted into.
    EXPECT_EQ(GetByte(Item(9, 1), 119), 9);
    // The Edit menu's Copy, Cut and Delete stay enabled without a row.
    EXPECT_TRUE(LibraryEditMenu(state, CombinationKind, 0).copy);
    // The caption still names the combination after the paste, so pasting does not empty the
    // clipboard.
    EXPECT_EQ(LibraryEditMenu(state, CombinationKind, 0).pasteCaption, "&Paste Travels");
}

TEST_F(CombinationLibraryEngine, TenThousandAndOneItemsSaveAndReloadUnchanged) {
    // Bundles carrying a tag for every timbre are filed as they are.
    Bytes tags;
    // One-byte programs keep the test small: an item takes 352 + 8 * 21 = 520 bytes instead of
    // more than 4,000, and it still counts as having all eight tags.
    for (int t = 0; t < 8; ++t) tags += MakeBundleBlock(t, "p");
    for (int i = 0; i < 10001; ++i) {
        Bytes item = Combination("N" + std::to_string(i), i % 16) + tags;
        ASSERT_EQ(AddCombinationToLibrary(state, item), LibraryAddResult::Added);
    }
    const Bytes file = MakeLibraryFile(state, CombinationKind);
    // The 10,001st item is numbered 0000 again, in four digits.
    EXPECT_EQ(file.substr(file.size() - 10), "<c_arr0000");
    AppState again;
    PrepareCombinationState(again);
    folder.Put("big.tlc", file);
    // Two items in the file now carry number 0000, and both must load, so the number cannot serve
    // as a key.
    ASSERT_TRUE(Load_Lib_Files(again, CombinationKind, folder.File("big.tlc")));
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(again.library.combination.CombinationLibrary[c].Items(),
                  library().CombinationLibrary[c].Items());
}

// Whatever Save writes loads again: a library whose file would be longer than any library that
// is read is not saved, and says why. The limit is lowered to two items' file here; the real one
// admits 16,500 combinations, each with its eight programs.
TEST_F(CombinationLibraryEngine, ALibraryIsSavedOnlyWhenItsFileLoadsAgain) {
    // Every timbre brings a program, so filing adds nothing and all items have the same size in
    // the file.
    const auto full = [](const std::string& name) {
        Bytes bundle = Combination(name, 1);
        for (int t = 0; t < 8; ++t) bundle += MakeBundleBlock(t, Bytes(444, 'p'));
        return bundle;
    };
    AddCombinationToLibrary(state, full("One"));
    library().LibraryFileName = folder.File("lib.tlc");
    ASSERT_TRUE(SaveLibrary(state, CombinationKind, {}));
    const long itemBytes = static_cast<long>(folder.Get("lib.tlc").size());
    // The size is 10 + 352 + 8 * (444 + 20) + 10: the record, eight programs with 20 bytes of tags
    // each, and the item's own two tags.
    EXPECT_EQ(itemBytes, 4084);
    EXPECT_LE(16500 * itemBytes, MaxLibraryFileBytes);

    // The limit itself is still allowed: two items make exactly 8,168 bytes and are saved, and the
    // third brings the file to 12,252.
    state.library.LibraryFileLimit = 2 * itemBytes;
    AddCombinationToLibrary(state, full("Two"));
    ASSERT_TRUE(SaveLibrary(state, CombinationKind, {}));
    const Bytes two = folder.Get("lib.tlc");
    AddCombinationToLibrary(state, full("Three"));
    EXPECT_FALSE(SaveLibrary(state, CombinationKind, {}));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"The library is not saved: its file would be 12,252 "
                                       "bytes, longer than any library (8,168 bytes), and would "
                                       "not load again."});
    // The refused save leaves the earlier file in place, and the library stays marked as changed
    // so that its third item is not taken for saved.
    EXPECT_EQ(folder.Get("lib.tlc"), two);
    EXPECT_EQ(library().LibraryChanged, 1);
    // New, told to save first, keeps what could not be saved.
    NewLibrary(state, CombinationKind, {});
    EXPECT_EQ(Count(1), 3);

    // The reader agrees at the same limit: two items load, three are refused.
    folder.Put("three.tlc", MakeLibraryFile(state, CombinationKind));
    AppState again;
    PrepareCombinationState(again);
    MessageRecorder told;
    told.Install(again);
    // The limit belongs to each state, so the second one needs it set as well before the reader
    // can be compared with the writer.
    again.library.LibraryFileLimit = 2 * itemBytes;
    EXPECT_TRUE(Load_Lib_Files(again, CombinationKind, folder.File("lib.tlc")));
    EXPECT_EQ(again.library.combination.CombinationLibrary[1].Count(), 2);
    EXPECT_FALSE(Load_Lib_Files(again, CombinationKind, folder.File("three.tlc")));
    EXPECT_EQ(told.messages, std::vector<std::string>{
                                 "The file " + folder.File("three.tlc") +
                                 " is not a combination library: longer than any library (8,168 "
                                 "bytes)."});
}

// ---- Journeys with the simulated instrument ----

struct CombinationLibraryJourney : ::testing::Test {
    CombinationLibraryJourney() {
        ConnectCombinationBundles(state);
        // The programs are copied from the instrument because filing takes them from the editor's
        // store; without this the items would not carry what the instrument plays.
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.ProgramStore[b][n] = rig.instrument.memory.programs[b][n];
    }
    // A library item of category 0 from bank A's combination n: its record and eight programs.
    Bytes AddBankItem(int n) {
        // The category is set before the add, since it decides where the item is filed. The last
        // row is then returned as a copy, which is the new item only as long as the add puts it at
        // the end.
        SetByte(rig.Ours(0, n), 119, 0);
        AddSelectionToLib(state, CombinationKind, {{0, n}});
        return *library.CombinationLibrary[0].At(library.CombinationLibrary[0].Count());
    }
    // The rig has to be declared before the two references, because members are initialised in
    // this order and both refer to its state.
    CombinationBankRig rig;
    AppState& state = rig.state;
    CombinationLibraryState& library = rig.state.library.combination;
};

TEST_F(CombinationLibraryJourney, SendWritesOrAuditionsOnlyTheCombinationRecord) {
    const Bytes item = AddBankItem(9);
    // Makes sure that the item does carry programs; otherwise sending only the record would prove
    // nothing.
    ASSERT_GT(item.size(), 352u);
    library.AutoWrite = true;
    state.selection.CurrentCombinationPosition = {2, 7};
    EXPECT_EQ(AutoWriteCaption(state, CombinationKind),
              std::make_pair(std::string("Auto write to Bn: C Cb: 007"), true));
    rig.transport.ClearSent();
    ASSERT_TRUE(SendLibraryItem(state, CombinationKind, 1));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // With AutoWrite on, the message is a write to a stored place, function 0x4D, and its last
    // byte here is position 7. The number of messages is checked before Pump, so replies cannot be
    // mixed in.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4D, 0x00, 0x22, 0x07}));
    rig.Pump();
    EXPECT_EQ(rig.Theirs(2, 7), item.substr(0, 352));
    EXPECT_EQ(rig.Ours(2, 7), item.substr(0, 352));

    library.AutoWrite = false;
    rig.transport.ClearSent();
    ASSERT_TRUE(SendLibraryItem(state, CombinationKind, 1));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // With AutoWrite off the same call sends function 0x49, which reaches the instrument's current
    // combination and names no bank position.
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x49);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentCombination, item.substr(0, 352));
}

TEST_F(CombinationLibraryJourney, WritingASelectionSendsOnlyTheRecords) {
    const Bytes first = AddBankItem(20), second = AddBankItem(21);
    // The write is given rows but no category, so it takes them from the category shown.
    ShowCombinationCategory(state, 0);
    rig.transport.ClearSent();
    // Rows 1 to 2 go to bank 1 from position 40 on, one position for each row, and the result
    // lists the positions written. One question covers the whole run.
    EXPECT_EQ(WriteSelectionCmb(state, 1, 2, 1, 40), (std::vector<int>{40, 41}));
    ASSERT_EQ(rig.messages.questions.size(), 1u);
    EXPECT_EQ(rig.messages.questions[0].text.substr(0, 14), "Replace : \r\nB0");
    ASSERT_EQ(rig.transport.Sent().size(), 2u);
    for (const Bytes& sent : rig.transport.Sent()) EXPECT_EQ(GetByte(sent, 5), 0x4D);
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 40), first.substr(0, 352));
    EXPECT_EQ(rig.Theirs(1, 41), second.substr(0, 352));
}

}  // namespace
}  // namespace qorvane
