/*
 * Keeps one phantom bank window per kind: a request to show one looks among the application's
 * top-level widgets and creates a window only if none is found, while the category hooks act on a
 * window that already exists and do nothing without one.
 */
#include "library/ui/phantom_banks_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/ui/phan_banks.h"

namespace qorvane {

namespace {

// Qt's own widget list is the record here, so no pointer is kept that could outlive its window.
PhantomBanksWindow* Existing(PhantomKind kind) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<PhantomBanksWindow*>(widget))
            if (window->Kind() == kind) return window;
    return nullptr;
}

void Show(AppState& state, WindowShell& shell, PhantomKind kind) {
    PhantomBanksWindow* window = PhantomBanksWindowOf(state, shell, kind);
    // Brings a minimised window back as well, which raise alone would not do.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace

PhantomBanksWindow* PhantomBanksWindowOf(AppState& state, WindowShell& shell, PhantomKind kind) {
    if (PhantomBanksWindow* window = Existing(kind)) return window;
    PhantomBanksWindow* window = nullptr;
    if (kind == PhantomKind::Program)
        window = new Phan_PRG(state, shell.MainWindow());
    else
        window = new Phan_CMB(state, shell.MainWindow());
    shell.RegisterWindow(kind == PhantomKind::Program ? "Phan_PRG" : "Phan_CMB", window);
    return window;
}

void InstallPhantomBanks(AppState& state, WindowShell& shell) {
    // The show hooks hold shell by reference, so shell has to outlive them.
    Hooks& h = state.hooks;
    h.ShowProgramPhantomBanks =
        WithAppState(state, [&shell](AppState& s) { Show(s, shell, PhantomKind::Program); });
    h.ShowCombinationPhantomBanks =
        WithAppState(state, [&shell](AppState& s) { Show(s, shell, PhantomKind::Combination); });
    h.PhantomProgramChangeCategory = [](CoreState&, int category) {
        if (PhantomBanksWindow* window = Existing(PhantomKind::Program))
            window->changecategory(category);
    };
    h.PhantomCombinationChangeCategory = [](CoreState&, int category) {
        if (PhantomBanksWindow* window = Existing(PhantomKind::Combination))
            window->changecategory(category);
    };
}

}  // namespace qorvane
