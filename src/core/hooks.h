#pragma once
// Calls from the engine into parts of the system that live elsewhere: windows (which the engine
// must not know) and operations whose subsystem is not built yet. Each hook does nothing until
// its owner fills it in at start-up, so the engine runs and is tested without them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;
struct SynthMemory;
enum class ParameterQueueKind : int;
struct SynthMemory;

struct Hooks {
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(AppState&)> BuildSequencerParameterList;
    // Start-up: the Program editor's parameter descriptor tables.
    std::function<void(AppState&)> BuildProgramDescriptorTables;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(AppState&)> DisplayGlobals;
    // The shared message window: one text and OK; returns when the user has read it.
    std::function<void(AppState&, const std::string&)> ShowMessage;
    // The system beep.
    std::function<void(AppState&)> Beep;
    // The display writer of an effect type shows one edited value (slot, type, control index,
    // hi, lo) in the slot's open effects window; called only while that window is open.
    std::function<void(AppState&, int, int, int, int, int)> ShowEffectEdit;

    // Main window: the status bar texts in `AppState::status` have changed.
    std::function<void(AppState&)> StatusBarChanged;
    // Main window: a received change was queued; start that queue's 1 ms timer, whose tick calls
    // `DrainParameterQueue` (the timer stops itself by the drain).
    std::function<void(AppState&, ParameterQueueKind)> ParameterQueueTimerEnabled;

    // Editors that apply one parameter change (the 7-, 9- or 6-byte body of the message) to their
    // edit buffer or store and refresh the windows that show it.
    std::function<void(AppState&, const Bytes& body)> UpdateProgramVU;
    std::function<void(AppState&, const Bytes& body)> UpdateCombiVU;
    std::function<void(AppState&, const Bytes& body)> UpdateSeq;
    std::function<void(AppState&, const Bytes& body)> ApplyArpParameterChange;
    std::function<void(AppState&, const Bytes& body)> ApplyDrumParameterChange;

    // Editors: a whole current item into the edit buffer and its panel; the name on the mode
    // window's current-item panel; the properties window refreshed when it is shown.
    std::function<void(AppState&, const Bytes& record)> LoadProgramSections;
    std::function<void(AppState&, const Bytes& record)> LoadCombinationSections;
    // The song editor: a whole track section (pasted or initialised) stored into track 0..15,
    // its row redrawn and the track sent on its page.
    std::function<void(AppState&, int track, const Bytes& section)> SetSongTrackSection;
    std::function<void(AppState&, const std::string& name)> ShowCurrentProgramName;
    std::function<void(AppState&, const std::string& name)> ShowCurrentCombinationName;
    std::function<void(AppState&)> RefreshProgramProperties;
    std::function<void(AppState&)> RefreshCombinationProperties;
    // Editors: the whole record of the item being edited, built from its edit buffer sections
    // (empty while no editor exists).
    std::function<Bytes(AppState&)> BuildProgramRecord;
    std::function<Bytes(AppState&)> BuildCombinationRecord;

    // Bank windows: rewrite one name (a received item) or all 128 names (a stored bank).
    std::function<void(AppState&, int bank, int number)> RefreshProgramGridRow;
    std::function<void(AppState&, int bank)> RefreshProgramBankGrid;
    std::function<void(AppState&, int bank, int number)> RefreshCombinationGridRow;
    std::function<void(AppState&, int bank)> RefreshCombinationBankGrid;
    // Drum kit and pattern windows: show the current kit (called with `RefreshInProgress` set);
    // rewrite the pattern lists.
    std::function<void(AppState&)> ShowDrumKit;
    std::function<void(AppState&)> RefreshPatternLists;

