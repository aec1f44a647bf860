/*
 * Runs the window that shows all banks of one kind side by side in the play mode, or one bank
 * beside an editor in the edit mode. What differs by kind comes from the look: captions, file
 * kinds and engine operations. BuildFrame must run before FinishFrame, which adds lists and menus,
 * registers for editor changes and fills the grids. A grid or list event ends in Change_Selection
 * or BankChosen, which act on the shared CoreState, after which captions and the location label
 * are read back from it. The layout follows CurrentMode, so a mode change goes through PlaceBanks,
 * which sets the mode first and then places the widgets.
 */
#include "core/ui/bank_mode_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "core/core_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/shell/mode_switch.h"
#include "core/shell/start_up.h"
#include "core/shell/status_bar.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/transfer_window.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// The grids' design widths in twips are shown a little wider than the usual 15 twips a pixel,
// so that a whole 16-character name fits beside its location in today's fonts.
constexpr int TwipsPerPixel = 12;
constexpr int ToolBarPixels = 36;
// In the play layout the grids start this far down, below their bank buttons. The edit layout
// hides the buttons and gives the grid the whole height.
constexpr int BankButtonPixels = 22;

// Integer division drops the remainder: 680 twips give 56 pixels, 1900 give 158 and 1780 give 148.
int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

QString Trimmed(const std::string& text) {
    return NameText(text).trimmed();
}

// A small picture of a MIDI socket for the button that opens the Midi menu.
QIcon MidiIcon(const QColor& colour) {
    // The pixmap starts transparent so that the tool bar shows through around the socket. The ring
    // is centred on (11, 11) with a radius of 9, and the five pins lie about 5 from that centre,
    // over its upper half.
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6));
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPointF pins[] = {{6, 11}, {7.5, 7.2}, {11, 5.8}, {14.5, 7.2}, {16, 11}};
    for (const QPointF& pin : pins) p.drawEllipse(pin, 1.4, 1.4);
    p.drawRect(QRectF(9.5, 16, 3, 2.5));
    return QIcon(pm);
}

// The mode switch's hiding of windows, as the hooks of the windows that own them do it.
class HookHost : public ModeSwitchHost {
  public:
    // Only the two hiding calls and the question whether a mode has a window do anything here. The
    // other overrides are empty because this window places its own widgets, so HideModeWindows can
    // be run from a layout without showing a window or changing controls.
    explicit HookHost(CoreState& state) : state_(state) {}
    void HideWindow(const std::string& name, bool unload) override {
        Hooks::Call(state_.hooks.HideWindow, state_, name, unload);
    }
    void HideEffectWindows() override { Hooks::Call(state_.hooks.HideEffectWindows, state_); }
    void ShowModeWindow(int) override {}
    bool HasModeWindow(int mode) override { return ModeHasWindow(state_, mode); }
    void UpdateModeControls(int, const std::array<std::string, 4>&) override {}
    void ShowProgramScrollStrip(bool) override {}

  private:
    CoreState& state_;
};

}  // namespace

BankModeWindow::BankModeWindow(CoreState& state, const BankModeLook& look, QWidget* parent)
    : QMainWindow(parent), state_(state), look_(look) {
    // Giving a QWidget a parent normally makes it a child drawn inside that parent. This flag
    // keeps it a window of its own while the parent still owns it.
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(look_.styleSheet);
    resize(1100, 700);
}

BankModeWindow::~BankModeWindow() {
    // Pairs with AddEditorObserver in FinishFrame. The state is only referenced here and does not
    // belong to the window, so a pointer left registered would be called after the window is gone.
    RemoveEditorObserver(state_, this);
}

// ---- Building ----

void BankModeWindow::BuildFrame(int banks) {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    // The tool bar is built before the banks area because it goes first into the column. It has a
    // fixed height, and the area's stretch of 1 gives it all the remaining space.
    BuildToolBar();
    column->addWidget(toolBar_);
    banksArea_ = new QWidget(central);
    banksArea_->setObjectName(QStringLiteral("BanksArea"));
    banksArea_->setAttribute(Qt::WA_StyledBackground, true);
    column->addWidget(banksArea_, 1);
    // The grids follow the area's own size: the window's resize can come before its layout gives
    // the area its height (a window held inside the main window is laid out after it is shown).
    banksArea_->installEventFilter(this);
    BuildBanks(banks);
}

void BankModeWindow::FinishFrame() {
    // The lists are children of banksArea_, so BuildFrame must have made it. Load comes last
    // because it writes into the grids, the scroll bar and the location label.
    BuildLists();
    trmZ_ = new TRM_Z(state_, this);
    BuildMenus();
    BuildPopup();
    AddEditorObserver(state_, this);
    // Passing this window as the context object makes Qt drop the connection when the window is
    // destroyed, so the lambda cannot run on a dead window although the application object lives
    // on.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { FocusMoved(old, now); });
    Load();
}

