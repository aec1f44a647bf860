// The list transmit window's engine and the drum kit transfer window's engine.
#include "core/link/timed_transmit.h"

#include <gtest/gtest.h>

#include "bulk_rig.h"
#include "core/model/kit_pattern_names.h"

namespace qorvane {
namespace {

// Drives two timed transfer engines by hand, then checks the names that drum kits and arpeggio
// patterns are listed under. Each transfer test opens a window through the engine's own function,
// and the engine acts only when the test calls its tick or pumps a delivered message, so every
// step happens at a known point. Hooks are replaced by recorders, which lets the tests assert what
// the engine asked for and in which order. The rig holds the editor state, the transport and a
// simulated instrument.
struct ListTransmit : ::testing::Test {
    ListTransmit() {
        Hooks& h = rig.state.hooks;
        h.BuildProgramParameterList = [this](CoreState&) { calls.push_back("build program"); };
        h.StartProgramTransmit = [this](CoreState&) { calls.push_back("start program"); };
        h.BuildCombinationParameterList = [this](CoreState&) { calls.push_back("build combi"); };
        h.StartCombinationTransmit = [this](CoreState&) { calls.push_back("start combi"); };
        h.StartSequencerTransmit = [this](CoreState&) { calls.push_back("start song"); };
        h.TransmitProgramStep = [this](CoreState&) { calls.push_back("program step"); };
        h.TransmitCombinationStep = [this](CoreState&) { calls.push_back("combi step"); };
        h.TransmitSequencerStep = [this](CoreState&) { calls.push_back("song step"); };
        h.HideListTransmitWindow = [this](CoreState&) { calls.push_back("hide"); };
    }
    BulkRig rig;
    std::vector<std::string> calls;
};

TEST_F(ListTransmit, OkStartsTheListOfTheCurrentMode) {
    struct Case {
        int mode;
        std::vector<std::string> calls;
    };
    // The last entry of each sequence comes from the tick, the ones before it from OK. Sequencer
    // mode has no build step, and the two modes with no list call nothing yet leave the window
    // open.
    for (const Case& c : {Case{ModeProgramEdit, {"build program", "start program", "program step"}},
                          Case{ModeCombinationEdit, {"build combi", "start combi", "combi step"}},
                          Case{ModeSequencer, {"start song", "song step"}},
                          Case{ModeProgramPlay, {}}, Case{ModeGlobal, {}}}) {
        // The fixture is shared by all passes, so labels left from the previous mode would break
        // the comparison.
        calls.clear();
        rig.state.CurrentMode = c.mode;
        OpenListTransmitWindow(rig.state, -1, 3);
        ListTransmitOk(rig.state, false);
        ListTransmitTick(rig.state);
        EXPECT_EQ(calls, c.calls) << c.mode;
        EXPECT_TRUE(rig.state.bulk.listWindow.WindowOpen) << c.mode;
    }
    // The -1 and 3 given on opening are still there after OK and a tick, even in the last pass,
    // where no list starts.
    EXPECT_EQ(rig.state.bulk.ListTransmit.GroupFlag, -1);
    EXPECT_EQ(rig.state.bulk.ListTransmit.CurrentGroup, 3);
}

TEST_F(ListTransmit, SynchronisedStepsFollowAcknowledgementsUntilCancel) {
    rig.state.CurrentMode = ModeProgramEdit;
    OpenListTransmitWindow(rig.state, 0, 0);
    ListTransmitOk(rig.state, true);
    EXPECT_TRUE(rig.state.link.ListTransmitSyncFlag);
    // No tick is called in this test, so the single "program step" has to come from this message.
    const Bytes ack = rig.instrument.Header() + MakeBytes({0x23, 0xF7});
    rig.transport.Deliver(MidiInput::Instrument, ack);
    rig.Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"build program", "start program", "program step"}));

    CloseListTransmitWindow(rig.state);  // "Cancel"
    EXPECT_FALSE(rig.state.link.ListTransmitSyncFlag);
    EXPECT_FALSE(rig.state.bulk.listWindow.Timer1);
    // The same message again, now after closing: a further step would be recorded behind "hide"
    // and become the last entry.
    rig.transport.Deliver(MidiInput::Instrument, ack);
    rig.Pump();
    EXPECT_EQ(calls.back(), "hide");
}

