#pragma once
// The state of the core: everything the instrument link, the files, the shell and the shared
// windows keep for the whole run. The application state composes it with the states of the
// subsystems, so the application state passes wherever core state is asked for, and core code
// cannot reach a subsystem's fields.
#include <array>
#include <string>
#include <vector>

#include "core/banks/bank_grids.h"
#include "core/editor_events.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/hooks.h"
#include "core/link/bulk_transfer_state.h"
#include "core/link/link_state.h"
#include "core/link/midi_ports.h"
#include "core/link/midi_setup.h"
#include "core/model/model_setup.h"
#include "core/model/name_tables.h"
#include "core/model/synth_memory.h"
#include "core/selections.h"
#include "core/shell/settings_file.h"
#include "core/shell/shell_state.h"
#include "core/shell/status_bar.h"

namespace qorvane {

struct CoreState {
    // Presents the system as the DU variant (model name, title, picture, no model menu).
    bool DuBuildFlag = true;
    const std::string NewLine = "\r\n";
    // The system's name, as its windows and the files it exports carry it.
    const std::string ApplicationTitle = "DU Sondrel";
    // The folder of the settings, the working data files and the other files of the system's
    // own; empty until start-up has found it.
    std::string ProgramFolder;

    ModelSetup model;
    SynthMemory EditorMemory;
    // What the working data files hold, as far as the run knows, and which it must not write.
    WorkingFilesState workingFiles;
    // The failed writes that wait to be told at the end of the action that made them.
    WriteFailuresState writeFailures;

    // The instrument's global MIDI channel, the n of the SysExHeader (0..15).
    int GlobalChannel = 0;
    // The SynthMode in force.
    int CurrentMode = ModeProgramPlay;
    // Nothing is sent to the instrument while set.
    bool OffLineFlag = false;
    // Set while the system itself fills controls or applies a change; control events do nothing.
    bool RefreshInProgress = false;

    // One flag per EffectSlot, -1 while that slot's effects window is open, else 0.
    std::array<int, 7> EffectWindowFlags{};

    // Where the next file dialog starts: the folder of the last file chosen.
    std::string StartFolder;

    // Effect type, sample, assign, scale, modulation source and timbre parameter names.
    NameTables names;

    std::array<std::string, 16> ProgramCategoryNames{};
    std::array<std::string, 16> CombinationCategoryNames{};

    CurrentSelections selection;
    // The instrument link: transport, capture mode, parameter queues, pending writes.
    LinkState link;
    // The hidden MIDI window's port controls and pass-through switches.
    MidiPorts midi;
    // -1 while the joystick window is loaded.
    int JoystickLoadedFlag = 0;
    // The MIDI set-up window's state: identity caption, communication test, its timers.
    MidiSetupState midiSetup;
    StatusBarText status;
    // Receive-all, transmit-all, the list transmit and the drum kit transfer.
    BulkTransferState bulk;
    // The clipboards of programs, combinations, drum kits, patterns, drum sounds and effects.
    Clipboards clipboards;

    Settings settings;
    ShellState shell;

    Hooks hooks;

    // The windows that listen to the editors.
    EditorChannel editorEvents;
    // The Program mode window's column widths, pop-up target, drag and options.
    ProgramBanksState programBanks;
    // The Combination mode window's column widths, pop-up target and drag.
    BankWindowState combinationBanks;
    // The records being dragged out of a bank grid or list, for the window they are dropped on.
    std::vector<Bytes> DraggedRecords;
};

}  // namespace qorvane
