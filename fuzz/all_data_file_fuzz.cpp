// Feeds all-data files to the Bank Manager's reader, as a damaged or hostile file would. The
// first byte chooses the form: raw bytes, or a file framed by a valid header (of a fuzzed model
// code) and the trailer, whose sections are tags with fuzzed bank bytes and data of about their
// real lengths (exact, one short, one long, cut), filled from the input. Odd inputs also go
// through the loader's readers of every kind from a file on disk. One input in four is a built
// PCG file of fuzzed bank counts with a few fuzzed bytes. One in eight is an all-data file the
// system wrote from a fuzzed document, then changed (bytes set, cut out, put in, the file cut):
// it is read whole, so that written again it is the same file, or refused with the document
// unchanged.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "library/all_data_file.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

Bytes Filled(long length, const Bytes& input, size_t& at) {
    Bytes data(static_cast<size_t>(length > 0 ? length : 0), '\0');
    for (size_t i = 0; i < data.size() && !input.empty(); ++i)
        data[i] = input[(at + i) % input.size()];
    at += 7;
    return data;
}

Bytes FramedFile(const Bytes& input) {
    static const int models[] = {99, 80, 81, 82};
    static const std::string_view tags[] = {"GlobI850  ", "ProgDirodu", "PrgBank I", "PrgBank E",
                                            "CombDirodu", "CmbBank I", "CmbBank E", "DrmKitI23 ",
                                            "ArpPatI215"};
    int model = GetByte(input, 1) % 5 == 4 ? GetByte(input, 2) : models[GetByte(input, 1) % 5];
    bool wide = model != 99;
    const long lengths[] = {model == 81 ? 870 : 850, 0, wide ? 69120 : 56832,
                            wide ? 69120 : 56832, 0, wide ? 57344 : 45056,
                            wide ? 57344 : 45056, 4112L * (1 + GetByte(input, 3) % 30),
                            320L * (1 + GetByte(input, 4) % 250)};
    Bytes file = "TriQuorvix " + Bytes(1, static_cast<char>(model)) + " 1.0.0 ";
    file.resize(50, ' ');
    size_t at = 0;
    for (long i = 5; i <= static_cast<long>(input.size()) && i < 40; i += 2) {
        int kind = GetByte(input, i) % 9;
        int adjust = GetByte(input, i + 1) % 5;  // exact, one short, one long, half, none
        file += tags[kind];
        if (tags[kind].size() == 9) file += static_cast<char>(GetByte(input, i + 1) % 24);
        long length = lengths[kind];
        if (adjust == 1) length -= 1;
        if (adjust == 2) length += 1;
        if (adjust == 3) length /= 2;
        if (adjust == 4) length = 0;
        file += Filled(length, input, at);
    }
    return file + "EndDataI";
}

bool SameParts(const SynthMemory& a, const SynthMemory& b) {
    if (a.ProgramBankPresent != b.ProgramBankPresent ||
        a.CombinationBankPresent != b.CombinationBankPresent ||
        a.DrumKitsPresent != b.DrumKitsPresent || a.PatternsPresent != b.PatternsPresent ||
        a.GlobalPresent != b.GlobalPresent)
        return false;
    for (size_t bank = 0; bank < a.ProgramBankPresent.size(); ++bank)
        if (a.ProgramBankPresent[bank] && a.ProgramStore[bank] != b.ProgramStore[bank]) return false;
    for (size_t bank = 0; bank < a.CombinationBankPresent.size(); ++bank)
        if (a.CombinationBankPresent[bank] && a.CombinationStore[bank] != b.CombinationStore[bank])
            return false;
    if (a.DrumKitsPresent && (a.LastUserKit != b.LastUserKit || a.DrumKitStore != b.DrumKitStore))
        return false;
    if (a.PatternsPresent &&
        (a.LastUserPattern != b.LastUserPattern || a.PatternStore != b.PatternStore))
        return false;
    return !a.GlobalPresent || a.GlobalRecord == b.GlobalRecord;
}

