#include "program/ui/banks_prg.h"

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
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shell/mode_switch.h"
#include "core/shell/start_up.h"
#include "core/shell/status_bar.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/transfer_window.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/window_helpers.h"
#include "core/ui/widgets/panel_3d.h"
#include "program/program_banks.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"
#include "core/ui/widgets/bank_grid.h"
#include "program/ui/x_progedit.h"
#include "program/ui/zodovovu_prg.h"

namespace qorvane {

namespace {

// The grids' design widths in twips are shown a little wider than the usual 15 twips a pixel,
// so that a whole 16-character name fits beside its location in today's fonts.
constexpr int TwipsPerPixel = 12;
constexpr int ToolBarPixels = 36;
constexpr int BankButtonPixels = 22;
constexpr int ScrollStripPixels = 16;

int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

QString Trimmed(const std::string& text) {
    return Text(text).trimmed();
}

// The look of the window: the dark blue of the Program modes, light grids with a quiet fixed
// column, and tool bar panels that read as buttons.
constexpr const char* Style = R"(
qorvane--BANKS_Prg, #BanksArea { background: #000040; }
#SSTool { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c2b63, stop:1 #111d4a);
          border-bottom: 1px solid #2c3f86; }
#SSTool qorvane--Panel3D { background: #24377a; color: #eef2ff; border: 1px solid #3d53a3;
                           border-radius: 4px; padding: 2px 8px; }
#SSTool qorvane--Panel3D:hover { background: #2d4391; }
#SSTool qorvane--Panel3D:disabled, #SSTool QToolButton:disabled { color: #6f7fb4; }
#CurSndT { background: #070e2e; color: #ffffff; font-family: monospace; font-weight: bold;
           border: 1px solid #4a60b0; border-radius: 4px; padding: 2px 8px; }
#Cat { color: #ffd479; }
#CurSndN { color: #c79bff; font: bold 10pt "Arial"; padding: 0 4px; }
#ReText { background: #ffffff; color: #000000; font-family: monospace; font-weight: bold;
          border: 2px solid #5b8cff; border-radius: 4px; padding: 1px 6px; }
#SSTool QToolButton { background: transparent; color: #dfe6ff; border: 1px solid transparent;
                      border-radius: 4px; padding: 2px 6px; }
#SSTool QToolButton:hover { background: #2d4391; border-color: #4a60b0; }
qorvane--BankGrid, #CatGrid { background: #f4f6fb; color: #101828;
    alternate-background-color: #e8ecf6; border: 1px solid #1f2f6e;
    selection-background-color: #2f62e0; selection-color: #ffffff; font-size: 9pt; }
#BankButton { background: #1e2f6d; color: #eef2ff; font-weight: bold; border: 1px solid #31469a;
              border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 1px 4px; }
#BankButton:hover { background: #2a3f8a; }
#BNList, #DBNList { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33;
                    font-weight: bold; }
