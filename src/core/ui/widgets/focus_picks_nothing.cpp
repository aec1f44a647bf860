#include "core/ui/widgets/focus_picks_nothing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>

namespace qorvane {

namespace {

class ArrivingFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view || view->currentIndex().isValid()) return false;
        // A view told "no current item" keeps that as its own choice and leaves the arriving
        // focus alone. Told without selecting, it keeps its selection as well.
        const QAbstractItemView::SelectionMode mode = view->selectionMode();
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setCurrentIndex(QModelIndex());
        view->setSelectionMode(mode);
        return false;
    }
};

}  // namespace

void FocusPicksNothing() {
    static QPointer<ArrivingFocus> filter;
    if (!filter && qApp) {
        filter = new ArrivingFocus(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace qorvane
