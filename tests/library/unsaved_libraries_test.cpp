// Before the exit, a library or phantom bank window with changes that no file has asks once;
// "Save" writes them, "Don't Save" leaves them as they are, and "Cancel" or a save that did not
// happen stops the exit with nothing lost.
#include "library/unsaved_libraries.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/app_state.h"
#include "core/shared_helpers.h"
#include "library/category_library.h"
#include "library/flat_library.h"
#include "library/phantom_banks.h"
#include "library/program_library.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

Bytes Program(const std::string& name) {
    Bytes record(444, '\0');
    PutSpan(record, 1, PadName(name));
    return record;
}

struct UnsavedLibraries : ::testing::Test {
    UnsavedLibraries() { SetUpModel(state, "99"); }
    // The user: answers the questions in turn ("Save" once none is left), and names files in
    // the folder.
    SaveQuestion Ask() {
        return [this](const std::string& text) {
            questions.push_back(text);
            const SaveAnswer answer = answers.empty() ? SaveAnswer::Save : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
    }
    FileNameChooser Dialog() {
        return [this](std::string& name) {
            name = folder.File("chosen" + std::to_string(++dialogs) + ".tpb");
            return true;
        };
    }
    FileNameChooser SaveAs(const std::string& file) {
        return [this, file](std::string& name) {
            name = folder.File(file);
            return true;
        };
    }
    // Every window as the exit unloads it.
    void OfferAll() {
        OfferUnsavedLibrary(state, LibraryKind::Program, Ask(), Dialog());
        OfferUnsavedLibrary(state, LibraryKind::Combination, Ask(), Dialog());
        OfferUnsavedFlatLibrary(state, state.library.PatternLibrary, Ask(), Dialog());
        OfferUnsavedFlatLibrary(state, state.library.DrumSoundLibrary, Ask(), Dialog());
        OfferUnsavedFlatLibrary(state, state.library.EffectLibrary, Ask(), Dialog());
        OfferUnsavedPhantomBanks(state, PhantomKind::Program, Ask(), Dialog());
        OfferUnsavedPhantomBanks(state, PhantomKind::Combination, Ask(), Dialog());
    }
    AppState state;
    TempFolder folder;
    std::vector<std::string> questions;
    std::deque<SaveAnswer> answers;
    int dialogs = 0;
};

TEST_F(UnsavedLibraries, NothingChangedSinceLoadedOrSavedAsksNothing) {
    ASSERT_TRUE(SavePhantomBankData(state, PhantomKind::Program, 3, SaveAs("kept.tpb")));
    StorePhantomEntry(state, PhantomKind::Program, 4, 0, Program("Loaded"));
    ASSERT_TRUE(SavePhantomBankData(state, PhantomKind::Program, 4, SaveAs("four.tpb")));
    ASSERT_TRUE(Load_Phantom_Bank(state, PhantomKind::Program, folder.File("four.tpb"), 9));
    OfferAll();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(dialogs, 0);
}

TEST_F(UnsavedLibraries, EachChangedWindowAsksOnceAndSaveWritesIt) {
    CategoryLibraryState& programs = state.library.program;
    programs.LibraryFileName = folder.File("mine.tlp");
    AddProgramToLibrary(state, Program("Kept"));
    InsertLibraryEntry(state, state.library.PatternLibrary, Bytes(320, 'p'), 0);
    // Bank 3 is tied to a file and edited after; bank 7 has never been saved.
    ASSERT_TRUE(SavePhantomBankData(state, PhantomKind::Program, 3, SaveAs("bank3.tpb")));
    StorePhantomEntry(state, PhantomKind::Program, 3, 0, Program("Edited"));
    StorePhantomEntry(state, PhantomKind::Program, 7, 5, Program("New"));

    answers = {SaveAnswer::Save, SaveAnswer::DontSave, SaveAnswer::Save};
    OfferAll();
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "Save Program Library before exit?\r\n" + folder.File("mine.tlp"),
                  "Save Pattern Library before exit?\r\n(not saved yet)",
                  "Save the changed program phantom banks before exit?\r\n003 bank3\r\n"
                  "Program Bank 007"}));
    EXPECT_EQ(folder.Get("mine.tlp"), MakeLibraryFile(state, LibraryKind::Program));
    EXPECT_EQ(programs.LibraryChanged, 0);
    EXPECT_EQ(folder.Get("bank3.tpb"), MakePhantomBankFile(state, PhantomKind::Program, 3));
    // Only the bank without a file asked for a name.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(folder.Get("chosen1.tpb"), MakePhantomBankFile(state, PhantomKind::Program, 7));

    // What was not saved is still changed and asked about again; nothing else is.
    questions.clear();
    answers = {SaveAnswer::DontSave};
    OfferAll();
    EXPECT_EQ(questions,
              std::vector<std::string>{"Save Pattern Library before exit?\r\n(not saved yet)"});
}

