#pragma once
// Makes the controller panels and the joystick panel reachable: fills `ShowControllerPanel`
// (CntCnt, above all other windows), `ShowControllerMixer` (CC_Cnt), `ShowJoystickPanel` (jsk)
// and `ShowJoystickLevel`. Each window is made at its first opening, owned by the main window
// and registered with the window shell under its name (the mode switch hides "CC_Cnt" by it).
#include <QObject>
#include <QPointer>

namespace qorvane {

struct AppState;
class CC_Cnt;
class CntCnt;
class WindowShell;
class jsk;

class ControllerWindows : public QObject {
    Q_OBJECT
  public:
    ControllerWindows(AppState& state, WindowShell& shell, QObject* parent = nullptr);

    void InstallHooks();
    CntCnt* ControllerPanel();
    CC_Cnt* ControllerMixer();
    jsk* JoystickPanel();
    // The joystick panel while it is loaded, else null.
    jsk* LoadedJoystickPanel() const;

  private:
    void SetKeyboardChannel(int channel);

    AppState& state_;
    WindowShell& shell_;
    QPointer<CntCnt> panel_;
    QPointer<CC_Cnt> mixer_;
    QPointer<jsk> joystick_;
};

void InstallControllerWindows(AppState& state, WindowShell& shell);

}  // namespace qorvane
