#include "core/ui/widgets/page_wheel.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/ui/widgets/knob.h"

namespace qorvane {

namespace {

// The control whose value or view a wheel turn over `w` would move: `w` itself, or the list
// whose viewport `w` is; null for anything else (a scroll bar scrolls, it edits nothing).
QWidget* WheelControl(QWidget* w) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
        view && view->viewport() == w)
        return view;
    if (qobject_cast<QScrollBar*>(w)) return nullptr;
    if (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
        qobject_cast<Knob*>(w))
        return w;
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
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (auto page = pages_.constFind(w); page != pages_.constEnd()) {
            // A page without a scroll area of its own: its bar takes the turn that reached it.
            QScrollBar* bar = page.value();
            if (!bar || !bar->isVisible()) return false;
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
        QWidget* control = WheelControl(w);
        if (!control || control->hasFocus() || !InPage(control)) return false;
        // Ignored, the turn travels up to the page, which scrolls.
        event->ignore();
        return true;
    }

  private:
    bool InPage(const QWidget* control) const {
        for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
            if (pages_.contains(const_cast<QWidget*>(p))) return true;
            if (p->isWindow()) break;
        }
        return false;
    }

    QHash<QWidget*, QPointer<QScrollBar>> pages_;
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

void ScrollPageByWheel(QWidget* page, QScrollBar* bar) {
    if (PageWheel* filter = TheFilter(); filter && page) filter->AddPage(page, bar);
}

}  // namespace qorvane