TEST_F(UnsavedLibraries, ASaveCancelledInItsDialogStopsTheExitWithNothingLost) {
    AddProgramToLibrary(state, Program("Kept"));
    InsertLibraryEntry(state, state.library.PatternLibrary, Bytes(320, 'p'), 0);
    StorePhantomEntry(state, PhantomKind::Program, 7, 5, Program("New"));
    const FileNameChooser cancel = [](std::string&) { return false; };
    const std::pair<const char*, std::function<bool(const FileNameChooser&)>> offers[] = {
        {"program library",
         [&](const FileNameChooser& c) {
             return OfferUnsavedLibrary(state, LibraryKind::Program, Ask(), c);
         }},
        {"pattern library",
         [&](const FileNameChooser& c) {
             return OfferUnsavedFlatLibrary(state, state.library.PatternLibrary, Ask(), c);
         }},
        {"phantom banks",
         [&](const FileNameChooser& c) {
             return OfferUnsavedPhantomBanks(state, PhantomKind::Program, Ask(), c);
         }},
    };
    for (const auto& [what, offer] : offers) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(offer(cancel));
        answers = {SaveAnswer::DontSave};  // lets the exit go on
        EXPECT_TRUE(offer(cancel));
    }
    EXPECT_EQ(state.library.program.LibraryChanged, 1);
    EXPECT_EQ(state.library.program.ProgramLibrary[0].Count(), 1);
    EXPECT_EQ(state.library.PatternLibrary.LibraryChanged, 1);
    EXPECT_TRUE(PhantomBankChanged(state, PhantomKind::Program, 7));
    EXPECT_EQ(questions.size(), 6u);

    // Saved once a name is given: the exit goes on and nothing is asked again.
    EXPECT_TRUE(OfferUnsavedLibrary(state, LibraryKind::Program, Ask(), SaveAs("saved.tlp")));
    EXPECT_EQ(state.library.program.LibraryChanged, 0);
}

// "Cancel" (Esc, the close box) stops the exit before anything is saved, and so does a save
// whose write failed or was refused, told in one line; every window stays changed.
TEST_F(UnsavedLibraries, CancelOrAFailedSaveStopsTheExitWithNothingLost) {
    MessageRecorder messages;
    messages.Install(state);
    AddProgramToLibrary(state, Program("Kept"));
    state.library.program.LibraryFileName = folder.File("gone/mine.tlp");
    FlatLibraryWindow& effects = state.library.EffectLibrary;
    InsertLibraryEntry(state, effects, Bytes(148, 'e'), 0);
    InsertLibraryEntry(state, effects, Bytes(148, 'f'), 0);
    effects.LibraryFileName = folder.File("mine.lfx");
    StorePhantomEntry(state, PhantomKind::Program, 7, 5, Program("New"));
    const std::function<bool()> offers[] = {
        [&] { return OfferUnsavedLibrary(state, LibraryKind::Program, Ask(), Dialog()); },
        [&] { return OfferUnsavedFlatLibrary(state, effects, Ask(), Dialog()); },
        [&] { return OfferUnsavedPhantomBanks(state, PhantomKind::Program, Ask(), Dialog()); },
    };
    for (const auto& offer : offers) {
        answers = {SaveAnswer::Cancel};
        EXPECT_FALSE(offer());
    }
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages.messages.empty());

    // The program library's folder is gone; the effect library is over the limit.
    EXPECT_FALSE(offers[0]());
    state.library.LibraryFileLimit = 148;
    EXPECT_FALSE(offers[1]());
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_FALSE(folder.Exists("mine.lfx"));
    EXPECT_EQ(state.library.program.LibraryChanged, 1);
    EXPECT_EQ(effects.LibraryChanged, 1);
    EXPECT_EQ(effects.Entries.size(), 2u);
    EXPECT_TRUE(PhantomBankChanged(state, PhantomKind::Program, 7));
}

}  // namespace
}  // namespace qorvane
