/*
 * Checks which ParameterChange message, if any, each effect sender produces for a given model,
 * mode, slot and value. A table of rows drives the first test: each row goes through a switch to
 * one sender, on a rig of its own, and everything the transport recorded is compared with the one
 * message built from the row, or with nothing. The second test leaves the table and follows three
 * sends through one rig, to show that a change reaches the local hook as well as the line, that
 * off line it reaches the hook alone, and that a slot with no address reaches neither.
 */
#include "core/link/effect_addressing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/link_rig.h"

namespace qorvane {
namespace {

// Picks the sender a row exercises. Describe prints the enumerator as its number, so reordering
// these changes what a failure message says: 3 stands for IfxRouting as they are now.
enum class Op { EffectParameter, EffectType, MasterSwitch, IfxRouting, MasterEffect, MasterEq };

// One row of the table. Rows are filled by position, so a field added or moved here shifts the
// meaning of every row.
struct Case {
    int model;
    int mode;
    Op op;
    int a, b, c;            // the sender's arguments after the state, as many as it takes
    // Either empty or exactly five values, since the test indexes 0 to 4 once it is not empty. hi
    // and lo are the two 7-bit halves of the value in 14-bit two's complement: 200 is 1 * 128 +
    // 72, so 0x01, 0x48; -10 is 16384 - 10 = 16374, so 0x7F, 0x76.
    std::vector<int> sent;  // mode, page, parameter, hi, lo of the ParameterChange; empty: none
};

// Hands a row's arguments to its sender. Where a sender takes only two, c is dropped and the row
// carries 0 there as a filler. The state must already hold the row's model and mode, as the
// senders get them from nowhere else.
void RunCase(AppState& state, const Case& c) {
    switch (c.op) {
        case Op::EffectParameter:
            SendEffectParameter(state, c.a, c.b, c.c);
            break;
        case Op::EffectType:
            SendEffectType(state, c.a, c.b);
            break;
        case Op::MasterSwitch:
            SendMasterEffectSwitch(state, c.a, c.b, c.c);
            break;
        case Op::IfxRouting:
            SendIfxRoutingParameter(state, c.a, c.b, c.c);
            break;
        case Op::MasterEffect:
            SendMasterEffectParameter(state, c.a, c.b);
            break;
        case Op::MasterEq:
            SendMasterEqParameter(state, c.a, c.b);
            break;
    }
}

// Short names to keep a row on one line. Rows that expect a message use only these three modes.
constexpr int PE = ModeProgramEdit, CE = ModeCombinationEdit, SQ = ModeSequencer;
// The rows in these modes all expect silence: they have no effect pages to address.
constexpr int PP = ModeProgramPlay, CP = ModeCombinationPlay, GL = ModeGlobal;

// Every row of the addressing tables, on this model (99) and on a five-insert-effect model (80).
const std::vector<Case> kCases = {
    // Effect parameters: IFX 1, MFX 1, MFX 2 by mode.
    {99, PE, Op::EffectParameter, 0, 12, 200, {PE, 31, 12, 0x01, 0x48}},
    {99, PE, Op::EffectParameter, 5, 3, -1, {PE, 33, 3, 0x7F, 0x7F}},
    {99, PE, Op::EffectParameter, 6, 0, 5, {PE, 34, 0, 0x00, 0x05}},
    {99, CE, Op::EffectParameter, 0, 7, 1, {CE, 13, 7, 0x00, 0x01}},
    {99, CE, Op::EffectParameter, 5, 7, 1, {CE, 15, 7, 0x00, 0x01}},
    {99, CE, Op::EffectParameter, 6, 7, 1, {CE, 16, 7, 0x00, 0x01}},
    {99, SQ, Op::EffectParameter, 0, 2, -30, {SQ, 55, 2, 0x7F, 0x62}},
    {99, SQ, Op::EffectParameter, 5, 2, 1, {SQ, 57, 2, 0x00, 0x01}},
    {99, SQ, Op::EffectParameter, 6, 2, 1, {SQ, 58, 2, 0x00, 0x01}},
    // No IFX 2-5 on this model, no effect page outside the edit modes, no slot 7.
    {99, PE, Op::EffectParameter, 1, 2, 1, {}},
    {99, CE, Op::EffectParameter, 4, 2, 1, {}},
    {99, PP, Op::EffectParameter, 0, 2, 1, {}},
    {99, CP, Op::EffectParameter, 5, 2, 1, {}},
    {99, PE, Op::EffectParameter, 7, 2, 1, {}},
    {99, PE, Op::EffectParameter, -1, 2, 1, {}},
    // The five-insert-effect layout.
    {80, PE, Op::EffectParameter, 0, 1, 9, {PE, 31, 1, 0x00, 0x09}},
    {80, PE, Op::EffectParameter, 3, 1, 9, {PE, 34, 1, 0x00, 0x09}},
    {80, PE, Op::EffectParameter, 5, 1, 9, {PE, 37, 1, 0x00, 0x09}},
    {80, PE, Op::EffectParameter, 6, 1, 9, {PE, 38, 1, 0x00, 0x09}},
    {80, CE, Op::EffectParameter, 4, 1, 9, {CE, 17, 1, 0x00, 0x09}},
    {80, CE, Op::EffectParameter, 5, 1, 9, {CE, 19, 1, 0x00, 0x09}},
    {80, CE, Op::EffectParameter, 6, 1, 9, {CE, 20, 1, 0x00, 0x09}},
    {80, SQ, Op::EffectParameter, 0, 1, 9, {}},

    // Effect types.
    {99, PE, Op::EffectType, 0, 47, 0, {PE, 30, 0, 0x00, 47}},
    {99, PE, Op::EffectType, 5, 89, 0, {PE, 32, 0, 0x00, 89}},
    {99, PE, Op::EffectType, 6, 0, 0, {PE, 32, 1, 0x00, 0x00}},
    {99, CE, Op::EffectType, 0, 3, 0, {CE, 12, 0, 0x00, 3}},
    {99, CE, Op::EffectType, 5, 3, 0, {CE, 14, 0, 0x00, 3}},
    {99, CE, Op::EffectType, 6, 3, 0, {CE, 14, 1, 0x00, 3}},
    {99, SQ, Op::EffectType, 0, 3, 0, {SQ, 54, 0, 0x00, 3}},
    {99, SQ, Op::EffectType, 5, 3, 0, {SQ, 56, 0, 0x00, 3}},
    {99, SQ, Op::EffectType, 6, 3, 0, {SQ, 56, 1, 0x00, 3}},
    {99, PE, Op::EffectType, 2, 3, 0, {}},
    {99, GL, Op::EffectType, 0, 3, 0, {}},
    {80, PE, Op::EffectType, 2, 3, 0, {PE, 30, 2, 0x00, 3}},
    {80, PE, Op::EffectType, 5, 3, 0, {PE, 36, 0, 0x00, 3}},
    {80, PE, Op::EffectType, 6, 3, 0, {PE, 36, 1, 0x00, 3}},
    {80, CE, Op::EffectType, 1, 3, 0, {CE, 12, 1, 0x00, 3}},
    {80, CE, Op::EffectType, 6, 3, 0, {CE, 18, 1, 0x00, 3}},

    // Master effect switches: kind 1 everywhere; kind 0 is the control channel outside program
    // edit; other slots and kinds have no address.
    {99, PE, Op::MasterSwitch, 5, 1, 1, {PE, 32, 2, 0x00, 0x01}},
    {99, PE, Op::MasterSwitch, 6, 0, 1, {PE, 32, 3, 0x00, 0x01}},
    {99, CE, Op::MasterSwitch, 6, 1, 0, {CE, 14, 3, 0x00, 0x00}},
    {99, CE, Op::MasterSwitch, 5, 0, 4, {CE, 14, 10, 0x00, 0x04}},
    {99, SQ, Op::MasterSwitch, 6, 0, 4, {SQ, 56, 11, 0x00, 0x04}},
    {99, SQ, Op::MasterSwitch, 5, 1, 1, {SQ, 56, 2, 0x00, 0x01}},
    {99, CE, Op::MasterSwitch, 5, 2, 1, {}},
    {99, PE, Op::MasterSwitch, 0, 1, 1, {}},
    {99, PP, Op::MasterSwitch, 5, 1, 1, {}},

    // Insert routing by code.
    {99, PE, Op::IfxRouting, 0, 0, 3, {}},
    {99, PE, Op::IfxRouting, 0, 1, 1, {PE, 30, 1, 0x00, 0x01}},
    {99, PE, Op::IfxRouting, 0, 2, 1, {PE, 30, 30, 0x00, 0x01}},
    {99, PE, Op::IfxRouting, 0, 3, 1, {}},
    {99, PE, Op::IfxRouting, 0, 4, 1, {}},
    {99, PE, Op::IfxRouting, 0, 5, -10, {PE, 30, 2, 0x7F, 0x76}},
    {99, PE, Op::IfxRouting, 0, 6, 2, {PE, 30, 3, 0x00, 0x02}},
    {99, PE, Op::IfxRouting, 0, 7, 127, {PE, 30, 4, 0x00, 0x7F}},
    {99, PE, Op::IfxRouting, 0, 8, 100, {PE, 30, 5, 0x00, 0x64}},
    {99, CE, Op::IfxRouting, 0, 0, 16, {CE, 12, 6, 0x00, 0x10}},
    {99, CE, Op::IfxRouting, 0, 1, 0, {CE, 12, 1, 0x00, 0x00}},
    {99, CE, Op::IfxRouting, 0, 2, 1, {}},
    {99, CE, Op::IfxRouting, 0, 3, 1, {}},
    {99, CE, Op::IfxRouting, 0, 8, 1, {CE, 12, 5, 0x00, 0x01}},
    {99, SQ, Op::IfxRouting, 0, 0, 16, {SQ, 54, 6, 0x00, 0x10}},
    {99, SQ, Op::IfxRouting, 0, 5, 64, {SQ, 54, 2, 0x00, 0x40}},
    {99, SQ, Op::IfxRouting, 0, 9, 1, {}},
    {99, PP, Op::IfxRouting, 0, 1, 1, {}},
    {99, PE, Op::IfxRouting, 1, 1, 1, {}},
    {99, PE, Op::IfxRouting, 5, 1, 1, {}},
    {80, PE, Op::IfxRouting, 3, 6, 2, {PE, 30, 3, 0x00, 0x02}},

    // The master effect page.
    {99, PE, Op::MasterEffect, 6, 1, 0, {PE, 32, 6, 0x00, 0x01}},
    {99, CE, Op::MasterEffect, 12, 3, 0, {CE, 14, 12, 0x00, 0x03}},
    {99, SQ, Op::MasterEffect, 9, 127, 0, {SQ, 56, 9, 0x00, 0x7F}},
    {80, PE, Op::MasterEffect, 4, 100, 0, {PE, 32, 4, 0x00, 0x64}},
    {99, CP, Op::MasterEffect, 6, 1, 0, {}},

    // The master EQ pages.
    {99, PE, Op::MasterEq, 0, -12, 0, {PE, 35, 0, 0x7F, 0x74}},
    {99, CE, Op::MasterEq, 4, 20, 0, {CE, 17, 4, 0x00, 0x14}},
    {99, SQ, Op::MasterEq, 8, 3, 0, {SQ, 59, 8, 0x00, 0x03}},
    {99, PP, Op::MasterEq, 0, 1, 0, {}},
    {99, GL, Op::MasterEq, 0, 1, 0, {}},
};

// Names the failing row, since a mismatch inside the loop would otherwise show only bytes. "op 3
// args 0,5,-10" is insert routing, slot 0, code 5, value -10.
std::string Describe(const Case& c) {
    return "model " + std::to_string(c.model) + " mode " + std::to_string(c.mode) + " op " +
           std::to_string(static_cast<int>(c.op)) + " args " + std::to_string(c.a) + "," +
           std::to_string(c.b) + "," + std::to_string(c.c);
}

TEST(EffectAddressing, EveryModeModelAndOperationGivesItsExactMessage) {
    for (const Case& c : kCases) {
        // A new rig for each row, so that Sent() holds this row's traffic alone and a silent row
        // can be compared with an empty list.
        LinkRig rig;
        rig.state.model.ModelCode = c.model;
        rig.state.CurrentMode = c.mode;
        // Setting the mode must leave nothing in Sent(), or the rows that expect no message would
        // fail.
        rig.InMode(c.mode);
        RunCase(rig.state, c);
        // Comparing whole lists catches a second, unwanted message as well as a wrong one. The
        // header bytes are the same for both models; only the five values from the row vary. Page
        // and parameter each follow a zero byte.
        std::vector<Bytes> expected;
        if (!c.sent.empty())
            expected.push_back(MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, c.sent[0], 0x00, c.sent[1],
                                          0x00, c.sent[2], c.sent[3], c.sent[4], 0xF7}));
        EXPECT_EQ(rig.transport.Sent(), expected) << Describe(c);
    }
}

