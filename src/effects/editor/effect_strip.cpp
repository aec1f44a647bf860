/*
 * Draws a panel's effect strip from the effect bytes handed in and passes each slot's block on to
 * its effects window. The insert and master functions work alike: they decode type and switch,
 * store the switch in the caller's array, notify panel and window, and end with the
 * `RebuildEffectEditor` hook. The common section has its own path, with the return levels going to
 * the panel and the chain to the windows of both master slots.
 */
#include "effects/editor/effect_strip.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_value_formatters.h"

namespace qorvane {

namespace {

// The chain displays of one master effect window from the MasterEffectCommon.
void ShowChain(AppState& state, int slot, const Bytes& common) {
    constexpr EditorView w = EditorView::EffectWindow;
    // One byte packs three fields: bit 3 the switch, bit 2 the direction, bits 1 and 0 the output.
    // A value of 13 (binary 1101) gives on 1, direction 1 and output 1.
    const int on = GetBits(common, MasterChainByte, 3, 3);
    const int direction = GetBits(common, MasterChainByte, 2, 2);
    const int output = GetBits(common, MasterChainByte, 1, 0);
    const int level = GetByte(common, MasterChainLevelByte);
    // The tag holds the state that `ClickMasterChain` later compares with "1" to send the opposite
    // one.
    NotifyTag(state, w, "CHainON", -1, PlainNumber(on), slot);
    NotifyPicture(state, w, "CHainON", -1, PicturesInsertSwitch, on, slot);
    NotifyCaption(state, w, "ChainDir", -1, FormatChainDirection(direction), slot);
    NotifyCaption(state, w, "CHainOutV", -1, FormatChainOutput(output), slot);
    NotifyValue(state, w, "CHainOutS", -1, output, slot);
    NotifyCaption(state, w, "CHainLvV", -1, PlainNumber(level), slot);
    NotifyValue(state, w, "CHainLvS", -1, level, slot);
}

}  // namespace

void ShowInsertEffectSection(AppState& state, EditorView panel,
                             std::array<int, EffectSlotCount>& switches, int i,
                             const Bytes& block) {
    // Must come before `switches` is indexed; a master slot is ignored here.
    if (i < 0 || i >= FirstMasterEffectSlot) return;
    // Modulo 128 drops the top bit, so a byte of 130 gives type 2.
    const int type = GetByte(block, EffectTypeByte) % 128;
    const int on = GetBit(block, EffectControlByte, 6) ? 1 : 0;
    switches[static_cast<size_t>(i)] = on;
    NotifyCaption(state, panel, "ParV", 32 + i, NameAt(state.names.EffectTypeNames, type));
    NotifyPicture(state, panel, "ParS", 33 + i, PicturesInsertSwitch, on);
    for (int k = 0; k < 2; ++k) {
        const int send = GetByte(block, InsertSend1Byte + k);
        // Sends are numbered in pairs across the slots: slot 3 owns indices 6 and 7.
        NotifyCaption(state, panel, "InsertV", 2 * i + k, PlainNumber(send));
        NotifyValue(state, panel, "InsertS", 2 * i + k, send);
    }
    NotifyPicture(state, EditorView::EffectWindow, "S_Ci", -1, PicturesWindowSwitch, on, i);
    Hooks::Call(state.hooks.RebuildEffectEditor, state, block, i, type);
}

void ShowMasterEffectSection(AppState& state, EditorView panel,
                             std::array<int, EffectSlotCount>& switches, int slot,
                             const Bytes& block) {
    if (slot < FirstMasterEffectSlot || slot >= EffectSlotCount) return;
    const int k = slot - FirstMasterEffectSlot;
    const int type = GetByte(block, EffectTypeByte) % 128;
    const int on = GetBit(block, EffectControlByte, 6) ? 1 : 0;
    switches[static_cast<size_t>(slot)] = on;
    // The master slots' controls lie 20 apart: slot 5 uses 56 and 57, slot 6 uses 76 and 77.
    NotifyCaption(state, panel, "ParV", 56 + 20 * k, NameAt(state.names.EffectTypeNames, type));
    NotifyPicture(state, panel, "ParS", 57 + 20 * k, PicturesMasterSwitch, on);
    NotifyPicture(state, EditorView::EffectWindow, "S_Ci", -1, PicturesWindowSwitch, on, slot);
    Hooks::Call(state.hooks.RebuildEffectEditor, state, block, slot, type);
}

void ShowMasterEffectCommonSection(AppState& state, EditorView panel, const Bytes& common) {
    for (int k = 0; k < 2; ++k) {
        const int level = GetByte(common, MasterReturn1Byte + k);
        NotifyCaption(state, panel, "ParV", 80 + k, PlainNumber(level));
        NotifyValue(state, panel, "TPs", 80 + k, level);
    }
    ShowChain(state, FirstMasterEffectSlot, common);
    ShowChain(state, FirstMasterEffectSlot + 1, common);
}

}  // namespace qorvane
