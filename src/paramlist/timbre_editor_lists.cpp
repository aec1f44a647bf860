/*
 * Builds and fills the Combination and Sequencer lists with shared code. Both are written from one
 * list file whose page names are resolved to the pages of the mode, and `TimbreEditorListFills`
 * joins a list with its part count so that the same fills serve either. The fixed rows must be
 * built before a fill, since `SetValue` passes over numbers that hold no row. The free functions
 * at the end choose the list, and for a whole fill the edit buffer as well.
 */
#include "paramlist/timbre_editor_lists.h"

#include "app/app_state.h"
#include "combination/timbre_family.h"
#include "combination/timbre_fields.h"
#include "combination/timbre_grid.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "paramlist/effect_parameter_rows.h"
#include "paramlist/list_section_fills.h"
#include "paramlist/parameter_list_table.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

constexpr const char* kListFile = "paramlist/timbre_editor_list.tsv";
constexpr int kBankMaximum = 4;
// The insert effect's rows; the two lists have no CHAIN row.
constexpr IfxRowIds kIfxRows{170, 171, 172, 0, 173, 174, 175, 176};
// A timbre section keeps its program in byte 1 and its bank in byte 2.
constexpr int kProgramByte = 1, kBankByte = 2;
// Rows 2..48 of a part carry the timbre parameter they decode; the five drum kit patch rows
// (parameters 43..47) all show the one patch field of parameter 43.
constexpr int kFirstFieldRow = 2;

// These are the names the list file can use in its page column; a row with a name not given here
// is skipped by the reader. The master EQ page is passed separately because the callers take it
// from the model and not from the page map.
PageNames PagesOf(const TimbrePageMap& p, int masterEqPage) {
    return {{"arpeggiator", p.arpCommon}, {"arpA", p.arpA},
            {"arpB", p.arpB},             {"common", p.common},
            {"masterEffects", p.masterEffects}, {"masterEq", masterEqPage},
            {"insert", p.insertRouting}};
}

// The part groups are written last, so they replace an entry the file may have put at the same
// number.
void BuildList(ParameterList& list, const PageNames& pages, int parts) {
    WriteParameterListTable(list, kListFile, pages);
    WriteTrackGroups(list, parts, kBankMaximum);
}

}  // namespace

void BuildCombinationParameterList(AppState& state) {
    ParameterListsState& lists = state.paramLists;
    // Only the first call writes, so the list keeps the EQ page and timbre count that the model
    // had then.
    if (lists.CombinationListBuilt) return;
    lists.CombinationListBuilt = true;
    BuildList(lists.CombinationParameterList,
              PagesOf(CombinationPages, state.model.CombinationMasterEqPage),
              state.model.CombinationSections.timbreCount);
}

void BuildSequencerParameterList(AppState& state) {
    ParameterList& list = state.paramLists.SequencerParameterList;
    // Without the clear, a rebuild with fewer tracks would leave old groups behind: going from 16
    // tracks to 8 would keep the entries of tracks 9 to 16.
    list.Clear();
    BuildList(list, PagesOf(SongPages, state.model.SequencerMasterEqPage),
              state.model.SongSections.timbreCount);
}

// `parts` bounds the part numbers that the part fills accept, and `tracks` turns on the velocity
// zone calls at the end of `PartRows`.
TimbreEditorListFills::TimbreEditorListFills(AppState& state, ParameterList& list, int parts,
                                             bool tracks)
    : state_(state), list_(list), parts_(parts), tracks_(tracks) {}

TimbreEditorListFills TimbreEditorListFills::Combination(AppState& state) {
    return TimbreEditorListFills(state, state.paramLists.CombinationParameterList,
                                 state.model.CombinationSections.timbreCount, false);
}

TimbreEditorListFills TimbreEditorListFills::Sequencer(AppState& state) {
    return TimbreEditorListFills(state, state.paramLists.SequencerParameterList,
                                 state.model.SongSections.timbreCount, true);
}

void TimbreEditorListFills::ArpSettingsRows(const Bytes& section) {
    FillArpSettingsRows(list_, section, ArpSettingsLayout{});
}

void TimbreEditorListFills::ArpARows(const Bytes& section) {
    // Both arpeggiators go through `FillArpRows` and differ here only in their section and the
    // last argument, 104 for A and 118 for B.
    FillArpRows(state_, list_, section, 104);
}

void TimbreEditorListFills::ArpBRows(const Bytes& section) {
    FillArpRows(state_, list_, section, 118);
}

void TimbreEditorListFills::CommonRows(const Bytes& section) {
    // The category is read from byte 1 here, where the Program common section has it in byte 3.
    FillCommonRows(state_, list_, section, 1, state_.CombinationCategoryNames);
}

void TimbreEditorListFills::Mfx(const Bytes& block, int which) {
    if (block.empty()) return;
    // The slot's effect rows are rebuilt before the list's own rows are filled. The remainder
    // keeps the low seven bits of byte 17, so 130 is passed on as 2.
    FillEffectParameterRows(state_, block, FirstMasterEffectSlot + which, GetByte(block, 17) % 128);
    FillMfxRows(state_, list_, block, which);
}

void TimbreEditorListFills::Mfx1Rows(const Bytes& block) {
    Mfx(block, 0);
}

