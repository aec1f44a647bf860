#pragma once
// Turns the bytes that a MIDI input delivers, in whatever pieces they come, into whole messages.
// A backend may hand over a System Exclusive message in several pieces, and a real-time byte
// (clock, active sensing) may land between them or inside one; the instrument's dumps must still
// reach the dispatcher whole and unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

class MidiStreamAssembler {
  public:
    // Takes the next `count` bytes of the stream and appends every message they complete to
    // `complete`: System Exclusive from F0 to F7, channel and system common messages with their
    // status and data bytes (running status is expanded). Real-time bytes (F8h-FFh) are dropped
    // wherever they stand; data bytes without a status are dropped; a System Exclusive message
    // cut short by another status byte is dropped.
    void Feed(const uint8_t* bytes, size_t count, std::vector<Bytes>& complete);

    // Forgets a message that is not complete yet (the port was closed or re-opened).
    void Reset();

  private:
    Bytes current_;
    bool inSysEx_ = false;
    // The status that data bytes belong to (running status), 0 when none, and how many data
    // bytes a message with it carries.
    uint8_t status_ = 0;
    size_t dataBytes_ = 0;
};

}  // namespace qorvane
