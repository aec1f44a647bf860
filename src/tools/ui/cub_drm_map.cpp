/*
 * Shows the drum map held in the application state as a grid and passes each edit on to the drum
 * map engine. Choosing a template makes the engine build the map, after which Display_DrumM
 * rebuilds every cell; later edits refresh only the rows they touch. Clicks store the row and
 * column that the popups and the edit box work on afterwards, so those two fields link the mouse
 * handlers to the edits. The engine's cell edit runs alongside the edit box: OpenEditBox begins it
 * and HideEditBox ends it. Closing the window releases a sounding note and clears the map.
 */
#include "tools/ui/cub_drm_map.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/files/file_kinds.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/window_helpers.h"
#include "tools/drum_map_editor.h"

namespace qorvane {

namespace {

// Divides the widths of the column table into pixels. The division drops the remainder: a width of
// 100 gives 8 pixels, and one below 12 gives 0, which hides the column.
constexpr int TwipsPerPixel = 12;
constexpr int RowHeight = 17;

// Tests one unbroken range, so the four level columns must keep consecutive numbers from Level1 to
// Level4.
bool IsLevelColumn(int column) {
    return column >= DrumMapColumn::Level1 && column <= DrumMapColumn::Level4;
}

// In a Qt style sheet the `::` of a namespaced class is written `--`. The names after `#` must
// match the object names set below, or their rules stop applying.
constexpr const char* Style = R"(
qorvane--CubDrmMap { background: #e8ebf1; }
QTableWidget { background: #ffffff; color: #14161c; gridline-color: #c4cad6;
               border: 1px solid #9aa3b5; selection-background-color: #c9d8f2;
               selection-color: #14161c; }
QTableWidget::item { padding: 0px 1px; }
QTableWidget#GL { background: #d5dae4; color: #2b3550; font-weight: bold; }
QLineEdit#ReText { border: 1px solid #3a5fa8; padding: 0 2px; }
QLabel#Empty { color: #4a5468; font-size: 10pt; padding: 24px; }
)";

// A grid with fixed columns of the given widths and rows of one height, without headers.
void SetUpGrid(QTableWidget* grid) {
    grid->setColumnCount(DrumMapColumn::Count);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    // Without this the header would widen narrow columns to the style's own minimum section size.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The grid never holds the focus, so keys go to the window and not to the table's own cell
    // navigation.
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    const auto& columns = DrumMapColumns();
    for (int c = 0; c < DrumMapColumn::Count; ++c) {
        const int width = columns[static_cast<size_t>(c)].width / TwipsPerPixel;
        grid->setColumnWidth(c, width);
        grid->setColumnHidden(c, width == 0);
    }
}

}  // namespace

CubDrmMap::CubDrmMap(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("CubDrmMap"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    // A QWidget subclass paints the background from its style sheet only with this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowTitle(QStringLiteral("Cubase Drum Map Editor"));
    setStyleSheet(QString::fromLatin1(Style));
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);

    // A new window holds no map until a template is chosen.
    state_.tools.drumMap = DrumMapEditorState{};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 10, 8);
    column->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    column->setMenuBar(menuBar_);
    // The layout lines below need both grids to exist already.
    BuildGrids();
    column->addWidget(gl_);
    column->addWidget(grid_, 1);
    // Until a template is chosen the window says how to make a map.
    empty_ = new QLabel(QStringLiteral("No drum map yet.\n\nChoose a template from the "
                                       "\"Create Cubase Drum Map\" menu to make one from the "
                                       "current drum kit."),
                        this);
    empty_->setObjectName(QStringLiteral("Empty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    column->addWidget(empty_, 1);
    BuildMenus();

    int width = 0;
    for (const DrumMapColumnSpec& c : DrumMapColumns()) width += c.width / TwipsPerPixel;
    // The extra 40 pixels take in the side margins of 6 and 10 and leave 24 for the grid's frame
    // and its vertical scroll bar.
    resize(width + 40, 560);
}

CubDrmMap::~CubDrmMap() = default;

// Makes the title row and the map grid as two tables with the same column setup, so the titles
// stay in place while the map scrolls. The edit box is made last, as a child of the map grid's
// viewport.
void CubDrmMap::BuildGrids() {
    gl_ = new QTableWidget(1, DrumMapColumn::Count, this);
    gl_->setObjectName(QStringLiteral("GL"));
    SetUpGrid(gl_);
    gl_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row of 17 pixels plus the 1 pixel border above and below it, 19 in all.
    gl_->setFixedHeight(RowHeight + 2);
    const auto& columns = DrumMapColumns();
    for (int c = 0; c < DrumMapColumn::Count; ++c) {
        auto* item = new QTableWidgetItem(QString::fromLatin1(columns[static_cast<size_t>(c)].title));
        item->setTextAlignment(Qt::AlignCenter);
        gl_->setItem(0, c, item);
    }

    grid_ = new QTableWidget(0, DrumMapColumn::Count, this);
    grid_->setObjectName(QStringLiteral("Grid"));
    SetUpGrid(grid_);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->hide();  // until a template is chosen
    // Mouse events of a table arrive at its viewport, so a filter on the table itself would miss
    // the presses that audition notes.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this, &CubDrmMap::CellClicked);
    // The box is given its place only in OpenEditBox, so scrolling ends the edit.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { HideEditBox(); });

    // As a child of the viewport the box shares its coordinates, and visualItemRect can be used as
    // its geometry unchanged.
    reText_ = new QLineEdit(grid_->viewport());
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->hide();
    reText_->installEventFilter(this);
    // Esc ends the cell's edit, not the window, and leaves the cell as it was.
    KeepRenameKeys(reText_, [this] {
        // The engine says which row it restored. A negative row refreshes nothing, since the loop
        // in RefreshRows then ends before its first step.
        const int row = GiveUpDrumMapCellEdit(state_);
        RefreshRows(row, row);
    });
    connect(reText_, &QLineEdit::textChanged, this, &CubDrmMap::EditBoxChanged);
    // Enter has nothing left to store: EditBoxChanged has already applied the text at each change.
    connect(reText_, &QLineEdit::returnPressed, this, [this] { HideEditBox(); });
}

// Adds the entry and files its action under a path for MenuEntry. A path used twice would keep
// only the later action, so entries that share menu and caption need a `path` of their own.
QAction* CubDrmMap::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                             std::function<void()> run, const QString& path) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    entries_[path.isEmpty() ? MenuEntryPath(menu, caption) : path] = action;
    return action;
}

QAction* CubDrmMap::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

void CubDrmMap::BuildMenus() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    AddEntry(file, QStringLiteral("&Save Cubase Drum Map As..."), QStringLiteral("Ctrl+S"),
             [this] { Save(); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("&Exit"), QStringLiteral("Esc"), [this] { close(); });
    // An open cell edit ends before the menu shows, so its commands find no edit under way.
    connect(file, &QMenu::aboutToShow, this, &CubDrmMap::HideEditBox);

    QMenu* create = menuBar_->addMenu(QStringLiteral("&Create Cubase Drum Map"));
    const std::array<DrumMapTemplate, 3> which{DrumMapTemplate::Gm64, DrumMapTemplate::Gm88,
                                               DrumMapTemplate::Expanded};
    for (size_t i = 0; i < which.size(); ++i) {
        const QString caption = NameText(DrumMapTemplateCaption(which[i]));
        // The template is captured by value, because the loop variable is gone by the time the
        // entry is chosen.
        templates_[i] =
            AddEntry(create, caption, QString(), [this, t = which[i]] { ChooseTemplate(t); });
        templates_[i]->setCheckable(true);
    }
    connect(create, &QMenu::aboutToShow, this, &CubDrmMap::HideEditBox);

    outputMenu_ = new QMenu(QStringLiteral("Output"), this);
    outputMenu_->addAction(QStringLiteral("(Depends on Cub Midi Setup)"))->setEnabled(false);
    outputMenu_->addSeparator();
    // AddChoices builds its paths from the menu's title, so these popups must have their titles
    // before the call.
    outputAll_ = AddChoices(outputMenu_, QStringLiteral("Midi Port %1"), 12, SetDrumMapPort);
    channelMenu_ = new QMenu(QStringLiteral("Channel"), this);
    channelAll_ = AddChoices(channelMenu_, QStringLiteral("Chn %1"), 16, SetDrumMapChannel);
}

// Fills `menu` with the items 1 to `count` and builds the submenu beside it. Both sets of entries
// call the same `set`, whose last argument tells one row (false) from every row down to the last
// (true).
QMenu* CubDrmMap::AddChoices(QMenu* menu, const QString& caption, int count,
                             void (*set)(AppState&, int, int, bool)) {
    // The items for the clicked row, then a submenu that applies them from it to the last row.
    auto* all = new QMenu(menu);
    for (int k = 1; k <= count; ++k) {
        const QString item = caption.arg(k);
        // clickedRow_ is read when the item is chosen, not when the menu is built, so one popup
        // serves every row.
        AddEntry(menu, item, QString(), [this, set, k] {
            set(state_, clickedRow_, k, false);
            RefreshRows(clickedRow_, clickedRow_);
        });
        // The submenu's caption names the clicked row, so its entries keep a path of their own.
        AddEntry(
            all, item, QString(),
            [this, set, k] {
                set(state_, clickedRow_, k, true);
                // The engine may have changed every row from the clicked one down, so all of those
                // are drawn again: with 64 rows and row 60 clicked, rows 60 to 63.
                RefreshRows(clickedRow_, grid_->rowCount() - 1);
            },
            menu->title() + "/Apply to All/" + item);
    }
    menu->addSeparator();
    menu->addMenu(all);
    return all;
}

void CubDrmMap::ChooseTemplate(DrumMapTemplate which) {
    HideEditBox();
    // Choosing a checkable entry toggles it, so choosing the current template again would clear
    // its mark; the loop sets all three marks afresh. It compares the position with the enum's
    // value, so the order in BuildMenus must match the values of DrumMapTemplate.
    for (size_t i = 0; i < templates_.size(); ++i)
        templates_[i]->setChecked(static_cast<int>(i) == static_cast<int>(which));
    ChooseDrumMapTemplate(state_, which);
    Display_DrumM();
}

// Rebuilds the grid from the state: the engine parses the map first, then each cell gets a new
// item, and RefreshRows fills in the texts.
void CubDrmMap::Display_DrumM() {
    // The qualifier is needed: the plain name would find this member and not the engine's
    // function.
    qorvane::Display_DrumM(state_);
    HideEditBox();
    grid_->hide();
    grid_->clearContents();
    const int rows = static_cast<int>(state_.tools.drumMap.rows.size());
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < DrumMapColumn::Count; ++c) {
            // RefreshRows and the edit code write into existing items, so every cell needs one,
            // even if its text stays empty.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == DrumMapColumn::Sound ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : Qt::AlignCenter);
            if (c == DrumMapColumn::Row) item->setBackground(QColor(0xd5, 0xda, 0xe4));
            grid_->setItem(r, c, item);
        }
    // With no rows this is RefreshRows(0, -1), which does nothing.
    RefreshRows(0, rows - 1);
    grid_->setVisible(rows > 0);
    empty_->setVisible(rows == 0);
}

