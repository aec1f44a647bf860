#pragma once
// What the controls of the Program editor panel do, apart from drawing: the sends of the mode
// labels, effect switches, sends and returns and the arpeggiator switch, and the windows the
// panel opens (multisample selector, detail windows, arpeggiator, drum kit editor; the effect
// windows open through the effect editor's `OpenEffectWindow`). Every send is followed by the
// loopback, which redraws the panel.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// The oscillator mode SINGLE (0), DOUBLE (1) or DRUM (2).
void SendOscillatorMode(AppState& state, int mode);

// Flip the shared flag at once and send the new value.
void ToggleInsertEffectSwitch(AppState& state);            // EffectSwitches[0], IFX 1
void ToggleMasterEffectSwitch(AppState& state, int slot);  // EffectSwitches[5] or [6]
void ToggleArpeggiatorSwitch(AppState& state);             // ProgramArpSwitch

// IFX 1 send 1 (element 0) or send 2 (element 1); MFX 1 (element 80) or MFX 2 (81) return.
void SendInsertSend(AppState& state, int element, int value);
void SendMasterReturn(AppState& state, int element, int value);

// The multisample selector for the high or low multisample of an oscillator: the target is set
// and the selector shown. A low multisample in DRUM mode does nothing.
// (The detail windows open through the ShowProgramDetailWindow hook, which keeps one open.)
void OpenMultisampleSelector(AppState& state, int oscillator, bool high);

// The drum kit list: the user kits, then the GM kits, by their display names.
std::vector<std::string> DrumKitListNames(const AppState& state);
// The kit a DRUM program plays (its oscillator 1's high multisample), as an entry of that list;
// -1 for another oscillator mode or a number that names no kit.
int ProgramDrumKitInUse(const AppState& state);

// The drum kit editor: shown with the current kit; a GM kit is ROM, so the user is told and the
// editor is disabled; a user kit is enabled and requested from the instrument.
void OpenDrumKitEditor(AppState& state);

// The text shown when a GM kit is opened in the drum kit editor.
std::string RomDrumKitMessage(const AppState& state);

}  // namespace qorvane
