#include "core/core_state.h"
#include "core/files/exb_bank_caches.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/shell/messages.h"
#include "core/shell/settings_file.h"
#include "core/shell/start_up.h"

namespace qorvane {

namespace {

// Steps 2 to 5: what the exit keeps, each file written whole; the failures are handed back
// rather than told, for the exit's own question.
std::vector<UnwrittenFile> WriteWhatTheExitKeeps(CoreState& state) {
    return CollectWriteFailures(state, [&state] {
        WriteSettingsFile(state);                              // 2
        Hooks::Call(state.hooks.SetBusyPointer, state, true);  // 3
        // 4: the banks, and what dumps have not written of the global data, the kits and the
        // patterns; only what changed in the run, so an unedited run leaves the files as they are.
        WriteChangedWorkingDataFiles(state, state.ProgramFolder);
        if (state.model.ModelCode == 82 || state.model.ModelCode == 81) {
            WriteExbProgramBankCaches(state, state.ProgramFolder);  // 5
            WriteExbCombinationBankCaches(state, state.ProgramFolder);
        }
    });
}

// What a file the exit writes keeps, as the musician knows it.
std::string WhatTheFileKeeps(const CoreState& state, const std::string& path) {
    if (path == SettingsFilePath(state)) return "the program's settings";
    if (std::string data = WorkingDataFileHolds(state, state.ProgramFolder, path); !data.empty())
        return data;
    if (std::string data = ExbBankCacheHolds(state, state.ProgramFolder, path); !data.empty())
        return data;
    return path;
}

// The question: every file with its reason, then what each answer does, naming what would be
// lost.
std::string UnwrittenAtExitText(const CoreState& state, const std::vector<UnwrittenFile>& files) {
    std::string kept;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) kept += i + 1 == files.size() ? " and " : ", ";
        kept += WhatTheFileKeeps(state, files[i].path);
    }
    const std::string& nl = state.NewLine;
    return CouldNotWriteText(state, files) + nl + nl + "Retry writes " +
           (files.size() == 1 ? "it" : "them") + " again." + nl + "Exit Anyway quits without " +
           (files.size() == 1 ? "it" : "them") + ": what this run changed in " + kept +
           " then stays only in the instrument or is lost." + nl +
           "Cancel goes back to the program, and nothing is lost.";
}

// Asks about the files the exit could not write, once at a time.
UnwrittenFilesAnswer AskAtExit(CoreState& state, const std::vector<UnwrittenFile>& files) {
    state.shell.ExitQuestionOpen = true;
    // Cleared also when the question's window throws: a later exit may ask again.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{state.shell.ExitQuestionOpen};
    return AskAboutUnwrittenFiles(state, UnwrittenAtExitText(state, files));
}

}  // namespace

// clang-format off
bool RunExit(CoreState& state) {
    if (state.shell.ExitStarted) return true;
    if (state.shell.ExitQuestionOpen) return false;
    Hooks& hooks = state.hooks;
    Hooks::Call(hooks.KeyboardPlayerKeyDown, state, 32);        // 1: all notes off
    // 2 to 5, again for as long as the user asks for it while a file cannot be written.
    for (std::vector<UnwrittenFile> unwritten = WriteWhatTheExitKeeps(state); !unwritten.empty();
         unwritten = WriteWhatTheExitKeeps(state)) {
        Hooks::Call(hooks.SetBusyPointer, state, false);
        const UnwrittenFilesAnswer answer = AskAtExit(state, unwritten);
        if (answer == UnwrittenFilesAnswer::Cancel) return false;
        if (answer == UnwrittenFilesAnswer::ExitAnyway) {
            Hooks::Call(hooks.SetBusyPointer, state, true);
            break;
        }
    }
    // From here on the exit completes: each step catches its own failures.
    state.shell.ExitStarted = true;
    UnloadAllWindows(state);                                    // 6
    Hooks::Call(hooks.UnloadMidiSetupWindow, state);            // 7
    Hooks::Call(hooks.CloseMidiPorts, state);                   // 8
    Hooks::Call(hooks.SetBusyPointer, state, false);            // 9
    Hooks::Call(hooks.UnloadMidiWindow, state);                 // 10
    Hooks::Call(hooks.UnloadMainWindow, state);                 // 11
    Hooks::Call(hooks.TerminateProgram, state);                 // 12
    return true;
}
// clang-format on

void UnloadAllWindows(CoreState& state) {
    state.shell.KeepLoadedFlags.ClearAll();
    for (std::string_view name : WindowUnloadOrder)
        Hooks::Call(state.hooks.UnloadWindow, state, name);
}

}  // namespace qorvane
