#pragma once
// Small helpers through which the Program editor's engine reaches its observers, its name
// tables and formatters, and the caption forms its pages use.
#include <string>
#include <string_view>

#include "program/program_editor_events.h"

namespace qorvane {

struct AppState;

void NotifyCaption(AppState& state, ProgramView view, std::string_view control, int index,
                   const std::string& text, int slot = -1);
// Moves a slider or sets a list index; delivered only while RefreshInProgress is set.
void NotifyValue(AppState& state, ProgramView view, std::string_view control, int index, int value,
                 int slot = -1);
void NotifyPicture(AppState& state, ProgramView view, std::string_view control, int index,
                   int pictureSet, int shown, int slot = -1);
void NotifyEnabled(AppState& state, ProgramView view, std::string_view control, int index, bool on);
void NotifyVisible(AppState& state, ProgramView view, std::string_view control, int index, bool on);
void NotifyHighlight(AppState& state, ProgramView view, std::string_view control, int index,
                     bool on);
void NotifyTag(AppState& state, ProgramView view, std::string_view control, int index,
               const std::string& text, int slot = -1);
void NotifyUpdateCon(AppState& state, int controlIndex, int value, const std::string& caption);
void NotifyView(AppState& state, ProgramView view, ViewOperation op, int slot = -1);
// Delivers a change made up by the caller (a Value only while RefreshInProgress is set).
void NotifyChange(AppState& state, const ControlChange& change);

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
