#include "combination/ui/banks_cmb.h"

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

#include "app/app_state.h"
#include "combination/combination_banks.h"
#include "combination/combination_edit_buffer.h"
#include "combination/ui/zodovovu_cmb.h"
#include "core/editor_notify.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shell/mode_switch.h"
#include "core/shell/start_up.h"
#include "core/shell/status_bar.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/transfer_window.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

constexpr BankItemKind Kind = BankItemKind::Combination;
// The grids' design widths in twips are shown a little wider than the usual 15 twips a pixel,
// so that a whole 16-character name fits beside its location in today's fonts.
constexpr int TwipsPerPixel = 12;
constexpr int ToolBarPixels = 36;
constexpr int BankButtonPixels = 22;
// The editor control leaves this much of the window free at its right (120 twips).
constexpr int EditorRightMargin = 8;

int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

QString Trimmed(const std::string& text) {
    return Text(text).trimmed();
}

// The look of the window: the deep purple of the Combination modes beside the Program window's
// blue, light grids with a quiet fixed column, and tool bar panels that read as buttons.
constexpr const char* Style = R"(
qorvane--BANKS_Cmb, #BanksArea { background: #1e0a36; }
#SSTool { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b1f6b, stop:1 #27124d);
          border-bottom: 1px solid #573192; }
#SSTool qorvane--Panel3D { background: #43267a; color: #f3eeff; border: 1px solid #6a45a8;
                           border-radius: 4px; padding: 2px 8px; }
#SSTool qorvane--Panel3D:hover { background: #51308f; }
#SSTool qorvane--Panel3D:disabled, #SSTool QToolButton:disabled { color: #8a76b6; }
#CurMltT { background: #140628; color: #ffffff; font-family: monospace; font-weight: bold;
           border: 1px solid #7050b8; border-radius: 4px; padding: 2px 8px; }
#Cat { color: #ffd479; }
#CurSndN { color: #d9b8ff; font: bold 10pt "Arial"; padding: 0 4px; }
#ReText { background: #ffffff; color: #000000; font-family: monospace; font-weight: bold;
          border: 2px solid #9b6bff; border-radius: 4px; padding: 1px 6px; }
#SSTool QToolButton { background: transparent; color: #ece4ff; border: 1px solid transparent;
                      border-radius: 4px; padding: 2px 6px; }
#SSTool QToolButton:hover { background: #51308f; border-color: #7050b8; }
#SSTool QToolButton:pressed { background: #2a1450; border-color: #7050b8; }
qorvane--BankGrid, #CatGrid { background: #f6f3fb; color: #1b1030;
    alternate-background-color: #ebe5f5; border: 1px solid #3a1f6a;
    selection-background-color: #7040d0; selection-color: #ffffff; font-size: 9pt; }
#BankButton { background: #3a1f6a; color: #f3eeff; font-weight: bold; border: 1px solid #573192;
              border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 1px 4px; }
