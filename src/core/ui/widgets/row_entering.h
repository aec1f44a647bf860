#pragma once
// The rows of a grid or list that picks what the user steps onto are entered by the user's act
// alone: each step of the keys or the mouse onto another row, and each left press on a row, the
// current row too, since a press there picks it again (the item it names may no longer be the one
// in use). A press onto a new row reports it once, not once as a step and once as a press.
//
// The focus arriving is no act. Qt makes the first row of a view that has no current row current
// as the focus arrives (unless by a click), and the view outlines it as on any desktop, so that
// End, Page Down and Enter act from there; that row is not entered. Until another row is, a
// navigation key that leaves it current enters it: Home in a column just tabbed into picks the
// outlined row the musician sees.
//
// A subclass reports an entered row through `ReportRowEntered`, as the signal of its own kind.
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "core/ui/window_helpers.h"

namespace qorvane {

template <class View>
class RowEntering : public View {
  public:
    template <typename... Args>
    explicit RowEntering(Args&&... args) : View(std::forward<Args>(args)...) {
        QObject::connect(this->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex& now, const QModelIndex& before) {
                             if (quiet_ || now.row() == before.row()) return;
                             outlined_ = -1;
                             if (now.row() >= 0) ReportRowEntered(now.row(), before.row());
                         });
    }
    Q_DISABLE_COPY_MOVE(RowEntering)

  protected:
    // `row` was stepped onto from `previousRow`, or pressed (then `previousRow` is the row
    // current before the press, `row` itself when it was current already).
    virtual void ReportRowEntered(int row, int previousRow) = 0;

    // Runs `move`, which makes a row current without entering it.
    template <typename Move>
    void MoveQuietly(Move&& move) {
        const bool quiet = std::exchange(quiet_, true);
        move();
        quiet_ = quiet;
        outlined_ = -1;
    }

    // Runs `press`, a left press at `row` that may move the current row, and reports the row
    // entered once at its end.
    template <typename Press>
    void PressRow(int row, Press&& press) {
        const int before = this->currentIndex().row();
        MoveQuietly(std::forward<Press>(press));
        // The pressed row, whether the press made it current or found it so; a press that moved
        // the current row elsewhere reports where it went.
        const int now = this->currentIndex().row();
        if (now >= 0 && (now == row || now != before)) ReportRowEntered(now, before);
    }

    // Makes `index` current without selecting or entering it, as the focus arriving does in a
    // view with no current row: the outlined row the first key steps from.
    void OutlineQuietly(const QModelIndex& index) {
        MoveQuietly(
            [&] { this->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate); });
        outlined_ = index.isValid() ? index.row() : -1;
    }

    // While the focus arriving makes a row current: a view that moves it on by itself (to
    // another cell of the row) moves it without selecting, as Qt outlines it.
    bool Arriving() const { return arriving_; }

    void focusInEvent(QFocusEvent* event) override {
        const bool had = this->currentIndex().isValid();
        // The focus may arrive inside a press that moves quietly itself (a press that gives it).
        const bool quiet = std::exchange(quiet_, true);
        arriving_ = true;
        View::focusInEvent(event);
        arriving_ = false;
        quiet_ = quiet;
        if (!had && this->currentIndex().isValid()) outlined_ = this->currentIndex().row();
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            View::mousePressEvent(event);
            return;
        }
        PressRow(this->indexAt(event->position().toPoint()).row(),
                 [&] { View::mousePressEvent(event); });
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int outlined = outlined_;
        View::keyPressEvent(event);
        if (outlined >= 0 && outlined_ == outlined && IsGridNavigationKey(*event) &&
            this->currentIndex().row() == outlined) {
            outlined_ = -1;
            // The view selects a row its keys move onto; the outlined row, left current, is
            // selected here, so that it shows picked like any other.
            this->selectionModel()->select(this->currentIndex(),
                                           this->selectionCommand(this->currentIndex(), event));
            ReportRowEntered(outlined, outlined);
        }
    }

  private:
    bool quiet_ = false;
    bool arriving_ = false;
    // The row the focus arriving made current, while no row has been entered since.
    int outlined_ = -1;
};

}  // namespace qorvane