void BankModeWindow::BuildToolBar() {
    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("SSTool"));
    toolBar_->setAttribute(Qt::WA_StyledBackground, true);
    toolBar_->setFixedHeight(ToolBarPixels);
    auto* row = new QHBoxLayout(toolBar_);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    curSndN_ = new QLabel(QStringLiteral("A000"), toolBar_);
    curSndN_->setObjectName(QStringLiteral("CurSndN"));
    curSndN_->setMinimumWidth(48);
    row->addWidget(curSndN_);

    nameBox_ = new Panel3D(QString(), toolBar_);
    nameBox_->setObjectName(QString::fromLatin1(look_.nameBoxName));
    nameBox_->setToolTip(QStringLiteral("Click to rename"));
    // 170 pixels is the least width; a larger result from ShowNameBox wins.
    nameBox_->setMinimumWidth(std::max(170, ShowNameBox(*nameBox_)));
    nameBox_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(nameBox_, &Panel3D::Click, this, &BankModeWindow::StartRename);
    row->addWidget(nameBox_);

    reText_ = new QLineEdit(toolBar_);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setMaxLength(64);
    reText_->hide();
    // The filter lets eventFilter finish the rename on Enter or when the box loses the focus.
    reText_->installEventFilter(this);
    // Once the callback has cleared the flag, FinishRename returns at once, so the loss of focus
    // that follows when the box goes away does not store the typed text.
    KeepRenameKeys(reText_, [this] { renaming_ = false; });

    cat_ = new Panel3D(QString(), toolBar_);
    cat_->setObjectName(QStringLiteral("Cat"));
    cat_->setToolTip(QStringLiteral("Category"));
    cat_->setMinimumWidth(std::max(130, ShowNameBox(*cat_)));
    connect(cat_, &Panel3D::Click, this, &BankModeWindow::ShowCategoryMenu);
    row->addWidget(cat_);

    pBnCom_ = new Panel3D(QStringLiteral("BANK A"), toolBar_);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QString::fromLatin1(look_.bankListTip));
    pBnCom_->setMinimumWidth(96);
    connect(pBnCom_, &Panel3D::Click, this, &BankModeWindow::ShowBankList);
    row->addWidget(pBnCom_);

    row->addSpacing(8);
    recMen_ = new QToolButton(toolBar_);
    recMen_->setObjectName(QStringLiteral("RecMen"));
    recMen_->setIcon(MidiIcon(look_.toolText));
    recMen_->setToolTip(QString::fromLatin1(look_.midiTip));
    // The menu is looked up at the click and not now, since the tool bar is built before
    // BuildMenus runs. It opens at the button's lower left corner.
    connect(recMen_, &QToolButton::clicked, this,
            [this] { midiMenu_->popup(recMen_->mapToGlobal(QPoint(0, recMen_->height()))); });
    row->addWidget(recMen_);

    sEdit_ = new Panel3D(QString::fromLatin1(look_.editCaption), toolBar_);
    sEdit_->setObjectName(QStringLiteral("SEdit"));
    sEdit_->setToolTip(QString::fromLatin1(look_.editTip));
    sEdit_->setMinimumWidth(64);
    connect(sEdit_, &Panel3D::Click, this, &BankModeWindow::SEditClicked);
    row->addWidget(sEdit_);

    // Makes a button that opens a window owned by another subsystem. The hook is a pointer to a
    // member of Hooks, so the click reads whatever function is there at that moment, even one
    // filled in after this button was built. The look must name a real member here, because it is
    // dereferenced at once for NeedsHook. The button's state is brought up to date by
    // hooked_.Update, on Me_show and on each show event.
    auto windowButton = [&](const char* name, const QString& text, const char* tip,
                            BankModeLook::WindowHook hook) {
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(QString::fromLatin1(tip));
        connect(button, &QToolButton::clicked, this,
                [this, hook] { Hooks::Call(state_.hooks.*hook, state_); });
        hooked_.NeedsHook(button, state_.hooks.*hook);
        row->addWidget(button);
        return button;
    };
    libraryButton_ = windowButton("SSCommandmx", QStringLiteral("Library"), look_.libraryTip,
                                  look_.showLibrary);
    phantomButton_ = windowButton("SSCommandPh", QStringLiteral("Phantom"), look_.phantomTip,
                                  look_.showPhantomBanks);
    AddOwnToolButtons(row);

    sSHelp_ = new Panel3D(QStringLiteral("?"), toolBar_);
    sSHelp_->setObjectName(QStringLiteral("SSHelp"));
    sSHelp_->setToolTip(QStringLiteral("Help"));
    sSHelp_->setFixedWidth(28);
    connect(sSHelp_, &Panel3D::Click, this, [this] {
        // Any mode other than the edit mode gets the play topic.
        ShowHelpTopic(state_, state_.CurrentMode == look_.editMode ? look_.editHelpTopic
                                                                   : look_.playHelpTopic);
    });
    row->addWidget(sSHelp_);

    row->addStretch(1);
    moreB_ = new QScrollBar(Qt::Horizontal, toolBar_);
    moreB_->setObjectName(QStringLiteral("MoreB"));
    moreB_->setFixedWidth(160);
    // The bar counts bank columns, not pixels: its value is how many columns are scrolled off to
    // the left, so a page is one column too.
    moreB_->setPageStep(1);
    connect(moreB_, &QScrollBar::valueChanged, this, [this](int) {
        if (state_.CurrentMode == look_.playMode) LayOutPlay();
    });
    row->addWidget(moreB_);
}