// A document of fuzzed parts and records.
SynthMemory FuzzedDocument(const AppState& state, const Bytes& input) {
    const ModelSetup& m = state.model;
    SynthMemory d = MakeEmptyTrmDocument();
    size_t at = 0;
    const int parts = GetByte(input, 1) | GetByte(input, 2) << 8;
    for (int b = 0; b < m.ProgramBankCount; ++b) {
        if (!(parts >> b & 1)) continue;
        for (int n = 0; n < 128; ++n) d.ProgramStore[b][n] = Filled(m.ProgramRecordSize, input, at);
        d.ProgramBankPresent[b] = true;
    }
    for (int b = 0; b < m.CombinationBankCount; ++b) {
        if (!(parts >> (4 + b) & 1)) continue;
        for (int n = 0; n < 128; ++n)
            d.CombinationStore[b][n] = Filled(m.CombinationRecordSize, input, at);
        d.CombinationBankPresent[b] = true;
    }
    if (parts >> 7 & 1) {
        d.LastUserKit = GetByte(input, 3) % 30;
        for (int k = 0; k <= d.LastUserKit; ++k) d.DrumKitStore[k] = Filled(m.DrumKitRecordSize, input, at);
        d.DrumKitsPresent = true;
    }
    if (parts >> 8 & 1) {
        d.LastUserPattern = GetByte(input, 4) % 250;
        for (int p = 0; p <= d.LastUserPattern; ++p)
            d.PatternStore[m.FirstUserPattern + p] = Filled(m.PatternRecordSize, input, at);
        d.PatternsPresent = true;
    }
    if (parts >> 9 & 1) {
        d.GlobalRecord = Filled(m.GlobalLength, input, at);
        d.GlobalPresent = true;
    }
    // Tag text at the start of a few records, where a tag could stand.
    static const std::string_view tags[] = {"ArpPatI215", "DrmKitI23 ", "CombDirodu", "EndDataI",
                                            "PrgBank I", "CmbBank I", "GlobI850  "};
    for (long i = 5; i + 1 <= 9; i += 2) {
        const Bytes tag(tags[GetByte(input, i) % std::size(tags)]);
        const int k = GetByte(input, i + 1);
        if (d.DrumKitsPresent) PutSpan(d.DrumKitStore[static_cast<size_t>(k % (d.LastUserKit + 1))], 1, tag);
        if (d.ProgramBankPresent[0]) PutSpan(d.ProgramStore[0][static_cast<size_t>(k % 128)], 1, tag);
    }
    return d;
}

// Where the writer puts free text in a tag (the numbers after "GlobI", "DrmKitI" and "ArpPatI"),
// which a file read whole need not repeat.
std::vector<bool> FreeTagText(const AppState& state, const SynthMemory& d, size_t length) {
    const ModelSetup& m = state.model;
    std::vector<bool> free(length + 1, false);
    const auto mark = [&](long from, long to) {
        for (long p = from; p <= to && p <= static_cast<long>(length); ++p) free[static_cast<size_t>(p)] = true;
    };
    long pos = 51;
    if (d.GlobalPresent) {
        mark(pos + 5, pos + 9);
        pos += 10 + m.GlobalLength;
    }
    pos += 10;
    for (int b = 0; b < m.ProgramBankCount; ++b)
        if (d.ProgramBankPresent[static_cast<size_t>(b)]) pos += 10 + m.ProgramBankImageSize;
    pos += 10;
    for (int b = 0; b < m.CombinationBankCount; ++b)
        if (d.CombinationBankPresent[static_cast<size_t>(b)]) pos += 10 + m.CombinationBankImageSize;
    if (d.DrumKitsPresent) {
        mark(pos + 7, pos + 9);
        pos += 10 + (d.LastUserKit + 1L) * m.DrumKitRecordSize;
    }
    if (d.PatternsPresent) mark(pos + 7, pos + 9);
    return free;
}

