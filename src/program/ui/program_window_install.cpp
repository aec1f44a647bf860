/*
 * Connects the program mode hook to a window that the shell keeps by name and that the factory
 * given here can build.
 */
#include "program/ui/program_window_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "program/ui/banks_prg.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "BANKS_Prg";

}  // namespace

BANKS_Prg* ProgramWindow(AppState& state, WindowShell& shell) {
    return shell.ModeWindow<BANKS_Prg>(WindowName,
                                       [&] { return new BANKS_Prg(state, shell.MainWindow()); });
}

void InstallProgramWindow(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowProgramModeWindow = WithAppState(
        state, [&shell](AppState& s, int mode) { ProgramWindow(s, shell)->Me_show(mode); });
    // A handler set earlier stays in force. The main window is looked up at each toggle, and
    // without one the toggle does nothing.
    if (!h.ToggleVirtualPiano) {
        h.ToggleVirtualPiano = [&shell](CoreState&) {
            if (Qmain* main = shell.MainWindow()) main->TogglePiano();
        };
    }
}

}  // namespace qorvane
