/*
 * Connects the Common window to the section being edited, along two paths. A control move is sent
 * as a single page-0 parameter, with the current mode choosing the combination or the song
 * message. A menu command overwrites the section inside the combination's edit buffer, rebuilds
 * the record from that buffer and sends it whole. The clipboard and compare pair live in
 * `state.combination.window`, so they outlast the window.
 */
#include "combination/common_window.h"

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/common_section.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/refresh_guard.h"
#include "effects/editor/edit_sections.h"

namespace qorvane {

namespace {

// The section the window shows: the combination's in Combination edit, the song's in Sequencer.
const Bytes* ShownCommon(const AppState& state) {
    // The result points into the live state. Callers must test for null and also for an empty
    // section.
    if (state.CurrentMode != ModeCombinationEdit && state.CurrentMode != ModeSequencer)
        return nullptr;
    return EditSectionOfMode(state, state.CurrentMode, EditSection::Common);
}

Bytes CommonOfRecord(const AppState& state, const Bytes& record) {
    const Section& s = state.model.CombinationSections.common;
    return GetSpan(record, s.start, s.length);
}

// The combination's common section when a whole combination is loaded, which the commands may
// rewrite; null otherwise.
Bytes* EditableCommon(AppState& state) {
    // Writing through this pointer changes the edit buffer at once, so each command follows the
    // write with SendCombination.
    if (!CommonCommandsEnabled(state)) return nullptr;
    return &state.combination.EditBuffer.common;
}

// Paste, Compare and Initialize end alike: the whole combination goes out as the current one.
void SendCombination(AppState& state) {
    // The record must be built after the section was changed, or the old bytes would go out. One
    // of the wrong size is dropped.
    const Bytes record = BuildCombinationRecord(state);
    if (static_cast<int>(record.size()) != state.model.CombinationRecordSize) return;
    SendCurrentCombiDump(state, record);
}

}  // namespace

void UpDateCombinationCommon(AppState& state) {
    const Bytes* common = ShownCommon(state);
    if (!common || common->empty()) return;
    for (int parameter = 1; parameter <= RealtimeControlsParameter; ++parameter)
        ShowCommonParameter(state, *common, parameter);
}

void ActivateCombinationCommon(AppState& state) {
    // The compare copy is taken from the current record and not from the edit buffer, so changes
    // already made in the buffer can be compared with it.
    state.combination.window.CommonCompareBuffer.compareCopy =
        CommonOfRecord(state, state.EditorMemory.CurrentCombinationRecord);
    // The guard covers the redraw and ends with this function.
    RefreshGuard guard(state);
    UpDateCombinationCommon(state);
}

void SendCommonParameter(AppState& state, int parameter, int value) {
    switch (state.CurrentMode) {
        case ModeCombinationEdit:
            return SendCombinationParameter(state, ModeCombinationEdit, 0, parameter, value);
        case ModeSequencer:
            return SendSequencerParameter(state, ModeSequencer, 0, parameter, value);
        default:
            return;
    }
}

void SendCommonSlider(AppState& state, int element, int value) {
    // Passing 15 through would address the MOSS bus select, bits 7..4 of byte 1.
    SendCommonParameter(
        state, element == RealtimeControlsControl ? RealtimeControlsParameter : element, value);
}

void ToggleCombinationCommonSwitch(AppState& state, int element) {
    if (element != 6 && element != 7) return;
    // ShowCommonParameter writes this same state on each redraw, so the flip starts from the value
    // last shown.
    int& on = state.combination.CommonSwitchStates[static_cast<size_t>(element)];
    on = on == 0 ? 1 : 0;
    SendCommonParameter(state, element, on);
}

void CopyCommonSection(AppState& state) {
    const Bytes* common = ShownCommon(state);
    if (!common || common->empty()) return;
    state.combination.window.CommonSectionClipboard = *common;
}

// Builds the whole record just to measure it: the full size shows that every part of the
// combination is loaded. Modes other than Sequencer pass this test.
bool CommonCommandsEnabled(const AppState& state) {
    return state.CurrentMode != ModeSequencer &&
           static_cast<int>(BuildCombinationRecord(state).size()) ==
               state.model.CombinationRecordSize;
}

bool CommonPasteEnabled(const AppState& state) {
    return !state.combination.window.CommonSectionClipboard.empty() &&
           CommonCommandsEnabled(state);
}

void PasteCommonSection(AppState& state) {
    const Bytes& clip = state.combination.window.CommonSectionClipboard;
    Bytes* common = EditableCommon(state);
    // The clipboard may hold a song's section, copied in Sequencer mode; equal length is all that
    // pasting requires. An empty clipboard fails here too.
    if (!common || clip.size() != common->size()) return;
    *common = clip;
    SendCombination(state);
}

void CompareCommonSection(AppState& state) {
    Bytes* common = EditableCommon(state);
    ComparePair& pair = state.combination.window.CommonCompareBuffer;
    // Before the first activation the compare copy is empty, so this test stops the command from
    // emptying the section.
    if (!common || pair.compareCopy.size() != common->size()) return;
    ToggleCompare(pair, *common);
    SendCombination(state);
}

void InitializeCommonSection(AppState& state) {
    Bytes* common = EditableCommon(state);
    if (!common) return;
    *common = CommonOfRecord(state, MakeInitialCombination());
    SendCombination(state);
}

}  // namespace qorvane
