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

struct CoreState;
struct SynthMemory;
enum class ParameterQueueKind : int;
enum class QuestionForm : int;
struct SynthMemory;

struct Hooks {
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(CoreState&)> BuildSequencerParameterList;
    // Start-up: the Program editor's parameter descriptor tables.
    std::function<void(CoreState&)> BuildProgramDescriptorTables;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(CoreState&)> DisplayGlobals;
    // The shared message window: one text and OK; returns when the user has read it.
    std::function<void(CoreState&, const std::string&)> ShowMessage;
    // The system beep.
    std::function<void(CoreState&)> Beep;
    // The display writer of an effect type shows one edited value (slot, type, control index,
    // hi, lo) in the slot's open effects window; called only while that window is open.
    std::function<void(CoreState&, int, int, int, int, int)> ShowEffectEdit;

    // Main window: the status bar texts in `CoreState::status` have changed.
    std::function<void(CoreState&)> StatusBarChanged;
    // Main window: a received change was queued; start that queue's 1 ms timer, whose tick calls
    // `DrainParameterQueue` (the timer stops itself by the drain).
    std::function<void(CoreState&, ParameterQueueKind)> ParameterQueueTimerEnabled;

    // Editors that apply one parameter change (the 7-, 9- or 6-byte body of the message) to their
    // edit buffer or store and refresh the windows that show it.
    std::function<void(CoreState&, const Bytes& body)> UpdateProgramVU;
    std::function<void(CoreState&, const Bytes& body)> UpdateCombiVU;
    std::function<void(CoreState&, const Bytes& body)> UpdateSeq;
    std::function<void(CoreState&, const Bytes& body)> ApplyArpParameterChange;
    std::function<void(CoreState&, const Bytes& body)> ApplyDrumParameterChange;

    // Editors: a whole current item into the edit buffer and its panel; the name on the mode
    // window's current-item panel; the properties window refreshed when it is shown.
    std::function<void(CoreState&, const Bytes& record)> LoadProgramSections;
    std::function<void(CoreState&, const Bytes& record)> LoadCombinationSections;
    // The song editor: a whole track section (pasted or initialised) stored into track 0..15,
    // its row redrawn and the track sent on its page.
    std::function<void(CoreState&, int track, const Bytes& section)> SetSongTrackSection;
    std::function<void(CoreState&, const std::string& name)> ShowCurrentProgramName;
    std::function<void(CoreState&, const std::string& name)> ShowCurrentCombinationName;
    std::function<void(CoreState&)> RefreshProgramProperties;
    std::function<void(CoreState&)> RefreshCombinationProperties;
    // Editors: the whole record of the item being edited, built from its edit buffer sections
    // (empty while no editor exists).
    std::function<Bytes(CoreState&)> BuildProgramRecord;
    std::function<Bytes(CoreState&)> BuildCombinationRecord;

    // Bank windows: rewrite one name (a received item) or all 128 names (a stored bank).
    std::function<void(CoreState&, int bank, int number)> RefreshProgramGridRow;
    std::function<void(CoreState&, int bank)> RefreshProgramBankGrid;
    std::function<void(CoreState&, int bank, int number)> RefreshCombinationGridRow;
    std::function<void(CoreState&, int bank)> RefreshCombinationBankGrid;
    // Drum kit and pattern windows: show the current kit (called with `RefreshInProgress` set);
    // rewrite the pattern lists.
    std::function<void(CoreState&)> ShowDrumKit;
    std::function<void(CoreState&)> RefreshPatternLists;

