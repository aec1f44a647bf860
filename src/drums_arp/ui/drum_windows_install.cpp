/*
 * Connects the application's hooks for the drum kit windows to real windows, each built the first
 * time it is asked for. No window pointer is kept here: every use looks the window up again among
 * the application's top-level widgets, so a destroyed window is simply not found. Opening the kits
 * window also hides the main window's piano and leaves a small helper on the kits window that
 * brings it back.
 */
#include "drums_arp/ui/drum_windows_install.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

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

// Finds by type and not by visibility, so a hidden window is found and reused. Returns null when
// none exists.
template <typename Window>
Window* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

// Shows the main window's piano again as the Drum Kits window goes, however it goes (its exit,
// the close box, a mode key of the main window), once.
class PianoBack : public QObject {
  public:
    // Being a child of the kits window, the helper dies with it at the latest. The piano is held
    // weakly because it may be destroyed first.
    PianoBack(QWidget* kits, QWidget* piano) : QObject(kits), piano_(piano) {
        kits->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The helper is still running its own event handler here, so its deletion is put off to
        // the event loop. Returning false lets the window handle the event as usual.
        if (event->type() == QEvent::Hide) {
            if (piano_) piano_->show();
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QWidget> piano_;
};

}  // namespace

BANKS_Drm* DrumKitsWindow(AppState& state, WindowShell& shell) {
    if (auto* window = Existing<BANKS_Drm>()) return window;
    auto* window = new BANKS_Drm(state, shell.MainWindow(), &shell.SharedPictures());
    shell.RegisterWindow(KitsWindowName, window);
    return window;
}

void InstallDrumWindows(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    // The shell is captured by reference and must outlive these hooks.
    h.ShowDrumKitWindow = WithAppState(state, [&shell](AppState& s) {
        BANKS_Drm* kits = DrumKitsWindow(s, shell);
        // The key editor has the keys: the main window's piano steps aside while it is open.
        Qmain* main = shell.MainWindow();
        // A piano already hidden is left alone. A second call while the kits window is open
        // therefore adds no second helper, and a piano hidden for another reason is not shown
        // later.
        if (QWidget* piano = main ? main->Piano() : nullptr; piano && !piano->isHidden()) {
            piano->hide();
            new PianoBack(kits, piano);
        }
        kits->Me_show();
    });
    h.ShowDrumVoiceWindow = WithAppState(state, [&shell](AppState& s) {
        auto* window = Existing<A_Drm_Voice>();
        if (!window) {
            window = new A_Drm_Voice(s, shell.MainWindow(), &shell.SharedPictures());
            shell.RegisterWindow(VoiceWindowName, window);
        }
        window->ShowMe();
    });
    // Does nothing before the kits window exists; enabling never creates it.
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
