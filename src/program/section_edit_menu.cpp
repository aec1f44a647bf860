#include "program/section_edit_menu.h"

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "program/program_edit_buffer.h"

namespace qorvane {

namespace {

// The commands act only on a whole program: before the first load the buffer holds sections
// of nothing, and a half-empty record would reach the instrument as a program.
bool ProgramLoaded(const AppState& state) {
    return static_cast<long>(BuildProgramRecord(state).size()) ==
           state.EditorMemory.ProgramRecordLength;
}

// Rebuilds the current program from the edit buffer and sends it as the current program dump,
// which loops back and shows it on every page.
void SendEditedProgram(AppState& state) {
    Bytes record = BuildProgramRecord(state);
    if (static_cast<long>(record.size()) != state.EditorMemory.ProgramRecordLength) return;
    state.EditorMemory.CurrentProgramRecord = record;
    SendCurrentProgramDump(state, record);
}

}  // namespace

void StoreSectionCompareReference(AppState& state, int key) {
    state.program.SectionCompareBuffer[key].A = GetProgramSection(state, key);
}

void TakeSectionKey(AppState& state, int key) {
    state.program.SectionKey = key;
    StoreSectionCompareReference(state, key);
}

bool SectionPasteAvailable(const AppState& state) {
    const auto& clip = state.program.SectionClipboard;
    auto it = clip.find(state.program.SectionKey);
    return it != clip.end() && !it->second.empty();
}

void SectionCopy(AppState& state) {
    if (!ProgramLoaded(state)) return;
    const int key = state.program.SectionKey;
    Bytes section = GetProgramSection(state, key);
    if (section.empty()) return;
    state.program.SectionClipboard[key] = std::move(section);
    MirrorCopiedSection(state, key);
}

void SectionPaste(AppState& state) {
    const int key = state.program.SectionKey;
    if (!ProgramLoaded(state) || !SectionPasteAvailable(state)) return;
    SetProgramSection(state, key, state.program.SectionClipboard[key]);
    SendEditedProgram(state);
}

void SectionInitialize(AppState& state) {
    if (!ProgramLoaded(state)) return;
    const int key = state.program.SectionKey;
    const Bytes present = GetProgramSection(state, key);
    if (present.empty()) return;
    const Bytes initial = MakeInitialProgram(state.model.ModelCode);
    SetProgramSection(state, key, GetSpan(initial, key, static_cast<long>(present.size())));
    SendEditedProgram(state);
}

void SectionCompare(AppState& state) {
    if (!ProgramLoaded(state)) return;
    // The key is taken now: the loopback of the send refreshes the pages, which may make another
    // section's key the one in force.
    const int key = state.program.SectionKey;
    const Bytes present = GetProgramSection(state, key);
    SectionComparePair& pair = state.program.SectionCompareBuffer[key];
    if (present != pair.A) {
        pair.B = present;
        pair.flag = 0;
    }
    const Bytes reference = pair.A;
    if (pair.flag == -1 && pair.B.empty()) pair.B = present;
    const Bytes apply = pair.flag == -1 ? pair.B : pair.A;
    SetProgramSection(state, key, apply);
    SendEditedProgram(state);

    SectionComparePair& after = state.program.SectionCompareBuffer[key];
    after.A = reference;
    after.flag = after.flag == 0 ? -1 : 0;
}

}  // namespace qorvane
