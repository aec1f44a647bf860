#pragma once
// The engine of the Common window (Prg_Common): what it shows of the common section and what its
// switch images send. The window shows the notifications addressed to EditorView::ProgramCommonWindow.
namespace qorvane {

struct AppState;

// UpDateMe: shows every control of the window from the common section of the edit buffer and
// takes the section as the compare reference of its key; the SectionKey in force is kept. The
// caller holds RefreshInProgress, so the sliders move and nothing sends. Nothing happens before
// a program has been loaded.
void UpDateCommonPage(AppState& state);

// A click on switch image `element` (3, 5, 6, 8, 14, 15): the switch's state flips (0 becomes
// 1, anything else 0) and is sent as that parameter of page 0. Other elements send nothing.
void ToggleCommonSwitch(AppState& state, int element);

// The key of the common section, which the window's menu acts on.
int CommonSectionKey(const AppState& state);

}  // namespace qorvane
