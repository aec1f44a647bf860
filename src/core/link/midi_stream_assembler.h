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

// A message as an input joined it. `suspect`: while it arrived the input suspected that it had
// missed some bytes (a cycle that ran late) but saw no sign of it; its bytes are joined on as
// they came, and a receiver takes it only where nothing else can have been joined into it (the
// awaited answer) and its length proves it whole.
struct ReceivedMessage {
    Bytes bytes;
    bool suspect = false;
    bool operator==(const ReceivedMessage&) const = default;
};

// True for what the assembler hands on of a System Exclusive message that lost a piece: one
// that begins with F0 and does not end with F7, or bytes that begin with a data byte.
bool IsCutMessage(const Bytes& message);

class MidiStreamAssembler {
  public:
    // Takes the next `count` bytes of the stream and appends every message they complete to
    // `complete`: System Exclusive from F0 to F7, channel and system common messages with their
    // status and data bytes (running status is expanded). Real-time bytes (F8h-FFh) are dropped
    // wherever they stand. What is left of a System Exclusive message that lost a piece comes
    // out cut (see IsCutMessage): one cut short by a new F0 or another status byte without its
    // F7, data bytes without a status (a message whose start was lost) as they came, up to and
    // with the F7 that ends them. Up to two data bytes without a status and without an F7 are
    // dropped.
    void Feed(const uint8_t* bytes, size_t count, std::vector<ReceivedMessage>& complete);

    // Bytes were lost here (the input missed some): a System Exclusive message under way comes
    // out cut, and nothing before the gap joins anything after it.
    void Interrupt(std::vector<ReceivedMessage>& complete);

    // Bytes may have been lost here, but nothing shows they were (a cycle ran late, and a late
    // cycle of the whole server loses nothing): a System Exclusive message under way is joined
    // on and comes out suspect. Anywhere else this is a gap as `Interrupt` takes it.
    void Suspect(std::vector<ReceivedMessage>& complete);

    // Forgets a message that is not complete yet (the port was closed or re-opened).
    void Reset();

  private:
    void FlushStray(std::vector<ReceivedMessage>& complete);
    // Hands on the message under way, its suspicion with it, and starts afresh.
    void Complete(std::vector<ReceivedMessage>& complete);

    Bytes current_;
    // The input suspected a loss while the System Exclusive message under way arrived.
    bool suspect_ = false;
    // Data bytes that arrived with no status to belong to.
    Bytes stray_;
    bool inSysEx_ = false;
    // The status that data bytes belong to (running status), 0 when none, and how many data
    // bytes a message with it carries.
    uint8_t status_ = 0;
    size_t dataBytes_ = 0;
};

}  // namespace qorvane
