#pragma once
// The link rig with the bulk transfer engine plugged into the receivers and the dispatcher, and
// a record of what the Receive and Transmit windows would have shown.
#include <string>
#include <vector>

#include "combination/combination_banks.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/midi_setup.h"
#include "core/link/timed_transmit.h"
#include "drums_arp/arpeggiator_window.h"
#include "program/program_banks.h"
#include "support/link_rig.h"

namespace qorvane {

struct BulkRig : LinkRig {
    BulkRig() {
        InstallBulkReceiveHooks(state);
        InstallBulkTransmitHooks(state);
        state.hooks.ReceiveWindowChanged = [this](CoreState& s) {
            if (receiveTexts.empty() || receiveTexts.back() != s.bulk.receive.Stat)
                receiveTexts.push_back(s.bulk.receive.Stat);
            receiveProgress.push_back(s.bulk.receive.PBar.Value);
        };
    }

    // The body of a sent System Exclusive message: from the function byte to before F7.
    static Bytes Body(const Bytes& message) {
        return GetSpan(message, 5, static_cast<long>(message.size()) - 5);
    }
    std::vector<Bytes> SentBodies() const {
        std::vector<Bytes> out;
        for (const Bytes& m : transport.Sent()) out.push_back(Body(m));
        return out;
    }

    // The banks, kits and user patterns of `EditorMemory` equal the instrument's.
    bool MemoriesEqual() const { return instrument.memory.HoldsUserDataOf(state.EditorMemory); }
    // Puts a filled memory (`seed`) into `EditorMemory` and fills the instrument anew, so that
    // only a transmit makes them equal again.
    void GiveTheEditorOtherData(uint32_t seed = 77) {
        instrument.FillMemory(seed);
        SynthMemory& mine = state.EditorMemory;
        const InstrumentMemory& theirs = instrument.memory;
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) mine.ProgramStore[b][n] = theirs.programs[b][n];
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n) mine.CombinationStore[b][n] = theirs.combinations[b][n];
        for (int k = 0; k < 24; ++k) mine.DrumKitStore[k] = theirs.kits[k];
        for (int n = 0; n < 216; ++n) mine.PatternStore[5 + n] = theirs.patterns[n];
        instrument.FillMemory(seed + 1);
    }

    // Every status text the Receive window showed, once each as it changed, and every progress
    // bar value.
    std::vector<std::string> receiveTexts;
    std::vector<int> receiveProgress;
};

// An answer the program asks for alone, outside a receive job, through what the user does: the
// item as a box names it, the function byte of its request, the action, and whether the
// system's copy equals the instrument's afterwards.
struct AskedAlone {
    const char* item;
    int request;
    void (*ask)(BulkRig& rig);
    bool (*equal)(const BulkRig& rig);
};

// The current program after a pick, the current combination after a pick, the global data
// after the identity reply, the kit of the drum kit transfer, a pattern of the arpeggiator.
inline const std::vector<AskedAlone>& AnswersAskedAlone() {
    static const std::vector<AskedAlone> kinds = {
        {"Current Program", 0x10,
         [](BulkRig& rig) {
             rig.state.CurrentMode = ModeProgramPlay;
             SelectProgram(rig.state, 1, 5);
         },
         [](const BulkRig& rig) {
             return rig.state.EditorMemory.CurrentProgramRecord ==
                    rig.instrument.memory.programs[1][5];
         }},
        {"Current Combination", 0x19,
         [](BulkRig& rig) {
             rig.state.CurrentMode = ModeCombinationPlay;
             SelectCombination(rig.state, 2, 9);
         },
         [](const BulkRig& rig) {
             return rig.state.EditorMemory.CurrentCombinationRecord ==
                    rig.instrument.memory.combinations[2][9];
         }},
        {"Global Data", 0x0E,
         [](BulkRig& rig) {
             InstallMidiSetupHooks(rig.state);
             PollInstrument(rig.state);
         },
         [](const BulkRig& rig) {
             return rig.state.EditorMemory.GlobalRecord == rig.instrument.memory.global;
         }},
        {"Drum Kit - Int: 3", 0x0D,
         [](BulkRig& rig) {
             rig.state.selection.CurrentDrumKit = 3;
             RequestCurrentDrumKit(rig.state);
             DrumKitTransferTick(rig.state);
         },
         [](const BulkRig& rig) {
             return rig.state.EditorMemory.DrumKitStore[3] == rig.instrument.memory.kits[3];
         }},
        {"Pattern - Int: 7", 0x34,
         [](BulkRig& rig) {
             rig.state.selection.CurrentPattern = rig.state.model.FirstUserPattern + 7;
             ReceiveCurrentArpPattern(rig.state);
         },
         [](const BulkRig& rig) {
             return rig.state.EditorMemory.PatternStore[rig.state.model.FirstUserPattern + 7] ==
                    rig.instrument.memory.patterns[7];
         }},
    };
    return kinds;
}

}  // namespace qorvane
