#pragma once
// Pieces the global settings windows share: the settings background, clicks on plain labels and
// pictures, the shared category menus, and the key convention of these windows.
#include <QPixmap>
#include <QPoint>
#include <functional>
#include <string>

class QKeyEvent;
class QMenu;
class QPainter;
class QWidget;

namespace qorvane {

struct CoreState;

// Runs `onClick` when the left mouse button is released over `widget`; while the button is down
// `whilePressed` (when given) is told true, and false again on release.
void OnClick(QWidget* widget, std::function<void()> onClick,
             std::function<void(bool)> whilePressed = {});

// Paints the settings background picture over the whole window.
void PaintSettingsBackground(QWidget* window, QPainter& painter);

// The on and off pictures of the switches of the global settings.
QPixmap GlobalSwitchPicture(bool on);

// Fills `menu` with the 16 current program (or combination) category names; choosing item n
// changes the category by the tag ("l" a library's row, "p" a phantom bank's row, empty the item
// being edited), as the shared category menus do.
void FillCategoryMenu(QMenu* menu, CoreState& state, bool combinations, const std::string& tag);
// Pops the shared category menu up at `globalPos` for a window; returns once it has closed.
void PopUpCategoryMenu(CoreState& state, bool combinations, const std::string& tag,
                       const QPoint& globalPos, QWidget* parent = nullptr);

}  // namespace qorvane
