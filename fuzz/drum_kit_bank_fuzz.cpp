// Feeds shaped files to the Drum Kits window's kit bank reader: raw blocks of every user kit,
// fuzzed System Exclusive forms, and sound dumps of all kits with one byte changed. The first
// byte chooses the form and length; the rest is the content. A file taken fills every user kit
// with a whole kit; a file refused leaves every kit as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "drums_arp/drum_kits_window.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t form = data[0];
    const Bytes seed = Rest(data, size, 1);
    FileRun run;
    AppState& state = run.state;
    const ModelSetup& m = state.model;
    for (int k = 0; k <= m.LastUserKit; ++k)
        state.EditorMemory.DrumKitStore[static_cast<size_t>(k)] = MakeBlankDrumKit();
    const long block = (m.LastUserKit + 1L) * m.DrumKitRecordSize;
    Bytes file;
    if (form % 4 == 3) {
        file = BuildAllDrumKitsDump(m.SysExHeader, Tile(seed, block));
        if (seed.size() >= 3)
            file[(static_cast<size_t>(static_cast<uint8_t>(seed[0])) << 8 |
                  static_cast<uint8_t>(seed[1])) % file.size()] = seed[2];
    } else {
        file = BlockFile(seed, block, 8, form);
    }
    run.folder.Put("bank.dkb", file);
    const auto before = state.EditorMemory.DrumKitStore;
    if (LoadDrumKitBankFile(state, run.folder.File("bank.dkb"))) {
        for (int k = 0; k <= m.LastUserKit; ++k)
            if (static_cast<long>(state.EditorMemory.DrumKitStore[static_cast<size_t>(k)].size()) !=
                m.DrumKitRecordSize)
                std::abort();
    } else if (state.EditorMemory.DrumKitStore != before) {
        std::abort();
    }
    return 0;
}
