// The Program editor control's page dispatcher and the appliers of the pages it keeps for
// itself: arpeggio settings and arpeggio, insert effect routing, master effects, master EQ.
#include <array>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_encoders.h"
#include "effects/codec/effect_value_formatters.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"
#include "program/program_section_appliers.h"
#include "program/program_values.h"
#include "drums_arp/arpeggio_appliers.h"
#include "effects/editor/effect_appliers.h"

namespace qorvane {

namespace {

constexpr EditorView kPanel = EditorView::ProgramPanel;
constexpr EditorView kEffect = EditorView::EffectWindow;
constexpr EditorView kArp = EditorView::ArpeggiatorWindow;

// An applier changes nothing when the byte it addresses lies beyond its section (no program
// has been loaded yet).
bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

}  // namespace

void ProgramEditorControl::UpdateProgramVU(const Bytes& payload) {
    if (payload.size() < 7) return;
    const int page = GetByte(payload, 3);
    const int parameter = GetByte(payload, 5);
    const int hi = GetByte(payload, 6);
    const int lo = GetByte(payload, 7);
    ProgramEditing& p = state_.program;

    if (page == 0) return ApplyProgramCommonChange(state_, parameter, hi, lo);
    if (page == 1) return ApplyPitchEgChange(state_, parameter, hi, lo);
    if (page >= 2 && page <= 27) {
        const int osc = page >= 15 ? 1 : 0;
        switch (page - 13 * osc) {
            case 2:
                return ApplyOscillatorChange(state_, osc, page, parameter, hi, lo);
            case 3:
                return ApplyLfoChange(state_, osc, 0, page, parameter, hi, lo);
            case 4:
                return ApplyLfoChange(state_, osc, 1, page, parameter, hi, lo);
            case 5:
                return ApplyPitchChange(state_, osc, page, parameter, hi, lo);
            case 6:
                return ApplyFilterChange(state_, osc, page, parameter, hi, lo);
            case 7:
                return ApplyFilterABChange(state_, osc, 0, page, parameter, hi, lo);
            case 8:
                return ApplyFilterABChange(state_, osc, 1, page, parameter, hi, lo);
            case 9:
                return ApplyFilterEgChange(state_, osc, page, parameter, hi, lo);
            case 10:
                return ApplyFilterKeyTrackChange(state_, osc, page, parameter, hi, lo);
            case 11:
                return ApplyAmpChange(state_, osc, page, parameter, hi, lo);
            case 12:
                return ApplyAmpEgChange(state_, osc, page, parameter, hi, lo);
            case 13:
                return ApplyAmpKeyTrackChange(state_, osc, page, parameter, hi, lo);
            case 14:
                return ApplyOutputChange(state_, osc, page, parameter, hi, lo);
        }
        return;
    }
    auto effectEdit = [&](int bufferSlot, int effectSlot) {
        Bytes& block = p.EditBuffer[bufferSlot];
        if (block.empty()) return;
        ApplyEffectEdit(state_, block, effectSlot, parameter, hi, lo);
    };
    switch (page) {
        case 28:
            return UpdateArpPar(page, parameter, hi, lo);
        case 29:
            return UpdateArp(page, parameter, hi, lo);
        case 30:
            return UpdateIFX_VU(page, parameter, hi, lo);
        case 31:
            return effectEdit(SlotInsertFx, 0);
        case 32:
            return UpdateMasterFXs(page, parameter, hi, lo);
        case 33:
            return effectEdit(SlotMasterFx1, 5);
        case 34:
            return effectEdit(SlotMasterFx2, 6);
        case 35:
            return UpdatePrgEQ(page, parameter, hi, lo);
        default:
            return;
    }
}

// The Program's effect strip: its insert slots, master effects, chain and EQ, shown on its panel.
EffectStripTarget ProgramEditorControl::EffectStrip() {
    ProgramEditing& p = state_.program;
    EffectStripTarget t;
    t.panel = kPanel;
    for (int i = 0; i < EffectSlotCount; ++i)
        t.blocks[static_cast<size_t>(i)] =
            &p.EditBuffer[i < FirstMasterEffectSlot ? SlotInsertFx + i
                                                    : SlotMasterFx1 + i - FirstMasterEffectSlot];
    t.masterCommon = &p.EditBuffer[SlotMasterEffectCommon];
    t.masterEq = &p.EditBuffer[SlotMasterEq];
    t.switches = &p.EffectSwitches;
    // The Program parameter list sends the control channels of IFX 1 and of both master
    // effects; without them a type change would leave the global channel of the type's defaults.
    t.controlChannels = true;
    return t;
}

void ProgramEditorControl::UpdatePrgEQ(int, int parameter, int hi, int lo) {
    ApplyMasterEqChange(state_, EffectStrip(), parameter, hi, lo);
}

void ProgramEditorControl::UpdateArpPar(int, int parameter, int hi, int lo) {
    Bytes& settings = state_.program.EditBuffer[SlotArpSettings];
    if (parameter == 0 && Reaches(settings, 3)) {
        // The tempo is one byte; a larger pair never reaches the neighbouring bytes.
        SetByte(settings, 3, PairValue(hi, lo) & 0xFF);
        const int tempo = GetByte(settings, 3);
        NotifyCaption(state_, kArp, "ParV", 96, PlainNumber(tempo) + " bmp");
        NotifyValue(state_, kArp, "TPs", 96, tempo);
    } else if (parameter == 1 && Reaches(settings, 4)) {
        SetBits(settings, 4, 0, 0, lo);
        const int on = GetBits(settings, 4, 0, 0);
        state_.program.ProgramArpSwitch = on;
        NotifyPicture(state_, kPanel, "ArpS", 97, PicturesWindowSwitch, on);
        NotifyPicture(state_, kArp, "ArpSS", -1, PicturesWindowSwitch, on);
    }
}

void ProgramEditorControl::UpdateArp(int, int parameter, int hi, int lo) {
    ApplyArpeggioChange(state_, {state_.program.EditBuffer[SlotArp], kPanel, 98, true}, parameter,
                        hi, lo);
}

void ProgramEditorControl::UpdateIFX_VU(int page, int parameter, int hi, int lo) {
    // The chain switch of IFX 1 keeps its number of the five-insert layout (group 6, slot 0),
    // as the parameter list sends it.
    if (parameter == 30) return UpdateIFX(page, parameter, hi, lo);
    ApplyInsertRoutingChange(state_, EffectStrip(), 0, parameter, lo);
}

void ProgramEditorControl::UpdateIFX(int, int parameter, int, int lo) {
    if (parameter < 0 || parameter > 34) return;
    const int group = parameter / 5;
    const int slot = parameter % 5;
    if (group < 6) return ApplyInsertRoutingChange(state_, EffectStrip(), slot, group, lo);
    Bytes& block = state_.program.EditBuffer[SlotInsertFx + slot];
    if (!Reaches(block, 18)) return;
    SetBits(block, 18, 7, 7, lo);
    const int chained = GetBits(block, 18, 7, 7);
    state_.effects.InsertChainFlags[static_cast<size_t>(slot)] = chained;
    NotifyPicture(state_, kEffect, "InsChain", -1, PicturesMasterSwitch, chained, slot);
}

void ProgramEditorControl::UpdateMasterFXs(int, int parameter, int, int lo) {
    // The Program's master page ends at the control channels of MFX 1 and 2; the master EQ has
    // no channel of its own here.
    if (parameter > 11) return;
    ApplyMasterEffectChange(state_, EffectStrip(), parameter, lo);
}

}  // namespace qorvane