#BankButton:hover { background: #4a2a85; }
#BNList { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33; font-weight: bold; }
QMenuBar { background: #1a0930; color: #efe8ff; border-bottom: 1px solid #3b1f6b; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #4a2a85; border-radius: 3px; }
QScrollBar:vertical { background: #e6e0f0; width: 10px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: #a898c8; border-radius: 4px; min-height: 24px;
                              margin: 1px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

// A small picture of a MIDI socket for the button that opens the Midi menu.
QIcon MidiIcon() {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#ece4ff"), 1.6));
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#ece4ff"));
    const QPointF pins[] = {{6, 11}, {7.5, 7.2}, {11, 5.8}, {14.5, 7.2}, {16, 11}};
    for (const QPointF& pin : pins) p.drawEllipse(pin, 1.4, 1.4);
    p.drawRect(QRectF(9.5, 16, 3, 2.5));
    return QIcon(pm);
}

// The mode switch's hiding of windows, as the hooks of the windows that own them do it.
class HookHost : public ModeSwitchHost {
  public:
    explicit HookHost(AppState& state) : state_(state) {}
    void HideWindow(const std::string& name, bool unload) override {
        Hooks::Call(state_.hooks.HideWindow, state_, name, unload);
    }
    void HideEffectWindows() override { Hooks::Call(state_.hooks.HideEffectWindows, state_); }
    void ShowModeWindow(int) override {}
    bool HasModeWindow(int mode) override { return ModeHasWindow(state_, mode); }
    void UpdateModeControls(int, const std::array<std::string, 4>&) override {}
    void ShowProgramScrollStrip(bool) override {}

  private:
    AppState& state_;
};

}  // namespace

BANKS_Cmb::BANKS_Cmb(AppState& state, QWidget* parent, const Pictures* pictures)
    : QMainWindow(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("BANKS_Cmb"));
    setWindowTitle(QStringLiteral("Combi Banks"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    resize(1100, 700);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    BuildToolBar();
    column->addWidget(toolBar_);
    banksArea_ = new QWidget(central);
    banksArea_->setObjectName(QStringLiteral("BanksArea"));
    banksArea_->setAttribute(Qt::WA_StyledBackground, true);
    column->addWidget(banksArea_, 1);

    BuildBanks();
    editCmb_ = new ZodovoVU_Cmb(state_, banksArea_, pictures_);
    editCmb_->setObjectName(QStringLiteral("ZodovoVU_EditCmb"));
    editCmb_->hide();
    BuildLists();
    trmZ_ = new TRM_Z(state_, this);
    BuildMenus();
    BuildPopup();
    InstallHooks();
    AddEditorObserver(state_, this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMoved(now); });
    Load();
}

BANKS_Cmb::~BANKS_Cmb() {
    RemoveEditorObserver(state_, this);
    RemoveHooks();
}

// ---- Building ----

void BANKS_Cmb::BuildToolBar() {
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

    curMltT_ = new Panel3D(QString(), toolBar_);
    curMltT_->setObjectName(QStringLiteral("CurMltT"));
    curMltT_->setToolTip(QStringLiteral("Click to rename"));
    curMltT_->setMinimumWidth(170);
    curMltT_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(curMltT_, &Panel3D::Click, this, &BANKS_Cmb::StartRename);
    row->addWidget(curMltT_);

    reText_ = new QLineEdit(toolBar_);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setMaxLength(64);
    reText_->hide();
    reText_->installEventFilter(this);

    cat_ = new Panel3D(QString(), toolBar_);
    cat_->setObjectName(QStringLiteral("Cat"));
    cat_->setToolTip(QStringLiteral("Category"));
    cat_->setMinimumWidth(130);
    connect(cat_, &Panel3D::Click, this, &BANKS_Cmb::ShowCategoryMenu);
    row->addWidget(cat_);

    pBnCom_ = new Panel3D(QStringLiteral("BANK A"), toolBar_);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QStringLiteral("Show Combi Banks"));
    pBnCom_->setMinimumWidth(96);
    connect(pBnCom_, &Panel3D::Click, this, &BANKS_Cmb::ShowBankList);
    row->addWidget(pBnCom_);

    row->addSpacing(8);
    recMen_ = new QToolButton(toolBar_);
    recMen_->setObjectName(QStringLiteral("RecMen"));
    recMen_->setIcon(MidiIcon());
    recMen_->setToolTip(QStringLiteral("Midi Menu"));
    connect(recMen_, &QToolButton::clicked, this,
            [this] { midiMenu_->popup(recMen_->mapToGlobal(QPoint(0, recMen_->height()))); });
    row->addWidget(recMen_);

    sEdit_ = new Panel3D(QStringLiteral("EDIT"), toolBar_);
    sEdit_->setObjectName(QStringLiteral("SEdit"));
    sEdit_->setToolTip(QStringLiteral("Edit Current Combi"));
    sEdit_->setMinimumWidth(64);
    connect(sEdit_, &Panel3D::Click, this, &BANKS_Cmb::SEditClicked);
    row->addWidget(sEdit_);

    libraryButton_ = new QToolButton(toolBar_);
    libraryButton_->setObjectName(QStringLiteral("SSCommandmx"));
    libraryButton_->setText(QStringLiteral("Library"));
    libraryButton_->setToolTip(QStringLiteral("Combi Banks Library"));
    connect(libraryButton_, &QToolButton::clicked, this,
            [this] { Hooks::Call(state_.hooks.ShowCombinationLibrary, state_); });
    hooked_.NeedsHook(libraryButton_, state_.hooks.ShowCombinationLibrary);
    row->addWidget(libraryButton_);

    phantomButton_ = new QToolButton(toolBar_);
    phantomButton_->setObjectName(QStringLiteral("SSCommandPh"));
    phantomButton_->setText(QStringLiteral("Phantom"));
    phantomButton_->setToolTip(QStringLiteral("Phantom Combi Banks"));
    connect(phantomButton_, &QToolButton::clicked, this,
            [this] { Hooks::Call(state_.hooks.ShowCombinationPhantomBanks, state_); });
    hooked_.NeedsHook(phantomButton_, state_.hooks.ShowCombinationPhantomBanks);
    row->addWidget(phantomButton_);

    sSHelp_ = new Panel3D(QStringLiteral("?"), toolBar_);
    sSHelp_->setObjectName(QStringLiteral("SSHelp"));
    sSHelp_->setToolTip(QStringLiteral("Help"));
    sSHelp_->setFixedWidth(28);
    connect(sSHelp_, &Panel3D::Click, this, [this] {
        ShowHelpTopic(state_, state_.CurrentMode == ModeCombinationEdit ? 32 : 29);
    });
    row->addWidget(sSHelp_);

    row->addStretch(1);
    moreB_ = new QScrollBar(Qt::Horizontal, toolBar_);
    moreB_->setObjectName(QStringLiteral("MoreB"));
    moreB_->setFixedWidth(160);
    moreB_->setPageStep(1);
    connect(moreB_, &QScrollBar::valueChanged, this, [this](int) {
        if (state_.CurrentMode == ModeCombinationPlay) LayOutPlay();
    });
    row->addWidget(moreB_);
}

