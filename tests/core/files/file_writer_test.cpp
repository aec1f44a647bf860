#include "core/files/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "app/app_state.h"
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

// A new file gets what the user's umask allows, as any file the user creates; a replaced file
// keeps its permissions whatever the umask.
TEST(ReplaceFileContents, ANewFileHonoursTheUmaskAndAReplacedOneKeepsItsMode) {
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.Put("shared.lib", "old");
    fs::permissions(folder.File("shared.lib"), fs::perms(0664));
    const struct {
        mode_t umask;
        fs::perms created;
    } cases[] = {{077, fs::perms(0600)}, {022, fs::perms(0644)}, {002, fs::perms(0664)}};
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        const std::string path = folder.File("new" + std::to_string(c.umask) + ".lib");
        const bool created = ReplaceFileContents(path, "library");
        const bool replaced = ReplaceFileContents(folder.File("shared.lib"), "library");
        ::umask(before);
        ASSERT_TRUE(created && replaced);
        EXPECT_EQ(fs::status(path).permissions(), c.created);
        EXPECT_EQ(fs::status(folder.File("shared.lib")).permissions(), fs::perms(0664));
    }
}

// A save onto a link reaches the file the link names: the link stays a link, and every hard link
// of that file keeps seeing the same content, whether it grows or shrinks.
TEST(ReplaceFileContents, WritesThroughLinksAndKeepsThem) {
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.Put("bank.tpb", "old");
    fs::create_directory(folder.File("sub"));
    fs::create_symlink("../bank.tpb", folder.File("sub/link.tpb"));
    fs::create_symlink(folder.File("sub/link.tpb"), folder.File("chain.tpb"));
    fs::create_hard_link(folder.File("bank.tpb"), folder.File("twin.tpb"));
    fs::create_symlink("made.tpb", folder.File("dangling.tpb"));

    for (const std::string content : {"through two links", "short", "longer than it was before"}) {
        ASSERT_TRUE(ReplaceFileContents(folder.File("chain.tpb"), content)) << content;
        EXPECT_TRUE(fs::is_symlink(folder.File("chain.tpb")));
        EXPECT_TRUE(fs::is_symlink(folder.File("sub/link.tpb")));
        EXPECT_EQ(folder.Get("bank.tpb"), content);
        EXPECT_EQ(folder.Get("twin.tpb"), content);
        EXPECT_EQ(fs::hard_link_count(folder.File("bank.tpb")), 2u);
    }
    // A link to a file not there yet creates that file.
    ASSERT_TRUE(ReplaceFileContents(folder.File("dangling.tpb"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.File("dangling.tpb")));
    EXPECT_EQ(folder.Get("made.tpb"), "new");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"bank.tpb", "chain.tpb", "dangling.tpb",
                                                          "made.tpb", "sub", "twin.tpb"}));
}

TEST(ReplaceFileContents, AFailureGivesTheSystemsReason) {
    TempFolder folder;
    folder.Put("file", "kept");
    std::filesystem::create_symlink("loop.b", folder.File("loop.a"));
    std::filesystem::create_symlink("loop.a", folder.File("loop.b"));
    const struct {
        std::string path, reason;
    } cases[] = {
        {folder.File("gone/a.tpb"), "No such file or directory"},
        {folder.File("file/a.tpb"), "Not a directory"},
        {folder.File("loop.a"), "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(ReplaceFileContents(c.path, "new", &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_EQ(folder.Get("file"), "kept");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"file", "loop.a", "loop.b"}));
}

// An action that writes many files tells what failed once, at its end, in one box naming every
// file; a file named twice is named once, with its latest reason. What fails while that box is
// open waits for it to close, so the user never sees two boxes at once.
TEST(GatherWriteFailures, OneActionTellsEveryFileOnceInOneBox) {
    AppState state;
    std::vector<std::string> told;
    state.hooks.ShowMessage = [&](CoreState& s, const std::string& text) {
        told.push_back(text);
        if (told.size() == 1) ReportUnwrittenFiles(s, {{"/c.dat", "Read-only file system"}});
    };
    {
        GatherWriteFailures action(state);
        EXPECT_FALSE(ReportUnwrittenFiles(state, {{"/a.dat", "Permission denied"}}));
        {
            GatherWriteFailures inner(state);
            ReportUnwrittenFiles(state, {{"/b.dat", "File too large"}});
            ReportUnwrittenFiles(state, {{"/a.dat", "No space left on device"}});
        }
        EXPECT_TRUE(ReportUnwrittenFiles(state, {}));
        EXPECT_TRUE(told.empty());
    }
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Could not write these files:\r\n/a.dat: No space left on device.\r\n"
                        "/b.dat: File too large.",
                        "Could not write the file /c.dat: Read-only file system."}));
    // Outside an action a failure is told at once.
    ReportUnwrittenFiles(state, {{"/d.dat", "Permission denied"}});
    EXPECT_EQ(told.size(), 3u);
}

// A file that failed again with only what waited for it opens no box of its own: it is named
// beside a failure that brought something new, or by an action that tells every file it could
// not write.
TEST(GatherWriteFailures, AFileThatOnlyWaitedIsNamedOnlyBesideSomethingNew) {
    const UnwrittenFile waited{"/w.dat", "File too large", true};
    const UnwrittenFile fresh{"/n.dat", "File too large"};
    const struct {
        const char* what;
        std::optional<WriteFailureTelling> telling;
        std::vector<UnwrittenFile> failed;
        std::vector<std::string> told;
    } cases[] = {
        {"alone", std::nullopt, {waited}, {}},
        {"in a message", WriteFailureTelling::NewWrites, {waited}, {}},
        {"beside a new one",
         WriteFailureTelling::NewWrites,
         {waited, fresh},
         {"Could not write these files:\r\n/w.dat: File too large.\r\n/n.dat: File too large."}},
        {"then new itself",
         WriteFailureTelling::NewWrites,
         {waited, {"/w.dat", "No space left on device"}},
         {"Could not write the file /w.dat: No space left on device."}},
        {"in an action",
         WriteFailureTelling::EveryFile,
         {waited},
         {"Could not write the file /w.dat: File too large."}},
    };
    for (const auto& c : cases) {
        AppState state;
        std::vector<std::string> told;
        state.hooks.ShowMessage = [&](CoreState&, const std::string& text) {
            told.push_back(text);
        };
        {
            std::optional<GatherWriteFailures> gather;
            if (c.telling) gather.emplace(state, *c.telling);
            for (const UnwrittenFile& file : c.failed) ReportUnwrittenFiles(state, {file});
        }
        EXPECT_EQ(told, c.told) << c.what;
    }
}

}  // namespace
}  // namespace qorvane