    // Clipboards, the write window and the global settings: what they need of editors, bank
    // windows, libraries and exports built elsewhere.
    // The program that a combination bundle carries for timbre 0..7 (empty when none).
    std::function<Bytes(const Bytes& bundle, int timbre)> GetTimbreProgramFromBundle;
    // The samples of a 32-byte drum key as the drum windows show them.
    std::function<std::string(AppState&, const Bytes& key)> DrumKeySampleNames;
    // The name section (16 characters) of the program or combination being edited.
    std::function<void(AppState&, const Bytes& name)> SetProgramEditName;
    std::function<void(AppState&, const Bytes& name)> SetCombinationEditName;
    // The category (0..15) of the item being edited, shown on its mode window; nothing is sent.
    std::function<void(AppState&, int category)> SetProgramCategory;
    std::function<void(AppState&, int category)> SetCombinationCategory;
    // The item of the current row of the program (combination) library or phantom bank window
    // moves to the category.
    std::function<void(AppState&, int category)> LibraryProgramChangeCategory;
    std::function<void(AppState&, int category)> LibraryCombinationChangeCategory;
    std::function<void(AppState&, int category)> PhantomProgramChangeCategory;
    std::function<void(AppState&, int category)> PhantomCombinationChangeCategory;
    // The combinations of the memory that play program (bank, number): one entry per
    // combination, its bank and number as "000", a blank, its name, " Chn" and " . " + timbre
    // (from 1) for every timbre that plays it.
    std::function<std::vector<std::string>(AppState&, const SynthMemory&, int bank, int number)>
        FindCombinationsUsingProgram;
    // Writes the sequencer patch-name script again from the names in `EditorMemory`.
    std::function<void(AppState&)> UpdateCubaseScript;

    // Expansion-bank receivers (no banks on this model).
    std::function<void(AppState&, int bank, int number, const Bytes& message)> ReceiveExbProgram;
    std::function<void(AppState&, int bank, int number, const Bytes& message)>
        ReceiveExbCombination;

    // Working data files, written as soon as the data arrive.
    std::function<void(AppState&)> WriteGlobalDataFile;
    std::function<void(AppState&, int kit)> WriteDrumKitToDataFile;
    std::function<void(AppState&, int userPattern)> WritePatternToDataFile;
    std::function<void(AppState&)> WriteDrumKitDataFile;  // the whole block of user kits
    std::function<void(AppState&)> WritePatternDataFile;  // the whole block of user patterns

    // Bulk receive: go on after a stored item, bank or kind (request the next one, or close the
    // Receive window); outside a job the kit and pattern continuations show the item received.
    std::function<void(AppState&, int bank, int number)> ContinueProgramReceive;
    std::function<void(AppState&, int bank)> ContinueProgramBankReceive;
    std::function<void(AppState&, int bank, int number)> ContinueCombinationReceive;
    std::function<void(AppState&, int bank)> ContinueCombinationBankReceive;
    std::function<void(AppState&, int kit)> ContinueDrumKitReceive;
    std::function<void(AppState&)> ContinueAllDrumKitsReceive;
    std::function<void(AppState&, int userPattern)> ContinuePatternReceive;
    std::function<void(AppState&)> ContinueAllPatternsReceive;
    // The instrument refused a dump: a transmit job sends it again and returns true.
    std::function<bool(AppState&)> ResendRefusedItem;
    // The instrument acknowledged a dump while a timed transmit job runs.
    std::function<void(AppState&)> TransmitItemAcknowledged;
    // The MIDI output says the `suspected` System Exclusive messages may not have arrived whole:
    // true when a job took it.
    std::function<bool(AppState&, const std::string& why, const std::vector<Bytes>& suspected)>
        TransmitOutputFailed;
    // A global dump ends a receive-everything chain.
    std::function<void(AppState&)> ClearReceiveGoOnFlag;
    // A reply could not be stored whole (the message as it came): a running receive job takes
    // it in hand (asks again once the line is quiet) and returns true.
    std::function<bool(AppState&, const Bytes&)> AskAgainForDamagedAnswer;

    // Received messages that other windows answer: the identity reply (reads
    // `LastReceivedMessage`), the mode data of the communication test, a mode change from the
    // instrument (`RefreshInProgress` is set, so nothing is sent back), sequencer data.
    std::function<void(AppState&)> ReadIdentityReply;
    std::function<void(AppState&)> CommunicationTestAnswered;
    std::function<void(AppState&, int mode)> ChangeMode;
    std::function<void(AppState&)> CloseReceivingWindow;
    std::function<void(AppState&)> OpenSongSelect;