void BANKS_Cmb::BuildBanks() {
    const int banks = state_.model.CombinationBankCount;
    for (int i = 0; i < banks; ++i) {
        auto* button = new Panel3D(QString(), banksArea_);
        button->setObjectName(QStringLiteral("BankButton"));
        button->setProperty("bank", i);
        button->setToolTip(QStringLiteral("Click: wide or narrow column"));
        connect(button, &Panel3D::Click, this, [this, i] { BankButtonClicked(i); });
        bnPanel_.push_back(button);

        auto* grid = new BankGrid(i, BankGrid::CombinationCellMimeType, banksArea_);
        grid->setAlternatingRowColors(true);
        for (int row = 0; row < 128; ++row) {
            QTableWidgetItem* label = grid->item(row, 0);
            label->setBackground(QColor("#e6def2"));
            label->setForeground(QColor("#5a4880"));
        }
        ConnectGrid(grid);
        prGrid_.push_back(grid);
    }
}

void BANKS_Cmb::BuildLists() {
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
    const int widths[] = {680, 1900, 1780, 0};
    for (int c = 0; c < 4; ++c) catGrid_->setColumnWidth(c, Pixels(widths[c]));
    catGrid_->setColumnHidden(3, true);
    catGrid_->hide();
    connect(catGrid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { CategoryRowDoubleClicked(row); });
    catGrid_->viewport()->installEventFilter(this);

    bnList_ = new QListWidget(banksArea_);
    bnList_->setObjectName(QStringLiteral("BNList"));
    bnList_->hide();
    bnList_->installEventFilter(this);
    connect(bnList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { BankListChosen(bnList_->row(item)); });
}