#EditorArea { background: #000040; }
QMenuBar { background: #0d1740; color: #e6ebff; border-bottom: 1px solid #24347a; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #2a3f8a; border-radius: 3px; }
QScrollBar:vertical { background: #e1e6f2; width: 10px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: #9aa8cc; border-radius: 4px; min-height: 24px;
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
    p.setPen(QPen(QColor("#dfe6ff"), 1.6));
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#dfe6ff"));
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

BANKS_Prg::BANKS_Prg(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("BANKS_Prg"));
    setWindowTitle(QStringLiteral("Program"));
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
    BuildEditor();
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

BANKS_Prg::~BANKS_Prg() {
    RemoveEditorObserver(state_, this);
    RemoveHooks();
}

// ---- Building ----

void BANKS_Prg::BuildToolBar() {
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

    curSndT_ = new Panel3D(QString(), toolBar_);
    curSndT_->setObjectName(QStringLiteral("CurSndT"));
    curSndT_->setToolTip(QStringLiteral("Click to rename"));
    curSndT_->setMinimumWidth(170);
    curSndT_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(curSndT_, &Panel3D::Click, this, &BANKS_Prg::StartRename);
    row->addWidget(curSndT_);

    reText_ = new QLineEdit(toolBar_);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setMaxLength(64);
    reText_->hide();
    reText_->installEventFilter(this);

    cat_ = new Panel3D(QString(), toolBar_);
    cat_->setObjectName(QStringLiteral("Cat"));
    cat_->setToolTip(QStringLiteral("Category"));
    cat_->setMinimumWidth(130);
    connect(cat_, &Panel3D::Click, this, &BANKS_Prg::ShowCategoryMenu);
    row->addWidget(cat_);

    pBnCom_ = new Panel3D(QStringLiteral("BANK A"), toolBar_);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QStringLiteral("Show Program Banks"));
    pBnCom_->setMinimumWidth(96);
    connect(pBnCom_, &Panel3D::Click, this, &BANKS_Prg::ShowBankList);
    row->addWidget(pBnCom_);

    row->addSpacing(8);
    recMen_ = new QToolButton(toolBar_);
    recMen_->setObjectName(QStringLiteral("RecMen"));
    recMen_->setIcon(MidiIcon());
    recMen_->setToolTip(QStringLiteral("Midi"));
    connect(recMen_, &QToolButton::clicked, this,
            [this] { midiMenu_->popup(recMen_->mapToGlobal(QPoint(0, recMen_->height()))); });
    row->addWidget(recMen_);

    sEdit_ = new Panel3D(QStringLiteral("Edit"), toolBar_);
    sEdit_->setObjectName(QStringLiteral("SEdit"));
    sEdit_->setToolTip(QStringLiteral("Edit Current Program"));
    sEdit_->setMinimumWidth(64);
    connect(sEdit_, &Panel3D::Click, this, &BANKS_Prg::SEditClicked);
    row->addWidget(sEdit_);

    libraryButton_ = new QToolButton(toolBar_);
    libraryButton_->setObjectName(QStringLiteral("SSCommandmx"));
    libraryButton_->setText(QStringLiteral("Library"));
    libraryButton_->setToolTip(QStringLiteral("Program Banks Library"));
    connect(libraryButton_, &QToolButton::clicked, this,
            [this] { Hooks::Call(state_.hooks.ShowProgramLibrary, state_); });
    hooked_.NeedsHook(libraryButton_, state_.hooks.ShowProgramLibrary);
    row->addWidget(libraryButton_);

    phantomButton_ = new QToolButton(toolBar_);
    phantomButton_->setObjectName(QStringLiteral("SSCommandPh"));
    phantomButton_->setText(QStringLiteral("Phantom"));
    phantomButton_->setToolTip(QStringLiteral("Phantom Program Banks"));
    connect(phantomButton_, &QToolButton::clicked, this,
            [this] { Hooks::Call(state_.hooks.ShowProgramPhantomBanks, state_); });
    hooked_.NeedsHook(phantomButton_, state_.hooks.ShowProgramPhantomBanks);
    row->addWidget(phantomButton_);

    sSnap_ = new Panel3D(QStringLiteral("SnapS"), toolBar_);
    sSnap_->setObjectName(QStringLiteral("SSnap"));
    sSnap_->setToolTip(QStringLiteral("Add current sound to snap shots"));
    connect(sSnap_, &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.TakeSnapshot, state_); });
    hooked_.NeedsHook(sSnap_, state_.hooks.TakeSnapshot);
    row->addWidget(sSnap_);

    sSHelp_ = new Panel3D(QStringLiteral("?"), toolBar_);
    sSHelp_->setObjectName(QStringLiteral("SSHelp"));
    sSHelp_->setToolTip(QStringLiteral("Help"));
    sSHelp_->setFixedWidth(28);
    connect(sSHelp_, &Panel3D::Click, this,
            [this] { ShowHelpTopic(state_, state_.CurrentMode == ModeProgramEdit ? 26 : 20); });
    row->addWidget(sSHelp_);

    row->addStretch(1);
    moreB_ = new QScrollBar(Qt::Horizontal, toolBar_);
    moreB_->setObjectName(QStringLiteral("MoreB"));
    moreB_->setFixedWidth(160);
    moreB_->setPageStep(1);
    connect(moreB_, &QScrollBar::valueChanged, this, [this](int) {
        if (state_.CurrentMode == ModeProgramPlay) LayOutPlay();
    });
    row->addWidget(moreB_);
}