// The button and the grid of a bank share one index in bnPanel_ and prGrid_, and the layouts walk
// both vectors with it. Keep the two the same length and in bank order.
void BankModeWindow::BuildBanks(int banks) {
    for (int i = 0; i < banks; ++i) {
        auto* button = new Panel3D(QString(), banksArea_);
        button->setObjectName(QStringLiteral("BankButton"));
        button->setProperty("bank", i);
        button->setToolTip(QStringLiteral("Click: wide or narrow column"));
        connect(button, &Panel3D::Click, this, [this, i] { BankButtonClicked(i); });
        bnPanel_.push_back(button);

        auto* grid = new BankGrid(i, look_.cellMimeType, banksArea_);
        grid->setAlternatingRowColors(true);
        for (int row = 0; row < 128; ++row) {
            // The location cells must already exist, since the pointer is used without a test.
            // BankGrid therefore has to come out of its constructor with 128 filled rows.
            QTableWidgetItem* label = grid->item(row, 0);
            label->setBackground(look_.labelBackground);
            label->setForeground(look_.labelForeground);
        }
        ConnectGrid(grid);
        prGrid_.push_back(grid);
    }
}

void BankModeWindow::BuildLists() {
    catGrid_ = new QTableWidget(0, 4, banksArea_);
    catGrid_->setObjectName(QStringLiteral("CatGrid"));
    catGrid_->horizontalHeader()->hide();
    catGrid_->verticalHeader()->hide();
    catGrid_->verticalHeader()->setDefaultSectionSize(19);
    catGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    catGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    catGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    catGrid_->setShowGrid(false);
    catGrid_->setAlternatingRowColors(true);
    // Columns 0 to 2 show the location and the names. Column 3 stays hidden and carries the bank
    // number as text, which CategoryRowCell reads back to find the grid a row belongs to.
    const int widths[] = {680, 1900, 1780, 0};
    for (int c = 0; c < 4; ++c) catGrid_->setColumnWidth(c, Pixels(widths[c]));
    for (int c : {1, 2}) ShowNameColumn(*catGrid_, c);
    catGrid_->setColumnHidden(3, true);
    catGrid_->hide();
    connect(catGrid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { CategoryRowDoubleClicked(row); });
    // A scroll area gets its mouse events on the viewport, so a filter on the table itself would
    // miss the right button presses.
    catGrid_->viewport()->installEventFilter(this);

    bnList_ = new QListWidget(banksArea_);
    bnList_->setObjectName(QStringLiteral("BNList"));
    bnList_->hide();
    // Keys and mouse share one path: a row chosen from the keyboard and a clicked item both end in
    // BankListChosen. The inUse callback gives the entry for what is shown now.
    new DropDownBehaviour(bnList_, {.close = [this] { bnList_->hide(); },
                                    .choose = [this](int row) { BankListChosen(row); },
                                    .inUse = [this] { return BankListEntryInUse(); },
                                    .panel = [this]() -> QWidget* { return pBnCom_; }});
    connect(bnList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { BankListChosen(bnList_->row(item)); });
    AddOwnLists();
}

void BankModeWindow::Load() {
    // From here on closeEvent hides the window instead of closing it, until something sets the
    // flag to another value.
    KeepLoadedFlag() = 1;
    Window().BankColumnWidths.fill(BankWindowState::WideColumn);
    const std::vector<std::string>& names = BankNames();
    for (int i = 0; i < static_cast<int>(prGrid_.size()); ++i) {
        // There can be fewer bank names than grids; a bank without a name gets an empty caption
        // instead of a read past the end of the list.
        bnPanel_[static_cast<size_t>(i)]->SetCaption(i < static_cast<int>(names.size())
                                                         ? NameText(names[static_cast<size_t>(i)])
                                                         : QString());
        BankGrid* grid = prGrid_[static_cast<size_t>(i)];
        grid->hide();
        for (int n = 0; n < 128; ++n)
            grid->SetRow(n, NameText(BankLocationLabel(state_, look_.kind, i, n)),
                         NameText(BankGridName(state_, look_.kind, i, n)));
    }
    // Leaves at least the last two columns to the right of the scrolled ones. With 8 banks the
    // maximum is 6, so banks 6 and 7 are still placed from the left edge. With two banks or fewer
    // the bar cannot move.
    moreB_->setMaximum(std::max(0, static_cast<int>(bnPanel_.size()) - 2));
    LoadItems();
    ShowEditedLocation();
}

