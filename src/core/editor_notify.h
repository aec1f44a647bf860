#pragma once
// Small helpers through which the editors' engines reach the observers on the editor channel,
// and the caption forms and switch pictures their windows use.
#include <string>
#include <string_view>

#include "core/editor_events.h"

namespace qorvane {

struct CoreState;

void AddEditorObserver(CoreState& state, EditorObserver* observer);
void RemoveEditorObserver(CoreState& state, EditorObserver* observer);

void NotifyCaption(CoreState& state, EditorView view, std::string_view control, int index,
                   const std::string& text, int slot = -1);
// Moves a slider or sets a list index; delivered only while RefreshInProgress is set.
void NotifyValue(CoreState& state, EditorView view, std::string_view control, int index, int value,
                 int slot = -1);
void NotifyPicture(CoreState& state, EditorView view, std::string_view control, int index,
                   int pictureSet, int shown, int slot = -1);
void NotifyEnabled(CoreState& state, EditorView view, std::string_view control, int index, bool on);
void NotifyToolTip(CoreState& state, EditorView view, std::string_view control, int index,
                   const std::string& text);
// One cell of a grid of texts: row `row`, column `column`.
void NotifyCell(CoreState& state, EditorView view, std::string_view grid, int row, int column,
                const std::string& text);
// Runs the window's operation `operation` for element `index` with `value`.
void NotifyCall(CoreState& state, EditorView view, std::string_view operation, int index,
                int value);
void NotifyVisible(CoreState& state, EditorView view, std::string_view control, int index, bool on);
void NotifyHighlight(CoreState& state, EditorView view, std::string_view control, int index,
                     bool on);
void NotifyTag(CoreState& state, EditorView view, std::string_view control, int index,
               const std::string& text, int slot = -1);
void NotifyUpdateCon(CoreState& state, int controlIndex, int value, const std::string& caption);
void NotifyView(CoreState& state, EditorView view, ViewOperation op, int slot = -1);
// Delivers a change made up by the caller (a Value only while RefreshInProgress is set).
void NotifyChange(CoreState& state, const ControlChange& change);

// The caption forms of the pages: "number" has one leading blank when not negative (" 5",
// "-5"); "plain number" has none.
std::string NumberCaption(int value);
std::string PlainNumber(int value);

// Switch picture sets, named by their first resource picture (off), the second being on.
inline constexpr int PicturesMasterSwitch = 115;  // 115/116
inline constexpr int PicturesInsertSwitch = 117;  // 117/118
inline constexpr int PicturesWindowSwitch = 119;  // 119/120
inline constexpr int PicturesLegato = 121;        // 121/122
inline constexpr int PicturesThreeState = 130;    // 130/131/132 for -1, 0, 1

}  // namespace qorvane
