#include "core/files/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace qorvane {
namespace {

TEST(ReplaceFileContents, AFailedWriteLeavesWhatWasThere) {
    TempFolder folder;
    // The folder does not exist: nothing can be written beside the file.
    EXPECT_FALSE(ReplaceFileContents(folder.path() + "/gone/qorvane.ini", "new"));

    // The rename fails (a folder with files stands at the name): what stood there is kept and
    // the new content written beside it is removed again.
    std::filesystem::create_directory(folder.File("target"));
    folder.Put("target/old", "old content");
    EXPECT_FALSE(ReplaceFileContents(folder.File("target"), "new"));
    EXPECT_EQ(folder.Get("target/old"), "old content");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"target"});
}

TEST(ReplaceFileContents, NoOtherFileOfTheFolderIsTouched) {
    TempFolder folder;
    // A user's own files of the names a writer might take for its work.
    folder.Put("bank.tpb.new", "mine");
    folder.Put(".bank.tpb.new", "mine too");
    folder.Put("bank.tpb", "old");
    ASSERT_TRUE(ReplaceFileContents(folder.File("bank.tpb"), "new"));
    EXPECT_EQ(folder.Get("bank.tpb"), "new");
    EXPECT_EQ(folder.Get("bank.tpb.new"), "mine");
    EXPECT_EQ(folder.Get(".bank.tpb.new"), "mine too");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{".bank.tpb.new", "bank.tpb", "bank.tpb.new"}));
}

TEST(ReplaceFileContents, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    folder.Put("list.ini", "old");
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(folder.File("list.ini"), mode);
    ASSERT_TRUE(ReplaceFileContents(folder.File("list.ini"), "new"));
    EXPECT_EQ(std::filesystem::status(folder.File("list.ini")).permissions(), mode);
}

}  // namespace
}  // namespace qorvane