// ---- Public operations ----

void BankModeWindow::Me_show(int mode) {
    // A window of another subsystem may have been built since the window was last shown.
    hooked_.Update();
    // The mode and the layout are settled before the window appears. The show event then lays it
    // out again, and a later resize of the area does so once more with its final height.
    PlaceBanks(mode);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    showMaximized();
    raise();
    activateWindow();
}

// Changes the mode first, because the layouts and the helpers they call read the current mode and
// bank from the state. Without a ChangeMode hook the mode is simply stored. A mode that is neither
// the play nor the edit mode of this kind leaves the widgets where they are.
void BankModeWindow::PlaceBanks(int mode) {
    if (mode != state_.CurrentMode) {
        if (state_.hooks.ChangeMode)
            state_.hooks.ChangeMode(state_, mode);
        else
            state_.CurrentMode = mode;
    }
    if (mode == look_.playMode)
        LayOutPlay();
    else if (mode == look_.editMode)
        LayOutEdit();
}

void BankModeWindow::Change_Selection(int bank, int number) {
    // Positions outside the grids are ignored, which also covers a row of -1. Valid numbers run
    // from 0 to 127.
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size()) || number < 0 || number > 127) return;
    // The position already current changes nothing, unless the editor does not hold its item
    // (at start, or after the position was stored anew): then choosing it loads it.
    if (look_.ops.isCurrent(state_, bank, number) && Window().EditorAtPosition) return;
    // The old bold row may be in another bank, so it is cleared in every grid before the new one
    // is set. That keeps a single bold row across the whole window.
    ResetPrGrid();
    PrGrid(bank)->SetBold(number, true);
    look_.ops.select(state_, bank, number);
    CaptionBankList();
    // Until the instrument's answer loads the editor, it holds another item.
    ShowEditedLocation();
}

void BankModeWindow::ResetPrGrid() {
    for (BankGrid* grid : prGrid_) grid->SetBold(grid->BoldRow(), false);
}

// Turns a shortcut key into a command with the current display letters and runs it through
// RunCommand.
void BankModeWindow::MENUSHORT(int key) {
    RunCommand(BankShortcutCommand(key, DisplayLetters()));
}

void BankModeWindow::RefreshGridRow(int bank, int number) {
    if (BankGrid* grid = PrGrid(bank))
        grid->SetName(number, NameText(BankGridName(state_, look_.kind, bank, number)));
    // The location label depends on whether the editor still holds the stored entry, so a change
    // to the current row must test it again. Other rows cannot affect it.
    const ItemPosition at = CurrentPosition();
    if (at.bank == bank && at.number == number) ShowEditedLocation();
}

void BankModeWindow::RefreshBankGrid(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (!grid) return;
    for (int n = 0; n < 128; ++n)
        grid->SetName(n, NameText(BankGridName(state_, look_.kind, bank, n)));
    // Done once after the loop rather than row by row, since only the current position matters to
    // the label.
    if (CurrentPosition().bank == bank) ShowEditedLocation();
}

void BankModeWindow::ShowEditedItem(const std::string& name) {
    nameBox_->SetCaption(NameText(name));
    ShowEditedLocation();
}

void BankModeWindow::ShowEditedLocation() {
    // Compares the editor with the stored entry and keeps the answer in EditorAtPosition, which
    // Change_Selection reads to decide whether choosing the current position again should load it.
    // Call this after anything that moves the position, changes the stored record or loads the
    // editor. The label is left empty while the two differ, so it does not name a location whose
    // item is not the one being edited.
    Window().EditorAtPosition = EditorHoldsCurrentEntry(state_, look_.kind);
    const ItemPosition at = CurrentPosition();
    curSndN_->setText(Window().EditorAtPosition
                          ? NameText(BankLocationLabel(state_, look_.kind, at.bank, at.number))
                          : QString());
}

BankGrid* BankModeWindow::PrGrid(int bank) const {
    // Gives null for a bank outside the window. RefreshGridRow, RefreshBankGrid and
    // CategoryRowCell rely on that to skip unknown banks.
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size())) return nullptr;
    return prGrid_[static_cast<size_t>(bank)];
}

Panel3D* BankModeWindow::BnPanel(int bank) const {
    if (bank < 0 || bank >= static_cast<int>(bnPanel_.size())) return nullptr;
    return bnPanel_[static_cast<size_t>(bank)];
}

void BankModeWindow::ControlChanged(const ControlChange& change) {
    // Changes for other windows arrive here as well and are dropped by their view. Only the
    // category caption is common to both kinds; the rest goes to OwnControlChanged.
    if (change.view != look_.view) return;
    if (change.control == "Cat" && change.kind == ControlChange::Kind::Caption)
        cat_->SetCaption(NameText(change.text));
    else
        OwnControlChanged(change);
}