    // Clipboards, the write window and the global settings: what they need of editors, bank
    // windows, libraries and exports built elsewhere.
    // The program that a combination bundle carries for timbre 0..7 (empty when none).
    std::function<Bytes(const Bytes& bundle, int timbre)> GetTimbreProgramFromBundle;
    // The samples of a 32-byte drum key as the drum windows show them.
    std::function<std::string(CoreState&, const Bytes& key)> DrumKeySampleNames;
    // The name section (16 characters) of the program or combination being edited.
    std::function<void(CoreState&, const Bytes& name)> SetProgramEditName;
    std::function<void(CoreState&, const Bytes& name)> SetCombinationEditName;
    // The category (0..15) of the item being edited, shown on its mode window; nothing is sent.
    std::function<void(CoreState&, int category)> SetProgramCategory;
    std::function<void(CoreState&, int category)> SetCombinationCategory;
    // The item of the current row of the program (combination) library or phantom bank window
    // moves to the category.
    std::function<void(CoreState&, int category)> LibraryProgramChangeCategory;
    std::function<void(CoreState&, int category)> LibraryCombinationChangeCategory;
    std::function<void(CoreState&, int category)> PhantomProgramChangeCategory;
    std::function<void(CoreState&, int category)> PhantomCombinationChangeCategory;
    // The combinations of the memory that play program (bank, number): one entry per
    // combination, its bank and number as "000", a blank, its name, " Chn" and " . " + timbre
    // (from 1) for every timbre that plays it.
    std::function<std::vector<std::string>(CoreState&, const SynthMemory&, int bank, int number)>
        FindCombinationsUsingProgram;
    // Writes the sequencer patch-name script again from the names in `EditorMemory`.
    std::function<void(CoreState&)> UpdateCubaseScript;

    // Expansion-bank receivers (no banks on this model).
    std::function<void(CoreState&, int bank, int number, const Bytes& message)> ReceiveExbProgram;
    std::function<void(CoreState&, int bank, int number, const Bytes& message)>
        ReceiveExbCombination;

    // Working data files, written as soon as the data arrive.
    std::function<void(CoreState&)> WriteGlobalDataFile;
    std::function<void(CoreState&, int kit)> WriteDrumKitToDataFile;
    std::function<void(CoreState&, int userPattern)> WritePatternToDataFile;
    std::function<void(CoreState&)> WriteDrumKitDataFile;  // the whole block of user kits
    std::function<void(CoreState&)> WritePatternDataFile;  // the whole block of user patterns
    // An internal program or combination bank whose receive has ended (unchanged: not written).
    std::function<void(CoreState&, int bank)> WriteProgramBankDataFile;
    std::function<void(CoreState&, int bank)> WriteCombinationBankDataFile;

    // Bulk receive: go on after a stored item, bank or kind (request the next one, or close the
    // Receive window); outside a job the kit and pattern continuations show the item received.
    std::function<void(CoreState&, int bank, int number)> ContinueProgramReceive;
    std::function<void(CoreState&, int bank)> ContinueProgramBankReceive;
    std::function<void(CoreState&, int bank, int number)> ContinueCombinationReceive;
    std::function<void(CoreState&, int bank)> ContinueCombinationBankReceive;
    std::function<void(CoreState&, int kit)> ContinueDrumKitReceive;
    std::function<void(CoreState&)> ContinueAllDrumKitsReceive;
    std::function<void(CoreState&, int userPattern)> ContinuePatternReceive;
    std::function<void(CoreState&)> ContinueAllPatternsReceive;
    // The instrument refused a dump: a transmit job sends it again and returns true.
    std::function<bool(CoreState&)> ResendRefusedItem;
    // The instrument acknowledged a dump while a timed transmit job runs.
    std::function<void(CoreState&)> TransmitItemAcknowledged;
    // The MIDI output says the `suspected` System Exclusive messages may not have arrived whole:
    // true when a job took it.
    std::function<bool(CoreState&, const std::string& why, const std::vector<Bytes>& suspected)>
        TransmitOutputFailed;
    // A global dump ends a receive-everything chain.
    std::function<void(CoreState&)> ClearReceiveGoOnFlag;
    // A reply could not be stored whole (the message as it came): a running receive job takes
    // it in hand (asks again once the line is quiet) and returns true.
    std::function<bool(CoreState&, const Bytes&)> AskAgainForDamagedAnswer;

    // Received messages that other windows answer: the identity reply (reads
    // `LastReceivedMessage`), the mode data of the communication test, a mode change from the
    // instrument (`RefreshInProgress` is set, so nothing is sent back), sequencer data.
    std::function<void(CoreState&)> ReadIdentityReply;
    std::function<void(CoreState&)> CommunicationTestAnswered;
    std::function<void(CoreState&, int mode)> ChangeMode;
    std::function<void(CoreState&)> CloseReceivingWindow;
    std::function<void(CoreState&)> OpenSongSelect;

