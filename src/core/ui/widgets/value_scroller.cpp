#include "core/ui/widgets/value_scroller.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace qorvane {

ValueScroller::ValueScroller(QWidget* parent) : QComboBox(parent) {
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
