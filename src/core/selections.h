#pragma once
// What the user has chosen as current: the program and combination positions, the drum kit,
// the pattern, the oscillator and the timbre. Bank windows write them; senders and editors read.

namespace qorvane {

struct ItemPosition {
    int bank = 0;
    int number = 0;
};

struct CurrentSelections {
    ItemPosition CurrentProgramPosition;
    ItemPosition CurrentCombinationPosition;
    int CurrentDrumKit = 0;
    int CurrentPattern = 0;
    int CurrentOscillator = 0;
    int CurrentTimbre = 0;
};

}  // namespace qorvane