    // What waits for the instrument's acknowledgement.
    std::function<void(AppState&)> StopAcknowledgementTimer;
    std::function<void(AppState&, int elementIndex, int writeFlag)> SendCombinationWithPrograms;
    // The progress window of that send shows `link.bundle` again: shown with its progress while
    // `running`, closed when not.
    std::function<void(AppState&)> BundleSendProgressChanged;
    std::function<void(AppState&)> SendNextQueued;
    std::function<void(AppState&)> TransmitProgramStep;
    std::function<void(AppState&)> TransmitCombinationStep;
    std::function<void(AppState&)> TransmitSequencerStep;
    // The transfer window of a drag-and-drop exchange: progress 100, then close.
    std::function<void(AppState&)> CloseTransferWindow;
    // The same window closed without completing: the exchange ended before its second write.
    std::function<void(AppState&)> AbortTransferWindow;

    // The bulk transfer windows show the engine's state again after it changed, or go away
    // after the engine has ended their job; both do nothing while the window is not open.
    std::function<void(AppState&)> ReceiveWindowChanged;          // M_REC
    std::function<void(AppState&)> HideReceiveWindow;
    std::function<void(AppState&)> TransmitWindowChanged;         // M_TRN, and its pump timer
    std::function<void(AppState&)> HideTransmitWindow;
    std::function<void(AppState&)> ListTransmitWindowChanged;     // TRN_SMALL, and its Timer1
    std::function<void(AppState&)> HideListTransmitWindow;
    std::function<void(AppState&)> ShowDrumKitTransferWindow;     // RPQ, made on first use
    std::function<void(AppState&)> DrumKitTransferWindowChanged;  // RPQ
    std::function<void(AppState&)> CloseDrumKitTransferWindow;
    // The pattern windows show a user pattern received outside a receive job.
    std::function<void(AppState&, int userPattern)> ShowArpPattern;
    // The pattern step editor `BANKS_Arp`: shown for the `CurrentPattern` (a user pattern); its
    // reset commands "s", "p", "v", "g", "f" on the pattern it shows.
    std::function<void(AppState&)> ShowPatternStepEditor;
    std::function<void(AppState&, char command)> ResetArpPattern;
    // The pattern library `PhanArp`, opened from the pattern edit window's "&Library" panel.
    std::function<void(AppState&)> ShowPatternLibrary;
    // A key released in a window that passes only key-ups on to the keyboard note player.
    std::function<void(AppState&, int key)> KeyboardPlayerKeyUp;
    // Parameter lists: build the list once (later calls do nothing), then start its row-by-row
    // transmit (first row sent, the list window's Timer1 enabled unless synchronised).
    std::function<void(AppState&)> BuildProgramParameterList;
    std::function<void(AppState&)> StartProgramTransmit;
    std::function<void(AppState&)> BuildCombinationParameterList;
    std::function<void(AppState&)> StartCombinationTransmit;
    std::function<void(AppState&)> StartSequencerTransmit;

    // The all-data file image of a memory (the Bank Manager's format).
    std::function<Bytes(AppState&, const SynthMemory&)> BuildTrmFile;
    // Puts a path first in the recent-files list and rewrites "files.log".
    std::function<void(AppState&, const std::string& path)> AddRecentFile;

    // Effect editor: when the slot's effect window is open, rebuild its controls for the type
    // from the block.
    std::function<void(AppState&, const Bytes& block, int slot, int type)> RebuildEffectEditor;
    // Display names of an arpeggio pattern and of a drum kit by index; the empty text for an
    // index that names none.
    std::function<std::string(const AppState&, int pattern)> ArpPatternName;
    std::function<std::string(const AppState&, int kit)> DrumKitName;