// Column widths, the drag and EditorAtPosition live in the core state, one set for each kind, so
// they are not lost with the window.
BankWindowState& BankModeWindow::Window() const {
    return BankWindow(state_, look_.kind);
}

int& BankModeWindow::KeepLoadedFlag() const {
    return look_.kind == BankItemKind::Program ? state_.shell.KeepLoadedFlags.BANKS_Prg
                                               : state_.shell.KeepLoadedFlags.BANKS_Cmb;
}

const std::vector<std::string>& BankModeWindow::BankNames() const {
    return look_.kind == BankItemKind::Program ? state_.model.ProgramBankNames
                                               : state_.model.CombinationBankNames;
}

const CategoryNameTable& BankModeWindow::CategoryNames() const {
    return look_.kind == BankItemKind::Program ? state_.ProgramCategoryNames
                                               : state_.CombinationCategoryNames;
}

ItemPosition BankModeWindow::CurrentPosition() const {
    return look_.kind == BankItemKind::Program ? state_.selection.CurrentProgramPosition
                                               : state_.selection.CurrentCombinationPosition;
}

bool BankModeWindow::BankListAllowed() const {
    return state_.CurrentMode != look_.playMode;
}

// ---- Window events ----

void BankModeWindow::closeEvent(QCloseEvent* event) {
    // Hiding keeps the grids and the editor built, and ignoring the event stops Qt from closing
    // the window. With any other flag value the normal close goes ahead.
    if (KeepLoadedFlag() == 1) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void BankModeWindow::showEvent(QShowEvent* event) {
    hooked_.Update();
    QMainWindow::showEvent(event);
    LayOutCurrentMode();
}

// Serves three widgets: the banks area for its size, the rename box for its end, and the category
// table for its right button. Apart from that right press, events go on to the base class, so the
// widgets still handle them.
bool BankModeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == banksArea_) {
        if (event->type() == QEvent::Resize) LayOutCurrentMode();
    } else if (watched == reText_) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) FinishRename();
        } else if (event->type() == QEvent::FocusOut) {
            FinishRename();
        }
    } else if (watched == catGrid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The row is looked up in viewport coordinates, which is what rowAt expects. Below the
            // last row it gives -1, which CategoryRowCell refuses. Returning true keeps the press
            // from the table itself.
            CategoryRowRightPressed(catGrid_->rowAt(mouse->position().toPoint().y()),
                                    mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Layout ----

void BankModeWindow::LayOutCurrentMode() {
    // When the current mode belongs to another window, nothing is moved. Resize and show events
    // can therefore come at any time without disturbing the state.
    if (state_.CurrentMode == look_.playMode)
        LayOutPlay();
    else if (state_.CurrentMode == look_.editMode)
        LayOutEdit();
}

void BankModeWindow::HideEditModeWindows() {
    HookHost host(state_);
    HideModeWindows(look_.editMode, host);
}

void BankModeWindow::LayOutPlay() {
    HideEditModeWindows();
    catGrid_->hide();
    bnList_->hide();
    HideEditor();
    // Must come after the category table is hidden, because the caption reads "CATEGORY" for as
    // long as that table counts as shown.
    CaptionBankList();
    sEdit_->SetCaption(QString::fromLatin1(look_.editCaption));
    // The area may have no height yet while the window is being laid out, so the result is held at
    // zero. An area 600 pixels high leaves 578 for the grids.
    const int gridHeight = std::max(0, banksArea_->height() - BankButtonPixels);
    moreB_->show();
    const auto& widths = Window().BankColumnWidths;
    // The scrolled columns are placed at negative positions, left of the visible area. With
    // columns of 200 and 80 pixels and the bar at 1, x starts at -200, the first column ends at 0
    // and the second begins there.
    int x = 0;
    for (int i = 0; i < moreB_->value() && i < static_cast<int>(bnPanel_.size()); ++i)
        x -= ColumnPixels(widths[static_cast<size_t>(i)]);
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        const int width = ColumnPixels(widths[i]);
        bnPanel_[i]->setGeometry(x, 0, width, BankButtonPixels);
        prGrid_[i]->setGeometry(x, BankButtonPixels, width, gridHeight);
        prGrid_[i]->SetColumnWidth(width);
        bnPanel_[i]->show();
        prGrid_[i]->show();
        x += width;
    }
}

int BankModeWindow::ColumnPixels(int twips) const {
    // A wide column shows every name whole in the grids' own font.
    if (twips == BankWindowState::WideColumn && !prGrid_.empty())
        return std::max(Pixels(twips), prGrid_.front()->WholeNameWidth());
    return Pixels(twips);
}

void BankModeWindow::LayOutEdit() {
    // SEditClicked reads this caption to tell which way to switch, so the two texts must stay in
    // step.
    sEdit_->SetCaption(QStringLiteral("BANKS"));
    moreB_->hide();
    const int width = ColumnPixels(BankWindowState::WideColumn);
    const int height = banksArea_->height();
    // All grids get the same place and are hidden, and then only the current bank's grid is shown,
    // so changing bank later needs no new geometry.
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        prGrid_[i]->setGeometry(0, 0, width, height);
        prGrid_[i]->SetColumnWidth(width);
        prGrid_[i]->hide();
        bnPanel_[i]->hide();
    }
    if (BankGrid* grid = PrGrid(CurrentBank())) grid->show();
    // The category view, where it is shown, stays in front of the grid.
    catGrid_->setGeometry(0, 0, catGrid_->width(), height);
    catGrid_->raise();
    CaptionBankList();
    PlaceEditor(width, height);
}

