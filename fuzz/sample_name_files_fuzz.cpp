// Feeds arbitrary text to the sample name files: the multisample names and drum sample names
// that the user chooses (copied into the program folder, then read), and the same files found
// there at start-up. Every name the tables then give is looked up, as the editors do.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "core/files/file_loaders.h"
#include "core/model/name_tables.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

namespace {
// Keeps the look-ups from being optimised away.
volatile size_t Kept = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    FileRun run;
    const TempFolder& folder = run.folder;
    AppState& state = run.state;
    const Bytes text = Rest(data, size, 1);
    folder.Put("chosen.txt", text);
    if (data[0] % 3 == 0) {
        TakeMultisampleNameFile(state, folder.File("chosen.txt"));
    } else if (data[0] % 3 == 1) {
        TakeDrumSampleNameFile(state, folder.File("chosen.txt"));
    } else {
        folder.Put("mltsampl.txt", text);
        folder.Put("samples.txt", text);
        SetUpModel(state, "99");  // start-up reads both from the program folder
    }
    size_t sink = 0;
    for (long n = -1; n <= DrumSampleNumberCount; ++n) {
        sink += NameAt(state.names.MultisampleNames, 1, n).size();
        sink += NameAt(state.names.DrumSampleNames, 1, n).size();
    }
    Kept = sink;
    return 0;
}
