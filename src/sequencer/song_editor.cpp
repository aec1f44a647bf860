/*
 * Runs song editing by handing the combination editor's control the song's own buffer, track grid,
 * sections, pages and send function. The control is built anew for each call, so what must last
 * between calls lives in AppState. A record passes a length check and is then loaded section by
 * section, while single changes from the instrument enter through the hooks set at the end. A
 * whole track goes both ways: into the buffer and grid first, then out to the instrument parameter
 * by parameter.
 */
#include "sequencer/song_editor.h"

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/mix_values.h"
#include "combination/timbre_fields.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "sequencer/song_record.h"

namespace qorvane {

namespace {

// The end of the last track section: a record shorter than this cannot fill every section.
long SongSectionsEnd(const AppState& state) {
    // Section starts count from 1, hence the minus one: a last track of 28 bytes starting at 549
    // ends at 549 + 28 - 1 = 576.
    const CombinationSectionTable& t = state.model.SongSections;
    const Section last = t.Timbre(t.timbreCount - 1);
    return last.start + last.length - 1;
}

}  // namespace

TimbreFamily SongFamily(AppState& state) {
    SongEditing& song = state.song;
    const CombinationSectionTable& sections = state.model.SongSections;
    // One row more than there are tracks, since track t sits on row t + 1: sixteen tracks need 17
    // rows. A grid that already has this size is kept, so its contents survive the repeated calls.
    if (song.PrGrid.Rows() != sections.timbreCount + 1)
        song.PrGrid = MakeTimbreGrid(sections.timbreCount,
                                     state.names.TimbreParameterNames.ShortNames, false);
    const TimbreViews views{EditorView::SequencerPanel,    EditorView::SequencerFlow,
                            EditorView::SequencerMixer,    EditorView::SequencerKeyZones,
                            EditorView::SequencerVelocityZones, false,
                            EditorView::SequencerWindow};
    return TimbreFamily{song.EditBuffer,
                        song.PrGrid,
                        sections,
                        SongPages,
                        views,
                        ModeSequencer,
                        state.selection.CurrentTrack,
                        SendSequencerParameter};
}

CombinationEditorControl SongEditorControl(AppState& state) {
    return CombinationEditorControl(state, SongFamily(state));
}

bool LoadSongSections(AppState& state, const Bytes& record) {
    // Only a minimum: a longer record, such as the 876-byte default song, passes.
    if (static_cast<long>(record.size()) < SongSectionsEnd(state)) return false;
    SongEditorControl(state).LoadSections(record);
    return true;
}

void SetCurrentSong(AppState& state, const Bytes& record) {
    // Tested here as well as in LoadSongSections, so that a short record replaces neither the
    // current record nor the caption.
    if (static_cast<long>(record.size()) < SongSectionsEnd(state)) return;
    state.EditorMemory.CurrentSongRecord = record;
    NotifyCaption(state, EditorView::SequencerWindow, "CurMltT", -1, GetCombinationName(record));
    LoadSongSections(state, record);
}

void EnsureCurrentSong(AppState& state) {
    if (state.EditorMemory.CurrentSongRecord.empty()) SetCurrentSong(state, MakeDefaultSong());
}

Bytes BuildSongRecord(const AppState& state) {
    return BuildTimbreEditorRecord(state.song.EditBuffer, state.model.ModelCode);
}

void UpdateSeq(AppState& state, const Bytes& payload) {
    SongEditorControl(state).UpdateCombiVU(payload);
}

void UpdateSEQFlow(AppState& state) {
    SongEditorControl(state).UpdateCMBFlow();
}

void UpdateSeq_Mixer(AppState& state) {
    SongEditorControl(state).UpdateCmb_Mixer();
}

void SetSongTrackSection(AppState& state, int track, const Bytes& section) {
    const CombinationSectionTable& t = state.model.SongSections;
    // The last condition refuses a paste while the buffer does not hold its full set of tracks.
    if (track < 0 || track >= t.timbreCount ||
        static_cast<int>(section.size()) != t.Timbre(track).length ||
        static_cast<int>(state.song.EditBuffer.timbres.size()) != t.timbreCount)
        return;
    {
        // The guard lasts only for this block: it is released before the sends below.
        RefreshGuard guard(state);
        SongEditorControl(state).CP_Channel_Par(track, section);
    }
    // The instrument takes a track only parameter by parameter; each change comes back through
    // the loopback and stores what the buffer already holds.
    const int page = SongPages.firstPart + track;
    // Parameter 0 spans two bytes, the high part in byte 2: with 1 there and 5 in byte 1 the value
    // sent is 1 * 128 + 5 = 133. The loop therefore starts at 1.
    SendSequencerParameter(state, ModeSequencer, page, 0,
                           GetByte(section, 2) * 128 + GetByte(section, 1));
    // Numbers without a timbre field are skipped.
    for (int parameter = 1; parameter <= HighestTimbreParameter; ++parameter)
        if (TimbreFieldOf(parameter))
            SendSequencerParameter(state, ModeSequencer, page, parameter,
                                   TimbreFieldValue(section, parameter));
}

void ConnectSongEditor(AppState& state) {
    Hooks& h = state.hooks;
    // A change from the instrument before any song was shown lands on the default song.
    h.UpdateSeq = WithAppState(state, [](AppState& s, const Bytes& body) {
        // Must come first: loading the default song after the change would overwrite it.
        EnsureCurrentSong(s);
        UpdateSeq(s, body);
    });
    h.SetSongTrackSection = WithAppState(state, [](AppState& s, int track, const Bytes& section) {
        SetSongTrackSection(s, track, section);
    });
    // The shared mixer menus' bus and channel choices in Sequencer mode.
    h.SeqMixChangeMix = WithAppState(state, [](AppState& s, int kind, int index, int value) {
        ChangeMix(s, SongFamily(s), kind, index, value);
    });
}

}  // namespace qorvane
