#pragma once
// The song editor's engine: the combination editor's setters, page dispatcher and appliers
// (`CombinationEditorControl`) over the song's family of sixteen tracks, and what only the song
// has: the default song, the song made current, the loading of a record, a track stored whole.
#include <string>

#include "combination/combination_editor_control.h"
#include "combination/timbre_family.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The song's pages: common 0, track t on page t + 1 (1..16), the arpeggiators 51..53, insert
// routing 54 and its parameters 55, master effects 56 and their parameters 57 and 58, master
// EQ 59.
inline constexpr TimbrePageMap SongPages{0, 1, 51, 52, 53, 54, 55, 56, 57, 58, 59};

// The song's family: its edit buffer and track grid, the SongSections, SongPages, the
// Sequencer windows (the zone lines go to SeqKZ and SeqVL; no category), mode 4, CurrentTrack
// and SendSequencerParameter. Shapes the track grid on first use.
TimbreFamily SongFamily(AppState& state);

// The song editor control ZodovoVU_Seq: the combination editor control on the song's family.
CombinationEditorControl SongEditorControl(AppState& state);

// Loads a SongRecord into the buffer and the song editor control through the section setters,
// with RefreshInProgress held. A record shorter than the 576 bytes of sections loads nothing
// and returns false: the song being edited stays whole.
bool LoadSongSections(AppState& state, const Bytes& record);

// Makes a SongRecord current: `CurrentSongRecord` keeps it, the Sequencer window's current-song
// panel "CurMltT" shows its name, and it is loaded into the editor.
void SetCurrentSong(AppState& state, const Bytes& record);

// A song is current: the default song "NEW SONG" when none has been made current yet (the
// Sequencer window, Song Select and a song change from the instrument all start from one).
void EnsureCurrentSong(AppState& state);

// The 576-byte SongRecord of the song being edited (empty before a song was loaded).
Bytes BuildSongRecord(const AppState& state);

// The page dispatcher of the song (mode 4): payload = mode, 00, page, 00, parameter, hi, lo.
void UpdateSeq(AppState& state, const Bytes& payload);

// Draw the song's Signal Flow and Mixer windows whole.
void UpdateSEQFlow(AppState& state);
void UpdateSeq_Mixer(AppState& state);

// A whole track section (28 bytes, as pasted or initialised) stored into track 0..15: its row
// of the grid redrawn, then every parameter of the track sent on its page, so the instrument
// holds the same track. A track outside 0..15 or a section of another length changes nothing.
void SetSongTrackSection(AppState& state, int track, const Bytes& section);

// Fills the hooks the song editor owns: the router's UpdateSeq and SetSongTrackSection, and the
// song mixer's SeqMixChangeMix.
void ConnectSongEditor(AppState& state);

}  // namespace qorvane
