/*
 * Hands out one Cnt_PCG window for the whole application, looked up among the top-level widgets
 * before a new one is made, and installs the hook that brings it to the front.
 */
#include "library/ui/riv_ezidivi_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/ui/cnt_pcg.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "Cnt_PCG";

Cnt_PCG* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Cnt_PCG*>(widget)) return window;
    return nullptr;
}

}  // namespace

Cnt_PCG* RivEzidiviWindow(AppState& state, WindowShell& shell) {
    if (Cnt_PCG* window = Existing()) return window;
    auto* window = new Cnt_PCG(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallRivEzidivi(AppState& state, WindowShell& shell) {
    // The hook keeps a reference to shell, so shell has to outlive state.hooks.
    state.hooks.ShowPcgWindow = WithAppState(state, [&shell](AppState& s) {
        Cnt_PCG* window = RivEzidiviWindow(s, shell);
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
}

}  // namespace qorvane
