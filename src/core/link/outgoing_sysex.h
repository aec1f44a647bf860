#pragma once
// The last check of every System Exclusive message before it leaves. A byte of 80h or more
// between F0 and F7 is a status byte to the instrument: it ends the message early (F7) or turns
// the rest into something else, so the instrument would take a cut or changed message while the
// system's own copy took the whole one. Such a message is a fault of the program: it is not
// sent, neither whole nor cut, and the fault is reported.
#include <optional>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Why a message cannot be sent: it does not start with F0, does not end with F7, or holds a
// byte of 80h or more between them (the first such byte is named). Nothing for a whole message.
std::optional<std::string> UnsendableSysExReason(const Bytes& message);

// Reports a message that was not sent: on the status bar and, with the message's bytes, in the
// error log (the program's standard error). Counts it in `LinkState::UnsentFaultyMessages`.
void ReportUnsendableSysEx(CoreState& state, const Bytes& message, const std::string& reason);

}  // namespace qorvane
