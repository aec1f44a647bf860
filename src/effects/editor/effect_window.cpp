/*
 * Works out what an effects window shows, as plain data that the window then applies. A rebuild
 * decodes the block into a row plan and sets group visibility by type; an activation sets
 * visibility again from the slot, the mode and whether row 0 is shown. `ShowMe` reads the routing
 * from the edit buffer of the current mode. Opening a window marks it open and runs the rebuild
 * and show hooks under a refresh guard, and picking a type only sends it.
 */
#include "effects/editor/effect_window.h"

#include <cstdio>

#include "app/app_state.h"
#include "core/link/effect_addressing.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_decoder.h"
#include "effects/codec/effect_value_formatters.h"
#include "effects/editor/edit_sections.h"

namespace qorvane {

namespace {

bool IsMasterSlot(int slot) {
    return slot >= FirstMasterEffectSlot;
}

}  // namespace

std::optional<std::string> WetDryBalanceText(const std::string& format, int value) {
    if (format == "D~W") return FormatUnit_DRYWET(value);
    if (format == "-Wet~Wet") return FormatSignedDryWet(value);
    if (format == "N") return std::to_string(value);
    // No result differs from an empty text: the caller keeps the text it already has.
    return std::nullopt;
}

std::string EffectWindowCaption(int slot) {
    // Master numbering restarts at 1, so slot 5 becomes "MFX-1", while insert slot 0 becomes
    // "MFX-Insert 1".
    if (IsMasterSlot(slot)) return "MFX-" + std::to_string(slot - 4);
    return "MFX-Insert " + std::to_string(slot + 1);
}

std::string EffectTypeListItem(const NameTables& names, int type) {
    // Sixteen characters hold any 32-bit number with its blank and terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%03d ", type);
    return number + NameAt(names.EffectTypeNames, type);
}

std::vector<std::string> EffectTypeListItems(const AppState& state) {
    std::vector<std::string> items;
    // Types without a name get an item too; skipping one would shift the later items, and the list
    // index would no longer be the type.
    for (int type = 0; type <= state.model.HighestEffectType; ++type)
        items.push_back(EffectTypeListItem(state.names, type));
    return items;
}

std::string EffectTypeCaption(const NameTables& names, int type) {
    return "  " + EffectTypeListItem(names, type);
}

// Sorts the decoded rows by kind: plain rows go into the array at their control index, while the
// three wet/dry kinds fill their own fields and keep the index as the tag to send. Whatever no row
// fills stays unset, which tells the window to hide or leave that control.
EffectRowsPlan PlanEffectRows(const Bytes& block, int type) {
    EffectRowsPlan plan;
    // Rows are written in the table's order; of two rows with one index the later one wins.
    for (const EffectRowView& row : DecodeEffectParams(block, type)) {
        // Guards the array access below, and also drops wet/dry rows whose index is out of range.
        if (row.controlIndex < 0 || row.controlIndex >= EffectControlIndexCount) continue;
        switch (row.kind) {
            case EffectRowKind::Plain:
                plan.rows[static_cast<size_t>(row.controlIndex)] =
                    EffectRowPlan{row.label,
                                  FormatEffectValue(row.unitCode, row.value),
                                  {row.minimum, row.maximum, row.tickCount, row.value}};
                break;
            case EffectRowKind::WetDryBalance:
                plan.balanceTag = row.controlIndex;
                plan.balance = {row.minimum, row.maximum, 0, row.value};
                if (auto text = WetDryBalanceText(row.unitCode, row.value))
                    plan.balanceText = *text;
                break;
            case EffectRowKind::WetDrySource:
                plan.sourceTag = row.controlIndex;
                plan.sourceText = FormatUnit_TEMPO(row.value);
                break;
            case EffectRowKind::WetDryAmount:
                plan.amountTag = row.controlIndex;
                plan.amount = {row.minimum, row.maximum, 0, row.value};
                plan.amountText = std::to_string(row.value);
                break;
        }
    }
    return plan;
}

// Changes only the groups of the slot's own kind, plus the wet/dry group. The control channel
// keeps its earlier state in modes without control channels, so `groups` must carry over between
// calls.
void RebuildVisibility(EffectGroupVisibility& groups, int slot, int mode, int type) {
    const bool shown = type != 0;
    if (IsMasterSlot(slot)) {
        groups.chainPanel = shown;
        groups.chainTitle = shown;
    } else {
        groups.insertPanel = shown;
    }
    if (HasEffectControlChannels(mode)) groups.controlChannel = shown;
    groups.wetDry = shown;
}

void ActivationVisibility(EffectGroupVisibility& groups, int slot, int mode, bool rowZeroShown) {
    groups.chainPanel = IsMasterSlot(slot);
    groups.chainTitle = groups.chainPanel;
    groups.insertPanel = !groups.chainPanel;
    // The wet/dry group is only ever cleared here, never shown; showing it is left to
    // `RebuildVisibility`.
    if (!rowZeroShown) {
        groups.chainPanel = false;
        groups.chainTitle = false;
        groups.insertPanel = false;
        groups.controlChannel = false;
        groups.wetDry = false;
    }
    // Runs after the block above and overrides it: with row 0 hidden, slot 0 still gets its
    // control channel in a mode that has them, while slots 1 to 4 do not.
    if (HasEffectControlChannels(mode))
        groups.controlChannel = slot == 0 || IsMasterSlot(slot);
    else if (mode == ModeProgramEdit)
        groups.controlChannel = false;
}

std::optional<EffectRoutingView> ShowMe(AppState& state, int slot) {
    const int mode = state.CurrentMode;
    if (!IsEffectEditMode(mode)) return std::nullopt;
    const Bytes* block = EditSectionOfMode(state, mode, EditSection::EffectSlot, slot);
    if (!block) return std::nullopt;
    EffectRoutingView view;
    if (const auto* switches = EffectSwitchesOfMode(state, mode))
        view.effectSwitch = (*switches)[static_cast<size_t>(slot)];
    // The control byte is shared: the low five bits are the channel, bit 6 the switch and bit 7
    // the insert chain. A byte of 195 means channel 3, switch on, chain on.
    const std::string channel =
        NameAt(state.names.ControlChannelNames, GetByte(*block, EffectControlByte) % 32);
    if (!IsMasterSlot(slot)) {
        view.insert = true;
        view.controlChannel = channel;
        view.chain = GetBits(*block, EffectControlByte, 7, 7);
        // Brings the stored flag in line with the buffer, so that the next `ClickInsertChain`
        // flips the state the window shows.
        state.effects.InsertChainFlags[static_cast<size_t>(slot)] = view.chain;
        view.pan = GetByte(*block, InsertPanByte);
        view.panText = FormatPanValue(view.pan);
        view.bus = GetByte(*block, InsertBusByte);
        view.busText = FormatIfxBusSelect(view.bus);
        view.sends = {GetByte(*block, InsertSend1Byte), GetByte(*block, InsertSend2Byte)};
        return view;
    }
    if (HasEffectControlChannels(mode)) view.controlChannel = channel;
    const Bytes* common = EditSectionOfMode(state, mode, EditSection::MasterEffectCommon);
    // A missing common section is read as an empty view, which avoids dereferencing null.
    const std::string_view chain = common ? std::string_view(*common) : std::string_view();
    view.chainOn = ChainOn(chain) ? 1 : 0;
    view.chainDirection = FormatChainDirection(ChainDirection(chain));
    view.chainOutput = ChainOutput(chain);
    view.chainOutputText = FormatChainOutput(view.chainOutput);
    view.chainLevel = GetByte(chain, MasterChainLevelByte);
    return view;
}

bool EffectWindowOpen(const AppState& state, int slot) {
    return slot >= 0 && slot < EffectSlotCount &&
           state.EffectWindowFlags[static_cast<size_t>(slot)] == -1;
}

void OpenEffectWindow(AppState& state, int slot) {
    const Bytes* block = EditSectionOfMode(state, state.CurrentMode, EditSection::EffectSlot, slot);
    if (!block || block->empty()) return;
    // Held until the function returns, so controls filled by the two hooks do not send their
    // values back: the slider and type handlers stop while a refresh is in progress.
    RefreshGuard guard(state);
    // Set before the rebuild, because a window is written to only while its flag is -1.
    state.EffectWindowFlags[static_cast<size_t>(slot)] = -1;
    Hooks::Call(state.hooks.RebuildEffectEditor, state, *block, slot, EffectTypeOf(*block));
    Hooks::Call(state.hooks.ShowEffectWindow, state, slot);
}

void PickEffectType(AppState& state, int slot, int type) {
    // A negative type means that no list item is selected.
    if (state.RefreshInProgress || type < 0) return;
    SendEffectType(state, slot, type);
}

}  // namespace qorvane