    // The program properties window: filled for a program of a memory (bank -1: the memory's
    // current program; caller kind 0 the editor, 1 the Bank Manager) and shown; whether it is
    // shown now.
    std::function<void(AppState&, SynthMemory&, int bank, int number, int callerKind)>
        ShowProgramProperties;
    std::function<bool(const AppState&)> ProgramPropertiesShown;
    // The Bank Manager's current document, whose combinations the properties window searches
    // for a program of that document; null while there is none.
    std::function<SynthMemory*(AppState&)> CurrentBankManagerDocument;
    // The Program editor's detail windows, opened from its panel: the Common (0), Pitch EG (1)
    // or Output Mix (10) window, at most one of them at a time; the multisample selector for
    // the program's `MultisampleSelectorTarget`.
    std::function<void(AppState&, int subEditor)> ShowProgramDetailWindow;
    std::function<void(AppState&)> ShowMultisampleSelector;
    // Windows of subsystems not built yet that the Program editor panel opens, each shown
    // modeless, owned by the main window: the master EQ, the effect window of an EffectSlot
    // (its ShowMe, then shown), the arpeggiator (its tag cleared first).
    std::function<void(AppState&)> ShowMasterEqWindow;
    // The Master EQ window, while shown, redraws from the CurrentMode's master EQ section (its
    // sliders only while RefreshInProgress is set): after an editor loaded a whole section.
    std::function<void(AppState&)> UpdateEQ;
    std::function<void(AppState&, int slot)> ShowEffectWindow;
    // The effect library window `PhanFX`, shown from an effects window's "&Library" panel.
    std::function<void(AppState&)> ShowEffectLibrary;
    std::function<void(AppState&)> ShowArpeggiatorWindow;
    // The Common window of the combination and the song (`Cmb_Common`), opened from their
    // editor controls, modeless, owned by the main window.
    std::function<void(AppState&)> ShowCombinationCommonWindow;
    // Further windows the combination editor control opens, each modeless and owned by the
    // main window: the Signal Flow (`Cmb_Flow`) and Mixer (`Cmb_Mix`) windows, drawn by the
    // control before they are shown; the Program Select window (`Cmb_PrgSel`) and its timbre
    // menu `mnuEditCH`, popped up at a point of the screen.
    std::function<void(AppState&)> ShowCombinationFlowWindow;
    std::function<void(AppState&)> ShowCombinationMixerWindow;
    std::function<void(AppState&)> ShowCombinationProgramSelect;
    std::function<void(AppState&, int x, int y)> PopupCombinationTimbreMenu;
    // The Parameter List window `ListPar` (modeless, owned by the main window) with the list
    // of the `CurrentMode`; its openers are the edit modes' "Parameter List" entries.
    std::function<void(AppState&)> ShowParameterListWindow;
    // The song's zone windows `SeqKZ` and `SeqVL`, made hidden at start-up so that they keep
    // every zone the song editor sets; these show them.
    std::function<void(AppState&)> ShowSequencerKeyZones;
    std::function<void(AppState&)> ShowSequencerVelocityZones;
    // The song's Signal Flow (`Seq_Flow`) and Mixer (`Seq_Mix`, at the top left of the screen):
    // made when first shown, drawn whole from the song, and shown modeless.
    std::function<void(AppState&)> ShowSequencerFlowWindow;
    std::function<void(AppState&)> ShowSequencerMixerWindow;
    // The drum kit editor: BANKS_Drm shown at the top left, sized to its editor control, the
    // virtual piano hidden; its editor control enabled or disabled.
    std::function<void(AppState&)> ShowDrumKitWindow;
    std::function<void(AppState&, bool enabled)> EnableDrumKitEditor;
    // The drum sample chooser A_Drm_Voice for the half in `DrumKitEditing::DrumVoiceTarget`.
    std::function<void(AppState&)> ShowDrumVoiceWindow;
    // What the Drum Kits window opens of other subsystems: the drum sound library `PhanDrm`,
    // the Cubase drum map editor `CubDrmMap` (both owned by the main window), and the Cakewalk
    // drum map of the current kit (its kit and sample texts taken from the drum kit engine).
    std::function<void(AppState&)> ShowDrumSoundLibrary;
    std::function<void(AppState&)> ShowDrumMapEditor;
    std::function<void(AppState&)> WriteCakewalkDrumMap;

