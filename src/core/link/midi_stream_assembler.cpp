#include "core/link/midi_stream_assembler.h"

namespace qorvane {
namespace {

// Data bytes that follow a status byte other than F0h.
size_t DataBytesOf(uint8_t status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0:
            return 1;
        case 0xF0:
            break;
        default:
            return 2;
    }
    switch (status) {
        case 0xF1:
        case 0xF3:
            return 1;
        case 0xF2:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

bool IsCutMessage(const Bytes& message) {
    if (message.empty()) return false;
    const uint8_t first = GetByte(message, 1);
    if (first < 0x80) return true;
    return first == 0xF0 && GetByte(message, static_cast<long>(message.size())) != 0xF7;
}

void MidiStreamAssembler::Reset() {
    current_.clear();
    suspect_ = false;
    stray_.clear();
    inSysEx_ = false;
    status_ = 0;
    dataBytes_ = 0;
}

void MidiStreamAssembler::Complete(std::vector<ReceivedMessage>& complete) {
    complete.push_back({std::move(current_), suspect_});
    current_.clear();
    suspect_ = false;
}

void MidiStreamAssembler::FlushStray(std::vector<ReceivedMessage>& complete) {
    // A few data bytes after a system common message are the sender's slip, not a lost piece
    // (no channel message has more than two); a longer run, or one up to an F7, is what is left
    // of a System Exclusive message.
    if (stray_.size() > 2 || GetByte(stray_, static_cast<long>(stray_.size())) == 0xF7)
        complete.push_back({std::move(stray_), false});
    stray_.clear();
}

void MidiStreamAssembler::Interrupt(std::vector<ReceivedMessage>& complete) {
    if (inSysEx_) Complete(complete);
    FlushStray(complete);
    current_.clear();
    suspect_ = false;
    inSysEx_ = false;
    status_ = 0;
}

void MidiStreamAssembler::Suspect(std::vector<ReceivedMessage>& complete) {
    if (inSysEx_)
        suspect_ = true;
    else
        Interrupt(complete);
}

void MidiStreamAssembler::Feed(const uint8_t* bytes, size_t count,
                               std::vector<ReceivedMessage>& complete) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0xF8) continue;  // real time: never part of another message

        if (b == 0xF7) {
            if (inSysEx_) {
                current_.push_back(static_cast<char>(b));
                Complete(complete);
            } else if (!stray_.empty()) {
                stray_.push_back(static_cast<char>(b));
                FlushStray(complete);
            }
            current_.clear();
            inSysEx_ = false;
            continue;
        }
        if (b >= 0x80) {
            // Any other status ends a System Exclusive message that has not seen its F7.
            if (inSysEx_) Complete(complete);
            FlushStray(complete);
            if (b == 0xF0) {
                current_.assign(1, static_cast<char>(b));
                inSysEx_ = true;
                status_ = 0;
                continue;
            }
            inSysEx_ = false;
            // System common messages cancel running status; channel messages set it.
            status_ = b;
            dataBytes_ = DataBytesOf(b);
            current_.assign(1, static_cast<char>(b));
            if (dataBytes_ == 0) {
                Complete(complete);
                status_ = 0;
            }
            continue;
        }

        // A data byte.
        if (inSysEx_) {
            current_.push_back(static_cast<char>(b));
            continue;
        }
        if (status_ == 0) {
            stray_.push_back(static_cast<char>(b));
            continue;
        }
        if (current_.empty()) current_.assign(1, static_cast<char>(status_));
        current_.push_back(static_cast<char>(b));
        if (current_.size() == dataBytes_ + 1) {
            Complete(complete);
            if (status_ >= 0xF0) status_ = 0;
        }
    }
}

}  // namespace qorvane
