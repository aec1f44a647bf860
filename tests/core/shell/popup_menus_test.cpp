/*
 * Checks the popup menus in two halves: which entries each menu offers, and what a click sends. A
 * click combines three things: the menu kind, the entry's position counted from 0, and a context
 * set beforehand, such as the tag kept for each menu. Depending on the menu, the current mode also
 * picks the sender. The recording senders turn each call into one line of text, so a whole series
 * of clicks can be compared at once.
 */
#include "core/shell/popup_menus.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"

namespace qorvane {
namespace {

struct RecordingSenders : PopupMenuSenders {
    std::vector<std::string> log;
    // Writes the sender's name and its arguments in call order, so "cmb 1 0 12 2" reads as m 1, pg
    // 0, p 12, v 2.
    static std::string Join(const std::string& name, std::initializer_list<int> values) {
        std::string text = name;
        for (int v : values) text += " " + std::to_string(v);
        return text;
    }
    void SendProgramParameter(int m, int pg, int p, int v) override {
        log.push_back(Join("prg", {m, pg, p, v}));
    }
    void SendCombinationParameter(int m, int pg, int p, int v) override {
        log.push_back(Join("cmb", {m, pg, p, v}));
    }
    void SendSequencerParameter(int m, int pg, int p, int v) override {
        log.push_back(Join("seq", {m, pg, p, v}));
    }
    void SendIfxRoutingParameter(int s, int c, int v) override {
        log.push_back(Join("ifx", {s, c, v}));
    }
    void SendMasterEffectParameter(int p, int v) override { log.push_back(Join("mfx", {p, v})); }
    void SendEffectParameter(int s, int p, int v) override { log.push_back(Join("fx", {s, p, v})); }
    void CmbMixChangeMix(int kind, int i, int v) override {
        log.push_back(Join("Cmb_Mix", {kind, i, v}));
    }
    void SeqMixChangeMix(int kind, int i, int v) override {
        log.push_back(Join("Seq_Mix", {kind, i, v}));
    }
    void SetPianoPlayMode(int m) override { log.push_back(Join("piano", {m})); }
};

TEST(PopupMenus, EntriesOfEveryMenu) {
    NameTables names;
    // Fills the tables that several menus take their captions from; it has to run before the cases
    // below copy names out of them.
    BuildProgramNameTables(names);
    struct Case {
        PopupMenuKind kind;
        size_t count;
        int position;
        std::string caption;
    };
    const Case cases[] = {
        {PopupMenuKind::Scales, 27, 0, names.ScaleTypeNames[0]},
        {PopupMenuKind::SWAssign, 13, 12, names.SwitchAssignNames[12]},
        {PopupMenuKind::KNAssign, 125, 124, names.KnobAssignNames[124]},
        {PopupMenuKind::AltMod, 43, 42, names.AltModSourceNames[42]},
        {PopupMenuKind::Waveform, 21, 20, names.LfoWaveformNames[20]},
        {PopupMenuKind::Tempo, 32, 0, "OFF"},
        {PopupMenuKind::Tempo, 32, 9, "JS+Y :#01"},
        {PopupMenuKind::Tempo, 32, 25, "Portam. SW #65"},
        {PopupMenuKind::Tempo, 32, 31, "Tempo"},
        {PopupMenuKind::MidiCnt, 18, 17, "All Routed"},
        {PopupMenuKind::ShowPiano, 9, 0, "&Key"},
        {PopupMenuKind::ShowPiano, 9, 8, "Minor 7 (2)"},
        {PopupMenuKind::FiltType, 2, 1, "LPF+HPF"},
        {PopupMenuKind::MixOut, 14, 1, "L / R"},
        {PopupMenuKind::MixOut, 14, 13, "OFF"},
        {PopupMenuKind::MixCh, 17, 15, "Channel 16"},
        {PopupMenuKind::MixCh, 17, 16, "Global Chn"},
    };
    for (const Case& c : cases) {
        auto entries = PopupMenuEntries(names, c.kind);
        // Stops the test on a wrong size, because the next line indexes the list.
        ASSERT_EQ(entries.size(), c.count) << static_cast<int>(c.kind);
        EXPECT_EQ(entries[static_cast<size_t>(c.position)].caption, c.caption);
        // Without this, a name missing from the tables would compare equal to an empty caption and
        // pass.
        EXPECT_FALSE(c.caption.empty());
    }
    auto out = PopupMenuEntries(names, PopupMenuKind::MixOut);
    // Entries 3 to 6 of the output menu are listed but disabled, so the positions of the later
    // entries do not shift.
    for (size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k].enabled, k < 3 || k > 6) << k;
}

TEST(PopupMenus, ModeMenusSendByTheModeInForce) {
    AppState state;
    PopupMenuContext context;
    // These two tags hold the parameter number as decimal text; it becomes the third value sent,
    // and the clicked position the fourth.
    context.Tag(PopupMenuKind::SWAssign) = "12";
    context.Tag(PopupMenuKind::KNAssign) = "11";
    RecordingSenders senders;
    // The scale menu needs no tag. The mode fixes the first three values, with parameter 9 for a
    // program and 1 for the other two, and the last value is the clicked position 5.
    const std::pair<int, const char*> modes[] = {{ModeProgramEdit, "prg 3 0 9 5"},
                                                 {ModeCombinationEdit, "cmb 1 0 1 5"},
                                                 {ModeSequencer, "seq 4 0 1 5"}};
    for (const auto& [mode, scales] : modes) {
        state.CurrentMode = mode;
        senders.log.clear();
        PopupMenuClick(state, context, PopupMenuKind::Scales, 5, senders);
        EXPECT_EQ(senders.log, (std::vector<std::string>{scales}));
    }
    state.CurrentMode = ModeCombinationEdit;
    senders.log.clear();
    PopupMenuClick(state, context, PopupMenuKind::SWAssign, 2, senders);
    PopupMenuClick(state, context, PopupMenuKind::KNAssign, 100, senders);
    EXPECT_EQ(senders.log, (std::vector<std::string>{"cmb 1 0 12 2", "cmb 1 0 11 100"}));
    // Play modes have no sender; a tag never set sends nothing either.
    state.CurrentMode = ModeProgramPlay;
    senders.log.clear();
    PopupMenuClick(state, context, PopupMenuKind::Scales, 5, senders);
    state.CurrentMode = ModeProgramEdit;
    // With an empty tag there is no parameter number to send to, so the click is dropped even
    // though program edit has a sender.
    context.Tag(PopupMenuKind::SWAssign).clear();
    PopupMenuClick(state, context, PopupMenuKind::SWAssign, 2, senders);
    EXPECT_TRUE(senders.log.empty());
}

TEST(PopupMenus, ProgramAndEffectMenusUseTheirContext) {
    AppState state;
    state.selection.CurrentOscillator = 1;
    PopupMenuContext context;
    // Gives the page and parameter for menus shared by several controls: AltMod at position 7
    // sends 14, 1, 7. FiltType does not use it and sends to 19, 0.
    context.MenuParameterTarget = {14, 1};
    // This tag is two raw bytes, not decimal text: 5 becomes the first value of the effect message
    // and 12 the second, giving "fx 5 12 31". The braces build a string of exactly these two
    // characters.
    context.Tag(PopupMenuKind::Tempo) = std::string{char(5), char(12)};
    RecordingSenders senders;
    PopupMenuClick(state, context, PopupMenuKind::AltMod, 7, senders);
    PopupMenuClick(state, context, PopupMenuKind::Waveform, 3, senders);
    PopupMenuClick(state, context, PopupMenuKind::FiltType, 1, senders);
    PopupMenuClick(state, context, PopupMenuKind::Tempo, 31, senders);
    // Five clicks leave four messages: tags 0 and 4 go to SendIfxRoutingParameter, two others to
    // SendMasterEffectParameter as parameters 10 and 11, and one sends nothing.
    for (const char* slot : {"0", "4", "5", "6", "7"}) {
        context.Tag(PopupMenuKind::MidiCnt) = slot;
        PopupMenuClick(state, context, PopupMenuKind::MidiCnt, 16, senders);
    }
    PopupMenuClick(state, context, PopupMenuKind::ShowPiano, 6, senders);
    EXPECT_EQ(senders.log, (std::vector<std::string>{"prg 3 14 1 7", "prg 3 14 1 3", "prg 3 19 0 1",
                                                     "fx 5 12 31", "ifx 0 0 16", "ifx 4 0 16",
                                                     "mfx 10 16", "mfx 11 16", "piano 6"}));
    // Whether the menu offers "All Routed" depends on the tag; an empty tag counts as no.
    EXPECT_TRUE(MidiCntOffersAllRouted("0"));
    EXPECT_FALSE(MidiCntOffersAllRouted("5"));
    EXPECT_FALSE(MidiCntOffersAllRouted(""));
}

TEST(PopupMenus, MixerMenusGoToTheMixerOfTheMode) {
    AppState state;
    PopupMenuContext context;
    // The tags hold the mixer strip as text. Each menu adds its own kind, 11 for the output and 0
    // for the channel, so tag 3 and position 13 give "Cmb_Mix 11 3 13".
    context.Tag(PopupMenuKind::MixOut) = "3";
    context.Tag(PopupMenuKind::MixCh) = "15";
    RecordingSenders senders;
    state.CurrentMode = ModeCombinationEdit;
    PopupMenuClick(state, context, PopupMenuKind::MixOut, 13, senders);
    state.CurrentMode = ModeSequencer;
    PopupMenuClick(state, context, PopupMenuKind::MixCh, 16, senders);
    state.RefreshInProgress = true;  // the channel menu keeps still during a refresh
    PopupMenuClick(state, context, PopupMenuKind::MixCh, 2, senders);
    // Cleared again so that the silence of the last click comes from the mode and not from the
    // refresh: program edit has no mixer to send to.
    state.RefreshInProgress = false;
    state.CurrentMode = ModeProgramEdit;
    PopupMenuClick(state, context, PopupMenuKind::MixOut, 1, senders);
    EXPECT_EQ(senders.log, (std::vector<std::string>{"Cmb_Mix 11 3 13", "Seq_Mix 0 15 16"}));
}

}  // namespace
}  // namespace qorvane