TEST(EffectAddressing, SendsAreAppliedLocallyAndOffLineOnlyLocally) {
    LinkRig rig;
    rig.state.CurrentMode = ModeCombinationEdit;
    rig.InMode(ModeCombinationEdit);
    std::vector<Bytes> applied;
    // Records what the senders apply locally in Combination edit mode, whether or not it also went
    // out.
    rig.state.hooks.UpdateCombiVU = [&](CoreState&, const Bytes& body) { applied.push_back(body); };

    SendMasterEffectSwitch(rig.state, 6, 1, 0);  // MFX 2 off
    // Set only after the first send, so exactly one message may reach the transport, while the
    // next send must still reach the hook.
    rig.state.OffLineFlag = true;
    SendEffectType(rig.state, 0, 12);
    SendEffectType(rig.state, 3, 12);  // no such slot: not even applied

    EXPECT_EQ(rig.transport.Sent().size(), 1u);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((rig.instrument.parameters[{ModeCombinationEdit, 14, 3}]), 0);
    // The hook gets the message body without header or end byte: mode, 0, page, 0, parameter, hi,
    // lo. In the second entry the first 12 is the page and the last 12 the effect type sent. There
    // is no third entry, as slot 3 was refused before being applied.
    EXPECT_EQ(applied, (std::vector<Bytes>{MakeBytes({CE, 0, 14, 0, 3, 0, 0}),
                                           MakeBytes({CE, 0, 12, 0, 0, 0, 12})}));
}

}  // namespace
}  // namespace qorvane