// Reads the texts of the rows `from` to `to`, both included, from the state again. The range is
// cut to the grid, so -1 to 2 refreshes rows 0, 1 and 2, and a row beyond the end is skipped.
void CubDrmMap::RefreshRows(int from, int to) {
    for (int r = std::max(from, 0); r <= to && r < grid_->rowCount(); ++r) {
        const std::vector<std::string> texts = DrumMapRowTexts(state_, r);
        for (int c = 0; c < DrumMapColumn::Count && c < static_cast<int>(texts.size()); ++c)
            grid_->item(r, c)->setText(NameText(texts[static_cast<size_t>(c)]));
    }
}

// Runs after the event filter has auditioned the pressed cell. A name opens for typing at a single
// click, a channel or port opens its popup, and the levels wait for a double click.
void CubDrmMap::CellClicked(int row, int column) {
    clickedRow_ = row;
    clickedColumn_ = column;
    if (column == DrumMapColumn::Sound) {
        OpenEditBox(row, column);
    } else if (column == DrumMapColumn::Channel || column == DrumMapColumn::Output) {
        HideEditBox();
        QMenu* menu = column == DrumMapColumn::Channel ? channelMenu_ : outputMenu_;
        QMenu* all = column == DrumMapColumn::Channel ? channelAll_ : outputAll_;
        // The submenu serves every row, so its caption is set for the clicked row just before each
        // popup.
        all->setTitle(NameText(DrumMapApplyCaption(state_, row)));
        // popup returns at once. The choice arrives later and relies on clickedRow_ still holding
        // this row.
        menu->popup(QCursor::pos());
    }
}