    // What waits for the instrument's acknowledgement.
    std::function<void(CoreState&)> StopAcknowledgementTimer;
    std::function<void(CoreState&, int elementIndex, int writeFlag)> SendCombinationWithPrograms;
    // The progress window of that send shows `link.bundle` again: shown with its progress while
    // `running`, closed when not.
    std::function<void(CoreState&)> BundleSendProgressChanged;
    std::function<void(CoreState&)> SendNextQueued;
    std::function<void(CoreState&)> TransmitProgramStep;
    std::function<void(CoreState&)> TransmitCombinationStep;
    std::function<void(CoreState&)> TransmitSequencerStep;
    // The transfer window of a drag-and-drop exchange: progress 100, then close.
    std::function<void(CoreState&)> CloseTransferWindow;
    // The same window closed without completing: the exchange ended before its second write.
    std::function<void(CoreState&)> AbortTransferWindow;

    // The bulk transfer windows show the engine's state again after it changed, or go away
    // after the engine has ended their job; both do nothing while the window is not open.
    std::function<void(CoreState&)> ReceiveWindowChanged;  // M_REC
    std::function<void(CoreState&)> HideReceiveWindow;
    std::function<void(CoreState&)> TransmitWindowChanged;  // M_TRN, and its pump timer
    std::function<void(CoreState&)> HideTransmitWindow;
    std::function<void(CoreState&)> ListTransmitWindowChanged;  // TRN_SMALL, and its Timer1
    std::function<void(CoreState&)> HideListTransmitWindow;
    std::function<void(CoreState&)> ShowDrumKitTransferWindow;     // RPQ, made on first use
    std::function<void(CoreState&)> DrumKitTransferWindowChanged;  // RPQ
    std::function<void(CoreState&)> CloseDrumKitTransferWindow;
    // The pattern windows show a user pattern received outside a receive job.
    std::function<void(CoreState&, int userPattern)> ShowArpPattern;
    // The pattern step editor `BANKS_Arp`: shown for the `CurrentPattern` (a user pattern); its
    // reset commands "s", "p", "v", "g", "f" on the pattern it shows.
    std::function<void(CoreState&)> ShowPatternStepEditor;
    std::function<void(CoreState&, char command)> ResetArpPattern;
    // The pattern library `PhanArp`, opened from the pattern edit window's "&Library" panel.
    std::function<void(CoreState&)> ShowPatternLibrary;
    // A key released in a window that passes only key-ups on to the keyboard note player.
    std::function<void(CoreState&, int key)> KeyboardPlayerKeyUp;
    // Parameter lists: build the list once (later calls do nothing), then start its row-by-row
    // transmit (first row sent, the list window's Timer1 enabled unless synchronised).
    std::function<void(CoreState&)> BuildProgramParameterList;
    std::function<void(CoreState&)> StartProgramTransmit;
    std::function<void(CoreState&)> BuildCombinationParameterList;
    std::function<void(CoreState&)> StartCombinationTransmit;
    std::function<void(CoreState&)> StartSequencerTransmit;

    // The all-data file image of a memory (the Bank Manager's format).
    std::function<Bytes(CoreState&, const SynthMemory&)> BuildTrmFile;
    // Puts a path first in the recent-files list and rewrites "files.log".
    std::function<void(CoreState&, const std::string& path)> AddRecentFile;

    // Effect editor: when the slot's effect window is open, rebuild its controls for the type
    // from the block.
    std::function<void(CoreState&, const Bytes& block, int slot, int type)> RebuildEffectEditor;
    // Display names of an arpeggio pattern and of a drum kit by index; the empty text for an
    // index that names none.
    std::function<std::string(const CoreState&, int pattern)> ArpPatternName;
    std::function<std::string(const CoreState&, int kit)> DrumKitName;