void BankModeWindow::CaptionBankList() {
    // isHidden is used instead of isVisible because it tells whether the table itself was hidden.
    // It gives the right answer even before the window is on the screen, when no child counts as
    // visible. If there is no current bank, the old caption stays.
    if (!catGrid_->isHidden())
        pBnCom_->SetCaption(QStringLiteral("CATEGORY"));
    else if (Panel3D* bank = BnPanel(CurrentBank()))
        pBnCom_->SetCaption(bank->Caption());
}

// ---- Grid events ----

void BankModeWindow::ConnectGrid(BankGrid* grid) {
    // The bank is copied into each lambda, so one set of handlers serves all grids.
    const int bank = grid->Bank();
    connect(grid, &BankGrid::RowEntered, this,
            [this, bank](int row) { GridRowEntered(bank, row); });
    connect(grid, &BankGrid::RowDoubleClicked, this,
            [this, bank](int row) { GridDoubleClicked(bank, row); });
    connect(grid, &BankGrid::RightPressed, this,
            [this, bank](int row, QPoint pos) { GridRightPressed(bank, row, pos); });
    connect(grid, &BankGrid::DragRequested, this,
            [this, bank](int row) { GridDragRequested(bank, row); });
    connect(grid, &BankGrid::CellDragOver, this,
            [this, bank](int row) { GridDragOver(bank, row); });
    connect(grid, &BankGrid::CellDropped, this,
            [this, bank](int row) { GridDropped(bank, row); });
    connect(grid, &BankGrid::FilesDropped, this, [this, bank](const QStringList& paths) {
        // Only the first of several dropped files is used, so the signal must carry at least one
        // path.
        DropFileOnBankGrid(state_, look_.kind, paths.first().toStdString(), bank);
    });
}

void BankModeWindow::GridRowEntered(int bank, int row) {
    // Moving through the rows selects only in the play mode. In the edit mode it takes a double
    // click, so stepping through a grid does not replace the item being edited.
    if (state_.CurrentMode == look_.playMode) Change_Selection(bank, row);
}

void BankModeWindow::GridDoubleClicked(int bank, int row) {
    if (state_.CurrentMode == look_.editMode) HideEditModeWindows();
    Change_Selection(bank, row);
}

void BankModeWindow::GridRightPressed(int bank, int row, QPoint globalPos) {
    // The menu is prepared for this cell before it opens, and popup returns without waiting for a
    // choice.
    PreparePopup(bank, row);
    pop_->popup(globalPos);
}

void BankModeWindow::GridDragRequested(int bank, int row) {
    if (!StartBankDrag(state_, look_.kind, bank, row)) return;
    auto* drag = new QDrag(PrGrid(bank));
    auto* data = new QMimeData;
    // The cell travels as one number: bank 2, row 5 is 2 * 128 + 5 = 261. The text is the plain
    // name, for targets that do not know the cell type.
    data->setData(QString::fromLatin1(look_.cellMimeType), QByteArray::number(bank * 128 + row));
    data->setText(PrGrid(bank)->Name(row));
    drag->setMimeData(data);
    // This call runs until the button is released, so GridDropped of the target grid has already
    // run when it returns. The test below can therefore tell a finished drop from one that reached
    // no bank grid.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    // Dropped outside the bank grids: the drag ends with nothing exchanged.
    if (Window().drag.active != 0) {
        Window().drag = BankDragState{};
        state_.DraggedRecords.clear();
        SetStatusText(state_, StatusPanel::B, "");
    }
}

void BankModeWindow::GridDragOver(int bank, int row) {
    // Only a drag marked active with -1 shows an exchange text, and a negative row means that no
    // cell is under the pointer.
    if (Window().drag.active != -1 || row < 0) return;
    SetStatusText(state_, StatusPanel::B, BankExchangeStatusText(state_, look_.kind, bank, row));
}

