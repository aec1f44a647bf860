// UpdateCMBFlow and UpdateCmb_Mixer: the family's Signal Flow and Mixer windows drawn whole from
// the edit buffer and the texts of the timbre grid, as notifications to those windows.
#include "app/app_state.h"
#include "combination/combination_editor_control.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_value_formatters.h"

namespace qorvane {

// Both windows show the same routes and texts; the Mixer adds its knobs, level sliders, the
// program's bank and category and the channel of each part.
void CombinationEditorControl::FillRoutes(EditorView w, bool mixer) {
    const TimbreGrid& g = family_.grid;
    const CombinationEditBuffer& b = family_.buffer;
    const NameTables& names = state_.names;
    // The loop stops at the smaller of the family's part count and the timbres held, so a buffer
    // that is not yet filled draws no parts.
    for (int t = 0; t < family_.Parts() && t < static_cast<int>(b.timbres.size()); ++t) {
        const Bytes& timbre = b.timbres[static_cast<size_t>(t)];
        const int row = t + 1;
        // The line drawing takes the raw bus byte, while the bus name further down is the text
        // already in the grid. The grid must therefore be up to date before this fill, or lines
        // and names disagree.
        NotifyCall(state_, w, "SetBusLines", t, GetByte(timbre, 17));
        if (mixer) {
            // The mixer has a caption each for name, bank with number, and category. The flow
            // window joins the first two in one caption and shows the category as a tooltip.
            NotifyCaption(state_, w, "iInst", t, g.Cell(row, 3));
            NotifyCaption(state_, w, "PartBn", t, g.Cell(row, 1) + g.Cell(row, 2));
            NotifyCaption(state_, w, "PartCat", t, g.Cell(row, 4));
        } else {
            NotifyCaption(state_, w, "iInst", t,
                          " " + g.Cell(row, 1) + g.Cell(row, 2) + "  " + g.Cell(row, 3));
            NotifyToolTip(state_, w, "iInst", t, g.Cell(row, 4));
        }
        NotifyCaption(state_, w, "iLev", t, g.Cell(row, 6));
        NotifyCaption(state_, w, "iPan", t, g.Cell(row, 7));
        NotifyCaption(state_, w, "iBus", t, g.Cell(row, 16));
        // The flow window has no knobs or channel captions, so its part ends here with the send
        // texts of the grid.
        if (!mixer) {
            NotifyCaption(state_, w, "iSend1", t, g.Cell(row, 14));
            NotifyCaption(state_, w, "iSend2", t, g.Cell(row, 15));
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            // Bytes 13 and 14 are sends 1 and 2. The mixer needs the number for its knob anyway,
            // so its caption is made from the same byte instead of the grid's cell.
            const int send = GetByte(timbre, 13 + k);
            const std::string control = k == 0 ? "iSend1" : "iSend2";
            NotifyCaption(state_, w, control, t, PlainNumber(send));
            NotifyValue(state_, w, control + "Kn", t, send);
        }
        // Knobs and sliders take numbers, so pan and level are read from the timbre again rather
        // than from their grid texts.
        NotifyValue(state_, w, "iPanKn", t, GetByte(timbre, 12));
        NotifyValue(state_, w, "iLevVs", t, GetByte(timbre, 6));
        // Only the low five bits are the channel. A byte of 35 gives 3, shown as "Ch.4"; a result
        // of 16 to 31 shows "GBL".
        const int channel = GetByte(timbre, 3) % 32;
        NotifyCaption(state_, w, "PartCh", t,
                      channel > 15 ? std::string("GBL") : "Ch." + PlainNumber(channel + 1));
    }

    const auto& switches = state_.effects.CombinationEffectSwitches;
    // Model 99 has a single insert slot. Elsewhere every slot below the first master effect is an
    // insert.
    const int insertSlots = state_.model.ModelCode == 99 ? 1 : FirstMasterEffectSlot;
    for (int i = 0; i < insertSlots; ++i) {
        const Bytes& block = b.effectSlots[static_cast<size_t>(i)];
        // A slot without data is passed over, and its controls keep what they showed before.
        if (block.empty()) continue;
        const int bus = GetByte(block, InsertBusByte);
        NotifyCaption(state_, w, "iIFX", i, NameAt(names.EffectTypeNames, EffectTypeOf(block)));
        NotifyCaption(state_, w, "iPanIFX1", i, FormatPanValue(GetByte(block, InsertPanByte)));
        NotifyCaption(state_, w, "iSendI1", i, PlainNumber(GetByte(block, InsertSend1Byte)));
        NotifyCaption(state_, w, "iSendI2", i, PlainNumber(GetByte(block, InsertSend2Byte)));
        NotifyCaption(state_, w, "iBusIFX", i, FormatIfxBusSelect(bus));
        NotifyPicture(state_, w, "ParS", i, PicturesMasterSwitch,
                      switches[static_cast<size_t>(i)]);
        // As with the timbres, the lines follow the raw bus value and the caption its formatted
        // name.
        NotifyCall(state_, w, "SetIFXLines", i, bus);
        if (mixer) {
            NotifyValue(state_, w, "iPanIFX1Kn", i, GetByte(block, InsertPanByte));
            NotifyValue(state_, w, "iSendI1Kn", i, GetByte(block, InsertSend1Byte));
            NotifyValue(state_, w, "iSendI2Kn", i, GetByte(block, InsertSend2Byte));
        }
    }

    // The slot number is also the control index, so the master effects continue the numbering of
    // the inserts in "iIFX" and "ParS". They have no pan, send or bus controls to fill here.
    for (int slot : {FirstMasterEffectSlot, FirstMasterEffectSlot + 1}) {
        const Bytes& block = b.effectSlots[static_cast<size_t>(slot)];
        NotifyCaption(state_, w, "iIFX", slot,
                      NameAt(names.EffectTypeNames, EffectTypeOf(block)));
        NotifyPicture(state_, w, "ParS", slot, PicturesMasterSwitch,
                      switches[static_cast<size_t>(slot)]);
    }
    const Bytes& common = b.masterEffectCommon;
    for (int k = 0; k < 2; ++k) {
        // The two return levels lie in neighbouring bytes, so k selects both the byte and the
        // control.
        const int level = GetByte(common, MasterReturn1Byte + k);
        NotifyCaption(state_, w, "iReturn", k, PlainNumber(level));
        if (mixer) NotifyValue(state_, w, "iReturnKn", k, level);
    }
    // The state is reduced to 1 or 0 once, and the tag and the picture both use it, so they cannot
    // disagree.
    const int on = ChainOn(common) ? 1 : 0;
    NotifyTag(state_, w, "ParCH", -1, PlainNumber(on));
    NotifyPicture(state_, w, "ParCH", -1, PicturesInsertSwitch, on);
    NotifyCaption(state_, w, "iChainSig", -1, FormatChainOutput(ChainOutput(common)));
    NotifyCaption(state_, w, "iChainLev", -1, PlainNumber(GetByte(common, MasterChainLevelByte)));
    if (mixer) NotifyValue(state_, w, "iChainLevKn", -1, GetByte(common, MasterChainLevelByte));
    // This call takes -1 for on and 0 for off, unlike the tag and picture above, which take 1 for
    // on.
    NotifyCall(state_, w, "SetChainOn", -1, on ? -1 : 0);
    NotifyCall(state_, w, "SetChainValue", -1, ChainDirection(common));
}

void CombinationEditorControl::UpdateCMBFlow() {
    // With `mixer` false no knob or slider value is sent, only captions, tooltips, pictures, the
    // chain tag and the line calls.
    FillRoutes(family_.views.flow, false);
}

void CombinationEditorControl::UpdateCmb_Mixer() {
    // The guard lives until this method returns, so it covers every notification of the fill,
    // including the knob and slider values that only the mixer gets. It has to be created before
    // FillRoutes starts.
    RefreshGuard guard(state_);
    FillRoutes(family_.views.mixer, true);
}

}  // namespace qorvane
