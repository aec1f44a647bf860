/*
 * Checks the frame and the data bytes of a System Exclusive message and reports one that failed;
 * neither function sends or changes the message.
 */
#include "core/link/outgoing_sysex.h"

#include <iostream>

#include "core/core_state.h"
#include "core/shell/status_bar.h"

namespace qorvane {

std::optional<std::string> UnsendableSysExReason(const Bytes& message) {
    const long length = static_cast<long>(message.size());
    // A lone F0 gets this reason too, because the length is tested first.
    if (length < 2 || GetByte(message, 1) != 0xF0) return "it does not start with F0";
    if (GetByte(message, length) != 0xF7) return "it does not end with F7";
    // Positions count from 1, so this covers what lies between F0 and F7; for F0 F7 (length 2) it
    // makes no pass.
    for (long i = 2; i < length; ++i) {
        const int b = GetByte(message, i);
        if (b >= 0x80)
            return "byte " + std::to_string(i) + " is " + HexText(GetSpan(message, i, 1)) +
                   "h, above 7Fh";
    }
    return std::nullopt;
}

void ReportUnsendableSysEx(CoreState& state, const Bytes& message, const std::string& reason) {
    ++state.link.UnsentFaultyMessages;
    SetStatusText(state, StatusPanel::A, "Program fault: message not sent, " + reason);
    std::cerr << "qorvane: program fault: System Exclusive message not sent, " << reason << ": "
              << HexText(message) << std::endl;
}

}  // namespace qorvane
