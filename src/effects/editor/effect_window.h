#pragma once
// The engine of the effects window `TRI_MFX`, one window per EffectSlot: what it shows for a
// block (its type list, type caption, parameter rows, wet/dry group and the visibility of its
// groups by slot, mode and type), what its routing controls show of the slot (`ShowMe`), how a
// window is opened, and what picking a type sends. The window applies these plans to its
// controls; nothing here touches a widget.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "effects/codec/effect_descriptors.h"

namespace qorvane {

struct AppState;
struct NameTables;

// The caption of the window of a slot: "MFX-Insert 1" .. "MFX-Insert 5", "MFX-1", "MFX-2".
std::string EffectWindowCaption(int slot);

// An item of the type list `FXList`: the type in three digits, a blank and its name ("046 St.
// Modulation Delay"); the list holds types 0..HighestEffectType, its index being the type.
std::string EffectTypeListItem(const NameTables& names, int type);
std::vector<std::string> EffectTypeListItems(const AppState& state);

// The caption of `MFXType`: two blanks, the type in three digits, a blank and its name; a type
// without a name shows only its number.
std::string EffectTypeCaption(const NameTables& names, int type);

// The text of a wet/dry balance ("WL") row by the row's format: "D~W" and "-Wet~Wet" by the
// wet/dry formatters, "N" the number; none for any other format (the text is left as it is).
std::optional<std::string> WetDryBalanceText(const std::string& format, int value);

// One slider of the window: its range, tick marks (0 where the row sets none) and value.
struct EffectSliderPlan {
    int minimum = 0;
    int maximum = 0;
    int tickCount = 0;
    int value = 0;
};

// One parameter row: label `MFXL`(i), value text `MFXV`(i), slider `MFXS`(i), all shown.
struct EffectRowPlan {
    std::string label;
    std::string valueText;
    EffectSliderPlan slider;
};

// The window's rows and wet/dry group for a block of a type. Every row without a plan is hidden
// with its texts emptied; its slider keeps range and value. The wet/dry texts `WFXP` and `WFXV`
// start empty; the source panel `WFXL` and the wet/dry sliders keep what they had unless the
// type has the row that feeds them. The tags are the parameter indices the controls send.
struct EffectRowsPlan {
    std::array<std::optional<EffectRowPlan>, EffectControlIndexCount> rows{};
    std::optional<int> balanceTag;  // "WL": `WFXH` and its text `WFXP`
    EffectSliderPlan balance;
    std::string balanceText;
    std::optional<int> sourceTag;  // "WS": `WFXL`
    std::string sourceText;
    std::optional<int> amountTag;  // "WA": `WFXS` and its text `WFXV`
    EffectSliderPlan amount;
    std::string amountText;
};

// The rows of the type decoded from the block; a type without rows (0, or above 102) gives
// every row hidden.
EffectRowsPlan PlanEffectRows(const Bytes& block, int type);

// The groups of the window that are shown and hidden together.
struct EffectGroupVisibility {
    bool chainPanel = false;      // `MxChP`
    bool chainTitle = false;      // `MFXChL`
    bool insertPanel = false;     // `InsPanel`
    bool controlChannel = false;  // `MidiCnt`
    bool wetDry = false;          // `WFXH`, `WFXP`, `qSd`(0), `TPl`(106), `Label1`(1)
};

// What a rebuild for a type does to the groups: the routing of the slot's kind, the wet/dry
// group and, in Combination edit and Sequencer, the control channel are shown exactly when the
// type is an effect (not 0).
void RebuildVisibility(EffectGroupVisibility& groups, int slot, int mode, int type);

// What the window's activation does: the master chain for master slots, the insert routing for
// insert slots; nothing of either, nor the wet/dry group, when row 0 is hidden (no effect); last
// the control channel, shown in Combination edit and Sequencer for the slots that have one (0, 5,
// 6) and hidden in Program edit.
void ActivationVisibility(EffectGroupVisibility& groups, int slot, int mode, bool rowZeroShown);

// What the routing controls show of the slot's part of the `CurrentMode` edit buffer.
struct EffectRoutingView {
    int effectSwitch = 0;  // `S_Ci`: the mode's EffectSwitches(slot)
    // `MidiCnt`: ControlChannelNames(byte 18 mod 32); for master slots only in Combination edit
    // and Sequencer.
    std::optional<std::string> controlChannel;
    bool insert = false;
    // Insert slots: `InsChain`, `InsPanS`/`InsPanV`, `InsBusS`/`InsBusV`, `InsertS`/`InsertV`.
    int chain = 0;
    int pan = 0;
    std::string panText;
    int bus = 0;
    std::string busText;
    std::array<int, 2> sends{};
    // Master slots, from the MasterEffectCommon: `CHainON` (tag and picture), `ChainDir`,
    // `CHainOutS`/`CHainOutV`, `CHainLvS`/`CHainLvV`.
    int chainOn = 0;
    std::string chainDirection;
    int chainOutput = 0;
    std::string chainOutputText;
    int chainLevel = 0;
};

// `ShowMe`: the routing of the slot in the `CurrentMode`'s edit buffer, and the slot's
// InsertChainFlags taken from its control byte. Nothing outside the three edit modes.
std::optional<EffectRoutingView> ShowMe(AppState& state, int slot);

// Opens the effects window of a slot from an editor's effect control: with RefreshInProgress
// held, the window is marked open, rebuilt from the slot's string in the `CurrentMode`'s edit
// buffer (`RebuildEffectEditor`), and shown (`ShowEffectWindow`: switch picture, ShowMe, shown).
// A slot the item does not have opens nothing.
void OpenEffectWindow(AppState& state, int slot);

// Whether the slot's window is open (its flag is -1): the only time it is written to.
bool EffectWindowOpen(const AppState& state, int slot);

// A click on item `type` of a slot's type list: the type is sent (only the type; the edit buffer
// follows when the change comes back). Nothing while RefreshInProgress is set or for no item.
void PickEffectType(AppState& state, int slot, int type);

}  // namespace qorvane