void MutatedAllDataFileReadsWholeOrNotAtAll(AppState& state, const Bytes& input) {
    Bytes file = BuildTrmFile(state, FuzzedDocument(state, input));
    const bool changed = input.size() >= 14;
    // Up to four changes, each at a fuzzed place.
    for (long i = 10; i + 4 <= static_cast<long>(input.size()) && i < 30; i += 5) {
        const size_t place = static_cast<size_t>(
            (GetByte(input, i + 1) << 16 | GetByte(input, i + 2) << 8 | GetByte(input, i + 3)) %
            std::max<long>(1, static_cast<long>(file.size())));
        const size_t count = static_cast<size_t>(GetByte(input, i + 4));
        switch (GetByte(input, i) % 4) {
            case 0: file[place] = static_cast<char>(count); break;
            case 1: file.erase(place, count * (GetByte(input, i) & 4 ? 320 : 1)); break;
            case 2: {
                size_t from = static_cast<size_t>(i);
                file.insert(place, Filled(static_cast<long>(count), input, from));
                break;
            }
            default: file.resize(place); break;
        }
    }
    SynthMemory document = MakeEmptyTrmDocument();
    document.AllDataFileName = "before";
    document.ProgramBankPresent[2] = true;
    document.ProgramStore[2][5] = "kept";
    const SynthMemory before = document;
    if (!ReadAllDataImage(state, document, file)) {
        // Every file the system writes reads back.
        if (!changed) __builtin_trap();
        if (!SameParts(before, document) || document.AllDataFileName != before.AllDataFileName)
            __builtin_trap();
        return;
    }
    // Only a file that still begins as one of this model's all-data files is compared; a
    // changed one may have become a PCG file or a fixed image.
    if (file.compare(0, 12, "TriQuorvix c") != 0 ||
        static_cast<long>(file.size()) == state.model.AllDataImageSize)
        return;
    const Bytes again = BuildTrmFile(state, document);
    if (again.size() != file.size()) __builtin_trap();
    const std::vector<bool> free = FreeTagText(state, document, again.size());
    for (size_t p = 51; p <= again.size(); ++p)
        if (!free[p] && again[p - 1] != file[p - 1]) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static AppState state = [] {
        AppState s;
        SetUpModel(s, "99");
        return s;
    }();
    static TempFolder folder;
    const uint8_t options = data[0];
    Bytes input(reinterpret_cast<const char*>(data + 1), size - 1);

    if ((options & 0xE0) == 0x80) {
        MutatedAllDataFileReadsWholeOrNotAtAll(state, input);
        return 0;
    }
    Bytes content = options & 1 ? FramedFile(input) : input;
    if ((options & 0x60) == 0x60) {
        // A PCG file of up to six program and five combination banks, a few of its bytes fuzzed:
        // whatever the document takes, it saves and reads back.
        PcgFileBuilder b;
        b.product = GetByte(input, 1) & 1 ? 80 : 99;
        b.seed = static_cast<unsigned>(GetByte(input, 2));
        b.Programs(GetByte(input, 3) % 7).Combinations(GetByte(input, 4) % 6);
        if (GetByte(input, 5) & 1) b.Kits(1 + GetByte(input, 5) % 40);
        if (GetByte(input, 6) & 1) b.Patterns(1 + GetByte(input, 6) % 60);
        if (GetByte(input, 7) & 1) b.Global();
        content = b.Build();
        for (long i = 8; i + 1 <= static_cast<long>(input.size()) && i < 40; i += 2)
            SetByte(content, 33 + GetByte(input, i) * 997L % std::max(1L, static_cast<long>(content.size()) - 33),
                    GetByte(input, i + 1));
    }
    SynthMemory document = MakeEmptyTrmDocument();
    if (ReadAllDataImage(state, document, content)) {
        // Whatever was read writes and reads back as the same parts, whatever tag text its
        // records hold.
        SynthMemory again = MakeEmptyTrmDocument();
        if (!ReadAllDataImage(state, again, BuildTrmFile(state, document))) __builtin_trap();
        if (!SameParts(document, again)) __builtin_trap();
    }

    if (options & 2) {
        static const int kinds[] = {LoadProgramBank, LoadCombinationBank, LoadGlobal,
                                    LoadPatterns,    LoadDrumKits,        LoadAllData};
        const std::string path = folder.File("input.bin");
        folder.Put("input.bin", content);
        SynthMemory target = MakeEmptyTrmDocument();
        LoadDataFile(state, target, GetByte(input, 1) % 22, kinds[(options >> 2) % 6], path);
    }
    if (state.RefreshInProgress) __builtin_trap();
    return 0;
}
