/*
 * Checks what a mode change does to the windows and what it sends to the instrument. ChangeMode
 * hides windows of the mode being left, sends the new mode, then shows its window and updates the
 * controls. RefreshInProgress marks a change that came from the instrument, which is followed but
 * not sent back. ShowModeByKey and ModeWindowMeShow are the user's other ways in. One log holds
 * host calls and sent messages together, so their order can be tested.
 */
#include "core/shell/mode_switch.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/in_memory_transport.h"

namespace qorvane {
namespace {

// Records what the switch asks of the windows, and the mode changes it sends, in one log.
struct SwitchRecordingHost : ModeSwitchHost {
    explicit SwitchRecordingHost(AppState& state) {
        std::string error;
        transport.OpenOutput(0, error);
        // Only seven-byte messages whose fifth byte is 0x4E are logged, as "send" and the mode
        // number from byte 6; other traffic is ignored. The callback holds this, so the host must
        // not be copied or moved.
        transport.SetPeer([this](const Bytes& m) {
            if (m.size() == 7 && GetByte(m, 5) == 0x4E)
                log.push_back("send " + std::to_string(GetByte(m, 6)));
        });
        // The state now points into the host, so the host has to live as long as the link is in
        // use.
        state.link.Transport = &transport;
    }
    InMemoryTransport transport;
    std::vector<std::string> log;
    void HideWindow(const std::string& name, bool unload) override {
        log.push_back((unload ? "unload " : "hide ") + name);
    }
    void HideEffectWindows() override { log.push_back("hide fx"); }
    void ShowModeWindow(int m) override { log.push_back("show " + std::to_string(m)); }
    bool HasModeWindow(int m) override { return m != withoutWindow; }
    // With -1, no real mode matches and each one counts as having a window; a test puts a mode
    // number here to take that window away.
    int withoutWindow = -1;
    void UpdateModeControls(int m, const std::array<std::string, 4>& tips) override {
        // Only the first of the four tips goes into the log, enough to tell which set was passed.
        log.push_back("controls " + std::to_string(m) + " " + tips[0]);
    }
    void ShowProgramScrollStrip(bool shown) override {
        log.push_back(shown ? "strip on" : "strip off");
    }
    bool Logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

TEST(ModeSwitch, ProgramEditToCombinationPlayHidesBothProgramModes) {
    AppState state;
    state.CurrentMode = ModeProgramEdit;
    SwitchRecordingHost host(state);
    ChangeMode(state, ModeCombinationPlay, host);
    EXPECT_EQ(state.CurrentMode, ModeCombinationPlay);
    EXPECT_TRUE(host.Logged("unload A_Cnt_EQ"));
    EXPECT_TRUE(host.Logged("hide BANKS_Prg"));
    EXPECT_TRUE(host.Logged("hide GENE"));
    // The last three entries fix the order: the instrument is told first, then the window appears,
    // and its controls are updated last.
    std::vector<std::string> tail(host.log.end() - 3, host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"send 0", "show 0",
                                              "controls 0 Load Combi Bank from Disk"}));
}

TEST(ModeSwitch, ProgramEditToPlayKeepsTheBankWindow) {
    AppState state;
    state.CurrentMode = ModeProgramEdit;
    SwitchRecordingHost host(state);
    ChangeMode(state, ModeProgramPlay, host);
    // Both program modes use the bank window, so it stays; only what belongs to editing is hidden.
    // The scroll strip goes off here and comes on when program edit is entered.
    EXPECT_FALSE(host.Logged("hide BANKS_Prg"));
    EXPECT_TRUE(host.Logged("hide Prg_Common"));
    EXPECT_EQ(host.log.back(), "strip off");
}

TEST(ModeSwitch, ReceivedChangesAreNotEchoedAndGlobalChangesNothing) {
    AppState state;
    state.CurrentMode = ModeSequencer;
    state.RefreshInProgress = true;
    SwitchRecordingHost host(state);
    // The global mode hides the sequencer's windows but leaves CurrentMode alone, so the next
    // change still starts from the sequencer.
    ChangeMode(state, ModeGlobal, host);
    EXPECT_EQ(state.CurrentMode, ModeSequencer);
    EXPECT_TRUE(host.Logged("hide BANKS_Seq"));
    EXPECT_FALSE(host.Logged("show 6"));

    host.log.clear();
    ChangeMode(state, ModeProgramEdit, host);
    EXPECT_EQ(state.CurrentMode, ModeProgramEdit);
    // Sending the mode back during a refresh would echo the instrument's own change to it.
    EXPECT_FALSE(host.Logged("send 3"));
    EXPECT_EQ(host.log.back(), "strip on");
}

TEST(ModeSwitch, SameModeAgainHidesShowsAndSends) {
    AppState state;
    state.CurrentMode = ModeCombinationEdit;
    SwitchRecordingHost host(state);
    // There is no early exit for an unchanged mode: its windows are hidden, the mode is sent and
    // the window is shown again.
    ChangeMode(state, ModeCombinationEdit, host);
    EXPECT_TRUE(host.Logged("hide Cmb_Common"));
    EXPECT_TRUE(host.Logged("send 1"));
    EXPECT_TRUE(host.Logged("show 1"));
    // Modes without a window change the mode and send, nothing more.
    host.log.clear();
    // withoutWindow is still -1, so the host does not refuse mode 5, and the send is the last
    // entry because no window follows.
    ChangeMode(state, 5, host);
    EXPECT_EQ(state.CurrentMode, 5);
    EXPECT_EQ(host.log.back(), "send 5");
}

TEST(ModeSwitch, FunctionKeys) {
    AppState state;
    state.CurrentMode = ModeProgramPlay;
    SwitchRecordingHost host(state);
    // The argument is a key number, not a mode: 2 leads to ModeSequencer. Key 0 does nothing in
    // program play, and 7 belongs to no mode.
    ShowModeByKey(state, 0, host);
    EXPECT_TRUE(host.log.empty());
    ShowModeByKey(state, 2, host);
    EXPECT_EQ(state.CurrentMode, ModeSequencer);
    host.log.clear();
    ShowModeByKey(state, 7, host);
    EXPECT_TRUE(host.log.empty());
}

TEST(ModeSwitch, MeShowSwitchesOnlyWhenTheModeDiffers) {
    AppState state;
    state.CurrentMode = ModeCombinationPlay;
    SwitchRecordingHost host(state);
    // The window belongs to the current mode, so it is only shown. A full switch would hide
    // windows and send the mode again.
    ModeWindowMeShow(state, ModeCombinationPlay, host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"show 0"}));
    host.log.clear();
    ShowModeByKey(state, 1, host);  // F4 in combination play: the window again, nothing sent
    EXPECT_EQ(host.log, (std::vector<std::string>{"show 0"}));
    host.log.clear();
    ModeWindowMeShow(state, ModeProgramPlay, host);
    EXPECT_EQ(state.CurrentMode, ModeProgramPlay);
    EXPECT_TRUE(host.Logged("send 2"));
    EXPECT_TRUE(host.Logged("hide BANKS_Cmb"));
}

