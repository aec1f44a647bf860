#include "support/in_memory_transport.h"

namespace qorvane {

InMemoryTransport::InMemoryTransport(std::vector<std::string> inputs,
                                     std::vector<std::string> outputs)
    : inputs_(std::move(inputs)), outputs_(std::move(outputs)) {}

bool InMemoryTransport::OpenInput(MidiInput input, int device, std::string& error) {
    if (device < 0 || device >= static_cast<int>(inputs_.size())) {
        error = "no such input device";
        return false;
    }
    inputDevice_[Index(input)] = device;
    return true;
}

void InMemoryTransport::CloseInput(MidiInput input) {
    inputDevice_[Index(input)] = -1;
    received_[Index(input)].clear();
}

bool InMemoryTransport::OpenOutput(int device, std::string& error) {
    if (device < -1 || device + 1 >= static_cast<int>(outputs_.size())) {
        error = "no such output device";
        return false;
    }
    outputOpen_ = true;
    return true;
}

void InMemoryTransport::CloseOutput() {
    outputOpen_ = false;
}

void InMemoryTransport::Send(const Bytes& message) {
    if (!outputOpen_) return;
    sent_.push_back(message);
    if (hold_) {
        held_.push_back(message);
        return;
    }
    if (peer_) peer_(message);
}

void InMemoryTransport::ReleaseHeldOutput() {
    while (!held_.empty()) {
        Bytes message = std::move(held_.front());
        held_.pop_front();
        if (peer_) peer_(message);
    }
    NotifySent();
}

void InMemoryTransport::SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    Send(MakeBytes({status, data1, data2}));
}

void InMemoryTransport::SendSysEx(const Bytes& message) {
    Send(message);
}

std::vector<Bytes> InMemoryTransport::TakeReceived(MidiInput input) {
    std::deque<Bytes>& queue = received_[Index(input)];
    std::vector<Bytes> out(queue.begin(), queue.end());
    queue.clear();
    return out;
}

void InMemoryTransport::Deliver(MidiInput input, const Bytes& message) {
    if (!InputOpen(input)) return;
    received_[Index(input)].push_back(message);
    NotifyArrival(input);
}

}  // namespace qorvane
