// Feeds arbitrary bytes to the readers of the library files, as a damaged or foreign file would
// reach them. The first byte chooses the reader: 0 the program library (.tlp) reader, 1 the same
// reader on a program bank dump of the one accepted length built around the input, 2 a library
// list file, 3 and 4 a program or combination phantom bank file of an accepted length (or one
// byte off) read by `Load_Phantom_Bank`, 5 a pattern or drum sound library file of whole entries
// or a byte off, 6 an effect source file (the all-data image or entries, exact or a byte off)
// listed by `Load_FX_Files`, 7 the combination library (.tlc) reader on the input as it is, as
// items between ">c_arr" tags, or on a combination bank dump built around it, 8 programs and
// combinations of any names filed and written by the system's writers. Whatever a reader
// accepts is filed and written again, and must read back the same; a refused file leaves what it
// would have replaced untouched.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "core/model/name_tables.h"
#include "file_fuzzing.h"
#include "library/effect_library.h"
#include "library/flat_library.h"
#include "library/library_list_file.h"
#include "library/phantom_banks.h"
#include "combination/combination_bundle.h"
#include "library/category_library.h"
#include "library/combination_library.h"
#include "library/program_library.h"

using namespace qorvane;

namespace {

void ProgramLibraryFile(std::string_view file) {
    AppState state;
    std::optional<std::vector<Bytes>> records = ReadProgramLibraryFile(file, state.model);
    if (!records) return;
    for (const Bytes& record : *records)
        if (record.size() != 444) std::abort();
    SortItOut(state, *records);
    const Bytes saved = MakeProgramLibraryFile(state.library.program);
    std::optional<std::vector<Bytes>> again = ReadProgramLibraryFile(saved, state.model);
    if (!again || MakeProgramLibraryFile(state.library.program) != saved) std::abort();
}

// A combination library file, taken whole or refused with a reason: every item read is at least
// a whole combination, and every filed one is filed under the low four bits of its category
// byte; saved and read again into a fresh system, it files the same items, whatever tag text
// they hold.
void CombinationLibraryFile(std::string_view file) {
    AppState state;
    std::string refusal;
    std::optional<std::vector<Bytes>> items =
        ReadCombinationLibraryFile(file, state.model, &refusal);
    if (!items) {
        if (refusal.empty()) std::abort();
        return;
    }
    for (const Bytes& item : *items)
        if (item.size() < 352) std::abort();
    AddCombinationsToLibrary(state, *items);
    for (int c = 0; c < 16; ++c)
        for (const Bytes& item : state.library.combination.CombinationLibrary[c].Items())
            if (item.size() < 352 || (GetByte(item, 119) & 15) != c) std::abort();
    const Bytes saved = MakeLibraryFile(state, LibraryKind::Combination);
    std::optional<std::vector<Bytes>> again = ReadCombinationLibraryFile(saved, state.model);
    if (!again) std::abort();
    AppState reloaded;
    AddCombinationsToLibrary(reloaded, *again);
    if (MakeLibraryFile(reloaded, LibraryKind::Combination) != saved) std::abort();
}

// A phantom bank file loaded into bank 0 of a fresh system, which must hold 128 whole records or
// be left as it was; a loaded bank saved raw or as a bank dump must load back the same.
void PhantomBankFile(PhantomKind kind, uint8_t choice, const Bytes& seed) {
    fuzzing::FileRun run;
    AppState& state = run.state;
    const long raw = 128L * PhantomRecordSize(state, kind);
    const Bytes file = fuzzing::BlockFile(seed, raw, 8, choice);
    const std::string path = run.folder.path() + "/bank.tpb";
    if (!ReplaceFileContents(path, file)) return;
    StorePhantomEntry(state, kind, 0, 0, Bytes("kept"));
    int told = 0;
    state.hooks.ShowMessage = [&told](CoreState&, const std::string&) { ++told; };
    bool asked = false;
    const bool loaded = LoadPhantomBankData(state, kind, 0, [&](std::string& name) {
        if (asked) return false;
        asked = true;
        name = path;
        return true;
    });
    if (!loaded) {
        // Refused: told once, the bank as it was and tied to nothing.
        if (told != 1 || PhantomBanks(state, kind).entries[0][0] != "kept" ||
            !PhantomBanks(state, kind).files[0].empty())
            std::abort();
        return;
    }
    if (told != 0 || PhantomBanks(state, kind).files[0] != path) std::abort();
    for (const Bytes& entry : PhantomBanks(state, kind).entries[0])
        if (static_cast<long>(entry.size()) != PhantomRecordSize(state, kind)) std::abort();
    const Bytes saved = MakePhantomBankFile(state, kind, 0);
    if (!ReplaceFileContents(path, saved) || !Load_Phantom_Bank(state, kind, path, 1) ||
        MakePhantomBankFile(state, kind, 1) != saved)
        std::abort();
    // Saved as a bank dump, it loads back the same too.
    const std::string dump = run.folder.path() + "/bank.syx";
    if (!SavePhantomBankData(state, kind, 0, [&](std::string& name) { return name = dump, true; }) ||
        !Load_Phantom_Bank(state, kind, dump, 2) || MakePhantomBankFile(state, kind, 2) != saved)
        std::abort();
}

// A flat library file of about `choice` / 2 % 16 entries (exact or a byte off), loaded into the
// pattern or the drum sound library: whole entries or nothing; sorting keeps every entry once;
// the saved file reads back the same.
void FlatLibraryFile(uint8_t choice, const Bytes& seed) {
    fuzzing::FileRun run;
    AppState& state = run.state;
    FlatLibraryWindow& library =
        choice % 2 ? state.library.DrumSoundLibrary : state.library.PatternLibrary;
    const long size = library.spec->recordSize;
    const long length = std::max(0L, fuzzing::Near(choice / 2 % 16 * size, choice / 32));
    const std::string path = run.folder.path() + "/lib." + library.spec->extension;
    if (!ReplaceFileContents(path, fuzzing::Tile(seed, length))) return;
    library.Entries = {Bytes("kept")};
    if (!Load_Lib_Files(state, library, path)) {
        if (library.Entries.size() != 1 || library.Entries[0] != "kept") std::abort();
        return;
    }
    if (static_cast<long>(library.Entries.size()) * size != length) std::abort();
    std::vector<Bytes> before = library.Entries;
    SortFlatLibrary(state, library);
    std::vector<Bytes> after = library.Entries;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after) std::abort();
    const Bytes saved = MakeFlatLibraryFile(library);
    std::optional<std::vector<Bytes>> again = ReadFlatLibraryFile(saved, static_cast<int>(size));
    if (!again || *again != library.Entries) std::abort();
    // Every entry copied and pasted into an emptied library comes back in its order.
    if (library.Entries.size() < 2 ||
        !CopyFlatLibraryRows(state, library, 1, static_cast<int>(library.Entries.size())))
        return;
    const std::vector<Bytes> copied = library.Entries;
    library.Entries.clear();
    PasteToLib(state, library, choice % 3);
    if (library.Entries != copied) std::abort();
}

