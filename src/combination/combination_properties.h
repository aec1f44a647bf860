#pragma once
// The combination summary that the combination properties window `PROP_CMB`, the source side of
// the Combination Arranger and the combination library draw: FillCombinationProperties parses
// the data into the window's combination object and says what each control shows. Windows apply
// the result to their controls (`CMBLab`, `CHProgram`, `CmbPname`, `CmbPCat`, `ParV`, `ParS`,
// `ArpS`, `bpm`) and keep nothing else.
#include <array>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;
struct SynthMemory;
class Dirodu_Combi_Class;

struct CombinationProperties {
    // Per timbre: " " + bank text + ":" + number + "  " + program name, and " " + its program's
    // category; bright (CMBLab 00FF00, CHProgram 00C000) for a timbre whose status is 0, both
    // dark green (008000) otherwise. Colours are 0xRRGGBB.
    std::array<std::string, 8> CMBLab, CHProgram;
    std::array<int, 8> CMBLabColour{}, CHProgramColour{};
    std::string CmbPname, CmbPCat;
    // ParV / ParS 0..4 the insert effects (only the first `insertCount` are drawn), 5..6 the
    // master effects: " " + the type name, and the on/off state of its switch picture.
    std::array<std::string, 7> ParV;
    std::array<int, 7> ParS{};
    int insertCount = 1;
    // ParV(98) and ParV(108) the patterns of arpeggiators A and B; ArpS(0) the arpeggiator
    // switch, ArpS(1..2) whether A and B run; the tempo text.
    std::string ParV98, ParV108;
    std::array<int, 3> ArpS{};
    std::string bpm;
};

// Initialize(data) on the object, then the summary it gives; nothing (and the object as it
// was) for data that is not a whole combination record or bundle.
std::optional<CombinationProperties> FillCombinationProperties(const AppState& state,
                                                               Dirodu_Combi_Class& combination,
                                                               const Bytes& data);

// The combination that the properties window shows for (bank, number) of a memory: its
// `CurrentCombinationRecord` for bank -1, else the store entry; null when that is not a whole
// record, so an empty or damaged entry opens nothing.
const Bytes* CombinationPropertiesData(const AppState& state, const SynthMemory& memory, int bank,
                                       int number);

}  // namespace qorvane
