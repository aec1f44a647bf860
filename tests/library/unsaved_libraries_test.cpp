// Before the exit, a library, phantom bank, Bank Manager or RIV Ezidivi window with changes that
// no file has asks once (the Bank Manager once for each changed document); "Save" writes them,
// "Don't Save" leaves them as they are, and "Cancel" or a save that did not happen stops the exit
// with nothing lost. A changed Bank Manager document or PCG file is asked about in the same way
// before another replaces it, and an open that does not happen replaces nothing.
#include "library/unsaved_libraries.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "core/shared_helpers.h"
#include "library/all_data_file.h"
#include "library/bank_manager.h"
#include "library/category_library.h"
#include "library/data_file_loader.h"
#include "library/flat_library.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/phantom_banks.h"
#include "library/program_library.h"
#include "library/riv_ezidivi.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

Bytes Program(const std::string& name) {
    Bytes record(444, '\0');
    PutSpan(record, 1, PadName(name));
    return record;
}

// What a Bank Manager document holds, as its file says it without the header's date and time.
Bytes Body(AppState& state, const SynthMemory& document) {
    return BuildTrmFile(state, document).substr(TrmHeaderLength);
}

// The save question's answers, each tried in turn on a document that asks.
constexpr MessageRecorder::Answer SaveAnswers[] = {
    MessageRecorder::Cancel, MessageRecorder::DontSave, MessageRecorder::Save};
