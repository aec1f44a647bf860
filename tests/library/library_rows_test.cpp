// The operations every library window does to its rows and its list file.
#include "library/library_rows.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "library/library_list_file.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Checks the row operations and the list file on plain lists of text. Numbers gives rows whose
// text equals their row number, so the expected lists below can be read as row numbers. The list
// file is tried by reading a file into a LibraryList and writing that same list back, as the round
// trip must keep the lines and must not destroy a file that was refused. The rest covers deleting,
// swapping, copying and sorting rows, and the duplicate lookup of LibraryItemList after its
// contents change.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back(std::to_string(i));
    return items;
}

TEST(LibraryListFile, IsRewrittenByteForByteWithEveryLineEndedByCrLf) {
    TempFolder folder;
    AppState state;
    struct Case {
        const char* what;
        Bytes file, written;
    } cases[] = {
        {"three CR LF lines", "alpha\r\nbeta\r\n\r\n", "alpha\r\nbeta\r\n\r\n"},
        {"a last line without its end", "alpha\r\nbeta\r\ngamma", "alpha\r\nbeta\r\ngamma\r\n"},
        {"lines ended by LF alone", "a\nb\n", "a\r\nb\r\n"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        folder.Put("tpr_lib.ini", c.file);
        LibraryList list;
        // Reading must replace what the list held; if it only appended, "left over" would appear
        // in the written file. An empty line counts as an entry and is written back, while text
        // after the last line end gets its own CR LF.
        list.entries = {"left over"};
        ReadLibraryList(state, folder.File("tpr_lib.ini"), list);
        WriteLibraryList(folder.File("tpr_lib.ini"), list);
        EXPECT_EQ(folder.Get("tpr_lib.ini"), c.written) << c.what;
    }
}

TEST(LibraryListFile, AMissingFileIsAnEmptyListAndAnOversizedOneIsLeftAlone) {
    TempFolder folder;
    AppState state;
    MessageRecorder messages;
    messages.Install(state);
    LibraryList list;
    ReadLibraryList(state, folder.File("fx_lib.ini"), list);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(messages.messages.empty());
    // Writing an empty list still creates the file, with no bytes in it.
    WriteLibraryList(folder.File("fx_lib.ini"), list);
    EXPECT_EQ(folder.Get("fx_lib.ini"), "");  // the file exists after the first exit

    // One byte past the limit, the shortest file that must be refused.
    const Bytes huge(static_cast<size_t>(MaxLibraryListBytes) + 1, 'x');
    folder.Put("pat_lib.ini", huge);
    ReadLibraryList(state, folder.File("pat_lib.ini"), list);
    EXPECT_TRUE(list.entries.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("pat_lib.ini"), std::string::npos);
    // The refused file left the list empty, and writing that out would wipe the user's file. The
    // same list object has to go from the read to the write for the file to be spared.
    WriteLibraryList(folder.File("pat_lib.ini"), list);
    EXPECT_EQ(folder.Get("pat_lib.ini"), huge);
}

TEST(LibraryListFile, EachWindowHasItsOwnFileInTheProgramFolder) {
    AppState state;
    // Without a program folder there is no path at all, rather than a bare file name that would
    // land in the current folder.
    EXPECT_EQ(LibraryListPath(state, LibraryKind::Program), "");
    state.ProgramFolder = "/home/u/q";
    EXPECT_EQ(LibraryListPath(state, LibraryKind::Program), "/home/u/q/tpr_lib.ini");
    EXPECT_EQ(LibraryListPath(state, LibraryKind::Combination), "/home/u/q/tcb_lib.ini");
    EXPECT_EQ(LibraryListPath(state, LibraryKind::Pattern), "/home/u/q/pat_lib.ini");
    EXPECT_EQ(LibraryListPath(state, LibraryKind::DrumSound), "/home/u/q/drm_lib.ini");
    EXPECT_EQ(LibraryListPath(state, LibraryKind::Effect), "/home/u/q/fx_lib.ini");
}

TEST(LibraryRows, DeleteRemovesTheRangeInEitherOrder) {
    std::vector<std::string> items = Numbers(10);
    // Rows 3 to 5 go and the result is how many were removed. Of the 7 left, the next call can
    // only remove rows 6 and 7, so it returns 2 and 5 remain.
    EXPECT_EQ(DeleteLibraryRows(5, 3, items), 3);
    EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(DeleteLibraryRows(6, 40, items), 2);  // rows beyond the list stay out
    EXPECT_EQ(DeleteLibraryRows(0, 0, items), 0);
    EXPECT_EQ(items.size(), 5u);
}

TEST(LibraryRows, SwapExchangesExactlyTwoItemsAndSetsTheFlag) {
    struct Case {
        int count, a, b;
        bool swapped;
    } cases[] = {{10, 2, 2, false}, {10, 1, 4, true}, {10, 4, 1, true}, {1, 1, 1, false},
                 {2, 1, 2, true},   {10, 0, 3, false}, {10, 3, 11, false}};
    for (const Case& c : cases) {
        std::vector<std::string> items = Numbers(c.count), before = items;
        // 7 is neither the cleared nor the set value, so a refused swap that wrote anything to the
        // flag would be noticed. Refused are a row swapped with itself, row 0 and a row past the
        // end, such as 11 of 10.
        int changed = 7;
        EXPECT_EQ(SwapLibraryRows(c.a, c.b, items, changed), c.swapped) << c.a << "," << c.b;
        if (!c.swapped) {
            EXPECT_EQ(items, before);
            EXPECT_EQ(changed, 7);
            continue;
        }
        EXPECT_EQ(changed, 1);
        std::swap(before[static_cast<size_t>(c.a - 1)], before[static_cast<size_t>(c.b - 1)]);
        EXPECT_EQ(items, before);
    }
}

TEST(LibraryRows, CopyReplacesTheTargetWithTheRangeAscending) {
    std::vector<std::string> target = {"old"};
    // The range is given backwards yet copied in list order, and the old content of the target is
    // gone.
    CopyLibraryItems(4, 2, Numbers(5), target);
    EXPECT_EQ(target, (std::vector<std::string>{"2", "3", "4"}));
}

TEST(LibraryRows, SortOrdersByTenCharactersThenPositionDigitsWithoutRegardToCase) {
    auto order = [](std::vector<std::string> names) {
        std::vector<std::string> sorted;
        // LibrarySortOrder returns indexes counted from 0 and does not move the names, so the
        // caller puts its own rows in that order.
        for (size_t i : LibrarySortOrder(names)) sorted.push_back(names[i]);
        return sorted;
    };
    EXPECT_EQ(order({"b", "A", "c"}), (std::vector<std::string>{"A", "b", "c"}));
    // Equal first ten characters: position 10 comes before position 2.
    std::vector<std::string> names(11, "Warm Pad  ");
    // The shared text is exactly ten characters long, so the number added here lies outside the
    // sort key and the old position alone decides.
    for (size_t i = 0; i < names.size(); ++i) names[i] += std::to_string(i);
    std::vector<std::string> sorted = order(names);
    EXPECT_EQ(sorted[0], "Warm Pad  0");
    EXPECT_EQ(sorted[1], "Warm Pad  1");
    EXPECT_EQ(sorted[2], "Warm Pad  10");
    EXPECT_EQ(sorted[3], "Warm Pad  2");
}

TEST(LibraryItemList, FindsDuplicatesAfterEveryKindOfChange) {
    LibraryItemList list;
    list.Append("one");
    list.Append("two");
    EXPECT_TRUE(list.Contains("two"));
    EXPECT_FALSE(list.Contains("three"));
    // Contains has already answered for "two", so it must notice a change made through the
    // reference from Edit and not rely on what it found earlier.
    list.Edit()[1] = "three";  // a rename in place
    EXPECT_FALSE(list.Contains("two"));
    EXPECT_TRUE(list.Contains("three"));
    DeleteLibraryRows(1, 1, list.Edit());
    EXPECT_FALSE(list.Contains("one"));
    list.Append("one");
    EXPECT_TRUE(list.Contains("one"));
    // Rows count from 1: after the deletion and the append the list is "three", "one". Row 3 is
    // past the end and gives a null pointer, so callers must check before using the result.
    EXPECT_EQ(*list.At(1), "three");
    EXPECT_EQ(list.At(3), nullptr);
    list.Clear();
    EXPECT_FALSE(list.Contains("three"));
}

}  // namespace
}  // namespace qorvane
