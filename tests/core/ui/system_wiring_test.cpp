/*
 * Builds the editor's wiring on a fresh state and checks that it leaves ten hooks set. The window
 * shell and the wiring are given the state, so it is declared first and, by reverse destruction,
 * outlives both.
 */
#include <QtTest>

#include "core/app_state.h"
#include "core/ui/system_wiring.h"
#include "core/ui/window_shell.h"

using namespace qorvane;

// The wiring the program starts with: each subsystem's hooks are filled by it, not by a test.
class SystemWiringTest : public QObject {
    Q_OBJECT
private slots:
    void startUpWiringFillsTheEditorsHooks() {
        AppState state;
        WindowShell windows(state);
        SystemWiring wiring(state, windows);
        // The conversion to bool asks whether a hook is set without calling it, so no window opens
        // here.
        QVERIFY(bool(state.hooks.UpdateProgramVU));
        QVERIFY(bool(state.hooks.LoadProgramSections));
        QVERIFY(bool(state.hooks.ShowProgramModeWindow));
        QVERIFY(bool(state.hooks.HideWindow));
        QVERIFY(bool(state.hooks.RebuildEffectEditor));
        QVERIFY(bool(state.hooks.ShowEffectWindow));
        QVERIFY(bool(state.hooks.HideEffectWindows));
        QVERIFY(bool(state.hooks.ShowProgramLibrary));
        QVERIFY(bool(state.hooks.LibraryProgramChangeCategory));
        QVERIFY(bool(state.hooks.ShowGenetics));
    }
};

QTEST_MAIN(SystemWiringTest)
#include "system_wiring_test.moc"
