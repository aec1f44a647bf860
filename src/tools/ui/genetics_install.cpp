/*
 * Hooks the Genetics window up to the application, so that calling `ShowGenetics` reuses the
 * loaded `GENE` or creates and registers one.
 */
#include "tools/ui/genetics_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "tools/ui/gene.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "GENE";

}  // namespace

GENE* GeneticsWindow(AppState& state, WindowShell& shell) {
    // Esc unloads the window: a window on its way out is not taken again.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<GENE*>(widget); window && shell.IsLoaded(WindowName))
            return window;
    auto* window = new GENE(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallGenetics(AppState& state, WindowShell& shell) {
    // The hook keeps a reference to `shell`, so the shell has to outlive it.
    state.hooks.ShowGenetics = WithAppState(state, [&shell](AppState& s) {
        GENE* window = GeneticsWindow(s, shell);
        // `showNormal` also restores a minimized window; raising and activating bring one that is
        // already open forward.
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
}

}  // namespace qorvane