void TimbreEditorListFills::Mfx2Rows(const Bytes& block) {
    Mfx(block, 1);
}

void TimbreEditorListFills::MfxRoutingRows(const Bytes& section) {
    FillMfxRoutingRows(list_, section);
}

void TimbreEditorListFills::EqRows(const Bytes& section) {
    FillEqRows(state_, list_, section);
}

// Only slot 0 is written, as these lists show a single insert effect; an empty block leaves its
// rows as they were.
void TimbreEditorListFills::IfxRows(const Bytes& block) {
    if (block.empty()) return;
    FillEffectParameterRows(state_, block, 0, GetByte(block, 17) % 128);
    FillIfxRows(state_, list_, block, kIfxRows);
}

void TimbreEditorListFills::PartProgramRows(int part, int bank, int program) {
    const int banks = state_.model.ProgramBankCount;
    // Banks run from 0 to `banks` + 10 inclusive: with 5 program banks, 15 is accepted and 16
    // leaves both rows untouched.
    if (part < 0 || part >= parts_ || bank < 0 || bank > banks + 10) return;
    const int first = FirstTrackRow + TrackRowStride * part;
    const bool internal = bank < banks;
    const TimbreProgramTexts t = ProgramTextsOfTimbre(state_, bank, program);
    list_.SetValue(first, bank, t.bank);
    // Only the text is shifted. Program 5 is shown as 5 in a bank below `banks` and as 6 in a
    // higher one, while the row's value stays 5 in both.
    list_.SetValue(first + 1, program,
                   ThreeDigits(internal ? program : program + 1) + " " + t.name);
}

void TimbreEditorListFills::PartRows(int part, const Bytes& section) {
    if (part < 0 || part >= parts_ || section.empty()) return;
    // The first two rows are filled here, which is why the loop below starts at `kFirstFieldRow`.
    // They need a text looked up from bank and program together, not from one field.
    PartProgramRows(part, GetByte(section, kBankByte), GetByte(section, kProgramByte));
    const int first = FirstTrackRow + TrackRowStride * part;
    for (int k = kFirstFieldRow; k < RowsPerTrack; ++k) {
        const ParameterListRow* row = list_.Row(first + k);
        if (!row || !row->parameter) continue;
        // The clamp is what makes the drum kit patch rows share a field: parameter 46 is looked up
        // as 43. The value below is therefore read by `field->parameter` and not by the row's own
        // number.
        const TimbreField* field = TimbreFieldOf(std::min(*row->parameter, HighestTimbreParameter));
        if (!field) continue;
        const int value = TimbreFieldValue(section, field->parameter);
        list_.SetValue(first + k, value, field->format(value));
    }
    // Combination timbres stop here; for a song's tracks the velocity zone view is also told bytes
    // 26 and 25 of the section.
    if (!tracks_) return;
    NotifyCall(state_, EditorView::SequencerVelocityZones, "VimB", part, GetByte(section, 26));
    NotifyCall(state_, EditorView::SequencerVelocityZones, "VimT", part, GetByte(section, 25));
}

void TimbreEditorListFills::All(const CombinationEditBuffer& b) {
    // Held over the whole fill, so the sections below are written as one refresh.
    RefreshGuard guard(state_);
    IfxRows(b.effectSlots[0]);
    Mfx1Rows(b.effectSlots[FirstMasterEffectSlot]);
    Mfx2Rows(b.effectSlots[FirstMasterEffectSlot + 1]);
    MfxRoutingRows(b.masterEffectCommon);
    EqRows(b.masterEq);
    ArpSettingsRows(b.arpCommon);
    ArpARows(b.arpA);
    ArpBRows(b.arpB);
    CommonRows(b.common);
    // Stops at the smaller of the model's part count and the sections in the buffer, so a short
    // buffer leaves the remaining parts' rows unchanged.
    for (int t = 0; t < parts_ && t < static_cast<int>(b.timbres.size()); ++t)
        PartRows(t, b.timbres[static_cast<size_t>(t)]);
}

void FillCombinationParameterList(AppState& state) {
    TimbreEditorListFills::Combination(state).All(state.combination.EditBuffer);
}

void FillSequencerParameterList(AppState& state) {
    TimbreEditorListFills::Sequencer(state).All(state.song.EditBuffer);
}

// This function and the three after it update a single part without refilling the list. Those
// given a section rewrite all the part's rows that can be decoded, those given a bank and program
// only its first two. Unlike `All`, they take no `RefreshGuard` themselves.
void FillTimbreRows(AppState& state, int timbre, const Bytes& section) {
    TimbreEditorListFills::Combination(state).PartRows(timbre, section);
}

void FillTrackRows(AppState& state, int track, const Bytes& section) {
    TimbreEditorListFills::Sequencer(state).PartRows(track, section);
}

void FillTimbreProgramRows(AppState& state, int timbre, int bank, int program) {
    TimbreEditorListFills::Combination(state).PartProgramRows(timbre, bank, program);
}

void FillTrackProgramRows(AppState& state, int track, int bank, int program) {
    TimbreEditorListFills::Sequencer(state).PartProgramRows(track, bank, program);
}

}  // namespace qorvane
