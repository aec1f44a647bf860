#pragma once
// The system with the drum kit editor joined to a simulated instrument: every kit of the store
// holds a whole record (the GM kits a fixture of their own), and the instrument's memory is
// filled. The starting point of the drum kit journeys and window tests.
#include <tuple>
#include <vector>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "drums_arp/drum_kit_editor.h"
#include "support/link_rig.h"

namespace qorvane {

struct DrumKitRig : LinkRig {
    explicit DrumKitRig(uint32_t seed = 1618) {
        ConnectDrumKitEditor(state);
        instrument.FillMemory(seed);
        InMode(ModeGlobal);  // where kits are edited
        const ModelSetup& m = state.model;
        for (int k = 0; k <= m.LastUserKit + m.GmDrumKitCount; ++k) {
            Bytes kit(static_cast<size_t>(m.DrumKitRecordSize), '\0');
            PutSpan(kit, 1, PadName(k > m.LastUserKit ? "GM Kit " + std::to_string(k)
                                                      : "Kit " + std::to_string(k)));
            state.EditorMemory.DrumKitStore[static_cast<size_t>(k)] = kit;
        }
    }

    // Every drum parameter change sent since the last ClearSent, as (kit, key, parameter, value).
    using SentChange = std::tuple<int, int, int, int>;
    std::vector<SentChange> SentDrumChanges() const {
        std::vector<SentChange> out;
        for (const Bytes& m : transport.Sent()) {
            if (m.size() != 12 || GetByte(m, 5) != SysExFunction::DrumKitParameterChange) continue;
            out.emplace_back(GetByte(m, 6), GetByte(m, 7), GetByte(m, 9),
                             JoinParamValue(GetByte(m, 10), GetByte(m, 11)));
        }
        return out;
    }
    Bytes& Kit(int kit) { return state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)]; }
    Bytes Key(int kit, int key) { return GetSpan(Kit(kit), 17 + 32 * key, 32); }
};

}  // namespace qorvane
