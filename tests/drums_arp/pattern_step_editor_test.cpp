// The pattern step editor and the Pattern Tone Map, without a window: values from the pointer,
// what each edit sends, the resets and rotation, the pattern choice, the tone names.
#include "drums_arp/pattern_step_editor.h"

#include <gtest/gtest.h>

#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/model/kit_pattern_names.h"
#include "core/model/model_setup.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/drum_kit_record.h"
#include "drums_arp/pattern_tone_map.h"
#include "support/drum_kit_rig.h"
#include "support/editor_recorder.h"
#include "support/simulated_instrument.h"

namespace qorvane {
namespace {

using testing::EditorRecorder;
constexpr EditorView StepView = EditorView::PatternStepEditor;
constexpr int Pattern = 12;  // user pattern 12, store index 17

struct StepEditor : ::testing::Test {
    StepEditor() {
        AppState& s = rig.state;
        ConnectArpPatterns(s);
        for (int n = 0; n <= s.model.LastUserPattern; ++n) Stored(n) = MakeInitialPattern();
        s.selection.CurrentPattern = s.model.FirstUserPattern + Pattern;
        s.CurrentMode = ModeProgramEdit;
    }
    Bytes& Stored(int n) { return rig.state.EditorMemory.PatternStore[static_cast<size_t>(5 + n)]; }
    Bytes& Record() { return Stored(Pattern); }

    // The 6Dh changes sent since the last Take, as (step, tone, parameter, value).
    struct Sent {
        int step, tone, parameter, value;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> Take() {
        std::vector<Sent> out;
        for (const Bytes& m : rig.transport.Sent())
            if (GetByte(m, 5) == SysExFunction::ArpParameterChange)
                out.push_back({GetByte(m, 9), GetByte(m, 10), GetByte(m, 12),
                               JoinParamValue(GetByte(m, 13), GetByte(m, 14))});
        rig.transport.ClearSent();
        return out;
    }
    void SetTone(int step, int tone, int on) {
        if (tone < 8) SetBits(Record(), ArpStepByte(step, 6), tone, tone, on);
        else SetBits(Record(), ArpStepByte(step, 5), tone - 8, tone - 8, on);
    }
    int Tone(int step, int tone) {
        return tone < 8 ? GetBits(Record(), ArpStepByte(step, 6), tone, tone)
                        : GetBits(Record(), ArpStepByte(step, 5), tone - 8, tone - 8);
    }

