#include "combination/ui/banks_cmb.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "combination/combination_banks.h"
#include "combination/combination_edit_buffer.h"
#include "combination/ui/zodovovu_cmb.h"
#include "core/app_state.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/model/initial_records.h"
#include "core/ui/file_commands.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

constexpr BankItemKind Kind = BankItemKind::Combination;
// The editor control leaves this much of the window free at its right (120 twips).
constexpr int EditorRightMargin = 8;
// The parameter list's group rows that the Transmit menu names, and its first timbre group.
constexpr int TransmitGroups = 12;
constexpr int FirstTimbreGroup = 50;

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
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

BankModeLook CombinationLook() {
    BankModeLook look;
    look.kind = Kind;
    look.playMode = ModeCombinationPlay;
    look.editMode = ModeCombinationEdit;
    look.routerId = 2;
    look.view = EditorView::CombinationWindow;
    look.cellMimeType = BankGrid::CombinationCellMimeType;
    look.labelBackground = QColor("#e6def2");
    look.labelForeground = QColor("#5a4880");
    look.iconColour = QColor("#ece4ff");
    look.nameBoxName = "CurMltT";
    look.bankListTip = "Show Combi Banks";
    look.midiTip = "Midi Menu";
    look.editCaption = "EDIT";
    look.editTip = "Edit Current Combi";
    look.libraryTip = "Combi Banks Library";
    look.phantomTip = "Phantom Combi Banks";
    look.showLibrary = &Hooks::ShowCombinationLibrary;
    look.showPhantomBanks = &Hooks::ShowCombinationPhantomBanks;
    look.playHelpTopic = 29;
    look.editHelpTopic = 32;
    look.item = "Combination";
    look.bankEntry = "Combi Bank &";
    look.propertyCaption = "C&ombination Property";
    look.combinationModeCaption = "&COMBINATION";
    look.receiveAllBanks = "All Combination  Banks";
    look.transmitAllBanks = "All Combination Banks";
    look.receiveAllData = "Receive &All Data";
    look.controllerPanel = "Dirodu CC ";
    look.popupLoadCaption = "&Load";
    look.popupInsertCaption = "&Insert INITIAL";
    look.propertiesWindow = &Hooks::ShowCombinationProperties;
    look.propertiesWaitForHook = true;
    look.bankFileKind = 7;
    look.saveBankFileKind = 8;
    look.saveItemFileKind = 4;
    look.bankTransferJob = 29;
    look.oneBankTransferJob = 77;
    BankModeOperations& ops = look.ops;
    ops.isCurrent = IsCurrentCombination;
    ops.select = SelectCombination;
    ops.rename = RenameCurrentCombination;
    ops.fillCategoryGrid = FillCombinationCategoryGrid;
    ops.clipboardFilled = CombinationClipboardFilled;
    ops.clipboardCaption = CombinationClipboardCaption;
    ops.copyEdited = CopyEditedCombination;
    ops.pasteIntoCurrent = PasteIntoCurrentCombination;
    ops.initializeCurrent = InitializeCurrentCombination;
    ops.showEditedProperties = ShowEditedCombinationProperties;
    ops.initializeBank = InitializeCombinationBank;
    ops.readBankFile = ReadCombinationBankFile;
    ops.loadItemFile = LoadCombinationFile;
    ops.proposedFileName = ProposedCombinationFileName;
    ops.writeItemFile = WriteSingleCombinationFile;
    ops.popupEntries = CombinationPopupEntriesFor;
    ops.popupCopy = PopupCopyCombination;
    ops.popupPaste = PopupPasteCombination;
    ops.popupInsertInitial = PopupInsertInitialCombination;
    ops.popupStoreLoaded = PopupStoreLoadedCombination;
    return look;
}

}  // namespace

BANKS_Cmb::BANKS_Cmb(AppState& state, QWidget* parent, const Pictures* pictures)
    : BankModeWindow(state, CombinationLook(), parent), pictures_(pictures) {
    setObjectName(QStringLiteral("BANKS_Cmb"));
    setWindowTitle(QStringLiteral("Combi Banks"));
    setStyleSheet(QString::fromLatin1(Style));
    BuildFrame(state_.model.CombinationBankCount);
    editCmb_ = new ZodovoVU_Cmb(state_, banksArea_, pictures_);
    editCmb_->setObjectName(QStringLiteral("ZodovoVU_EditCmb"));
    editCmb_->hide();
    InstallHooks();
    FinishFrame();
}

BANKS_Cmb::~BANKS_Cmb() {
    RemoveHooks();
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
        nameBox_->SetCaption(NameText(name));
    };
}

void BANKS_Cmb::RemoveHooks() {
    Hooks& h = state_.hooks;
    h.RefreshCombinationGridRow = nullptr;
    h.RefreshCombinationBankGrid = nullptr;
    h.ShowCurrentCombinationName = nullptr;
}


