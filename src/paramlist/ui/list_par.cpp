/*
 * Shows the parameter list of a mode as two linked tables and sends the values a user picks there.
 * Refresh empties both tables, has the shared list brought up to date and lets AddGroupRow write
 * it group by group, with hidden cells that tie a table row to its group and list entry. A click
 * reads these cells, looks the entry up again and hands a value to SetShownListValue, whose answer
 * decides between a full rebuild and rewriting one group's texts. The mode on show is kept in the
 * shared ListMode, which Activate compares with the current mode.
 */
#include "paramlist/ui/list_par.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_shell.h"
#include "paramlist/mode_lists.h"
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_window.h"

namespace qorvane {

namespace {

constexpr const char* kWindowName = "ListPar";

// Column widths of PGrid in pixels; the SETTING column is wide enough for effect and program
// names, and the last column is the chooser's width.
constexpr int kTitleWidth = 170, kNameWidth = 170, kValueWidth = 52, kSettingWidth = 240,
              kSendWidth = 70;
constexpr int kGroupListWidth = 200;

// In a Qt style sheet a namespace is joined to its class with two dashes, so the first selector
// matches qorvane::ListPar and has to follow any renaming.
constexpr const char* kStyle = R"(
qorvane--ListPar { background: #e9edf1; }
QTableWidget { background: #ffffff; gridline-color: #d5dbe2; selection-background-color: #cfe0f3;
               selection-color: #10161d; }
QHeaderView::section { background: #dde3ea; border: 0; border-right: 1px solid #c9d1da;
                       padding: 2px 6px; font-weight: bold; }
)";

// The list's texts are UTF-8, as the effect units' texts are (the degree mark).
QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// currentCellChanged reports row and column -1 when there is no previous or current cell, and the
// grid has no item there, so null is accepted.
void SetBold(QTableWidgetItem* item, bool bold) {
    if (!item) return;
    QFont f = item->font();
    f.setBold(bold);
    item->setFont(f);
}

// A cell that was never set has no item and reads as empty text. This is the case for the hidden
// cells of header rows and the last column of parameter rows.
QString CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

ListPar::ListPar(AppState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QString::fromLatin1(kWindowName));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));

    MGrid = new QTableWidget(0, 2, this);
    MGrid->setObjectName(QStringLiteral("MGrid"));
    MGrid->setHorizontalHeaderLabels({QStringLiteral("GROUP"), QString()});
    // The hidden column holds the count of PGrid rows up to and including the group's header row,
    // which GroupClicked turns into a scroll position.
    MGrid->setColumnHidden(1, true);
    MGrid->horizontalHeader()->setStretchLastSection(true);
    MGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MGrid->verticalHeader()->hide();
    MGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MGrid->setFixedWidth(kGroupListWidth);
    MGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MGrid->verticalHeader()->setDefaultSectionSize(22);

    PGrid = new QTableWidget(0, ColumnCount, this);
    PGrid->setObjectName(QStringLiteral("PGrid"));
    PGrid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("GROUP"),
                                      QStringLiteral("PARAMETER"), QStringLiteral("VAL"),
                                      QStringLiteral("SETTING"), QString()});
    PGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PGrid->setColumnHidden(GroupColumn, true);
    PGrid->setColumnHidden(RowColumn, true);
    PGrid->setColumnWidth(TitleColumn, kTitleWidth);
    PGrid->setColumnWidth(NameColumn, kNameWidth);
    PGrid->setColumnWidth(ValueColumn, kValueWidth);
    PGrid->setColumnWidth(SettingColumn, kSettingWidth);
    PGrid->setColumnWidth(SendColumn, kSendWidth);
    PGrid->verticalHeader()->hide();
    PGrid->verticalHeader()->setDefaultSectionSize(22);
    PGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row a scroll step, so that the top row is the scroll position.
    PGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // Being a child of the viewport, the chooser can take the rectangle from visualItemRect as its
    // geometry without converting coordinates.
    ComboX = new QComboBox(PGrid->viewport());
    ComboX->setObjectName(QStringLiteral("ComboX"));
    ComboX->setMaxVisibleItems(20);
    ComboX->hide();

    Command1 = new QPushButton(QStringLiteral("Refresh"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(MGrid);
    grids->addWidget(PGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 8, 8);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(kGroupListWidth + kTitleWidth + kNameWidth + kValueWidth + kSettingWidth + kSendWidth +
               40,
           560);

    connect(Command1, &QPushButton::clicked, this, &ListPar::Refresh);
    connect(MGrid, &QTableWidget::cellClicked, this, [this](int row, int) { GroupClicked(row); });
    connect(MGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                SetBold(MGrid->item(previousRow, previousColumn), false);
                SetBold(MGrid->item(row, column), true);
            });
    connect(PGrid, &QTableWidget::cellClicked, this, &ListPar::RowClicked);
    // The chooser is placed for the cell's position at the moment of the click, so scrolling in
    // either direction puts it away.
    connect(PGrid->verticalScrollBar(), &QScrollBar::valueChanged, ComboX, &QWidget::hide);
    connect(PGrid->horizontalScrollBar(), &QScrollBar::valueChanged, ComboX, &QWidget::hide);
    // activated follows a choice by the user and not setCurrentIndex, so preparing the chooser in
    // RowClicked sends nothing.
    connect(ComboX, &QComboBox::activated, this, &ListPar::ValueChosen);

    state_.paramLists.window.Shown = true;
    Refresh();
    Activate();
}

