#pragma once
// A MIDI transport that keeps everything in memory: what the system sends is recorded and
// handed to the device at the other end of the output (a simulated instrument); what that
// device answers waits on an input until the system takes it, as on a real port.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/link/midi_transport.h"

namespace qorvane {

class InMemoryTransport : public MidiTransport {
  public:
    InMemoryTransport(std::vector<std::string> inputs = {"Memory In A", "Memory In B"},
                      std::vector<std::string> outputs = {"Default Output", "Memory Out"});

    std::vector<std::string> InputDeviceNames() override { return inputs_; }
    std::vector<std::string> OutputDeviceNames() override { return outputs_; }

    bool OpenInput(MidiInput input, int device, std::string& error) override;
    void CloseInput(MidiInput input) override;
    // Output device numbers run from -1 (the first entry of the list) on.
    bool OpenOutput(int device, std::string& error) override;
    void CloseOutput() override;

    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void SendSysEx(const Bytes& message) override;
    std::vector<Bytes> TakeReceived(MidiInput input) override;
    // Messages handed to a held output have not left it yet.
    bool SendPending() override { return !held_.empty(); }

    // The far side. The peer gets every message that leaves the open output.
    void SetPeer(std::function<void(const Bytes&)> peer) { peer_ = std::move(peer); }
    // A message arriving on an input; dropped while that input is closed.
    void Deliver(MidiInput input, const Bytes& message);

    // Holds the output as a slow cable would: what is sent waits (and `SendPending` is true)
    // until `ReleaseHeldOutput` lets it leave, reach the peer and the sent notifier fire.
    void HoldOutput(bool hold) { hold_ = hold; }
    void ReleaseHeldOutput();

    const std::vector<Bytes>& Sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }
    bool InputOpen(MidiInput input) const { return inputDevice_[Index(input)] >= 0; }
    bool OutputOpen() const { return outputOpen_; }

  private:
    static size_t Index(MidiInput input) { return static_cast<size_t>(input); }
    void Send(const Bytes& message);

    std::vector<std::string> inputs_, outputs_;
    std::array<int, 2> inputDevice_{-1, -1};
    std::array<std::deque<Bytes>, 2> received_;
    bool outputOpen_ = false;
    std::vector<Bytes> sent_;
    std::function<void(const Bytes&)> peer_;
    bool hold_ = false;
    std::deque<Bytes> held_;
};

}  // namespace qorvane