void BANKS_Cmb::LoadItems() {
    Hooks::Call(state_.hooks.BuildCombinationParameterList, state_);
    CaptionTransmitGroups();
    state_.EditorMemory.CurrentCombinationRecord = MakeInitialCombination(state_.model.ModelCode);
    ShowCurrentCombination(state_, state_.EditorMemory.CurrentCombinationRecord);
    cat_->SetCaption(Text(CurrentCombinationCategoryName(state_)));
}

// ---- Choosing, renaming, categories ----








void BANKS_Cmb::BankChosen(int bank, bool fromCategoryView) {
    if (!fromCategoryView) state_.selection.CurrentCombinationPosition.bank = bank;
}

// ---- Layout ----

void BANKS_Cmb::HideEditor() {
    editCmb_->hide();
    displayMenu_->menuAction()->setVisible(false);
}

void BANKS_Cmb::PlaceEditor(int left, int height) {
    displayMenu_->menuAction()->setVisible(true);
    editCmb_->setGeometry(left, 0, std::max(0, banksArea_->width() - left - EditorRightMargin),
                          height);
    editCmb_->show();
}

bool BANKS_Cmb::InEditor(QWidget* widget) const {
    return editCmb_->isAncestorOf(widget) || widget == editCmb_;
}

// ---- Menus ----

void BANKS_Cmb::AddMenusAfterEdit(QMenuBar* bar) {
    displayMenu_ = bar->addMenu(QStringLiteral("&Display"));
    hooked_.NeedsHook(AddEntry(displayMenu_, QStringLiteral("Signal Flow"), QStringLiteral("Ctrl+F"),
                               [this] { RunDisplayCommand(BankMenuCommand::SignalFlow); }),
                      state_.hooks.ShowCombinationFlowWindow);
    hooked_.NeedsHook(AddEntry(displayMenu_, QStringLiteral("Mixer"), QStringLiteral("Ctrl+M"),
                               [this] { RunDisplayCommand(BankMenuCommand::Mixer); }),
                      state_.hooks.ShowCombinationMixerWindow);
    displayMenu_->menuAction()->setVisible(false);
}

void BANKS_Cmb::AddMidiEntries(QMenu* midi) {
    // The row-by-row transmit of the combination's parameter list: every entry waits for the
    // list transmit, under the captions the list gives its groups. The transmit sends only in
    // combination edit mode (its OK does nothing in play mode), so the entries wait for it too.
    QMenu* transmit = midi->addMenu(QStringLiteral("&Transmit"));
    QMenu* channel = transmit->addMenu(QStringLiteral("Channel"));
    auto send = [this](int groupFlag, int firstGroup) {
        Hooks::Call(state_.hooks.ShowListTransmitWindow, state_, groupFlag, firstGroup);
    };
    auto wait = [this](QAction* entry) {
        hooked_.Needs(entry, [this] {
            return state_.CurrentMode == ModeCombinationEdit &&
                   bool(state_.hooks.ShowListTransmitWindow) &&
                   bool(state_.hooks.StartCombinationTransmit);
        });
    };
    wait(AddEntry(channel, QStringLiteral("All Channels"), {},
                  [send] { send(-1, FirstTimbreGroup); }));
    channel->addSeparator();
    for (int t = 0; t < 8; ++t)
        wait(AddEntry(channel, QStringLiteral("Channel %1").arg(t + 1), {},
                      [send, t] { send(0, FirstTimbreGroup + t); }));
    transmit->addSeparator();
    for (int k = 0; k < TransmitGroups; ++k) {
        QAction* entry = AddMenuEntry(transmit, QStringLiteral("Group %1").arg(k), {}, this,
                                      [send, k] { send(0, k); });
        wait(entry);
        transmitGroups_.push_back(entry);
    }
    midi->addSeparator();
}

void BANKS_Cmb::CaptionTransmitGroups() {
    const ParameterList& list = state_.paramLists.CombinationParameterList;
    for (int k = 0; k < static_cast<int>(transmitGroups_.size()); ++k)
        if (const GroupHeaderRow* header = list.Header(k))
            transmitGroups_[static_cast<size_t>(k)]->setText(Text(header->title));
}


void BANKS_Cmb::RunDisplayCommand(BankMenuCommand command) {
    if (state_.CurrentMode != ModeCombinationEdit) return;
    if (command == BankMenuCommand::SignalFlow)
        editCmb_->ShowFlow();
    else if (command == BankMenuCommand::Mixer)
        editCmb_->ShowMixer();
}

bool BANKS_Cmb::DisplayLetters() const {
    return state_.CurrentMode == ModeCombinationEdit;
}
















}  // namespace qorvane
