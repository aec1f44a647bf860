/*
 * Joins the file dialog to the song reader and writer; when the dialog returns false, nothing is
 * read or written.
 */
#include "sequencer/ui/song_file_commands.h"

#include <string>

#include "app/app_state.h"
#include "core/ui/file_dialog.h"
#include "sequencer/song_files.h"
#include "sequencer/song_record.h"

namespace qorvane {

bool OpenSongFile(AppState& state, QWidget* parent) {
    std::string path;
    if (!ShowFileDialog(state, parent, LoadSongFileKind, path, "open")) return false;
    return ReadSongFile(state, path);
}

bool SaveSongFileAs(AppState& state, QWidget* parent) {
    // `path` goes in as the proposed name and comes back as the chosen one.
    std::string path = ProposedSongFileName(state);
    if (!ShowFileDialog(state, parent, SaveSongFileKind, path, "save")) return false;
    return SaveSongFile(state, path);
}

}  // namespace qorvane
