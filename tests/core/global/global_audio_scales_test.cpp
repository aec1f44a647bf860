/*
 * Checks how the audio inputs and user scales are read from and written to the global record. A
 * field or note is first turned into a byte position counted from 1; the value is then limited and
 * stored there, or refused when the position lies outside the part it belongs to. Reading uses the
 * same positions, with scale offsets as signed bytes.
 */
#include "core/global/global_audio_scales.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

AppState InitialState() {
    AppState state;
    SetUpModel(state, "99");
    state.EditorMemory.GlobalRecord = MakeInitialGlobal();
    return state;
}

std::string Shown(const AppState& state, int input, int field) {
    return AudioValueText(field, AudioInputValue(state, AudioInputByte(input, field)));
}

TEST(AudioInputs, TheInitialRecordShowsBothInputs) {
    AppState state = InitialState();
    ASSERT_EQ(AudioInputCount(state), 2);
    EXPECT_EQ(Shown(state, 0, AudioLevel), "127");
    // Pan counts from 63 as the centre, so 0 reads L63 and 127 reads R64.
    EXPECT_EQ(Shown(state, 0, AudioPan), "L63");
    EXPECT_EQ(Shown(state, 0, AudioSend1), "0");
    EXPECT_EQ(Shown(state, 0, AudioSend2), "0");
    EXPECT_EQ(Shown(state, 0, AudioBus), "OFF");
    EXPECT_EQ(Shown(state, 1, AudioLevel), "127");
    EXPECT_EQ(Shown(state, 1, AudioPan), "R64");
    EXPECT_EQ(Shown(state, 1, AudioBus), "OFF");
    EXPECT_EQ(AudioValueText(AudioPan, 63), "CNT");
    EXPECT_EQ(AudioValueText(AudioBus, 11), "3/4");
}

TEST(AudioInputs, AnEditStoresItsByteOnlyWhereTheRecordReaches) {
    AppState state = InitialState();
    // Inputs take five bytes each from 841 on, so input 1 starts at 846 and its second send lies
    // at 849.
    EXPECT_TRUE(SetAudioInputValue(state, AudioInputByte(1, AudioSend2), 64));
    EXPECT_EQ(GetByte(state.EditorMemory.GlobalRecord, 849), 64);
    EXPECT_TRUE(SetAudioInputValue(state, AudioInputByte(0, AudioBus), 13));
    EXPECT_EQ(GetByte(state.EditorMemory.GlobalRecord, 845), 12);  // no position past "OFF"

    Bytes before = state.EditorMemory.GlobalRecord;
    EXPECT_FALSE(SetAudioInputValue(state, 851, 5));  // an input this model's record lacks
    EXPECT_FALSE(SetAudioInputValue(state, 840, 5));  // a category name, no audio byte
    EXPECT_EQ(state.EditorMemory.GlobalRecord, before);
}

TEST(UserScales, NotesMapToTheirBytes) {
    AppState state = InitialState();
    // User octave scale 3, note E, to -5.
    ASSERT_TRUE(SetScaleNoteValue(state, UserOctaveScales, 3, 4, -5));
    // Octave scales start at byte 9 with twelve notes each, so 9 + 3 * 12 + 4 = 49; -5 is stored
    // as 256 - 5 = 251, or FBh.
    EXPECT_EQ(GetByte(state.EditorMemory.GlobalRecord, 49), 0xFB);
    EXPECT_EQ(ScaleNoteValue(state, UserOctaveScales, 3, 4), -5);
    // All-notes scale, octave 2, note C: note 24.
    ASSERT_TRUE(SetScaleNoteValue(state, UserAllNotesScale, 2, 0, 99));
    // The all-notes scale starts at byte 201, and 201 + 2 * 12 + 0 = 225.
    EXPECT_EQ(GetByte(state.EditorMemory.GlobalRecord, 225), 99);
    EXPECT_EQ(ScaleNotePosition(UserOctaveScales, 15, 11), 200);
    EXPECT_EQ(ScaleNotePosition(UserAllNotesScale, 10, 7), 328);
    // Limits of the offsets.
    ASSERT_TRUE(SetScaleNoteValue(state, UserOctaveScales, 0, 0, -150));
    EXPECT_EQ(ScaleNoteValue(state, UserOctaveScales, 0, 0), -99);
}

TEST(UserScales, NoNoteAbove127AndNoScaleOutsideTheRecordsRange) {
    AppState state = InitialState();
    Bytes before = state.EditorMemory.GlobalRecord;
    // 10 * 12 + 8 = 128 is the first note past the range. Position 0 stands for no byte; counting
    // on would run from 329 into the category names.
    for (int n = 8; n < 12; ++n) {
        EXPECT_EQ(ScaleNotePosition(UserAllNotesScale, 10, n), 0) << n;
        EXPECT_FALSE(SetScaleNoteValue(state, UserAllNotesScale, 10, n, 50));
        EXPECT_EQ(ScaleNoteValue(state, UserAllNotesScale, 10, n), 0);
    }
    EXPECT_FALSE(SetScaleNoteValue(state, UserAllNotesScale, 11, 0, 1));
    EXPECT_FALSE(SetScaleNoteValue(state, UserOctaveScales, 16, 0, 1));
    EXPECT_FALSE(SetScaleNoteValue(state, UserOctaveScales, 0, 12, 1));
    EXPECT_FALSE(SetScaleNoteValue(state, 2, 0, 0, 1));
    EXPECT_EQ(state.EditorMemory.GlobalRecord, before);
    EXPECT_EQ(GetSpan(state.EditorMemory.GlobalRecord, 329, 4), "Keyb");
}

}  // namespace
}  // namespace qorvane
