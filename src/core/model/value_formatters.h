#pragma once
// Turn one raw parameter value, as the instrument stores it, into the text that every editor,
// parameter list, summary and the global settings window show beside its control, so that a
// value reads the same in every window. Pure functions: no state, no failure. A value that a
// formatter has no text for gives the empty text unless its comment says otherwise. Numbers are
// decimal without leading zeros or plus signs.
#include <string>

namespace qorvane {

// Switches and word lists.
std::string FormatOnOff(int value);            // 0, 1: "OFF", "ON"
std::string FormatEnableSwitch(int value);     // 0, 1: "DIS", "ENA"
std::string FormatArpResolution(int value);    // 0..5: "16T", "16", "8T", "8", "4T", "4"
std::string FormatChainDirection(int value);   // 0, 1: "MFX 1 -> MFX 2", "MFX 2 -> MFX 1"
std::string FormatTimbreStatus(int value);     // 0..3: "INT", "OFF", "EXT", "EXT2"
std::string FormatOscSelect(int value);        // 0..2: "BOTH", "OSC1", "OSC2"
std::string FormatForceOscMode(int value);     // 0..3: "Prg", "Poly", "Mono", "Mono Leg"
std::string FormatArpAssign(int value);        // 0..2: "OFF", "A", "B"
std::string FormatSwitchMode(int value);       // 0, 1: "TOGGLE", "MOMENT"
std::string FormatVoiceAssignMode(int value);  // 0, 1: "POLY", "MONO"
std::string FormatOscillatorMode(int value);   // 0..2: "SINGLE", "DOUBLE", "DRUM"
std::string FormatNotePriority(int value);     // 0..2: "Low", "High", "Last"
std::string FormatFilterType(int value);       // 0, 1: "LPF+RESO", "LPF+HPF"
std::string FormatOctaveMotion(int value);     // 0..3: "UP", "DOWN", "BOTH", "PARALLEL"
std::string FormatArpPatternType(int value);   // 0..3: "AS PLAYED", "FILL", "RUNNING UP", "UP+DOWN"
std::string FormatFixedNoteMode(int value);    // 0, 1: "AS PLAYED", "ALL TONES"
std::string FormatPolarity(int value);         // 0, 1: "+", "-"
std::string FormatPrePostMidi(int value);      // 0, 1: "preMIDI", "postMIDI"

// Notes and pitch.
// Key name and octave: 0 "C-1", 60 "C4", 127 "G9", above 127 by the same rule; below 0 only the
// multiples of 12 have a text (C and the octave, the division rounded toward zero).
std::string FormatNoteName(int value);
std::string FormatScaleKey(int value);       // 0..11: "C" .. "B"
std::string FormatOctaveFeet(int value);     // -2..1: "32'", "16'", "8'", "4'"
std::string FormatSyncBaseNote(int value);   // 0..7: "16", "8T", "8", "4T", "4", "2T", "2", "1"
std::string FormatPitchSlope(int value);     // any: value x 0.1 with one decimal ("-0.5", "0.0")
std::string FormatSemitoneValue(int value);  // stored byte: 231 "PRG", above 24 value - 256

// Channels, numbers with words.
std::string FormatControlChannel(int value);   // 16 " Global Channel", else " Channel " v + 1
std::string FormatMidiChannel(int value);      // 16 "G", else v + 1
std::string FormatPortamentoTime(int value);   // 0 "OFF", 255 "PRG", else the number
std::string FormatKeySlope(int value);         // 0..15 slopes ("0.5 Oct" .. "6 Oct"), else number
std::string FormatPanValue(int value);         // 0 "RND", "L63".."L1", 64 "CNT", "R1".."R63"
std::string FormatArpVelocity(int value);      // 128 "KEY", 129 "STEP", else the number
std::string FormatArpStepGate(int value);      // 0 "OFF", 101 "LGT", else the number and "%"
std::string FormatArpStepVelocity(int value);  // 128 "KEY", else the number
std::string FormatSampleBankPrefix(int bankCode);  // 0 " ROM:", 1 " RAM:", else " EX :"

// Buses.
std::string FormatTimbreBusSelect(int value);  // 0..13: "DKit", "L/R", "IFX1".."IFX5", 1..4, ...
std::string FormatDrumKitIfxPatch(int value);  // 0..5: "IFX1".."IFX5", "L/R"
std::string FormatBusSelect(int value);        // 0..12: "L/R", "IFX1".."IFX5", 1..4, ...
std::string FormatIfxBusSelect(int value);     // 0..7: "L/R", 1..4, "1/2", "3/4", "OFF"

// Master EQ.
std::string FormatEqGain(int value);  // signed half decibels: "-6.0 dB ", "18.0 dB "
// Band 0 low 20 v + 20, 1 mid 100 v + 300, 2 high 100 v + 500, then " Hz " ("1000 Hz ").
std::string FormatEqFrequency(int band, int value);
std::string FormatEqQ(int value);  // 0.5 + v / 10, shortest: "0.5", "1", "1.3", "10"

// Times and tuning.
// Milliseconds and "mS" in four linear ranges (0..25, 26..40, 41..56, 57..96), 97 "KeyOff".
std::string FormatDelayTime(int value);
// The tuning note A for a master tune of -50..50 cents: 440 x 2^(c/1200) Hz to the hundredth,
// e.g. "440.00 Hz".
std::string FormatMasterTune(int cents);

}  // namespace qorvane
