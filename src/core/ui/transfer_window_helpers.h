#pragma once
// What the bulk transfer windows share: their frame, their place and how they show progress.
#include <QString>
#include <Qt>
#include <string>

class QKeyEvent;
class QProgressBar;
class QWidget;

namespace qorvane {

struct ProgressState;

// Fixed border, no minimise or maximise box, not in the task bar.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Places a window in the middle of the screen its owner (or the primary screen) is on.
void CentreOnScreen(QWidget* window);

// 0..Max at Value; an empty range shows an empty bar rather than a busy one.
void ShowProgress(QProgressBar* bar, const ProgressState& progress);

// Escape, Return or Enter: the keys that close the small transfer windows.
bool IsCloseKey(const QKeyEvent& event);

// A status text without the blanks that pad it to its fixed width.
QString StatusCaption(const std::string& text);

}  // namespace qorvane
