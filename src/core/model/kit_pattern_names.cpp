/*
 * Turns a kit or pattern index into the text shown for it, from fixed tables for the GM kits and
 * preset patterns and from `EditorMemory` for the user ones. The fixed ranges are tested first,
 * and an index that fits neither source gives an empty string.
 */
#include "core/model/kit_pattern_names.h"

#include <array>

#include "core/core_state.h"
#include "core/shared_helpers.h"

namespace qorvane {

std::string DrumKitName(const CoreState& state, int kit) {
    static const std::array<const char*, 9> gm = {
        " (GM) STANDARD", " (GM) ROOM",  " (GM) POWER",     " (GM) ELECTRONIC", " (GM) ANALOG",
        " (GM) JAZZ",     " (GM) BRUSH", " (GM) ORCHESTRA", " (GM) SFX"};
    int last = state.model.LastUserKit;
    // With `LastUserKit` 23, kit 24 takes entry 0 and gives "24 (GM) STANDARD", and kit 32 gives
    // "32 (GM) SFX". The table texts bring their own leading blank.
    if (kit > last && kit <= last + static_cast<int>(gm.size()))
        return std::to_string(kit) + gm[static_cast<size_t>(kit - last - 1)];
    if (kit < 0 || kit >= static_cast<int>(state.EditorMemory.DrumKitStore.size())) return {};
    return ThreeDigits(kit) + " " +
           GetSpan(state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)], 1, 16);
}

std::string ArpPatternName(const CoreState& state, int pattern) {
    static const std::array<const char*, 5> presets = {"P00 UP", "P01 DOWN", "P02 ALT1", "P03 ALT2",
                                                       "P04 RANDOM"};
    if (pattern >= 0 && pattern < static_cast<int>(presets.size()))
        return presets[static_cast<size_t>(pattern)];
    if (pattern < 0 || pattern >= static_cast<int>(state.EditorMemory.PatternStore.size()))
        return {};
    // Only the printed number is shifted by the presets: pattern 5 shows as "000" but its name is
    // read from store index 5.
    return ThreeDigits(pattern - static_cast<int>(presets.size())) + " " +
           GetSpan(state.EditorMemory.PatternStore[static_cast<size_t>(pattern)], 1, 16);
}

}  // namespace qorvane
