#pragma once
// The song record and the song settings file.
//
// A SongRecord holds a combination's sections with sixteen track sections (each a
// TimbreSection); on this model the sections end at byte 576. Longer records (the 876-byte
// default song, the 3896-byte song of the sequencer data) carry bytes after the sections that
// nothing reads.
//
// The song settings file (.tqs) has no header: the song edit buffer joined in record order with
// the insert-effect block written five times, 672 bytes. It is recognised by its length alone.
#include <optional>
#include <string_view>

#include "core/bytes.h"
#include "sequencer/song_editor_state.h"

namespace qorvane {

inline constexpr int SongSectionsSize = 576;
inline constexpr int DefaultSongSize = 876;
inline constexpr int SongFileSize = 672;
// The file kinds of the song settings file's open and save dialogs.
inline constexpr int LoadSongFileKind = 44;
inline constexpr int SaveSongFileKind = 45;

// The default song "NEW SONG": the 876-byte record a new song starts with.
Bytes MakeDefaultSong();

// The content of the song settings file of a buffer. Copies the insert-effect slot 0 into the
// slots 1..4 first (the buffer keeps the copies), so the file carries it five times. 672 bytes
// when every section of the buffer has its length.
Bytes SerializeSong(SongEditBuffer& buffer);

// The 576-byte SongRecord of a song settings file's content: bytes 1-24 and 121 to the end,
// which hold the name and one whole insert-effect block between them. Nothing for content
// that is not exactly 672 bytes long.
std::optional<Bytes> SongRecordOfFile(std::string_view content);

}  // namespace qorvane