void BankModeWindow::GridDropped(int bank, int row) {
    // Override cursors are kept on a stack, so this must be matched by the restore below; a return
    // added between the two would leave the drag cursor on the whole application.
    QApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    // The Program window exchanges only while its Options entry allows it.
    const bool enabled = look_.kind != BankItemKind::Program || state_.programBanks.DragDropEnabled;
    ExchangeResult result = DropOnBankGrid(state_, look_.kind, enabled, bank, row);
    if (result != ExchangeResult::None) PrGrid(bank)->MoveCurrentRow(row);
    QApplication::restoreOverrideCursor();
    if (result == ExchangeResult::Waiting) trmZ_->Start(50);
}

void BankModeWindow::BankButtonClicked(int bank) {
    // The reference writes straight into the shared window state, from which the play layout takes
    // its widths. A width other than the wide one becomes wide.
    int& width = Window().BankColumnWidths[static_cast<size_t>(bank)];
    width = width == BankWindowState::WideColumn ? BankWindowState::NarrowColumn
                                                 : BankWindowState::WideColumn;
    LayOutCurrentMode();
}

// ---- Tool bar events ----

void BankModeWindow::StartRename() {
    ShowCaptionRenameBox(nameBox_, reText_, nameBox_->Caption());
    // Set only after the box is up, so focus events that arrive while it is being shown do not
    // finish a rename that has not begun.
    renaming_ = true;
}

void BankModeWindow::FinishRename() {
    if (!renaming_) return;
    // Cleared before the box is hidden. Hiding it after Enter takes its focus away, which calls
    // this method again, and the flag stops the second rename.
    renaming_ = false;
    // The caption is set from what the operation returns rather than from the typed text, so it
    // shows the name that the operation settled on.
    std::string name = look_.ops.rename(state_, reText_->text().toStdString());
    nameBox_->SetCaption(NameText(name));
    reText_->hide();
}

void BankModeWindow::ShowCategoryMenu() {
    // The shared category menu of the kind, for the item being edited (an empty tag).
    PopUpCategoryMenu(state_, look_.kind == BankItemKind::Combination, "",
                      cat_->mapToGlobal(QPoint(0, cat_->height())), this);
}

void BankModeWindow::ShowBankList() {
    if (!BankListAllowed()) return;
    bnList_->clear();
    // BankListChosen works out what an entry means from its place: the banks, one dashed line,
    // then the categories. The number of bank names must therefore match the number of grids.
    for (const std::string& name : BankNames()) bnList_->addItem(NameText(name));
    bnList_->addItem(QStringLiteral("--------------"));
    for (const std::string& name : CategoryNames()) bnList_->addItem(Trimmed(name));
    // Only the x position is used: the list opens at the top of the banks area, in line with its
    // panel. Its size is set after filling, as it depends on the entries; 25 entries ask for 25 *
    // 19 + 6 = 481 pixels, cut to the area's height.
    const QPoint below = banksArea_->mapFromGlobal(pBnCom_->mapToGlobal(QPoint(0, 0)));
    bnList_->setGeometry(below.x(), 0, std::max({pBnCom_->width(), 160, ShowNameList(*bnList_)}),
                         std::min(banksArea_->height(), bnList_->count() * 19 + 6));
    bnList_->show();
    bnList_->raise();
    GiveKeysToDropDown(bnList_);
}

// The bank list's entry of what the window shows: the current bank, or the category listed in
// its place.
int BankModeWindow::BankListEntryInUse() const {
    const int banks = static_cast<int>(prGrid_.size());
    if (catGrid_->isHidden()) return CurrentBank();
    // Skips the banks and the dashed line. With 8 banks, category 3 is entry 8 + 1 + 3 = 12.
    // Without a listed category there is no entry, given as -1.
    return shownCategory_ < 0 ? -1 : banks + 1 + shownCategory_;
}

void BankModeWindow::BankListChosen(int index) {
    const int count = bnList_->count();
    const int banks = static_cast<int>(prGrid_.size());
    if (index < 0 || index >= count) return;
    if (index < banks) {
        // The bank is chosen and the category table hidden before the caption is set, because
        // CaptionBankList looks at both.
        BankChosen(index, false);
        catGrid_->hide();
        for (BankGrid* grid : prGrid_) grid->hide();
        PrGrid(index)->show();
        CaptionBankList();
        // The position now names the chosen bank, whose item the editor may not hold.
        ShowEditedLocation();
        bnList_->hide();
        return;
    }
    if (index == banks) return;  // the dashed line
    bnList_->hide();
    // Counts from the end, where the last 16 entries are the categories. With 8 banks the list has
    // 25 entries, and entry 12 gives 12 - 25 + 16 = 3.
    ShowCategoryView(index - count + 16);
}

