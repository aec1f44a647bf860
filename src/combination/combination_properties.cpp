/*
 * Turns a combination's bytes into the texts, colours and switch states that a window draws, and
 * picks the record to draw. CombinationPropertiesData finds the record and rejects a short one;
 * FillCombinationProperties then parses it into the caller's object and reads every value through
 * that object's getters. The caller keeps the parsed object, while the returned summary holds its
 * own texts.
 */
#include "combination/combination_properties.h"

#include "app/app_state.h"
#include "combination/combination_summary.h"
#include "core/string_false_alarms.h"

namespace qorvane {

namespace {

constexpr int Bright = 0x00FF00;
constexpr int Medium = 0x00C000;
constexpr int Dark = 0x008000;

}  // namespace

std::optional<CombinationProperties> FillCombinationProperties(const AppState& state,
                                                               Dirodu_Combi_Class& combination,
                                                               const Bytes& data) {
    // The getters used below read what Initialize parsed, so nothing may be asked of the object
    // before this succeeds.
    if (!combination.Initialize(state, data)) return std::nullopt;
    const Dirodu_Combi_Class& c = combination;
    CombinationProperties p;
    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        QORVANE_STRING_FALSE_ALARMS_OFF
        p.CMBLab[i] = " " + c.BankName(t) + ":" + c.ProgramNo(t) + "  " + c.ProgramName(t);
        p.CHProgram[i] = " " + c.ProgramCat(t);
        QORVANE_STRING_FALSE_ALARMS_ON
        const bool on = c.StatusOn(t) == 0;
        // The two labels differ only while the timbre is on, and both fall back to the same dark
        // green when it is off.
        p.CMBLabColour[i] = on ? Bright : Dark;
        p.CHProgramColour[i] = on ? Medium : Dark;
    }
    p.CmbPname = c.Name;
    p.CmbPCat = c.Category();
    // The master effects take entries 5 and 6 even where there is one insert effect, so their
    // place does not depend on the model.
    for (int m = 0; m < 2; ++m) {
        QORVANE_STRING_FALSE_ALARMS_OFF
        p.ParV[static_cast<size_t>(5 + m)] = " " + c.MultiFX(m);
        QORVANE_STRING_FALSE_ALARMS_ON
        p.ParS[static_cast<size_t>(5 + m)] = c.MultiFXOn(m);
    }
    // This model has one insert effect; the others five.
    p.insertCount = state.model.ModelCode == 99 ? 1 : 5;
    // With an insertCount of 1 the entries 1 to 4 keep their empty text and 0 state.
    for (int i = 0; i < p.insertCount; ++i) {
        QORVANE_STRING_FALSE_ALARMS_OFF
        p.ParV[static_cast<size_t>(i)] = " " + c.InsertFX(i);
        QORVANE_STRING_FALSE_ALARMS_ON
        p.ParS[static_cast<size_t>(i)] = c.InsertFXOn(i);
    }
    QORVANE_STRING_FALSE_ALARMS_OFF
    p.ParV98 = " " + c.Arpeggio(0);
    p.ParV108 = " " + c.Arpeggio(1);
    QORVANE_STRING_FALSE_ALARMS_ON
    p.ArpS = {c.ArpeggioABOn(), c.ArpeggioOn(0), c.ArpeggioOn(1)};
    p.bpm = c.ArpBpm();
    return p;
}

const Bytes* CombinationPropertiesData(const AppState& state, const SynthMemory& memory, int bank,
                                       int number) {
    const Bytes* data = nullptr;
    // For bank -1 the number is not looked at. Any other bank or number out of range leaves the
    // pointer null.
    if (bank == -1)
        data = &memory.CurrentCombinationRecord;
    else if (bank >= 0 && bank < SynthMemory::BankSlots && number >= 0 &&
             number < SynthMemory::CombinationSlots)
        data = &memory.CombinationStore[static_cast<size_t>(bank)][static_cast<size_t>(number)];
    // Only a whole record: a short one would have its summary read past its end.
    if (!data || static_cast<long>(data->size()) < state.model.CombinationRecordSize) return nullptr;
    // The result points into `memory` and is not a copy, so it must not be kept once that record
    // is replaced.
    return data;
}

}  // namespace qorvane
