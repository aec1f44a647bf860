// Feeds all-data files to the Bank Manager's reader, as a damaged or hostile file would. The
// first byte chooses the form: raw bytes, or a file framed by a valid header (of a fuzzed model
// code) and the trailer, whose sections are tags with fuzzed bank bytes and data of about their
// real lengths (exact, one short, one long, cut), filled from the input. Odd inputs also go
// through the loader's readers of every kind from a file on disk. One input in four is a built
// PCG file of fuzzed bank counts with a few fuzzed bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string_view>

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