    // The program properties window: filled for a program of a memory (bank -1: the memory's
    // current program; caller kind 0 the editor, 1 the Bank Manager) and shown; whether it is
    // shown now.
    std::function<void(CoreState&, SynthMemory&, int bank, int number, int callerKind)>
        ShowProgramProperties;
    std::function<bool(const CoreState&)> ProgramPropertiesShown;
    // The Bank Manager's current document, whose combinations the properties window searches
    // for a program of that document; null while there is none.
    std::function<SynthMemory*(CoreState&)> CurrentBankManagerDocument;
    // The Program editor's detail windows, opened from its panel: the Common (0), Pitch EG (1)
    // or Output Mix (10) window, at most one of them at a time; the multisample selector for
    // the program's `MultisampleSelectorTarget`.
    std::function<void(CoreState&, int subEditor)> ShowProgramDetailWindow;
    std::function<void(CoreState&)> ShowMultisampleSelector;
    // Windows of subsystems not built yet that the Program editor panel opens, each shown
    // modeless, owned by the main window: the master EQ, the effect window of an EffectSlot
    // (its ShowMe, then shown), the arpeggiator (its tag cleared first).
    std::function<void(CoreState&)> ShowMasterEqWindow;
    // The Master EQ window, while shown, redraws from the CurrentMode's master EQ section (its
    // sliders only while RefreshInProgress is set): after an editor loaded a whole section.
    std::function<void(CoreState&)> UpdateEQ;
    std::function<void(CoreState&, int slot)> ShowEffectWindow;
    // The effect library window `PhanFX`, shown from an effects window's "&Library" panel.
    std::function<void(CoreState&)> ShowEffectLibrary;
    std::function<void(CoreState&)> ShowArpeggiatorWindow;
    // The Common window of the combination and the song (`Cmb_Common`), opened from their
    // editor controls, modeless, owned by the main window.
    std::function<void(CoreState&)> ShowCombinationCommonWindow;
    // Further windows the combination editor control opens, each modeless and owned by the
    // main window: the Signal Flow (`Cmb_Flow`) and Mixer (`Cmb_Mix`) windows, drawn by the
    // control before they are shown; the Program Select window (`Cmb_PrgSel`) and its timbre
    // menu `mnuEditCH`, popped up at a point of the screen.
    std::function<void(CoreState&)> ShowCombinationFlowWindow;
    std::function<void(CoreState&)> ShowCombinationMixerWindow;
    std::function<void(CoreState&)> ShowCombinationProgramSelect;
    std::function<void(CoreState&, int x, int y)> PopupCombinationTimbreMenu;
    // The Parameter List window `ListPar` (modeless, owned by the main window) with the list
    // of the `CurrentMode`; its openers are the edit modes' "Parameter List" entries.
    std::function<void(CoreState&)> ShowParameterListWindow;
    // The song's zone windows `SeqKZ` and `SeqVL`, made hidden at start-up so that they keep
    // every zone the song editor sets; these show them.
    std::function<void(CoreState&)> ShowSequencerKeyZones;
    std::function<void(CoreState&)> ShowSequencerVelocityZones;
    // The song's Signal Flow (`Seq_Flow`) and Mixer (`Seq_Mix`, at the top left of the screen):
    // made when first shown, drawn whole from the song, and shown modeless.
    std::function<void(CoreState&)> ShowSequencerFlowWindow;
    std::function<void(CoreState&)> ShowSequencerMixerWindow;
    // The drum kit editor: BANKS_Drm shown at the top left, sized to its editor control, the
    // virtual piano hidden; its editor control enabled or disabled.
    std::function<void(CoreState&)> ShowDrumKitWindow;
    std::function<void(CoreState&, bool enabled)> EnableDrumKitEditor;
    // The drum sample chooser A_Drm_Voice for the half in `DrumKitEditing::DrumVoiceTarget`.
    std::function<void(CoreState&)> ShowDrumVoiceWindow;
    // What the Drum Kits window opens of other subsystems: the drum sound library `PhanDrm`,
    // the Cubase drum map editor `CubDrmMap` (both owned by the main window), and the Cakewalk
    // drum map of the current kit (its kit and sample texts taken from the drum kit engine).
    std::function<void(CoreState&)> ShowDrumSoundLibrary;
    std::function<void(CoreState&)> ShowDrumMapEditor;
    std::function<void(CoreState&)> WriteCakewalkDrumMap;

    // The MIDI set-up window redraws what it shows of `CoreState::midiSetup` (caption, channel,
    // bank map, check boxes) and starts or stops its timers by their flags.
    std::function<void(CoreState&)> MidiSetupChanged;

