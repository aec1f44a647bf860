#include "core/shell/start_up.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/core_state.h"
#include "core/files/text_lines.h"
#include "core/files/working_data_files.h"
#include "core/model/name_tables.h"
#include "core/shell/messages.h"
#include "core/shell/program_folder.h"
#include "core/shell/settings_file.h"

namespace qorvane {

namespace {

// Every internal bank, the drum kits, the patterns and the global data count as present from
// the start (the working data files or the initial records fill them). The GM program bank is
// left alone: it is present only when its file was loaded.
void SetBankPresentFlags(CoreState& state) {
    SynthMemory& memory = state.EditorMemory;
    const ModelSetup& m = state.model;
    auto set = [](auto& flags, int index) {
        if (index >= 0 && index < static_cast<int>(flags.size())) flags[index] = true;
    };
    for (int b = 0; b < m.ProgramBankCount; ++b) set(memory.ProgramBankPresent, b);
    for (int b = 0; b < m.CombinationBankCount; ++b) set(memory.CombinationBankPresent, b);
    for (int i = 0; i < m.ExbBankCount; ++i) {
        set(memory.ProgramBankPresent, m.ProgramBankCount + 1 + i);
        set(memory.CombinationBankPresent, m.CombinationBankCount + i);
    }
    memory.DrumKitsPresent = true;
    memory.PatternsPresent = true;
    memory.GlobalPresent = true;
}

std::string CurrentFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

}  // namespace

// clang-format off
void RunStartUp(CoreState& state) {
    Hooks& hooks = state.hooks;
    state.DuBuildFlag = true;                                  // 1
    // 2: NewLine is CR LF for the whole run (a constant of the state).
    ReadSettingsFile(state);                                   // 3
    state.model.ModelCode = 99;                                // 4
    SetUpModel(state, "99");                                   // 5
    Hooks::Call(hooks.BuildProgramDescriptorTables, state);    // 6
    state.settings.PianoVelocity = 100;                        // 7
    state.shell.PianoBaseNote = 48;
    state.StartFolder = CurrentFolder();                       // 8
    Hooks::Call(hooks.LoadMidiWindow, state);                  // 9
    state.shell.HelpFolder = "help";                           // 10
    BuildProgramNameTables(state.names);                       // 11
    ReadRecentFiles(state);                                    // 12
    Hooks::Call(hooks.LoadMidiSetupWindow, state);             // 13
    SetBankPresentFlags(state);                                // 14
    Hooks::Call(hooks.ShowSplashWindow, state);                // 15
}
// clang-format on

void ReadRecentFiles(CoreState& state) {
    std::vector<std::string> lines;
    if (!ReadTextFileLines(ProgramFilePath(state, "files.log"), lines)) return;
    for (std::string& line : lines) state.shell.RecentFilesList.push_back(std::move(line));
}

bool SplashTimerTick(CoreState& state, int& counter) {
    int value = counter++;
    switch (value) {
        case 1:
            LoadWorkingDataFiles(state, state.ProgramFolder);
            break;
        case 2:
            Hooks::Call(state.hooks.LoadSwitchPictures, state);
            Hooks::Call(state.hooks.LoadMainWindow, state);
            break;
        case 5:
            // A failure is told by the port code itself; start-up goes on.
            Hooks::Call(state.hooks.OpenMidiPorts, state);
            break;
        case 7:
            return true;
        default:
            break;
    }
    return false;
}

void MainWindowActivate(CoreState& state) {
    // Taken first: the box's own closing activates the main window again.
    if (std::string held = std::exchange(state.shell.MessageForTheMainWindow, {}); !held.empty())
        ShowMessage(state, held);
    if (state.settings.MidiSetupShownFlag == 0) Hooks::Call(state.hooks.ShowMidiSetupWindow, state);
    // The automatic opening happens on the first run only, once the settings are written.
    state.settings.MidiSetupShownFlag = 1;
}

std::string HelpTopicPage(int context) {
    switch (context) {
        case 3:
            return "keyboard.html";
        case 20:
            return "program.html#play";
        case 26:
            return "program.html#edit";
        case 29:
            return "combination.html#play";
        case 32:
            return "combination.html#edit";
        case 37:
            return "sequencer.html";
        case 40:
            return "drums.html";
        case 46:
            return "arpeggio.html";
        case 22:
            return "genetics.html";
        default:
            return "index.html";
    }
}

void ShowHelpTopic(CoreState& state, int context) {
    Hooks::Call(state.hooks.ShowHelpPage, state,
                state.shell.HelpFolder + "/" + HelpTopicPage(context));
}

}  // namespace qorvane
