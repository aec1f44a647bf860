#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_state.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

TEST(ReplaceFileContents, WritesEveryByteAndShortensALongerFile) {
    TempFolder folder;
    AppState state;
    MessageRecorder recorder;
    recorder.Install(state);
    folder.Write("bank.dat", std::string(1000, 'x'));

    const std::string content("\xF0\x00\r\n\x7F\xFF", 6);
    EXPECT_TRUE(ReplaceFileContents(state, folder.File("bank.dat"), content));
    EXPECT_EQ(folder.Read("bank.dat"), content);
    // Nothing is left beside the file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"bank.dat"});
    EXPECT_TRUE(recorder.messages.empty());

    EXPECT_TRUE(ReplaceFileContents(state, folder.File("empty.dat"), ""));
    EXPECT_TRUE(folder.Exists("empty.dat"));
    EXPECT_EQ(folder.Read("empty.dat"), "");
}

TEST(ReplaceFileContents, AFailedWriteKeepsTheOldFileAndTellsTheUserOnce) {
    TempFolder folder;
    AppState state;
    MessageRecorder recorder;
    recorder.Install(state);

    // The folder does not exist: nothing can be written beside the file.
    std::string missing = folder.path() + "/gone/qorvane.ini";
    EXPECT_FALSE(ReplaceFileContents(state, missing, "new"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find(missing), std::string::npos);

    // The rename fails (a folder with files stands at the name): what stood there is kept and
    // the new content written beside it is removed again.
    folder.Write("held", "");
    std::filesystem::create_directory(folder.File("target"));
    folder.Write("target/old", "old content");
    EXPECT_FALSE(ReplaceFileContents(state, folder.File("target"), "new"));
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(folder.Read("target/old"), "old content");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"held", "target"}));
}

TEST(ReplaceFileContents, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    AppState state;
    folder.Write("list.ini", "old");
    std::filesystem::permissions(folder.File("list.ini"), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
    ASSERT_TRUE(ReplaceFileContents(state, folder.File("list.ini"), "new"));
    EXPECT_EQ(std::filesystem::status(folder.File("list.ini")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace qorvane
