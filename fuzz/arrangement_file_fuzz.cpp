// Feeds arrangement files (.tcpr) to their reader. The fuzzed bytes are often shaped into what a
// file holds (item 0 around a record and some program blocks, a real tag spliced in, one byte
// cut or added), so that every check of the reader is reached. A file is refused or gives a
// whole bundle: a whole record, every program block it carries exactly a program long, one
// the combination object takes, and one that saved again reads back the same.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "combination/combination_arranger.h"
#include "combination/combination_bundle.h"
#include "combination/combination_summary.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AppState* state = [] {
        auto* s = new AppState;
        SetUpModel(*s, "99");
        BuildProgramNameTables(s->names);
        return s;
    }();
    if (size < 3) return 0;
    const uint8_t choice = data[0], blocks = data[1], cut = data[2];
    const Bytes rest = Rest(data, size, 3);

    Bytes content = rest;
    if (choice & 1) {
        // A record, then a block for each timbre whose bit is set in `blocks`, one of them
        // perhaps a byte off, then the fuzzed bytes; wrapped as item 0 (or another number).
        Bytes bundle = Tile(rest, (choice & 2) ? 352 : Near(352, cut));
        for (int t = 0; t < 8; ++t)
            if (blocks & (1 << t))
                bundle += MakeBundleBlock(t, Tile(rest, t == cut % 8 ? Near(444, cut >> 3) : 444));
        bundle += rest;
        content = MakeCombinationArrangement((choice & 4) ? 0 : choice >> 4, bundle);
        if (choice & 8) content.resize(content.size() - cut % 12);
    }

    Folder().Put("fuzzed.tcpr", content);
    const std::optional<Bytes> loaded = Load_Arr_Files(*state, Folder().File("fuzzed.tcpr"));
    const std::optional<Bytes> read = ReadArrangementFileContent(content, 352, 444);
    if (loaded != read) __builtin_trap();
    if (!read) return 0;

    const Bytes& bundle = *read;
    if (bundle.size() < 352) __builtin_trap();
    for (int t = 0; t < 8; ++t) {
        const Bytes p = GetTimbreProgramFromBundle(bundle, t, 444);
        if (!p.empty() && p.size() != 444) __builtin_trap();
    }
    if (ReadArrangementFileContent(MakeCombinationArrangement(0, bundle), 352, 444) != bundle)
        __builtin_trap();
    Dirodu_Combi_Class combi;
    if (!combi.Initialize(*state, bundle)) __builtin_trap();
    return 0;
}
