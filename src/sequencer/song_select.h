#pragma once
// Song Select: the instrument sends its whole sequencer data in one message (48h), which the
// receive dispatcher keeps whole as `LinkState::SequencerDump`; the user picks one song of it by
// name. The unpacked data hold each song as its 16-character name followed by its settings in
// the SongRecord layout; a song is taken as the 3896 bytes that start with its name.
//
// The window `Song_Sel` (`ui/song_sel.h`) shows the state kept here (`SongEditing::select`) and
// calls these operations.
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int SequencerSongSize = 3896;
// The packed sequencer data start at this byte of the message; the last byte is F7.
inline constexpr long SequencerDataStart = 11;
// A song name on the instrument's display; a longer text is searched by its first 16 characters.
inline constexpr size_t SongNameLength = 16;

inline constexpr const char* SongSelectHint =
    "Example:.\" NEW SONG\" - case sensitive and as it is displayed on Dirodu's LCD.";
inline constexpr const char* SongNameTooShortMessage = "Too Short!";
inline constexpr const char* SongNotFoundSuffix = " not found!";
inline constexpr const char* InvalidSongDataMessage = "Invalid Data!";

// The sequencer data of a held SequencerDump: bytes 11 to the next-to-last, unpacked. Empty for a
// message too short to carry any.
Bytes UnpackSequencerData(const Bytes& dump);

enum class SongSearchOutcome { Found, NotFound, InvalidData };

struct SongSearchResult {
    SongSearchOutcome outcome = SongSearchOutcome::NotFound;
    long position = 0;  // 1-based byte of the unpacked data where the name was found
    Bytes song;         // the song taken from there (only when found whole)
};

// Searches the unpacked data for `name` from the first byte, byte for byte (small and capital
// letters differ); the first occurrence wins, so an empty name matches at byte 1. The song is
// the 3896 bytes from there, fewer when the data end earlier; a song with fewer bytes than its
// 576 bytes of sections is invalid data, never a song.
SongSearchResult FindSong(std::string_view unpacked, std::string_view name);

// What a search did: ended (found, refused or not found, the user told), the user declined the
// request for the data, or the data were requested and the search goes on when they arrive.
enum class SongSearchStep { Ended, Declined, Requested };

// The window opens: the found song is emptied, a song is made current when none is yet (the
// default song), and the name of the current song, without its outer blanks, is returned for
// the text box.
std::string StartSongSelect(AppState& state);

// "Search" with the text box's text, taken as typed (cut to 16 characters). One character is
// refused with "Too Short!". With no sequencer data held the user is asked whether to request
// them; on "OK" the request goes out, the small receive window opens and the search waits for
// the data (ContinueSongSearch). A found song becomes current at once and the hint says
// "Found: " and its name; a name not found is told with " not found!"; a hit too near the end
// of the data with "Invalid Data!", and nothing is loaded.
SongSearchStep SearchSong(AppState& state, std::string_view name);

// The sequencer data have arrived: a search waiting for them goes on with its name. True when
// one was waiting.
bool ContinueSongSearch(AppState& state);

// "OK": a found song stays the current song; then as "Cancel".
void SongSelectOK(AppState& state);
// "Cancel" (and Esc): the window closes and the song being edited stays exactly as it is: a
// song found during the visit, or else the song that was there, with its edits.
void SongSelectCancel(AppState& state);

}  // namespace qorvane