void BANKS_Prg::BuildBanks() {
    const int banks = state_.model.ProgramBankCount + 1;  // banks A-D and the GM bank
    for (int i = 0; i < banks; ++i) {
        auto* button = new Panel3D(QString(), banksArea_);
        button->setObjectName(QStringLiteral("BankButton"));
        button->setProperty("bank", i);
        button->setToolTip(QStringLiteral("Click: wide or narrow column"));
        connect(button, &Panel3D::Click, this, [this, i] { BankButtonClicked(i); });
        bnPanel_.push_back(button);

        auto* grid = new BankGrid(i, BankGrid::ProgramCellMimeType, banksArea_);
        grid->setAlternatingRowColors(true);
        for (int row = 0; row < 128; ++row) {
            QTableWidgetItem* label = grid->item(row, 0);
            label->setBackground(QColor("#dde3f1"));
            label->setForeground(QColor("#4a5678"));
        }
        ConnectGrid(grid);
        prGrid_.push_back(grid);
    }
}

void BANKS_Prg::BuildEditor() {
    editorArea_ = new QWidget(banksArea_);
    editorArea_->setObjectName(QStringLiteral("EditorArea"));
    editorArea_->setAttribute(Qt::WA_StyledBackground, true);
    editPrg_ = new ZodovoVU_Prg(state_, editorArea_);
    editPrg_->setObjectName(QStringLiteral("ZodovoVU_EditPrg"));
    // The oscillator page, under the editor panel.
    xPe_ = new X_ProgEdit(state_, nullptr, editorArea_);
    xPe_->setFocusPolicy(Qt::ClickFocus);

    sSSPan_ = new QWidget(editorArea_);
    sSSPan_->setObjectName(QStringLiteral("SSSPan"));
    vScroll1_ = new QScrollBar(Qt::Vertical, sSSPan_);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    vScroll1_->setRange(0, 700);
    vScroll1_->setPageStep(10);
    connect(vScroll1_, &QScrollBar::valueChanged, this, &BANKS_Prg::ScrollOscillatorPage);
    editPrg_->SetScrollBar(vScroll1_);
    xPe_->SetScrollBar(vScroll1_);
    // The layout toggle changes the panel's height: the page moves up or down under it.
    connect(editPrg_, &ZodovoVU_Prg::ExtentChanged, this, [this] {
        editPrg_->resize(editPrg_->width(),
                         std::min(editPrg_->sizeHint().height(), editorArea_->height()));
        ScrollOscillatorPage(vScroll1_->value());
    });
    sSSPan_->hide();
    editorArea_->hide();
}

void BANKS_Prg::BuildLists() {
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

    dbnList_ = new QListWidget(banksArea_);
    dbnList_->setObjectName(QStringLiteral("DBNList"));
    dbnList_->hide();
    dbnList_->installEventFilter(this);
    editPrg_->SetDrumKitList(dbnList_);
    connect(dbnList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (state_.RefreshInProgress) return;
        SendProgramParameter(state_, ModeProgramEdit, 2, 1, dbnList_->row(item));
    });
    connect(dbnList_, &QListWidget::itemDoubleClicked, dbnList_, &QWidget::hide);
}

void BANKS_Prg::InstallHooks() {
    Hooks& h = state_.hooks;
    h.RefreshProgramGridRow = [this](AppState&, int bank, int number) {
        RefreshProgramGridRow(bank, number);
    };
    h.RefreshProgramBankGrid = [this](AppState&, int bank) { RefreshProgramBankGrid(bank); };
    h.ShowCurrentProgramName = [this](AppState&, const std::string& name) {
        curSndT_->SetCaption(NameText(name));
    };
    h.ShowProgramScrollStrip = [this](AppState&, bool shown) { ShowScrollStrip(shown); };
}

