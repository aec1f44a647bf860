// Feeds arbitrary text to "joycnt.ini", the joystick panel's list of controller names, as the
// panel reads it from the program folder when it loads. The list never holds more than 128
// entries taken from its first 2,000 bytes, and whatever the file holds, every caption and message stays within MIDI's range.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "file_fuzzing.h"
#include "tools/joystick_panel.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    FileRun run;
    AppState& state = run.state;
    run.folder.Put("joycnt.ini", Rest(data, size, 1));
    LoadControllerNameList(state);
    if (state.tools.joystick.ControllerNameList.size() > 128) __builtin_trap();
    // Only the file's first 2,000 bytes are read.
    size_t named = 0;
    for (const std::string& entry : state.tools.joystick.ControllerNameList) named += entry.size();
    if (named > 2000) __builtin_trap();

    // The first byte picks the controllers, also ones the list does not name.
    ChooseRightMouseController(state, data[0]);
    ChooseLeftMouseController(state, data[0] / 2);
    if (RightMouseCaption(state).empty() || LeftMouseCaption(state).empty()) __builtin_trap();
    if (RightMouseController(state) > 127 || LeftMouseController(state) > 127) __builtin_trap();
    return 0;
}
