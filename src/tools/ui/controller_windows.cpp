/*
 * Connects the core's window hooks to three tool windows that are built on demand. Each getter
 * returns the living window or makes, registers and remembers a new one, and the hooks then bring
 * it to the front. Channel choices made in the continuous-controls and joystick panels come back
 * through SetKeyboardChannel.
 */
#include "tools/ui/controller_windows.h"

#include "app/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_shell.h"
#include "tools/joystick_device.h"
#include "tools/ui/cc_cnt.h"
#include "tools/ui/cnt_cnt.h"
#include "tools/ui/jsk.h"

namespace qorvane {

ControllerWindows::ControllerWindows(AppState& state, WindowShell& shell, QObject* parent)
    : QObject(parent), state_(state), shell_(shell) {}

void ControllerWindows::SetKeyboardChannel(int channel) {
    // Through the player, so that the main window's channel slider follows.
    if (Qmain* main = shell_.MainWindow())
        main->Player().SetKeyboardChannel(channel);
    else if (channel >= 0 && channel <= 15)
        state_.settings.KeyboardChannel = channel;
}

CntCnt* ControllerWindows::ControllerPanel() {
    // The QPointer turns null when the window is destroyed, so the next call builds a fresh one
    // instead of using a dead pointer.
    if (!panel_) {
        panel_ = new CntCnt(
            state_, [this](int channel) { SetKeyboardChannel(channel); }, shell_.MainWindow());
        shell_.RegisterWindow("CntCnt", panel_);
    }
    return panel_;
}

CC_Cnt* ControllerWindows::ControllerMixer() {
    if (!mixer_) {
        mixer_ = new CC_Cnt(state_, shell_.MainWindow());
        shell_.RegisterWindow("CC_Cnt", mixer_);
    }
    return mixer_;
}

jsk* ControllerWindows::JoystickPanel() {
    if (!joystick_) {
        joystick_ = new jsk(
            state_, [this](int channel) { SetKeyboardChannel(channel); },
            [] { return OpenSystemJoystick(); }, shell_.MainWindow());
        // Esc unloads the panel (its level meter stops following); "Exit" only hides it.
        joystick_->setAttribute(Qt::WA_DeleteOnClose);
        shell_.RegisterWindow("jsk", joystick_);
    }
    return joystick_;
}

jsk* ControllerWindows::LoadedJoystickPanel() const {
    return joystick_;
}

void ControllerWindows::InstallHooks() {
    Hooks& h = state_.hooks;
    h.ShowControllerPanel = [this](CoreState&) { ShowWindowOnTop(ControllerPanel()); };
    h.ShowControllerMixer = [this](CoreState&) {
        CC_Cnt* mixer = ControllerMixer();
        mixer->showNormal();
        mixer->raise();
        mixer->activateWindow();
    };
    h.ShowJoystickPanel = [this](CoreState&) {
        jsk* panel = JoystickPanel();
        panel->showNormal();
        panel->raise();
        panel->activateWindow();
    };
    // A level never opens the panel: values that arrive while it is not loaded are dropped.
    h.ShowJoystickLevel = [this](CoreState&, int value) {
        if (joystick_) joystick_->ShowLevel(value);
    };
}

void InstallControllerWindows(AppState& state, WindowShell& shell) {
    // The shell owns this object and deletes it. The hooks hold its `this`, so they must not be
    // called after the shell is gone.
    auto* windows = new ControllerWindows(state, shell, &shell);
    windows->InstallHooks();
}

}  // namespace qorvane
