#include "core/model/model_layouts.h"

#include "core/app_state.h"
#include "core/model/initial_records.h"

namespace qorvane {

namespace {

// IFX 2-5 of the five-insert-effect layout: four blocks of 24 bytes after the name and IFX 1.
constexpr long ExtraInsertEffectsStart = 41;
constexpr long ExtraInsertEffectsLength = 96;

}  // namespace

void ConvertProgramRecordLayout(int modelCode, const Bytes& record, Bytes& result) {
    Bytes head = GetSpan(record, 1, ExtraInsertEffectsStart - 1);
    if (modelCode == 99) {
        result = head + GetTail(record, ExtraInsertEffectsStart + ExtraInsertEffectsLength);
    } else {
        result = head +
                 GetSpan(MakeInitialProgram(modelCode), ExtraInsertEffectsStart,
                         ExtraInsertEffectsLength) +
                 GetTail(record, ExtraInsertEffectsStart);
    }
}

float SumAllDataImageSize(const AppState& state) {
    const ModelSetup& m = state.model;
    return static_cast<float>(state.EditorMemory.GlobalLength) +
           static_cast<float>(m.ProgramBankCount) * static_cast<float>(m.ProgramBankImageSize) +
           static_cast<float>(m.CombinationBankCount) *
               static_cast<float>(m.CombinationBankImageSize) +
           static_cast<float>(m.DrumKitBlockSize) + static_cast<float>(m.PatternBlockSize);
}

}  // namespace qorvane
