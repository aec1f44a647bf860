/*
 * Queues the instrument's answers and feeds them to the system's input in pieces, on a clock that
 * moves only when Run or RunUntil steps it. Each step handles output notices, then spends its byte
 * credit on the front of the queue, then advances the time and the 100 ms tick. Handling a piece
 * can bring new answers, which join the back of the same queue.
 */
#include "support/timed_line.h"

#include <algorithm>

#include "core/link/bulk_receive.h"
#include "core/link/midi_ports.h"
#include "core/link/paced_sender.h"

namespace qorvane {

TimedLine::TimedLine(LinkRig& rig) : rig_(rig) {
    rig_.instrument.cable = [this](const Bytes& answer) {
        const Fate f = fate ? fate(answers_) : Fate::Whole;
        ++answers_;
        wire_.push_back({answer, f, 0, nowMs_ + (f == Fate::Late ? lateMs : 0)});
    };
}

void TimedLine::Hear() {
    while (rig_.transport.Waiting(MidiInput::Instrument)) MidiInXMessagesArrived(rig_.state);
}

void TimedLine::Step() {
    // The output's reports and "sent" notices reach the program as events of their own.
    while (rig_.transport.NextOutputNotice(
        [this](const std::string& why) { MidiOutputError(rig_.state, why); },
        [this] { MidiOutputSent(rig_.state); })) {
    }
    credit_ += kMidiCableBytesPerSecond * StepMs / 1000.0;
    // Only the front answer is looked at, so a late one holds up the rest. The fraction of a byte
    // is carried over: with 31.25 credits, 31 bytes go and 0.25 stays for the next step.
    while (!wire_.empty() && credit_ >= 1 && wire_.front().leavesAtMs <= nowMs_) {
        OnTheWire& a = wire_.front();
        const size_t piece = std::min(static_cast<size_t>(credit_), a.bytes.size() - a.sent);
        credit_ -= static_cast<double>(piece);
        Bytes bytes = a.bytes.substr(a.sent, piece);
        const size_t from = a.sent;
        a.sent += piece;
        const bool last = a.sent == a.bytes.size();
        if (a.fate == Fate::Damaged && last) bytes.pop_back();  // its F7 lost
        // A lost answer has still used its credit, so it takes up cable time without arriving.
        if (a.fate != Fate::Lost) {
            // A late cycle in the middle of the answer: nothing lost, but the input cannot tell.
            const size_t middle = a.bytes.size() / 2;
            // Just one piece spans the middle: for 100 bytes, a piece covering 31 to 61 is split
            // after 19 bytes, at 50.
            if (a.fate == Fate::Suspect && from <= middle && middle < a.sent) {
                rig_.transport.DeliverBytes(MidiInput::Instrument, bytes.substr(0, middle - from));
                rig_.transport.DeliverSuspectedGap(MidiInput::Instrument);
                bytes = bytes.substr(middle - from);
            }
            rig_.transport.DeliverBytes(MidiInput::Instrument, bytes);
            if (a.fate == Fate::Damaged && last) rig_.transport.DeliverGap(MidiInput::Instrument);
        }
        // Answers queued in here go to the back of the deque, so the front is still the one to
        // pop.
        Hear();
        if (last) wire_.pop_front();
    }
    // The cable rests while nothing is on it.
    if (wire_.empty() || wire_.front().leavesAtMs > nowMs_) credit_ = 0;
    nowMs_ += StepMs;
    if (nowMs_ % 100 == 0) {
        if (rig_.state.bulk.receive.WindowOpen)
            ReceiveTimeOutTick(rig_.state, 100);
        else
            SingleAnswersTick(rig_.state, 100);
        Hear();
    }
}

void TimedLine::Run(int ms) {
    for (int t = 0; t < ms; t += StepMs) Step();
}

// A condition that already holds gives 0; a limit of 25 runs three steps and gives 30.
int TimedLine::RunUntil(const std::function<bool()>& done, int limitMs) {
    const int start = nowMs_;
    while (!done() && nowMs_ - start < limitMs) Step();
    return nowMs_ - start;
}

}  // namespace qorvane
