#pragma once
// The section edit menu of the Program editor: Compare, Copy, Paste and Initialize on one section
// of the program being edited, named by its SectionKey (the section's 1-based start in the
// ProgramRecord). The page windows set the key and take the compare reference whenever they show
// a section from the edit buffer; the menu's commands rewrite the section and then send the whole
// program as the current program, so that the instrument and every page show the result.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// One section's compare state: A the reference (the section as its page last showed it), B the
// edited state kept while the reference is on, and the toggle (0: the next compare restores A;
// -1: it restores B).
struct SectionComparePair {
    Bytes A;
    Bytes B;
    int flag = 0;
};

// Takes the section's present content as the compare reference of `key` (entry A).
void StoreSectionCompareReference(AppState& state, int key);
// Makes `key` the SectionKey in force and takes its compare reference.
void TakeSectionKey(AppState& state, int key);

// "&Paste" is offered exactly when the clipboard holds a section under the SectionKey.
bool SectionPasteAvailable(const AppState& state);

// The menu's commands, on the section of the SectionKey in force.
void SectionCopy(AppState& state);
void SectionPaste(AppState& state);
void SectionInitialize(AppState& state);
void SectionCompare(AppState& state);

}  // namespace qorvane