ListPar::~ListPar() {
    state_.paramLists.window.Shown = false;
}

void ListPar::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) Activate();
    QWidget::changeEvent(event);
}

// -1 stands for a mode without a list, so moving from a mode with a list to one without also
// counts as a difference and empties the table.
void ListPar::Activate() {
    setWindowTitle(Text(ParameterListCaption(state_.CurrentMode)));
    const std::optional<ModeList> m = ModeListOf(state_, state_.CurrentMode);
    if (state_.paramLists.window.ListMode != (m ? m->mode : -1)) Refresh();
}

// The order matters: the scroll position is read and the chooser put away before the rows go, and
// the list is brought up to date before AddGroupRow reads it.
void ListPar::Refresh() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int top = PGrid->verticalScrollBar()->value();
    ComboX->hide();
    chooserRow_ = -1;
    MGrid->setRowCount(0);
    PGrid->setRowCount(0);
    PGrid->clearSpans();
    // Painting is held back while rows are inserted one by one. A return added between here and
    // the end would leave the grid frozen and the wait cursor in place.
    PGrid->setUpdatesEnabled(false);
    RefreshParameterListWindow(state_);
    if (const std::optional<ModeList> m = ModeListOf(state_, state_.paramLists.window.ListMode))
        for (int group : ListGroups(*m)) AddGroupRow(group);
    PGrid->verticalScrollBar()->setValue(top);
    PGrid->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Appends one group to both grids. With empty grids, a group of entries 40 to 42 puts its header
// in PGrid row 0 and the entries in rows 1 to 3, and the next header goes to row 4. An unknown
// group adds nothing.
void ListPar::AddGroupRow(int group) {
    const std::optional<ModeList> m = ModeListOf(state_, state_.paramLists.window.ListMode);
    const GroupHeaderRow* header = m ? m->list->Header(group) : nullptr;
    if (!header) return;
    const QString title = Text(header->title);
    const int groupRow = MGrid->rowCount();
    MGrid->insertRow(groupRow);
    MGrid->setItem(groupRow, 0, Cell(title));

    int row = PGrid->rowCount();
    PGrid->insertRow(row);
    auto* titleCell = Cell(title);
    SetBold(titleCell, true);
    titleCell->setBackground(QColor(0xee, 0xf2, 0xf6));
    PGrid->setItem(row, TitleColumn, titleCell);
    PGrid->setSpan(row, TitleColumn, 1, 2);  // long titles reach into the PARAMETER column
    for (int c : {ValueColumn, SettingColumn, SendColumn}) {
        auto* blank = Cell(QString());
        blank->setBackground(QColor(0xee, 0xf2, 0xf6));
        PGrid->setItem(row, c, blank);
    }
    // Taken after the header row is inserted and before its parameter rows, so it is the header's
    // index plus one: a header in row 4 stores 5.
    MGrid->setItem(groupRow, 1, Cell(QString::number(PGrid->rowCount())));

    // lastRow is included. An entry the list has no row for takes no grid row either, so the entry
    // number cannot be worked out from the position and is stored in RowColumn.
    for (int entry = header->firstRow; entry <= header->lastRow; ++entry) {
        const ParameterListRow* r = m->list->Row(entry);
        if (!r) continue;
        row = PGrid->rowCount();
        PGrid->insertRow(row);
        PGrid->setItem(row, GroupColumn, Cell(QString::number(group)));
        PGrid->setItem(row, RowColumn, Cell(QString::number(entry)));
        PGrid->setItem(row, NameColumn, Cell(Text(r->name)));
        PGrid->setItem(row, ValueColumn, Cell(QString::number(r->value), Qt::AlignHCenter));
        PGrid->setItem(row, SettingColumn, Cell(Text(r->display)));
    }
}

