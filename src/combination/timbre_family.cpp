/*
 * Builds the TimbreFamily through which the shared editor code works on the combination's data.
 * The family holds references into the application state, so changes made through it change that
 * state, and it must not outlive it.
 */
#include "combination/timbre_family.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"

namespace qorvane {

int TimbreFamily::Parts() const {
    return sections.timbreCount;
}

void MakePartCurrent(CoreState& state, const TimbreFamily& family, int part) {
    // The family is const, but this member is a reference, so the assignment reaches the selection
    // itself. It comes before the notification so that Program Select can read the new part.
    family.currentPart = part;
    NotifyView(state, EditorView::ProgramSelectWindow, ViewOperation::UpDateMe);
}

TimbreFamily CombinationFamily(AppState& state) {
    CombinationEditing& c = state.combination;
    const CombinationSectionTable& sections = state.model.CombinationSections;
    // The extra row holds the captions. A grid that already has the right shape is kept, since a
    // new one would lose its texts.
    if (c.PrGrid.Rows() != sections.timbreCount + 1)
        c.PrGrid =
            MakeTimbreGrid(sections.timbreCount, state.names.TimbreParameterNames.ShortNames, true);
    const TimbreViews views{EditorView::CombinationPanel, EditorView::CombinationFlow,
                            EditorView::CombinationMixer, EditorView::CombinationPanel,
                            EditorView::CombinationPanel, true,
                            EditorView::CombinationWindow};
    return TimbreFamily{c.EditBuffer,
                        c.PrGrid,
                        sections,
                        CombinationPages,
                        views,
                        ModeCombinationEdit,
                        state.selection.CurrentTimbre,
                        SendCombinationParameter};
}

}  // namespace qorvane
