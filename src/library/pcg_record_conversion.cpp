/*
 * Moves records between a PCG file image and the form the current model uses. Reading takes record
 * `n` of the bank selected in the state, cuts its bytes out of the image and converts them to the
 * model's layout; pasting goes the other way, converting to the layout of the image's product
 * before writing in place. Whole banks are converted record by record, and pattern and drum kit
 * data are gathered from their chunks or fitted to the model's block size. The selected bank is
 * shared state: single reads and pastes depend on it, and attaching programs to a combination
 * changes it for a while.
 */
#include "library/pcg_record_conversion.h"

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "core/model/model_layouts.h"
#include "library/all_data_file.h"
#include "library/pcg_file.h"

namespace qorvane {

namespace {

constexpr int BankRecords = 128;
constexpr long KitSize = 4112;
constexpr long PatternSize = 320;

// Asked before the bank indexes an offset array: a negative bank, cast to `size_t`, would become a
// huge index.
bool SelectedBank(int bank, int count) { return bank >= 0 && bank < count; }

// Record n of a bank of the image: its bytes as the file holds them (short at the end).
// A bank that could not be placed (offset 0) has none.
Bytes ImageRecord(const PcgImage& image, long offset, long recordSize, int n) {
    if (offset == 0) return {};
    return PcgRange(image.FileData, offset + n * recordSize, recordSize);
}

// Converts `record` for the image's product and writes it over record `n`. False means nothing was
// written.
bool Paste(PcgImage& image, long offset, long recordSize, int n, const Bytes& record,
           void (*convert)(int, const Bytes&, Bytes&)) {
    if (offset == 0 || n < 0 || n >= BankRecords) return false;
    Bytes fitted;
    convert(image.Product, record, fitted);
    // The result must fill its slot exactly: a longer one would run into record `n + 1`, a shorter
    // one would leave old bytes behind it.
    if (static_cast<long>(fitted.size()) != recordSize) return false;
    // Nothing is written past the end of the file.
    PutPcgBytes(image, offset + n * recordSize, fitted);
    return true;
}

// Converts a bank of 128 records between the narrow record size and the wide one, 96 bytes longer,
// so the two bank lengths differ by 128 * 96 = 12288 bytes. Empty when either length is neither of
// these.
Bytes ConvertBank(const Bytes& data, long targetLength, long narrowSize,
                  void (*convert)(int, const Bytes&, Bytes&)) {
    const long narrowBank = BankRecords * narrowSize;
    const long wideBank = BankRecords * (narrowSize + 96);
    const long length = static_cast<long>(data.size());
    // Equal lengths need no conversion, and data of any length passes here unchanged, even if it
    // is no bank.
    if (targetLength == length) return data;
    if ((targetLength != narrowBank && targetLength != wideBank) ||
        (length != narrowBank && length != wideBank))
        return {};
    const long r = length / BankRecords;
    // The target length alone picks the model code that tells the converter which layout to
    // produce.
    const int model = targetLength == wideBank ? 80 : 99;
    Bytes out;
    out.reserve(static_cast<size_t>(targetLength));
    Bytes record;
    for (int i = 0; i < BankRecords; ++i) {
        // `GetSpan` counts from 1, so record 0 starts at 1 and record 1 at 1 + `r`.
        convert(model, GetSpan(data, 1 + i * r, r), record);
        out += record;
    }
    return out;
}

// Cuts data to `size` or fills it up with whole copies of `filler`, the last one cut. With 700
// bytes, a size of 1000 and a filler of 320, one copy gives 1020, cut to 1000. The filler must not
// be empty, or short data would never reach the size.
Bytes FitBlock(const Bytes& data, long size, const Bytes& filler) {
    Bytes out = GetSpan(data, 1, size);
    while (static_cast<long>(out.size()) < size) out += filler;
    out.resize(static_cast<size_t>(size));
    return out;
}

// Joins the chunks' records in slot order, without gaps: two chunks of 2 and 3 patterns give 5 *
// 320 = 1600 bytes if the file holds them whole.
Bytes Gather(const PcgImage& image, const std::array<long, PcgImage::OffsetSlots>& offsets,
             const std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
             long recordSize) {
    Bytes out;
    for (int i = 0; i < chunks && i < PcgImage::OffsetSlots; ++i)
        out += PcgRange(image.FileData, offsets[static_cast<size_t>(i)],
                        counts[static_cast<size_t>(i)] * recordSize);
    return out;
}

}  // namespace

// Empty for a bank or record the image does not have. The bank is checked first, as it indexes the
// offsets afterwards.
Bytes GetPcgProgram(const AppState& state, int n) {
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    if (!SelectedBank(bank, image.ProgramBankCount) || n < 0 ||
        n >= PcgBankRecords(image, true, bank))
        return {};
    Bytes record;
    ConvertProgramRecordLayout(
        state.model.ModelCode,
        ImageRecord(image, image.ProgramBankOffsets[static_cast<size_t>(bank)],
                    image.ProgramRecordSize, n),
        record);
    return record;
}

Bytes GetPcgCombination(const AppState& state, int n) {
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    if (!SelectedBank(bank, image.CombinationBankCount) || n < 0 ||
        n >= PcgBankRecords(image, false, bank))
        return {};
    Bytes record;
    ConvertCombinationRecordLayout(
        state.model.ModelCode,
        ImageRecord(image, image.CombinationBankOffsets[static_cast<size_t>(bank)],
                    image.CombinationRecordSize, n),
        record);
    return record;
}

bool PastePcgProgram(AppState& state, int n, const Bytes& record) {
    PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    // A record the file does not hold has no place in it.
    if (!SelectedBank(bank, image.ProgramBankCount) || n >= PcgBankRecords(image, true, bank))
        return false;
    // A negative `n` is turned away in `Paste`, not by the check above.
    return Paste(image, image.ProgramBankOffsets[static_cast<size_t>(bank)],
                 image.ProgramRecordSize, n, record, ConvertProgramRecordLayout);
}

bool PastePcgCombination(AppState& state, int n, const Bytes& record) {
    PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    if (!SelectedBank(bank, image.CombinationBankCount) || n >= PcgBankRecords(image, false, bank))
        return false;
    return Paste(image, image.CombinationBankOffsets[static_cast<size_t>(bank)],
                 image.CombinationRecordSize, n, record, ConvertCombinationRecordLayout);
}

Bytes ConvertPcgProgramBank(const Bytes& data, long targetLength) {
    return ConvertBank(data, targetLength, NarrowProgramRecordSize, ConvertProgramRecordLayout);
}

Bytes ConvertPcgCombinationBank(const Bytes& data, long targetLength) {
    return ConvertBank(data, targetLength, NarrowCombinationRecordSize,
                       ConvertCombinationRecordLayout);
}

// Uses the code `ConvertBank` passes for narrow targets, and reads at most one wide record from
// the start of the data.
Bytes NarrowCombinationRecord(const Bytes& combination) {
    Bytes out;
    ConvertCombinationRecordLayout(99, GetSpan(combination, 1, WideCombinationRecordSize), out);
    return out;
}

Bytes FitPcgGlobal(const AppState& state, const Bytes& data) {
    return FitGlobalRecord(state, data);
}

Bytes FitPcgPatternBlock(const AppState& state, const Bytes& data) {
    return FitBlock(data, state.model.PatternBlockSize, MakeInitialPattern());
}

Bytes FitPcgDrumKitBlock(const AppState& state, const Bytes& data) {
    return FitBlock(data, state.model.DrumKitBlockSize, MakeBlankDrumKit());
}

Bytes GatherPcgPatterns(const AppState& state) {
    const PcgImage& image = state.library.PcgImage;
    return Gather(image, image.PatternBankOffsets, image.PatternsPerBank, image.PatternBankCount,
                  PatternSize);
}

Bytes GatherPcgDrumKits(const AppState& state) {
    const PcgImage& image = state.library.PcgImage;
    return Gather(image, image.DrumBankOffsets, image.KitsPerDrumBank, image.DrumBankCount,
                  KitSize);
}

// Appends the program each timbre refers to, so that the combination carries its sounds with it.
Bytes AttachPcgPrograms(AppState& state, const Bytes& combination) {
    const int remembered = state.library.SelectedPcgBank;
    const CombinationSectionTable& t = state.model.CombinationSections;
    Bytes bundle = combination;
    for (int k = 0; k < t.timbreCount; ++k) {
        const long timbre = t.Timbre(k).start;
        // `GetPcgProgram` takes its bank from the state, so each timbre's bank is selected in
        // turn. The user's bank is put back after the loop; a return added in between would leave
        // the wrong one selected.
        state.library.SelectedPcgBank = GetByte(combination, timbre + 1);
        Bytes program = GetPcgProgram(state, GetByte(combination, timbre));
        // A missing bank or record comes back with another length, and an initial program takes
        // its place, so every timbre still gets a block.
        if (static_cast<long>(program.size()) != state.model.ProgramRecordSize)
            program = MakeInitialProgram(state.model.ModelCode);
        // The tag ends in the byte of value `k`, not a digit: timbre 0 ends in a zero byte, so the
        // bundle must not be handled as a C string.
        const Bytes tag = "p_r_o_g_" + Bytes(1, static_cast<char>(k));
        bundle += tag + ">" + program + "<" + tag;
    }
    state.library.SelectedPcgBank = remembered;
    return bundle;
}

// The record's own field decides before the model does: a value of 3 there gives 604 whatever the
// model's size. -1 means there was no record to judge by.
int PcgProgramRecordSize(const AppState& state, const Bytes& firstRecord) {
    if (firstRecord.empty()) return -1;
    if (GetBits(firstRecord, 205, 1, 0) == 3) return 604;
    return state.model.ProgramRecordSize;
}

}  // namespace qorvane