void BANKS_Cmb::InstallHooks() {
    Hooks& h = state_.hooks;
    h.RefreshCombinationGridRow = [this](AppState&, int bank, int number) {
        RefreshCombinationGridRow(bank, number);
    };
    h.RefreshCombinationBankGrid = [this](AppState&, int bank) {
        RefreshCombinationBankGrid(bank);
    };
    h.ShowCurrentCombinationName = [this](AppState&, const std::string& name) {
        curMltT_->SetCaption(NameText(name));
    };
}

void BANKS_Cmb::RemoveHooks() {
    Hooks& h = state_.hooks;
    h.RefreshCombinationGridRow = nullptr;
    h.RefreshCombinationBankGrid = nullptr;
    h.ShowCurrentCombinationName = nullptr;
}

void BANKS_Cmb::Load() {
    state_.shell.KeepLoadedFlags.BANKS_Cmb = 1;
    state_.combinationBanks.BankColumnWidths.fill(BankWindowState::WideColumn);
    const auto& names = state_.model.CombinationBankNames;
    for (int i = 0; i < static_cast<int>(prGrid_.size()); ++i) {
        bnPanel_[static_cast<size_t>(i)]->SetCaption(
            i < static_cast<int>(names.size()) ? Text(names[static_cast<size_t>(i)]) : QString());
        BankGrid* grid = prGrid_[static_cast<size_t>(i)];
        grid->hide();
        for (int n = 0; n < 128; ++n)
            grid->SetRow(n, Text(BankLocationLabel(state_, Kind, i, n)),
                         NameText(BankGridName(state_, Kind, i, n)));
    }
    moreB_->setMaximum(std::max(0, static_cast<int>(bnPanel_.size()) - 2));
    Hooks::Call(state_.hooks.BuildCombinationParameterList, state_);
    CaptionTransmitGroups();
    const ItemPosition at = state_.selection.CurrentCombinationPosition;
    curSndN_->setText(Text(BankLocationLabel(state_, Kind, at.bank, at.number)));

    state_.EditorMemory.CurrentCombinationRecord = MakeInitialCombination(state_.model.ModelCode);
    ShowCurrentCombination(state_, state_.EditorMemory.CurrentCombinationRecord);
    cat_->SetCaption(Text(CurrentCombinationCategoryName(state_)));
}

// ---- Public operations ----

void BANKS_Cmb::Me_show(int mode) {
    // A window of another subsystem may have been built since the window was last shown.
    hooked_.Update();
    PlaceBanks(mode);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    showMaximized();
    raise();
    activateWindow();
}

void BANKS_Cmb::PlaceBanks(int mode) {
    if (mode != state_.CurrentMode) {
        if (state_.hooks.ChangeMode)
            state_.hooks.ChangeMode(state_, mode);
        else
            state_.CurrentMode = mode;
    }
    if (mode == ModeCombinationPlay)
        LayOutPlay();
    else if (mode == ModeCombinationEdit)
        LayOutEdit();
}

void BANKS_Cmb::Change_Selection(int bank, int number) {
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size()) || number < 0 || number > 127) return;
    if (IsCurrentCombination(state_, bank, number)) return;
    ResetPrGrid();
    PrGrid(bank)->SetBold(number, true);
    pBnCom_->SetCaption(BnPanel(bank)->Caption());
    curSndN_->setText(PrGrid(bank)->Label(number));
    SelectCombination(state_, bank, number);
}

void BANKS_Cmb::UpdateBank(int) {
    show();
}

void BANKS_Cmb::ResetPrGrid() {
    for (BankGrid* grid : prGrid_) grid->SetBold(grid->BoldRow(), false);
}

void BANKS_Cmb::MENUSHORT(int key) {
    RunCommand(BankShortcutCommand(key, state_.CurrentMode == ModeCombinationEdit));
}

void BANKS_Cmb::RefreshCombinationGridRow(int bank, int number) {
    if (BankGrid* grid = PrGrid(bank)) grid->SetName(number, NameText(BankGridName(state_, Kind, bank, number)));
}

