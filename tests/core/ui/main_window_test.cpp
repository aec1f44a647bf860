#include "core/ui/main_window.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "app/app_state.h"
#include "core/files/text_lines.h"
#include "core/files/working_data_files.h"
#include "core/model/model_setup.h"
#include "core/shell/settings_file.h"
#include "core/shell/start_up.h"
#include "core/ui/help_window.h"
#include "core/ui/message_windows.h"
#include "core/ui/splash_window.h"
#include "core/ui/window_shell.h"
#include "support/file_dialog_answers.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"
#include "window_tests/window_test_helpers.h"

namespace {

// The program on a folder of its own and MIDI devices to choose from (so that the set-up window
// has no missing one to report), its windows' hooks in place; its end only noted.
struct ProgramRun {
    ProgramRun() {
        state.ProgramFolder = folder.path();
        state.link.Transport = &transport;
        windows.InstallHooks();
        state.hooks.TerminateProgram = [this](qorvane::CoreState&) { terminated = true; };
    }
    qorvane::TempFolder folder;
    qorvane::AppState state;
    qorvane::InMemoryTransport transport;
    qorvane::WindowShell windows{state};
    bool terminated = false;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsItsTitle() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        qorvane::Qmain window(state);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("DU Sondrel"));
    }

    // A bank file opened from the toolbar is in its working file at once, as a bank that
    // arrives is, in either kind's modes.
    void aBankOpenedFromTheToolbarIsInItsWorkingFileAtOnce() {
        using namespace qorvane;
        TempFolder folder;
        AppState state;
        SetUpModel(state, "99");
        state.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(state);
        const Bytes programs(128 * 444, 'p');
        const Bytes combinations(128 * 352, 'c');
        state.hooks.OpenDataFile = [&](CoreState&, SynthMemory& memory, int bank, int kind,
                                       std::string&) {
            if (kind == 5)  // a program bank file
                SplitBankRecords(memory.ProgramStore[bank], programs, 444);
            else
                SplitBankRecords(memory.CombinationStore[bank], combinations, 352);
            return true;
        };
        Qmain window(state);
        state.selection.CurrentProgramPosition.bank = 1;
        state.selection.CurrentCombinationPosition.bank = 2;
        QAction* open = window.findChild<QAction*>(QStringLiteral("Open"));
        QVERIFY(open && open->isEnabled());
        state.CurrentMode = ModeProgramEdit;
        open->trigger();
        state.CurrentMode = ModeCombinationPlay;
        open->trigger();
        QCOMPARE(folder.Entries(), (std::vector<std::string>{"tlecmb2.dat", "tleprg1.dat"}));
        QVERIFY(folder.Get("tleprg1.dat") == programs);
        QVERIFY(folder.Get("tlecmb2.dat") == combinations);
    }

    void aFirstRunOpensTheMidiSetupOnceAndClosingRunsTheExit() {
        qorvane::TempFolder folder;
        qorvane::AppState state;
        state.ProgramFolder = folder.path();
        // MIDI devices to choose from, so that the set-up window has no missing one to report.
        qorvane::InMemoryTransport transport;
        state.link.Transport = &transport;
        qorvane::WindowShell windows(state);
        windows.InstallHooks();
        int midiSetupShown = 0;
        auto showMidiSetup = state.hooks.ShowMidiSetupWindow;
        state.hooks.ShowMidiSetupWindow = [&](qorvane::CoreState& s) {
            ++midiSetupShown;
            showMidiSetup(s);
        };
        bool terminated = false;
        state.hooks.TerminateProgram = [&](qorvane::CoreState&) { terminated = true; };

        qorvane::RunStartUp(state);
        windows.Splash()->StageTimer().stop();
        for (int tick = 0; tick < 8; ++tick) windows.Splash()->Tick();
        QPointer<qorvane::Qmain> main = windows.MainWindow();
        QVERIFY(main && main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(midiSetupShown, 1);
        QVERIFY(windows.MidiSetupWindow() && windows.MidiSetupWindow()->isVisible());
        QCOMPARE(state.settings.MidiSetupShownFlag, 1);
        // Later activations do not open it again.
        windows.MidiSetupWindow()->activateWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(midiSetupShown, 1);

        main->close();
        QVERIFY(terminated);
        QVERIFY(state.shell.ExitStarted);
        std::vector<std::string> lines;
        QVERIFY(qorvane::ReadTextFileLines(folder.File("qorvane.ini"), lines));
        QCOMPARE(lines.size(), size_t{54});
        QCOMPARE(lines[33], std::string(" 1 "));
        // The window's placement is kept in twips.
        QCOMPARE(lines[8], qorvane::FormatSettingsNumber(main->frameGeometry().width() * 15.0));
        QTRY_VERIFY(main.isNull());
        QVERIFY(!windows.MidiSetupWindow());
    }

    // Closing the main window where the exit cannot write asks about those files. Esc and the
    // close box keep the program running with nothing unloaded, and a close meanwhile (a
    // termination signal's) opens no second box; Retry once the folder allows writes them and
    // the program ends.
    void closingWhereTheExitCannotWriteAsksAndCancelKeepsTheProgram() {
        using namespace qorvane;
        ProgramRun run;
        auto& [folder, state, transport, windows, terminated] = run;
        QPointer<Qmain> main = window_tests::StartToTheMainWindow(state, windows);
        QVERIFY(main && main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        const Bytes edited(444, 'e');
        state.EditorMemory.ProgramStore[1][9] = edited;

        std::optional<UnwritableFolder> readOnly;
        readOnly.emplace(folder.path(), UnwritableFolder::Way::ReadOnly);
        const std::pair<const char*, std::function<void(MsOK*)>> cancels[] = {
            {"Esc", [](MsOK* w) { QTest::keyClick(w, Qt::Key_Escape); }},
            {"close box", [](MsOK* w) { w->close(); }},
        };
        for (const auto& [what, cancel] : cancels) {
            QString text;
            QWidget* owner = nullptr;
            bool alone = false;
            AnswerNextModal([&, cancel = cancel](QWidget* modal) {
                auto* box = qobject_cast<MsOK*>(modal);
                QVERIFY(box);
                text = box->label->text();
                owner = box->parentWidget();
                main->close();
                alone = QApplication::activeModalWidget() == modal;
                cancel(box);
            });
            main->close();
            QVERIFY2(main && main->isVisible(), what);
            QVERIFY2(!terminated && !state.shell.ExitStarted, what);
            QVERIFY2(alone, what);
            QCOMPARE(owner, main.data());
            QVERIFY2(text.contains(QString::fromStdString(folder.File("tleprg1.dat")) +
                                   ": Permission denied."),
                     qPrintable(text));
            QVERIFY(!folder.Exists("tleprg1.dat"));
        }

        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<MsOK*>(modal);
            QVERIFY(box);
            readOnly.reset();
            QTest::keyClick(box->cmdOK, Qt::Key_Return);
        });
        main->close();
        QVERIFY(terminated && state.shell.ExitStarted);
        QVERIFY(GetSpan(folder.Get("tleprg1.dat"), 1 + 9 * 444, 444) == edited);
        QTRY_VERIFY(main.isNull());
    }

    // A settings file that cannot be read (a folder in its place): the start completes on the
    // default settings (a first run's: the MIDI set-up opens), one box over the main window says
    // which file could not be read and why, and the exit writes the new settings with the old
    // folder kept aside, asking nothing.
    void anUnreadableSettingsFileIsToldOverTheMainWindowAndKept() {
        using namespace qorvane;
        ProgramRun run;
        auto& [folder, state, transport, windows, terminated] = run;
        std::filesystem::create_directory(folder.File("qorvane.ini"));
        folder.Put("qorvane.ini/own.txt", "kept");
        // Every modal box that opens is closed, and kept: its text and the window it stood over.
        std::vector<std::pair<QString, QWidget*>> boxes;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&boxes] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* box = qobject_cast<Mesx*>(modal);
            boxes.emplace_back(box ? box->Label->text() : QString::fromLatin1("another box"),
                               modal->parentWidget());
            modal->close();
        });
        answerer.start(0);

        RunStartUp(state);
        windows.Splash()->StageTimer().stop();
        for (int tick = 0; tick < 8; ++tick) windows.Splash()->Tick();
        QPointer<Qmain> main = windows.MainWindow();
        QVERIFY(main && main->isVisible());
        QTRY_COMPARE(boxes.size(), size_t{1});
        QCOMPARE(boxes[0].first, MessageText("The settings file could not be read:\r\n" +
                                             folder.File("qorvane.ini") +
                                             ": Is a directory.\r\nThe program starts on its "
                                             "default settings. The old file is kept as " +
                                             folder.File("qorvane.unreadable.ini") + "."));
        QCOMPARE(boxes[0].second, main.data());
        QTRY_VERIFY(windows.MidiSetupWindow() && windows.MidiSetupWindow()->isVisible());

        main->close();
        QVERIFY(terminated);
        QCOMPARE(boxes.size(), size_t{1});
        QCOMPARE(folder.Get("qorvane.unreadable.ini/own.txt"), Bytes("kept"));
        std::vector<std::string> lines;
        QVERIFY(ReadTextFileLines(folder.File("qorvane.ini"), lines));
        QCOMPARE(lines.size(), size_t{54});
        QTRY_VERIFY(main.isNull());
    }

    void helpOpensAtTheTopicOfTheContext() {
        qorvane::AppState state;
        state.shell.HelpFolder = "help";
        qorvane::WindowShell windows(state);
        windows.InstallHooks();
        qorvane::ShowHelpTopic(state, 3);
        QVERIFY(windows.Help() && windows.Help()->isVisible());
        QTextBrowser* browser = windows.Help()->Browser();
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/keyboard.html")));
        QCOMPARE(browser->documentTitle(), QStringLiteral("Keyboard Assignment"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
