/*
 * Builds and lays out the editor half of the Program window and ties it to the shared state. The
 * constructor creates the widgets and installs the hooks through which other code asks for grid
 * rows, a name or the scroll strip to be updated; the destructor empties them. PlaceEditor sizes
 * the panel first, then ScrollOscillatorPage fits the page's view beneath it; moves of the bar and
 * changes of the panel's height end in that same method. One scroll bar serves the panel, the
 * page, the wheel and Tab moves.
 */
#include "program/ui/banks_prg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/ui/file_commands.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/page_wheel.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "program/program_banks.h"
#include "program/program_editor_control.h"
#include "program/program_panel_actions.h"
#include "program/ui/x_progedit.h"
#include "program/ui/zodovovu_prg.h"

namespace qorvane {

namespace {

// Twips are divided as whole numbers, so fractions are dropped: 30 twips, one step of the scroll
// bar, give 2 pixels, while 60 give 5. Steps therefore move the page by 2 and 3 pixels in turn.
constexpr int TwipsPerPixel = 12;
constexpr int ScrollStripPixels = 16;

int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

// The operations of the Program window's controls and menus.
BankModeOperations ProgramOperations(AppState& state) {
    return {
        .isCurrent = WithAppState(state, IsCurrentProgram),
        .select = WithAppState(state, SelectProgram),
        .rename = WithAppState(state, RenameCurrentProgram),
        .fillCategoryGrid = FillProgramCategoryGrid,
        .clipboardCaption = ProgramClipboardCaption,
        .copyEdited = WithAppState(state, CopyEditedProgram),
        .pasteIntoCurrent = WithAppState(state, PasteIntoCurrentProgram),
        .initializeCurrent = WithAppState(state, InitializeCurrentProgram),
        .showEditedProperties = WithAppState(state, ShowEditedProgramProperties),
        .readBankFile = ReadProgramBankFile,
        .loadItemFile = LoadProgramFile,
        .proposedFileName = ProposedProgramFileName,
        .writeItemFile = WithAppState(state, WriteSingleProgramFile),
        .popupPaste = WithAppState(state, PopupPaste),
        .popupInsertInitial = WithAppState(state, PopupInsertInitial),
    };
}

}  // namespace

// The frame is built from this body and not from the base constructor, since virtual calls reach
// the overrides of this class only once the base part is complete. BuildEditor has to run before
// AddOwnLists, which uses editPrg_ at once, and after banksArea_ exists, which it takes as parent.
BANKS_Prg::BANKS_Prg(AppState& state, QWidget* parent)
    : BankModeWindow(state, BankModeLookOf(BankItemKind::Program, ProgramOperations(state)),
                     parent),
      app_(state) {
    setObjectName(QStringLiteral("BANKS_Prg"));
    setWindowTitle(QStringLiteral("Program"));
    BuildFrame(app_.model.ProgramBankCount + 1);  // banks A-D and the GM bank
    BuildEditor();
    InstallHooks();
    FinishFrame();
}

// The installed hooks hold a pointer to this window, so they are emptied while its members still
// exist; a later call through one would reach a destroyed window.
BANKS_Prg::~BANKS_Prg() {
    RemoveHooks();
}

// ---- Building ----

void BANKS_Prg::AddOwnToolButtons(QHBoxLayout* row) {
    sSnap_ = new Panel3D(QStringLiteral("SnapS"), row->parentWidget());
    sSnap_->setObjectName(QStringLiteral("SSnap"));
    sSnap_->setToolTip(QStringLiteral("Add current sound to snap shots"));
    connect(sSnap_, &Panel3D::Click, this, [this] { Hooks::Call(app_.hooks.TakeSnapshot, app_); });
    hooked_.NeedsHook(sSnap_, app_.hooks.TakeSnapshot);
    row->addWidget(sSnap_);
}

void BANKS_Prg::BuildEditor() {
    editorArea_ = new QWidget(banksArea_);
    editorArea_->setObjectName(QStringLiteral("EditorArea"));
    editorArea_->setAttribute(Qt::WA_StyledBackground, true);
    editPrg_ = new ZodovoVU_Prg(app_, editorArea_);
    editPrg_->setObjectName(QStringLiteral("ZodovoVU_EditPrg"));
    // The oscillator page, under the editor panel, in a view of its own that it scrolls in:
    // scrolled, it never covers the panel.
    pageView_ = new QWidget(editorArea_);
    pageView_->setObjectName(QStringLiteral("PageView"));
    xPe_ = new X_ProgEdit(app_, nullptr, pageView_);
    xPe_->setFocusPolicy(Qt::ClickFocus);

    sSSPan_ = new QWidget(editorArea_);
    sSSPan_->setObjectName(QStringLiteral("SSSPan"));
    vScroll1_ = new QScrollBar(Qt::Vertical, sSSPan_);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    // 700 steps of 2.5 pixels let the page travel 1750 pixels. ScrollOscillatorPage adds the same
    // 700 steps to the page's height, so the two numbers must change together.
    vScroll1_->setRange(0, 700);
    vScroll1_->setPageStep(10);
    // A step is two pixels of the page: a wheel notch (three steps) or an arrow click of one
    // step would hardly move it, so a small step is eight.
    vScroll1_->setSingleStep(8);
    connect(vScroll1_, &QScrollBar::valueChanged, this, &BANKS_Prg::ScrollOscillatorPage);
    editPrg_->SetScrollBar(vScroll1_);
    xPe_->SetScrollBar(vScroll1_);
    // The wheel anywhere over the editor scrolls the oscillator page.
    ScrollPageByWheel(editorArea_, vScroll1_);
    connect(xPe_, &X_ProgEdit::TabbedTo, this, &BANKS_Prg::ScrollPageTo);
    // The layout toggle changes the panel's height: the page moves up or down under it.
    connect(editPrg_, &ZodovoVU_Prg::ExtentChanged, this, [this] {
        editPrg_->resize(editPrg_->width(),
                         std::min(editPrg_->sizeHint().height(), editorArea_->height()));
        // The bar's value has not changed, so setting it again would send no valueChanged; the
        // page is placed by a direct call, after the resize whose result it reads.
        ScrollOscillatorPage(vScroll1_->value());
    });
    // Hidden explicitly, the strip stays hidden when PlaceEditor shows editorArea_, until
    // ShowScrollStrip shows it.
    sSSPan_->hide();
    editorArea_->hide();
}

void BANKS_Prg::AddOwnLists() {
    dbnList_ = new QListWidget(banksArea_);
    dbnList_->setObjectName(QStringLiteral("DBNList"));
    dbnList_->hide();
    editPrg_->SetDrumKitList(dbnList_);
    // A click on a kit makes the instrument play it, and the list stays open, so that the
    // musician can try kit after kit.
    const auto chooseKit = [this](int row) {
        // While a refresh fills the controls, a change of row is not the musician's choice and
        // must not go to the instrument. Otherwise the row number itself is the value sent, so the
        // list's order has to match the kit numbers.
        if (app_.RefreshInProgress) return;
        SendProgramParameter(app_, ModeProgramEdit, 2, 1, row);
    };
    connect(dbnList_, &QListWidget::itemClicked, this,
            [this, chooseKit](QListWidgetItem* item) { chooseKit(dbnList_->row(item)); });
    new DropDownBehaviour(dbnList_, {.close = [this] { dbnList_->hide(); },
                                     .choose = chooseKit,
                                     .inUse = [this] { return ProgramDrumKitInUse(app_); },
                                     .panel = [this] { return editPrg_->Control("DrumName"); },
                                     .staysOpen = true});
}

// The handlers ignore the state they are given and act on this window, so one such window at a
// time can own the hooks: a second would replace them, and its destructor would leave them empty.
void BANKS_Prg::InstallHooks() {
    Hooks& h = app_.hooks;
    h.RefreshProgramGridRow = [this](CoreState&, int bank, int number) {
        RefreshProgramGridRow(bank, number);
    };
    h.RefreshProgramBankGrid = [this](CoreState&, int bank) { RefreshProgramBankGrid(bank); };
    h.ShowCurrentProgramName = [this](CoreState&, const std::string& name) {
        ShowEditedItem(name);
    };
    h.ShowProgramScrollStrip = [this](CoreState&, bool shown) { ShowScrollStrip(shown); };
}

void BANKS_Prg::RemoveHooks() {
    Hooks& h = app_.hooks;
    h.RefreshProgramGridRow = nullptr;
    h.RefreshProgramBankGrid = nullptr;
    h.ShowCurrentProgramName = nullptr;
    h.ShowProgramScrollStrip = nullptr;
}

// The window starts on a fresh initial program made for the model, not on a stored one. The record
// is put in EditorMemory first, because the display call is given that very record.
void BANKS_Prg::LoadItems() {
    cat_->SetCaption(NameText(CurrentProgramCategoryName(app_)));
    app_.EditorMemory.CurrentProgramRecord = MakeInitialProgram(app_.model.ModelCode);
    ShowCurrentProgram(app_, app_.EditorMemory.CurrentProgramRecord);
}

// ---- Choosing, renaming, categories ----

bool BANKS_Prg::BankListAllowed() const {
    return app_.CurrentMode == ModeProgramEdit;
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

// ---- Layout ----

void BANKS_Prg::HideEditor() {
    layoutMode_ = ModeProgramPlay;
    editorArea_->hide();
}

void BANKS_Prg::PlaceEditor(int left, int height) {
    layoutMode_ = ModeProgramEdit;
    editorArea_->setGeometry(left, 0, std::max(0, banksArea_->width() - left), height);
    // isHidden tells whether the strip itself was hidden. isVisible would also be false while
    // editorArea_ is not yet shown, and the first placing would leave the strip no room. In an
    // area of 1000 pixels the panel gets 984 beside the strip and 1000 without it.
    const int strip = sSSPan_->isHidden() ? 0 : ScrollStripPixels;
    const int editorWidth = std::max(0, editorArea_->width() - strip);
    const int panelHeight = std::min(editPrg_->sizeHint().height(), height);
    editPrg_->setGeometry(0, 0, editorWidth, panelHeight);
    sSSPan_->setGeometry(editorArea_->width() - ScrollStripPixels, 0, ScrollStripPixels, height);
    vScroll1_->setGeometry(0, 0, ScrollStripPixels, height);
    editorArea_->show();
    ScrollOscillatorPage(vScroll1_->value());

    ProgramEditorControl(app_).ChangeOSC(0);
    NotifyView(app_, EditorView::OscillatorPage, ViewOperation::RefreshOscillatorPage);
}

void BANKS_Prg::ScrollOscillatorPage(int value) {
    const int top = editPrg_->geometry().bottom() + 1;
    pageView_->setGeometry(0, top, editPrg_->width(), std::max(0, editorArea_->height() - top));
    // The page is as tall as its view plus the whole travel: with a view of 600 pixels it is 2350
    // tall, and at step 700, moved up by 1750, its last 600 pixels just fill the view.
    xPe_->setGeometry(0, -Pixels(30 * value), editPrg_->width(),
                      std::max(0, editorArea_->height() - editPrg_->height()) + Pixels(30 * 700));
}

void BANKS_Prg::ScrollPageTo(QWidget* control) {
    // The page shows in its view below the panel, moved up by 2.5 pixels a step of the bar: the
    // steps at which the control's top reaches the view's top, and its bottom the view's bottom.
    constexpr int Margin = 4;
    const int viewHeight = pageView_->height();
    const int top = control->mapTo(xPe_, QPoint(0, 0)).y() - Margin;
    const int overBottom = top + control->height() + 2 * Margin - viewHeight;
    // Pixels turn into steps by 2/5: a top at 500 allows at most step 200. highest rounds down so
    // that the top is not scrolled past; lowest rounds up so that the bottom is uncovered, 101
    // pixels becoming 41 steps and not 40, which would move the page by just 100.
    const int highest = top * 2 / 5;
    const int lowest = overBottom > 0 ? (overBottom * 2 + 4) / 5 : 0;
    // highest is applied last, so for a control taller than the view the top wins over the bottom.
    // A position already between the two stays as it is, and a negative result ends at 0, as
    // QScrollBar keeps its value in range.
    vScroll1_->setValue(std::min(std::max(vScroll1_->value(), lowest), highest));
}

bool BANKS_Prg::InEditor(QWidget* widget) const {
    return editPrg_->isAncestorOf(widget) || widget == editPrg_ ||
           pageView_->isAncestorOf(widget) || widget == pageView_;
}

void BANKS_Prg::EditorOpened() {
    editPrg_->ChangeBank(app_.selection.CurrentProgramPosition.bank);
}

// ---- Menus ----

void BANKS_Prg::AddMenusAfterMidi(QMenuBar* bar) {
    QMenu* snapshots = bar->addMenu(QStringLiteral("&Snapshots"));
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("Add Snap Shot"), QStringLiteral("F7"),
                               [this] { Hooks::Call(app_.hooks.TakeSnapshot, app_); }),
                      app_.hooks.TakeSnapshot);
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("&View Snapshots"), QStringLiteral("F8"),
                               [this] { Hooks::Call(app_.hooks.ShowSnapshotsWindow, app_); }),
                      app_.hooks.ShowSnapshotsWindow);
}

