#include "program/ui/banks_prg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/ui/file_commands.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "program/program_banks.h"
#include "program/program_editor_control.h"
#include "program/ui/x_progedit.h"
#include "program/ui/zodovovu_prg.h"

namespace qorvane {

namespace {

constexpr int TwipsPerPixel = 12;
constexpr int ScrollStripPixels = 16;

int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

// The operations of the Program window's controls and menus.
BankModeOperations ProgramOperations() {
    return {
        .isCurrent = IsCurrentProgram,
        .select = SelectProgram,
        .rename = RenameCurrentProgram,
        .fillCategoryGrid = FillProgramCategoryGrid,
        .clipboardCaption = ProgramClipboardCaption,
        .copyEdited = CopyEditedProgram,
        .pasteIntoCurrent = PasteIntoCurrentProgram,
        .initializeCurrent = InitializeCurrentProgram,
        .showEditedProperties = ShowEditedProgramProperties,
        .readBankFile = ReadProgramBankFile,
        .loadItemFile = LoadProgramFile,
        .proposedFileName = ProposedProgramFileName,
        .writeItemFile = WriteSingleProgramFile,
        .popupPaste = PopupPaste,
        .popupInsertInitial = PopupInsertInitial,
    };
}

}  // namespace

BANKS_Prg::BANKS_Prg(AppState& state, QWidget* parent)
    : BankModeWindow(state, BankModeLookOf(BankItemKind::Program, ProgramOperations()), parent) {
    setObjectName(QStringLiteral("BANKS_Prg"));
    setWindowTitle(QStringLiteral("Program"));
    BuildFrame(state_.model.ProgramBankCount + 1);  // banks A-D and the GM bank
    BuildEditor();
    InstallHooks();
    FinishFrame();
}

BANKS_Prg::~BANKS_Prg() {
    RemoveHooks();
}

// ---- Building ----

void BANKS_Prg::AddOwnToolButtons(QHBoxLayout* row) {
    sSnap_ = new Panel3D(QStringLiteral("SnapS"), row->parentWidget());
    sSnap_->setObjectName(QStringLiteral("SSnap"));
    sSnap_->setToolTip(QStringLiteral("Add current sound to snap shots"));
    connect(sSnap_, &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.TakeSnapshot, state_); });
    hooked_.NeedsHook(sSnap_, state_.hooks.TakeSnapshot);
    row->addWidget(sSnap_);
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

void BANKS_Prg::AddOwnLists() {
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
    h.ShowCurrentProgramName = [this](AppState&, const std::string& name) { ShowEditedItem(name); };
    h.ShowProgramScrollStrip = [this](AppState&, bool shown) { ShowScrollStrip(shown); };
}

void BANKS_Prg::RemoveHooks() {
    Hooks& h = state_.hooks;
    h.RefreshProgramGridRow = nullptr;
    h.RefreshProgramBankGrid = nullptr;
    h.ShowCurrentProgramName = nullptr;
    h.ShowProgramScrollStrip = nullptr;
}

void BANKS_Prg::LoadItems() {
    cat_->SetCaption(NameText(CurrentProgramCategoryName(state_)));
    state_.EditorMemory.CurrentProgramRecord = MakeInitialProgram(state_.model.ModelCode);
    ShowCurrentProgram(state_, state_.EditorMemory.CurrentProgramRecord);
}

// ---- Choosing, renaming, categories ----

bool BANKS_Prg::BankListAllowed() const {
    return state_.CurrentMode == ModeProgramEdit;
}

void BANKS_Prg::BankChosen(int bank, bool) {
    editPrg_->ChangeBank(bank);
}

void BANKS_Prg::ShowScrollStrip(bool shown) {
    sSSPan_->setVisible(shown);
    // The editor gives the strip its width.
    if (layoutMode_ == ModeProgramEdit) LayOutEdit();
}

void BANKS_Prg::OwnControlChanged(const ControlChange& change) {
    if (change.control == "DBNList" && change.kind == ControlChange::Kind::Visible)
        dbnList_->setVisible(change.value != 0);
}

bool BANKS_Prg::IsPopupList(QObject* watched) const {
    return watched == dbnList_ || BankModeWindow::IsPopupList(watched);
}

// ---- Layout ----

void BANKS_Prg::HideEditor() {
    layoutMode_ = ModeProgramPlay;
    editorArea_->hide();
}

void BANKS_Prg::PlaceEditor(int left, int height) {
    layoutMode_ = ModeProgramEdit;
    editorArea_->setGeometry(left, 0, std::max(0, banksArea_->width() - left), height);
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

bool BANKS_Prg::InEditor(QWidget* widget) const {
    return editPrg_->isAncestorOf(widget) || widget == editPrg_ || xPe_->isAncestorOf(widget) ||
           widget == xPe_;
}

void BANKS_Prg::EditorOpened() {
    editPrg_->ChangeBank(state_.selection.CurrentProgramPosition.bank);
}

// ---- Menus ----

void BANKS_Prg::AddMenusAfterMidi(QMenuBar* bar) {
    QMenu* snapshots = bar->addMenu(QStringLiteral("&Snapshots"));
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("Add Snap Shot"), QStringLiteral("F7"),
                               [this] { Hooks::Call(state_.hooks.TakeSnapshot, state_); }),
                      state_.hooks.TakeSnapshot);
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("&View Snapshots"), QStringLiteral("F8"),
                               [this] { Hooks::Call(state_.hooks.ShowSnapshotsWindow, state_); }),
                      state_.hooks.ShowSnapshotsWindow);
}

void BANKS_Prg::AddOptionsEntries(QMenu* options) {
    hooked_.NeedsHook(
        AddEntry(options, QStringLiteral("&PROGRAM GENETICS"), QStringLiteral("Ctrl+E"),
                 [this] { Hooks::Call(state_.hooks.ShowGenetics, state_); }),
        state_.hooks.ShowGenetics);
    dragDrop_ = AddEntry(options, QStringLiteral("Enable Drag-Drop between banks"), {},
                         [this] { state_.programBanks.DragDropEnabled = dragDrop_->isChecked(); });
    dragDrop_->setCheckable(true);
    dragDrop_->setChecked(false);
    state_.programBanks.DragDropEnabled = false;
    options->addSeparator();
}

int BANKS_Prg::BankOfEntry(int entry) const {
    return BankOfMenuEntry(state_, entry);
}

int BANKS_Prg::MenuBankCount() const {
    return state_.model.ProgramBankCount;
}

void BANKS_Prg::PopupCopy(BankGridCell cell) {
    BankGrid* grid = PrGrid(state_.selection.CurrentProgramPosition.bank);
    if (grid == nullptr || grid->currentRow() < 0) return;
    BankModeWindow::PopupCopy(cell);
}

void BANKS_Prg::PopupProperty(BankGridCell cell) {
    // The program of the grid's current row, which a right press does not move.
    BankGrid* grid = PrGrid(cell.bank);
    BankModeWindow::PopupProperty({cell.bank, grid ? grid->currentRow() : -1});
}

}  // namespace qorvane
