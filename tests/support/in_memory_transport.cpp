/*
 * Plays the MIDI ports in memory. Sent messages are recorded and passed to a peer callback,
 * directly, after being held, or through a simulated faulty cable that also queues notices for
 * NextOutputNotice. Incoming messages wait in one queue per input until TakeReceived empties it.
 * Ports must be opened first: sends and deliveries on a closed one are dropped silently.
 */
#include "support/in_memory_transport.h"

#include <algorithm>

#include "core/link/paced_sender.h"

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

// Discards untaken messages and any half-assembled one, so a reopened input doesn't continue old
// data.
void InMemoryTransport::CloseInput(MidiInput input) {
    inputDevice_[Index(input)] = -1;
    received_[Index(input)].clear();
    assemblers_[Index(input)].Reset();
}

bool InMemoryTransport::OpenOutput(int device, std::string& error) {
    // Device -1 is valid and takes the first entry of the outputs list: with three entries, -1 to
    // 1 are accepted and 2 is refused.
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
    // Recorded before holding or faults apply, so the list also shows messages the peer never
    // gets.
    sent_.push_back(message);
    if (hold_) {
        held_.push_back(message);
        return;
    }
    // Loses the next shortLost_ messages that aren't System Exclusive, with a single notice after
    // the last: a count of 3 swallows three and reports once.
    if (shortLost_ > 0 && GetByte(message, 1) != 0xF0) {
        if (--shortLost_ == 0) notices_.push_back({"The output overran.", {}});
        return;
    }
    if (!faulty_) {
        if (peer_) peer_(message);
        return;
    }
    // One draw decides: an overrun, a loss or a message given up part-way, or nothing.
    const bool systemExclusive = GetByte(message, 1) == 0xF0;
    // A rate of 0 turns that fault off without using up a random number.
    const auto oneIn = [this](int n) { return n > 0 && random_() % static_cast<uint32_t>(n) == 0; };
    const bool suspect = oneIn(faults_.suspectOneIn);
    const bool lose = oneIn(faults_.loseOneIn);
    const bool abandon = oneIn(faults_.abandonOneIn);
    // The insert comes last, so a message is remembered only when a fault hits it. Identical bytes
    // sent again then get through.
    const bool fault =
        systemExclusive && (suspect || lose || abandon) && faulted_.insert(message).second;
    if (!fault) {
        Reach(message);
    } else if (abandon) {
        // Part of it goes, then the closing F7 the sender adds at once.
        const std::vector<Bytes> pieces = SplitForCable(message);
        const size_t kept = std::max<size_t>(1, pieces.size() / 2);
        Bytes part;
        for (size_t i = 0; i < kept && i < pieces.size(); ++i) part += pieces[i];
        // A message that fits in one piece would otherwise go whole, so half its bytes are kept
        // instead.
        if (pieces.size() == 1) part = message.substr(0, message.size() / 2);
        Reach(part + CloseAbandoned(message, kept));
    } else if (!lose) {
        Reach(message);
    }
    if (fault) {
        ++faultsInjected_;
        notices_.push_back({"The output overran while the message was leaving.", {message}});
    }
    // An empty notice means sent. A faulted message queues two: the error, then this one.
    notices_.push_back({});
    ++sentNotices_;
}

void InMemoryTransport::Reach(const Bytes& bytes) {
    if (bytes.empty()) return;
    // A short message passes straight through only while no System Exclusive message is open;
    // otherwise its bytes join the unfinished one.
    if (GetByte(bytes, 1) < 0xF0 && farEnd_.empty()) {
        if (peer_) peer_(bytes);
        return;
    }
    // A receiver reads a System Exclusive message up to its F7, whatever comes between.
    farEnd_ += bytes;
    if (GetByte(farEnd_, static_cast<long>(farEnd_.size())) != 0xF7) return;
    arrived_.push_back(farEnd_);
    // Emptied before the peer is called, because the peer may send in reply and come back into
    // this method.
    const Bytes message = std::move(farEnd_);
    farEnd_.clear();
    if (peer_) peer_(message);
}

void InMemoryTransport::InjectOutputFaults(const OutputFaults& faults) {
    faulty_ = true;
    faults_ = faults;
    random_.seed(faults.seed);
}

// Handles one notice per call, oldest first, and returns false once none is left.
bool InMemoryTransport::NextOutputNotice(const std::function<void(const std::string&)>& error,
                                         const std::function<void()>& sent) {
    if (notices_.empty()) return false;
    Notice notice = std::move(notices_.front());
    notices_.pop_front();
    if (notice.why.empty()) {
        --sentNotices_;
        if (sent) sent();
        return true;
    }
    NotifyError(notice.why, notice.suspected);
    if (error) error(notice.why);
    return true;
}

void InMemoryTransport::ReleaseHeldOutput() {
    // Each message is removed before the peer sees it, so one held during that call joins the end
    // and leaves in this same loop. Held messages skip the fault simulation.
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

std::vector<ReceivedMessage> InMemoryTransport::TakeReceived(MidiInput input) {
    std::deque<ReceivedMessage>& queue = received_[Index(input)];
    std::vector<ReceivedMessage> out(queue.begin(), queue.end());
    queue.clear();
    return out;
}

// Queues a whole message without the assembler, unlike DeliverBytes, whose bytes may split a
// message across calls.
void InMemoryTransport::Deliver(MidiInput input, const Bytes& message) {
    if (!InputOpen(input)) return;
    CountArrived(input, reinterpret_cast<const uint8_t*>(message.data()), message.size());
    Queue(input, {message, false});
}

void InMemoryTransport::Queue(MidiInput input, ReceivedMessage message) {
    received_[Index(input)].push_back(std::move(message));
    NotifyArrival(input);
}

void InMemoryTransport::QueueJoined(MidiInput input, std::vector<ReceivedMessage>& messages) {
    for (ReceivedMessage& message : messages) Queue(input, std::move(message));
}

void InMemoryTransport::DeliverBytes(MidiInput input, const Bytes& bytes) {
    if (!InputOpen(input)) return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    CountArrived(input, data, bytes.size());
    std::vector<ReceivedMessage> messages;
    assemblers_[Index(input)].Feed(data, bytes.size(), messages);
    QueueJoined(input, messages);
}

void InMemoryTransport::DeliverGap(MidiInput input) {
    DeliverMark(input, false);
}

void InMemoryTransport::DeliverSuspectedGap(MidiInput input) {
    DeliverMark(input, true);
}

// The gap is counted even if the assembler hands back nothing to queue.
void InMemoryTransport::DeliverMark(MidiInput input, bool suspected) {
    if (!InputOpen(input)) return;
    CountGap(input);
    std::vector<ReceivedMessage> messages;
    if (suspected)
        assemblers_[Index(input)].Suspect(messages);
    else
        assemblers_[Index(input)].Interrupt(messages);
    QueueJoined(input, messages);
}

}  // namespace qorvane
