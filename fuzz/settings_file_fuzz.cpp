// Feeds arbitrary text to the settings file "qorvane.ini" (and, by the first byte, to the recent
// files list "files.log"), as start-up reads them from the program folder. What the settings
// give must be usable: channels on the wire stay channels. A file written from what was read
// reads back to the same file.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "core/shell/settings_file.h"
#include "core/shell/start_up.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    FileRun run;
    AppState& state = run.state;
    const TempFolder& folder = run.folder;
    if (data[0] & 1) {
        folder.Put("files.log", Rest(data, size, 1));
        ReadRecentFiles(state);
        return 0;
    }
    folder.Put("qorvane.ini", Rest(data, size, 1));
    ReadSettingsFile(state);
    if (state.GlobalChannel < 0 || state.GlobalChannel > 15) __builtin_trap();
    if (state.settings.KeyboardChannel < 0 || state.settings.KeyboardChannel > 15) __builtin_trap();

    if (!WriteSettingsFile(state)) return 0;
    const Bytes written = folder.Get("qorvane.ini");
    ReadSettingsFile(state);
    WriteSettingsFile(state);
    if (folder.Get("qorvane.ini") != written) __builtin_trap();  // not what was written
    return 0;
}
