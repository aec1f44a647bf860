#include "core/ui/splash_window.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/app_state.h"
#include "core/link/midi_ports.h"
#include "core/model/model_setup.h"
#include "core/shell/messages.h"
#include "core/shell/start_up.h"
#include "core/shell/version.h"
#include "core/ui/main_window.h"
#include "core/ui/message_windows.h"
#include "core/ui/window_shell.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"

namespace {

// Calls `answer` with the modal window once it has opened.
void WhenModalOpens(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        if (QWidget* window = QApplication::activeModalWidget()) return answer(window);
        WhenModalOpens(answer);
    });
}

// Nothing stays above it: no other visible window keeps itself on top unless it does too.
bool IsTopWindow(QWidget* window) {
    const bool onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible()) continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !onTop) return false;
    }
    return window->isVisible() && QApplication::activeModalWidget() == window;
}

// A computer without a MIDI system: no sequencer, no server.
struct NoMidiSystem : qorvane::InMemoryTransport {
    std::string SystemError() override { return "No JACK server is running."; }
};

}  // namespace

// Named, not anonymous: the test class's lambdas hold a start-up, and a class that the other test
// files joined into its unit see must hold no type of this file's alone.
namespace splash_test {

// The whole start-up on a transport, up to the main window, with every message box answered:
// the texts shown, and for each whether it stood on top of every window and over the splash.
struct StartUp {
    StartUp() {
        state.ProgramFolder = folder.path();
        windows.InstallHooks();
        state.hooks.ShowMidiSetupWindow = nullptr;
        state.hooks.OpenMidiPorts = [](qorvane::CoreState& s) { qorvane::OpenMidiPorts(s); };
    }
    // A box that waits for a second message outlives the test; it answers nothing then.
    ~StartUp() { *alive = false; }
    void Run(qorvane::MidiTransport& transport) {
        state.link.Transport = &transport;
        answer = [this, alive = alive](QWidget* box) {
            if (!*alive) return;
            auto* message = qobject_cast<qorvane::Mesx*>(box);
            QVERIFY(message);
            shown.push_back(message->Label->text());
            onTop.push_back(IsTopWindow(box));
            overSplash.push_back(windows.Splash() && windows.Splash()->isVisible());
            box->close();
            if (shown.size() < 2) WhenModalOpens(answer);  // a second one would be a fault
        };
        WhenModalOpens(answer);
        qorvane::RunStartUp(state);
        QPointer<qorvane::intr> splash = windows.Splash();
        QVERIFY(splash);
        splash->StageTimer().stop();
        for (int tick = 1; tick <= 8; ++tick) splash->Tick();
    }

    qorvane::TempFolder folder;
    qorvane::AppState state;
    qorvane::WindowShell windows{state};
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::function<void(QWidget*)> answer;
    std::vector<QString> shown;
    std::vector<bool> onTop;
    std::vector<bool> overSplash;
};

}  // namespace splash_test

class SplashWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheModelAndTheVersion() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        qorvane::intr splash(state);
        splash.StageTimer().stop();
        splash.show();
        QCOMPARE(splash.ModelLabel->text(), QStringLiteral("Dozi DU"));
        QCOMPARE(splash.VersionLabel->text(), QStringLiteral("Version %1.%2.%3")
                                                  .arg(qorvane::VersionMajor)
                                                  .arg(qorvane::VersionMinor)
                                                  .arg(qorvane::VersionRevision));
        QVERIFY(!splash.Label1->text().isEmpty());
        QVERIFY(!splash.Label1->font().bold());
        // The DU variant shows the second logo.
        QVERIFY(splash.Image2->isVisible());
        QVERIFY(!splash.Image1->isVisible());
        QVERIFY(!splash.Image2->pixmap().isNull());
        QCOMPARE(splash.size(), QSize(8460 / 15, 4245 / 15));
        QCOMPARE(splash.StageTimer().interval(), 200);
    }

    void givesWayToTheMainWindowAtTheEighthTick() {
        qorvane::TempFolder folder;
        qorvane::AppState state;
        state.ProgramFolder = folder.path();
        // MIDI devices to choose from, so that the set-up window has no missing one to report.
        qorvane::InMemoryTransport transport;
        state.link.Transport = &transport;
        qorvane::WindowShell windows(state);
        windows.InstallHooks();
        state.hooks.ShowMidiSetupWindow = nullptr;  // not asked about here
        qorvane::RunStartUp(state);

        QPointer<qorvane::intr> splash = windows.Splash();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        splash->StageTimer().stop();
        QVERIFY(!windows.MainWindow());
        for (int tick = 1; tick <= 7; ++tick) splash->Tick();
        // Loaded at the third tick, still hidden.
        QVERIFY(windows.MainWindow());
        QVERIFY(!windows.MainWindow()->isVisible());
        QVERIFY(windows.SharedPictures().SwitchPicturesLoaded());
        QVERIFY(splash->isVisible());

        splash->Tick();
        QVERIFY(windows.MainWindow()->isVisible());
        QTRY_VERIFY(splash.isNull());  // closed and unloaded
    }

    // One cause, one message: a computer without a MIDI input hears it once in the whole
    // start-up, in a box on top of every window, the splash included.
    void withoutAMidiInputStartUpSaysSoOnceOnTop() {
        splash_test::StartUp start;
        qorvane::InMemoryTransport transport({}, {"Default Output"});
        start.Run(transport);
        QCOMPARE(start.shown.size(), size_t{1});
        QCOMPARE(start.shown[0], qorvane::MessageText(qorvane::NoMidiInputText));
        QVERIFY(start.onTop[0]);

        // A box that opens while the splash shows stays above it.
        qorvane::intr later(start.state);
        later.StageTimer().stop();
        later.show();
        qorvane::ShowMessage(start.state, "The splash is up.");
        QCOMPARE(start.shown.size(), size_t{2});
        QVERIFY(start.onTop[1]);
    }

    // Without a MIDI system the start-up says so once, in plain words, over the splash: not on
    // an empty screen before it.
    void withoutAMidiSystemStartUpSaysSoOnceOverTheSplash() {
        splash_test::StartUp start;
        NoMidiSystem transport;
        start.Run(transport);
        QCOMPARE(start.shown.size(), size_t{1});
        QCOMPARE(start.shown[0], QStringLiteral("No MIDI system was found on this computer.\n"
                                                "No JACK server is running.\n"
                                                "The program works off line until you choose "
                                                "a device in Midi Setup (F2)."));
        QVERIFY(start.onTop[0] && start.overSplash[0]);
        QVERIFY(start.state.OffLineFlag);
    }

    // A working data file that cannot be read is told once, over the splash, and the stages
    // wait while the box is open rather than run on under it.
    void anUnreadableWorkingFileIsToldOnceOverTheSplash() {
        splash_test::StartUp start;
        start.folder.Put("tleprg1.dat", qorvane::Bytes(56831, '\x01'));
        qorvane::InMemoryTransport transport;
        start.state.link.Transport = &transport;
        qorvane::RunStartUp(start.state);
        QPointer<qorvane::intr> splash = start.windows.Splash();
        QVERIFY(splash && splash->StageTimer().isActive());
        bool stagesWaited = false;
        WhenModalOpens([&](QWidget* box) {
            start.shown.push_back(qobject_cast<qorvane::Mesx*>(box)->Label->text());
            start.overSplash.push_back(splash && splash->isVisible());
            stagesWaited = !splash->StageTimer().isActive();
            box->close();
        });
        splash->Tick();
        splash->Tick();  // the stage that reads the working data files
        QVERIFY(splash->StageTimer().isActive());
        splash->StageTimer().stop();
        for (int tick = 2; tick <= 7; ++tick) splash->Tick();
        QCOMPARE(start.shown.size(), size_t{1});
        QVERIFY(start.shown[0].startsWith(
            QStringLiteral("These working data could not be read and start from the initial "
                           "records:\nProgram bank B (56,831 bytes;")));
        QVERIFY(start.overSplash[0] && stagesWaited);
        QVERIFY(start.folder.Exists("tleprg1.unreadable.dat"));
    }
};

QTEST_MAIN(SplashWindowTest)
#include "splash_window_test.moc"
