/*
 * Fills three application hooks through which other code can open the window, hand it a dropped
 * file or ask for the document it shows. The two opening hooks share one find-or-create function,
 * which searches the application's top-level widgets, hidden ones included, instead of keeping a
 * pointer. The hooks capture the shell by reference, so it must outlive them.
 */
#include "library/ui/bank_manager_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/bank_manager.h"
#include "library/data_file_loader.h"
#include "library/ui/tri_load.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "Tri_Load";

Tri_Load* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Tri_Load*>(widget)) return window;
    return nullptr;
}

}  // namespace

Tri_Load* BankManagerWindow(AppState& state, WindowShell& shell) {
    if (Tri_Load* window = Existing()) return window;
    auto* window = new Tri_Load(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallBankManager(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowBankManager = WithAppState(state, [&shell](AppState& s, int document) {
        BankManagerWindow(s, shell)->AutoShow(document);
    });
    h.OpenDroppedFile =
        WithAppState(state, [&shell](AppState& s, const std::string& path, int fileKind) {
            // Other kinds are dropped before the window is looked up, so they do not create it.
            if (fileKind != LoadAllData) return;
            BankManagerWindow(s, shell)->AutoLoad(fileKind, path);
        });
    h.CurrentBankManagerDocument = WithAppState(state, [](AppState& s) -> SynthMemory* {
        // Asking creates nothing: without a window the answer is null.
        return Existing() ? &CurrentTrmDocument(s) : nullptr;
    });
}

}  // namespace qorvane