void BANKS_Prg::RemoveHooks() {
    Hooks& h = state_.hooks;
    h.RefreshProgramGridRow = nullptr;
    h.RefreshProgramBankGrid = nullptr;
    h.ShowCurrentProgramName = nullptr;
    h.ShowProgramScrollStrip = nullptr;
}

void BANKS_Prg::Load() {
    state_.shell.KeepLoadedFlags.BANKS_Prg = 1;
    state_.programBanks.BankColumnWidths.fill(ProgramBanksState::WideColumn);
    const auto& names = state_.model.ProgramBankNames;
    for (int i = 0; i < static_cast<int>(prGrid_.size()); ++i) {
        bnPanel_[static_cast<size_t>(i)]->SetCaption(
            i < static_cast<int>(names.size()) ? Text(names[static_cast<size_t>(i)]) : QString());
        BankGrid* grid = prGrid_[static_cast<size_t>(i)];
        grid->hide();
        for (int n = 0; n < 128; ++n)
            grid->SetRow(n, Text(ProgramLocationLabel(state_, i, n)),
                         NameText(ProgramGridName(state_, i, n)));
    }
    moreB_->setMaximum(std::max(0, static_cast<int>(bnPanel_.size()) - 2));
    const ItemPosition at = state_.selection.CurrentProgramPosition;
    curSndN_->setText(Text(ProgramLocationLabel(state_, at.bank, at.number)));
    cat_->SetCaption(Text(CurrentProgramCategoryName(state_)));

    state_.EditorMemory.CurrentProgramRecord = MakeInitialProgram(state_.model.ModelCode);
    ShowCurrentProgram(state_, state_.EditorMemory.CurrentProgramRecord);
}

// ---- Public operations ----

void BANKS_Prg::Me_show(int mode) {
    PlaceBanks(mode);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    showMaximized();
    raise();
    activateWindow();
}

void BANKS_Prg::PlaceBanks(int mode) {
    if (mode != state_.CurrentMode) {
        if (state_.hooks.ChangeMode)
            state_.hooks.ChangeMode(state_, mode);
        else
            state_.CurrentMode = mode;
    }
    if (mode == ModeProgramPlay)
        LayOutPlay();
    else if (mode == ModeProgramEdit)
        LayOutEdit();
}

void BANKS_Prg::Change_Selection(int bank, int number) {
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size()) || number < 0 || number > 127) return;
    if (IsCurrentProgram(state_, bank, number)) return;
    ResetPrGrid();
    PrGrid(bank)->SetBold(number, true);
    pBnCom_->SetCaption(BnPanel(bank)->Caption());
    curSndN_->setText(PrGrid(bank)->Label(number));
    SelectProgram(state_, bank, number);
}

void BANKS_Prg::UpdateBank(int) {
    show();
}

void BANKS_Prg::ResetPrGrid() {
    for (BankGrid* grid : prGrid_) grid->SetBold(grid->BoldRow(), false);
}

void BANKS_Prg::MENUSHORT(int key) {
    RunCommand(ProgramShortcutCommand(key));
}

void BANKS_Prg::RefreshProgramGridRow(int bank, int number) {
    if (BankGrid* grid = PrGrid(bank))
        grid->SetName(number, NameText(ProgramGridName(state_, bank, number)));
}

void BANKS_Prg::RefreshProgramBankGrid(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (!grid) return;
    for (int n = 0; n < 128; ++n) grid->SetName(n, NameText(ProgramGridName(state_, bank, n)));
}

void BANKS_Prg::ShowScrollStrip(bool shown) {
    sSSPan_->setVisible(shown);
    // The editor gives the strip its width.
    if (layoutMode_ == ModeProgramEdit) LayOutEdit();
}

BankGrid* BANKS_Prg::PrGrid(int bank) const {
    if (bank < 0 || bank >= static_cast<int>(prGrid_.size())) return nullptr;
    return prGrid_[static_cast<size_t>(bank)];
}

Panel3D* BANKS_Prg::BnPanel(int bank) const {
    if (bank < 0 || bank >= static_cast<int>(bnPanel_.size())) return nullptr;
    return bnPanel_[static_cast<size_t>(bank)];
}