    DrumKitRig rig;
};

// The value under the pointer: above and below the panel the ends of its range, inside it by the
// panel's unit; the velocity panel's top is "KEY".
TEST(StepPanels, TheValueComesFromThePointerHeight) {
    struct Case {
        StepPanel panel;
        int y, height, value;
    };
    const Case cases[] = {
        {StepPanel::Pitch, -5, 96, 48},     {StepPanel::Pitch, 200, 96, -48},
        {StepPanel::Pitch, 48, 96, 0},      {StepPanel::Pitch, 20, 96, 28},
        {StepPanel::Gate, -1, 102, 101},    {StepPanel::Gate, 103, 102, 0},
        {StepPanel::Gate, 51, 102, 50},     {StepPanel::Velocity, 0, 129, 128},
        {StepPanel::Velocity, -40, 129, 128}, {StepPanel::Velocity, 300, 129, 0},
        {StepPanel::Velocity, 27, 129, 101}, {StepPanel::Flam, -1, 199, 99},
        {StepPanel::Flam, 250, 199, -99},   {StepPanel::Flam, 99, 199, 0},
        // Twice the height: two pixels a value; 3 / 2 = 1.5 goes to the even 46 (48 - 1.5).
        {StepPanel::Pitch, 3, 192, 46},     {StepPanel::Pitch, 5, 192, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.panel)) + " y " + std::to_string(c.y));
        const int unit = StepPanelUnit(c.panel, c.height);
        EXPECT_EQ(StepValueAtHeight(c.panel, c.y, c.height, unit), c.value);
    }
    EXPECT_EQ(StepPanelUnit(StepPanel::Flam, 60), 1);  // never 0
}

TEST(StepPanels, BarsGrowFromTheMiddleOrTheBottom) {
    EXPECT_EQ(StepBarOf(StepPanel::Pitch, 10, 96, 1)->top, 38);
    EXPECT_EQ(StepBarOf(StepPanel::Pitch, -10, 96, 1)->top, 48);
    EXPECT_EQ(StepBarOf(StepPanel::Pitch, -10, 96, 1)->height, 10);
    EXPECT_EQ(StepBarOf(StepPanel::Velocity, 128, 129, 1)->top, 1);
    EXPECT_FALSE(StepBarOf(StepPanel::Pitch, 49, 96, 1));
    EXPECT_EQ(StepPanelEntryOf(StepPanel::Flam, -99), 0);
    EXPECT_EQ(StepPanelEntries(StepPanel::Velocity).size(), 129u);
}

TEST(StepPanels, StepColumnsAndTheEndMarker) {
    const StepColumns c{40, 14, 12};
    EXPECT_EQ(FindStepAtX(c, 41), 0);
    EXPECT_EQ(FindStepAtX(c, 40), -1);  // on the edge
    EXPECT_EQ(FindStepAtX(c, 53), -1);  // between two columns
    EXPECT_EQ(FindStepAtX(c, 40 + 14 * 47 + 5), 47);
    EXPECT_EQ(FindStepAtX(c, 40 + 14 * 48 + 5), -1);
    // Left of the ruler, before the first column, inside, and far past the last column.
    EXPECT_EQ(LengthStepAtX(c, 30, 25), 0);
    EXPECT_EQ(LengthStepAtX(c, 30, 35), 0);
    EXPECT_EQ(LengthStepAtX(c, 30, 40 + 14 * 3 + 13), 3);
    EXPECT_EQ(LengthStepAtX(c, 30, 4000), 47);
}

// Each setter sends its parameter for the current user pattern; the loopback stores the value and
// shows it, "KEY" for velocity 128; the step becomes the shown one.
TEST_F(StepEditor, StepValuesAreSentStoredAndShown) {
    EditorRecorder rec(rig.state);
    SendArpStepValue(rig.state, StepPanel::Pitch, 7, 48);
    SendArpStepValue(rig.state, StepPanel::Pitch, 8, -48);
    SendArpStepValue(rig.state, StepPanel::Velocity, 9, 128);
    EXPECT_EQ(Take(), (std::vector<Sent>{{7, 0, 6, 48}, {8, 0, 6, -48}, {9, 0, 8, 128}}));
    EXPECT_EQ(GetByte(Record(), ArpStepByte(8, 1)), 208);
    EXPECT_EQ(rec.Caption(StepView, "ComTP", 2), "KEY");
    EXPECT_EQ(rec.Value(StepView, "TP0", 8, ControlChange::Kind::Call), -48);
    EXPECT_EQ(rig.state.selection.ShownArpStep, 9);

    // A preset, or a refresh running, sends nothing.
    rig.state.RefreshInProgress = true;
    SendArpStepValue(rig.state, StepPanel::Gate, 1, 20);
    rig.state.RefreshInProgress = false;
    rig.state.selection.CurrentPattern = 3;
    SendArpStepValue(rig.state, StepPanel::Gate, 1, 20);
    ToggleArpTone(rig.state, 0, 0);
    EXPECT_TRUE(Take().empty());
}

// A row rotates one step later within the length: only the cells that change are sent. A length
// past the 48 steps rotates within them.
TEST_F(StepEditor, ShiftArpToneRotatesTheRowWithinTheLength) {
    for (int s = 0; s < 48; ++s) SetTone(s, 9, 0);
    SetTone(0, 9, 1);
    SetTone(3, 9, 1);
    SetTone(4, 9, 1);  // beyond the length: stays
    ShiftArpTone(rig.state, 9, 4);
    EXPECT_EQ(Take(), (std::vector<Sent>{{1, 9, 19, 1}, {3, 9, 19, 0}}));
    EXPECT_EQ((std::vector<int>{Tone(0, 9), Tone(1, 9), Tone(2, 9), Tone(3, 9), Tone(4, 9)}),
              (std::vector<int>{1, 1, 0, 0, 1}));

    ShiftArpTone(rig.state, 9, 1);
    ShiftArpTone(rig.state, 9, 0);
    EXPECT_TRUE(Take().empty());

    SetTone(47, 2, 1);
    ShiftArpTone(rig.state, 2, 60);
    const auto sent = Take();
    for (const Sent& s : sent) EXPECT_LE(s.step, 47);
    EXPECT_EQ(Tone(0, 2), 1);
    EXPECT_EQ(Tone(47, 2), 0);
}

TEST_F(StepEditor, TheResetsSendOnlyWhatChanges) {
    for (int s = 0; s < 48; ++s) SetByte(Record(), ArpStepByte(s, 2), 80);
    SetByte(Record(), ArpStepByte(5, 2), 0);    // "OFF" stays
    SetByte(Record(), ArpStepByte(6, 2), 101);  // "LGT" too becomes 50
    ResetArpPatternSteps(rig.state, 'G');
    const auto gates = Take();
    EXPECT_EQ(gates.size(), 47u);
    for (const Sent& s : gates) EXPECT_EQ(s.value, 50);
    EXPECT_EQ(GetByte(Record(), ArpStepByte(5, 2)), 0);
    EXPECT_EQ(GetByte(Record(), ArpStepByte(6, 2)), 50);

    for (int s = 0; s < 48; ++s)
        for (int t = 0; t < 12; ++t) SetTone(s, t, 0);
    SetTone(2, 11, 1);
    SetTone(2, 0, 1);
    SetTone(30, 4, 1);
    rig.state.selection.ShownArpStep = 17;
    ResetArpPatternSteps(rig.state, 's');
    EXPECT_EQ(Take(), (std::vector<Sent>{{2, 0, 10, 0}, {2, 11, 21, 0}, {30, 4, 14, 0}}));
    EXPECT_EQ(rig.state.selection.ShownArpStep, 17);

    SetByte(Record(), ArpStepByte(4, 3), 0);
    ResetArpPatternSteps(rig.state, 'v');
    EXPECT_EQ(Take().size(), 47u);
    EXPECT_EQ(GetByte(Record(), ArpStepByte(3, 3)), 128);
}

TEST_F(StepEditor, CommonFieldsAndTheLengthAreSent) {
    SendPatternLength(rig.state, LengthStepAtX(StepColumns{}, 0, 5000));
    SendPatternCommon(rig.state, 0, 3);
    SendPatternCommon(rig.state, 2, 3);  // the length has its own marker
    SetBits(Record(), 17, 4, 4, 0);
    ClickFixedNote(rig.state);
    EXPECT_EQ(Take(), (std::vector<Sent>{{0, 0, 2, 48}, {0, 0, 0, 3}, {0, 0, 3, 1}}));
    EXPECT_EQ(GetByte(Record(), 18), 48);
    EXPECT_EQ(GetBits(Record(), 17, 4, 4), 1);
}

TEST_F(StepEditor, RenamingStoresSixteenCharactersAndSendsNothing) {
    EditorRecorder rec(rig.state);
    RenameArpPattern(rig.state, "Bass");
    EXPECT_EQ(GetSpan(Record(), 1, 16), "Bass            ");
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rec.Caption(StepView, "Desc", -1), "012 Bass            ");
}