    // Enables or disables both MIDI inputs (held while a file dialog is open).
    std::function<void(bool)> EnableMidiInputs;

    // The shared confirm window: AskConfirmation(text, modal, show Cancel, show check box, form)
    // leaves its answer in YesNoAnswer and ConfirmAskAgain of the shell state. The questions of
    // three answers (modal, with Cancel, no check box) leave -1, 1 or 0: "Save", "Don't Save",
    // "Cancel" for the save question; "Retry", "Exit Anyway", "Cancel" for the exit's question
    // about files it could not write.
    std::function<void(CoreState&, const std::string&, bool, bool, bool, QuestionForm)>
        AskConfirmation;
    // Opens one of the help pages shipped with the program ("help/keyboard.html#...").
    std::function<void(CoreState&, const std::string&)> ShowHelpPage;

    // Start-up steps owned by other subsystems, in the order start-up calls them.
    std::function<void(CoreState&)> LoadMidiWindow;       // the hidden window of the ports
    std::function<void(CoreState&)> LoadMidiSetupWindow;  // loaded hidden, fills device lists
    std::function<void(CoreState&)> ShowSplashWindow;
    // Splash stages.
    std::function<void(CoreState&)> LoadSwitchPictures;  // and the beat picture
    std::function<void(CoreState&)> LoadMainWindow;      // loaded hidden
    std::function<void(CoreState&)> OpenMidiPorts;
    std::function<void(CoreState&)> ShowMainWindow;
    // The MIDI set-up window: on the first activation of the main window on a first run, and
    // from the main window's F2, menu entry and toolbar button.
    std::function<void(CoreState&)> ShowMidiSetupWindow;

    // Before the exit begins: every loaded window offers its unsaved changes; false when the
    // user cancelled a save he asked for, and the program goes on.
    std::function<bool(CoreState&)> OfferUnsavedChanges;

    // Exit steps owned by other subsystems, in the order exit calls them.
    std::function<void(CoreState&, int)> KeyboardPlayerKeyDown;  // key code; 32 = panic
    // Copies the main window's top, left, width and height (twips) into the settings.
    std::function<void(CoreState&)> StoreMainWindowPlacement;
    std::function<void(CoreState&, bool)> SetBusyPointer;  // true: hourglass, false: default
    // Unloads the window of that name when it is loaded; windows not loaded are skipped.
    std::function<void(CoreState&, std::string_view)> UnloadWindow;
    std::function<void(CoreState&)> UnloadMidiSetupWindow;
    std::function<void(CoreState&)> CloseMidiPorts;
    std::function<void(CoreState&)> UnloadMidiWindow;
    std::function<void(CoreState&)> UnloadMainWindow;
    std::function<void(CoreState&)> TerminateProgram;

    // Windows and operations that the main window's menus, toolbar and keys open or run. The
    // main window shows an entry disabled while its hook is empty.
    std::function<void(CoreState&)> ShowGlobalSettings;   // A_Cnt_Glb, owned by the main window
    std::function<void(CoreState&)> ShowControllerPanel;  // CntCnt, above all other windows
    std::function<void(CoreState&)> ShowJoystickPanel;    // jsk
    std::function<void(CoreState&)> ShowControllerMixer;  // CC_Cnt
    std::function<void(CoreState&)> ShowPatchView;        // PatchView
    std::function<void(CoreState&)> ShowPcgWindow;        // Cnt_PCG, the RIV Ezidivi
    std::function<void(CoreState&, int document)> ShowBankManager;  // Tri_Load.AutoShow
    std::function<void(CoreState&, int job)> ShowReceiveWindow;     // M_REC, modal, by job code
    std::function<void(CoreState&, int job)> ShowTransmitWindow;    // M_TRN, modal, by job code
    std::function<void(CoreState&)> ShowSongReceiveWindow;          // REC_SM, modal
    std::function<void(CoreState&)> ShowWriteWindow;                // WRITE_Edit, modal
    std::function<void(CoreState&)> TakeSnapshot;
    std::function<void(CoreState&)> ShowSnapshotsWindow;
    // The Snapshots window puts the newest snapshot at the top of its grid and drops the rows
    // of snapshots that are gone; called only once the grid is live.
    std::function<void(CoreState&)> SnapshotTaken;
    // Opens a file of `fileKind` into `memory` at `bank` through the file dialog; true when a
    // file was loaded (its path then in `path`), false when the user cancelled.
    std::function<bool(CoreState&, SynthMemory&, int bank, int fileKind, std::string& path)>
        OpenDataFile;
    // A file dropped on the main window or a bank window that is no bank file, opened in the
    // Bank Manager.
    std::function<void(CoreState&, const std::string& path, int fileKind)> OpenDroppedFile;

