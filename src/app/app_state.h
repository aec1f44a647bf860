#pragma once
// The application state object: everything the system keeps for the whole run. Start-up creates
// one and passes it to whatever needs it; nothing in the system is a mutable global.
#include <array>
#include <string>
#include <vector>

#include "combination/combination_editor_state.h"
#include "core/editor_events.h"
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
#include "drums_arp/drum_kit_state.h"
#include "effects/editor/effect_editor_state.h"
#include "library/library_state.h"
#include "paramlist/parameter_lists_state.h"
#include "program/program_banks.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor_state.h"
#include "tools/tools_state.h"

namespace qorvane {

struct AppState {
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
    // The effect editor's insert chain flags.
    EffectEditorState effects;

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
    ProgramEditing program;
    // The combination being edited, its timbre grid, and the switch states of the combination
    // and song appliers.
    CombinationEditing combination;
    // The song's settings being edited and its track grid.
    SongEditing song;
    // The key being edited and the drum windows' choices.
    DrumKitEditing drums;
    // The Program mode window's column widths, pop-up target, drag and options.
    ProgramBanksState programBanks;
    // The Combination mode window's column widths, pop-up target and drag.
    BankWindowState combinationBanks;
    // The records being dragged out of a bank grid or list, for the window they are dropped on.
    std::vector<Bytes> DraggedRecords;
    // The Program, Combination and Sequencer parameter lists.
    ParameterListsState paramLists;
    // Genetics, snapshots and the controller panels' values.
    ToolsState tools;
    // The Bank Manager's documents.
    LibraryState library;
};

}  // namespace qorvane
