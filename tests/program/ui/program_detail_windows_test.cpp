/*
 * Checks how the detail windows are opened, replaced and closed through the hooks in the
 * application state. InstallHooks connects those hooks to a ProgramDetailWindows object, which
 * makes a window when it is asked for, lets it go when it is closed and makes a new one next time.
 * Opening one section's window hides the one before, while the multisample selector and the
 * properties window have hooks of their own.
 */
#include "program/ui/program_detail_windows.h"

#include "core/ui/window_shell.h"
#include "detail_window_rig.h"
#include "program/ui/a_snd_voice.h"
#include "program/ui/prg_common.h"
#include "program/ui/prg_out.h"
#include "program/ui/prg_pitch_eg.h"
#include "program/ui/prop_prg.h"

using namespace qorvane;
using namespace qorvane::testing;

class ProgramDetailWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void thePanelOpensOneDetailWindowAtATime() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        WindowShell shell(s);
        ProgramDetailWindows windows(s, shell);
        // Has to come before the first call through s.hooks, since it is what connects them to
        // this object.
        windows.InstallHooks();

        // The number picks the window: 0 the common section, 1 the pitch EG, 10 the output mix.
        s.hooks.ShowProgramDetailWindow(s, 0);
        QVERIFY(windows.Common()->isVisible());
        QVERIFY(shell.IsLoaded("Prg_Common"));
        s.hooks.ShowProgramDetailWindow(s, 10);
        QVERIFY(!windows.Common()->isVisible());
        QVERIFY(windows.Output()->isVisible());
        s.hooks.ShowProgramDetailWindow(s, 1);
        QVERIFY(!windows.Output()->isVisible());
        QVERIFY(windows.PitchEG()->isVisible());
        QCOMPARE(s.program.SectionKey, 121);

        // Closed, the window goes, and the next opening makes it anew.
        QPointer<Prg_PitchEG> closed = windows.PitchEG();
        closed->close();
        // Deferred deletes normally wait for the event loop, which is not running here, so they
        // are delivered by hand. The QPointer then turns null by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        s.hooks.ShowProgramDetailWindow(s, 1);
        QVERIFY(windows.PitchEG()->isVisible());
        QVERIFY(r.Sent().empty());
    }

    void theSelectorOpensForItsTarget() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        WindowShell shell(s);
        ProgramDetailWindows windows(s, shell);
        windows.InstallHooks();
        s.program.MultisampleSelectorTarget = {2, 6};
        s.hooks.ShowMultisampleSelector(s);
        QVERIFY(windows.Selector()->isVisible());
        QCOMPARE(windows.Selector()->windowTitle(),
                 QStringLiteral("Oscillator 1 Multisound [LOW]"));
        QVERIFY(shell.IsLoaded("A_Snd_Voice"));

        // The windows' section menu is the selector's.
        s.hooks.ShowProgramDetailWindow(s, 10);
        QTest::mouseClick(windows.Output()->Control("GrpL", 1), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(windows.Selector()->EditMenu()->isVisible());
        windows.Selector()->EditMenu()->hide();
    }

    void thePropertiesWindowFollowsTheCurrentProgram() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        WindowShell shell(s);
        ProgramDetailWindows windows(s, shell);
        windows.InstallHooks();
        QVERIFY(!s.hooks.ProgramPropertiesShown(s));

        s.EditorMemory.ProgramStore[2][7] = r.rig.instrument.memory.programs[2][7];
        s.hooks.ShowProgramProperties(s, s.EditorMemory, 2, 7, 0);
        QVERIFY(s.hooks.ProgramPropertiesShown(s));
        // Bank 2 is shown as C, counting from A at 0, and the number is padded to three digits.
        QCOMPARE(TextOf(windows.Properties()->Label("PrgPNo")), QStringLiteral("C:007"));

        // Every current program that reaches the editor refreshes it.
        r.rig.instrument.memory.currentProgram = r.rig.instrument.memory.programs[1][3];
        r.rig.ReceiveCurrentProgram();
        // The current program carries no bank or number of its own: although it was copied from
        // bank 1, program 3, the label has no bank letter and reads 000. The name proves that the
        // new program arrived.
        QCOMPARE(TextOf(windows.Properties()->Label("PrgPNo")), QStringLiteral(":000"));
        QCOMPARE(TextOf(windows.Properties()->Label("PrgPname")).toLatin1(),
                 QByteArray::fromStdString(GetSpan(r.rig.instrument.memory.programs[1][3], 1, 16)));

        windows.Properties()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s.hooks.ProgramPropertiesShown(s));
        r.rig.ReceiveCurrentProgram();  // nothing to refresh, nothing made
        QVERIFY(!s.hooks.ProgramPropertiesShown(s));
    }
};

QTEST_MAIN(ProgramDetailWindowsTest)
#include "program_detail_windows_test.moc"