void BANKS_Prg::ControlChanged(const ControlChange& change) {
    if (change.view != EditorView::ProgramWindow) return;
    if (change.control == "Cat" && change.kind == ControlChange::Kind::Caption)
        cat_->SetCaption(Text(change.text));
    else if (change.control == "DBNList" && change.kind == ControlChange::Kind::Visible)
        dbnList_->setVisible(change.value != 0);
}

// ---- Window events ----

void BANKS_Prg::closeEvent(QCloseEvent* event) {
    if (state_.shell.KeepLoadedFlags.BANKS_Prg == 1) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void BANKS_Prg::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const bool categoryShown = catGrid_->isVisible();
    if (state_.CurrentMode == ModeProgramPlay)
        LayOutPlay();
    else if (state_.CurrentMode == ModeProgramEdit)
        LayOutEdit();
    catGrid_->setFixedHeight(PrGrid(0)->height());
    if (categoryShown) {
        catGrid_->show();
        catGrid_->raise();
    }
}

void BANKS_Prg::showEvent(QShowEvent* event) {
    hooked_.Update();
    QMainWindow::showEvent(event);
    if (state_.CurrentMode == ModeProgramPlay)
        LayOutPlay();
    else if (state_.CurrentMode == ModeProgramEdit)
        LayOutEdit();
}

bool BANKS_Prg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reText_) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) FinishRename();
        } else if (event->type() == QEvent::FocusOut) {
            FinishRename();
        }
    } else if ((watched == bnList_ || watched == dbnList_) && event->type() == QEvent::FocusOut) {
        static_cast<QWidget*>(watched)->hide();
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

int BANKS_Prg::ToolBarHeight() const {
    return toolBar_->height();
}

void BANKS_Prg::LayOutPlay() {
    layoutMode_ = ModeProgramPlay;
    HookHost host(state_);
    HideModeWindows(ModeProgramEdit, host);
    catGrid_->hide();
    bnList_->hide();
    editorArea_->hide();
    sEdit_->SetCaption(QStringLiteral("Edit"));
    const int gridHeight = std::max(0, banksArea_->height() - BankButtonPixels);
    moreB_->show();
    const auto& widths = state_.programBanks.BankColumnWidths;
    int x = 0;
    for (int i = 0; i < moreB_->value() && i < static_cast<int>(bnPanel_.size()); ++i)
        x -= Pixels(widths[static_cast<size_t>(i)]);
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        const int width = Pixels(widths[i]);
        Panel3D* button = bnPanel_[i];
        BankGrid* grid = prGrid_[i];
        button->setGeometry(x, 0, width, BankButtonPixels);
        grid->setGeometry(x, BankButtonPixels, width, gridHeight);
        grid->SetColumnWidth(width);
        button->show();
        grid->show();
        x += width;
    }
}

void BANKS_Prg::LayOutEdit() {
    layoutMode_ = ModeProgramEdit;
    sEdit_->SetCaption(QStringLiteral("BANKS"));
    moreB_->hide();
    const int width = Pixels(ProgramBanksState::WideColumn);
    const int height = banksArea_->height();
    for (size_t i = 0; i < prGrid_.size(); ++i) {
        prGrid_[i]->setGeometry(0, 0, width, height);
        prGrid_[i]->SetColumnWidth(width);
        prGrid_[i]->hide();
        bnPanel_[i]->hide();
    }
    if (BankGrid* grid = PrGrid(state_.selection.CurrentProgramPosition.bank)) grid->show();
    catGrid_->setGeometry(0, 0, catGrid_->width(), height);

    editorArea_->setGeometry(width, 0, std::max(0, banksArea_->width() - width), height);
    const int strip = sSSPan_->isHidden() ? 0 : ScrollStripPixels;
    const int editorWidth = std::max(0, editorArea_->width() - strip);
    const int panelHeight = std::min(editPrg_->sizeHint().height(), height);
    editPrg_->setGeometry(0, 0, editorWidth, panelHeight);
    sSSPan_->setGeometry(editorArea_->width() - ScrollStripPixels, 0, ScrollStripPixels, height);
    vScroll1_->setGeometry(0, 0, ScrollStripPixels, height);
    editorArea_->show();
    ScrollOscillatorPage(vScroll1_->value());

    ProgramEditorControl(state_).ChangeOSC(0);
    NotifyView(state_, EditorView::OscillatorPage, ViewOperation::RefreshOscillatorPage);
}

