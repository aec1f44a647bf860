/*
 * Converts program and combination records between the two layouts by cutting out or inserting one
 * block of bytes, and adds up the size of a full memory image. Both public converters go through
 * `ConvertLayout` and differ only in the narrow size they hand it.
 */
#include "core/model/model_layouts.h"

#include "core/core_state.h"
#include "core/model/initial_records.h"

namespace qorvane {

namespace {

// IFX 2-5 of the five-insert-effect layout: four blocks of 24 bytes after the name and IFX 1.
constexpr long ExtraInsertEffectsStart = 41;
// 4 x 24 bytes, so the extra effects fill bytes 41 to 136.
constexpr long ExtraInsertEffectsLength = 96;

// Both record kinds differ only by the four extra insert effects after byte 40.
void ConvertLayout(bool wide, long narrowSize, const Bytes& record, Bytes& result) {
    const long size = static_cast<long>(record.size());
    const long wideSize = narrowSize + ExtraInsertEffectsLength;
    if (size != narrowSize && size != wideSize) {
        result.clear();
        return;
    }
    if (size == (wide ? wideSize : narrowSize)) {
        result = record;
        return;
    }
    // Bytes 1 to 40, the 16-byte name and the 24 bytes of IFX 1, are the same in both layouts.
    Bytes head = GetSpan(record, 1, ExtraInsertEffectsStart - 1);
    if (wide) {
        static const Bytes blocks = [] {
            Bytes b;
            for (int i = 0; i < 4; ++i) b += MakeInitialIfxBlock();
            return b;
        }();
        // For a program: 40 + 96 + 404 bytes = 540.
        result = head + blocks + GetTail(record, ExtraInsertEffectsStart);
    } else {
        // The tail starts at byte 137, so a 540-byte program becomes 40 + 404 = 444 bytes.
        result = head + GetTail(record, ExtraInsertEffectsStart + ExtraInsertEffectsLength);
    }
}

}  // namespace

void ConvertProgramRecordLayout(int modelCode, const Bytes& record, Bytes& result) {
    ConvertLayout(IsWideLayoutModel(modelCode), NarrowProgramRecordSize, record, result);
}

void ConvertCombinationRecordLayout(int modelCode, const Bytes& record, Bytes& result) {
    ConvertLayout(IsWideLayoutModel(modelCode), NarrowCombinationRecordSize, record, result);
}

float SumAllDataImageSize(const CoreState& state) {
    const ModelSetup& m = state.model;
    // 850 + 4 x 56832 + 3 x 45056 + 98688 + 69120 = 531154, which a float still holds exactly.
    return static_cast<float>(state.EditorMemory.GlobalLength) +
           static_cast<float>(m.ProgramBankCount) * static_cast<float>(m.ProgramBankImageSize) +
           static_cast<float>(m.CombinationBankCount) *
               static_cast<float>(m.CombinationBankImageSize) +
           static_cast<float>(m.DrumKitBlockSize) + static_cast<float>(m.PatternBlockSize);
}

}  // namespace qorvane
