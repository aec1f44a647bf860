#pragma once
// What the drum kit windows keep for the whole run besides the kits themselves (which live in
// `EditorMemory`): the key being edited, where the sample chooser sends, what it shows, and
// which half of the kit list is open. One instance lives in AppState as `drums`.
namespace qorvane {

struct DrumKitEditing {
    // The key 0..127 of the `CurrentDrumKit` that the drum key editor shows.
    int CurrentDrumKey = 0;
    // The sample chooser's target: the drum parameter of the sample number, 1 (high) or 12
    // (low); the bank parameter is the one before.
    int DrumVoiceTarget = 1;
    // The sample bank the chooser lists (0 ROM, 1 RAM, 127 EX, 2..10 boards) and its order.
    int DrumVoiceBank = 0;
    bool DrumVoiceAlphabetical = false;
    // Which kits the Drum Kits window's list holds: 0 the user kits, 1 the GM kits, -1 not filled.
    int KitListTag = -1;
    bool KitListShown = false;
};

}  // namespace qorvane