TEST(ModeSwitch, TheUserReachesOnlyModesWithAWindowTheInstrumentAnyMode) {
    AppState state;
    state.CurrentMode = ModeProgramPlay;
    SwitchRecordingHost host(state);
    // All three user routes must stop before anything is hidden or sent, or the user would be left
    // without a window.
    host.withoutWindow = ModeSequencer;
    ChangeMode(state, ModeSequencer, host);
    ShowModeByKey(state, 2, host);
    ModeWindowMeShow(state, ModeSequencer, host);
    EXPECT_EQ(state.CurrentMode, ModeProgramPlay);
    EXPECT_TRUE(host.log.empty());

    // The instrument has already changed by itself, so the program follows even without a window
    // to show.
    state.RefreshInProgress = true;
    ChangeMode(state, ModeSequencer, host);
    EXPECT_EQ(state.CurrentMode, ModeSequencer);
    EXPECT_TRUE(host.Logged("hide BANKS_Prg"));
}

TEST(ModeSwitch, EachModeHasTheHookOfItsWindow) {
    AppState state;
    for (int mode : {ModeCombinationPlay, ModeCombinationEdit, ModeProgramPlay, ModeProgramEdit,
                     ModeSequencer})
        EXPECT_FALSE(ModeHasWindow(state, mode)) << mode;
    // No hook slot exists for the global mode: ModeWindowHook returns a null pointer, which counts
    // as having a window. A slot that exists but is empty counts as having none.
    EXPECT_TRUE(ModeHasWindow(state, ModeGlobal));
    std::vector<int> shown;
    // Filling the combination slot serves ModeCombinationEdit and leaves the sequencer without a
    // window. The hook receives the mode as an argument, so it can tell which one is meant.
    state.hooks.ShowCombinationModeWindow = [&shown](CoreState&, int m) { shown.push_back(m); };
    EXPECT_TRUE(ModeHasWindow(state, ModeCombinationEdit));
    EXPECT_FALSE(ModeHasWindow(state, ModeSequencer));
    (*ModeWindowHook(state.hooks, ModeCombinationEdit))(state, ModeCombinationEdit);
    EXPECT_EQ(shown, std::vector<int>{ModeCombinationEdit});
    EXPECT_EQ(ModeWindowHook(state.hooks, ModeGlobal), nullptr);
}

}  // namespace
}  // namespace qorvane
