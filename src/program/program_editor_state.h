#pragma once
// Everything the Program editor keeps for the whole run: the edit buffer, the descriptor tables,
// and the page state that the appliers write and the pages read.
// One instance lives in AppState as `program`.
#include <array>
#include <map>

#include "program/multisample_selector.h"
#include "program/program_descriptors.h"
#include "program/program_edit_buffer.h"
#include "program/program_summary.h"
#include "program/section_edit_menu.h"

namespace qorvane {

// ProgramOscillatorMode values (3 is possible from the record's two bits and has no name).
enum ProgramOscillatorModeValue : int { OscModeSingle = 0, OscModeDouble = 1, OscModeDrum = 2 };

struct ProgramEditing {
    ProgramEditBuffer EditBuffer;
    ProgramDescriptorTables Descriptors;

    int ProgramOscillatorMode = OscModeSingle;
    // The arpeggiator on/off of the program (bit 0 of byte 4 of the arpeggio settings).
    int ProgramArpSwitch = 0;
    // [0 high, 1 low][oscillator]
    std::array<std::array<int, 2>, 2> OscBankSelect{};
    std::array<std::array<int, 2>, 2> OscMultisampleNumbers{};
    // One 0/1 flag per EffectSlot 0..6: the effect's on/off switch.
    std::array<int, 7> EffectSwitches{};

    // The envelopes as the graphs draw them: levels as level - 99, times as the time.
    std::array<std::array<int, 8>, 2> AmpEgGraphPoints{};     // [oscillator][parameter 0..7]
    std::array<std::array<int, 9>, 2> FilterEgGraphPoints{};  // [oscillator][parameter 0..8]
    std::array<int, 6> PitchEgGraphPoints{};                  // [parameter 0..5]

    // Switch states of the pages, indexed by the parameter number of the switch.
    std::array<std::array<int, 2>, 9> OscSwitchStates{};                  // [2,3,7,8][osc]
    std::array<std::array<std::array<int, 2>, 2>, 11> LfoSwitchStates{};  // [1,10][lfo][osc]
    std::array<std::array<int, 2>, 13> PitchSwitchStates{};               // [11,12][osc]
    std::array<int, 16> CommonSwitchStates{};                             // [3,5,6,8,14,15]
    std::array<std::array<int, 2>, 26> FilterEgSwitchStates{};            // [15..25][osc]
    std::array<std::array<int, 2>, 25> AmpEgSwitchStates{};               // [14..24][osc]
    std::array<int, 18> PitchEgSwitchStates{};                            // [12..17]

    // Signed octave offset that the drum editors add to an auditioned key; oscillator 1's octave.
    int DrumAuditionOctave = 0;

    // The section last shown or chosen in a section edit menu, and copied sections by key.
    int SectionKey = 0;
    std::map<int, Bytes> SectionClipboard;
    // Per SectionKey the compare reference, the kept edit and the toggle of "C&ompare".
    std::map<int, SectionComparePair> SectionCompareBuffer;

    // The multisample that the selector sets, chosen by the editor panel before it opens it.
    MultisampleTarget MultisampleSelectorTarget;

    // The summary of the program last shown by the properties window.
    Dirodu_Prog_Class ProgramSummary;

    // Tops of the oscillator page's sections 0..4 in twips, where the panel's jumps scroll to.
    std::array<int, 5> OscillatorPageSectionTops{};
};

}  // namespace qorvane
