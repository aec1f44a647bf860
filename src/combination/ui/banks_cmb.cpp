/*
 * Builds the Combination window on the shared bank mode frame by handing it a table of combination
 * operations and overriding its layout and menu steps. The editor sits in a scroll area beside the
 * bank grid, and the Display menu appears and disappears together with it. Other subsystems reach
 * the window through three hooks that are set in the constructor and cleared in the destructor.
 * The Display commands and the transmit entries depend on the current mode being combination edit.
 */
#include "combination/ui/banks_cmb.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/combination_banks.h"
#include "combination/combination_edit_buffer.h"
#include "combination/ui/zodovovu_cmb.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/received_dumps.h"
#include "core/model/initial_records.h"
#include "core/ui/file_commands.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/widgets/editor_scroll_area.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// The editor control leaves this much of the window free at its right (120 twips).
constexpr int EditorRightMargin = 8;
// The parameter list's group rows that the Transmit menu names, and its first timbre group.
constexpr int TransmitGroups = 12;
constexpr int FirstTimbreGroup = 50;

// The operations of the Combination window's controls and menus.
BankModeOperations CombinationOperations(AppState& state) {
    // Operations that need the state are bound to it here with WithAppState; the remaining ones
    // are stored as they are. Designated initializers must follow the order in which
    // BankModeOperations declares its members, so a new entry cannot go just anywhere.
    return {
        .isCurrent = WithAppState(state, IsCurrentCombination),
        .select = WithAppState(state, SelectCombination),
        .rename = WithAppState(state, RenameCurrentCombination),
        .fillCategoryGrid = FillCombinationCategoryGrid,
        .clipboardCaption = CombinationClipboardCaption,
        .copyEdited = WithAppState(state, CopyEditedCombination),
        .pasteIntoCurrent = WithAppState(state, PasteIntoCurrentCombination),
        .initializeCurrent = WithAppState(state, InitializeCurrentCombination),
        .showEditedProperties = WithAppState(state, ShowEditedCombinationProperties),
        .readBankFile = ReadCombinationBankFile,
        .loadItemFile = LoadCombinationFile,
        .proposedFileName = ProposedCombinationFileName,
        .writeItemFile = WithAppState(state, WriteSingleCombinationFile),
        .popupPaste = WithAppState(state, PopupPasteCombination),
        .popupInsertInitial = WithAppState(state, PopupInsertInitialCombination),
    };
}

}  // namespace

BANKS_Cmb::BANKS_Cmb(AppState& state, QWidget* parent, const Pictures* pictures)
    : BankModeWindow(state, BankModeLookOf(BankItemKind::Combination, CombinationOperations(state)),
                     parent),
      app_(state),
      pictures_(pictures) {
    setObjectName(QStringLiteral("BANKS_Cmb"));
    setWindowTitle(QStringLiteral("Combi Banks"));
    // BuildFrame and FinishFrame run from this body and not from the base constructor, so a
    // virtual call made in them reaches the overrides of this class. The editor is created between
    // the two because its scroll area is a child of banksArea_.
    BuildFrame(app_.model.CombinationBankCount);
    editScroll_ = new EditorScrollArea(banksArea_);
    editScroll_->setObjectName(QStringLiteral("EditScroll"));
    editCmb_ = new ZodovoVU_Cmb(app_, editScroll_, pictures_);
    editCmb_->setObjectName(QStringLiteral("ZodovoVU_EditCmb"));
    editScroll_->setWidget(editCmb_);
    editScroll_->hide();
    // From here on a notification can reach the window, so the editor already exists at this
    // point.
    InstallHooks();
    FinishFrame();
}

BANKS_Cmb::~BANKS_Cmb() {
    // The hook functions hold a bare pointer to this window. They are cleared while its members
    // are still alive; left in place, the next notification would call into a destroyed object.
    RemoveHooks();
}

void BANKS_Cmb::InstallHooks() {
    Hooks& h = app_.hooks;
    h.RefreshCombinationGridRow = [this](CoreState&, int bank, int number) {
        RefreshCombinationGridRow(bank, number);
    };
    h.RefreshCombinationBankGrid = [this](CoreState&, int bank) {
        RefreshCombinationBankGrid(bank);
    };
    h.ShowCurrentCombinationName = [this](CoreState&, const std::string& name) {
        ShowEditedItem(name);
    };
}

void BANKS_Cmb::RemoveHooks() {
    Hooks& h = app_.hooks;
    h.RefreshCombinationGridRow = nullptr;
    h.RefreshCombinationBankGrid = nullptr;
    h.ShowCurrentCombinationName = nullptr;
}

void BANKS_Cmb::LoadItems() {
    // The list is built first because the captions of the transmit entries are read from its group
    // headers.
    Hooks::Call(app_.hooks.BuildCombinationParameterList, app_);
    CaptionTransmitGroups();
    // The window starts on an initial record made for the current model. It is stored before it is
    // shown, and the category caption is read last, when that record is already the current one.
    app_.EditorMemory.CurrentCombinationRecord = MakeInitialCombination(app_.model.ModelCode);
    ShowCurrentCombination(app_, app_.EditorMemory.CurrentCombinationRecord);
    cat_->SetCaption(NameText(CurrentCombinationCategoryName(app_)));
}

