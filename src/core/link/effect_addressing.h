#pragma once
// The effect windows, mixer and flow pages and the master EQ window are shared by the program,
// combination and sequencer modes, but the instrument addresses the same effect setting on a
// different page in each mode, and the effect slots differently on the models with one insert
// effect and on those with five. These senders turn a slot, a parameter and a value into the
// `ParameterChange` of the `CurrentMode` and the model, send it and apply it locally (through
// `SendParameterValue`, so off line only the local copy changes).
//
// A case the instrument has no address for (a mode other than the three edit modes, an insert
// slot that this model does not have, a routing code the mode does not use) sends nothing:
// falling back to page 0 would change the first parameter of the mode's common page instead.
// Values are signed; they travel as a `ParamValuePair`.

#include <optional>

#include "core/model/effect_slots.h"

namespace qorvane {

struct CoreState;

// Routing codes of `SendIfxRoutingParameter`.
namespace IfxRouting {
inline constexpr int ControlChannel = 0;
inline constexpr int EffectSwitch = 1;
inline constexpr int MixerSetting = 2;
inline constexpr int Chain = 3;
inline constexpr int Pan = 5;
inline constexpr int Bus = 6;
inline constexpr int Send1 = 7;
inline constexpr int Send2 = 8;
}  // namespace IfxRouting

// The page on which the instrument takes the parameters of the effect in a slot, in an edit mode
// on a model; nothing where it has none.
std::optional<int> EffectParameterPage(int modelCode, int mode, int slot);

// One parameter of the effect in a slot.
void SendEffectParameter(CoreState& state, int slot, int parameter, int value);
// The `EffectType` of a slot.
void SendEffectType(CoreState& state, int slot, int type);
// The on/off switch of MFX 1 (slot 5) or MFX 2 (slot 6). Kind 1 is the switch in every mode;
// kind 0 addresses the master effect's control channel in combination edit and the sequencer.
void SendMasterEffectSwitch(CoreState& state, int slot, int kind, int value);
// A routing parameter of an insert effect (codes in `IfxRouting`); the slot is not part of the
// address on this model.
void SendIfxRoutingParameter(CoreState& state, int slot, int code, int value);
// A parameter of the master effect page (MFX types, switches, return levels, chain, control
// channels).
void SendMasterEffectParameter(CoreState& state, int parameter, int value);
// A master EQ parameter, through the entry point of the mode's editor.
void SendMasterEqParameter(CoreState& state, int parameter, int value);

}  // namespace qorvane
