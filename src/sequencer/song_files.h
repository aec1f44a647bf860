#pragma once
// Loading and saving the song's settings as a song settings file (.tqs), once the file dialog
// has given a name (`src/sequencer/ui/song_file_commands.h` asks for it).
#include <string>

namespace qorvane {

struct AppState;

inline constexpr const char* InvalidSongFileMessage = "Invalid Sequencer Setup file!";

// Reads a song settings file into the song editor. Only a file of exactly 672 bytes is taken;
// any other (missing, empty, cut, longer, unreadable) is refused with InvalidSongFileMessage and
// the song being edited stays as it was. The song read does not become `CurrentSongRecord`.
// True when the song was loaded.
bool ReadSongFile(AppState& state, const std::string& path);

// The name the save dialog proposes: the song's name made a plain file name (PlainFileName).
std::string ProposedSongFileName(const AppState& state);

// Writes the song being edited whole to `path`. A name ending in ".syx" (in any case) writes
// nothing and tells the user; a song not loaded whole writes nothing; a failed write is told
// once. True when the file was written.
bool SaveSongFile(AppState& state, const std::string& path);

}  // namespace qorvane