bool Cancelled(const MessageRecorder::Answer& answer) {
    return answer.yesNo == 0;
}
bool Saved(const MessageRecorder::Answer& answer) {
    return answer.yesNo == -1;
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

// Every change of a Bank Manager document is asked about at exit, named by its file; a document
// read whole and not changed, or renamed to the name it had, asks nothing, and so does one
// emptied by New.
TEST_F(UnsavedLibraries, EveryChangeOfABankManagerDocumentIsOfferedAtExit) {
    InstallTrmDocumentHooks(state);
    folder.Put("whole.tle", BuildTrmFile(state, FilledTrmDocument(state, 5)));
    folder.Put("bank.tpb", Bytes(128 * 444, 'b'));
    ASSERT_TRUE(CopyProgramToClipboard(state, Program("Pasted"), 0));
    SynthMemory& document = state.library.TrmDocuments[1];
    struct Case {
        const char* what;
        bool changes;
        std::function<void()> act;
        // The file the question names: the editor's memory taken whole brings its own, none here.
        std::string file = "whole.tle";
    };
    const Case cases[] = {
        {"nothing", false, [] {}},
        {"renamed as it was", false,
         [&] {
             RenameTrmItem(state, document, TrmProgramGrid, 3,
                           GetSpan(document.ProgramStore[0][3], 1, 16));
         }},
        {"emptied", false, [&] { NewTrmDocument(state, document, Dialog()); }},
        {"pasted", true,
         [&] { EXPECT_TRUE(PasteTrmGridItem(state, document, TrmProgramGrid, 3)); }},
        {"renamed", true, [&] { RenameTrmItem(state, document, TrmGlobalGrid, 2, "Pads"); }},
        {"bank from the editor", true,
         [&] { TakeEditorPartIntoTrm(state, document, TrmProgramGrid, 1); }},
        {"kits from the editor", true,
         [&] { TakeEditorPartIntoTrm(state, document, TrmDrumKitGrid, 0); }},
        {"all from the editor", true, [&] { TakeAllEditorBanksIntoTrm(state, document, Dialog()); },
         ""},
        {"removed", true, [&] { RemoveTrmPart(state, document, TrmPatternGrid); }},
        {"bank file loaded", true,
         [&] {
             EXPECT_TRUE(
                 LoadDataFile(state, document, 2, LoadProgramBank, folder.File("bank.tpb")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadDataFile(state, document, 0, LoadAllData, folder.File("whole.tle")));
        c.act();
        questions.clear();
        answers = {SaveAnswer::DontSave};
        EXPECT_TRUE(OfferUnsavedTrmDocuments(state, Ask(), Dialog()));
        const std::string file = c.file.empty() ? "(not saved yet)" : folder.File(c.file);
        EXPECT_EQ(questions, c.changes ? std::vector<std::string>{"Save the Bank Manager document "
                                                                  "before exit?\r\n" + file}
                                       : std::vector<std::string>{});
    }
}

// Each changed document asks in turn. "Cancel", a save dialog cancelled and a save that cannot be
// written (told) stop the exit with both documents as they were; "Save" offers the document's
// name, writes it whole and leaves nothing to ask about it.
TEST_F(UnsavedLibraries, ChangedBankManagerDocumentsAreSavedWholeOrKept) {
    InstallTrmDocumentHooks(state);
    MessageRecorder messages;
    messages.Install(state);
    TrmDocumentSet& documents = state.library.TrmDocuments;
    folder.Put("whole.tle", BuildTrmFile(state, FilledTrmDocument(state, 5)));
    ASSERT_TRUE(LoadDataFile(state, documents[0], 0, LoadAllData, folder.File("whole.tle")));
    RemoveTrmPart(state, documents[0], TrmGlobalGrid);
    NewTrmDocument(state, documents[1], Dialog());
    TakeAllEditorBanksIntoTrm(state, documents[1], Dialog());
    const SynthMemory before = documents[1];

    const FileNameChooser cancel = [](std::string&) { return false; };
    answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(OfferUnsavedTrmDocuments(state, Ask(), Dialog()));
    answers = {SaveAnswer::Save};
    EXPECT_FALSE(OfferUnsavedTrmDocuments(state, Ask(), cancel));
    answers = {SaveAnswer::Save};
    EXPECT_FALSE(OfferUnsavedTrmDocuments(state, Ask(), SaveAs("gone/doc.tle")));
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(documents.Changed(0) && documents.Changed(1));
    EXPECT_FALSE(folder.Exists("gone"));

    questions.clear();
    std::string offered;
    answers = {SaveAnswer::DontSave, SaveAnswer::Save};
    EXPECT_TRUE(OfferUnsavedTrmDocuments(state, Ask(), [&](std::string& name) {
        offered = name;
        name = folder.File("saved.tle");
        return true;
    }));
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "Save the Bank Manager document before exit?\r\n" + folder.File("whole.tle"),
                  "Save the Bank Manager document before exit?\r\n(not saved yet)"}));
    EXPECT_EQ(offered, "");
    // The header holds the time of writing, which may be a second on.
    EXPECT_TRUE(folder.Get("saved.tle").substr(TrmHeaderLength) == Body(state, before));
    EXPECT_TRUE(documents.Changed(0));
    EXPECT_FALSE(documents.Changed(1));
}

// The first Bank Manager document, the one Load All Dirodu Data and dropped files open into, and
// the questions before a replace answered as `messages` is told.
struct ReplacedDocument : UnsavedLibraries {
    ReplacedDocument() {
        InstallTrmDocumentHooks(state);
        messages.Install(state);
        folder.Put("whole.tle", BuildTrmFile(state, FilledTrmDocument(state, 5)));
    }
    // The document read from "whole.tle" and changed (Remove Program Bank A); gives what it holds.
    Bytes Change() {
        EXPECT_TRUE(LoadDataFile(state, document, 0, LoadAllData, whole));
        RemoveTrmPart(state, document, TrmProgramGrid);
        return Body(state, document);
    }
    MessageRecorder messages;
    SynthMemory& document = state.library.TrmDocuments[0];
    const std::string whole = folder.File("whole.tle");
};

// Every command that empties a Bank Manager document or puts another in its place: one read and
// not changed is replaced without a word; a changed one asks first, naming its file, in the box
// over the window in use. "Cancel" keeps it as it was, changes and name included, "Don't Save"
// replaces it, "Save" writes it whole and then replaces it.
TEST_F(ReplacedDocument, EveryReplaceOfAChangedBankManagerDocumentAsksFirst) {
    const std::string other = folder.File("other.tle");
    folder.Put("other.tle", BuildTrmFile(state, FilledTrmDocument(state, 6)));
    const Bytes otherBody = folder.Get("other.tle").substr(TrmHeaderLength);
    SynthMemory editor;
    TakeAllEditorBanks(state, editor);
    const FileNameChooser openOther = [&](std::string& name) {
        name = other;
        return true;
    };
    struct Path {
        const char* what;
        std::function<bool(const FileNameChooser& chooseSaveName)> replace;
        Bytes replacement;
    };
    const Path paths[] = {
        {"New", [&](const FileNameChooser& c) { return NewTrmDocument(state, document, c); },
         Body(state, MakeEmptyTrmDocument())},
        {"Load All User Banks Data",
         [&](const FileNameChooser& c) { return TakeAllEditorBanksIntoTrm(state, document, c); },
         Body(state, editor)},
        {"Load from File, Load All Dirodu Data",
         [&](const FileNameChooser& c) {
             return LoadTrmDocumentFromFile(state, document, c, openOther);
         },
         otherBody},
        {"Open Recent",
         [&](const FileNameChooser& c) {
             state.shell.RecentFilesList = {other};
             return OpenRecentTrmFile(state, document, 0, c);
         },
         otherBody},
        {"dropped on the main window or a bank grid",
         [&](const FileNameChooser& c) {
             return LoadDroppedAllDataFile(state, document, other, c);
         },
         otherBody},
        {"dropped on the Bank Manager",
         [&](const FileNameChooser& c) {
             return LoadDroppedTrmFile(state, document, other, TrmProgramGrid, c).allData;
         },
         otherBody},
    };
    int saves = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        ASSERT_TRUE(LoadDataFile(state, document, 0, LoadAllData, whole));
        messages.questions.clear();
        EXPECT_TRUE(path.replace(Dialog()));
        EXPECT_TRUE(messages.questions.empty());
        EXPECT_TRUE(Body(state, document) == path.replacement);

        for (const MessageRecorder::Answer& answer : SaveAnswers) {
            SCOPED_TRACE(answer.yesNo);
            const Bytes changed = Change();
            const std::string saved = "saved" + std::to_string(++saves) + ".tle";
            messages.questions.clear();
            messages.answers = {answer};
            EXPECT_EQ(path.replace(SaveAs(saved)), !Cancelled(answer));
            ASSERT_EQ(messages.questions.size(), 1u);
            EXPECT_EQ(messages.questions[0].text, "Save the Bank Manager document?\r\n" + whole);
            EXPECT_EQ(messages.questions[0].form, QuestionForm::Save);
            EXPECT_TRUE(Body(state, document) == (Cancelled(answer) ? changed : path.replacement));
            if (Cancelled(answer)) {
                EXPECT_EQ(document.AllDataFileName, whole);
                EXPECT_TRUE(state.library.TrmDocuments.Changed(document));
            }
            if (Saved(answer))
                EXPECT_TRUE(folder.Get(saved).substr(TrmHeaderLength) == changed);
            else
                EXPECT_FALSE(folder.Exists(saved));
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

// An open that does not happen replaces nothing. Load All Dirodu Data (Load from File on the
// first document) with a file that cannot be read and then its dialog cancelled, a recent file
// that cannot be read, and the same file dropped keep the changed document as it was, name and
// changed mark included, so that the exit still asks about it. A dropped file asks only once it
// has been read: a refusal is all that is said.
TEST_F(ReplacedDocument, AnOpenThatDoesNotHappenKeepsTheChangedDocument) {
    const std::string cut = folder.File("cut.tle");
    folder.Put("cut.tle", folder.Get("whole.tle").substr(0, 5000));
    const Bytes changed = Change();

    int shown = 0;
    messages.answers = {MessageRecorder::DontSave, MessageRecorder::DontSave};
    EXPECT_FALSE(LoadTrmDocumentFromFile(state, document, Dialog(), [&](std::string& name) {
        name = cut;
        return ++shown == 1;
    }));
    EXPECT_EQ(shown, 2);  // the dialog came back after the refusal
    state.shell.RecentFilesList = {cut};
    EXPECT_FALSE(OpenRecentTrmFile(state, document, 0, Dialog()));
    EXPECT_FALSE(LoadDroppedAllDataFile(state, document, cut, Dialog()));
    EXPECT_FALSE(LoadDroppedTrmFile(state, document, cut, TrmProgramGrid, Dialog()).allData);
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(messages.messages.size(), 4u);  // each refusal once
    EXPECT_EQ(dialogs, 0);

    EXPECT_TRUE(Body(state, document) == changed);
    EXPECT_EQ(document.AllDataFileName, whole);
    answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(OfferUnsavedTrmDocuments(state, Ask(), Dialog()));
    EXPECT_EQ(questions,
              std::vector<std::string>{"Save the Bank Manager document before exit?\r\n" + whole});
}

// The RIV Ezidivi's PCG file changed since it was opened asks at exit, whatever put the change in;
// a part saved as a file of its own leaves it changed, the whole file saved does not.
TEST_F(UnsavedLibraries, AChangedPcgFileIsOfferedUntilSavedWhole) {
    folder.Put("live.pcg", PcgFileBuilder{}.Programs(1).Global().Build());
    ASSERT_TRUE(CopyProgramToClipboard(state, Program("Pasted"), 0));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"pasted", [&] { EXPECT_TRUE(PastePcgLines(state, PcgProgramList, 4)); }},
        {"global put", [&] { EXPECT_TRUE(PutPcgGlobal(state, Bytes(850, 'g'))); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(OpenPcgFile(state, folder.File("live.pcg")));
        questions.clear();
        EXPECT_TRUE(OfferUnsavedPcgFile(state, Ask(), Dialog()));
        EXPECT_TRUE(questions.empty());
        change();
        answers = {SaveAnswer::Cancel};
        EXPECT_FALSE(OfferUnsavedPcgFile(state, Ask(), Dialog()));
        EXPECT_EQ(questions,
                  std::vector<std::string>{"Save the RIV Ezidivi's PCG file before exit?\r\n" +
                                           folder.File("live.pcg")});
    }
    ASSERT_TRUE(SavePcgComponent(state, PcgGlobal, SaveAs("global.tgl")));
    answers = {SaveAnswer::Save};
    EXPECT_TRUE(OfferUnsavedPcgFile(state, Ask(), SaveAs("saved.pcg")));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(folder.Get("saved.pcg"), state.library.PcgImage.FileData);
    EXPECT_NE(folder.Get("saved.pcg"), folder.Get("live.pcg"));
    questions.clear();
    EXPECT_TRUE(OfferUnsavedPcgFile(state, Ask(), Dialog()));
    EXPECT_TRUE(questions.empty());
}

// Load PCG File over a changed image asks first, naming its file: "Cancel" keeps the image and
// opens no dialog, "Don't Save" opens the chosen file, "Save" writes the image whole first. An
// image not changed gives way without a word.
TEST_F(UnsavedLibraries, OpeningAnotherPcgFileOverAChangedOneAsksFirst) {
    MessageRecorder messages;
    messages.Install(state);
    const std::string live = folder.File("live.pcg");
    const std::string other = folder.File("other.pcg");
    folder.Put("live.pcg", PcgFileBuilder{}.Programs(1).Global().Build());
    folder.Put("other.pcg", PcgFileBuilder{}.Programs(2).Global().Build());
    const PcgImage& image = state.library.PcgImage;
    int opened = 0;
    const FileNameChooser openOther = [&](std::string& name) {
        ++opened;
        name = other;
        return true;
    };
    ASSERT_TRUE(OpenPcgFile(state, live));
    EXPECT_TRUE(LoadPcgFile(state, Dialog(), openOther));
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(image.FileName, other);

    int saves = 0;
    for (const MessageRecorder::Answer& answer : SaveAnswers) {
        SCOPED_TRACE(answer.yesNo);
        ASSERT_TRUE(OpenPcgFile(state, live));
        ASSERT_TRUE(PutPcgGlobal(state, Bytes(850, 'g')));
        const Bytes changed = image.FileData;
        const std::string saved = "saved" + std::to_string(++saves) + ".pcg";
        messages.questions.clear();
        messages.answers = {answer};
        opened = 0;
        EXPECT_EQ(LoadPcgFile(state, SaveAs(saved), openOther), !Cancelled(answer));
        ASSERT_EQ(messages.questions.size(), 1u);
        EXPECT_EQ(messages.questions[0].text, "Save the RIV Ezidivi's PCG file?\r\n" + live);
        EXPECT_EQ(opened, Cancelled(answer) ? 0 : 1);
        EXPECT_EQ(image.FileName, Cancelled(answer) ? live : other);
        EXPECT_EQ(image.Changed, Cancelled(answer));
        EXPECT_EQ(image.FileData == changed, Cancelled(answer));
        EXPECT_TRUE(folder.Get(saved) == (Saved(answer) ? changed : Bytes()));
    }
}

}  // namespace
}  // namespace qorvane
