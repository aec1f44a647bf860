/*
 * Manages one effects window per slot and connects them to the editors' hooks. Each slot holds a
 * guarded pointer that turns null when its window is destroyed, so a lookup tells a live window
 * from a closed one, and the next opening creates a fresh one. Rebuilds and single edits reach a
 * window only while it is open. File commands run here as well, with the dialog held in a
 * replaceable function.
 */
#include "effects/editor/ui/effect_windows.h"

#include "app/app_state.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "core/ui/file_dialog.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "effects/codec/effect_blocks.h"
#include "effects/editor/effect_files.h"

namespace qorvane {

// The default file command is put into the services before any window exists, since `Window`
// passes them on at creation. It captures `this`, so it may be called only while this object
// lives.
EffectWindows::EffectWindows(AppState& state, const Pictures& pictures,
                             EffectWindowServices services, std::function<QWidget*()> owner,
                             std::function<void(const std::string&, QWidget*)> adopt,
                             QObject* parent)
    : QObject(parent),
      state_(state),
      pictures_(pictures),
      services_(std::move(services)),
      owner_(std::move(owner)),
      adopt_(std::move(adopt)) {
    if (!services_.fileCommand)
        services_.fileCommand = [this](int slot, EffectFileCommand c) { RunFileCommand(slot, c); };
    fileDialog_ = [this](QWidget* parent, int kind, std::string& name, const std::string& verb) {
        return ShowFileDialog(state_, parent, kind, name, verb);
    };
}

// Does nothing for a slot without a window: the window supplies the type caption and is the parent
// of the dialogs.
void EffectWindows::RunFileCommand(int slot, EffectFileCommand command) {
    TRI_MFX* window = Existing(slot);
    if (!window) return;
    const std::string caption = window->TypeCaption();
    switch (command) {
        case EffectFileCommand::Copy:
            return CopyEffect(state_, slot, caption);
        case EffectFileCommand::Paste:
            return PasteEffect(state_, slot);
        case EffectFileCommand::Load:
            for (;;) {
                // A fresh name on each pass, so a refused file is not offered again. A cancel ends
                // the loop, and so does every result other than `NotAnEffectFile`.
                std::string name;
                if (!fileDialog_(window, LoadEffectFileKind, name, "open")) return;
                // Anything but an effect file brings the dialog back, after a line that says why.
                if (LoadEffectFile(state_, slot, name) != EffectFileLoad::NotAnEffectFile) return;
                ShowMessage(state_, EffectFileRefusal(name));
            }
        case EffectFileCommand::Save: {
            // Tested before the dialog, so the user is not asked for a name when the slot yields
            // no file to save.
            if (!EffectFileOfSlot(state_, slot, caption)) return;
            // The caption holds slashes ("  043 L/C/R Delay"): it is offered as a plain name.
            std::string name = PlainFileName(caption);
            // The dialog changes `name` in place, while the unaltered caption still goes along to
            // the save.
            if (fileDialog_(window, SaveEffectFileKind, name, "save"))
                SaveEffectFile(state_, slot, caption, name);
            return;
        }
    }
}

// The windows are children of the owner, not of this object, so Qt would not delete them with it.
// Deleting a null pointer does nothing, which covers slots never opened or already closed.
EffectWindows::~EffectWindows() {
    for (QPointer<TRI_MFX>& window : windows_) delete window.data();
}

TRI_MFX* EffectWindows::Existing(int slot) const {
    if (slot < 0 || slot >= EffectSlotCount) return nullptr;
    return windows_[static_cast<size_t>(slot)];
}

// Works on a reference to the array element, so the new window is stored in its slot. Without an
// owner function the window gets no parent. Slot 3 is announced to `adopt_` as "EffectWindows(3)".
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

// The open test comes first because `Window` creates what is missing, and a rebuild alone must not
// bring a window into being.
void EffectWindows::RebuildEffectEditor(const Bytes& block, int slot, int type) {
    if (!EffectWindowOpen(state_, slot)) return;
    Window(slot)->Rebuild(block, type);
    // The Combination and Song editors name the type on their shown Signal Flow and Mixer
    // pages here as well.
}

// The display writer may give no result for an edit, and then the window stays as it is. The
// refresh flag is passed in because the outcome can depend on it.
void EffectWindows::ShowEffectEdit(int slot, int type, int index, int hi, int lo) {
    TRI_MFX* window = Existing(slot);
    if (!window || !EffectWindowOpen(state_, slot)) return;
    if (const auto shown = ShowEffectEditType(type, index, hi, lo, state_.RefreshInProgress))
        window->ShowEffectEdit(*shown);
}

void EffectWindows::ShowEffectWindow(int slot) {
    if (TRI_MFX* window = Window(slot)) window->ShowWindow();
}

// Uses `Existing` so that a mode switch creates no windows. Hiding does not trigger
// delete-on-close, so a hidden window is kept and can be shown again.
void EffectWindows::HideEffectWindows() {
    for (int slot = 0; slot < EffectSlotCount; ++slot)
        if (TRI_MFX* window = Existing(slot); window && EffectWindowOpen(state_, slot))
            window->hide();
}

// The hooks capture `this` and work on the stored `state_`, not on the state passed to them, so
// they must not be called after this object is gone.
void EffectWindows::InstallHooks() {
    Hooks& h = state_.hooks;
    h.RebuildEffectEditor = [this](CoreState&, const Bytes& block, int slot, int type) {
        RebuildEffectEditor(block, slot, type);
    };
    h.ShowEffectWindow = [this](CoreState&, int slot) { ShowEffectWindow(slot); };
    h.HideEffectWindows = [this](CoreState&) { HideEffectWindows(); };
    h.ShowEffectEdit = [this](CoreState&, int slot, int type, int index, int hi, int lo) {
        ShowEffectEdit(slot, type, index, hi, lo);
    };
}

void InstallEffectWindows(AppState& state, WindowShell& shell) {
    EffectWindowServices services;
    // The main window is looked up on each call, not once here, because the shell may not have one
    // yet; the result is null until it does.
    services.menus = [&shell]() -> MENUS* {
        Qmain* main = shell.MainWindow();
        return main ? &main->Menus() : nullptr;
    };
    // The shell becomes the QObject parent and deletes this object, whose destructor then deletes
    // the windows still alive.
    auto* windows = new EffectWindows(
        state, shell.SharedPictures(), std::move(services),
        [&shell]() -> QWidget* { return shell.MainWindow(); },
        [&shell](const std::string& name, QWidget* window) { shell.RegisterWindow(name, window); },
        &shell);
    windows->InstallHooks();
}

}  // namespace qorvane
