#include "core/ui/widgets/value_scroller.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace qorvane {

namespace {

// The chooser reads like the instrument's display, its open list too. As a list (not a menu
// laid over the box) it shows at most 16 entries and scrolls the rest, whatever the style's
// habit for a box's list.
constexpr const char* Style = R"(
QComboBox { background: #0a1026; color: #8fe9ff; border: 1px solid #8fe9ff; combobox-popup: 0; }
QComboBox QAbstractItemView { background: #0a1026; color: #8fe9ff; border: 1px solid #8fe9ff;
                              selection-background-color: #8fe9ff; selection-color: #0a1026; }
)";

}  // namespace

ValueScroller::ValueScroller(QWidget* parent) : QComboBox(parent) {
    setStyleSheet(QString::fromLatin1(Style));
    setMaxVisibleItems(16);
    hide();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        const int value = itemData(index).toInt();
        hide();
        emit Chosen(value, tag_);
    });
}

void ValueScroller::Open(const std::vector<int>& entries, int selected, const QString& tag,
                         const QRect& place, bool dropDown) {
    {
        // Filling the list is no choice.
        QSignalBlocker quiet(this);
        clear();
        for (int n : entries) addItem(QString::number(n), n);
        setCurrentIndex(selected >= 0 && selected < count() ? selected : -1);
    }
    tag_ = tag;
    setGeometry(place.x(), place.y(), std::max(place.width(), 64), place.height());
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
    if (dropDown && isVisible() && window()->isVisible()) showPopup();
}

void ValueScroller::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Opening and closing its own entries takes the focus for a moment; the user's going
    // elsewhere closes the list.
    switch (e->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::ShortcutFocusReason:
            hide();
            break;
        default:
            break;
    }
}

}  // namespace qorvane
