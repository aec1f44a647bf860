// The question every library asks before New, Load Library or a dropped file replaces its
// unsaved changes: "Save" writes them and goes on, "Don't Save" goes on without them, and
// "Cancel" (also Esc and the close box) leaves the library exactly as it was and opens no dialog.
#include "library/library_commands.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/shared_helpers.h"
#include "library/flat_library.h"
#include "library/program_library.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

enum class Step { New, Load, Drop };
const char* const StepNames[] = {"New", "Load", "drop"};

// One library as the question sees it: its entry count, file name and changed flag, and the
// three steps that replace it.
struct Library {
    const char* name;
    std::string extension;
    Bytes (*entry)(int n);                       // a whole entry, told apart by n
    std::function<void(const Bytes&)> holdOnly;  // the library then holds this entry alone
    std::function<int()> count;
    std::function<std::string&()> fileName;
    std::function<int&()> changed;
    std::function<void(Step, const FileNameChooser& open, const std::string& path)> run;
    bool drops;  // whether a dropped file replaces it
};

Bytes ProgramEntry(int n) {
    Bytes record(444, '\0');
    PutSpan(record, 1, PadName("Program " + std::to_string(n)));
    SetByte(record, 111, n % 16);
    return record;
}

Bytes FlatEntry(size_t size, int n) {
    return Bytes(size, static_cast<char>('a' + n));
}

struct LibrarySaveQuestion : ::testing::Test {
    LibrarySaveQuestion() {
        messages.Install(state);
        for (int c = 0; c < 16; ++c)
            state.ProgramCategoryNames[c] = PadName("Cat " + std::to_string(c));
    }

    Library Flat(const char* name, FlatLibraryWindow& library, Bytes (*entry)(int)) {
        return {name,
                library.spec->extension,
                entry,
                [&library](const Bytes& only) { library.Entries = {only}; },
                [&library] { return static_cast<int>(library.Entries.size()); },
                [&library]() -> std::string& { return library.LibraryFileName; },
                [&library]() -> int& { return library.LibraryChanged; },
                [this, &library](Step step, const FileNameChooser& open, const std::string& path) {
                    if (step == Step::New) NewFlatLibrary(state, library, {});
                    if (step == Step::Load) LoadFlatLibrary(state, library, {}, open);
                    if (step == Step::Drop) DropFlatLibraryFile(state, library, path, {});
                },
                true};
    }
    std::vector<Library> Libraries() {
        ProgramLibraryState& programs = state.library.program;
        return {
            {"program", "tlp", ProgramEntry,
             [this](const Bytes& only) {
                 ClearLibrary(state, LibraryKind::Program);
                 AddProgramToLibrary(state, only);
             },
             [&programs] {
                 int n = 0;
                 for (const LibraryItemList& list : programs.Lists()) n += list.Count();
                 return n;
             },
             [&programs]() -> std::string& { return programs.LibraryFileName; },
             [&programs]() -> int& { return programs.LibraryChanged; },
             [this](Step step, const FileNameChooser& open, const std::string&) {
                 if (step == Step::New) NewProgramLibrary(state, {});
                 if (step == Step::Load) LoadProgramLibrary(state, {}, open);
             },
             // A file dropped on it is added to it, as Import adds, and asks nothing.
             false},
            Flat("pattern", state.library.PatternLibrary, [](int n) { return FlatEntry(320, n); }),
            Flat("drum sound", state.library.DrumSoundLibrary,
                 [](int n) { return FlatEntry(112, n); }),
            Flat("effect", state.library.EffectLibrary, [](int n) { return FlatEntry(148, n); }),
        };
    }

    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(LibrarySaveQuestion, SaveAndDontSaveGoOnWhileCancelKeepsTheLibraryAsItWas) {
    struct Answer {
        const char* what;
        MessageRecorder::Answer answer;
        bool saved;   // the changes are in "mine"
        bool goesOn;  // New, Load or the drop replaces the library
    } answers[] = {{"save", MessageRecorder::Save, true, true},
                   {"don't save", MessageRecorder::DontSave, false, true},
                   {"cancel", MessageRecorder::Cancel, false, false}};
    for (Library& library : Libraries()) {
        const std::string mine = folder.File(std::string("mine.") + library.extension);
        const std::string other = folder.File(std::string("other.") + library.extension);
        folder.Put(std::string("other.") + library.extension, library.entry(1) + library.entry(2));
        for (Step step : {Step::New, Step::Load, Step::Drop}) {
            if (step == Step::Drop && !library.drops) continue;
            for (const Answer& a : answers) {
                SCOPED_TRACE(std::string(library.name) + ", " + StepNames[static_cast<int>(step)] +
                             ", " + a.what);
                // A library of one entry, changed since it came from "mine" (still empty).
                folder.Put(std::string("mine.") + library.extension, "");
                library.holdOnly(library.entry(0));
                library.fileName() = mine;
                library.changed() = 1;
                messages.questions.clear();
                messages.answers = {a.answer};
                int dialogs = 0;
                library.run(
                    step,
                    [&](std::string& name) {
                        ++dialogs;
                        name = other;
                        return true;
                    },
                    other);

                ASSERT_EQ(messages.questions.size(), 1u);
                EXPECT_EQ(messages.questions[0].form, QuestionForm::Save);
                EXPECT_EQ(folder.Get(std::string("mine.") + library.extension),
                          a.saved ? library.entry(0) : Bytes());
                EXPECT_EQ(dialogs, step == Step::Load && a.goesOn ? 1 : 0);
                if (!a.goesOn) {
                    EXPECT_EQ(library.count(), 1);
                    EXPECT_EQ(library.fileName(), mine);
                    EXPECT_EQ(library.changed(), 1);
                } else if (step == Step::New) {
                    EXPECT_EQ(library.count(), 0);
                    EXPECT_EQ(library.fileName(), "");
                    EXPECT_EQ(library.changed(), 0);
                } else {
                    EXPECT_EQ(library.count(), 2);
                    EXPECT_EQ(library.fileName(), other);
                    EXPECT_EQ(library.changed(), 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace qorvane
