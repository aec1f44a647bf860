#pragma once
// A keyboard player host that does nothing, for tests whose windows need a player but not its
// effects; `mode` is the CurrentMode it reports.
#include <string>

#include "core/shell/keyboard_player.h"

namespace qorvane {

struct QuietKeyboardHost : KeyboardPlayerHost {
    explicit QuietKeyboardHost(int currentMode = 3) : mode(currentMode) {}
    void SendShortMessage(int, int, int) override {}
    void ShowStatus(const std::string&) override {}
    std::string NoteName(int) override { return {}; }
    void SetPianoKeyBorder(int, bool) override {}
    void SetPlayModeCaption(const std::string&) override {}
    void SetChannelSlider(int) override {}
    void ShowMidiSetup() override {}
    void ShowModeByKey(int) override {}
    void TogglePiano() override {}
    void TakeSnapshot() override {}
    void ShowSnapshots() override {}
    void ShowJoystick() override {}
    void ShowControllerPanel() override {}
    void ShowGlobalSettings() override {}
    void MenuShort(int, int) override {}
    int CurrentMode() override { return mode; }
    int GlobalChannel() override { return 0; }
    int mode;
};

}  // namespace qorvane
