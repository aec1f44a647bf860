#include "program/ui/program_window_install.h"

#include <QApplication>

#include "core/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "program/ui/banks_prg.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "BANKS_Prg";

}  // namespace

BANKS_Prg* ProgramWindow(AppState& state, WindowShell& shell) {
    BANKS_Prg* existing = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<BANKS_Prg*>(widget)) existing = window;
    if (existing != nullptr) return existing;
    auto* window = new BANKS_Prg(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallProgramWindow(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowProgramModeWindow = [&shell](AppState& s, int mode) {
        ProgramWindow(s, shell)->Me_show(mode);
    };
    if (!h.ToggleVirtualPiano) {
        h.ToggleVirtualPiano = [&shell](AppState&) {
            if (Qmain* main = shell.MainWindow()) main->TogglePiano();
        };
    }
}

}  // namespace qorvane
