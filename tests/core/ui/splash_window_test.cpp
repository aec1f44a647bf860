#include "core/ui/splash_window.h"

#include <QLabel>
#include <QtTest>

#include "core/app_state.h"
#include "core/model/model_setup.h"
#include "core/shell/start_up.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "core/shell/version.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"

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
};

QTEST_MAIN(SplashWindowTest)
#include "splash_window_test.moc"