void CubDrmMap::CellDoubleClicked(int row, int column) {
    clickedRow_ = row;
    clickedColumn_ = column;
    if (IsLevelColumn(column)) OpenEditBox(row, column);
}

void CubDrmMap::OpenEditBox(int row, int column) {
    QTableWidgetItem* item = grid_->item(row, column);
    if (!item) return;
    // Ends the edit of the previous cell in the engine. It must come before BeginDrumMapCellEdit,
    // or it would end the new edit instead.
    HideEditBox();
    clickedRow_ = row;
    clickedColumn_ = column;
    reText_->setGeometry(grid_->visualItemRect(item));
    // Set while hidden: opening the box changes nothing.
    reText_->setText(NameText(BeginDrumMapCellEdit(state_, row, column)));
    reText_->selectAll();
    reText_->show();
    reText_->setFocus();
}

// Applies every change of the text to the map at once and shows in the cell what the engine made
// of it, which may differ from what was typed.
void CubDrmMap::EditBoxChanged(const QString& text) {
    if (!reText_->isVisible()) return;
    QTableWidgetItem* item = grid_->item(clickedRow_, clickedColumn_);
    if (!item) return;
    // The engine takes one byte a character; characters outside Latin-1 are lost or replaced here.
    const std::string typed = text.toLatin1().toStdString();
    if (clickedColumn_ == DrumMapColumn::Sound) {
        item->setText(NameText(SetDrumMapName(state_, clickedRow_, typed)));
    } else if (IsLevelColumn(clickedColumn_)) {
        // When the engine corrects the box's text, setText calls this method again from inside.
        // That ends once no correction comes back or the text is already the same, since
        // textChanged is then not emitted.
        const DrumMapLevelEdit edit = SetDrumMapLevel(state_, clickedRow_, clickedColumn_, typed);
        item->setText(QString::number(edit.value));
        if (edit.boxText) reText_->setText(NameText(*edit.boxText));  // handled as a new change
    }
}

