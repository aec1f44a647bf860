/*
 * Fills the hooks of the subsystems in one constructor, so that start-up and the event loop find
 * them in place. The calls run from the window shell and the MIDI window through the windows of
 * the subsystems to the connections between the engines. They share the one application state, and
 * those that open windows also get the shell. The only thing the object owns is the global
 * windows; the other calls leave nothing here to hold.
 */
#include "app/ui/system_wiring.h"

#include "combination/combination_bundle.h"
#include "combination/combination_editor_connection.h"
#include "combination/combination_send.h"
#include "combination/ui/arranger_windows.h"
#include "combination/ui/combination_windows.h"
#include "app/app_state.h"
#include "core/files/working_data_files.h"
#include "core/ui/global_windows.h"
#include "core/ui/hidden_midi_window.h"
#include "core/ui/window_shell.h"
#include "effects/editor/ui/a_cnt_eq.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/ui/a_cnt_arp.h"
#include "drums_arp/ui/banks_arp.h"
#include "drums_arp/ui/drum_windows_install.h"
#include "effects/editor/ui/effect_windows.h"
#include "library/ui/bank_manager_install.h"
#include "library/ui/flat_libraries_install.h"
#include "library/ui/open_data_file.h"
#include "library/ui/phantom_banks_install.h"
#include "library/ui/category_library_install.h"
#include "library/ui/riv_ezidivi_install.h"
#include "paramlist/parameter_list_connection.h"
#include "paramlist/ui/list_par.h"
#include "program/program_editor_connection.h"
#include "program/ui/program_detail_windows.h"
#include "program/ui/program_window_install.h"
#include "sequencer/song_editor.h"
#include "sequencer/ui/sequencer_windows.h"
#include "tools/cubase_script.h"
#include "tools/ui/genetics_install.h"
#include "tools/ui/snap.h"
#include "tools/ui/controller_windows.h"
#include "tools/ui/drum_map_install.h"
#include "tools/ui/patch_view_install.h"

namespace qorvane {

// Both references must stay valid for as long as the wiring: main declares the state, then the
// shell, then the wiring, so the wiring is destroyed first.
SystemWiring::SystemWiring(AppState& state, WindowShell& windows) {
    windows.InstallHooks();
    InstallMidiWindowHooks(state);
    // Kept as a member and not as a local, so the object lives beyond this constructor, until the
    // wiring itself is destroyed. In main that is after the event loop has returned.
    globalWindows_ = std::make_unique<GlobalWindows>(state, windows);
    globalWindows_->InstallHooks();
    InstallProgramDetailWindows(state, windows);
    InstallProgramWindow(state, windows);
    InstallEffectWindows(state, windows);
    InstallControllerWindows(state, windows);
    InstallMasterEqWindow(state, windows);
    InstallProgramLibrary(state, windows);
    InstallCombinationLibrary(state, windows);
    InstallPhantomBanks(state, windows);
    InstallFlatLibraries(state, windows);
    InstallRivEzidivi(state, windows);
    InstallCombinationWindows(state, windows);
    InstallCombinationArranger(state, windows);
    InstallDrumWindows(state, windows);
    InstallArpeggiatorWindow(state, windows);
    InstallPatternStepEditor(state, windows);
    InstallGenetics(state, windows);
    InstallBankManager(state, windows);
    InstallPatchView(state, windows);
    InstallDrumMapExports(state, windows);
    InstallSnapshotsWindow(state, windows);
    InstallParameterListWindow(state, windows);
    InstallSequencerWindows(state, windows);
    // From here on the calls get the application state alone, without the window shell.
    ConnectWorkingDataFiles(state);
    InstallBankManagerFileHooks(state);
    ConnectProgramEditor(state);
    ConnectDrumKitEditor(state);
    ConnectArpPatterns(state);
    ConnectParameterLists(state);
    ConnectCubaseScriptUpdate(state);
    // Also the write window's and the program properties' list of the combinations that play
    // a program.
    ConnectCombinationEditor(state);
    ConnectSongEditor(state);
    ConnectCombinationBundles(state);
    ConnectCombinationSend(state);
}

// Defaulted here and not in the header: the header only forward-declares GlobalWindows, and the
// unique_ptr needs the complete type to delete it.
SystemWiring::~SystemWiring() = default;

}  // namespace qorvane
