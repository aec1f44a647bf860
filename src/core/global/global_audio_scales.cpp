/*
 * Works out where an audio input field or a scale note lies in the GlobalRecord, and reads, limits
 * and stores the byte there. Positions count from 1, which leaves 0 free to mean that a note does
 * not exist. Audio edits are handed a position and work the field back out of it to find its
 * limit, while scale edits compute the position from mode, index and note on each call.
 */
#include "core/global/global_audio_scales.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/global/global_settings.h"
#include "core/model/value_formatters.h"

namespace qorvane {

long AudioInputByte(int input, int field) {
    return AudioInputFirstByte + 5L * input + field;
}

int AudioInputCount(const CoreState& state) {
    return state.model.ModelCode == 81 ? 6 : 2;
}

// Undoes AudioInputByte as far as the field: input 1, field 2 lies at 841 + 5 + 2 = 848, and (848
// - 841) % 5 gives 2 again.
int AudioFieldOf(long position) {
    return position < AudioInputFirstByte ? -1
                                          : static_cast<int>((position - AudioInputFirstByte) % 5);
}

int AudioFieldMax(int field) {
    return field == AudioBus ? 12 : 127;
}

std::string AudioValueText(int field, int value) {
    switch (field) {
        case AudioPan:
            return FormatPanValue(value + 1);
        case AudioBus:
            return FormatBusSelect(value);
        default:
            return std::to_string(value);
    }
}

int AudioInputValue(const CoreState& state, long position) {
    return GetByte(state.EditorMemory.GlobalRecord, position);
}

bool SetAudioInputValue(CoreState& state, long position, int value) {
    Bytes& record = state.EditorMemory.GlobalRecord;
    int field = AudioFieldOf(position);
    // A position equal to the size is still valid: it is the last byte.
    if (field < 0 || static_cast<long>(record.size()) < position) return false;
    SetByte(record, position, std::clamp(value, 0, AudioFieldMax(field)));
    return true;
}

long ScaleNotePosition(int mode, int index, int note) {
    if (note < 0 || note > 11 || index < 0) return 0;
    // Scale 15, note 11 lies at 9 + 180 + 11 = 200, directly before the all-notes scale.
    if (mode == UserOctaveScales) return index < UserOctaveScaleCount ? 9 + 12L * index + note : 0;
    if (mode == UserAllNotesScale) {
        long key = 12L * index + note;
        // Octave 10, note 7 is key 127 at position 328; note 8 would be key 128 and gets 0.
        return key <= 127 ? 201 + key : 0;
    }
    return 0;
}

int ScaleNoteValue(const CoreState& state, int mode, int index, int note) {
    long position = ScaleNotePosition(mode, index, note);
    return position == 0 ? 0 : ReadSignedGlobalByte(state.EditorMemory.GlobalRecord, position);
}

bool SetScaleNoteValue(CoreState& state, int mode, int index, int note, int value) {
    long position = ScaleNotePosition(mode, index, note);
    if (position == 0) return false;
    // The limit keeps the sign readable: 99 is the highest byte read back as positive, and -99 is
    // stored as 157.
    WriteSignedGlobalByte(state.EditorMemory.GlobalRecord, position,
                          std::clamp(value, -ScaleOffsetLimit, ScaleOffsetLimit));
    return true;
}

}  // namespace qorvane
