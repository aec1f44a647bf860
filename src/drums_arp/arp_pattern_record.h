#pragma once
// The arpeggio pattern record and its parameter change (6Dh): how one field of a user pattern in
// the `PatternStore` is written, as sent by the pattern editors and looped back, or as received
// from the instrument (queued, applied at the next tick); the names of pattern tones; and the
// Initialize command. What a change shows goes out as notifications to the pattern step editor
// (`EditorView::PatternStepEditor`), only when the change names the pattern it shows.
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// `ArpPatternRecord`: 320 bytes. Name 1-16; byte 17 Octave Motion (bits 0-1), Type (2-3), Fixed
// Note on (4), Fixed Note Mode (5); 18 Length; 21-32 the twelve tone notes; from 33 the 48
// `ArpStep`s of 6 bytes: pitch (signed), gate, velocity (128 "KEY"), flam (signed), tones 9-12
// (bits 0-3), tones 1-8 (bits 0-7).
inline constexpr int ArpPatternCommonByte = 17;
inline constexpr int ArpPatternLengthByte = 18;
inline constexpr int ArpToneNoteByte = 21;  // + tone
inline constexpr int ArpStepCount = 48;
inline constexpr int ArpToneCount = 12;
inline constexpr int ArpStepSize = 6;
// Byte of `field` (1 pitch .. 6 tones 1-8) of step s (0..47).
inline constexpr int ArpStepByte(int step, int field) {
    return 33 + ArpStepSize * step + field - 1;
}

// The value of a stored signed step byte (pitch, flam): above 99 means value - 256.
int ArpStepSigned(int stored);

// Label of a pattern tone by `Settings::PatternMapChoice` (the tone map source): 0 the note
// name; 1..33 the note name, " : " and the drum sounds of that key in kit source - 1; any other
// source the note number.
std::string ArpToneName(const AppState& state, int note);

// One `ArpParameterChange` payload (message bytes 6..14: arpeggiator, pattern hi, pattern lo,
// step, tone, 0, parameter, value hi, value lo) applied to the stored user pattern. A pattern
// beyond the user patterns, a step beyond 47 or a tone beyond 11 changes nothing; values are
// reduced to their field. Fills the `ApplyArpParameterChange` hook through `ConnectArpPatterns`.
void ApplyArpParameterChange(AppState& state, const Bytes& payload);
// The parts it dispatches to, by parameter: 0-5 common fields, 6-9 step values, 10-21 tone bits.
void ApplyArpPatternCommon(AppState& state, int pattern, int parameter, int tone, int value);
void ApplyArpStepPitch(AppState& state, int pattern, int step, int hi, int lo);
void ApplyArpStepGate(AppState& state, int pattern, int step, int hi, int lo);
void ApplyArpStepVelocity(AppState& state, int pattern, int step, int hi, int lo);
void ApplyArpStepFlam(AppState& state, int pattern, int step, int hi, int lo);
void ApplyArpStepTone(AppState& state, int pattern, int tone, int step, int lo);

// "&Initialize Pattern" on the `CurrentPattern`: a user pattern only, after the user confirmed,
// is sent as the initial pattern with loopback, so store, lists and working file follow.
void InitializeArpPattern(AppState& state);
// The pattern edit commands, any case: "a" Initialize; "s", "p", "v", "g", "f" the step
// editor's resets (its `ResetArpPattern` hook). Others do nothing.
void ArpEditCommand(AppState& state, char letter);

// Fills `ApplyArpParameterChange`.
void ConnectArpPatterns(AppState& state);

}  // namespace qorvane
