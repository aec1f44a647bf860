#include "core/core_state.h"
#include "core/files/exb_bank_caches.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/shell/settings_file.h"
#include "core/shell/start_up.h"

namespace qorvane {

// clang-format off
void RunExit(CoreState& state) {
    if (state.shell.ExitStarted) return;
    state.shell.ExitStarted = true;
    Hooks& hooks = state.hooks;
    // Each step catches its own failures, so the exit always completes.
    Hooks::Call(hooks.KeyboardPlayerKeyDown, state, 32);        // 1: all notes off
    {
        // One box names every file of steps 2 to 5 that could not be written.
        GatherWriteFailures gather(state);
        WriteSettingsFile(state);                               // 2
        Hooks::Call(hooks.SetBusyPointer, state, true);         // 3
        // 4: the banks, and what dumps have not written of the global data, the kits and the
        // patterns; only what changed in the run, so an unedited run leaves the files as they are.
        WriteChangedWorkingDataFiles(state, state.ProgramFolder);
        if (state.model.ModelCode == 82 || state.model.ModelCode == 81) {
            WriteExbProgramBankCaches(state, state.ProgramFolder);  // 5
            WriteExbCombinationBankCaches(state, state.ProgramFolder);
        }
    }
    UnloadAllWindows(state);                                    // 6
    Hooks::Call(hooks.UnloadMidiSetupWindow, state);            // 7
    Hooks::Call(hooks.CloseMidiPorts, state);                   // 8
    Hooks::Call(hooks.SetBusyPointer, state, false);            // 9
    Hooks::Call(hooks.UnloadMidiWindow, state);                 // 10
    Hooks::Call(hooks.UnloadMainWindow, state);                 // 11
    Hooks::Call(hooks.TerminateProgram, state);                 // 12
}
// clang-format on

void UnloadAllWindows(CoreState& state) {
    state.shell.KeepLoadedFlags.ClearAll();
    for (std::string_view name : WindowUnloadOrder)
        Hooks::Call(state.hooks.UnloadWindow, state, name);
}

}  // namespace qorvane
