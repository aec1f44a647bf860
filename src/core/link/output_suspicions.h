#pragma once
// What the system does when the MIDI output suspects that messages did not arrive whole. The
// output cannot know (a JACK server reports an overrun, not what the far end got); the
// instrument's answers can. So a job that waits for answers decides by them, and outside a job,
// where nobody waits, a suspected System Exclusive message is sent again once, silently. Only a
// second suspicion of the same message reaches the user: in the status bar, and in one message
// box at a time.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Outside a job: each suspected message is sent again once; one already sent again is told.
void ResendSuspected(CoreState& state, const std::string& why, const std::vector<Bytes>& suspected);

// The output has sent everything it was given: what it suspects next is a first suspicion.
void OutputSettled(CoreState& state);

// The MIDI system itself is gone (no server, no sequencer): the user is told once, and the
// system works as off line until a device is chosen in Midi Setup.
extern const char* const NoMidiSystemText;
void TellNoMidiSystem(CoreState& state, const std::string& why);

}  // namespace qorvane
