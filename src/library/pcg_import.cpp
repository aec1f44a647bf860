#include "library/pcg_import.h"

#include "app/app_state.h"
#include "library/all_data_file.h"
#include "library/pcg_file.h"
#include "library/trm_documents.h"

namespace qorvane {

namespace {

// The data of every chunk of one kind joined in order, whole records only.
Bytes JoinChunks(const Bytes& content, const std::array<long, PcgImage::OffsetSlots>& offsets,
                 const std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
                 long recordSize) {
    Bytes out;
    for (int i = 0; i < chunks; ++i)
        out += PcgRange(content, offsets[static_cast<size_t>(i)],
                        counts[static_cast<size_t>(i)] * recordSize);
    out.resize(out.size() - out.size() % static_cast<size_t>(recordSize));
    return out;
}

}  // namespace

bool ReadPcgIntoTrmDocument(AppState& state, SynthMemory& document, const Bytes& content) {
    const ModelSetup& m = state.model;
    SynthMemory scratch = MakeEmptyTrmDocument();
    if (SetPcgDocumentSizes(scratch, PcgProductOf(content)) == 0) return false;

    // The same scan as the PCG reader's, on the document's sizes.
    PcgImage chunks;
    chunks.Product = PcgProductOf(content);
    chunks.ProgramBankSize = scratch.ProgramBankLength;
    chunks.CombinationBankSize = scratch.CombinationBankLength;
    chunks.GlobalSize = scratch.GlobalLength;
    chunks.LastUserKit = scratch.LastUserKit;
    ScanPcgChunks(chunks, content);
    if (chunks.ProgramBankCount + chunks.CombinationBankCount + chunks.DrumBankCount +
            chunks.PatternBankCount == 0)
        return false;

    for (int i = 0; i < chunks.CombinationBankCount; ++i) {
        Bytes bank = NormaliseCombinationBank(
            state, PcgRange(content, chunks.CombinationBankOffsets[static_cast<size_t>(i)],
                            chunks.CombinationBankSize));
        if (!bank.empty()) StoreTrmCombinationBank(state, scratch, i, bank);
    }
    if (chunks.GlobalChunkCount > 0 &&
        StoreTrmGlobal(state, scratch, PcgRange(content, chunks.GlobalOffset, chunks.GlobalSize)))
        scratch.GlobalLength = m.GlobalLength;
    for (int i = 0; i < chunks.ProgramBankCount; ++i) {
        Bytes bank = NormaliseProgramBank(
            state, PcgRange(content, chunks.ProgramBankOffsets[static_cast<size_t>(i)],
                            chunks.ProgramBankSize));
        if (!bank.empty()) StoreTrmProgramBank(state, scratch, i, bank);
    }

    // Kits and patterns of all chunks, as many as the file holds; a single whole record counts.
    Bytes kits = JoinChunks(content, chunks.DrumBankOffsets, chunks.KitsPerDrumBank,
                            chunks.DrumBankCount, m.DrumKitRecordSize);
    if (!kits.empty()) {
        StoreTrmDrumKits(state, scratch, kits,
                         static_cast<int>(kits.size() / static_cast<size_t>(m.DrumKitRecordSize)) - 1);
        scratch.DrumKitBlockLength = (scratch.LastUserKit + 1L) * m.DrumKitRecordSize;
    }
    Bytes patterns = JoinChunks(content, chunks.PatternBankOffsets, chunks.PatternsPerBank,
                                chunks.PatternBankCount, m.PatternRecordSize);
    if (!patterns.empty()) {
        StoreTrmPatterns(
            state, scratch, patterns,
            static_cast<int>(patterns.size() / static_cast<size_t>(m.PatternRecordSize)) - 1);
        scratch.PatternBlockLength = (scratch.LastUserPattern + 1L) * m.PatternRecordSize;
    }

    // The banks now hold the model's records.
    scratch.ProgramBankLength = m.ProgramBankImageSize;
    scratch.CombinationBankLength = m.CombinationBankImageSize;
    scratch.ProgramRecordLength = m.ProgramRecordSize;
    scratch.CombinationRecordLength = m.CombinationRecordSize;
    document = std::move(scratch);
    return true;
}

}  // namespace qorvane