void BANKS_Cmb::RefreshCombinationBankGrid(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (!grid) return;
    for (int n = 0; n < 128; ++n) grid->SetName(n, NameText(BankGridName(state_, Kind, bank, n)));
}

BankGrid* BANKS_Cmb::PrGrid(int bank) const {
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size())) return nullptr;
    return prGrid_[static_cast<size_t>(bank)];
}

Panel3D* BANKS_Cmb::BnPanel(int bank) const {
    if (bank < 0 || bank >= static_cast<int>(bnPanel_.size())) return nullptr;
    return bnPanel_[static_cast<size_t>(bank)];
}

void BANKS_Cmb::ControlChanged(const ControlChange& change) {
    if (change.view != EditorView::CombinationWindow) return;
    if (change.control == "Cat" && change.kind == ControlChange::Kind::Caption)
        cat_->SetCaption(Text(change.text));
}

// ---- Window events ----

void BANKS_Cmb::closeEvent(QCloseEvent* event) {
    if (state_.shell.KeepLoadedFlags.BANKS_Cmb == 1) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void BANKS_Cmb::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const bool categoryShown = catGrid_->isVisible();
    LayOutCurrentMode();
    catGrid_->setFixedHeight(PrGrid(0) ? PrGrid(0)->height() : banksArea_->height());
    if (categoryShown) {
        catGrid_->show();
        catGrid_->raise();
    }
}

void BANKS_Cmb::showEvent(QShowEvent* event) {
    hooked_.Update();
    QMainWindow::showEvent(event);
    LayOutCurrentMode();
}

bool BANKS_Cmb::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reText_) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) FinishRename();
        } else if (event->type() == QEvent::FocusOut) {
            FinishRename();
        }
    } else if (watched == bnList_ && event->type() == QEvent::FocusOut) {
        bnList_->hide();
    } else if (watched == catGrid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            CategoryRowRightPressed(catGrid_->rowAt(mouse->position().toPoint().y()),
                                    mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Layout ----

void BANKS_Cmb::LayOutCurrentMode() {
    if (state_.CurrentMode == ModeCombinationPlay)
        LayOutPlay();
    else if (state_.CurrentMode == ModeCombinationEdit)
        LayOutEdit();
}

void BANKS_Cmb::LayOutPlay() {
    HookHost host(state_);
    HideModeWindows(ModeCombinationEdit, host);
    catGrid_->hide();
    bnList_->hide();
    editCmb_->hide();
    displayMenu_->menuAction()->setVisible(false);
    sEdit_->SetCaption(QStringLiteral("EDIT"));
    const int gridHeight = std::max(0, banksArea_->height() - BankButtonPixels);
    moreB_->show();
    const auto& widths = state_.combinationBanks.BankColumnWidths;
    int x = 0;
    for (int i = 0; i < moreB_->value() && i < static_cast<int>(bnPanel_.size()); ++i)
        x -= Pixels(widths[static_cast<size_t>(i)]);
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        const int width = Pixels(widths[i]);
        bnPanel_[i]->setGeometry(x, 0, width, BankButtonPixels);
        prGrid_[i]->setGeometry(x, BankButtonPixels, width, gridHeight);
        prGrid_[i]->SetColumnWidth(width);
        bnPanel_[i]->show();
        prGrid_[i]->show();
        x += width;
    }
}

void BANKS_Cmb::LayOutEdit() {
    sEdit_->SetCaption(QStringLiteral("BANKS"));
    moreB_->hide();
    displayMenu_->menuAction()->setVisible(true);
    const int width = Pixels(BankWindowState::WideColumn);
    const int height = banksArea_->height();
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        prGrid_[i]->setGeometry(0, 0, width, height);
        prGrid_[i]->SetColumnWidth(width);
        prGrid_[i]->hide();
        bnPanel_[i]->hide();
    }
    if (BankGrid* grid = PrGrid(state_.selection.CurrentCombinationPosition.bank)) grid->show();
    catGrid_->setGeometry(0, 0, catGrid_->width(), height);
    editCmb_->setGeometry(width, 0, std::max(0, banksArea_->width() - width - EditorRightMargin),
                          height);
    editCmb_->show();
}