// An effect source file of about `choice` / 2 % 8 entries, or the all-data image (exact or a
// byte off): listed whole, every entry of its form, or refused with the list kept.
void EffectSourceFile(uint8_t choice, const Bytes& seed) {
    fuzzing::FileRun run;
    AppState& state = run.state;
    BuildEffectTypeNames(state.names);
    const bool image = choice % 2;
    const long exact = image ? EffectSourceImageSize : choice / 2 % 8 * EffectSourceEntrySize;
    const long length = std::max(0L, fuzzing::Near(exact, choice / 16));
    const std::string path = run.folder.path() + "/fx.dat";
    if (!ReplaceFileContents(path, fuzzing::Tile(seed, length))) return;
    std::vector<Bytes>& listed = state.library.EffectSource.Entries;
    listed = {Bytes("kept")};
    if (!Load_FX_Files(state, path)) {
        if (listed.size() != 1 || listed[0] != "kept") std::abort();
        return;
    }
    const size_t expected = image ? 400 : static_cast<size_t>(length / EffectSourceEntrySize);
    if (listed.size() != expected) std::abort();
    for (const Bytes& entry : listed) {
        if (entry.size() != static_cast<size_t>(EffectSourceEntrySize)) std::abort();
        // No effect system in these entries: nothing to show, nothing to send, nothing to drag.
        for (const std::string& text : EntryEffectTypes(state, entry))
            if (!text.empty()) std::abort();
        if (SendEffectSystem(state, GetTail(entry, 81))) std::abort();
    }
    if (!listed.empty() && InsertAllSourceEntries(state, 1, 0) != 0) std::abort();
    if (!state.library.EffectLibrary.Entries.empty()) std::abort();
}