// The choice is kept apart from ListTransmitSyncFlag, which closing clears.
TEST_F(ListTransmit, TheSyncChoiceSurvivesClosingAndReopening) {
    OpenListTransmitWindow(rig.state, 0, 0);
    SetListTransmitSyncChoice(rig.state, true);
    CloseListTransmitWindow(rig.state);
    OpenListTransmitWindow(rig.state, 0, 0);
    EXPECT_TRUE(rig.state.bulk.listWindow.ListTransmitSyncChoice);
}

struct DrumKitTransfer : ::testing::Test {
    DrumKitTransfer() {
        rig.instrument.FillMemory(5);
        rig.state.hooks.CloseDrumKitTransferWindow = [this](CoreState&) { ++closed; };
        rig.state.selection.CurrentDrumKit = 11;
    }
    BulkRig rig;
    // A count rather than a flag, so closing twice fails as well.
    int closed = 0;
};

TEST_F(DrumKitTransfer, RequestsTheCurrentKitOneTickAfterShowingAndClosesWhenItArrives) {
    DrumKitTransferSendDatas(rig.state, "RDRM", -1);
    EXPECT_TRUE(rig.state.bulk.drumKitTransfer.SendTimer);
    // Showing the window only arms the timer; the request leaves with the first tick.
    EXPECT_TRUE(rig.transport.Sent().empty());
    DrumKitTransferTick(rig.state);
    // The third byte is the kit number, 11, taken from CurrentDrumKit.
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x0D, 0x01, 11, 0x00})}));
    EXPECT_EQ(rig.state.bulk.drumKitTransfer.Label, "Requesting Drum kit...");
    rig.Pump();
    EXPECT_TRUE(rig.state.EditorMemory.DrumKitStore[11] == rig.instrument.memory.kits[11]);
    EXPECT_EQ(closed, 1);
}

TEST_F(DrumKitTransfer, SendsTheCurrentKitAndClosesWhenItComesBack) {
    Bytes kit = PadName("Brush Kit") + Bytes(4096, '\x05');
    rig.state.EditorMemory.DrumKitStore[11] = kit;
    DrumKitTransferSendDatas(rig.state, "SDRM", 0);
    DrumKitTransferTick(rig.state);
    // The name is padded to 16 characters, so "Brush Kit" is followed by seven spaces.
    EXPECT_EQ(rig.state.bulk.drumKitTransfer.Label, "Sending 011 Brush Kit       ");
    EXPECT_TRUE(rig.instrument.memory.kits[11] == kit);
    // Nothing is pumped here: the window has closed by the time the tick returns.
    EXPECT_EQ(closed, 1);
}

TEST_F(DrumKitTransfer, AnyOtherActionOnlyShowsTheWindow) {
    DrumKitTransferSendDatas(rig.state, "XDRM", 0);
    DrumKitTransferTick(rig.state);
    EXPECT_TRUE(rig.state.bulk.drumKitTransfer.Shown);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(closed, 0);
}

TEST(KitAndPatternNames, ListedNames) {
    AppState state;
    SetUpModel(state, "99");
    state.EditorMemory.DrumKitStore[4] = PadName("Rock Kit") + Bytes(4096, '\0');
    // Indexes 0 to 4 are the preset patterns P00 to P04, so stored pattern 199 sits at 5 + 199 =
    // 204 and is listed as "199".
    state.EditorMemory.PatternStore[5 + 199] = PadName("Arp Up Down") + Bytes(304, '\0');
    EXPECT_EQ(DrumKitName(state, 4), "004 Rock Kit        ");
    // Kits 24 and 32 get their GM names although this test stores nothing for them, and their
    // numbers are not padded to three digits.
    EXPECT_EQ(DrumKitName(state, 24), "24 (GM) STANDARD");
    EXPECT_EQ(DrumKitName(state, 32), "32 (GM) SFX");
    EXPECT_EQ(DrumKitName(state, 9), "009 ");  // an empty kit
    EXPECT_EQ(ArpPatternName(state, 0), "P00 UP");
    EXPECT_EQ(ArpPatternName(state, 4), "P04 RANDOM");
    EXPECT_EQ(ArpPatternName(state, 204), "199 Arp Up Down     ");
    // Index 5 is the first stored pattern, number 000; being empty, it keeps its number and the
    // space after it.
    EXPECT_EQ(ArpPatternName(state, 5), "000 ");
}

}  // namespace
}  // namespace qorvane
