#pragma once
// The application state object: everything the system keeps for the whole run. Start-up creates
// one and passes it to whatever needs it; nothing in the system is a mutable global. It is the
// core's state (which core code takes) with the states of the subsystems beside it.
#include "combination/combination_editor_state.h"
#include "core/core_state.h"
#include "drums_arp/drum_kit_state.h"
#include "effects/editor/effect_editor_state.h"
#include "library/library_state.h"
#include "paramlist/parameter_lists_state.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor_state.h"
#include "tools/tools_state.h"

namespace qorvane {

struct AppState : CoreState {
    // The effect editor's insert chain flags.
    EffectEditorState effects;
    ProgramEditing program;
    // The combination being edited, its timbre grid, and the switch states of the combination
    // and song appliers.
    CombinationEditing combination;
    // The song's settings being edited and its track grid.
    SongEditing song;
    // The key being edited and the drum windows' choices.
    DrumKitEditing drums;
    // The Program, Combination and Sequencer parameter lists.
    ParameterListsState paramLists;
    // Genetics, snapshots and the controller panels' values.
    ToolsState tools;
    // The Bank Manager's documents.
    LibraryState library;
};

}  // namespace qorvane