// Every tag and chunk name of the system's formats, spliced into names.
const std::string_view NameTags[] = {">c_arr0000", "<c_arr0001", "c_arr", "p_r_o_g_\x03>",
                                     "<p_r_o_g_\x03", "<p_r_o_g_", "PBK1", "CBK1", "DBK1",
                                     "ABK1", "GLB1", "EndDataI", "GlobI850  ", "PrgBank I"};

// A record of `size` bytes filled from the input, its first 16 bytes (its name) any bytes with a
// tag spliced in where the input says.
Bytes NamedRecord(const Bytes& input, size_t& at, long size) {
    Bytes record = fuzzing::Tile(input.substr(std::min(at, input.size())), size);
    const uint8_t pick = static_cast<uint8_t>(GetByte(input, static_cast<long>(at) + 1));
    const std::string_view tag = NameTags[pick % std::size(NameTags)];
    PutSpan(record, 1 + pick / 16 % 16, GetSpan(Bytes(tag), 1, 16 - pick / 16 % 16));
    at += 17;
    return record;
}

// Programs and combinations whose names and bytes are anything the input holds, with every
// tag of every format in their names, filed by the system and written by its own writers: the
// library files read back the same items in the same order.
void NamedLibraryRoundTrip(const Bytes& input) {
    AppState state;
    size_t at = 0;
    const int count = 1 + GetByte(input, 1) % 6;
    for (int i = 0; i < count; ++i) {
        Bytes program = NamedRecord(input, at, 444);
        SetByte(program, 111, GetByte(program, 111) % 16);
        AddProgramToLibrary(state, program);
        Bytes bundle = NamedRecord(input, at, 352);
        SetByte(bundle, 119, GetByte(bundle, 119) % 16);
        const int timbres = GetByte(input, static_cast<long>(at)) & 0xFF;
        for (int t = 0; t < 8; ++t)
            if (timbres & (1 << t)) bundle += MakeBundleBlock(t, NamedRecord(input, at, 444));
        AddCombinationToLibrary(state, bundle);
    }
    for (LibraryKind kind : {LibraryKind::Program, LibraryKind::Combination}) {
        std::vector<Bytes> filed;
        for (const LibraryItemList& list : CategoryLibrary(state, kind).Lists())
            filed.insert(filed.end(), list.Items().begin(), list.Items().end());
        const Bytes file = MakeLibraryFile(state, kind);
        const std::optional<std::vector<Bytes>> read =
            kind == LibraryKind::Program ? ReadProgramLibraryFile(file, state.model)
                                         : ReadCombinationLibraryFile(file, state.model);
        if (!read || *read != filed) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
        case 8:
            NamedLibraryRoundTrip(Bytes(input));
            break;
        case 0:
            ProgramLibraryFile(input);
            break;
        case 1: {
            Bytes dump(64960, '\0');
            for (size_t i = 0; i < dump.size() && !input.empty(); ++i)
                dump[i] = input[i % input.size()];
            ProgramLibraryFile(dump);
            break;
        }
        case 2: {
            std::optional<std::vector<std::string>> entries = ParseLibraryList(input);
            if (!entries) break;
            const std::string text = MakeLibraryListText(*entries);
            std::optional<std::vector<std::string>> again = ParseLibraryList(text);
            if (!again || *again != *entries) std::abort();
            break;
        }
        case 3:
        case 4:
            if (size < 2) break;
            PhantomBankFile(data[0] % 9 == 3 ? PhantomKind::Program : PhantomKind::Combination,
                            data[1], fuzzing::Rest(data, size, 2));
            break;
        case 5:
            if (size < 2) break;
            FlatLibraryFile(data[1], fuzzing::Rest(data, size, 2));
            break;
        case 6:
            if (size < 2) break;
            EffectSourceFile(data[1], fuzzing::Rest(data, size, 2));
            break;
        case 7: {
            if (size < 2) break;
            const std::string_view rest = input.substr(1);
            if (data[1] % 3 == 0) {
                CombinationLibraryFile(rest);
            } else if (data[1] % 3 == 1) {
                CombinationLibraryFile(">c_arr" + std::string(rest));
            } else {
                Bytes dump(51502, '\0');
                for (size_t i = 0; i < dump.size() && !rest.empty(); ++i)
                    dump[i] = rest[i % rest.size()];
                CombinationLibraryFile(dump);
            }
            break;
        }
    }
    return 0;
}
