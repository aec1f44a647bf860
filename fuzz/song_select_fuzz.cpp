// Feeds arbitrary bytes to Song Select as held sequencer data, as a broken or hostile instrument
// answer would. The first byte gives the length of the name searched for, taken from the bytes
// after it (so a name may also lie inside the data); the rest is the held message. A search
// either finds a whole song that begins with the name and loads it, or loads nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "core/model/model_setup.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "sequencer/song_select.h"

using namespace qorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t nameLength = std::min<size_t>(data[0] % 24, size - 1);
    const Bytes name(reinterpret_cast<const char*>(data + 1), nameLength);
    static AppState state = [] {
        AppState s;
        SetUpModel(s, "99");
        return s;
    }();
    state.link.SequencerDump.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const Bytes unpacked = UnpackSequencerData(state.link.SequencerDump);
    const std::string_view searched = std::string_view(name).substr(0, SongNameLength);
    const SongSearchResult found = FindSong(unpacked, searched);
    if (found.outcome == SongSearchOutcome::Found) {
        if (found.song.size() < SongSectionsSize || found.song.size() > SequencerSongSize ||
            found.song.compare(0, searched.size(), searched) != 0)
            std::abort();
    } else if (!found.song.empty()) {
        std::abort();
    }

    StartSongSelect(state);
    const Bytes before = state.EditorMemory.CurrentSongRecord;
    if (SearchSong(state, name) != SongSearchStep::Ended && !state.link.SequencerDump.empty())
        std::abort();
    const Bytes& now = state.EditorMemory.CurrentSongRecord;
    if (found.outcome == SongSearchOutcome::Found && searched.size() != 1 ? now != found.song
                                                                          : now != before)
        std::abort();
    if (BuildSongRecord(state) != now.substr(0, SongSectionsSize)) std::abort();
    if (state.RefreshInProgress) std::abort();
    return 0;
}