// Rewrites the texts in place, which leaves the scroll position and the chooser as they are.
// Header rows have no group cell and so do not match.
void ListPar::ShowGroupValues(int group) {
    const std::optional<ModeList> m = ModeListOf(state_, state_.paramLists.window.ListMode);
    if (!m) return;
    const QString id = QString::number(group);
    for (int row = 0; row < PGrid->rowCount(); ++row) {
        if (CellText(PGrid, row, GroupColumn) != id) continue;
        const ParameterListRow* r = m->list->Row(EntryOfRow(row));
        if (!r) continue;
        PGrid->item(row, ValueColumn)->setText(QString::number(r->value));
        PGrid->item(row, SettingColumn)->setText(Text(r->display));
    }
}

// Gives -1 for a header row, whose hidden cell is empty and does not convert to a number;
// RowClicked counts on the list having no row for it.
int ListPar::EntryOfRow(int row) const {
    bool ok = false;
    const int entry = CellText(PGrid, row, RowColumn).toInt(&ok);
    return ok ? entry : -1;
}

void ListPar::GroupClicked(int row) {
    bool ok = false;
    const int headerRows = CellText(MGrid, row, 1).toInt(&ok);
    // The grid scrolls by whole rows, so the header's row index is also the scroll value that
    // brings it to the top.
    if (ok) PGrid->verticalScrollBar()->setValue(headerRows - 1);
}

void ListPar::RowClicked(int row, int column) {
    ComboX->hide();
    chooserRow_ = -1;
    const std::optional<ModeList> m = ModeListOf(state_, state_.paramLists.window.ListMode);
    const ParameterListRow* r = m ? m->list->Row(EntryOfRow(row)) : nullptr;
    if (!r) return;  // a group header row, or nothing shown
    if (column == SettingColumn) {
        // A row without an address is never sent, so it offers no values.
        if (!r->parameter || r->maximum < r->minimum) return;
        ComboX->clear();
        QStringList values;
        values.reserve(r->maximum - r->minimum + 1);
        for (int v = r->minimum; v <= r->maximum; ++v) values.push_back(QString::number(v));
        ComboX->addItems(values);
        // Item 0 stands for the minimum: with a range of -99 to 99, the value -96 selects item 3.
        // ValueChosen adds the minimum back.
        ComboX->setCurrentIndex(r->value - r->minimum);
        const QRect cell = PGrid->visualItemRect(PGrid->item(row, SettingColumn));
        const int width = PGrid->columnWidth(SendColumn);
        // QRect::right() is the last pixel inside the cell, hence the + 1. A cell 240 wide at x
        // 340 ends at 579, so a chooser 70 wide starts at 510 and ends at 579 as well.
        ComboX->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());
        // Set only after the early returns above, so ValueChosen finds a row only when the chooser
        // was filled for it.
        chooserRow_ = row;
        ComboX->show();
        ComboX->setFocus();
    } else if (column == SendColumn && !CellText(PGrid, row, ValueColumn).isEmpty()) {
        const int entry = EntryOfRow(row);
        if (SetShownListValue(state_, entry, r->value))
            Refresh();
        else
            ShowGroupValues(CellText(PGrid, row, GroupColumn).toInt());
    }
}

// Works on the row the chooser was opened for, not on the grid's current cell. When no rebuild
// follows, the chooser stays open and another value can be picked for the same row.
void ListPar::ValueChosen(int index) {
    const int row = chooserRow_;
    const std::optional<ModeList> m = ModeListOf(state_, state_.paramLists.window.ListMode);
    const ParameterListRow* r = m && row >= 0 ? m->list->Row(EntryOfRow(row)) : nullptr;
    if (!r || index < 0) return;
    if (SetShownListValue(state_, EntryOfRow(row), r->minimum + index)) {
        Refresh();  // the slot's effect rows changed with its type
        return;
    }
    ShowGroupValues(CellText(PGrid, row, GroupColumn).toInt());
}

void InstallParameterListWindow(AppState& state, WindowShell& shell) {
    // The hook keeps this pointer alive after the function returns. The QPointer turns null when
    // the closed window is deleted, so the next showing makes a new one.
    auto window = std::make_shared<QPointer<ListPar>>();
    // The shell is captured by reference and has to outlive the hook.
    state.hooks.ShowParameterListWindow = WithAppState(state, [&shell, window](AppState& s) {
        // An open window is raised instead of made twice. The Activate at the end brings it up to
        // date even if it was already active and gets no activation event.
        if (!*window) {
            *window = new ListPar(s, shell.MainWindow());
            (*window)->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow(kWindowName, *window);
        }
        (*window)->showNormal();
        (*window)->raise();
        (*window)->activateWindow();
        (*window)->Activate();
    });
}

}  // namespace qorvane
