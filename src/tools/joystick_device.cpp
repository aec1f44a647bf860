/*
 * Reads a Linux joystick without waiting and turns its reports into panel calls. `TakeEvents`
 * drains the kernel's queue into events, and `HandleJoystickEvents` passes such events to the
 * panel in order. The panel scales moves by the steps from `TakeJoystickRange`, so the device's
 * `Range` has to go there before moves are handled.
 */
#include "tools/joystick_device.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <cerrno>

namespace qorvane {

namespace {

// The kernel reports each axis as -32767..32767; the panel counts from 0.
constexpr int AxisOffset = 32767;

class KernelJoystick : public JoystickDevice {
  public:
    explicit KernelJoystick(int fd) : fd_(fd) {}
    ~KernelJoystick() override { ::close(fd_); }
    // The object owns the descriptor; a copy would close it a second time.
    KernelJoystick(const KernelJoystick&) = delete;
    KernelJoystick& operator=(const KernelJoystick&) = delete;

    // An axis report of -32767 becomes 0 and 32767 becomes 65534, hence twice the offset.
    JoystickRange Range() const override { return {2 * AxisOffset, 2 * AxisOffset}; }

    std::vector<JoystickEvent> TakeEvents() override {
        std::vector<JoystickEvent> events;
        js_event e{};
        // The descriptor is non-blocking, so the read fails once the queue is empty and the loop
        // ends.
        while (::read(fd_, &e, sizeof e) == static_cast<ssize_t>(sizeof e)) {
            // The state the kernel reports on opening is not a move of the user's.
            if (e.type & JS_EVENT_INIT) {
                // The starting position is still remembered, since a later move of one axis
                // reports both coordinates.
                if ((e.type & ~JS_EVENT_INIT) == JS_EVENT_AXIS) Take(e);
                continue;
            }
            if (e.type == JS_EVENT_BUTTON) {
                // The kernel counts buttons from 0, the panel from 1.
                events.push_back(
                    {e.value ? JoystickEvent::Kind::ButtonDown : JoystickEvent::Kind::ButtonUp,
                     e.number + 1, x_, y_});
            } else if (e.type == JS_EVENT_AXIS && e.number < 2) {
                Take(e);
                events.push_back({JoystickEvent::Kind::Move, 0, x_, y_});
            }
        }
        return events;
    }

  private:
    void Take(const js_event& e) {
        const int value = e.value + AxisOffset;
        if (e.number == 0) x_ = value;
        if (e.number == 1) y_ = value;
    }

    int fd_;
    int x_ = AxisOffset;
    int y_ = AxisOffset;
};

}  // namespace

std::unique_ptr<JoystickDevice> OpenSystemJoystick() {
    const int fd = ::open("/dev/input/js0", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<KernelJoystick>(fd);
}

bool HandleJoystickEvents(AppState& state, const std::vector<JoystickEvent>& events) {
    bool reset = false;
    for (const JoystickEvent& e : events) {
        switch (e.kind) {
            case JoystickEvent::Kind::ButtonDown:
                JoystickButtonDown(state, e.button);
                break;
            case JoystickEvent::Kind::ButtonUp:
                // The call stands before `||` so that every release is handled, even after an
                // earlier one has set `reset`.
                reset = JoystickButtonUp(state) || reset;
                break;
            case JoystickEvent::Kind::Move:
                JoystickMove(state, e.x, e.y);
                break;
        }
    }
    return reset;
}

}  // namespace qorvane