void BANKS_Prg::ScrollOscillatorPage(int value) {
    const int top = editPrg_->geometry().top() + editPrg_->height() - Pixels(30 * value);
    xPe_->setGeometry(0, top, editPrg_->width(),
                      std::max(0, editorArea_->height() - editPrg_->height()) + Pixels(30 * 700));
}

// ---- Grid events ----

void BANKS_Prg::ConnectGrid(BankGrid* grid) {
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
        DropFileOnProgramGrid(state_, paths.first().toStdString(), bank);
    });
}

void BANKS_Prg::GridRowEntered(int bank, int row) {
    if (state_.CurrentMode == ModeProgramPlay) Change_Selection(bank, row);
}

void BANKS_Prg::GridDoubleClicked(int bank, int row) {
    if (state_.CurrentMode == ModeProgramEdit) {
        HookHost host(state_);
        HideModeWindows(ModeProgramEdit, host);
    }
    Change_Selection(bank, row);
}

void BANKS_Prg::GridRightPressed(int bank, int row, QPoint globalPos) {
    PreparePopup(bank, row);
    pop_->popup(globalPos);
}

void BANKS_Prg::GridDragRequested(int bank, int row) {
    if (!StartProgramDrag(state_, bank, row)) return;
    auto* drag = new QDrag(PrGrid(bank));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(BankGrid::ProgramCellMimeType),
                  QByteArray::number(bank * 128 + row));
    data->setText(PrGrid(bank)->Name(row));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    // Dropped outside the bank grids: the drag ends with nothing exchanged.
    if (state_.programBanks.drag.active != 0) {
        state_.programBanks.drag = BankDragState{};
        state_.DraggedRecords.clear();
        SetStatusText(state_, StatusPanel::B, "");
    }
}

void BANKS_Prg::GridDragOver(int bank, int row) {
    if (state_.programBanks.drag.active != -1 || row < 0) return;
    SetStatusText(state_, StatusPanel::B, ExchangeStatusText(state_, bank, row));
}

void BANKS_Prg::GridDropped(int bank, int row) {
    QApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    ExchangeResult result = DropOnProgramGrid(state_, bank, row);
    if (result != ExchangeResult::None) PrGrid(bank)->MoveCurrentRow(row);
    QApplication::restoreOverrideCursor();
    if (result == ExchangeResult::Waiting) trmZ_->Start(50);
}

void BANKS_Prg::BankButtonClicked(int bank) {
    auto& widths = state_.programBanks.BankColumnWidths;
    int& width = widths[static_cast<size_t>(bank)];
    width = width == ProgramBanksState::WideColumn ? ProgramBanksState::NarrowColumn
                                                   : ProgramBanksState::WideColumn;
    if (state_.CurrentMode == ModeProgramPlay)
        LayOutPlay();
    else if (state_.CurrentMode == ModeProgramEdit)
        LayOutEdit();
}

// ---- Tool bar events ----

void BANKS_Prg::StartRename() {
    ShowCaptionRenameBox(curSndT_, reText_, curSndT_->Caption());
    renaming_ = true;
}

void BANKS_Prg::FinishRename() {
    if (!renaming_) return;
    renaming_ = false;
    std::string name = RenameCurrentProgram(state_, reText_->text().toStdString());
    curSndT_->SetCaption(Text(name));
    reText_->hide();
}

void BANKS_Prg::ShowCategoryMenu() {
    // The shared program category menu, for the program being edited (an empty tag).
    PopUpCategoryMenu(state_, false, "", cat_->mapToGlobal(QPoint(0, cat_->height())), this);
}

