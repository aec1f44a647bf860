/*
 * Moves the song's settings between the edit buffer and a settings file. Reading turns the file's
 * content into a song record and loads that into the editor; saving serializes the buffer and
 * writes it only when the result has the exact file length. Each refusal made here shows a message
 * and returns false.
 */
#include "sequencer/song_files.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"

namespace qorvane {

namespace {

bool EndsInSyx(const std::string& path) {
    // Without this test the unsigned subtraction below would wrap for a short path.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The unsigned char parameter keeps negative char values away from tolower, which is undefined
    // for them.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".syx";
}

}  // namespace

bool ReadSongFile(AppState& state, const std::string& path) {
    const std::optional<Bytes> content = ReadFileOfAcceptedLength(path, {SongFileSize});
    const std::optional<Bytes> record =
        content ? SongRecordOfFile(*content) : std::optional<Bytes>();
    // The load runs only when there is a record.
    if (!record || !LoadSongSections(state, *record)) {
        ShowMessage(state, InvalidSongFileMessage);
        return false;
    }
    return true;
}

std::string ProposedSongFileName(const AppState& state) {
    return PlainFileName(state.song.EditBuffer.name);
}

bool SaveSongFile(AppState& state, const std::string& path) {
    if (EndsInSyx(path)) {
        ShowMessage(state, "Sequencer setups are saved as .tqs files: nothing was written to " +
                               path + ".");
        return false;
    }
    // This also alters the buffer: insert-effect slot 0 is copied over slots 1 to 4.
    const Bytes content = SerializeSong(state.song.EditBuffer);
    // Four extra 24-byte effect blocks on top of the 576 bytes of sections make 672; a buffer with
    // missing sections comes out shorter.
    if (static_cast<int>(content.size()) != SongFileSize) {
        ShowMessage(state, "There is no whole song to save: nothing was written.");
        return false;
    }
    return WriteWholeFile(state, path, content);
}

}  // namespace qorvane
