#pragma once
// The audio inputs and the user scales of the `GlobalRecord`, as their two windows edit them.
// Like every global edit they change only the system's copy, which reaches the instrument with
// the global settings' "SEND".
#include <string>

namespace qorvane {

struct CoreState;

// Audio input i (0 = AUDIO INPUT 1) holds five bytes from 841 + 5i.
enum AudioInputField : int {
    AudioLevel = 0,
    AudioPan = 1,
    AudioSend1 = 2,
    AudioSend2 = 3,
    AudioBus = 4
};
inline constexpr long AudioInputFirstByte = 841;
long AudioInputByte(int input, int field);
// The inputs of the model: two, six on the model with S/P DIF and mLAN inputs (code 81).
int AudioInputCount(const CoreState& state);
// The field of a record position from 841 on; -1 before it.
int AudioFieldOf(long position);
// The highest value of a field: 127, the bus select 12 ("OFF"), the last bus it has a text for.
int AudioFieldMax(int field);
// The value text: the number for level and sends, the pan of value + 1 (0 "L63", 63 "CNT",
// 127 "R64"), the bus name.
std::string AudioValueText(int field, int value);
int AudioInputValue(const CoreState& state, long position);
// Stores the value (limited to the field's range) at the position; false, with nothing changed,
// when the record does not reach the position or the position is no audio input byte.
bool SetAudioInputValue(CoreState& state, long position, int value);

// The scale window's two modes: the 16 user octave scales, and the user all-notes scale shown
// in octaves of 12 notes.
enum ScaleMode : int { UserOctaveScales = 0, UserAllNotesScale = 1 };
inline constexpr int UserOctaveScaleCount = 16;
inline constexpr int AllNotesOctaveCount = 11;  // octave 10 holds only notes 120-127
inline constexpr int ScaleOffsetLimit = 99;     // offsets -99..+99

// The record position of note n (0 = C .. 11 = B) of user octave scale `index` (mode 0) or of
// octave `index` of the all-notes scale (mode 1); 0 where there is none: the all-notes scale
// ends at note 127, and what follows it in the record is the first category name.
long ScaleNotePosition(int mode, int index, int note);
// The note's signed offset; 0 where there is no note.
int ScaleNoteValue(const CoreState& state, int mode, int index, int note);
// Stores the offset (limited to -99..+99); false, with nothing changed, where there is no note.
bool SetScaleNoteValue(CoreState& state, int mode, int index, int note, int value);

}  // namespace qorvane
