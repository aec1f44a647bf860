// Feeds shaped files to the readers of single items that the user opens: a single program or
// combination (raw, or as a current-item dump), a drum kit, and the 850-byte global settings
// file. The first byte chooses the kind, the second the form and length; the rest is the
// content. A program or combination taken goes through the loopback into its editor, as in the
// running system; whatever is taken is whole.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "core/files/file_loaders.h"
#include "core/global/global_settings.h"
#include "file_fuzzing.h"
#include "combination/combination_editor_connection.h"
#include "program/program_editor_connection.h"
#include "support/editor_recorder.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

namespace {

// A single item as a file: raw, a current-item dump of fuzzed packing, or a sound one (6 header
// bytes, the packed record, F7), exact or one byte off.
Bytes ItemFile(const Bytes& seed, long rawSize, uint8_t form) {
    switch (form / 3 % 3) {
        case 0:
            return Tile(seed, Near(rawSize, form));
        case 1: {
            Bytes file = Tile(seed, 6) + EnCodeDoziData(Tile(seed, rawSize));
            file += static_cast<char>(0xF7);
            return file;
        }
        default:
            return Tile(
                seed,
                Near(7 + static_cast<long>(PackedLength(static_cast<size_t>(rawSize))), form));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t kind = data[0] % 4, form = data[1];
    const Bytes seed = Rest(data, size, 2);
    FileRun run;
    const TempFolder& folder = run.folder;
    AppState& state = run.state;
    testing::PrepareProgramState(state);
    ConnectProgramEditor(state);
    ConnectCombinationEditor(state);
    const ModelSetup& m = state.model;
    SynthMemory& memory = state.EditorMemory;
    state.selection.CurrentDrumKit = form % 40 - 4;  // a few outside the store's kits too
    Bytes record;
    bool whole = true;
    switch (kind) {
        case 0:
            folder.Put("item.t_p", ItemFile(seed, m.ProgramRecordSize, form));
            if (ReadSingleProgramFile(state, folder.File("item.t_p"), record))
                whole = static_cast<long>(record.size()) == m.ProgramRecordSize &&
                        static_cast<long>(state.hooks.BuildProgramRecord(state).size()) ==
                            m.ProgramRecordSize;
            break;
        case 1:
            folder.Put("item.t_c", ItemFile(seed, m.CombinationRecordSize, form));
            if (ReadSingleCombinationFile(state, folder.File("item.t_c"), record))
                whole = static_cast<long>(record.size()) == m.CombinationRecordSize &&
                        static_cast<long>(state.hooks.BuildCombinationRecord(state).size()) ==
                            m.CombinationRecordSize;
            break;
        case 2:
            folder.Put("item.t_d", Tile(seed, Near(m.DrumKitRecordSize, form)));
            if (ReadSingleDrumKitFile(state, folder.File("item.t_d")))
                whole = static_cast<long>(
                            memory.DrumKitStore[static_cast<size_t>(state.selection.CurrentDrumKit)]
                                .size()) == m.DrumKitRecordSize;
            break;
        default:
            folder.Put("item.gbl", Tile(seed, Near(memory.GlobalLength, form)));
            if (LoadGlobalSettingsFile(state, folder.File("item.gbl")))
                whole = static_cast<long>(memory.GlobalRecord.size()) == memory.GlobalLength;
            break;
    }
    if (!whole) __builtin_trap();
    if (state.RefreshInProgress) __builtin_trap();  // the loopback must never leave it set
    return 0;
}