// ---- Grid events ----

void BANKS_Cmb::ConnectGrid(BankGrid* grid) {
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
        DropFileOnBankGrid(state_, Kind, paths.first().toStdString(), bank);
    });
}

void BANKS_Cmb::GridRowEntered(int bank, int row) {
    if (state_.CurrentMode == ModeCombinationPlay) Change_Selection(bank, row);
}

void BANKS_Cmb::GridDoubleClicked(int bank, int row) {
    if (state_.CurrentMode == ModeCombinationEdit) {
        HookHost host(state_);
        HideModeWindows(ModeCombinationEdit, host);
    }
    Change_Selection(bank, row);
}

void BANKS_Cmb::GridRightPressed(int bank, int row, QPoint globalPos) {
    PreparePopup(bank, row);
    pop_->popup(globalPos);
}

void BANKS_Cmb::GridDragRequested(int bank, int row) {
    if (!StartBankDrag(state_, Kind, bank, row)) return;
    auto* drag = new QDrag(PrGrid(bank));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(BankGrid::CombinationCellMimeType),
                  QByteArray::number(bank * 128 + row));
    data->setText(PrGrid(bank)->Name(row));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    // Dropped outside the bank grids: the drag ends with nothing exchanged.
    if (state_.combinationBanks.drag.active != 0) {
        state_.combinationBanks.drag = BankDragState{};
        state_.DraggedRecords.clear();
        SetStatusText(state_, StatusPanel::B, "");
    }
}

void BANKS_Cmb::GridDragOver(int bank, int row) {
    if (state_.combinationBanks.drag.active != -1 || row < 0) return;
    SetStatusText(state_, StatusPanel::B, BankExchangeStatusText(state_, Kind, bank, row));
}

void BANKS_Cmb::GridDropped(int bank, int row) {
    QApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    ExchangeResult result = DropOnBankGrid(state_, Kind, true, bank, row);
    if (result != ExchangeResult::None) PrGrid(bank)->MoveCurrentRow(row);
    QApplication::restoreOverrideCursor();
    if (result == ExchangeResult::Waiting) trmZ_->Start(50);
}

void BANKS_Cmb::BankButtonClicked(int bank) {
    int& width = state_.combinationBanks.BankColumnWidths[static_cast<size_t>(bank)];
    width = width == BankWindowState::WideColumn ? BankWindowState::NarrowColumn
                                                 : BankWindowState::WideColumn;
    LayOutCurrentMode();
}

// ---- Tool bar events ----

void BANKS_Cmb::StartRename() {
    ShowCaptionRenameBox(curMltT_, reText_, curMltT_->Caption());
    renaming_ = true;
}

void BANKS_Cmb::FinishRename() {
    if (!renaming_) return;
    renaming_ = false;
    std::string name = RenameCurrentCombination(state_, reText_->text().toStdString());
    curMltT_->SetCaption(Text(name));
    reText_->hide();
}

void BANKS_Cmb::ShowCategoryMenu() {
    // The shared combination category menu, for the combination being edited (an empty tag).
    PopUpCategoryMenu(state_, true, "", cat_->mapToGlobal(QPoint(0, cat_->height())), this);
}

void BANKS_Cmb::ShowBankList() {
    if (state_.CurrentMode == ModeCombinationPlay) return;
    bnList_->clear();
    for (const std::string& name : state_.model.CombinationBankNames) bnList_->addItem(Text(name));
    bnList_->addItem(QStringLiteral("--------------"));
    for (const std::string& name : state_.CombinationCategoryNames)
        bnList_->addItem(Trimmed(name));
    const QPoint below = banksArea_->mapFromGlobal(pBnCom_->mapToGlobal(QPoint(0, 0)));
    bnList_->setGeometry(below.x(), 0, std::max(pBnCom_->width(), 160),
                         std::min(banksArea_->height(), bnList_->count() * 19 + 6));
    bnList_->show();
    bnList_->raise();
    bnList_->setFocus(Qt::PopupFocusReason);
}

