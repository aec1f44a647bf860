#include "program/program_edit_buffer.h"

#include <gtest/gtest.h>

#include <random>

#include "app/app_state.h"
#include "program/program_editor_control.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using testing::PrepareProgramState;
using testing::EditorRecorder;

Bytes RandomRecord(std::mt19937& rng, size_t size = 444) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes r(size, '\0');
    for (char& c : r) c = static_cast<char>(byte(rng));
    return r;
}

AppState Ready() {
    AppState state;
    PrepareProgramState(state);
    return state;
}

void Load(AppState& state, const Bytes& record) {
    state.RefreshInProgress = true;
    LoadProgramSections(state, record);
    state.RefreshInProgress = false;
}

TEST(ProgramEditBuffer, RebuildsEveryRandomRecordByteForByte) {
    AppState state = Ready();
    std::mt19937 rng(20240611);
    for (int round = 0; round < 200; ++round) {
        const Bytes record = RandomRecord(rng);
        Load(state, record);
        ASSERT_EQ(BuildProgramRecord(state), record) << "round " << round;
    }
}

TEST(ProgramEditBuffer, SlotsHoldTheirSections) {
    AppState state = Ready();
    std::mt19937 rng(7);
    const Bytes record = RandomRecord(rng);
    Load(state, record);
    const ProgramEditBuffer& b = state.program.EditBuffer;
    EXPECT_EQ(b[SlotName], record.substr(0, 16));
    EXPECT_EQ(b[SlotInsertFx], record.substr(16, 24));
    EXPECT_TRUE(b[SlotInsertFx + 1].empty());  // IFX 2-5 belong to the five-insert layouts
    EXPECT_EQ(b[SlotMasterEq], record.substr(84, 10));
    EXPECT_EQ(b[SlotCommon], record.substr(108, 12));
    EXPECT_EQ(b[15], record.substr(288, 12));  // oscillator section of oscillator 2
    EXPECT_EQ(b[16], record.substr(146, 10));  // LFO 1 of oscillator 1
    EXPECT_EQ(b[39], record.substr(436, 6));   // output of oscillator 2
    EXPECT_EQ(b[SlotEndReserve], record.substr(442, 2));
}

// A whole load fills the panel and the page state from the bytes, with the oscillator mode
// set before the multisample captions are drawn.
TEST(ProgramEditBuffer, LoadFillsThePanelAndPageState) {
    AppState state = Ready();
    EditorRecorder rec(state);
    Bytes record(444, '\0');
    SetByte(record, 109, 2);     // common byte 1: DRUM
    SetByte(record, 111, 0x13);  // category 3
    state.ProgramCategoryNames[3] = "Keyboard        ";
    SetByte(record, 135, 0xC0 | 0);  // high multisample 5, switches set
    SetByte(record, 136, 5);
    SetByte(record, 138, 100);   // high level
    SetByte(record, 167, 0xFF);  // oscillator 1 octave -1
    SetByte(record, 251, 90);    // amp level of oscillator 1
    SetByte(record, 284, 64);    // pan of oscillator 1
    SetByte(record, 98, 0x01);   // arpeggiator on
    SetByte(record, 99, 44);     // pattern 300
    SetByte(record, 100, 0x20);
    SetByte(record, 34, 0x40);  // IFX 1 switch on
    SetByte(record, 33, 12);    // IFX 1 type 12
    SetByte(record, 39, 77);    // IFX 1 send 1
    SetByte(record, 121, 0);    // pitch EG start level byte 0 -> -99
    SetByte(record, 123, 200);  // pitch EG attack level byte 200 -> -155
    SetByte(record, 261, 99);   // amp EG start level 99 -> 0
    Load(state, record);

    const ProgramEditing& p = state.program;
    EXPECT_EQ(p.ProgramOscillatorMode, OscModeDrum);
    EXPECT_EQ(p.ProgramArpSwitch, 1);
    EXPECT_EQ(p.EffectSwitches[0], 1);
    EXPECT_EQ(p.DrumAuditionOctave, -1);
    EXPECT_EQ(p.PitchEgGraphPoints[0], -99);
    EXPECT_EQ(p.PitchEgGraphPoints[2], -155);
    EXPECT_EQ(p.AmpEgGraphPoints[0][0], 0);
    EXPECT_EQ(state.selection.CurrentDrumKit, 5);

    using V = EditorView;
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "DrumName", -1), "DrumKitName(5)");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 0), "");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "LevHV", 0), "100");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VolV", 0), "90");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "PanV", 0), "CNT");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "ParV", 98), "ArpPatternName(300)");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "ParV", 32), "St. Sub Oscillator");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "InsertV", 0), "77");
    EXPECT_EQ(rec.Value(V::ProgramPanel, "InsertS", 0), 77);
    EXPECT_EQ(rec.Caption(V::ProgramWindow, "Cat", -1), "Keyboard        ");
    EXPECT_EQ(rec.Value(V::ProgramPanel, "ArpS", 97, ControlChange::Kind::Picture), 1);
    EXPECT_TRUE(rec.HasOp(V::OscillatorPage, ViewOperation::RefreshOscillatorPage));
    EXPECT_TRUE(rec.HasOp(V::ProgramCommonWindow, ViewOperation::UpDateMe));
    EXPECT_TRUE(rec.HasOp(V::PitchEgWindow, ViewOperation::UpDateMe));
    EXPECT_TRUE(rec.HasOp(V::ArpeggiatorWindow, ViewOperation::UpdateArp));
}

