/*
 * Shows the snapshots kept in the application state as a table in which row r stands for entry r,
 * a newly taken one at row 0. The state owns the list and the grid only mirrors it: a taken
 * snapshot inserts one row through the `SnapshotTaken` hook, while a paste, or an activation that
 * finds a different count, rebuilds the rows. The Edit menu and the Ctrl letters end in the same
 * methods.
 */
#include "tools/ui/snap.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cctype>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_shell.h"
#include "tools/snapshots.h"

namespace qorvane {

namespace {

constexpr const char* kWindowName = "SNAP";

constexpr const char* kStyle = R"(
qorvane--SNAP { background: #e9edf1; }
QTableWidget { background: #ffffff; gridline-color: #c9d1da; selection-background-color: #cfe0f3;
               selection-color: #10161d; font-family: monospace; }
QHeaderView::section { background: #dde3ea; border: 0; border-right: 1px solid #c9d1da;
                       padding: 2px 6px; }
QStatusBar { background: #dde3ea; }
)";

}  // namespace

SNAP::SNAP(AppState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("SNAP"));
    setWindowTitle(QStringLiteral("Snapshots"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));
    // Arms one hiding close. `closeEvent` and the loss of activation both clear it, and no other
    // method here sets it again, so a later close unloads the window.
    state_.tools.snapshots.SnapshotsWindowHideOnClose = 1;

    menuBar_ = new QMenuBar(this);
    QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
    AutoAudition = options->addAction(QStringLiteral("&Auto Audition"));
    AutoAudition->setCheckable(true);
    AutoAudition->setChecked(true);
    // The tick is set before `toggled` is connected, so the state has to be set by hand.
    state_.tools.snapshots.AutoAudition = true;
    connect(AutoAudition, &QAction::toggled, this,
            [this](bool on) { state_.tools.snapshots.AutoAudition = on; });
    ClearSnapsEntry = options->addAction(QStringLiteral("&Clear Snaps"));
    connect(ClearSnapsEntry, &QAction::triggered, this, &SNAP::ClearSnaps);

    // The Ctrl letters are shown, not bound: they reach MENUSHORT through the key router.
    EditMenu = menuBar_->addMenu(QStringLiteral("&Edit"));
    CopyEntry = EditMenu->addAction(QStringLiteral("&Copy\tCtrl+C"));
    PasteEntry = EditMenu->addAction(QStringLiteral("&Paste\tCtrl+V"));
    RenameEntry = EditMenu->addAction(QStringLiteral("&Rename\tCtrl+N"));
    connect(CopyEntry, &QAction::triggered, this, &SNAP::CopyCurrent);
    connect(PasteEntry, &QAction::triggered, this, &SNAP::PasteTop);
    connect(RenameEntry, &QAction::triggered, this, &SNAP::StartRename);
    connect(EditMenu, &QMenu::aboutToShow, this, &SNAP::UpdateEditMenu);

    SnGrid = new QTableWidget(0, 2, this);
    SnGrid->setObjectName(QStringLiteral("SnGrid"));
    SnGrid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Name")});
    SnGrid->verticalHeader()->hide();
    SnGrid->setColumnWidth(0, 40);
    SnGrid->horizontalHeader()->setStretchLastSection(true);
    // The table's own editor stays off, because a rename has to go through `RenText` and
    // `RenameSnapshot` to reach the list.
    SnGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SnGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SnGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    SnGrid->verticalHeader()->setDefaultSectionSize(20);
    connect(SnGrid, &QTableWidget::cellClicked, this, [this](int row, int) { GridClicked(row); });
    connect(SnGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { StartRename(); });
    connect(SnGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int oldRow, int oldColumn) {
                auto bold = [this](int r, int c, bool on) {
                    // The item can be missing, as for the old cell (-1, -1) at the first selection
                    // or after its row was removed.
                    if (QTableWidgetItem* item = SnGrid->item(r, c)) {
                        QFont f = item->font();
                        f.setBold(on);
                        item->setFont(f);
                    }
                };
                bold(oldRow, oldColumn, false);
                bold(row, column, true);
            });

    RenText = new QLineEdit(this);
    RenText->setObjectName(QStringLiteral("RenText"));
    RenText->hide();
    connect(RenText, &QLineEdit::editingFinished, this, &SNAP::CommitRename);
    // The callback forgets the pending row, so an `editingFinished` that follows stores nothing.
    KeepRenameKeys(RenText, [this] { renameRow_ = -1; });

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(SnGrid);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar);
    resize(230, 360);
}

void SNAP::ActivateSnapshots() {
    SnapshotsState& s = state_.tools.snapshots;
    s.SnapshotsGridLive = true;
    // Only the counts are compared: 4 snapshots against 3 rows refill the grid, while equal counts
    // leave it as it is.
    if (SnGrid->rowCount() != static_cast<int>(s.SnapshotList.size())) RefillGrid();
}

void SNAP::RefillGrid() {
    const int count = static_cast<int>(state_.tools.snapshots.SnapshotList.size());
    // Painting is held back until the rows are complete. They are numbered from 0, which also
    // replaces the `---` of inserted rows.
    SnGrid->setUpdatesEnabled(false);
    SnGrid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        SetRow(r, QString::number(r), NameText(SnapshotName(state_, r)));
    SnGrid->setUpdatesEnabled(true);
}