// A pattern chosen in the editor's list becomes current, is chosen for the edit mode's
// arpeggiator (the song's too), shown and asked of the instrument; in the program and
// combination edit modes the Fixed Note switch is told again through global mode.
TEST_F(StepEditor, ChoosingAPatternSendsShowsAndRequestsIt) {
    std::vector<int> shown;
    rig.state.hooks.ShowArpPattern = [&](CoreState& s, int n) {
        EXPECT_TRUE(s.RefreshInProgress);
        shown.push_back(n);
    };
    const Bytes request = MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x34, 0x40, 0x00, 0x14, 0xF7});
    rig.state.CurrentMode = ModeSequencer;
    rig.InMode(ModeSequencer);
    ChooseEditorPattern(rig.state, 20);
    const auto sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(GetByte(sent[0], 5), SysExFunction::ParameterChange);
    EXPECT_EQ(GetByte(sent[0], 8), 52);  // the song's arpeggiator A
    EXPECT_EQ(sent[1], request);
    EXPECT_EQ(rig.state.selection.CurrentPattern, 25);
    EXPECT_EQ(shown, std::vector<int>{20});

    rig.transport.ClearSent();
    rig.state.CurrentMode = ModeCombinationEdit;
    rig.InMode(ModeCombinationEdit);
    SetBits(Stored(20), 17, 4, 4, 1);
    ChooseEditorPattern(rig.state, 20);
    const auto again = rig.transport.Sent();
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(GetByte(again[1], 5), SysExFunction::ModeChange);
    EXPECT_EQ(GetByte(again[1], 6), ModeGlobal);
    EXPECT_EQ(GetByte(again[2], 12), 3);  // Fixed Note on, as stored
    EXPECT_EQ(GetByte(again[2], 14), 1);
    EXPECT_EQ(GetByte(again[3], 6), ModeCombinationEdit);
    EXPECT_EQ(again[4], request);
}

