#pragma once
// A MIDI transport that keeps everything in memory: what the system sends is recorded and
// handed to the device at the other end of the output (a simulated instrument); what that
// device answers waits on an input until the system takes it, as on a real port.
#include <array>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/link/midi_stream_assembler.h"
#include "core/link/midi_transport.h"

namespace qorvane {

class InMemoryTransport : public MidiTransport {
  public:
    InMemoryTransport(std::vector<std::string> inputs = {"Memory In A", "Memory In B"},
                      std::vector<std::string> outputs = {"Default Output", "Memory Out"});

    std::vector<std::string> InputDeviceNames() override { return inputs_; }
    std::vector<std::string> OutputDeviceNames() override { return outputs_; }
    // Ports appear and go as devices are switched on and off; the open ones stay open.
    void SetDeviceNames(std::vector<std::string> inputs, std::vector<std::string> outputs) {
        inputs_ = std::move(inputs);
        outputs_ = std::move(outputs);
    }

    bool OpenInput(MidiInput input, int device, std::string& error) override;
    void CloseInput(MidiInput input) override;
    // Output device numbers run from -1 (the first entry of the list) on.
    bool OpenOutput(int device, std::string& error) override;
    void CloseOutput() override;

    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void SendSysEx(const Bytes& message) override;
    std::vector<ReceivedMessage> TakeReceived(MidiInput input) override;
    // Messages handed to a held output have not left it yet, nor has a message whose notices
    // still wait.
    bool SendPending() override { return !held_.empty() || sentNotices_ > 0; }

    // The far side. The peer gets every message that leaves the open output.
    void SetPeer(std::function<void(const Bytes&)> peer) { peer_ = std::move(peer); }
    // A message arriving on an input; dropped while that input is closed.
    void Deliver(MidiInput input, const Bytes& message);
    // The bytes of an input as a port hands them over, in any pieces, and the places where some
    // were lost on the way, or may have been (a cycle that ran late): counted as they come and
    // joined into messages as the system's own transports join them. Dropped while that input is
    // closed.
    void DeliverBytes(MidiInput input, const Bytes& bytes);
    void DeliverGap(MidiInput input);
    void DeliverSuspectedGap(MidiInput input);
    // Messages wait on the input for the system to take them.
    bool Waiting(MidiInput input) const { return !received_[Index(input)].empty(); }

    // Holds the output as a slow cable would: what is sent waits (and `SendPending` is true)
    // until `ReleaseHeldOutput` lets it leave, reach the peer and the sent notifier fire.
    void HoldOutput(bool hold) { hold_ = hold; }
    void ReleaseHeldOutput();

    // An output that misbehaves at random, as one on a busy MIDI system does. Each System
    // Exclusive message may be reported as overrun while it arrives whole, lost (and reported),
    // or given up part-way (and reported), the rest of it never sent. The trouble is passing: a
    // message that met it once goes through cleanly when it is sent again. Every message is
    // followed by the output's "sent" notice. The notices wait until `NextOutputNotice` plays
    // them, as the window thread gets them after the send.
    struct OutputFaults {
        uint32_t seed = 1;
        int suspectOneIn = 0;
        int loseOneIn = 0;
        int abandonOneIn = 0;
    };
    void InjectOutputFaults(const OutputFaults& faults);
    // The next `count` short messages never reach the far end, and the output then reports
    // trouble that names no message (it names only System Exclusive ones), as a JACK server
    // that overran while they left.
    void LoseShortMessages(int count) { shortLost_ = count; }
    // Plays the next notice: `error` with the reason (the messages it concerns are then
    // `TakeSuspected`'s), or `sent`. False when none waits.
    bool NextOutputNotice(const std::function<void(const std::string& why)>& error,
                          const std::function<void()>& sent);
    // What reached the far end, joined into messages at each F7 as a receiver reads the bytes.
    const std::vector<Bytes>& Arrived() const { return arrived_; }
    int FaultsInjected() const { return faultsInjected_; }

    const std::vector<Bytes>& Sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }
    bool InputOpen(MidiInput input) const { return inputDevice_[Index(input)] >= 0; }
    bool OutputOpen() const { return outputOpen_; }

  private:
    static size_t Index(MidiInput input) { return static_cast<size_t>(input); }
    void Send(const Bytes& message);
    // Puts a joined message on an input, its bytes already counted.
    void Queue(MidiInput input, ReceivedMessage message);
    void QueueJoined(MidiInput input, std::vector<ReceivedMessage>& messages);
    void DeliverMark(MidiInput input, bool suspected);

    std::vector<std::string> inputs_, outputs_;
    std::array<int, 2> inputDevice_{-1, -1};
    std::array<std::deque<ReceivedMessage>, 2> received_;
    std::array<MidiStreamAssembler, 2> assemblers_;
    bool outputOpen_ = false;
    std::vector<Bytes> sent_;
    std::function<void(const Bytes&)> peer_;
    bool hold_ = false;
    std::deque<Bytes> held_;

    void Reach(const Bytes& bytes);
    struct Notice {
        std::string why;  // empty: the "sent" notice
        std::vector<Bytes> suspected;
    };
    bool faulty_ = false;
    int shortLost_ = 0;
    OutputFaults faults_;
    std::mt19937 random_;
    std::set<Bytes> faulted_;
    int faultsInjected_ = 0;
    std::deque<Notice> notices_;
    int sentNotices_ = 0;
    Bytes farEnd_;
    std::vector<Bytes> arrived_;
};

}  // namespace qorvane
