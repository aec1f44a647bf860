// The Combination editor control's appliers of the arpeggiator, insert routing, master effect
// and master EQ pages, for any family of the editor (combination or song). The effect strip and
// arpeggio section appliers are the ones the Program editor uses; the family adds its Signal
// Flow and Mixer windows and the control channels.
#include "app/app_state.h"
#include "combination/combination_editor_control.h"
#include "combination/combination_editor_state.h"
#include "core/editor_notify.h"
#include "core/param_values.h"
#include "drums_arp/arpeggio_appliers.h"

namespace qorvane {

EffectStripTarget CombinationEditorControl::EffectStrip() {
    EffectStripTarget t;
    t.panel = family_.views.panel;
    for (int i = 0; i < EffectSlotCount; ++i)
        t.blocks[static_cast<size_t>(i)] = &family_.buffer.effectSlots[static_cast<size_t>(i)];
    t.masterCommon = &family_.buffer.masterEffectCommon;
    t.masterEq = &family_.buffer.masterEq;
    t.switches = &state_.effects.CombinationEffectSwitches;
    t.routed = true;
    t.flow = family_.views.flow;
    t.mixer = family_.views.mixer;
    return t;
}

void CombinationEditorControl::UpdateIFX_VU(int, int parameter, int, int lo) {
    ApplyInsertRoutingChange(state_, EffectStrip(), 0, parameter, lo);
}

void CombinationEditorControl::UpdateMasterFXs(int, int parameter, int, int lo) {
    ApplyMasterEffectChange(state_, EffectStrip(), parameter, lo);
}

void CombinationEditorControl::UpdateCmbEQ(int, int parameter, int hi, int lo) {
    ApplyMasterEqChange(state_, EffectStrip(), parameter, hi, lo);
}

// The arpeggiators' common section: 0 tempo (one byte), 1 arpeggiator on, 2 and 3 arpeggiator A
// and B running (bits 0-2 of byte 2).
void CombinationEditorControl::UpdateArpPar(int, int parameter, int hi, int lo) {
    Bytes& arp = family_.buffer.arpCommon;
    const EditorView panel = family_.views.panel;
    constexpr EditorView window = EditorView::ArpeggiatorWindow;
    if (parameter == 0) {
        if (arp.empty()) return;
        SetByte(arp, 1, PairValue(hi, lo) & 0xFF);
        const int tempo = GetByte(arp, 1);
        for (EditorView w : {panel, window}) {
            NotifyCaption(state_, w, "ParV", 96, PlainNumber(tempo) + " bmp");
            NotifyValue(state_, w, "TPs", 96, tempo);
        }
        return;
    }
    if (parameter < 1 || parameter > 3 || static_cast<int>(arp.size()) < 2) return;
    const int bit = parameter - 1;
    SetBits(arp, 2, bit, bit, lo);
    const int on = GetBits(arp, 2, bit, bit);
    state_.combination.ArpSwitchStates[static_cast<size_t>(bit)] = on;
    const int pictures = bit == 0 ? PicturesWindowSwitch : PicturesLegato;
    NotifyPicture(state_, panel, "ArpS", bit, pictures, on);
    // The window's run switch is that of the arpeggiator it shows.
    if (bit > 0 && state_.selection.CurrentArpeggiator == bit - 1)
        NotifyPicture(state_, window, "ArpSS", -1, pictures, on);
}

void CombinationEditorControl::UpdateArpA(int, int parameter, int hi, int lo) {
    ApplyArpeggioChange(state_,
                        {family_.buffer.arpA, family_.views.panel, 98,
                         state_.selection.CurrentArpeggiator == 0},
                        parameter, hi, lo);
}

void CombinationEditorControl::UpdateArpB(int, int parameter, int hi, int lo) {
    ApplyArpeggioChange(state_,
                        {family_.buffer.arpB, family_.views.panel, 108,
                         state_.selection.CurrentArpeggiator == 1},
                        parameter, hi, lo);
}

}  // namespace qorvane
