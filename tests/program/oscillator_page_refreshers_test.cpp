// The oscillator page refreshers: every control of the page shown from the sections of the
// oscillator in view, decoded as the appliers encode, and the section key left on the pitch.
#include "program/oscillator_page_refreshers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/model/model_setup.h"
#include "program/oscillator_page.h"
#include "program/program_edit_buffer.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

// Starts each test from a program of zero bytes and records what the refreshers show. The state is
// declared before the recorder, which is built on it, so it is also destroyed after it.
class Refreshers : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramState(state);
        // All 444 bytes are zero, so a value other than a zero's reading comes from bytes the test
        // itself has set.
        LoadProgramSections(state, Bytes(444, '\0'));
    }
    // Returns a reference, so tests can change or clear the live section. The oscillator o counts
    // from 0.
    Bytes& Section(OscSection s, int o = 0) { return state.program.EditBuffer.Osc(s, o); }
    // The last UpdateCon of a control.
    std::pair<int, std::string> Shown(int index) const {
        // Searched from the end, so a control shown twice yields its latest value.
        for (auto it = recorder.cons.rbegin(); it != recorder.cons.rend(); ++it)
            if (it->index == index) return {it->value, it->caption};
        // This value lies outside what the tests expect of a control and stands for one that got
        // no update.
        return {-9999, "<none>"};
    }
    void Refresh() {
        // Clearing first limits Shown and the counts to this one refresh.
        recorder.Clear();
        RefreshOscillatorPage(state);
    }

    AppState state;
    testing::EditorRecorder recorder{state};
};

TEST_F(Refreshers, ShowEveryControlOfThePageOnce) {
    bool heldDuringRefresh = false;
    // Samples the refresh flag at the moment a control is updated, which can't be seen after the
    // refresh has returned. A local struct can't use the test's variables directly, hence the two
    // pointers.
    struct Spy : EditorObserver {
        AppState* s;
        bool* held;
        void UpdateCon(int, int, const std::string&) override { *held = s->RefreshInProgress; }
    } spy;
    spy.s = &state;
    spy.held = &heldDuringRefresh;
    AddEditorObserver(state, &spy);
    Refresh();
    // The spy was registered by address and lives on the stack, so it has to be taken off before
    // the test ends.
    RemoveEditorObserver(state, &spy);

    // A multiset keeps duplicates, so a control shown twice is counted as 2 and fails the check.
    std::multiset<int> shown;
    for (const auto& c : recorder.cons) shown.insert(c.index);
    int controls = 0;
    for (int i = 0; i < 175; ++i) {
        if (OscillatorControlKind(i) == OscControlKind::None) {
            EXPECT_EQ(shown.count(i), 0u) << i;
            continue;
        }
        ++controls;
        EXPECT_EQ(shown.count(i), 1u) << i;
    }
    EXPECT_EQ(controls, 171);
    EXPECT_TRUE(heldDuringRefresh);
    EXPECT_FALSE(state.RefreshInProgress);
    EXPECT_EQ(state.program.SectionKey, 167);  // the pitch, shown last
    // The section is also kept in the compare buffer under its section key.
    EXPECT_EQ(state.program.SectionCompareBuffer[167].A, Section(OscSection::Pitch));
}

TEST_F(Refreshers, DecodeThePitchSection) {
    struct Case {
        int b3, b4, tune;
    };
    // The tune is a signed 16-bit number with the high byte first: 0x0105 is 261, 0xFF05 is 65285
    // - 65536 = -251 and 0xFB50 is 64336 - 65536 = -1200.
    for (const Case& c : {Case{0x01, 0x05, 261}, Case{0xFF, 0x05, -251}, Case{0xFB, 0x50, -1200}}) {
        SetByte(Section(OscSection::Pitch), 3, c.b3);
        SetByte(Section(OscSection::Pitch), 4, c.b4);
        Refresh();
        EXPECT_EQ(Shown(42).first, c.tune);
        // Values of zero and above get a blank where the minus sign would stand.
        EXPECT_EQ(Shown(42).second, (c.tune < 0 ? "" : " ") + std::to_string(c.tune));
    }
    SetByte(Section(OscSection::Pitch), 14, 110);   // portamento time
    // Both intensities are signed bytes: 0x73 is 115, and 0x8D is 141 - 256 = -115.
    SetByte(Section(OscSection::Pitch), 6, 0x73);   // intensity by modulation
    SetByte(Section(OscSection::Pitch), 8, 0x8D);   // intensity by pitch EG
    SetByte(Section(OscSection::Pitch), 1, 0xFE);   // octave -2
    SetByte(Section(OscSection::Pitch), 13, 0x02);  // fingered on, portamento off
    Refresh();
    EXPECT_EQ(Shown(53), std::make_pair(110, std::string(" 110")));
    EXPECT_EQ(Shown(44), std::make_pair(115, std::string(" 115")));
    EXPECT_EQ(Shown(46), std::make_pair(-115, std::string("-115")));
    EXPECT_EQ(Shown(40).second, "32'");
    EXPECT_EQ(Shown(51).first, 0);
    EXPECT_EQ(Shown(52).first, 1);
    // The refresh also stores the switch in the program state, here under oscillator 0, besides
    // showing it.
    EXPECT_EQ(state.program.PitchSwitchStates[12][0], 1);
}

