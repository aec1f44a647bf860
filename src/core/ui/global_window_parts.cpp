/*
 * Gives plain widgets click behaviour through an event filter, renders the pictures of the
 * settings windows, and builds the category menus. Pictures are rendered on first use and kept for
 * the run. A menu is filled from the name lists in the state, and each entry passes its index and
 * the caller's tag to the function that changes the category.
 */
#include "core/ui/global_window_parts.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "core/core_state.h"
#include "core/global/global_settings.h"
#include "core/ui/pictures.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// Watches one widget and is also its child, so it is deleted with it. It returns false throughout,
// so the widget still receives every event.
class ClickFilter : public QObject {
  public:
    ClickFilter(QWidget* widget, std::function<void()> onClick, std::function<void(bool)> pressed)
        : QObject(widget), onClick_(std::move(onClick)), pressed_(std::move(pressed)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isEnabled()) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && pressed_)
                pressed_(true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // The pressed look ends before the click runs, since the click may open a menu.
            if (pressed_) pressed_(false);
            // Qt sends the release to the widget that took the press, even off its area; dragging
            // away before letting go therefore cancels the click.
            if (widget->rect().contains(mouse->position().toPoint()) && onClick_) onClick_();
        }
        return false;
    }

  private:
    std::function<void()> onClick_;
    std::function<void(bool)> pressed_;
};

}  // namespace

void OnClick(QWidget* widget, std::function<void()> onClick,
             std::function<void(bool)> whilePressed) {
    if (!widget) return;
    widget->installEventFilter(
        new ClickFilter(widget, std::move(onClick), std::move(whilePressed)));
    widget->setCursor(Qt::PointingHandCursor);
}

void PaintSettingsBackground(QWidget* window, QPainter& painter) {
    // A function-local static, because a `QPixmap` needs the running GUI application and cannot be
    // made during static initialisation.
    static const QPixmap picture =
        Pictures::Render(QStringLiteral(":/pictures/settings_background.svg"));
    if (picture.isNull()) return;
    painter.drawPixmap(window->rect(), picture);
}

QPixmap GlobalSwitchPicture(bool on) {
    static const QPixmap off = Pictures::Render(QStringLiteral(":/pictures/slide_off.svg"));
    static const QPixmap onPicture = Pictures::Render(QStringLiteral(":/pictures/slide_on.svg"));
    return on ? onPicture : off;
}

void FillCategoryMenu(QMenu* menu, CoreState& state, bool combinations, const std::string& tag) {
    // Removes the old entries, so the same menu can be filled again with current names.
    menu->clear();
    const auto& names = combinations ? state.CombinationCategoryNames : state.ProgramCategoryNames;
    for (int i = 0; i < 16; ++i) {
        // A menu takes "&" as the mark of its key letter: "Complex & SE" keeps its ampersand.
        QAction* item = menu->addAction(NameText(names[static_cast<size_t>(i)])
                                            .trimmed()
                                            .replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setObjectName(
            QStringLiteral("%1%2").arg(combinations ? "mnuCcat" : "mnuPcat").arg(i));
        // `tag` is copied because the caller's string may be gone when an entry is chosen; `state`
        // is held by reference and must outlive the menu.
        QObject::connect(item, &QAction::triggered, menu, [&state, combinations, tag, i] {
            if (combinations)
                ChooseCombinationCategory(state, tag, i);
            else
                ChooseProgramCategory(state, tag, i);
        });
    }
}

void PopUpCategoryMenu(CoreState& state, bool combinations, const std::string& tag,
                       const QPoint& globalPos, QWidget* parent) {
    QMenu menu(parent);
    menu.setObjectName(combinations ? QStringLiteral("CmbCat") : QStringLiteral("PrgCat"));
    FillCategoryMenu(&menu, state, combinations, tag);
    menu.exec(globalPos);
}

}  // namespace qorvane
