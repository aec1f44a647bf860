#include "effects/editor/ui/effect_windows.h"

#include "core/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "effects/codec/effect_blocks.h"

namespace qorvane {

EffectWindows::EffectWindows(AppState& state, const Pictures& pictures,
                             EffectWindowServices services, std::function<QWidget*()> owner,
                             std::function<void(const std::string&, QWidget*)> adopt,
                             QObject* parent)
    : QObject(parent),
      state_(state),
      pictures_(pictures),
      services_(std::move(services)),
      owner_(std::move(owner)),
      adopt_(std::move(adopt)) {}

TRI_MFX* EffectWindows::Existing(int slot) const {
    if (slot < 0 || slot >= EffectSlotCount) return nullptr;
    return windows_[static_cast<size_t>(slot)];
}

TRI_MFX* EffectWindows::Window(int slot) {
    if (slot < 0 || slot >= EffectSlotCount) return nullptr;
    QPointer<TRI_MFX>& window = windows_[static_cast<size_t>(slot)];
    if (!window) {
        window = new TRI_MFX(state_, pictures_, services_, slot, owner_ ? owner_() : nullptr);
        // Esc unloads the window; the next opening creates it again for the same slot.
        window->setAttribute(Qt::WA_DeleteOnClose, true);
        if (adopt_) adopt_("EffectWindows(" + std::to_string(slot) + ")", window);
    }
    return window;
}

void EffectWindows::RebuildEffectEditor(const Bytes& block, int slot, int type) {
    if (!EffectWindowOpen(state_, slot)) return;
    Window(slot)->Rebuild(block, type);
    // The Combination and Song editors name the type on their shown Signal Flow and Mixer
    // pages here as well.
}

void EffectWindows::ShowEffectWindow(int slot) {
    if (TRI_MFX* window = Window(slot)) window->ShowWindow();
}

void EffectWindows::HideEffectWindows() {
    for (int slot = 0; slot < EffectSlotCount; ++slot)
        if (TRI_MFX* window = Existing(slot); window && EffectWindowOpen(state_, slot))
            window->hide();
}

void EffectWindows::InstallHooks() {
    Hooks& h = state_.hooks;
    h.RebuildEffectEditor = [this](AppState&, const Bytes& block, int slot, int type) {
        RebuildEffectEditor(block, slot, type);
    };
    h.ShowEffectWindow = [this](AppState&, int slot) { ShowEffectWindow(slot); };
    h.HideEffectWindows = [this](AppState&) { HideEffectWindows(); };
}

void InstallEffectWindows(AppState& state, WindowShell& shell) {
    EffectWindowServices services;
    services.menus = [&shell]() -> MENUS* {
        Qmain* main = shell.MainWindow();
        return main ? &main->Menus() : nullptr;
    };
    auto* windows = new EffectWindows(
        state, shell.SharedPictures(), std::move(services),
        [&shell]() -> QWidget* { return shell.MainWindow(); },
        [&shell](const std::string& name, QWidget* window) { shell.RegisterWindow(name, window); },
        &shell);
    windows->InstallHooks();
}

}  // namespace qorvane
