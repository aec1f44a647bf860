/*
 * Points the `ShowPatchView` hook at a function that finds or builds the Patch View window and
 * brings it to the front.
 */
#include "tools/ui/patch_view_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "tools/ui/patch_view.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "PatchView";

}  // namespace

PatchView* PatchViewWindow(AppState& state, WindowShell& shell) {
    // A loaded window is found by its type; if none turns up, a new one is built.
    if (shell.IsLoaded(WindowName))
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<PatchView*>(widget)) return window;
    auto* window = new PatchView(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallPatchView(AppState& state, WindowShell& shell) {
    // The hook keeps a reference to the shell, which must therefore outlive it.
    state.hooks.ShowPatchView = WithAppState(state, [&shell](AppState& s) {
        PatchView* window = PatchViewWindow(s, shell);
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
}

}  // namespace qorvane