// ---- Choosing, renaming, categories ----

void BANKS_Cmb::BankChosen(int bank, bool fromCategoryView) {
    // A choice made in the category view leaves the bank of the current position as it was.
    if (!fromCategoryView) app_.selection.CurrentCombinationPosition.bank = bank;
}

// ---- Layout ----

void BANKS_Cmb::HideEditor() {
    editScroll_->hide();
    displayMenu_->menuAction()->setVisible(false);
}

// The editor takes what is left of the area beside the grid: with an area 900 wide and left at
// 300, it gets 900 - 300 - 8 = 592. The width stops at 0 when the grid leaves no room, and the
// area is shown only after it has its place.
void BANKS_Cmb::PlaceEditor(int left, int height) {
    displayMenu_->menuAction()->setVisible(true);
    // Below its least size the editor would squash its rows and texts: the area scrolls instead.
    editScroll_->setGeometry(left, 0, std::max(0, banksArea_->width() - left - EditorRightMargin),
                             height);
    editScroll_->show();
}

bool BANKS_Cmb::InEditor(QWidget* widget) const {
    // isAncestorOf does not count a widget as its own ancestor, so the scroll area itself needs
    // the second test.
    return editScroll_->isAncestorOf(widget) || widget == editScroll_;
}

// ---- Menus ----

void BANKS_Cmb::AddMenusAfterEdit(QMenuBar* bar) {
    displayMenu_ = bar->addMenu(QStringLiteral("&Display"));
    hooked_.NeedsHook(
        AddEntry(displayMenu_, QStringLiteral("Signal Flow"), QStringLiteral("Ctrl+F"),
                 [this] { RunDisplayCommand(BankMenuCommand::SignalFlow); }),
        app_.hooks.ShowCombinationFlowWindow);
    hooked_.NeedsHook(AddEntry(displayMenu_, QStringLiteral("Mixer"), QStringLiteral("Ctrl+M"),
                               [this] { RunDisplayCommand(BankMenuCommand::Mixer); }),
                      app_.hooks.ShowCombinationMixerWindow);
    // Hidden until PlaceEditor shows it along with the editor.
    displayMenu_->menuAction()->setVisible(false);
}

void BANKS_Cmb::AddMidiEntries(QMenu* midi) {
    // The row-by-row transmit of the combination's parameter list: every entry waits for the
    // list transmit, under the captions the list gives its groups. The transmit sends only in
    // combination edit mode (its OK does nothing in play mode), so the entries wait for it too.
    QMenu* transmit = midi->addMenu(QStringLiteral("&Transmit"));
    QMenu* channel = transmit->addMenu(QStringLiteral("Channel"));
    // The flag is -1 for all channels together and 0 for one single group, whose number is then
    // the second argument.
    auto send = [this](int groupFlag, int firstGroup) {
        Hooks::Call(app_.hooks.ShowListTransmitWindow, app_, groupFlag, firstGroup);
    };
    auto wait = [this](QAction* entry) {
        // The condition is a function, not a value, because the mode and the hooks can change
        // after the menu is built.
        hooked_.Needs(entry, [this] {
            return app_.CurrentMode == ModeCombinationEdit &&
                   bool(app_.hooks.ShowListTransmitWindow) &&
                   bool(app_.hooks.StartCombinationTransmit);
        });
    };
    wait(AddEntry(channel, QStringLiteral("All Channels"), {},
                  [send] { send(-1, FirstTimbreGroup); }));
    channel->addSeparator();
    // Channel 1 sends group 50 and channel 8 group 57.
    for (int t = 0; t < 8; ++t)
        wait(AddEntry(channel, QStringLiteral("Channel %1").arg(t + 1), {},
                      [send, t] { send(0, FirstTimbreGroup + t); }));
    transmit->addSeparator();
    for (int k = 0; k < TransmitGroups; ++k) {
        QAction* entry = AddMenuEntry(transmit, QStringLiteral("Group %1").arg(k), {}, this,
                                      [send, k] { send(0, k); });
        wait(entry);
        // The position in this vector is the group number, which CaptionTransmitGroups relies on.
        transmitGroups_.push_back(entry);
    }
    midi->addSeparator();
}

void BANKS_Cmb::CaptionTransmitGroups() {
    const ParameterList& list = app_.paramLists.CombinationParameterList;
    // A group without a header in the list keeps its provisional caption, such as "Group 3".
    for (int k = 0; k < static_cast<int>(transmitGroups_.size()); ++k)
        if (const GroupHeaderRow* header = list.Header(k))
            transmitGroups_[static_cast<size_t>(k)]->setText(NameText(header->title));
}

void BANKS_Cmb::RunDisplayCommand(BankMenuCommand command) {
    // Checked here as well, so a command that arrives by another way than the visible menu does
    // nothing outside combination edit.
    if (app_.CurrentMode != ModeCombinationEdit) return;
    if (command == BankMenuCommand::SignalFlow)
        editCmb_->ShowFlow();
    else if (command == BankMenuCommand::Mixer)
        editCmb_->ShowMixer();
}

bool BANKS_Cmb::DisplayLetters() const {
    // The same condition under which RunDisplayCommand lets a command through.
    return app_.CurrentMode == ModeCombinationEdit;
}

}  // namespace qorvane
