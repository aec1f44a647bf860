/*
 * Fills the hooks that show the two library windows and those that pass a category choice on to
 * them. A show hook finds the window or creates and registers it, then shows it and brings it to
 * the front; a category hook acts on an existing window and otherwise does nothing. The shell is
 * captured by reference and must outlive the hooks.
 */
#include "library/ui/category_library_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/ui/lib_cmb.h"
#include "library/ui/lib_prg.h"

namespace qorvane {

namespace {

template <typename Window>
Window* Existing() {
    // Top-level widgets include hidden windows, so a library that was closed by hiding is found
    // again and not built twice.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

void ShowWindow(QWidget* window) {
    window->show();
    // Showing alone would leave an already visible window behind the others.
    window->raise();
    window->activateWindow();
}

}  // namespace

Lib_PRG* ProgramLibraryWindow(AppState& state, WindowShell& shell) {
    if (Lib_PRG* window = Existing<Lib_PRG>()) return window;
    auto* window = new Lib_PRG(state, shell.MainWindow());
    shell.RegisterWindow("Lib_PRG", window);
    return window;
}

Lib_CMB* CombinationLibraryWindow(AppState& state, WindowShell& shell) {
    if (Lib_CMB* window = Existing<Lib_CMB>()) return window;
    auto* window = new Lib_CMB(state, shell.SharedPictures(), shell.MainWindow());
    shell.RegisterWindow("Lib_CMB", window);
    return window;
}

void InstallProgramLibrary(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowProgramLibrary =
        WithAppState(state, [&shell](AppState& s) { ShowWindow(ProgramLibraryWindow(s, shell)); });
    h.LibraryProgramChangeCategory = [](CoreState&, int category) {
        if (Lib_PRG* window = Existing<Lib_PRG>()) window->changecategory(category);
    };
}

void InstallCombinationLibrary(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowCombinationLibrary = WithAppState(
        state, [&shell](AppState& s) { ShowWindow(CombinationLibraryWindow(s, shell)); });
    h.LibraryCombinationChangeCategory = [](CoreState&, int category) {
        if (Lib_CMB* window = Existing<Lib_CMB>()) window->changecategory(category);
    };
}

}  // namespace qorvane