void BANKS_Prg::ShowBankList() {
    if (state_.CurrentMode != ModeProgramEdit) return;
    bnList_->clear();
    for (const std::string& name : state_.model.ProgramBankNames) bnList_->addItem(Text(name));
    bnList_->addItem(QStringLiteral("--------------"));
    for (const std::string& name : state_.ProgramCategoryNames) bnList_->addItem(Trimmed(name));
    const QPoint below = banksArea_->mapFromGlobal(pBnCom_->mapToGlobal(QPoint(0, 0)));
    bnList_->setGeometry(below.x(), 0, std::max(pBnCom_->width(), 160),
                         std::min(banksArea_->height(), bnList_->count() * 19 + 6));
    bnList_->show();
    bnList_->raise();
    bnList_->setFocus(Qt::PopupFocusReason);
}

void BANKS_Prg::BankListChosen(int index) {
    const int count = bnList_->count();
    const int banks = static_cast<int>(prGrid_.size());
    if (index < 0 || index >= count) return;
    if (index < banks) {
        editPrg_->ChangeBank(index);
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

void BANKS_Prg::ShowCategoryView(int category) {
    if (category < 0 || category > 15) return;
    catGrid_->hide();
    for (BankGrid* grid : prGrid_) grid->hide();
    pBnCom_->SetCaption(QStringLiteral("CATEGORY"));
    FillProgramCategoryGrid(state_, catGrid_, category);
    for (int r = 0; r < catGrid_->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = catGrid_->item(r, c);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                          : (Qt::AlignLeft | Qt::AlignVCenter));
        }
        catGrid_->item(r, 0)->setBackground(QColor("#dde3f1"));
        catGrid_->item(r, 0)->setForeground(QColor("#4a5678"));
    }
    catGrid_->setToolTip(QStringLiteral("Category: ") +
                         Trimmed(state_.ProgramCategoryNames[static_cast<size_t>(category)]) +
                         QStringLiteral("  (DoubleClick)"));
    int width = 4;
    for (int c = 0; c < 3; ++c) width += catGrid_->columnWidth(c);
    catGrid_->setGeometry(0, PrGrid(0)->geometry().top(), width, PrGrid(0)->height());
    catGrid_->show();
    catGrid_->raise();
}

void BANKS_Prg::CategoryRowDoubleClicked(int row) {
    if (catGrid_->rowCount() == 0 || row < 0) return;
    const int bank = catGrid_->item(row, 3)->text().toInt();
    const int number = catGrid_->item(row, 0)->text().right(3).toInt();
    editPrg_->ChangeBank(bank);
    PrGrid(bank)->MoveCurrentRow(number);
    GridDoubleClicked(bank, number);
}

void BANKS_Prg::CategoryRowRightPressed(int row, QPoint globalPos) {
    if (catGrid_->rowCount() == 0 || row < 0) return;
    const int bank = catGrid_->item(row, 3)->text().toInt();
    const int number = catGrid_->item(row, 0)->text().right(3).toInt();
    editPrg_->ChangeBank(bank);
    PrGrid(bank)->MoveCurrentRow(number);
    GridRightPressed(bank, number, globalPos);
    // Choosing the bank in the list shows its grid in place of the category view.
    ShowBankList();
    bnList_->setCurrentRow(bank);
    BankListChosen(bank);
}

void BANKS_Prg::SEditClicked() {
    if (sEdit_->Caption().compare(QStringLiteral("banks"), Qt::CaseInsensitive) == 0) {
        PlaceBanks(ModeProgramPlay);
        return;
    }
    PlaceBanks(ModeProgramEdit);
    editPrg_->ChangeBank(state_.selection.CurrentProgramPosition.bank);
}

void BANKS_Prg::FocusMoved(QWidget* now) {
    if (now == nullptr || state_.CurrentMode != ModeProgramEdit || !isAncestorOf(now)) return;
    for (BankGrid* grid : prGrid_) {
        if (now == grid) {
            SendModeChange(state_, ModeProgramPlay);
            return;
        }
    }
    if (editPrg_->isAncestorOf(now) || now == editPrg_ || xPe_->isAncestorOf(now) || now == xPe_)
        SendModeChange(state_, ModeProgramEdit);
}

}  // namespace qorvane
