// Feeds shaped files to the strict readers of whole user banks: the Drum Kits window's kit bank
// and the Arpeggiator window's pattern bank. Raw blocks, fuzzed System Exclusive forms, and
// dumps of the whole bank with one byte changed. The first byte chooses the bank (bit 2), the
// form and the length; the rest is the content. A file taken fills every user record with a
// whole record; a file refused leaves every record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "drums_arp/arpeggiator_window.h"
#include "drums_arp/drum_kits_window.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

namespace {

bool AllOfSize(const std::vector<Bytes>& store, size_t first, size_t count, long size) {
    for (size_t k = first; k < first + count; ++k)
        if (static_cast<long>(store[k].size()) != size) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t form = data[0];
    const bool patterns = (form & 4) != 0;
    const Bytes seed = Rest(data, size, 1);
    FileRun run;
    AppState& state = run.state;
    const ModelSetup& m = state.model;
    SynthMemory& mem = state.EditorMemory;
    const size_t count = patterns ? static_cast<size_t>(m.LastUserPattern) + 1
                                  : static_cast<size_t>(m.LastUserKit) + 1;
    const size_t first = patterns ? static_cast<size_t>(m.FirstUserPattern) : 0;
    const long record = patterns ? m.PatternRecordSize : m.DrumKitRecordSize;
    std::vector<Bytes>& store = patterns ? mem.PatternStore : mem.DrumKitStore;
    for (size_t k = first; k < first + count; ++k)
        store[k] = patterns ? MakeInitialPattern() : MakeBlankDrumKit();
    const long block = static_cast<long>(count) * record;
    Bytes file;
    if (form % 4 == 3) {
        file = patterns ? BuildAllArpPatternsDump(m.SysExHeader, Tile(seed, block))
                        : BuildAllDrumKitsDump(m.SysExHeader, Tile(seed, block));
        if (seed.size() >= 3)
            file[(static_cast<size_t>(static_cast<uint8_t>(seed[0])) << 8 |
                  static_cast<uint8_t>(seed[1])) % file.size()] = seed[2];
    } else {
        file = BlockFile(seed, block, 8, form);
    }
    run.folder.Put("bank.bin", file);
    const std::vector<Bytes> before = store;
    const std::string path = run.folder.File("bank.bin");
    const bool taken = patterns ? LoadPatternBankFile(state, path) : LoadDrumKitBankFile(state, path);
    if (taken) {
        if (!AllOfSize(store, first, count, record)) std::abort();
    } else if (store != before) {
        std::abort();
    }
    return 0;
}
