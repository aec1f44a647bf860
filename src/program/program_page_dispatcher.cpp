// The Program editor control's page dispatcher and the appliers of the pages it keeps for
// itself: arpeggio settings and arpeggio, insert effect routing, master effects, master EQ.
#include <array>

#include "core/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_encoders.h"
#include "effects/codec/effect_value_formatters.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"
#include "program/program_section_appliers.h"
#include "program/program_values.h"

namespace qorvane {

namespace {

constexpr EditorView kPanel = EditorView::ProgramPanel;
constexpr EditorView kEffect = EditorView::EffectWindow;
constexpr EditorView kArp = EditorView::ArpeggiatorWindow;
constexpr EditorView kEq = EditorView::MasterEqWindow;

// An applier changes nothing when the byte it addresses lies beyond its section (no program
// has been loaded yet).
bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

std::string HookText(const std::function<std::string(const AppState&, int)>& hook,
                     const AppState& state, int index) {
    return hook ? hook(state, index) : std::string();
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

void ProgramEditorControl::UpdatePrgEQ(int, int parameter, int hi, int lo) {
    Bytes& eq = state_.program.EditBuffer[SlotMasterEq];
    if (parameter < 0 || parameter > 9 || !Reaches(eq, parameter + 1)) return;
    SetByte(eq, parameter + 1, SignedStored(hi, lo));
    const int shown = SignedOfByte(GetByte(eq, parameter + 1));
    switch (parameter) {
        case 0:
        case 1:
        case 2:
            NotifyCaption(state_, kEq, "PGain", parameter, FormatEqGain(shown));
            NotifyValue(state_, kEq, "KGain", parameter, shown);
            break;
        case 3:
            NotifyCaption(state_, kEq, "PFrq", 0, FormatEqFrequency(0, lo));
            NotifyValue(state_, kEq, "KFrq", 0, lo);
            break;
        case 4:
            NotifyCaption(state_, kEq, "PFrq", 1, FormatEqFrequency(1, lo));
            NotifyValue(state_, kEq, "KFrq", 1, lo);
            break;
        case 5: {
            const int v = PairValue(hi, lo);
            NotifyCaption(state_, kEq, "PFrq", 2, FormatEqFrequency(2, v));
            NotifyValue(state_, kEq, "KFrq", 2, v);
            break;
        }
        case 6:
            NotifyCaption(state_, kEq, "PQ", -1, FormatEqQ(lo));
            NotifyValue(state_, kEq, "KQ", -1, lo);
            break;
        case 7:
        case 8:
            NotifyCaption(state_, kEq, "PMv", parameter - 7,
                          NameAt(state_.names.DynamicModSourceNames, lo));
            break;
        default:
            break;
    }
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
    Bytes& arp = state_.program.EditBuffer[SlotArp];
    switch (parameter) {
        case 0: {
            if (!Reaches(arp, 2)) return;
            // Nine bits hold the pattern: byte 1 and bit 5 of byte 2.
            const int pattern = PairValue(hi, lo) % 512;
            SetByte(arp, 1, pattern % 256);
            SetBits(arp, 2, 5, 5, pattern >= 256 ? 1 : 0);
            const std::string name = HookText(state_.hooks.ArpPatternName, state_, pattern);
            NotifyCaption(state_, kPanel, "ParV", 98, name);
            state_.selection.CurrentPattern = pattern;
            NotifyCaption(state_, kArp, "PtName", -1, name);
            NotifyValue(state_, kArp, "PtList", -1, pattern);
            return;
        }
        case 1:
            if (!Reaches(arp, 2)) return;
            SetBits(arp, 2, 3, 2, lo);
            NotifyCaption(state_, kArp, "ArpP", 1, FormatArpResolution(GetBits(arp, 2, 3, 2)));
            return;
        case 2: {
            if (!Reaches(arp, 2)) return;
            SetBits(arp, 2, 1, 0, lo);
            const int octave = GetBits(arp, 2, 1, 0);
            NotifyCaption(state_, kArp, "ArpP", 2, PlainNumber(octave + 1));
            NotifyValue(state_, kArp, "ArpV", 2, octave);
            return;
        }
        case 3: {
            if (!Reaches(arp, 3)) return;
            SetByte(arp, 3, lo);
            const int gate = GetByte(arp, 3);
            NotifyCaption(state_, kArp, "ArpP", 3, gate == 101 ? "STEP" : PlainNumber(gate) + "%");
            NotifyValue(state_, kArp, "ArpV", 3, gate);
            return;
        }
        case 4: {
            if (!Reaches(arp, 4)) return;
            SetByte(arp, 4, PairValue(hi, lo) & 0xFF);
            const int velocity = GetByte(arp, 4);
            NotifyCaption(state_, kArp, "ArpP", 4, FormatArpVelocity(velocity));
            NotifyValue(state_, kArp, "ArpV", 4, velocity);
            return;
        }
        case 5: {
            if (!Reaches(arp, 5)) return;
            SetByte(arp, 5, SignedStored(hi, lo));
            const int swing = SignedOfByte(GetByte(arp, 5));
            NotifyCaption(state_, kArp, "ArpP", 5, PlainNumber(swing));
            NotifyValue(state_, kArp, "ArpV", 5, swing);
            return;
        }
        case 6:
        case 7:
        case 8:
        case 9: {
            if (!Reaches(arp, 6)) return;
            const int bit = parameter - 6;
            SetBits(arp, 6, bit, bit, lo);
            NotifyPicture(state_, kArp, "ArpS", parameter, PicturesInsertSwitch,
                          GetBits(arp, 6, bit, bit));
            return;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            const int pos = parameter - 3;
            if (!Reaches(arp, pos)) return;
            SetByte(arp, pos, lo);
            const int v = GetByte(arp, pos);
            NotifyCaption(state_, kArp, "ArpP", parameter,
                          parameter <= 11 ? FormatNoteName(v) : PlainNumber(v));
            NotifyValue(state_, kArp, "ArpV", parameter, v);
            return;
        }
        default:
            return;
    }
}

// A type change writes the type's default block over the start of the slot's block; the
// routing bytes after it keep their values and the block keeps its length. A type that does not
// exist changes nothing.
void ProgramEditorControl::ChangeEffectType(int bufferSlot, int effectSlot, int type,
                                            std::string_view control, int index) {
    Bytes& block = state_.program.EditBuffer[bufferSlot];
    if (block.empty() || !WriteDefaultEffectBlock(block, type)) return;
    NotifyCaption(state_, kPanel, control, index, NameAt(state_.names.EffectTypeNames, type));
    Hooks::Call(state_.hooks.RebuildEffectEditor, state_, block, effectSlot, type);
}

// The routing parameters of insert slot i: 0 type, 1 switch, 2 pan, 3 bus, 4 and 5 sends.
void ProgramEditorControl::ShowInsertRouting(int i, int parameter, int lo) {
    ProgramEditing& p = state_.program;
    Bytes& block = p.EditBuffer[SlotInsertFx + i];
    switch (parameter) {
        case 0:
            return ChangeEffectType(SlotInsertFx + i, i, lo, "ParV", 32 + i);
        case 1: {
            if (!Reaches(block, 18)) return;
            SetBits(block, 18, 6, 6, lo);
            const int on = GetBits(block, 18, 6, 6);
            p.EffectSwitches[static_cast<size_t>(i)] = on;
            NotifyPicture(state_, kPanel, "ParS", 33 + i, PicturesInsertSwitch, on);
            NotifyPicture(state_, kEffect, "S_Ci", -1, PicturesWindowSwitch, on, i);
            return;
        }
        case 2:
            if (!Reaches(block, 21)) return;
            SetByte(block, 21, lo);
            NotifyCaption(state_, kEffect, "InsPanV", -1, FormatPanValue(GetByte(block, 21)), i);
            NotifyValue(state_, kEffect, "InsPanS", -1, GetByte(block, 21), i);
            return;
        case 3:
            if (!Reaches(block, 22)) return;
            SetByte(block, 22, lo);
            NotifyCaption(state_, kEffect, "InsBusV", -1, FormatIfxBusSelect(GetByte(block, 22)),
                          i);
            NotifyValue(state_, kEffect, "InsBusS", -1, GetByte(block, 22), i);
            return;
        case 4:
        case 5: {
            const int k = parameter - 4;
            if (!Reaches(block, 23 + k)) return;
            SetByte(block, 23 + k, lo);
            const int send = GetByte(block, 23 + k);
            NotifyCaption(state_, kPanel, "InsertV", 2 * i + k, PlainNumber(send));
            NotifyCaption(state_, kEffect, "InsertV", k, PlainNumber(send), i);
            NotifyValue(state_, kPanel, "InsertS", 2 * i + k, send);
            NotifyValue(state_, kEffect, "InsertS", k, send, i);
            return;
        }
        default:
            return;
    }
}

void ProgramEditorControl::UpdateIFX_VU(int, int parameter, int, int lo) {
    ShowInsertRouting(0, parameter, lo);
}

void ProgramEditorControl::UpdateIFX(int, int parameter, int, int lo) {
    if (parameter < 0 || parameter > 34) return;
    const int group = parameter / 5;
    const int slot = parameter % 5;
    if (group < 6) return ShowInsertRouting(slot, group, lo);
    Bytes& block = state_.program.EditBuffer[SlotInsertFx + slot];
    if (!Reaches(block, 18)) return;
    SetBits(block, 18, 7, 7, lo);
    const int chained = GetBits(block, 18, 7, 7);
    state_.effects.InsertChainFlags[static_cast<size_t>(slot)] = chained;
    NotifyPicture(state_, kEffect, "InsChain", -1, PicturesMasterSwitch, chained, slot);
}

void ProgramEditorControl::UpdateMasterFXs(int, int parameter, int, int lo) {
    ProgramEditing& p = state_.program;
    Bytes& common = p.EditBuffer[SlotMasterEffectCommon];
    switch (parameter) {
        case 0:
            return ChangeEffectType(SlotMasterFx1, 5, lo, "ParV", 56);
        case 1:
            return ChangeEffectType(SlotMasterFx2, 6, lo, "ParV", 76);
        case 2:
        case 3: {
            const int k = parameter - 2;
            Bytes& block = p.EditBuffer[SlotMasterFx1 + k];
            if (!Reaches(block, 18)) return;
            SetBits(block, 18, 6, 6, lo);
            const int on = GetBits(block, 18, 6, 6);
            p.EffectSwitches[static_cast<size_t>(5 + k)] = on;
            NotifyPicture(state_, kPanel, "ParS", 57 + 20 * k, PicturesMasterSwitch, on);
            NotifyPicture(state_, kEffect, "S_Ci", -1, PicturesWindowSwitch, on, 5 + k);
            return;
        }
        case 4:
        case 5: {
            const int k = parameter - 4;
            if (!Reaches(common, 1 + k)) return;
            SetByte(common, 1 + k, lo);
            NotifyCaption(state_, kPanel, "ParV", 80 + k, PlainNumber(GetByte(common, 1 + k)));
            NotifyValue(state_, kPanel, "TPs", 80 + k, GetByte(common, 1 + k));
            return;
        }
        case 6:
            if (!Reaches(common, 3)) return;
            SetBits(common, 3, 3, 3, lo);
            for (int slot : {5, 6}) {
                const int on = GetBits(common, 3, 3, 3);
                NotifyTag(state_, kEffect, "CHainON", -1, PlainNumber(on), slot);
                NotifyPicture(state_, kEffect, "CHainON", -1, PicturesInsertSwitch, on, slot);
            }
            return;
        case 7:
            if (!Reaches(common, 3)) return;
            SetBits(common, 3, 2, 2, lo);
            for (int slot : {5, 6})
                NotifyCaption(state_, kEffect, "ChainDir", -1,
                              FormatChainDirection(GetBits(common, 3, 2, 2)), slot);
            return;
        case 8:
            if (!Reaches(common, 3)) return;
            SetBits(common, 3, 1, 0, lo);
            for (int slot : {5, 6}) {
                const int out = GetBits(common, 3, 1, 0);
                NotifyCaption(state_, kEffect, "CHainOutV", -1, FormatChainOutput(out), slot);
                NotifyValue(state_, kEffect, "CHainOutS", -1, out, slot);
            }
            return;
        case 9:
            if (!Reaches(common, 4)) return;
            SetByte(common, 4, lo);
            for (int slot : {5, 6}) {
                NotifyCaption(state_, kEffect, "CHainLvV", -1, PlainNumber(GetByte(common, 4)),
                              slot);
                NotifyValue(state_, kEffect, "CHainLvS", -1, GetByte(common, 4), slot);
            }
            return;
        default:
            return;
    }
}

}  // namespace qorvane
