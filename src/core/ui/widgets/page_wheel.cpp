#include "core/ui/widgets/page_wheel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/knob.h"

namespace qorvane {

namespace {

// The control whose value or view a wheel turn over `w` would move: `w` itself, the list whose
// viewport `w` is, or the spin box or drop-down whose text box `w` is; null for anything else (a
// scroll bar scrolls, it edits nothing).
QWidget* WheelControl(QWidget* w) {
    if (qobject_cast<QScrollBar*>(w)) return nullptr;
    if (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
        qobject_cast<Knob*>(w))
        return w;
    QWidget* parent = w->isWindow() ? nullptr : w->parentWidget();
    if (auto* view = qobject_cast<QAbstractItemView*>(parent); view && view->viewport() == w)
        return view;
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return parent;
    return nullptr;
}

class PageWheel : public QObject {
  public:
    using QObject::QObject;

    void AddPage(QWidget* page, QScrollBar* bar) {
        if (pages_.contains(page)) {
            pages_[page] = bar;
            return;
        }
        pages_.insert(page, bar);
        connect(page, &QObject::destroyed, this, [this, page] { pages_.remove(page); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Wheel:
                return Turn(w, static_cast<QWheelEvent*>(event));
            case QEvent::FocusIn:
                FocusCame(w, static_cast<QFocusEvent*>(event)->reason());
                return false;
            case QEvent::FocusOut:
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
                    poppedFrom_ = w;
                return false;
            case QEvent::MouseButtonPress:
                // A click on the control that already holds the focus gives no new focus. A click
                // in a list that dropped down leaves the window's wheel where it was: the list
                // has the wheel while it shows.
                if (QWidget* control = WheelControl(w); control && control != dropDown_ &&
                                                        control->isEnabled() &&
                                                        (control->focusPolicy() & Qt::ClickFocus))
                    Give(control);
                return false;
            case QEvent::Hide:
                // Closed, not minimized: opened again it starts with no focus from the user.
                if (w->isWindow() && !event->spontaneous()) given_.remove(w);
                return false;
            default:
                return false;
        }
    }

  private:
    void FocusCame(QWidget* w, Qt::FocusReason reason) {
        // A dialog shown again tells the control that held its focus that it has it, before its
        // window has the focus to give: that control holds no focus, nor any from the user.
        if (QApplication::focusWidget() != w) return;
        // The menu bar takes the focus only while the keyboard goes through its menus (Alt, or
        // a menu opened by its key), and hands it back to the control it took it from, which
        // takes the wheel as it did before.
        if (qobject_cast<QMenuBar*>(w)) return;
        switch (reason) {
            case Qt::ActiveWindowFocusReason:
            case Qt::MenuBarFocusReason:
                // Back to the control that held it: it takes the wheel as it did before.
                return;
            case Qt::PopupFocusReason:
                switch (DropDownKeysMoving()) {
                    case DropDownKeys::Taken:
                        // A list that drops down takes the wheel while it holds the keys, and
                        // leaves the window's wheel where it was.
                        dropDown_ = w;
                        return;
                    case DropDownKeys::GivenBack:
                        // Back from a list that dropped down, as from a menu: the wheel is where
                        // it was before the list opened.
                        return;
                    case DropDownKeys::None:
                        // Back from a menu; otherwise a window focuses a list of its own that it
                        // opened for the user.
                        if (w != poppedFrom_) Give(w);
                        return;
                }
                return;
            case Qt::MouseFocusReason:
                // Without a button held, the wheel gave it (a drop-down takes the focus from
                // the turn that passes over it).
                if (QGuiApplication::mouseButtons() == Qt::NoButton)
                    given_.remove(w->window());
                else
                    Give(w);
                return;
            default:
                Give(w);
                return;
        }
    }

    void Give(QWidget* w) {
        given_.removeIf([](const auto& entry) { return entry.value().isNull(); });
        given_.insert(w->window(), w);
    }

    bool TakesWheel(QWidget* control) const {
        return control->hasFocus() &&
               (given_.value(control->window()) == control || control == dropDown_);
    }

    bool Turn(QWidget* w, QWheelEvent* event) {
        if (auto page = pages_.constFind(w); page != pages_.constEnd()) {
            // A page without a scroll area of its own: its bar takes the turn that reached it.
            QScrollBar* bar = page.value();
            if (!bar || !bar->isVisible()) return false;
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
        if (QScrollBar* sideways = SidewaysBar(w, *event)) {
            QCoreApplication::sendEvent(sideways, event);
            return true;
        }
        QWidget* control = WheelControl(w);
        if (!control || TakesWheel(control)) return false;
        // A list outside any page is a page of its own: it scrolls its entries.
        if (qobject_cast<QAbstractItemView*>(control) && !InPage(control)) return false;
        // Ignored, the turn travels up to the page, which scrolls.
        event->ignore();
        return true;
    }

    // The horizontal bar of the page whose view `w` is, for a turn of the wheel where the page
    // scrolls only sideways; null otherwise (the page's own handling is right).
    QScrollBar* SidewaysBar(QWidget* w, const QWheelEvent& event) const {
        auto* area =
            qobject_cast<QAbstractScrollArea*>(w->isWindow() ? nullptr : w->parentWidget());
        if (!area || area->viewport() != w || !pages_.contains(area)) return nullptr;
        const QPoint turn = event.angleDelta();
        if (std::abs(turn.x()) > std::abs(turn.y())) return nullptr;
        QScrollBar* down = area->verticalScrollBar();
        QScrollBar* across = area->horizontalScrollBar();
        if (down->maximum() > down->minimum() || across->maximum() == across->minimum())
            return nullptr;
        return across;
    }

    bool InPage(const QWidget* control) const {
        for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
            if (pages_.contains(const_cast<QWidget*>(p))) return true;
            if (p->isWindow()) break;
        }
        return false;
    }

    QHash<QWidget*, QPointer<QScrollBar>> pages_;
    // Per window, the control the user gave the focus.
    QHash<QWidget*, QPointer<QWidget>> given_;
    QPointer<QWidget> poppedFrom_;
    // The list that dropped down last: it takes the wheel while it holds the keys.
    QPointer<QWidget> dropDown_;
};

PageWheel* TheFilter() {
    static QPointer<PageWheel> filter;
    if (!filter && qApp) {
        filter = new PageWheel(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

}  // namespace

void FollowWheelRule() {
    TheFilter();
}

void ScrollPageByWheel(QWidget* page, QScrollBar* bar) {
    if (PageWheel* filter = TheFilter(); filter && page) filter->AddPage(page, bar);
}

}  // namespace qorvane
