/*
 * Turns an effect setting (slot, parameter or routing code) into a page and parameter number for
 * the current edit mode, then sends the value there. The page tables and address functions decide
 * where a setting lives and give an empty optional where there is no place for it. The public
 * senders pass that result to one helper, which drops empty ones, so callers get no sign that
 * nothing was sent. The master EQ bypasses this path and uses the senders of the individual modes.
 * Mode and model are read from the state on each call, so both must be set before sending.
 */
#include "core/link/effect_addressing.h"

#include <optional>

#include "core/core_state.h"
#include "core/link/sysex_senders.h"

namespace qorvane {

namespace {

// The defaults form a usable address, page 0 and parameter 0, so a missing address has to be an
// empty optional and not a default `Address`.
struct Address {
    int page = 0;
    int parameter = 0;
};

constexpr int ModelWithOneInsertEffect = 99;

bool IsInsertSlot(int slot) {
    return slot >= 0 && slot < FirstMasterEffectSlot;
}

// The effect pages of one edit mode: the insert effect's type/routing page, the first insert
// effect's parameter page, the master effect page (types, switches, chain) and the parameter
// pages of MFX 1 and MFX 2. On the five-insert-effect models the pages of IFX 2-5 follow those
// of IFX 1, and the master pages move up by four.
struct EffectPages {
    // `PagesOf` fills these by position, so reordering the fields silently swaps pages.
    int ifxCommon, ifxParameters, masterCommon, mfx1Parameters, mfx2Parameters;
};

std::optional<EffectPages> PagesOf(int modelCode, int mode) {
    // Any model code other than this one gets the five-insert-effect layout, unknown codes
    // included.
    bool oneInsert = modelCode == ModelWithOneInsertEffect;
    switch (mode) {
        case ModeProgramEdit:
            return oneInsert ? EffectPages{30, 31, 32, 33, 34} : EffectPages{30, 31, 36, 37, 38};
        case ModeCombinationEdit:
            return oneInsert ? EffectPages{12, 13, 14, 15, 16} : EffectPages{12, 13, 18, 19, 20};
        case ModeSequencer:
            // The sequencer knows only the one-insert-effect layout.
            if (oneInsert) return EffectPages{54, 55, 56, 57, 58};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The master effect page alone does not depend on the model.
std::optional<int> MasterEffectPage(int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return 32;
        case ModeCombinationEdit:
            return 14;
        case ModeSequencer:
            return 56;
        default:
            return std::nullopt;
    }
}

// These repeat the `ifxCommon` values in `PagesOf`; a change to one table must be made in the
// other too.
std::optional<int> InsertEffectPage(int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return 30;
        case ModeCombinationEdit:
            return 12;
        case ModeSequencer:
            return 54;
        default:
            return std::nullopt;
    }
}

std::optional<Address> EffectParameterAddress(const CoreState& state, int slot, int parameter) {
    std::optional<int> page = EffectParameterPage(state.model.ModelCode, state.CurrentMode, slot);
    if (!page) return std::nullopt;
    return Address{*page, parameter};
}

std::optional<Address> EffectTypeAddress(const CoreState& state, int slot) {
    std::optional<EffectPages> pages = PagesOf(state.model.ModelCode, state.CurrentMode);
    if (!pages) return std::nullopt;
    // Slot 0 is answered before the model check below because both layouts have it.
    if (slot == 0) return Address{pages->ifxCommon, 0};
    if (IsInsertSlot(slot)) {
        if (state.model.ModelCode == ModelWithOneInsertEffect) return std::nullopt;
        // On the common page the parameter number is the slot itself: slot 3 has its type at
        // parameter 3.
        return Address{pages->ifxCommon, slot};
    }
    if (slot == 5) return Address{pages->masterCommon, 0};
    if (slot == 6) return Address{pages->masterCommon, 1};
    return std::nullopt;
}

std::optional<Address> MasterEffectSwitchAddress(const CoreState& state, int slot, int kind) {
    std::optional<int> page = MasterEffectPage(state.CurrentMode);
    if (!page || (slot != 5 && slot != 6)) return std::nullopt;
    int offset = slot - 5;
    // In program edit the page has no control channels, so the kind does not matter there.
    if (state.CurrentMode == ModeProgramEdit || kind == 1) return Address{*page, 2 + offset};
    if (kind == 0) return Address{*page, 10 + offset};
    return std::nullopt;
}

std::optional<Address> IfxRoutingAddress(const CoreState& state, int code) {
    std::optional<int> page = InsertEffectPage(state.CurrentMode);
    if (!page) return std::nullopt;
    bool programEdit = state.CurrentMode == ModeProgramEdit;
    switch (code) {
        case IfxRouting::ControlChannel:
            if (programEdit) return std::nullopt;
            return Address{*page, 6};
        case IfxRouting::EffectSwitch:
            return Address{*page, 1};
        case IfxRouting::MixerSetting:
            if (!programEdit) return std::nullopt;
            return Address{*page, 30};
        case IfxRouting::Pan:
        case IfxRouting::Bus:
        case IfxRouting::Send1:
        case IfxRouting::Send2:
            // These four codes run on without a break from 5 to 8 and land on parameters 2 to 5,
            // so `Bus` (6) becomes parameter 3. Renumbering the constants would move the
            // addresses.
            return Address{*page, code - 3};
        default:
            return std::nullopt;  // the chain and any other code have no parameter here
    }
}

// The address was worked out from `CurrentMode`, and the same mode goes out with it, so page and
// mode belong together.
void Send(CoreState& state, std::optional<Address> address, int value) {
    if (address)
        SendParameterValue(state, state.CurrentMode, address->page, address->parameter, value);
}

}  // namespace

std::optional<int> EffectParameterPage(int modelCode, int mode, int slot) {
    std::optional<EffectPages> pages = PagesOf(modelCode, mode);
    if (!pages) return std::nullopt;
    if (slot == 0) return pages->ifxParameters;
    if (IsInsertSlot(slot)) {
        if (modelCode == ModelWithOneInsertEffect) return std::nullopt;
        // Insert parameter pages are consecutive: in program edit slot 0 is page 31 and slot 4 is
        // page 35, the last before the master page 36.
        return pages->ifxParameters + slot;
    }
    if (slot == 5) return pages->mfx1Parameters;
    if (slot == 6) return pages->mfx2Parameters;
    return std::nullopt;
}

// Neither the parameter number nor the value is range-checked here; only the mode, model and slot
// can stop the send.
void SendEffectParameter(CoreState& state, int slot, int parameter, int value) {
    Send(state, EffectParameterAddress(state, slot, parameter), value);
}

void SendEffectType(CoreState& state, int slot, int type) {
    Send(state, EffectTypeAddress(state, slot), type);
}

void SendMasterEffectSwitch(CoreState& state, int slot, int kind, int value) {
    Send(state, MasterEffectSwitchAddress(state, slot, kind), value);
}

void SendIfxRoutingParameter(CoreState& state, int slot, int code, int value) {
    // Every insert slot shares one address; on this model only the slot that exists may use it.
    if (!IsInsertSlot(slot)) return;
    if (slot != 0 && state.model.ModelCode == ModelWithOneInsertEffect) return;
    Send(state, IfxRoutingAddress(state, code), value);
}

void SendMasterEffectParameter(CoreState& state, int parameter, int value) {
    std::optional<int> page = MasterEffectPage(state.CurrentMode);
    // The caller's parameter number is used as it stands, as an offset on the master page.
    if (page) Send(state, Address{*page, parameter}, value);
}

// The EQ pages come from the model's setup and not from the tables above. Each case names its mode
// explicitly, matching the sender it calls, and other modes send nothing.
void SendMasterEqParameter(CoreState& state, int parameter, int value) {
    const ModelSetup& m = state.model;
    switch (state.CurrentMode) {
        case ModeProgramEdit:
            SendProgramParameter(state, ModeProgramEdit, m.ProgramMasterEqPage, parameter, value);
            break;
        case ModeCombinationEdit:
            SendCombinationParameter(state, ModeCombinationEdit, m.CombinationMasterEqPage,
                                     parameter, value);
            break;
        case ModeSequencer:
            SendSequencerParameter(state, ModeSequencer, m.SequencerMasterEqPage, parameter, value);
            break;
        default:
            break;
    }
}

}  // namespace qorvane
