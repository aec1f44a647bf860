#pragma once
// How the editors' engines tell the windows what to show. The engine never touches a widget:
// every caption, slider move, switch picture and layout change that an edit causes is delivered
// as a notification to the observers that the windows register on the one editor channel. The
// Program, Combination and Song editors all speak on it, so a window shared by the edit modes
// (the effects windows, the master EQ, the arpeggiator) listens once. Each notification
// addresses a control the way the editors' windows name their controls (control name and element
// index, e.g. "ParV" 32), so a window maps names to its own widgets.
//
// Notifications are delivered whether or not the window they address is shown; a window that
// is hidden ignores them and redraws from the edit buffer when it is shown again. Slider moves
// (Kind::Value) are only delivered while RefreshInProgress is set, so a control moved by a
// refresh never sends.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The editors' windows and the shared tool windows that show their data, and the drum kit
// windows, whose engine tells them what to show the same way.
enum class EditorView {
    ProgramPanel,             // ZodovoVU_Prg, the Program editor control
    ProgramWindow,            // BANKS_Prg, the Program mode window
    OscillatorPage,           // X_PE, the oscillator page (its UpdateCon comes separately)
    ProgramCommonWindow,      // Prg_Common
    PitchEgWindow,            // Prg_PitchEG
    OutputMixWindow,          // Prg_Out
    MasterEqWindow,           // A_Cnt_EQ
    ArpeggiatorWindow,        // A_Cnt_Arp
    EffectWindow,             // TRI_MFX of the slot in ControlChange::slot
    MultisampleSelector,      // the multisample selector
    CombinationPanel,         // ZodovoVU_Cmb, the Combination editor control with its zone panel
    CombinationWindow,        // BANKS_Cmb, the Combination mode window
    CombinationCommonWindow,  // Cmb_Common, the common window of the combination and of the song
    CombinationFlow,          // Cmb_Flow
    CombinationMixer,         // Cmb_Mix
    ProgramSelectWindow,      // Cmb_PrgSel: UpDateMe when the current timbre or track changed
    DrumKeyEditor,            // ZodovoVU_Drm, the drum key editor control
    DrumKitsWindow,           // BANKS_Drm: "Desc", and "RKGrid" (its current row as a Value; a
                              // key's sample text as a Caption of index key, value the column)
    DrumVoiceWindow,          // A_Drm_Voice, the drum sample chooser
    SequencerPanel,           // ZodovoVU_Seq, the song editor control
    SequencerWindow,          // BANKS_Seq, the Sequencer mode window ("CurMltT": the current song)
    SequencerFlow,            // Seq_Flow
    SequencerMixer,           // Seq_Mix
    SequencerKeyZones,        // SeqKZ, the tracks' key zones
    SequencerVelocityZones,   // SeqVL, the tracks' velocity zones
    PatternStepEditor,        // BANKS_Arp, the pattern step editor
};

struct ControlChange {
    enum class Kind {
        Caption,    // text: the control's caption
        Value,      // value: slider position or list index (only while RefreshInProgress)
        Picture,    // value: the state shown (0 off, 1 on; -1, 0, 1 for three-state sets);
                    // pictureSet: the first resource picture of the set (115, 117, 119, 121, 130)
        Enabled,    // value: 1 enabled, 0 disabled
        Visible,    // value: 1 visible, 0 hidden
        Highlight,  // value: 1 highlighted (cyan text), 0 normal (black text)
        Tag,        // text: the control's tag
        ToolTip,    // text: the control's tool tip
        Cell,       // text: the cell of grid `control` in row `index`, column `value`
        Call,       // value: run the window's operation `control` for element `index` with it
                    // (a route redrawn for a bus, a zone line moved to a key)
    };

    EditorView view = EditorView::ProgramPanel;
    int slot = -1;  // EffectSlot 0..6 of an EffectWindow; -1 otherwise
    std::string control;
    int index = -1;  // element of a control array; -1 for a single control
    Kind kind = Kind::Caption;
    std::string text;
    int value = 0;
    int pictureSet = 0;
};

// Operations of a window that the engine asks to run.
enum class ViewOperation {
    UpDateMe,               // redraw the window from the edit buffer
    SwitchMode,             // Output Mix: follow the oscillator mode
    PEGenvelope,            // Pitch EG: redraw the graph from PitchEgGraphPoints
    UpdateArpPar,           // Arpeggiator: redraw tempo and switch
    UpdateArp,              // Arpeggiator: redraw the pattern settings
    RefreshOscillatorPage,  // oscillator page: show the sections of the CurrentOscillator
    Hide,                   // hide the window when it is open
    ChangeBank,             // Panel: lay the control out for the bank just made current
};

class EditorObserver {
  public:
    virtual ~EditorObserver() = default;
    virtual void ControlChanged(const ControlChange& change) { (void)change; }
    // X_ProgEdit.UpdateCon: show one parameter of the oscillator page without sending.
    virtual void UpdateCon(int controlIndex, int value, const std::string& caption) {
        (void)controlIndex, (void)value, (void)caption;
    }
    virtual void ViewOperationRequested(EditorView view, ViewOperation op, int slot) {
        (void)view, (void)op, (void)slot;
    }
};

// The windows that listen; they add themselves and remove themselves on close. One instance
// lives in CoreState as `editorEvents`.
struct EditorChannel {
    std::vector<EditorObserver*> observers;
};

}  // namespace qorvane
