#pragma once
// What the controls of the combination editor control send, apart from drawing, for any family
// of the editor (the song's control sends the same on its own pages and mode): the timbre
// sliders, solo, the effect and arpeggiator strips and the openers of the shared windows. Every
// send is followed by the loopback, which redraws the control.
#include <vector>

#include "combination/timbre_family.h"

namespace qorvane {

struct AppState;

// Slider row `row` of part `part` (TimbreRowMap) with `value`, on the part's page.
void SendTimbreRow(AppState& state, const TimbreFamily& family, int part, int row, int value);

// Solo lasts while a solo switch is held: the press keeps every part's level (its grid text in
// the Level column) and sends level 0 for every other part; the end sends the kept levels back.
// The end may be reached more than once (release, lost mouse): only the first one sends, so the
// other parts never stay silent and never get their level twice.
struct SoloMemory {
    int part = -1;  // the soloed part while held, else -1
    std::vector<int> levels;
};
void StartSolo(AppState& state, const TimbreFamily& family, SoloMemory& solo, int part);
void EndSolo(AppState& state, const TimbreFamily& family, SoloMemory& solo);

// IFX 1's switch (slot 0) or a master effect's (5, 6): the editor's shared flag flips at once
// (0 becomes 1, anything else 0) and the new state is sent.
void ToggleTimbreEffectSwitch(AppState& state, int slot);
// `InsertS`(element): send 1 (even element) or send 2 (odd) of insert slot element / 2.
void SendTimbreInsertSend(AppState& state, int element, int value);
// `TPs`(80) or (81): the return level of MFX 1 or MFX 2.
void SendTimbreMasterReturn(AppState& state, int element, int value);

// The arpeggiator strip: the tempo (`TPs`(96)) and the switches `ArpS`(0) on, (1) run A,
// (2) run B, each flipped at once in ArpSwitchStates and sent.
void SendArpeggiatorTempo(AppState& state, const TimbreFamily& family, int value);
void ToggleTimbreArpSwitch(AppState& state, const TimbreFamily& family, int index);
// The Arpeggiator window for arpeggiator 0 (A) or 1 (B).
void OpenTimbreArpeggiator(AppState& state, int which);

}  // namespace qorvane
