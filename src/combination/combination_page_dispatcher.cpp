// The Combination editor control's page dispatcher and its common and timbre appliers, for any
// family of the editor (combination or song). An applier rewrites the bytes of its section, the
// grid cell that shows the value, and tells every window that shows it.
#include <array>

#include "combination/combination_editor_control.h"
#include "combination/combination_editor_state.h"
#include "combination/timbre_fields.h"
#include "core/app_state.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_encoders.h"

namespace qorvane {

namespace {

constexpr EditorView kCommon = EditorView::CombinationCommonWindow;

bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

// Where each common parameter 0..15 lives in the common section: byte, highest and lowest bit.
// Parameter 14, the realtime-control setting, has two bits of its own (bit 7 of bytes 7 and 8).
struct CommonField {
    int byte, hiBit, loBit;
};
constexpr int RealtimeControlsParameter = 14;
constexpr std::array<CommonField, 16> kCommonFields = {{
    {1, 3, 0},   // 0 category
    {2, 7, 0},   // 1 scale type
    {3, 7, 0},   // 2 scale key
    {4, 7, 0},   // 3 random intensity
    {5, 5, 0},   // 4 SW 1 assign
    {6, 5, 0},   // 5 SW 2 assign
    {5, 7, 7},   // 6 SW 1 on
    {6, 7, 7},   // 7 SW 2 on
    {5, 6, 6},   // 8 SW 1 mode
    {6, 6, 6},   // 9 SW 2 mode
    {7, 6, 0},   // 10 knob 1 assign
    {8, 6, 0},   // 11 knob 2 assign
    {9, 7, 0},   // 12 knob 3 assign
    {10, 7, 0},  // 13 knob 4 assign
    {8, 7, 7},   // 14 realtime controls (high bit; the low bit is bit 7 of byte 7)
    {1, 7, 4},   // 15 MOSS bus select
}};

}  // namespace

void CombinationEditorControl::UpdateCombiVU(const Bytes& payload) {
    if (payload.size() < 7) return;
    const int page = GetByte(payload, 3);
    const int parameter = GetByte(payload, 5);
    const int hi = GetByte(payload, 6);
    const int lo = GetByte(payload, 7);
    const TimbrePageMap& p = family_.pages;

    if (page == p.common) return ApplyCombinationCommonParameter(parameter, lo);
    if (page >= p.firstPart && page < p.firstPart + family_.Parts())
        return UpdateChnPar(page, parameter, hi, lo);
    auto effectEdit = [&](int slot) {
        Bytes& block = family_.buffer.effectSlots[static_cast<size_t>(slot)];
        if (block.empty()) return;
        ApplyEffectEdit(state_, block, slot, parameter, hi, lo);
    };
    if (page == p.arpCommon) return UpdateArpPar(page, parameter, hi, lo);
    if (page == p.arpA) return UpdateArpA(page, parameter, hi, lo);
    if (page == p.arpB) return UpdateArpB(page, parameter, hi, lo);
    if (page == p.insertRouting) return UpdateIFX_VU(page, parameter, hi, lo);
    if (page == p.masterEffects) return UpdateMasterFXs(page, parameter, hi, lo);
    if (page == p.masterEq) return UpdateCmbEQ(page, parameter, hi, lo);
    if (page == p.insertEffect) return effectEdit(0);
    if (page == p.masterFx1) return effectEdit(FirstMasterEffectSlot);
    if (page == p.masterFx2) return effectEdit(FirstMasterEffectSlot + 1);
}

void CombinationEditorControl::ApplyCombinationCommonParameter(int parameter, int value) {
    if (parameter < 0 || parameter >= static_cast<int>(kCommonFields.size())) return;
    Bytes& common = family_.buffer.common;
    const CommonField& f = kCommonFields[static_cast<size_t>(parameter)];
    if (!Reaches(common, f.byte)) return;
    if (parameter == RealtimeControlsParameter) {
        SetBits(common, 7, 7, 7, value & 1);
        SetBits(common, 8, 7, 7, (value >> 1) & 1);
    } else {
        SetBits(common, f.byte, f.hiBit, f.loBit, value);
    }
    const int v = parameter == RealtimeControlsParameter
                      ? GetBits(common, 7, 7, 7) + 2 * GetBits(common, 8, 7, 7)
                      : GetBits(common, f.byte, f.hiBit, f.loBit);
    const NameTables& names = state_.names;
    switch (parameter) {
        case 0:
            if (family_.views.hasCategory)
                NotifyCaption(state_, family_.views.categoryWindow, "Cat", -1,
                              state_.CombinationCategoryNames[static_cast<size_t>(v)]);
            return;
        case 1:
            return NotifyCaption(state_, kCommon, "ComP", 1, NameAt(names.ScaleTypeNames, v));
        case 2:
            NotifyCaption(state_, kCommon, "ComP", 2, FormatScaleKey(v));
            return NotifyValue(state_, kCommon, "ComV", 2, v);
        case 3:
            NotifyCaption(state_, kCommon, "ComP", 3, v == 0 ? "NORM" : PlainNumber(v));
            return NotifyValue(state_, kCommon, "ComV", 3, v);
        case 4:
        case 5:
            return NotifyCaption(state_, kCommon, "ComP", parameter,
                                 NameAt(names.SwitchAssignNames, v));
        case 6:
        case 7:
            state_.combination.CommonSwitchStates[static_cast<size_t>(parameter)] = v;
            return NotifyPicture(state_, kCommon, "ComS", parameter, PicturesMasterSwitch, v);
        case 8:
        case 9:
            NotifyCaption(state_, kCommon, "ComP", parameter, FormatSwitchMode(v));
            return NotifyValue(state_, kCommon, "ComV", parameter, v);
        case 10:
        case 11:
        case 12:
        case 13:
            return NotifyCaption(state_, kCommon, "ComP", parameter,
                                 NameAt(names.KnobAssignNames, v));
        case RealtimeControlsParameter:
            // The window shows the setting by the control of the parameter it sends, 15.
            NotifyCaption(state_, kCommon, "ComP", 15, std::string(1, static_cast<char>('A' + v)));
            return NotifyValue(state_, kCommon, "ComV", 15, v);
        default:
            return;  // 15, the MOSS bus select, is shown by no window
    }
}

void CombinationEditorControl::UpdateChnPar(int page, int parameter, int hi, int lo) {
    const int t = page - family_.pages.firstPart;
    if (t < 0 || t >= family_.Parts() || t >= static_cast<int>(family_.buffer.timbres.size()))
        return;
    Bytes& timbre = family_.buffer.timbres[static_cast<size_t>(t)];
    const TimbreViews& views = family_.views;
    const bool current = t == family_.currentPart;

    if (parameter == 0) {
        // The value is bank x 128 + program; both bytes are stored as they come, also for a
        // bank that names no stored program.
        if (!Reaches(timbre, 2)) return;
        SetByte(timbre, 1, lo);
        SetByte(timbre, 2, hi);
        ShowTimbreProgram(t);
        if (!current) return;
        RefreshPartLabels();
        const TimbreGrid& g = family_.grid;
        const int row = t + 1;
        NotifyCaption(state_, views.flow, "iInst", t,
                      " " + g.Cell(row, 1) + g.Cell(row, 2) + "  " + g.Cell(row, 3));
        NotifyToolTip(state_, views.flow, "iInst", t, g.Cell(row, 4));
        NotifyCaption(state_, views.mixer, "iInst", t, g.Cell(row, 3));
        NotifyCaption(state_, views.mixer, "PartBn", t, g.Cell(row, 1) + g.Cell(row, 2));
        NotifyCaption(state_, views.mixer, "PartCat", t, g.Cell(row, 4));
        return;
    }

    const TimbreField* f = TimbreFieldOf(parameter);
    if (!f || !StoreTimbreField(timbre, *f, hi, lo)) return;
    const int v = TimbreFieldValue(timbre, parameter);
    const std::string text = f->format(v);
    if (f->column) SetCell(t, f->column, text);

    switch (parameter) {
        case 1:
            NotifyCaption(state_, views.flow, "iPan", t, text);
            NotifyCaption(state_, views.mixer, "iPan", t, text);
            NotifyValue(state_, views.mixer, "iPanKn", t, v);
            break;
        case 2:
            NotifyCaption(state_, views.flow, "iLev", t, text);
            NotifyCaption(state_, views.mixer, "iLev", t, text);
            NotifyValue(state_, views.mixer, "iLevVs", t, v);
            break;
        case 4:
            NotifyCaption(state_, views.mixer, "PartCh", t,
                          v > 15 ? std::string("GBL") : "Ch." + PlainNumber(v + 1));
            break;
        case 31:
            NotifyCall(state_, views.keyZones, "LimU", t, v);
            break;
        case 34:
            NotifyCall(state_, views.keyZones, "LimL", t, v);
            break;
        case 35:
            NotifyCall(state_, views.velocityZones, "VimT", t, v);
            break;
        case 38:
            NotifyCall(state_, views.velocityZones, "VimB", t, v);
            break;
        case 40:
            for (EditorView w : {views.flow, views.mixer}) {
                NotifyCaption(state_, w, "iBus", t, text);
                NotifyCall(state_, w, "SetBusLines", t, v);
            }
            break;
        case 41:
        case 42: {
            const std::string control = parameter == 41 ? "iSend1" : "iSend2";
            NotifyCaption(state_, views.flow, control, t, text);
            NotifyCaption(state_, views.mixer, control, t, text);
            NotifyValue(state_, views.mixer, control + "Kn", t, v);
            break;
        }
        default:
            break;
    }
}

}  // namespace qorvane