TEST_F(Refreshers, DecodeSwitchesAndNamedValues) {
    // Taken two bits at a time from the low end, 0x0D holds 01, 11, 00 and 00. Controls 110 to 113
    // therefore show 1, -1, 0 and 0, with 3 standing for -1.
    SetByte(Section(OscSection::FilterEG), 10, 0x0D);
    SetByte(Section(OscSection::FilterEG), 12, 0x02);  // a 2 in a three-state field reads as 0
    SetByte(Section(OscSection::Lfo1), 1, 0x80 | 35);  // key sync on, waveform 35 mod 32 = 3
    // Three fields share this byte: the top bit for control 20, the 2 for control 21 and the low
    // four bits for control 22, whose caption counts from 1 and so reads 16 for 15.
    SetByte(Section(OscSection::Lfo1), 6, 0x80 | (2 << 4) | 15);
    SetByte(Section(OscSection::Oscillator), 9, 97);
    SetByte(Section(OscSection::Output), 3, 5);
    Refresh();
    EXPECT_EQ(Shown(110).first, 1);
    EXPECT_EQ(Shown(111).first, -1);
    EXPECT_EQ(Shown(112).first, 0);
    EXPECT_EQ(Shown(113).first, 0);
    EXPECT_EQ(Shown(118).first, 0);
    EXPECT_EQ(Shown(110).second, "");
    EXPECT_EQ(state.program.FilterEgSwitchStates[16][0], -1);
    EXPECT_EQ(Shown(14).second, NameAt(state.names.LfoWaveformNames, 3));
    EXPECT_EQ(Shown(15).first, 1);
    EXPECT_EQ(Shown(20).first, 1);
    EXPECT_EQ(Shown(21).second, "8");  // sync base note 2
    EXPECT_EQ(Shown(22), std::make_pair(15, std::string(" 16")));
    EXPECT_EQ(Shown(10).second, "KeyOff");
    EXPECT_EQ(Shown(171).second, NameAt(state.names.AltModSourceNames, 5));
    // The pan byte was left at zero, and zero is shown as a name instead of a number.
    EXPECT_EQ(Shown(170).second, "RND");
}

// The two oscillators get different levels, so reading the wrong one can't pass. The section key
// differs as well: the pitch is 167 for the first oscillator and 321 for the second.
TEST_F(Refreshers, FollowTheOscillatorInView) {
    SetByte(Section(OscSection::Amp, 1), 1, 77);
    SetByte(Section(OscSection::Amp, 0), 1, 11);
    state.selection.CurrentOscillator = 1;
    Refresh();
    EXPECT_EQ(Shown(131).first, 77);
    EXPECT_EQ(state.program.SectionKey, 321);
}

// An empty section leaves its controls without any update instead of showing zeros, which is why
// the marker value -9999 is expected.
TEST_F(Refreshers, SkipEmptySections) {
    Section(OscSection::AmpKeyTrack).clear();
    Section(OscSection::Pitch).clear();
    Section(OscSection::Output).clear();
    Refresh();
    EXPECT_EQ(Shown(131).first, 0);            // the amp is still shown
    EXPECT_EQ(Shown(166).first, -9999);        // its key track is not
    EXPECT_EQ(Shown(40).first, -9999);         // nor the pitch
    EXPECT_EQ(Shown(170).first, -9999);        // the output skips only what is missing
    EXPECT_EQ(state.program.SectionKey, 283);  // so the output was the last section shown
}

// One section can be refreshed by itself, without the rest of the page. Its number captions have
// no leading blank, unlike those of the pitch.
TEST_F(Refreshers, AmpEgAloneFromItsSection) {
    Bytes& eg = Section(OscSection::AmpEG);
    SetByte(eg, 3, 99);
    // A signed byte again: 157 - 256 = -99.
    SetByte(eg, 10, 157);  // -99
    SetByte(eg, 15, 0x03);
    SetByte(eg, 13, 7);
    recorder.Clear();
    UpDatePrg_AmpEG(state);
    EXPECT_EQ(Shown(143), std::make_pair(99, std::string("99")));
    EXPECT_EQ(Shown(150), std::make_pair(-99, std::string("-99")));
    EXPECT_EQ(Shown(155).first, -1);
    EXPECT_EQ(Shown(153).second, NameAt(state.names.AltModSourceNames, 7));
    EXPECT_EQ(state.program.SectionKey, 261);
    // The sum of 25 matches controls 141 to 165: eight envelope sliders, eleven three-state
    // switches and six others between them.
    EXPECT_EQ(recorder.cons.size(), 8u + 11u + 6u);
}

}  // namespace
}  // namespace qorvane