    // The MIDI set-up window redraws what it shows of `AppState::midiSetup` (caption, channel,
    // bank map, check boxes) and starts or stops its timers by their flags.
    std::function<void(AppState&)> MidiSetupChanged;

    // Enables or disables both MIDI inputs (held while a file dialog is open).
    std::function<void(bool)> EnableMidiInputs;

    // The shared confirm window: AskConfirmation(text, modal, show Cancel, show check box)
    // leaves its answer in YesNoAnswer and ConfirmAskAgain of the shell state.
    std::function<void(AppState&, const std::string&, bool, bool, bool)> AskConfirmation;
    // Opens one of the help pages shipped with the program ("help/keyboard.html#...").
    std::function<void(AppState&, const std::string&)> ShowHelpPage;

    // Start-up steps owned by other subsystems, in the order start-up calls them.
    std::function<void(AppState&)> LoadMidiWindow;          // the hidden window of the ports
    std::function<void(AppState&)> LoadMidiSetupWindow;     // loaded hidden, fills device lists
    std::function<void(AppState&)> ShowSplashWindow;
    // Splash stages.
    std::function<void(AppState&)> LoadSwitchPictures;  // and the beat picture
    std::function<void(AppState&)> LoadMainWindow;      // loaded hidden
    std::function<void(AppState&)> OpenMidiPorts;
    std::function<void(AppState&)> ShowMainWindow;
    // The MIDI set-up window: on the first activation of the main window on a first run, and
    // from the main window's F2, menu entry and toolbar button.
    std::function<void(AppState&)> ShowMidiSetupWindow;

    // Before the exit begins: every loaded window offers its unsaved changes; false when the
    // user cancelled a save he asked for, and the program goes on.
    std::function<bool(AppState&)> OfferUnsavedChanges;

    // Exit steps owned by other subsystems, in the order exit calls them.
    std::function<void(AppState&, int)> KeyboardPlayerKeyDown;  // key code; 32 = panic
    // Copies the main window's top, left, width and height (twips) into the settings.
    std::function<void(AppState&)> StoreMainWindowPlacement;
    std::function<void(AppState&, bool)> SetBusyPointer;  // true: hourglass, false: default
    // Unloads the window of that name when it is loaded; windows not loaded are skipped.
    std::function<void(AppState&, std::string_view)> UnloadWindow;
    std::function<void(AppState&)> UnloadMidiSetupWindow;
    std::function<void(AppState&)> CloseMidiPorts;
    std::function<void(AppState&)> UnloadMidiWindow;
    std::function<void(AppState&)> UnloadMainWindow;
    std::function<void(AppState&)> TerminateProgram;

    // Windows and operations that the main window's menus, toolbar and keys open or run. The
    // main window shows an entry disabled while its hook is empty.
    std::function<void(AppState&)> ShowGlobalSettings;    // A_Cnt_Glb, owned by the main window
    std::function<void(AppState&)> ShowControllerPanel;   // CntCnt, above all other windows
    std::function<void(AppState&)> ShowJoystickPanel;     // jsk
    std::function<void(AppState&)> ShowControllerMixer;   // CC_Cnt
    std::function<void(AppState&)> ShowPatchView;         // PatchView
    std::function<void(AppState&)> ShowPcgWindow;         // Cnt_PCG, the RIV Ezidivi
    std::function<void(AppState&, int document)> ShowBankManager;  // Tri_Load.AutoShow
    std::function<void(AppState&, int job)> ShowReceiveWindow;     // M_REC, modal, by job code
    std::function<void(AppState&, int job)> ShowTransmitWindow;    // M_TRN, modal, by job code
    std::function<void(AppState&)> ShowSongReceiveWindow;         // REC_SM, modal
    std::function<void(AppState&)> ShowWriteWindow;               // WRITE_Edit, modal
    std::function<void(AppState&)> TakeSnapshot;
    std::function<void(AppState&)> ShowSnapshotsWindow;
    // The Snapshots window puts the newest snapshot at the top of its grid and drops the rows
    // of snapshots that are gone; called only once the grid is live.
    std::function<void(AppState&)> SnapshotTaken;
    // Opens a file of `fileKind` into `memory` at `bank` through the file dialog; true when a
    // file was loaded (its path then in `path`), false when the user cancelled.
    std::function<bool(AppState&, SynthMemory&, int bank, int fileKind, std::string& path)>
        OpenDataFile;
    // A file dropped on the main window or a bank window that is no bank file, opened in the
    // Bank Manager.
    std::function<void(AppState&, const std::string& path, int fileKind)> OpenDroppedFile;

