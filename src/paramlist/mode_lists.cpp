/*
 * Maps an edit mode to its parameter list and the groups walked in it, and turns a row of such a
 * list into the change to send. Callers take a `ModeList` from `ModeListOf`, fill the list, and
 * only then ask `ChangeOfRow`, which reads page, parameter number and neighbouring values from the
 * rows.
 */
#include "paramlist/mode_lists.h"

#include "app/app_state.h"
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_table.h"
#include "paramlist/program_parameter_list.h"
#include "paramlist/timbre_editor_lists.h"

namespace qorvane {

namespace {

constexpr int LastTimbreBlockGroup = 11;
constexpr int LastProgramGroup = 19;

}  // namespace

std::optional<ModeList> ModeListOf(AppState& state, int mode) {
    ParameterListsState& lists = state.paramLists;
    switch (mode) {
        case ModeProgramEdit:
            // Both bounds are equal, so the walk ends with the first block and never reaches the
            // track groups.
            return ModeList{&lists.ProgramParameterList, mode, LastProgramGroup,
                            LastProgramGroup};
        case ModeCombinationEdit:
            // The last track group follows the model's timbre count: 8 timbres from group 50 end
            // at 57.
            return ModeList{&lists.CombinationParameterList, mode, LastTimbreBlockGroup,
                            FirstTrackGroup + state.model.CombinationSections.timbreCount - 1};
        case ModeSequencer:
            return ModeList{&lists.SequencerParameterList, mode, LastTimbreBlockGroup,
                            FirstTrackGroup + state.model.SongSections.timbreCount - 1};
        default:
            return std::nullopt;
    }
}

std::vector<int> ListGroups(const ModeList& m) {
    std::vector<int> groups;
    for (int g = 0; g <= m.lastFirstBlockGroup; ++g) groups.push_back(g);
    for (int g = FirstTrackGroup; g <= m.lastGroup; ++g) groups.push_back(g);
    return groups;
}

void BuildAndFillModeList(AppState& state, const ModeList& m) {
    switch (m.mode) {
        case ModeProgramEdit:
            BuildProgramParameterList(state);
            FillProgramParameterList(state);
            break;
        case ModeCombinationEdit:
            BuildCombinationParameterList(state);
            FillCombinationParameterList(state);
            break;
        case ModeSequencer:
            FillSequencerParameterList(state);
            break;
        default:
            break;
    }
}

std::optional<RowChange> ChangeOfRow(const AppState& state, const ParameterList& list, int entry,
                                     int value) {
    const ParameterListRow* row = list.Row(entry);
    if (!row || !row->parameter) return std::nullopt;
    if (row->name == "MOSS BUS SELECT" && state.settings.MossBoardPresent == 0)
        return std::nullopt;
    // `value` comes from the caller and may differ from the one in the row; a neighbouring row's
    // value is read as stored.
    RowChange change{row->page, *row->parameter, value};
    if (row->name == "Bank") {
        const ParameterListRow* program = list.Row(entry + 1);
        // Bank and program share one value and must stay in adjacent rows, bank first. Bank 2 with
        // program 5 gives 2 * 128 + 5 = 261 from either row.
        change.value = value * 128 + (program ? program->value : 0);
    } else if (row->name == "Program") {
        const ParameterListRow* bank = list.Row(entry - 1);
        change.value = (bank ? bank->value : 0) * 128 + value;
    }
    return change;
}

}  // namespace qorvane