void BANKS_Prg::AddOptionsEntries(QMenu* options) {
    hooked_.NeedsHook(
        AddEntry(options, QStringLiteral("&PROGRAM GENETICS"), QStringLiteral("Ctrl+E"),
                 [this] { Hooks::Call(app_.hooks.ShowGenetics, app_); }),
        app_.hooks.ShowGenetics);
    dragDrop_ = AddEntry(options, QStringLiteral("Enable Drag-Drop between banks"), {},
                         [this] { app_.programBanks.DragDropEnabled = dragDrop_->isChecked(); });
    dragDrop_->setCheckable(true);
    dragDrop_->setChecked(false);
    app_.programBanks.DragDropEnabled = false;
    options->addSeparator();
}

int BANKS_Prg::BankOfEntry(int entry) const {
    return BankOfMenuEntry(app_, entry);
}

int BANKS_Prg::MenuBankCount() const {
    // The GM bank is left out: BuildFrame was given one more than this count.
    return app_.model.ProgramBankCount;
}

void BANKS_Prg::PopupCopy(BankGridCell cell) {
    BankGrid* grid = PrGrid(app_.selection.CurrentProgramPosition.bank);
    if (grid == nullptr || grid->currentRow() < 0) return;
    BankModeWindow::PopupCopy(cell);
}

void BANKS_Prg::PopupProperty(BankGridCell cell) {
    // The program of the grid's current row, which a right press does not move.
    BankGrid* grid = PrGrid(cell.bank);
    BankModeWindow::PopupProperty({cell.bank, grid ? grid->currentRow() : -1});
}

}  // namespace qorvane
