#include "core/ui/window_helpers.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <algorithm>

#include "core/shared_helpers.h"

namespace qorvane {

QString NameText(std::string_view name) {
    return QString::fromStdString(Utf8Name(name));
}

QString NameLinesText(std::string_view text) {
    QStringList lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') --length;
        lines << NameText(text.substr(start, length));
        start = end + 1;
    }
    return lines.join(QLatin1Char('\n'));
}

void ShowRenameBox(QLineEdit* box, QTableView* grid, const QString& text) {
    if (!box || !grid || !grid->model()) return;
    const QModelIndex current = grid->currentIndex();
    int row = current.isValid() ? current.row() : -1;
    int column = current.isValid() ? current.column() : -1;
    QRect cell = grid->visualRect(grid->model()->index(qMax(row, 0), qMax(column, 0)));
    // The cell's rectangle is in the grid's viewport; bring it into the box's parent.
    QPoint topLeft = grid->viewport()->mapTo(box->parentWidget() ? box->parentWidget() : grid,
                                             cell.topLeft());
    box->setGeometry(QRect(topLeft, cell.size()));
    box->setText(text);
    box->setProperty("tag", QString::number(row));
    box->raise();
    box->show();
    box->setFocus();
    box->selectAll();
}

bool ShowCellRenameBox(QTableView* grid, QLineEdit* box) {
    if (!grid || !box) return false;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.column() != 1) return false;
    ShowRenameBox(box, grid, current.data(Qt::DisplayRole).toString());
    return true;
}

void ShowCaptionRenameBox(QWidget* control, QLineEdit* box, const QString& caption) {
    if (!control || !box) return;
    QRect place = control->geometry();
    QWidget* from = control->parentWidget();
    QWidget* to = box->parentWidget();
    if (from && to && from != to) place.moveTopLeft(to->mapFromGlobal(from->mapToGlobal(place.topLeft())));
    box->setGeometry(place);
    box->setText(caption.right(16));
    box->raise();
    box->show();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

namespace {

class RenameKeys : public QObject {
  public:
    RenameKeys(QLineEdit* box, std::function<void()> cancelled)
        : QObject(box), box_(box), cancelled_(std::move(cancelled)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Claimed: no shortcut or menu entry of the window answers a key typed here.
                event->accept();
                return true;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // The window forgets the rename first: the box losing the focus as it hides
                    // ends nothing then.
                    const QSignalBlocker quiet(box_);
                    if (cancelled_) cancelled_();
                    box_->hide();
                    event->accept();
                    return true;
                }
                // The box's own handling, and no further: a key it leaves (Enter, a function
                // key) would go on to the window and play a note or close the window. (A
                // release goes on: it ends no more than a note that never began.)
                static_cast<QObject*>(box_)->event(event);
                event->accept();
                return true;
            default:
                return false;
        }
    }

  private:
    QLineEdit* box_;
    std::function<void()> cancelled_;
};

}  // namespace

void KeepRenameKeys(QLineEdit* box, std::function<void()> cancelled) {
    if (!box) return;
    box->installEventFilter(new RenameKeys(box, std::move(cancelled)));
}

void SetUpItemGrid(QTableView& grid) {
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(19);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setShowGrid(false);
    grid.setWordWrap(false);
    grid.setAcceptDrops(true);
    grid.setDragDropMode(QAbstractItemView::DropOnly);
    grid.viewport()->setAcceptDrops(true);
    grid.setFocusPolicy(Qt::StrongFocus);
}

bool IsGridNavigationKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

void ShowWindowOnTop(QWidget* window) {
    if (!window) return;
    // Changing the flag takes the window off the screen; a window that was there comes back
    // where it was. One never shown has no place of its own yet: the window manager gives it
    // one (a default geometry put back here would put its title bar above the screen).
    const bool placed = window->testAttribute(Qt::WA_WState_Created) &&
                        window->testAttribute(Qt::WA_WState_ExplicitShowHide);
    const QRect place = window->geometry();
    window->hide();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (placed) window->setGeometry(place);
    window->show();
}

void PlaceFrameOver(QWidget* control, QWidget* frame) {
    if (!control || !frame) return;
    QRect place = control->geometry();
    // A control inside a box of the same window: its place in the frame's parent.
    QWidget* from = control->parentWidget();
    QWidget* to = frame->parentWidget();
    if (from && to && from != to) place.moveTopLeft(from->mapTo(to->window(), place.topLeft()) -
                                                    to->mapTo(to->window(), QPoint(0, 0)));
    frame->setGeometry(place);
    frame->raise();
    frame->show();
}

void FitFrameToCaption(QGroupBox& frame, int leastWidth) {
    // The caption's font is the style sheet's.
    frame.ensurePolished();
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.rect = QRect(0, 0, QWIDGETSIZE_MAX / 2, frame.height());
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxLabel, &frame);
    frame.setMinimumWidth(std::max({leastWidth, frame.minimumSizeHint().width(),
                                    2 * caption.left() + caption.width()}));
}

}  // namespace qorvane
