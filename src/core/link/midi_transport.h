#pragma once
// The one road to MIDI. The RtMidi backend and the in-memory backend sit behind this interface;
// nothing else knows which is in use.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The system's inputs: the instrument's (System Exclusive and channel messages) and the
// external keyboard controller's.
enum class MidiInput : int { Instrument = 0, Keyboard = 1 };

class MidiTransport {
public:
    virtual ~MidiTransport() = default;

    virtual std::vector<std::string> InputDeviceNames() = 0;
    virtual std::vector<std::string> OutputDeviceNames() = 0;

    // Open and close by device number (an index into the device lists). On failure an open
    // returns false and leaves a short reason in `error`.
    virtual bool OpenInput(MidiInput input, int device, std::string& error) = 0;
    virtual void CloseInput(MidiInput input) = 0;
    virtual bool OpenOutput(int device, std::string& error) = 0;
    virtual void CloseOutput() = 0;

    // Sending never blocks: messages are queued in order and leave the port as fast as the
    // backend may send them.
    virtual void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    virtual void SendSysEx(const Bytes& message) = 0;

    // Complete messages received on an input since the last call, oldest first. System
    // Exclusive arrives whole; channel messages as their two or three bytes.
    virtual std::vector<Bytes> TakeReceived(MidiInput input) = 0;

    // Called, possibly from another thread, when messages have arrived; the window layer turns
    // it into an event on its own thread, which then calls TakeReceived.
    void SetArrivalNotifier(std::function<void(MidiInput)> notifier) { arrived_ = std::move(notifier); }

protected:
    void NotifyArrival(MidiInput input) {
        if (arrived_) arrived_(input);
    }

private:
    std::function<void(MidiInput)> arrived_;
};

}  // namespace qorvane