    // The mode switch's windows: hidden (or unloaded) by name, the effect windows all at once,
    // and the program window's scroll strip of the editor pages.
    std::function<void(AppState&, const std::string& window, bool unload)> HideWindow;
    std::function<void(AppState&)> HideEffectWindows;
    // The mode windows, one hook for each (`ModeWindowHook` picks it by mode): the Program window
    // for both Program modes, the Combination window for both Combination modes, the Sequencer
    // window. While its hook is empty a mode has no window: its entries, buttons and keys are
    // disabled and the user cannot switch to it; a change made on the instrument is followed.
    std::function<void(AppState&, int mode)> ShowProgramModeWindow;      // BANKS_Prg.Me_show
    std::function<void(AppState&, int mode)> ShowCombinationModeWindow;  // BANKS_Cmb.Me_show
    std::function<void(AppState&, int mode)> ShowSequencerModeWindow;    // BANKS_Seq
    std::function<void(AppState&, bool shown)> ShowProgramScrollStrip;

    // The two mixers' change entry, as the shared popup menus use it.
    std::function<void(AppState&, int kind, int index, int value)> CmbMixChangeMix;
    std::function<void(AppState&, int kind, int index, int value)> SeqMixChangeMix;

    // What the keyboard controller's input reaches: the slider remote control (a controller
    // value 0..127) and the main window's level bar (maximum, value).
    std::function<void(AppState&, int)> RemoteControlSlider;
    std::function<void(AppState&, int, int)> SetLevelBar;
    // The joystick window's level indicator, while that window is loaded.
    std::function<void(AppState&, int)> ShowJoystickLevel;
    // The MIDI set-up window shows its "Activate" check box unchecked (without acting on it).
    std::function<void(AppState&)> KeyboardActivateUnchecked;

    // What the Program window opens: the program library, the phantom program banks, Genetics
    // (each modeless, owned by the main window); the main window's virtual piano shown or hidden.
    std::function<void(AppState&)> ShowProgramLibrary;       // Lib_PRG
    std::function<void(AppState&)> ShowProgramPhantomBanks;  // Phan_PRG
    // Phan_CMB: the Combination mode window's "P&hantom Combination Banks" entry and button.
    std::function<void(AppState&)> ShowCombinationPhantomBanks;
    // What else the Combination mode window opens: the combination library `Lib_CMB`; the
    // combination properties window, filled for a combination of a memory (bank -1: the
    // memory's current combination; caller kind 0 the editor), and whether it is shown now
    // (each owned by the main window).
    std::function<void(AppState&)> ShowCombinationLibrary;
    std::function<void(AppState&, SynthMemory&, int bank, int number, int callerKind)>
        ShowCombinationProperties;
    std::function<bool(const AppState&)> CombinationPropertiesShown;
    // The Combination Arranger `CmbArr` and the audition window `CmbDefault` ("Set Combi -
    // Programs Default"), each shown with a combination and its programs (a CombinationBundle),
    // from the combination library.
    std::function<void(AppState&, const Bytes& bundle)> ShowCombinationArranger;
    std::function<void(AppState&, const Bytes& bundle)> ShowCombinationDefaults;
    // `TRN_SMALL.ShowMe` (group flag: 0 only the first group, -1 every group from it on; first
    // group), modal: the row-by-row transmit of the current mode's parameter list.
    std::function<void(AppState&, int groupFlag, int firstGroup)> ShowListTransmitWindow;
    std::function<void(AppState&)> ShowGenetics;            // GENE
    std::function<void(AppState&)> ToggleVirtualPiano;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
