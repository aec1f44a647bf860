// The Combination editor control's page dispatcher and its common and timbre appliers, for any
// family of the editor (combination or song). An applier rewrites the bytes of its section, the
// grid cell that shows the value, and tells every window that shows it.
#include <array>

#include "app/app_state.h"
#include "combination/combination_editor_control.h"
#include "combination/combination_editor_state.h"
#include "combination/common_section.h"
#include "combination/timbre_fields.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_encoders.h"

namespace qorvane {

namespace {

// Positions in a section are counted from 1, so the last byte of a section sits at size() itself.
// Position 0 and anything past the end are refused, and an empty section reaches nothing.
bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

}  // namespace

void CombinationEditorControl::UpdateCombiVU(const Bytes& payload) {
    // Byte 7 is the last one read below, so a shorter payload is dropped before any page is looked
    // at.
    if (payload.size() < 7) return;
    const int page = GetByte(payload, 3);
    const int parameter = GetByte(payload, 5);
    const int hi = GetByte(payload, 6);
    const int lo = GetByte(payload, 7);
    const TimbrePageMap& p = family_.pages;

    // The tests run in order and the first match handles the message; a page that matches none of
    // them changes nothing. The part pages form one run from firstPart, so with a firstPart of 1
    // and 8 parts the pages 1 to 8 go to UpdateChnPar.
    if (page == p.common) return ApplyCombinationCommonParameter(parameter, lo);
    if (page >= p.firstPart && page < p.firstPart + family_.Parts())
        return UpdateChnPar(page, parameter, hi, lo);
    // A slot without a block has nothing to edit, so its message is dropped. The block is taken by
    // reference from the edit buffer, not copied.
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
    // The insert effect page reaches slot 0 only; the two master effects take the slot at
    // FirstMasterEffectSlot and the one after it.
    if (page == p.insertEffect) return effectEdit(0);
    if (page == p.masterFx1) return effectEdit(FirstMasterEffectSlot);
    if (page == p.masterFx2) return effectEdit(FirstMasterEffectSlot + 1);
}

void CombinationEditorControl::ApplyCombinationCommonParameter(int parameter, int value) {
    const Bytes& common = family_.buffer.common;
    // `common` refers to the same bytes that are stored here, so everything read through it below
    // is the new value. A refused store shows nothing.
    if (!StoreCommonParameter(family_.buffer.common, parameter, value)) return;
    // The category name is looked up with the value read back from the section, not with the
    // argument. A family without a category still stores the byte but has no caption to set.
    if (parameter == 0) {
        if (family_.views.hasCategory)
            NotifyCaption(state_, family_.views.categoryWindow, "Cat", -1,
                          state_.CombinationCategoryNames[static_cast<size_t>(
                              CommonParameterValue(common, 0))]);
        return;
    }
    ShowCommonParameter(state_, common, parameter);
}

void CombinationEditorControl::UpdateChnPar(int page, int parameter, int hi, int lo) {
    // The page becomes a timbre index counted from 0. It is checked against the family's part
    // count and also against the buffer, which may hold fewer timbres.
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
        // Byte 1 takes the program and byte 2 the bank: a value of 389 is bank 3, program 5, so it
        // arrives as hi 3, lo 5 and is stored as 5, then 3.
        SetByte(timbre, 1, lo);
        SetByte(timbre, 2, hi);
        ShowTimbreProgram(t);
        if (!current) return;
        RefreshPartLabels();
        // These captions come from the grid's cells, not from the bytes just stored. Grid rows run
        // one ahead of timbre indices, so timbre 0 is read from row 1.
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
    // A parameter with no field, or a value that the store refuses, leaves the grid and the
    // windows untouched.
    if (!f || !StoreTimbreField(timbre, *f, hi, lo)) return;
    // The value is read back from the timbre, so the cell, captions and knobs all show what is
    // stored rather than what was sent.
    const int v = TimbreFieldValue(timbre, parameter);
    const std::string text = f->format(v);
    // Column 0 marks a field that has no cell in the grid.
    if (f->column) SetCell(t, f->column, text);

    // Only fields that another window also draws need a case; the rest are done once their cell is
    // set.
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
            // Channels are stored from 0 and shown from 1: 0 gives "Ch.1", 15 gives "Ch.16", and
            // 16 or more gives "GBL".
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
            // The bus is both a text and a drawn line, so each window gets the formatted name and
            // the raw value.
            for (EditorView w : {views.flow, views.mixer}) {
                NotifyCaption(state_, w, "iBus", t, text);
                NotifyCall(state_, w, "SetBusLines", t, v);
            }
            break;
        case 41:
        case 42: {
            // Both sends share this path, and the mixer's knob is named after its caption:
            // parameter 42 sets "iSend2" and then "iSend2Kn". The flow window gets the text alone.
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
