#include "core/ui/main_window.h"

#include <QAction>
#include <QTextBrowser>
#include <QtTest>

#include "app/app_state.h"
#include "core/files/text_lines.h"
#include "core/files/working_data_files.h"
#include "core/model/model_setup.h"
#include "core/shell/settings_file.h"
#include "core/shell/start_up.h"
#include "core/ui/help_window.h"
#include "core/ui/splash_window.h"
#include "core/ui/window_shell.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"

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
