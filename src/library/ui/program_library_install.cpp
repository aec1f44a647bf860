/*
 * Finds or makes the single Lib_PRG window: the show hook creates it on demand through
 * ProgramLibraryWindow, while the category hook goes through Existing and so acts only on a window
 * already there.
 */
#include "library/ui/program_library_install.h"

#include <QApplication>

#include "core/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/ui/lib_prg.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "Lib_PRG";

// Hidden top-level widgets are searched too, so a window that was only hidden is found and used
// again.
Lib_PRG* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Lib_PRG*>(widget)) return window;
    return nullptr;
}

}  // namespace

Lib_PRG* ProgramLibraryWindow(AppState& state, WindowShell& shell) {
    if (Lib_PRG* window = Existing()) return window;
    auto* window = new Lib_PRG(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallProgramLibrary(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowProgramLibrary = [&shell](AppState& s) {
        Lib_PRG* window = ProgramLibraryWindow(s, shell);
        window->show();
        window->raise();
        window->activateWindow();
    };
    h.LibraryProgramChangeCategory = [](AppState&, int category) {
        if (Lib_PRG* window = Existing()) window->changecategory(category);
    };
}

}  // namespace qorvane