void BANKS_Cmb::BankListChosen(int index) {
    const int count = bnList_->count();
    const int banks = static_cast<int>(prGrid_.size());
    if (index < 0 || index >= count) return;
    if (index < banks) {
        state_.selection.CurrentCombinationPosition.bank = index;
        catGrid_->hide();
        for (BankGrid* grid : prGrid_) grid->hide();
        PrGrid(index)->show();
        pBnCom_->SetCaption(bnList_->item(index)->text());
        bnList_->hide();
        return;
    }
    if (index == banks) return;  // the dashed line
    bnList_->hide();
    ShowCategoryView(index - count + 16);
}

void BANKS_Cmb::ShowCategoryView(int category) {
    if (category < 0 || category > 15) return;
    catGrid_->hide();
    for (BankGrid* grid : prGrid_) grid->hide();
    pBnCom_->SetCaption(QStringLiteral("CATEGORY"));
    FillCombinationCategoryGrid(state_, catGrid_, category);
    for (int r = 0; r < catGrid_->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = catGrid_->item(r, c);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                          : (Qt::AlignLeft | Qt::AlignVCenter));
        }
        catGrid_->item(r, 0)->setBackground(QColor("#e6def2"));
        catGrid_->item(r, 0)->setForeground(QColor("#5a4880"));
    }
    catGrid_->setToolTip(QStringLiteral("Category: ") +
                         Trimmed(state_.CombinationCategoryNames[static_cast<size_t>(category)]) +
                         QStringLiteral("  (DoubleClick)"));
    int width = 4;
    for (int c = 0; c < 3; ++c) width += catGrid_->columnWidth(c);
    catGrid_->setGeometry(0, PrGrid(0)->geometry().top(), width, PrGrid(0)->height());
    catGrid_->show();
    catGrid_->raise();
}

void BANKS_Cmb::CategoryRowDoubleClicked(int row) {
    if (catGrid_->rowCount() == 0 || row < 0) return;
    const int bank = catGrid_->item(row, 3)->text().toInt();
    const int number = catGrid_->item(row, 0)->text().right(3).toInt();
    if (PrGrid(bank) == nullptr) return;
    PrGrid(bank)->MoveCurrentRow(number);
    GridDoubleClicked(bank, number);
}

void BANKS_Cmb::CategoryRowRightPressed(int row, QPoint globalPos) {
    if (catGrid_->rowCount() == 0 || row < 0) return;
    const int bank = catGrid_->item(row, 3)->text().toInt();
    const int number = catGrid_->item(row, 0)->text().right(3).toInt();
    if (PrGrid(bank) == nullptr) return;
    PrGrid(bank)->MoveCurrentRow(number);
    GridRightPressed(bank, number, globalPos);
    // Choosing the bank in the list shows its grid in place of the category view.
    ShowBankList();
    bnList_->setCurrentRow(bank);
    BankListChosen(bank);
}

void BANKS_Cmb::SEditClicked() {
    if (sEdit_->Caption().compare(QStringLiteral("banks"), Qt::CaseInsensitive) == 0)
        PlaceBanks(ModeCombinationPlay);
    else
        PlaceBanks(ModeCombinationEdit);
}

void BANKS_Cmb::FocusMoved(QWidget* now) {
    if (now == nullptr || state_.CurrentMode != ModeCombinationEdit || !isAncestorOf(now)) return;
    for (BankGrid* grid : prGrid_) {
        if (now == grid) {
            SendModeChange(state_, ModeCombinationPlay);
            return;
        }
    }
    if (editCmb_->isAncestorOf(now) || now == editCmb_)
        SendModeChange(state_, ModeCombinationEdit);
}

}  // namespace qorvane
