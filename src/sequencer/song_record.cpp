#include "sequencer/song_record.h"

#include "core/files/embedded_data.h"
#include "core/model/effect_slots.h"
#include "core/model/record_text.h"

namespace qorvane {

Bytes MakeDefaultSong() {
    static const Bytes song =
        ParseRecordText(EmbeddedFile("records/default_song.rec")).value_or(Bytes());
    return song;
}

Bytes SerializeSong(SongEditBuffer& buffer) {
    for (int i = 1; i < FirstMasterEffectSlot; ++i)
        buffer.effectSlots[static_cast<size_t>(i)] = buffer.effectSlots[0];
    return JoinTimbreEditorSections(buffer, FirstMasterEffectSlot);
}

std::optional<Bytes> SongRecordOfFile(std::string_view content) {
    if (content.size() != static_cast<size_t>(SongFileSize)) return std::nullopt;
    const Bytes file(content);
    // Bytes 17-24 open the first copy of the insert-effect block and bytes 121-136 close the
    // fifth: together one whole block, right after the name.
    return GetSpan(file, 1, 24) + GetTail(file, 121);
}

}  // namespace qorvane
