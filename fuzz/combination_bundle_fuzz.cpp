// Feeds arrangement texts and bundles to their readers: the item search (one by one and in one
// pass, which must agree), the program blocks of a bundle, and the combination object. The
// fuzzed bytes are placed behind a whole combination record, so that the tags reach the readers,
// and sometimes a real block or item tag is spliced in. No program of a wrong length may come
// out, and the object must keep its bundle whole.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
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
    if (size < 2) return 0;
    const uint8_t choice = data[0], timbre = data[1] % 8;
    Bytes rest = Rest(data, size, 2);
    // Real tags around the fuzzed bytes help the search reach its interesting cases.
    if (choice & 1) rest = MakeBundleBlock(timbre, Tile(rest, 444 + (choice >> 4) % 3 - 1)) + rest;
    if (choice & 2) rest = MakeCombinationArrangement(choice >> 4, rest) + rest;

    std::vector<Bytes> each;
    for (int n = 0; n < 20; ++n) {
        Bytes item = GetArrangementItem(n, rest);
        if (item.empty()) break;
        each.push_back(std::move(item));
    }
    const std::vector<Bytes> all = ReadArrangementItems(rest);
    for (size_t n = 0; n < each.size(); ++n)
        if (n >= all.size() || all[n] != each[n]) __builtin_trap();

    const Bytes bundle = (choice & 4) ? rest : MakeInitialCombination() + rest;
    for (int t = 0; t < 8; ++t) {
        const Bytes p = GetTimbreProgramFromBundle(bundle, t, 444);
        if (!p.empty() && p.size() != 444) __builtin_trap();
    }
    Dirodu_Combi_Class combi;
    if (combi.Initialize(*state, bundle)) {
        if (combi.CData.size() < 352) __builtin_trap();
        combi.RenameProgram(timbre, "Fuzzed");
        combi.SetChProgram(timbre, choice, choice >> 1);
        for (int t = 0; t < 8; ++t) {
            const Bytes p = combi.Program_Data(t);
            if (!p.empty() && p.size() != 444) __builtin_trap();
            if (GetTimbreProgramFromBundle(combi.CData, t, 444).size() % 444 != 0) __builtin_trap();
        }
    } else if (bundle.size() >= 352) {
        __builtin_trap();
    }
    return 0;
}
