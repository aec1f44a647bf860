// Feeds arbitrary text to the settings file "qorvane.ini" (and, by the first byte, to the recent
// files list "files.log"), as start-up reads them from the program folder. What the settings
// give must be usable: channels on the wire stay channels. A file written from what was read
// reads back to the same file. The text reader they share stops once the lines asked for are
// there: what it gives is always the start of the lines of the whole text.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "core/files/text_lines.h"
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
        const Bytes text = Rest(data, size, 1);
        folder.Put("files.log", text);
        ReadRecentFiles(state);
        std::vector<std::string> whole = SplitTextLines(text);
        if (state.shell.RecentFilesList != whole) __builtin_trap();
        const long limit = data[0] >> 1 & 7;
        if (whole.size() > static_cast<size_t>(limit)) whole.resize(static_cast<size_t>(limit));
        std::vector<std::string> first;
        if (!ReadTextFileLines(folder.File("files.log"), first, limit) || first != whole)
            __builtin_trap();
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