void BankModeWindow::ShowCategoryView(int category) {
    if (category < 0 || category > 15) return;
    catGrid_->hide();
    for (BankGrid* grid : prGrid_) grid->hide();
    // The operation must give each row an item in columns 0 to 3: the loop below uses the first
    // three without a test, and CategoryRowCell reads the fourth.
    look_.ops.fillCategoryGrid(state_, catGrid_, category);
    shownCategory_ = category;
    for (int r = 0; r < catGrid_->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = catGrid_->item(r, c);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                          : (Qt::AlignLeft | Qt::AlignVCenter));
        }
        catGrid_->item(r, 0)->setBackground(look_.labelBackground);
        catGrid_->item(r, 0)->setForeground(look_.labelForeground);
    }
    catGrid_->setToolTip(QStringLiteral("Category: ") +
                         Trimmed(CategoryNames()[static_cast<size_t>(category)]) +
                         QStringLiteral("  (DoubleClick)"));
    // Adds up the columns as they are now, not the design widths, with 4 pixels to spare. The
    // hidden bank column is left out.
    int width = 4;
    for (int c = 0; c < 3; ++c) width += catGrid_->columnWidth(c);
    // The whole height of the grids' area, as the bank grid it stands in for.
    catGrid_->setGeometry(0, 0, width, banksArea_->height());
    catGrid_->show();
    catGrid_->raise();
    CaptionBankList();
}

// The bank and number a row of the category view names, made the current row of its grid.
bool BankModeWindow::CategoryRowCell(int row, BankGridCell& cell) {
    if (catGrid_->rowCount() == 0 || row < 0) return false;
    // The bank comes from the hidden column and the number from the last three characters of the
    // location, so "A005" gives row 5. The bank is checked before BankChosen, so a row naming an
    // unknown bank changes nothing.
    cell.bank = catGrid_->item(row, 3)->text().toInt();
    cell.row = catGrid_->item(row, 0)->text().right(3).toInt();
    if (PrGrid(cell.bank) == nullptr) return false;
    BankChosen(cell.bank, true);
    PrGrid(cell.bank)->MoveCurrentRow(cell.row);
    return true;
}

void BankModeWindow::CategoryRowDoubleClicked(int row) {
    BankGridCell cell;
    // From here a category row takes the same path as a double click in its own bank grid.
    if (CategoryRowCell(row, cell)) GridDoubleClicked(cell.bank, cell.row);
}

void BankModeWindow::CategoryRowRightPressed(int row, QPoint globalPos) {
    BankGridCell cell;
    if (!CategoryRowCell(row, cell)) return;
    GridRightPressed(cell.bank, cell.row, globalPos);
    // Choosing the bank in the list shows its grid in place of the category view.
    ShowBankList();
    // ShowBankList has just filled the list, which BankListChosen needs because it refuses an
    // index beyond the entries. The choice then hides the list again.
    bnList_->setCurrentRow(cell.bank);
    BankListChosen(cell.bank);
}

void BankModeWindow::SEditClicked() {
    // The caption serves as the record of the layout: LayOutEdit sets "BANKS" and LayOutPlay the
    // look's own edit caption, which must therefore not read "banks" in any case.
    if (sEdit_->Caption().compare(QStringLiteral("banks"), Qt::CaseInsensitive) == 0) {
        PlaceBanks(look_.playMode);
        return;
    }
    PlaceBanks(look_.editMode);
    // Called only after the edit mode is set and the editor has been placed.
    EditorOpened();
}

int BankModeWindow::FocusPart(QWidget* widget) const {
    // Answers with the bank index for a grid, otherwise with one of the two Focus values. Those
    // must stay negative, since FocusMoved takes any result from 0 up as a bank. Tool bar widgets
    // count as elsewhere unless InEditor claims them.
    if (!isAncestorOf(widget)) return FocusElsewhere;
    for (size_t bank = 0; bank < prGrid_.size(); ++bank)
        if (widget == prGrid_[bank]) return static_cast<int>(bank);
    return InEditor(widget) ? FocusInEditor : FocusElsewhere;
}

// A bank grid or the editor getting the focus of the window that holds this one makes the
// instrument's mode its own: the play mode for a grid, the edit mode for the editor. It is told
// only where it differs from the mode last told, so a move between the editor's own controls, or
// the focus coming back from a message, sends nothing. An edit does not rely on it: the focus
// may never leave the editor while another window tells the instrument its own mode (Drum Kits
// tells it Global mode), so each parameter change tells its mode itself as it is sent. The keys
// going into a list that drops down and back out of it tell nothing: the list sends its choice in
// the mode the choice needs, and the musician has gone nowhere.
void BankModeWindow::FocusMoved(QWidget*, QWidget* now) {
    // The new widget is null when the focus leaves the application. Comparing top-level windows
    // lets this work both alone and held inside the main window.
    if (now == nullptr || now->window() != window()) return;
    if (DropDownKeysMoving() != DropDownKeys::None) return;
    const int part = FocusPart(now);
    // In the play mode a focus move tells nothing; the grids and the editor stand side by side
    // only in the edit mode.
    if (state_.CurrentMode != look_.editMode) return;
    if (part >= 0)
        TellModeOf(state_, look_.playMode);
    else if (part == FocusInEditor)
        TellModeOf(state_, look_.editMode);
}

}  // namespace qorvane
