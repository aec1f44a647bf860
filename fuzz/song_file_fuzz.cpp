// Feeds arbitrary bytes to the song settings file reader, as a broken or hostile .tqs file
// would. The first byte chooses whether the rest is read as it is or fitted to the file's length
// (so most runs pass the length check). A file is refused whole, or gives a whole song that the
// editor loads and saves back in the same length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "core/model/model_setup.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"

using namespace qorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Bytes content(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) content.resize(SongFileSize, '\0');
    const std::optional<Bytes> record = SongRecordOfFile(content);
    if (!record) {
        if (content.size() == SongFileSize) std::abort();
        return 0;
    }
    if (record->size() != SongSectionsSize) std::abort();
    static AppState state = [] {
        AppState s;
        SetUpModel(s, "99");
        return s;
    }();
    if (!LoadSongSections(state, *record)) std::abort();
    if (BuildSongRecord(state) != *record) std::abort();
    if (SerializeSong(state.song.EditBuffer).size() != SongFileSize) std::abort();
    if (state.RefreshInProgress) std::abort();
    return 0;
}
