#pragma once
// The three text panels of the main window's status bar. The engine writes the texts here and
// tells the window through the `StatusBarChanged` hook; the window only shows them.
#include <string>

namespace qorvane {

struct CoreState;

struct StatusBarText {
    std::string StatA;  // the last message in hexadecimal, or other short reports
    std::string StatB;  // " SYSEX SIZE: " and the length of the last dispatched message
    std::string StatC;  // " ACK" or " ERR" after the instrument's answers
};

enum class StatusPanel { A, B, C };

void SetStatusText(CoreState& state, StatusPanel panel, const std::string& text);

}  // namespace qorvane
