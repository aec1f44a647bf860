#pragma once
// What the user has chosen as current: the program and combination positions, the drum kit,
// the pattern, the oscillator, the timbre and the arpeggiator. Bank windows write them; senders
// and editors read.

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
    // The song track 0..15 being edited.
    int CurrentTrack = 0;
    // The arpeggiator (0 A, 1 B) that the Arpeggiator window shows in the Combination and
    // Sequencer modes.
    int CurrentArpeggiator = 0;
    // The step 0..47 whose values the pattern step editor's captions show.
    int ShownArpStep = 0;
};

}  // namespace qorvane
