#pragma once
// The engine of the Pattern Tone Map `A_Cnt_PatMap`: the twelve tone notes of the current user
// pattern, set one at a time (parameter 5 of the 6Dh change), and how tones are named everywhere
// (`ToneMapSource`, kept as the settings file's pattern map choice): by note, or by the drum
// sounds of one of the 33 drum kits.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// The "Map To" menu: "Key", then the name of every drum kit (user kits, then the GM kits).
std::vector<std::string> ToneMapMenuItems(const AppState& state);

// The notes and names of the twelve tones of the `CurrentPattern`; nothing on a preset pattern,
// whose tones are not kept.
struct ToneMapView {
    std::array<int, 12> notes{};
    std::array<std::string, 12> names;
};
std::optional<ToneMapView> ToneMapViewOf(const AppState& state);
// `Show_Me`: the same, and the step editor's tone labels renamed by it.
std::optional<ToneMapView> ShowToneMap(AppState& state);

// A tone's slider or a key of the keyboard: the note sent for tone t (not while a refresh runs,
// nothing on a preset).
void SendToneNote(AppState& state, int tone, int note);
// A "Map To" choice: the tones are named by it from now on, here and in the step editor; nothing
// is sent.
void ChooseToneMapSource(AppState& state, int source);

}  // namespace qorvane
