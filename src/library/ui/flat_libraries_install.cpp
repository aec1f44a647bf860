/*
 * Fills three hooks of the application state with functions that bring a library window to the
 * front, making it first when there is none. No pointer to a window is kept here: each request
 * searches the application's top-level widgets by type, so that list is the one record of what
 * exists.
 */
#include "library/ui/flat_libraries_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/ui/phan_fx.h"
#include "library/ui/phan_libraries.h"

namespace qorvane {

namespace {

template <typename Window>
Window* Existing() {
    // Hidden windows are listed too, so one that was closed without being destroyed is found again
    // and not made a second time.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

template <typename Window>
Window* MadeWindow(AppState& state, WindowShell& shell, const char* name) {
    // Returning here also skips RegisterWindow, so a window is registered once, when it is made.
    if (Window* window = Existing<Window>()) return window;
    auto* window = new Window(state, shell.MainWindow());
    shell.RegisterWindow(name, window);
    return window;
}

void Show(QWidget* window) {
    window->show();
    // show() does nothing for a window already visible behind others, hence the raise and the
    // activation.
    window->raise();
    window->activateWindow();
}

}  // namespace

PhanArp* PatternLibraryWindow(AppState& state, WindowShell& shell) {
    return MadeWindow<PhanArp>(state, shell, "PhanArp");
}

PhanDrm* DrumSoundLibraryWindow(AppState& state, WindowShell& shell) {
    return MadeWindow<PhanDrm>(state, shell, "PhanDrm");
}

PhanFX* EffectLibraryWindow(AppState& state, WindowShell& shell) {
    return MadeWindow<PhanFX>(state, shell, "PhanFX");
}

void InstallFlatLibraries(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    // The three lambdas hold the shell by reference, so it must live as long as the hooks can be
    // called.
    h.ShowPatternLibrary =
        WithAppState(state, [&shell](AppState& s) { Show(PatternLibraryWindow(s, shell)); });
    h.ShowDrumSoundLibrary =
        WithAppState(state, [&shell](AppState& s) { Show(DrumSoundLibraryWindow(s, shell)); });
    h.ShowEffectLibrary =
        WithAppState(state, [&shell](AppState& s) { Show(EffectLibraryWindow(s, shell)); });
}

}  // namespace qorvane
