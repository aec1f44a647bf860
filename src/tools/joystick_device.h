#pragma once
// A PC joystick behind a small interface: its range, and the buttons and moves it reports. The
// system's joystick uses the kernel's joystick interface; tests give a fake.
#include <memory>
#include <vector>

#include "tools/joystick_panel.h"

namespace qorvane {

struct JoystickEvent {
    enum class Kind { ButtonDown, ButtonUp, Move } kind = Kind::Move;
    int button = 0;  // 1, 2, ... for the button events
    int x = 0;       // the position of a move, in the device's units from 0
    int y = 0;
};

class JoystickDevice {
  public:
    virtual ~JoystickDevice() = default;
    // Each axis from 0 (the device's minimum) to its maximum.
    virtual JoystickRange Range() const = 0;
    // What happened since the last call, oldest first.
    virtual std::vector<JoystickEvent> TakeEvents() = 0;
};

// The first joystick of the system ("/dev/input/js0"), or none when there is none.
std::unique_ptr<JoystickDevice> OpenSystemJoystick();

// The panel's reaction to the joystick's events: buttons held and released, moves. True when a
// release reset the axes (the window then puts its RM and LM sliders to 0).
bool HandleJoystickEvents(AppState& state, const std::vector<JoystickEvent>& events);

}  // namespace qorvane
