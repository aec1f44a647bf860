#include "sequencer/song_select.h"

#include <algorithm>
#include <functional>

#include "app/app_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"

namespace qorvane {

namespace {

std::string WithoutOuterBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The search proper on data that are held: steps after the receive window would have closed.
void SearchHeldData(AppState& state, std::string_view name) {
    SongSelectState& select = state.song.select;
    select.Hint.clear();
    if (state.link.SequencerDump.empty()) return;
    select.FoundSong.clear();
    const SongSearchResult result = FindSong(UnpackSequencerData(state.link.SequencerDump), name);
    switch (result.outcome) {
        case SongSearchOutcome::Found:
            select.FoundSong = result.song;
            SetCurrentSong(state, select.FoundSong);
            select.Hint = "Found: " + GetCombinationName(select.FoundSong);
            break;
        case SongSearchOutcome::NotFound:
            ShowMessage(state, Utf8Name(WithoutOuterBlanks(name)) + SongNotFoundSuffix);
            break;
        case SongSearchOutcome::InvalidData:
            ShowMessage(state, InvalidSongDataMessage);
            break;
    }
}

}  // namespace

Bytes UnpackSequencerData(const Bytes& dump) {
    const long last = static_cast<long>(dump.size());
    Bytes data;
    if (last <= SequencerDataStart) return data;
    DeCodeDoziData(std::string_view(dump).substr(SequencerDataStart - 1,
                                                 static_cast<size_t>(last - SequencerDataStart)),
                   data);
    return data;
}

SongSearchResult FindSong(std::string_view unpacked, std::string_view name) {
    SongSearchResult result;
    // A searcher that skips ahead by the name keeps a search near the end of a large dump quick.
    const auto hit = std::search(unpacked.begin(), unpacked.end(),
                                 std::boyer_moore_horspool_searcher(name.begin(), name.end()));
    if (hit == unpacked.end() && !name.empty()) return result;
    const size_t at = static_cast<size_t>(hit - unpacked.begin());
    result.position = static_cast<long>(at) + 1;
    const std::string_view song = unpacked.substr(at, SequencerSongSize);
    // The song's sections must all be there: a slice cut shorter would load half a song.
    if (song.size() < static_cast<size_t>(SongSectionsSize)) {
        result.outcome = SongSearchOutcome::InvalidData;
        return result;
    }
    result.outcome = SongSearchOutcome::Found;
    result.song = Bytes(song);
    return result;
}

std::string StartSongSelect(AppState& state) {
    SongSelectState& select = state.song.select;
    select.FoundSong.clear();
    select.Hint = SongSelectHint;
    select.WaitingForData = false;
    select.PendingName.clear();
    EnsureCurrentSong(state);
    return WithoutOuterBlanks(GetCombinationName(state.EditorMemory.CurrentSongRecord));
}

SongSearchStep SearchSong(AppState& state, std::string_view typed) {
    const std::string_view name = typed.substr(0, std::min(typed.size(), SongNameLength));
    if (name.size() == 1) {
        ShowMessage(state, SongNameTooShortMessage);
        return SongSearchStep::Ended;
    }
    SongSelectState& select = state.song.select;
    if (state.link.SequencerDump.empty()) {
        AskConfirmation(state,
                        "No Sequencer data loaded!" + state.NewLine + "Request the Sequencer data?",
                        true, true, false);
        if (state.shell.YesNoAnswer != -1) return SongSearchStep::Declined;
        select.WaitingForData = true;
        select.PendingName = std::string(name);
        SendDumpRequest(state, RequestCode::SequencerData, 0, 0);
        Hooks::Call(state.hooks.ShowSongReceiveWindow, state);
        // The old hint goes as soon as the data are asked for; a search that finds them says
        // what it found. An answer that came at once (off line nothing comes) is searched now.
        select.Hint.clear();
        if (state.link.SequencerDump.empty()) return SongSearchStep::Requested;
        select.WaitingForData = false;
    }
    SearchHeldData(state, name);
    return SongSearchStep::Ended;
}

bool ContinueSongSearch(AppState& state) {
    SongSelectState& select = state.song.select;
    if (!select.WaitingForData) return false;
    select.WaitingForData = false;
    const std::string name = select.PendingName;
    select.PendingName.clear();
    SearchHeldData(state, name);
    return true;
}

void SongSelectOK(AppState& state) {
    if (!state.song.select.FoundSong.empty())
        state.EditorMemory.CurrentSongRecord = state.song.select.FoundSong;
    SongSelectCancel(state);
}

void SongSelectCancel(AppState& state) {
    // A found song is already in the editor. Loading `CurrentSongRecord` again here would throw
    // away a song loaded from a file and every edit since, which the instrument already has.
    state.song.select.WaitingForData = false;
}

}  // namespace qorvane
