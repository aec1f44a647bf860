#include "drums_arp/ui/drum_windows_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/bulk_transfer_windows.h"
#include "core/ui/main_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/window_shell.h"
#include "drums_arp/ui/a_drm_voice.h"
#include "drums_arp/ui/banks_drm.h"
#include "drums_arp/ui/zodovovu_drm.h"

namespace qorvane {

namespace {

constexpr const char* KitsWindowName = "BANKS_Drm";
constexpr const char* VoiceWindowName = "A_Drm_Voice";

template <typename Window>
Window* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

}  // namespace

BANKS_Drm* DrumKitsWindow(AppState& state, WindowShell& shell) {
    if (auto* window = Existing<BANKS_Drm>()) return window;
    auto* window = new BANKS_Drm(state, shell.MainWindow(), &shell.SharedPictures());
    shell.RegisterWindow(KitsWindowName, window);
    return window;
}

void InstallDrumWindows(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.ShowDrumKitWindow = WithAppState(state, [&shell](AppState& s) {
        // The key editor has the keys: the main window's piano steps aside.
        if (Qmain* main = shell.MainWindow())
            if (main->Piano()) main->Piano()->hide();
        DrumKitsWindow(s, shell)->Me_show();
    });
    h.ShowDrumVoiceWindow = WithAppState(state, [&shell](AppState& s) {
        auto* window = Existing<A_Drm_Voice>();
        if (!window) {
            window = new A_Drm_Voice(s, shell.MainWindow(), &shell.SharedPictures());
            shell.RegisterWindow(VoiceWindowName, window);
        }
        window->ShowMe();
    });
    h.EnableDrumKitEditor = [](CoreState&, bool enabled) {
        if (auto* window = Existing<BANKS_Drm>()) window->Editor()->setEnabled(enabled);
    };
    if (BulkTransferWindows* bulk = shell.BulkTransfers())
        bulk->SetDrumKitTransferOwner([]() -> QWidget* {
            BANKS_Drm* kits = Existing<BANKS_Drm>();
            return kits && kits->isVisible() ? kits : nullptr;
        });
}

}  // namespace qorvane
