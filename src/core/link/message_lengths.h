#pragma once
// The length on the cable of the instrument's messages whose length the model fixes: what the
// answer to a dump request must measure, from F0 to F7. A message the input suspected of a loss
// is taken only at exactly that length, and only as the answer a receive job awaits
// (`IsAwaitedAnswer`): a lost piece makes a message shorter, unless it ran across the end of
// one message into the next and the rest of that one is joined on.
#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// The whole answer to a dump request of `code` (a `RequestCode`; with `wholeBank`, a whole
// program or combination bank); 0 for a code that asks for no dump of a fixed length.
long AnswerLength(const CoreState& state, int code, bool wholeBank);

// The length `message` must have by its header (function byte and the kind of dump it names):
// the dumps of `AnswerLength`, the current program and combination, parameter changes, mode
// messages and acknowledgements; 0 for anything else (the sequencer data, an identity reply, a
// bank beyond the internal ones, a message too short to tell).
long ExpectedMessageLength(const CoreState& state, const Bytes& message);

// Framed as the instrument frames it (F0 42 3n 63 ... F7) and of exactly its expected length:
// what a message the input suspected of a loss must be, besides the awaited answer.
bool ProvenWhole(const CoreState& state, const Bytes& message);

}  // namespace qorvane
