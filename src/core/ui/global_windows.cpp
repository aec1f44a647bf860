/*
 * Creates the global settings window on first request, keeps it for reuse, and opens a fresh write
 * window for each request. `InstallHooks` has to be called separately, as the constructor sets no
 * hook; the hooks capture `this`, so the object must outlive their use.
 */
#include "core/ui/global_windows.h"

#include "core/core_state.h"
#include "core/ui/global_settings_window.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "core/ui/write_window.h"
#include "core/write_to_instrument.h"

namespace qorvane {

GlobalWindows::GlobalWindows(CoreState& state, WindowShell& shell, QObject* parent)
    : QObject(parent), state_(state), shell_(shell) {}

void GlobalWindows::InstallHooks() {
    Hooks& h = state_.hooks;
    // Does nothing while the window is not loaded; its constructor reads the record itself, so no
    // update is missed.
    h.DisplayGlobals = [this](CoreState& s) {
        if (global_) global_->Display_Globals(s.EditorMemory.GlobalRecord);
    };
    h.ShowGlobalSettings = [this](CoreState&) { ShowGlobalSettings(); };
    h.ShowWriteWindow = [this](CoreState&) { ShowWriteWindow(); };
}

A_Cnt_Glb* GlobalWindows::ShowGlobalSettings() {
    if (!global_) {
        global_ = new A_Cnt_Glb(state_, shell_.MainWindow(),
                                [this](const std::string& name, QWidget* window) {
                                    shell_.RegisterWindow(name, window);
                                });
        shell_.RegisterWindow("A_Cnt_Glb", global_);
    }
    global_->show();
    global_->raise();
    global_->activateWindow();
    return global_;
}

A_Cnt_Glb* GlobalWindows::GlobalSettingsWindow() const {
    return global_;
}

void GlobalWindows::ShowWriteWindow() {
    // In any other mode the request is dropped without a message.
    if (!IsProgramWriteMode(state_.CurrentMode) && !IsCombinationWriteMode(state_.CurrentMode))
        return;
    QPointer<WRITE_Edit> window = new WRITE_Edit(state_, shell_.MainWindow());
    shell_.RegisterWindow("WRITE_Edit", window);
    window->exec();
    // The exit may have unloaded it meanwhile.
    if (window) window->deleteLater();
}

}  // namespace qorvane