void SNAP::InsertSnapshotRow() {
    // The list must already hold the new snapshot at index 0, as its name is read from there. Rows
    // beyond the list's size go from the bottom: if the list stays at 10 entries, the insert makes
    // 11 rows and the last is removed.
    SnGrid->insertRow(0);
    SetRow(0, QStringLiteral("---"), NameText(SnapshotName(state_, 0)));
    const int count = static_cast<int>(state_.tools.snapshots.SnapshotList.size());
    while (SnGrid->rowCount() > count) SnGrid->removeRow(SnGrid->rowCount() - 1);
}

// The table takes ownership of the items and deletes those they replace.
void SNAP::SetRow(int row, const QString& index, const QString& name) {
    auto* number = new QTableWidgetItem(index);
    number->setTextAlignment(Qt::AlignCenter);
    SnGrid->setItem(row, 0, number);
    SnGrid->setItem(row, 1, new QTableWidgetItem(name));
}

int SNAP::CurrentRow() const {
    if (SnGrid->rowCount() == 0) return -1;
    return SnGrid->currentRow();
}

void SNAP::GridClicked(int row) {
    if (row < 0 || row != CurrentRow()) return;
    AuditionSnapshot(state_, row);
}

void SNAP::CopyCurrent() {
    const int row = CurrentRow();
    if (row >= 0) CopySnapshot(state_, row);
}

void SNAP::PasteTop() {
    if (PasteSnapshot(state_)) RefillGrid();
}

void SNAP::StartRename() {
    const int row = CurrentRow();
    if (row < 0 || !SnGrid->item(row, 1)) return;
    // Remembered now, because a click on another row changes the current row and also ends the
    // edit; the name must still go to this one.
    renameRow_ = row;
    SnGrid->setCurrentCell(row, 1);
    ShowRenameBox(RenText, SnGrid, SnGrid->item(row, 1)->text());
}

void SNAP::CommitRename() {
    // Enter and the loss of focus both end the rename; only the first one commits.
    if (renameRow_ < 0) return;
    const int row = renameRow_;
    // Cleared before the box is hidden, since hiding it takes the focus away and can raise
    // `editingFinished` again.
    renameRow_ = -1;
    // The cell shows the name that `RenameSnapshot` returns, not the typed text; an empty return
    // leaves the cell as it was.
    const std::string name = RenameSnapshot(state_, row, RenText->text().toLatin1().toStdString());
    if (QTableWidgetItem* item = SnGrid->item(row, 1); item && !name.empty())
        item->setText(NameText(name));
    RenText->hide();
    SnGrid->setFocus();
}

void SNAP::ClearSnaps() {
    ClearSnapshots(state_);
    SnGrid->setRowCount(0);
}

// Affects the menu entries only. `MENUSHORT` calls the methods directly, so `CopyCurrent` and
// `StartRename` test the row themselves. Paste depends on the program clipboard, not on a row.
void SNAP::UpdateEditMenu() {
    const bool row = CurrentRow() >= 0;
    CopyEntry->setEnabled(row);
    RenameEntry->setEnabled(row);
    PasteEntry->setEnabled(state_.clipboards.ProgramClipboard.present != 0);
}

void SNAP::MENUSHORT(int key) {
    // Both cases of a letter work: 'C' (67) becomes 'c' (99). Other keys do nothing.
    switch (std::tolower(key)) {
        case 'c':
            return CopyCurrent();
        case 'v':
            return PasteTop();
        case 'n':
            return StartRename();
        default:
            return;
    }
}

void SNAP::changeEvent(QEvent* event) {
    switch (ActivationOf(this, event)) {
        case Activation::Activated:
            ActivateSnapshots();
            break;
        case Activation::Deactivated:
            state_.tools.snapshots.SnapshotsWindowHideOnClose = 0;
            break;
        case Activation::None:
            break;
    }
    QWidget::changeEvent(event);
}

void SNAP::closeEvent(QCloseEvent* event) {
    // A rename still open is committed before the window goes.
    if (RenText->isVisible()) CommitRename();
    SnapshotsState& s = state_.tools.snapshots;
    // With the flag at 1 the event is ignored, so the window lives on hidden; at 0 the close goes
    // through, and `WA_DeleteOnClose` has the window deleted.
    if (s.SnapshotsWindowHideOnClose == 1) {
        s.SnapshotsWindowHideOnClose = 0;
        hide();
        event->ignore();
        return;
    }
    // Unloaded: the window goes once the event loop deletes it, and is no longer the one shown.
    setProperty("unloaded", true);
    QWidget::closeEvent(event);
}

void SNAP::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// A hidden window is found too, so it is shown again rather than built twice. One marked unloaded
// is skipped, as it stays in Qt's list until deleted.
SNAP* FindSnapshotsWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<SNAP*>(widget); window && !window->property("unloaded").toBool())
            return window;
    return nullptr;
}

}  // namespace

void InstallSnapshotsWindow(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    h.TakeSnapshot = WithAppState(state, [](AppState& s) { TakeSnapshot(s); });
    // The shell is held by reference and must outlive the hook.
    h.ShowSnapshotsWindow = WithAppState(state, [&shell](AppState& s) {
        SNAP* window = FindSnapshotsWindow();
        if (!window) {
            window = new SNAP(s, shell.MainWindow());
            // A close after the first unloads the window; the list stays in the state.
            window->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow(kWindowName, window);
        }
        window->show();
        window->raise();
        window->activateWindow();
        // Activation refills the grid; done here too, so that a window manager that does not
        // hand over the focus still shows every snapshot.
        window->ActivateSnapshots();
    });
    // With no window this does nothing; the snapshot list is in the state, and the next window
    // fills its grid from there.
    h.SnapshotTaken = [](CoreState&) {
        if (SNAP* window = FindSnapshotsWindow()) window->InsertSnapshotRow();
    };
}

}  // namespace qorvane
