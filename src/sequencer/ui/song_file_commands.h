#pragma once
// The Sequencer mode window's File commands of the song settings file: the dialog asks for the
// name, the engine (`sequencer/song_files.h`) reads or writes.
class QWidget;

namespace qorvane {

struct AppState;

// "Load Sequence Setup": asks for a .tqs file and loads it into the song editor. True when a
// song was loaded.
bool OpenSongFile(AppState& state, QWidget* parent);

// "Save Sequence Setup As": asks for a name (proposed: the song's name) and writes the song.
// True when the file was written.
bool SaveSongFileAs(AppState& state, QWidget* parent);

}  // namespace qorvane
