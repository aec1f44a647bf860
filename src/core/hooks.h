#pragma once
// Calls from the engine into parts of the system that live elsewhere: windows (which the engine
// must not know) and operations whose subsystem is not built yet. Each hook does nothing until
// its owner fills it in at start-up, so the engine runs and is tested without them.
#include <functional>
#include <string>

namespace qorvane {

struct AppState;
struct SynthMemory;

struct Hooks {
    // Model set-up: the parameter list of the sequencer mode.
    std::function<void(AppState&)> BuildSequencerParameterList;
    // The global settings window shows the GlobalRecord, if it has been loaded.
    std::function<void(AppState&)> DisplayGlobals;

    // Enables or disables both MIDI inputs (held while a file dialog is open).
    std::function<void(bool)> EnableMidiInputs;

    // Windows and operations that the main window's menus, toolbar and keys open or run. The
    // main window shows an entry disabled while its hook is empty.
    std::function<void(AppState&)> ShowMidiSetupWindow;   // MIDI_IO
    std::function<void(AppState&)> ShowGlobalSettings;    // A_Cnt_Glb, owned by the main window
    std::function<void(AppState&)> ShowControllerPanel;   // CntCnt, above all other windows
    std::function<void(AppState&)> ShowJoystickPanel;     // jsk
    std::function<void(AppState&)> ShowPatchView;         // PatchView
    std::function<void(AppState&)> ShowPcgWindow;         // Cnt_PCG, the RIV Ezidivi
    std::function<void(AppState&, int document)> ShowBankManager;  // Tri_Load.AutoShow
    std::function<void(AppState&, int job)> ShowReceiveWindow;     // M_REC, modal, by job code
    std::function<void(AppState&, int job)> ShowTransmitWindow;    // M_TRN, modal, by job code
    std::function<void(AppState&)> ShowSongReceiveWindow;         // REC_SM, modal
    std::function<void(AppState&)> ShowWriteWindow;               // WRITE_Edit, modal
    std::function<void(AppState&)> TakeSnapshot;
    std::function<void(AppState&)> ShowSnapshotsWindow;
    std::function<void(AppState&, int context)> ShowHelpTopic;
    // Opens a file of `fileKind` into `memory` at `bank` through the file dialog; true when a
    // file was loaded (its path then in `path`), false when the user cancelled.
    std::function<bool(AppState&, SynthMemory&, int bank, int fileKind, std::string& path)>
        OpenDataFile;
    std::function<void(AppState&, SynthMemory&, int bank, int fileKind, const std::string& name)>
        SaveDispatcher;
    // A file dropped on the main window, opened in the Bank Manager.
    std::function<void(AppState&, const std::string& path, int fileKind)> OpenDroppedFile;
    std::function<void(AppState&, int bank)> RefreshProgramBankGrid;
    std::function<void(AppState&, int bank)> RefreshCombinationBankGrid;

    // The mode switch's windows: hidden (or unloaded) by name, the effect windows all at once,
    // the mode window shown (`BANKS_Prg.Me_show`, `BANKS_Cmb.Me_show`, `BANKS_Seq`), and the
    // program window's scroll strip of the editor pages.
    std::function<void(AppState&, const std::string& window, bool unload)> HideWindow;
    std::function<void(AppState&)> HideEffectWindows;
    std::function<void(AppState&, int mode)> ShowModeWindow;
    std::function<void(AppState&, bool shown)> ShowProgramScrollStrip;
    // The instrument changed its mode: the main window runs the mode switch, which sends nothing
    // back because `RefreshInProgress` is set.
    std::function<void(AppState&, int mode)> ChangeMode;

    // The instrument link's senders as the main window, the keyboard player and the popup menus
    // use them, and the tick of the parameter queues (0 ParameterChange, 1 ArpParameterChange,
    // 2 DrumKitParameterChange).
    std::function<void(AppState&, int status, int data1, int data2)> SendShortMessage;
    std::function<void(AppState&, int mode)> SendModeChange;
    std::function<void(AppState&, int code, int a, int b)> SendDumpRequest;
    std::function<void(AppState&)> SendProgramEditBuffer;
    std::function<void(AppState&)> SendCombinationEditBuffer;
    std::function<void(AppState&, int mode, int page, int parameter, int value)>
        SendProgramParameter;
    std::function<void(AppState&, int mode, int page, int parameter, int value)>
        SendCombinationParameter;
    std::function<void(AppState&, int queue)> DrainParameterQueue;
    // Senders of the effect addressing and the sequencer, and the two mixers' change entry.
    std::function<void(AppState&, int mode, int page, int parameter, int value)>
        SendSequencerParameter;
    std::function<void(AppState&, int slot, int routingCode, int value)> SendIfxRoutingParameter;
    std::function<void(AppState&, int parameter, int value)> SendMasterEffectParameter;
    std::function<void(AppState&, int slot, int parameter, int value)> SendEffectParameter;
    std::function<void(AppState&, int kind, int index, int value)> CmbMixChangeMix;
    std::function<void(AppState&, int kind, int index, int value)> SeqMixChangeMix;

    template <typename... Args, typename F>
    static void Call(const F& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
};

}  // namespace qorvane