TEST_F(StepEditor, TheBorrowedMenusNameThePattern) {
    PatternEditMenuState edit = PatternEditMenuOf(rig.state);
    EXPECT_TRUE(edit.copyEnabled);
    EXPECT_FALSE(edit.pasteEnabled);
    EXPECT_EQ(edit.copy, "&Copy " + ArpPatternName(rig.state, 17));
    rig.state.selection.CurrentPattern = 2;
    edit = PatternEditMenuOf(rig.state);
    EXPECT_FALSE(edit.copyEnabled || edit.transmitEnabled);
    EXPECT_FALSE(PatternMidiMenuOf(rig.state, true).pops);
}

// Tone names by the map's source, here and in the step editor; a key click sends the note.
TEST_F(StepEditor, TheToneMapNamesAndSetsTones) {
    AppState& s = rig.state;
    SetByte(Record(), ArpToneNoteByte, 36);
    Bytes& kit = rig.Kit(0);
    SetByte(kit, 17 + 32 * 36 + 2, 0);  // key 36: high sample 101, low sample 40
    SetByte(kit, 17 + 32 * 36 + 3, 101);
    SetByte(kit, 17 + 32 * 36 + 15, 40);
    EditorRecorder rec(s);
    EXPECT_EQ(ShowToneMap(s)->names[0], "C2");
    ChooseToneMapSource(s, 1);
    const std::string drum = "C2 : " + DrumKeySampleNames(s, DrumKeyRecordOf(s, 0, 36));
    EXPECT_NE(drum.find("Tom 1-Hi"), std::string::npos);
    EXPECT_EQ(ShowToneMap(s)->names[0], drum);
    EXPECT_EQ(rec.Caption(StepView, "ToneN", 0), drum);
    EXPECT_EQ(ToneMapMenuItems(s).size(), 34u);
    EXPECT_EQ(ToneMapMenuItems(s)[1], DrumKitName(s, 0));
    EXPECT_TRUE(rig.transport.Sent().empty());

    SendToneNote(s, 3, 60);
    EXPECT_EQ(Take(), (std::vector<Sent>{{0, 3, 5, 60}}));
    EXPECT_EQ(GetByte(Record(), 24), 60);

    // A source from a settings file outside 0..33 names tones by number.
    s.settings.PatternMapChoice = 34;
    EXPECT_EQ(ShowToneMap(s)->names[3], "60");
    s.selection.CurrentPattern = 0;
    EXPECT_FALSE(ShowToneMap(s));
    SendToneNote(s, 3, 61);
    EXPECT_TRUE(Take().empty());
}

// Edits of tones, steps and length of user pattern 12 reach the instrument, whose pattern then
// comes back whole and equal to the system's.
TEST_F(StepEditor, EditsReachTheInstrumentAndComeBackEqual) {
    AppState& s = rig.state;
    SendArpPatternDump(s, Record(), Pattern, false);
    rig.Pump();
    SendArpStepValue(s, StepPanel::Pitch, 0, -12);
    SendArpStepValue(s, StepPanel::Gate, 1, 101);
    SendArpStepValue(s, StepPanel::Velocity, 2, 128);
    SendArpStepValue(s, StepPanel::Flam, 3, -40);
    ToggleArpTone(s, 10, 5);
    ShiftArpTone(s, 10, 8);
    SendToneNote(s, 10, 38);
    SendPatternLength(s, 15);
    SendPatternCommon(s, 1, 3);
    ClickFixedNote(s);
    const Bytes edited = Record();
    rig.transport.ClearSent();
    std::vector<int> shown;
    s.hooks.ShowArpPattern = [&](CoreState&, int n) { shown.push_back(n); };
    SendDumpRequest(s, RequestCode::OneArpPattern, 0, Pattern);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.patterns[Pattern], edited);
    EXPECT_EQ(Record(), edited);
    EXPECT_EQ(Tone(6, 10), 1);
    EXPECT_EQ(GetByte(edited, 18), 16);
}

}  // namespace
}  // namespace qorvane