// Can be entered again while the box is hiding, because losing the focus leads here through the
// event filter. The engine's edit is ended even when no box is showing, so EndDrumMapCellEdit may
// run with no edit open.
void CubDrmMap::HideEditBox() {
    if (reText_ && reText_->isVisible()) reText_->hide();
    EndDrumMapCellEdit(state_);
}

void CubDrmMap::Save() {
    HideEditBox();
    if (grid_->rowCount() == 0 || !CanSaveDrumMap(state_)) return;
    FileDialogSpec spec;
    spec.title = "Create Cubase Drum Map File";
    spec.filter = "Cubase Drum Map (*.drm)|*.drm|";
    spec.extension = "drm";
    spec.save = true;
    spec.confirmOverwrite = true;
    // `path` goes into the dialog as the proposed name and comes back as the chosen one; a
    // cancelled dialog leaves without writing.
    std::string path = DrumMapProposedFileName(state_);
    if (!ShowFileDialog(state_, this, spec, path)) return;
    SaveDrumMap(state_, path);
}

void CubDrmMap::MENUSHORT(int key) {
    if (key == 'S' || key == 's') Save();
}

void CubDrmMap::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CubDrmMap::closeEvent(QCloseEvent* event) {
    // The map goes with the window; a note still sounding is released first.
    ReleaseDrumMapNote(state_);
    state_.tools.drumMap = DrumMapEditorState{};
    QWidget::closeEvent(event);
}

// Handles the edit box losing its focus or being hidden, and turns presses in the grid into notes.
// Events are passed on to the base class afterwards, so the table still reports its clicks.
bool CubDrmMap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reText_ && event->type() == QEvent::FocusOut) {
        HideEditBox();
    } else if (watched == reText_ && event->type() == QEvent::Hide && reText_->isHidden()) {
        // Nothing else in the window takes the focus, so the box, however it was hidden (Enter,
        // Esc, the window left), would stay its focus widget and take every key of the window,
        // which then plays no note and is not closed by Esc. The keys go to the window again.
        reText_->clearFocus();
    } else if (watched == grid_->viewport() && grid_->rowCount() > 0) {
        // Valid for mouse events only, because of the cast; the branches below call it after they
        // have checked the type.
        const auto at = [&] {
            return grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        };
        if (event->type() == QEvent::MouseButtonPress) {
            // A press below the last row gives an invalid index and plays nothing.
            if (const QModelIndex index = at(); index.isValid())
                AuditionDrumMapNote(state_, index.row(), index.column());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (const QModelIndex index = at(); index.isValid())
                CellDoubleClicked(index.row(), index.column());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Released wherever the pointer is by now, so a drag off the cell does not leave the
            // note sounding.
            ReleaseDrumMapNote(state_);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qorvane
