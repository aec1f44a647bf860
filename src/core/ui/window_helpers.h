#pragma once
// Small window operations shared by many windows.
#include <QString>
#include <functional>
#include <string_view>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace qorvane {

// The format of a drag that carries the records of `CoreState::DraggedRecords` (kids, programs)
// to a window that takes them, such as a library grid.
inline constexpr const char* DraggedRecordsMimeType = "application/x-qorvane-dragged-records";

// A name from the instrument's memory (a program, combination or kit name) as a window shows
// it: one character per byte, and a control byte (blank kits are sixteen zero bytes) as a blank
// rather than a box glyph. Every window shows names (and texts built around them) through it.
// A file or folder name, and a text that holds one (a caption naming a file, a message), is
// UTF-8 instead and is shown through `QString::fromStdString`: such a text takes a name in
// through `Utf8Name`.
QString NameText(std::string_view name);
// A text of lines (ended by CR LF or LF) that holds names: each line as `NameText` shows it,
// joined by plain line feeds, so a label or text box breaks the lines and nothing else.
QString NameLinesText(std::string_view text);

// Places the text box exactly over the grid's current cell, fills it with `text`, keeps the
// current row (as decimal text) in the box's "tag" property, and opens it for typing.
void ShowRenameBox(QLineEdit* box, QTableView* grid, const QString& text);
// The rename box of a grid whose column 1 holds the names: opened over the current cell with its
// text, only when that cell is a name (column 1 of an item row). True when it opened.
bool ShowCellRenameBox(QTableView* grid, QLineEdit* box);
// The rename box laid over a caption (a bank window's current item, a library's item name),
// filled with the caption's right-most 16 characters and opened for typing.
void ShowCaptionRenameBox(QWidget* control, QLineEdit* box, const QString& caption);
// Every key pressed in the rename box is the box's: while it has the focus the window around it
// takes none (no note, no shortcut, no menu entry such as an Exit on Esc). Enter ends the rename
// as the box's editingFinished tells; Esc ends it without a change: the box hides without
// telling its editingFinished, and `cancelled` runs for the window to forget the rename.
void KeepRenameKeys(QLineEdit* box, std::function<void()> cancelled = {});

// An unmodified navigation key (up, down, page up and down, home, end): the only keys the
// windows' grids and lists use themselves; every other key travels on to the window (notes of
// the keyboard note player, Ctrl-key shortcuts) and is not used for a search in the grid.
bool IsGridNavigationKey(const QKeyEvent& event);

// The habits of the windows' item grids: rows 19 pixels high without a row header, no editing
// in place, no grid lines, no wrapping, no sideways scrolling, drops taken, and the keys when
// they have the focus.
void SetUpItemGrid(QTableView& grid);

// Keeps the window above all others, at the place and size it had, and shows it.
void ShowWindowOnTop(QWidget* window);

// Lays `frame` over `control` (same geometry) and shows it: the pressed look of a panel.
void PlaceFrameOver(QWidget* control, QWidget* frame);

// Makes `frame` at least `leastWidth` wide, and wide enough for what it holds and to show its
// caption whole, as far in from the right as from the left. The group box's own size hint leaves
// out the caption's place that a style sheet gives it, so the style is asked where it stands.
void FitFrameToCaption(QGroupBox& frame, int leastWidth);

}  // namespace qorvane
