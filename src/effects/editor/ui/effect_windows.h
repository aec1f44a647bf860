#pragma once
// `EffectWindows`: the seven effects windows, one per EffectSlot, each created on its first use
// (and again after it was closed), owned by the main window and registered with the window
// shell. Fills the hooks by which the editors rebuild, show and hide them.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include "core/bytes.h"
#include "effects/editor/ui/tri_mfx.h"

namespace qorvane {

struct AppState;
class Pictures;
class WindowShell;

class EffectWindows : public QObject {
    Q_OBJECT
  public:
    // `owner` gives the window that owns the effects windows (may give null); `adopt` is told of
    // every window created, with its name for the exit.
    EffectWindows(AppState& state, const Pictures& pictures, EffectWindowServices services,
                  std::function<QWidget*()> owner,
                  std::function<void(const std::string&, QWidget*)> adopt,
                  QObject* parent = nullptr);
    // The windows still there go with it: they write into the state it was given, which need
    // not outlive it.
    ~EffectWindows() override;

    // Fills RebuildEffectEditor, ShowEffectEdit, ShowEffectWindow and HideEffectWindows.
    void InstallHooks();

    // The window of a slot, created now when it does not exist; null for a slot outside 0..6.
    TRI_MFX* Window(int slot);
    // The window of a slot if it exists.
    TRI_MFX* Existing(int slot) const;

    // Nothing unless the slot's window is open; then the window shows the block as the type.
    void RebuildEffectEditor(const Bytes& block, int slot, int type);
    // The display writer of the type: one edited parameter shown in the slot's open window.
    void ShowEffectEdit(int slot, int type, int index, int hi, int lo);
    void ShowEffectWindow(int slot);
    // The mode switch: every open effects window is hidden.
    void HideEffectWindows();

    // The File and Edit commands of a slot's window (and its Ctrl letters), unless the services
    // given bring commands of their own: Copy, Paste, Load MFX (the open dialog comes back until
    // an effect file or a cancel), Save Current MFX As (the type caption proposed as the name).
    void RunFileCommand(int slot, EffectFileCommand command);
    // The dialog the commands show: (parent, file kind, in/out file name, "open" or "save");
    // false on cancel. The system's file dialog unless a test gives another.
    using FileDialog = std::function<bool(QWidget*, int kind, std::string&, const std::string&)>;
    void SetFileDialog(FileDialog dialog) { fileDialog_ = std::move(dialog); }

  private:
    AppState& state_;
    const Pictures& pictures_;
    EffectWindowServices services_;
    std::function<QWidget*()> owner_;
    std::function<void(const std::string&, QWidget*)> adopt_;
    std::array<QPointer<TRI_MFX>, 7> windows_;
    FileDialog fileDialog_;
};

// Creates the windows' owner for the run, with the main window's shared menus, and fills the
// hooks (called once by the start-up wiring).
void InstallEffectWindows(AppState& state, WindowShell& shell);

}  // namespace qorvane
