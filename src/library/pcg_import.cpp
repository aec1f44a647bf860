#include "library/pcg_import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "core/model/model_layouts.h"
#include "core/shell/messages.h"
#include "library/all_data_file.h"
#include "library/pcg_file.h"
#include "library/trm_documents.h"

namespace qorvane {

namespace {

constexpr int RecordsPerBank = 128;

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

// A bank of the file in the model's layout: a bank stored short keeps the document's records
// after those it holds.
Bytes ModelBank(AppState& state, const PcgImage& chunks, const Bytes& content, bool program,
                int bank, const std::vector<Bytes>& cells) {
    const long records = PcgBankRecords(chunks, program, bank);
    const long fileRecord = program ? chunks.ProgramRecordSize : chunks.CombinationRecordSize;
    const Bytes data = PcgRange(
        content,
        (program ? chunks.ProgramBankOffsets : chunks.CombinationBankOffsets)[static_cast<size_t>(bank)],
        (program ? chunks.ProgramBankSize : chunks.CombinationBankSize));
    if (records >= RecordsPerBank)
        return program ? NormaliseProgramBank(state, data) : NormaliseCombinationBank(state, data);
    const long modelRecord =
        program ? state.model.ProgramRecordSize : state.model.CombinationRecordSize;
    Bytes out, record;
    for (long n = 0; n < RecordsPerBank; ++n) {
        if (n < records) {
            const Bytes source = GetSpan(data, 1 + n * fileRecord, fileRecord);
            if (program)
                ConvertProgramRecordLayout(state.model.ModelCode, source, record);
            else
                ConvertCombinationRecordLayout(state.model.ModelCode, source, record);
        } else {
            record = n < static_cast<long>(cells.size()) ? cells[static_cast<size_t>(n)] : Bytes();
        }
        record.resize(static_cast<size_t>(modelRecord), '\0');
        out += record;
    }
    return out;
}

// The records of a bank the file holds short, 0 for a whole bank: the document marks such a bank,
// so that its filled places are never saved or sent as a bank.
int ShortRecords(const PcgImage& chunks, bool program, int bank) {
    const long records = PcgBankRecords(chunks, program, bank);
    return records < RecordsPerBank ? static_cast<int>(records) : 0;
}

}  // namespace

bool ReadPcgIntoTrmDocument(AppState& state, SynthMemory& document, const Bytes& content,
                            bool* told) {
    if (told) *told = false;
    const ModelSetup& m = state.model;
    SynthMemory scratch = MakeEmptyTrmDocument();
    if (SetPcgDocumentSizes(scratch, PcgProductOf(content)) == 0) return false;

    // The same scan as the PCG reader's, on the document's sizes.
    PcgImage chunks;
    chunks.Product = PcgProductOf(content);
    chunks.ProgramBankSize = scratch.ProgramBankLength;
    chunks.ProgramRecordSize = scratch.ProgramRecordLength;
    chunks.CombinationRecordSize = scratch.CombinationRecordLength;
    chunks.CombinationBankSize = scratch.CombinationBankLength;
    chunks.GlobalSize = scratch.GlobalLength;
    chunks.LastUserKit = scratch.LastUserKit;
    const std::string refusal = ScanPcgChunks(chunks, content);
    if (!refusal.empty()) {
        // A PCG file of which no chunk can be read is refused, with the reason; anything without
        // a chunk identifier is left to the caller's other formats.
        bool named = false;
        for (const char* id : {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"})
            named = named || content.find(id) != Bytes::npos;
        if (!named) return false;
        ShowMessage(state, "This PCG File cannot be loaded: " + refusal + ".");
        if (told) *told = true;
        return false;
    }
    // A document holds the model's internal banks; this model has no expansion banks, and the
    // slots after the internal ones (the GM bank among the programs) are never saved. Banks of
    // the file beyond them are left out and named, never put where Save would drop them.
    std::vector<std::string> leftOut;
    const auto leave = [&](const char* kind, int first, int count) {
        if (count > first) leftOut.push_back(PcgRunText(kind, first, count - 1, true));
    };
    leave("program bank", m.ProgramBankCount, chunks.ProgramBanksInFile);
    leave("combination bank", m.CombinationBankCount, chunks.CombinationBanksInFile);
    if (chunks.DrumChunksInFile > chunks.DrumBankCount)
        leftOut.push_back(PcgRunText("drum kit chunk", chunks.DrumBankCount,
                                     chunks.DrumChunksInFile - 1, false));
    if (chunks.PatternChunksInFile > chunks.PatternBankCount)
        leftOut.push_back(PcgRunText("pattern chunk", chunks.PatternBankCount,
                                     chunks.PatternChunksInFile - 1, false));
    if (const std::string globals = PcgEarlierGlobalsText(chunks); !globals.empty())
        leftOut.push_back(globals);

    // A bank that could not be placed holds its slot with no data, and stays absent.
    for (int i = 0; i < std::min(chunks.CombinationBankCount, m.CombinationBankCount); ++i) {
        if (chunks.CombinationBankOffsets[static_cast<size_t>(i)] == 0) continue;
        Bytes bank = ModelBank(state, chunks, content, false, i,
                               scratch.CombinationStore[static_cast<size_t>(i)]);
        if (!bank.empty() && StoreTrmCombinationBank(state, scratch, i, bank))
            scratch.ShortCombinationBankRecords[static_cast<size_t>(i)] =
                ShortRecords(chunks, false, i);
    }
    // A file of global data alone is taken as well: a document of its global data, which the
    // Bank Manager shows, saves and sends like any other.
    if (chunks.GlobalChunkCount > 0 &&
        StoreTrmGlobal(state, scratch, PcgRange(content, chunks.GlobalOffset, chunks.GlobalSize)))
        scratch.GlobalLength = m.GlobalLength;
    for (int i = 0; i < std::min(chunks.ProgramBankCount, m.ProgramBankCount); ++i) {
        if (chunks.ProgramBankOffsets[static_cast<size_t>(i)] == 0) continue;
        Bytes bank = ModelBank(state, chunks, content, true, i,
                               scratch.ProgramStore[static_cast<size_t>(i)]);
        if (!bank.empty() && StoreTrmProgramBank(state, scratch, i, bank))
            scratch.ShortProgramBankRecords[static_cast<size_t>(i)] = ShortRecords(chunks, true, i);
    }

    // Kits and patterns of all chunks, as many as the file holds and the document has room for;
    // a single whole record counts.
    const auto join = [&](const std::array<long, PcgImage::OffsetSlots>& offsets,
                          const std::array<long, PcgImage::OffsetSlots>& counts, int chunkCount,
                          long recordSize, int room, const char* what) {
        Bytes out = JoinChunks(content, offsets, counts, chunkCount, recordSize);
        const long records = static_cast<long>(out.size()) / recordSize;
        if (records > room) {
            leftOut.push_back(PcgRunText(what, room, static_cast<int>(records) - 1, false));
            out.resize(static_cast<size_t>(room * recordSize));
        }
        return out;
    };
    Bytes kits = join(chunks.DrumBankOffsets, chunks.KitsInFile, chunks.DrumBankCount,
                      m.DrumKitRecordSize, SynthMemory::DrumKitSlots, "kit");
    if (!kits.empty()) {
        StoreTrmDrumKits(state, scratch, kits,
                         static_cast<int>(kits.size() / static_cast<size_t>(m.DrumKitRecordSize)) - 1);
        scratch.DrumKitBlockLength = (scratch.LastUserKit + 1L) * m.DrumKitRecordSize;
    }
    Bytes patterns = join(chunks.PatternBankOffsets, chunks.PatternsInFile,
                          chunks.PatternBankCount, m.PatternRecordSize,
                          SynthMemory::PatternSlots - m.FirstUserPattern, "pattern");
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
    // One box names what the file lacks at its end, what could not be placed and what the model
    // leaves out.
    std::string text = PcgReadNotes(chunks, state.NewLine, "was taken");
    if (!leftOut.empty()) {
        std::string parts;
        for (const std::string& part : leftOut) parts += (parts.empty() ? "" : ", ") + part;
        text += (text.empty() ? "" : state.NewLine) + NoPlaceForText("This model", parts);
    }
    if (!text.empty()) ShowMessage(state, text);
    return true;
}

}  // namespace qorvane
