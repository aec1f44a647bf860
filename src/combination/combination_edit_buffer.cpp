/*
 * Splits and joins the combination being edited. A load passes the whole record to the editor
 * control, which fills the buffer section by section; a build appends those strings again in fixed
 * order, with no tags or lengths between them, so the join must mirror the section table used for
 * loading.
 */
#include "combination/combination_edit_buffer.h"

#include "app/app_state.h"
#include "combination/combination_editor_control.h"
#include "combination/combination_editor_state.h"
#include "core/editor_notify.h"

namespace qorvane {

Bytes BuildTimbreEditorRecord(const CombinationEditBuffer& b, int modelCode) {
    return JoinTimbreEditorSections(b, modelCode == 99 ? 1 : FirstMasterEffectSlot);
}

Bytes JoinTimbreEditorSections(const CombinationEditBuffer& b, int insertSlots) {
    Bytes record = b.name;
    // The second bound stops a count above five from adding MFX 1 here and again below.
    for (int i = 0; i < insertSlots && i < FirstMasterEffectSlot; ++i)
        record += b.effectSlots[static_cast<size_t>(i)];
    record += b.effectSlots[FirstMasterEffectSlot];
    record += b.effectSlots[FirstMasterEffectSlot + 1];
    for (const Bytes* s :
         {&b.masterEffectCommon, &b.masterEq, &b.arpCommon, &b.arpA, &b.arpB, &b.common})
        record += *s;
    for (const Bytes& timbre : b.timbres) record += timbre;
    return record;
}

void LoadCombinationSections(AppState& state, const Bytes& record) {
    CombinationEditorControl(state).LoadSections(record);
}

Bytes BuildCombinationRecord(const AppState& state) {
    return BuildTimbreEditorRecord(state.combination.EditBuffer, state.model.ModelCode);
}

void ChangeCombinationCategory(AppState& state, int category) {
    // The value must fit four bits and also indexes the name table.
    if (category < 0 || category > 15) return;
    SetBits(state.combination.EditBuffer.common, 1, 3, 0, category);
    NotifyCaption(state, EditorView::CombinationWindow, "Cat", -1,
                  state.CombinationCategoryNames[static_cast<size_t>(category)]);
}

}  // namespace qorvane