TEST(ProgramEditBuffer, HighMultisampleBytesMakeOneNumber) {
    AppState state = Ready();
    EditorRecorder rec(state);
    ProgramEditorControl panel(state);
    Bytes osc(12, '\0');
    SetByte(osc, 1, 0x81);  // start offset on, high part 1
    SetByte(osc, 2, 5);
    SetByte(osc, 3, 1);  // RAM bank
    panel.PP_Osc_Par(0, osc);
    EXPECT_EQ(state.program.OscMultisampleNumbers[0][0], 261);
    EXPECT_EQ(state.program.OscBankSelect[0][0], 1);
    // Bank code 1 holds the names read from a file; without one, the number alone.
    EXPECT_EQ(rec.Caption(EditorView::ProgramPanel, "VoiceH", 0), " RAM:261");
}

TEST(ProgramEditBuffer, SectionsByKey) {
    AppState state = Ready();
    std::mt19937 rng(3);
    const Bytes record = RandomRecord(rng);
    Load(state, record);

    EXPECT_EQ(GetProgramSection(state, 109), record.substr(108, 12));
    EXPECT_EQ(GetProgramSection(state, 121), record.substr(120, 14));
    EXPECT_EQ(GetProgramSection(state, 415), record.substr(414, 18));
    for (int key : {1, 17, 41, 61, 81, 85, 95, 99, 443, 136})
        EXPECT_TRUE(GetProgramSection(state, key).empty()) << key;

    const Bytes lfo(10, 'L');
    SetProgramSection(state, 311, lfo);
    EXPECT_EQ(BuildProgramRecord(state).substr(310, 10), lfo);
    SetProgramSection(state, 1, PadName("RENAMED"));  // the name is no section key
    SetProgramSection(state, 311, Bytes(9, 'x'));     // a short text would shift the record
    const Bytes rebuilt = BuildProgramRecord(state);
    EXPECT_EQ(rebuilt.size(), 444u);
    EXPECT_EQ(rebuilt.substr(0, 16), record.substr(0, 16));
    EXPECT_EQ(rebuilt.substr(310, 10), lfo);
}

TEST(ProgramEditBuffer, CopiedSectionsReachTheirSiblings) {
    AppState state = Ready();
    auto& clip = state.program.SectionClipboard;

    clip[311] = Bytes(10, 'l');  // LFO 2 of oscillator 2
    MirrorCopiedSection(state, 311);
    for (int key : {147, 157, 301, 311}) EXPECT_EQ(clip[key], Bytes(10, 'l')) << key;

    clip.clear();
    clip[167] = Bytes(24, 'p');  // pitch of oscillator 1
    MirrorCopiedSection(state, 167);
    EXPECT_EQ(clip.size(), 2u);
    EXPECT_EQ(clip[321], Bytes(24, 'p'));

    clip.clear();
    clip[368] = Bytes(15, 'b');  // filter B of oscillator 2
    MirrorCopiedSection(state, 368);
    EXPECT_EQ(clip.size(), 4u);
    for (int key : {199, 214, 353, 368}) EXPECT_EQ(clip[key], Bytes(15, 'b')) << key;

    clip.clear();
    clip[109] = Bytes(12, 'c');  // common: no sibling
    MirrorCopiedSection(state, 109);
    EXPECT_EQ(clip.size(), 1u);
}

}  // namespace
}  // namespace qorvane