    // The mode switch's windows: hidden (or unloaded) by name, the effect windows all at once,
    // and the program window's scroll strip of the editor pages.
    std::function<void(CoreState&, const std::string& window, bool unload)> HideWindow;
    std::function<void(CoreState&)> HideEffectWindows;
    // The mode windows, one hook for each (`ModeWindowHook` picks it by mode): the Program window
    // for both Program modes, the Combination window for both Combination modes, the Sequencer
    // window. While its hook is empty a mode has no window: its entries, buttons and keys are
    // disabled and the user cannot switch to it; a change made on the instrument is followed.
    std::function<void(CoreState&, int mode)> ShowProgramModeWindow;      // BANKS_Prg.Me_show
    std::function<void(CoreState&, int mode)> ShowCombinationModeWindow;  // BANKS_Cmb.Me_show
    std::function<void(CoreState&, int mode)> ShowSequencerModeWindow;    // BANKS_Seq
    std::function<void(CoreState&, bool shown)> ShowProgramScrollStrip;

    // The two mixers' change entry, as the shared popup menus use it.
    std::function<void(CoreState&, int kind, int index, int value)> CmbMixChangeMix;
    std::function<void(CoreState&, int kind, int index, int value)> SeqMixChangeMix;

    // What the keyboard controller's input reaches: the slider remote control (a controller
    // value 0..127) and the main window's level bar (maximum, value).
    std::function<void(CoreState&, int)> RemoteControlSlider;
    std::function<void(CoreState&, int, int)> SetLevelBar;
    // The joystick window's level indicator, while that window is loaded.
    std::function<void(CoreState&, int)> ShowJoystickLevel;
    // The MIDI set-up window shows its "Activate" check box unchecked (without acting on it).
    std::function<void(CoreState&)> KeyboardActivateUnchecked;

    // What the Program window opens: the program library, the phantom program banks, Genetics
    // (each modeless, owned by the main window); the main window's virtual piano shown or hidden.
    std::function<void(CoreState&)> ShowProgramLibrary;       // Lib_PRG
    std::function<void(CoreState&)> ShowProgramPhantomBanks;  // Phan_PRG
    // Phan_CMB: the Combination mode window's "P&hantom Combination Banks" entry and button.
    std::function<void(CoreState&)> ShowCombinationPhantomBanks;
    // What else the Combination mode window opens: the combination library `Lib_CMB`; the
    // combination properties window, filled for a combination of a memory (bank -1: the
    // memory's current combination; caller kind 0 the editor), and whether it is shown now
    // (each owned by the main window).
    std::function<void(CoreState&)> ShowCombinationLibrary;
    std::function<void(CoreState&, SynthMemory&, int bank, int number, int callerKind)>
        ShowCombinationProperties;
    std::function<bool(const CoreState&)> CombinationPropertiesShown;
    // The Combination Arranger `CmbArr` and the audition window `CmbDefault` ("Set Combi -
    // Programs Default"), each shown with a combination and its programs (a CombinationBundle),
    // from the combination library.
    std::function<void(CoreState&, const Bytes& bundle)> ShowCombinationArranger;
    std::function<void(CoreState&, const Bytes& bundle)> ShowCombinationDefaults;
    // `TRN_SMALL.ShowMe` (group flag: 0 only the first group, -1 every group from it on; first
    // group), modal: the row-by-row transmit of the current mode's parameter list.
    std::function<void(CoreState&, int groupFlag, int firstGroup)> ShowListTransmitWindow;
    std::function<void(CoreState&)> ShowGenetics;  // GENE
    std::function<void(CoreState&)> ToggleVirtualPiano;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
