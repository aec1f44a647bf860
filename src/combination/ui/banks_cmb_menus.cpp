// The menus of the Combination window and the cell pop-up menu: each command is a thin step over
// the combination bank operations, the file commands and the windows of other subsystems.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/app_state.h"
#include "combination/combination_banks.h"
#include "combination/ui/banks_cmb.h"
#include "combination/ui/zodovovu_cmb.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/shell/start_up.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/menu_entry.h"

namespace qorvane {

namespace {

// Kinds given to the file dialog, the open hook and SaveDispatcher. Loading and saving a bank have
// different kinds, 7 and 8, so they cannot be swapped.
constexpr int CombinationBankFileKind = 7;
constexpr int SaveCombinationBankFileKind = 8;
constexpr int SaveCombinationFileKind = 4;
constexpr int AllDataFileKind = 30;
// Jobs given to the receive and transmit windows. Job 29 serves both directions, and for receiving
// it covers one bank as well as all of them, told apart by the fields ReceiveBank sets. Only the
// transmit of one bank has its own job, 77.
constexpr int CombinationJob = 29;     // receive or transmit combination banks
constexpr int OneCombinationBankJob = 77;
constexpr int AllDataJob = 35;
// The parameter list's group rows that the Transmit menu names, and its first timbre group.
constexpr int TransmitGroups = 12;
constexpr int FirstTimbreGroup = 50;

QString Text(const std::string& text) {
    // Each byte becomes one character as Latin-1. The length is passed along, so the conversion
    // does not stop at a zero byte.
    return QString::fromLatin1(text.data(), text.size());
}

}  // namespace

QAction* BANKS_Cmb::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                             std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    // The key leaves out the menu bar's own menu: "Initialize/Combi Bank &A", as the window's
    // tests and handlers name them.
    QString key = caption;
    // Climbs from the entry's menu as long as the parent is itself a menu, putting each title in
    // front. An entry "Channel 1" under "Channel" under "&Transmit" gets
    // "&Transmit/Channel/Channel 1"; the ampersands stay in the key. The top menu has the menu bar
    // as its parent, so its title is left out.
    for (QMenu* m = menu; m != nullptr && qobject_cast<QMenu*>(m->parentWidget()) != nullptr;
         m = qobject_cast<QMenu*>(m->parentWidget()))
        key = m->title() + QLatin1Char('/') + key;
    // The pop-up hangs on the window and not on a menu, so the loop adds nothing for it. Without
    // this prefix its "C&ombination Property" would replace the entry of the same caption in the
    // Edit menu.
    if (menu == pop_) key = QStringLiteral("Pop/") + key;
    // The key is fixed here. A later setText, as for the paste captions, changes what the user
    // sees but not the path MenuEntry looks for.
    entries_[key] = action;
    return action;
}

QAction* BANKS_Cmb::MenuEntry(const QString& path) const {
    // An unknown path gives null and adds no entry, which indexing the map would do.
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

void BANKS_Cmb::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Read once, so the bank submenus keep the number of entries the model had when the menus were
    // built.
    const int banks = state_.model.CombinationBankCount;
    // Adds one entry for each bank and calls run with its index: index 2 is "Combi Bank &C". Both
    // run and b are copied into the entry, because the entry outlives this function and the loop.
    auto bankEntries = [&](QMenu* sub, std::function<void(int)> run) {
        for (int b = 0; b < banks; ++b) {
            QString caption = QStringLiteral("Combi Bank &") + QChar('A' + b);
            AddEntry(sub, caption, {}, [run, b] { run(b); });
        }
    };
    Hooks& hooks = state_.hooks;

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    bankEntries(file->addMenu(QStringLiteral("&Initialize")), [this](int b) { InitializeBank(b); });
    bankEntries(file->addMenu(QStringLiteral("Load Combination Bank To")),
                [this](int b) { LoadBankFile(b); });
    bankEntries(file->addMenu(QStringLiteral("Save Combination Bank")),
                [this](int b) { SaveBankFile(b); });
    AddEntry(file, QStringLiteral("Load Single Combination"), {},
             [this] { LoadSingleCombination(); });
    AddEntry(file, QStringLiteral("Save Single Combination"), {}, [this] {
        // The position is read when the command runs, so it is the combination selected at that
        // moment. A position without a stored entry opens no save dialog.
        const ItemPosition at = state_.selection.CurrentCombinationPosition;
        if (const Bytes* entry = StoredBankEntry(state_, BankItemKind::Combination, at.bank,
                                                 at.number))
            SaveSingleCombination(*entry);
    });
    file->addSeparator();
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("Combination Li&brarian"), {},
                               [this] { Hooks::Call(state_.hooks.ShowCombinationLibrary, state_); }),
                      hooks.ShowCombinationLibrary);
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("P&hantom Combination Banks"), {},
                 [this] { Hooks::Call(state_.hooks.ShowCombinationPhantomBanks, state_); }),
        hooks.ShowCombinationPhantomBanks);
    file->addSeparator();
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Load All Dirodu Data"), QStringLiteral("Ctrl+L"),
                 [this] { RunCommand(BankMenuCommand::LoadAllData); }),
        hooks.ShowBankManager);
    // The all-data file is the Bank Manager's format: saving waits for its builder.
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Save All Dirodu Data"), QStringLiteral("Ctrl+S"),
                 [this] { RunCommand(BankMenuCommand::SaveAllData); }),
        hooks.BuildTrmFile);
    file->addSeparator();
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Dirodu Banks Manager"), QStringLiteral("Ctrl+B"),
                 [this] { RunCommand(BankMenuCommand::BanksManager); }),
        hooks.ShowBankManager);
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("&RIV Ezidivi"), QStringLiteral("Ctrl+W"),
                               [this] { RunCommand(BankMenuCommand::PcgWindow); }),
                      hooks.ShowPcgWindow);
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("P&atch Viewer"), {},
                               [this] { Hooks::Call(state_.hooks.ShowPatchView, state_); }),
                      hooks.ShowPatchView);
    file->addSeparator();
    // Only hides the window, so its contents and its hooks stay in place for the next showing.
    AddEntry(file, QStringLiteral("&Exit"), {}, [this] { hide(); });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    AddEntry(editMenu_, QStringLiteral("&Copy Combination"), QStringLiteral("Ctrl+C"),
             [this] { RunCommand(BankMenuCommand::CopyItem); });
    pasteCombination_ =
        AddEntry(editMenu_, QStringLiteral("&Paste Combination"), QStringLiteral("Ctrl+V"),
                 [this] { RunCommand(BankMenuCommand::PasteItem); });
    editMenu_->addSeparator();
    AddEntry(editMenu_, QStringLiteral("Initialize Combination"), QStringLiteral("Ctrl+I"),
             [this] { RunCommand(BankMenuCommand::InitializeItem); });
    editMenu_->addSeparator();
    hooked_.NeedsHook(
        AddEntry(editMenu_, QStringLiteral("C&ombination Property"), QStringLiteral("Ctrl+P"),
                 [this] { RunCommand(BankMenuCommand::ItemProperty); }),
        hooks.ShowCombinationProperties);
    // The mode is tested in the handler because the condition below concerns only the hook: in
    // play mode the entry can be chosen but opens nothing.
    parameterList_ = AddEntry(editMenu_, QStringLiteral("Parameter List"), {}, [this] {
        if (state_.CurrentMode == ModeCombinationEdit)
            Hooks::Call(state_.hooks.ShowParameterListWindow, state_);
    });
    hooked_.NeedsHook(parameterList_, hooks.ShowParameterListWindow);
    // Connected before the general refresh further down. Qt runs the slots in the order they were
    // connected, so the paste entry is set first and the hook conditions follow.
    connect(editMenu_, &QMenu::aboutToShow, this, &BANKS_Cmb::UpdateEditMenu);

    displayMenu_ = bar->addMenu(QStringLiteral("&Display"));
    hooked_.NeedsHook(AddEntry(displayMenu_, QStringLiteral("Signal Flow"), QStringLiteral("Ctrl+F"),
                               [this] { RunCommand(BankMenuCommand::SignalFlow); }),
                      hooks.ShowCombinationFlowWindow);
    hooked_.NeedsHook(AddEntry(displayMenu_, QStringLiteral("Mixer"), QStringLiteral("Ctrl+M"),
                               [this] { RunCommand(BankMenuCommand::Mixer); }),
                      hooks.ShowCombinationMixerWindow);
    // A title in the menu bar is hidden through the action of its menu. PlaceEditor and HideEditor
    // switch the same action later.
    displayMenu_->menuAction()->setVisible(false);

    QMenu* mode = bar->addMenu(QStringLiteral("M&ode"));
    hooked_.NeedsHook(AddEntry(mode, QStringLiteral("&PROGRAM"), QStringLiteral("F3"),
                               [this] {
                                   // A real change of mode goes through ChangeMode. When program
                                   // play is already the mode there is nothing to change, so its
                                   // window is just shown.
                                   if (state_.CurrentMode != ModeProgramPlay)
                                       Hooks::Call(state_.hooks.ChangeMode, state_,
                                                   ModeProgramPlay);
                                   else
                                       Hooks::Call(state_.hooks.ShowProgramModeWindow, state_,
                                                   ModeProgramPlay);
                               }),
                      hooks.ShowProgramModeWindow);
    AddEntry(mode, QStringLiteral("&COMBINATION"), QStringLiteral("F4"),
             [this] { Me_show(ModeCombinationPlay); });
    hooked_.NeedsHook(
        AddEntry(mode, QStringLiteral("&SEQUENCER"), QStringLiteral("F5"),
                 [this] { Hooks::Call(state_.hooks.ChangeMode, state_, ModeSequencer); }),
        hooks.ShowSequencerModeWindow);

    midiMenu_ = bar->addMenu(QStringLiteral("&Midi"));
    QMenu* receive = midiMenu_->addMenu(QStringLiteral("&Receive Bank"));
    bankEntries(receive, [this](int b) { ReceiveBank(b, false); });
    receive->addSeparator();
    // The two spaces in this caption belong to its MenuEntry key, unlike the transmit caption
    // below, which has one.
    AddEntry(receive, QStringLiteral("All Combination  Banks"), {},
             [this] { ReceiveBank(0, true); });
    QMenu* transmit = midiMenu_->addMenu(QStringLiteral("&Transmit Bank"));
    bankEntries(transmit, [this](int b) { TransmitBank(b, false); });
    transmit->addSeparator();
    AddEntry(transmit, QStringLiteral("All Combination Banks"), {},
             [this] { TransmitBank(0, true); });
    midiMenu_->addSeparator();
    hooked_.NeedsHook(
        AddEntry(midiMenu_, QStringLiteral("Receive &All Data"), {},
                 [this] { Hooks::Call(state_.hooks.ShowReceiveWindow, state_, AllDataJob); }),
        hooks.ShowReceiveWindow);
    hooked_.NeedsHook(
        AddEntry(midiMenu_, QStringLiteral("Transmit All &Data"), {},
                 [this] { Hooks::Call(state_.hooks.ShowTransmitWindow, state_, AllDataJob); }),
        hooks.ShowTransmitWindow);
    midiMenu_->addSeparator();
    BuildTransmitMenu(midiMenu_);
    midiMenu_->addSeparator();
    hooked_.NeedsHook(AddEntry(midiMenu_, QStringLiteral("&Midi Setup"), QStringLiteral("F2"),
                               [this] { Hooks::Call(state_.hooks.ShowMidiSetupWindow, state_); }),
                      hooks.ShowMidiSetupWindow);

    optionsMenu_ = bar->addMenu(QStringLiteral("&Options"));
    // The handler flips the flag itself and does not read the check mark, so the flag stays the
    // one source and the mark merely follows it.
    offLine_ = AddEntry(optionsMenu_, QStringLiteral("OFF-LINE"), {},
                        [this] { state_.OffLineFlag = !state_.OffLineFlag; });
    offLine_->setCheckable(true);
    connect(optionsMenu_, &QMenu::aboutToShow, this, &BANKS_Cmb::UpdateOptionsMenu);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    AddEntry(tools, QStringLiteral("&Mouse Piano"), QStringLiteral("F6"),
             [this] { Hooks::Call(state_.hooks.ToggleVirtualPiano, state_); });
    // As the main window's entry of the same caption: the controller panel, kept on top.
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("Dirodu CC "), QStringLiteral("Ctrl+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowControllerPanel, state_); }),
                      hooks.ShowControllerPanel);
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("&CC Joystick"), QStringLiteral("Shift+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowJoystickPanel, state_); }),
                      hooks.ShowJoystickPanel);

    // The conditions are evaluated again each time one of these menus opens, because hooks and
    // mode can change at any time. Help is not in the list, as its entry waits for nothing; the
    // pop-up refreshes itself in PreparePopup.
    for (QMenu* menu : {file, editMenu_, displayMenu_, mode, midiMenu_, optionsMenu_, tools})
        connect(menu, &QMenu::aboutToShow, this, [this] { hooked_.Update(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddEntry(help, QStringLiteral("&Help Contents"), QStringLiteral("F1"),
             [this] { ShowHelpTopic(state_, 0); });
}

void BANKS_Cmb::BuildTransmitMenu(QMenu* midi) {
    // The row-by-row transmit of the combination's parameter list: every entry waits for the
    // list transmit, under the captions the list gives its groups. The transmit sends only in
    // combination edit mode (its OK does nothing in play mode), so the entries wait for it too.
    QMenu* transmit = midi->addMenu(QStringLiteral("&Transmit"));
    QMenu* channel = transmit->addMenu(QStringLiteral("Channel"));
    // The flag is -1 for all channels at once and 0 for a single group, named by the second
    // argument.
    auto send = [this](int groupFlag, int firstGroup) {
        Hooks::Call(state_.hooks.ShowListTransmitWindow, state_, groupFlag, firstGroup);
    };
    // The condition is kept as a function and asked again at each refresh; a value taken here
    // would freeze the mode in which the menus were built.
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
    // The caption counts from 1 and the group from 50: "Channel 1" sends group 50, "Channel 8"
    // group 57.
    for (int t = 0; t < 8; ++t)
        wait(AddEntry(channel, QStringLiteral("Channel %1").arg(t + 1), {},
                      [send, t] { send(0, FirstTimbreGroup + t); }));
    transmit->addSeparator();
    for (int k = 0; k < TransmitGroups; ++k) {
        // Made with AddMenuEntry directly and so not entered in entries_: MenuEntry does not find
        // these entries. Their captions are provisional until CaptionTransmitGroups replaces them.
        QAction* entry = AddMenuEntry(transmit, QStringLiteral("Group %1").arg(k), {}, this,
                                      [send, k] { send(0, k); });
        wait(entry);
        // Appended in group order, since the position in the vector later serves as the group
        // number.
        transmitGroups_.push_back(entry);
    }
}

void BANKS_Cmb::CaptionTransmitGroups() {
    const ParameterList& list = state_.paramLists.CombinationParameterList;
    // A group for which the list has no header keeps the caption it already has.
    for (int k = 0; k < static_cast<int>(transmitGroups_.size()); ++k)
        if (const GroupHeaderRow* header = list.Header(k))
            transmitGroups_[static_cast<size_t>(k)]->setText(Text(header->title));
}

void BANKS_Cmb::BuildPopup() {
    // Set before the first entry is added, because AddEntry compares the menu with pop_ to choose
    // the "Pop/" prefix.
    pop_ = new QMenu(this);
    pop_->setObjectName(QStringLiteral("Pop"));
    // The menu is built once and serves every cell, so the target is asked for when a command
    // runs. A position captured here would tie all commands to one cell.
    auto target = [this] { return state_.combinationBanks.PopupTarget; };
    popCopy_ = AddEntry(pop_, QStringLiteral("&Copy"), {}, [this, target] {
        PopupCopyCombination(state_, target().bank, target().row);
    });
    popPaste_ = AddEntry(pop_, QStringLiteral("&Paste"), {}, [this, target] {
        PopupPasteCombination(state_, target().bank, target().row);
    });
    pop_->addSeparator();
    popSave_ = AddEntry(pop_, QStringLiteral("&Save"), {}, [this, target] {
        if (const Bytes* entry = StoredBankEntry(state_, BankItemKind::Combination,
                                                 target().bank, target().row))
            SaveSingleCombination(*entry);
    });
    popLoad_ = AddEntry(pop_, QStringLiteral("&Load"), {}, [this] { PopupLoadSingleCombination(); });
    pop_->addSeparator();
    popInsert_ = AddEntry(pop_, QStringLiteral("&Insert INITIAL"), {}, [this, target] {
        PopupInsertInitialCombination(state_, target().bank, target().row);
    });
    hooked_.NeedsHook(AddEntry(pop_, QStringLiteral("C&ombination Property"), {},
                               [this, target] { ShowCombinationProperty(target().bank, target().row); }),
                      state_.hooks.ShowCombinationProperties);
}

void BANKS_Cmb::PreparePopup(int bank, int row) {
    // The pop-up is not among the menus that refresh on opening, so its hook conditions are
    // brought up to date here.
    hooked_.Update();
    // Must be stored before the menu is shown, as the commands of the pop-up read their bank and
    // row from it.
    state_.combinationBanks.PopupTarget = {bank, row};
    const BankPopupEntries e = CombinationPopupEntriesFor(state_, bank, row);
    popCopy_->setEnabled(e.copyEnabled);
    popPaste_->setEnabled(e.pasteEnabled);
    popPaste_->setText(Text(e.pasteCaption));
    popSave_->setEnabled(e.saveEnabled);
    popLoad_->setEnabled(e.loadEnabled);
    popInsert_->setEnabled(e.insertInitialEnabled);
    // A short entry keeps the captions the menu had.
    if (e.copyEnabled) {
        // Both captions are replaced under the copy condition, including the one for saving.
        popCopy_->setText(Text(e.copyCaption));
        popSave_->setText(Text(e.saveCaption));
    }
}

void BANKS_Cmb::UpdateEditMenu() {
    // Runs each time the Edit menu opens, so the entry reflects the clipboard of that moment. Qt
    // menus draw the text after the tab in the shortcut column, so the new caption has to bring
    // its own "Ctrl+V".
    pasteCombination_->setEnabled(CombinationClipboardFilled(state_));
    pasteCombination_->setText(QStringLiteral("&Paste") +
                               Text(CombinationClipboardCaption(state_, 0)) +
                               QStringLiteral("\tCtrl+V"));
}

void BANKS_Cmb::UpdateOptionsMenu() {
    // The flag is the truth and the check mark a copy of it. Taking it again at each opening also
    // covers a change of the flag made elsewhere.
    offLine_->setChecked(state_.OffLineFlag);
}

// Gathers the commands that have a BankMenuCommand, so a caller with such a value takes the same
// path as the menu entry. Commands needing a bank or a pop-up cell have their own methods instead.
void BANKS_Cmb::RunCommand(BankMenuCommand command) {
    switch (command) {
        case BankMenuCommand::LoadAllData:
            // The second argument tells the two uses of the Bank Manager apart: 0 for loading all
            // data, 1 for opening it as the manager.
            Hooks::Call(state_.hooks.ShowBankManager, state_, 0);
            break;
        case BankMenuCommand::SaveAllData: {
            std::string name;
            // The 0 stands where SaveBankFile passes its bank.
            SaveDispatcher(state_, this, state_.EditorMemory, 0, AllDataFileKind, name);
            break;
        }
        case BankMenuCommand::BanksManager:
            Hooks::Call(state_.hooks.ShowBankManager, state_, 1);
            break;
        case BankMenuCommand::PcgWindow:
            Hooks::Call(state_.hooks.ShowPcgWindow, state_);
            break;
        case BankMenuCommand::CopyItem:
            CopyEditedCombination(state_);
            break;
        case BankMenuCommand::PasteItem:
            PasteIntoCurrentCombination(state_);
            break;
        case BankMenuCommand::InitializeItem:
            InitializeCurrentCombination(state_);
            break;
        case BankMenuCommand::ItemProperty:
            ShowEditedCombinationProperties(state_);
            break;
        case BankMenuCommand::SignalFlow:
            // Tested at the call because the command can come from elsewhere than the Display
            // menu, which is visible only beside the editor.
            if (state_.CurrentMode == ModeCombinationEdit) editCmb_->ShowFlow();
            break;
        case BankMenuCommand::Mixer:
            if (state_.CurrentMode == ModeCombinationEdit) editCmb_->ShowMixer();
            break;
        case BankMenuCommand::None:
            break;
    }
}

void BANKS_Cmb::InitializeBank(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (grid == nullptr) return;
    // Repainting is held back while the bank is rewritten, so the grid is painted once at the end
    // and not for each changed row. The two calls must stay paired: a return between them would
    // leave the grid frozen.
    grid->setUpdatesEnabled(false);
    InitializeCombinationBank(state_, bank);
    grid->setUpdatesEnabled(true);
}

void BANKS_Cmb::LoadBankFile(int bank) {
    // A reference to the remembered file name. The hook is given this name itself, while the
    // dialog path below works on a copy.
    std::string& path = state_.EditorMemory.CombinationBankFileName;
    bool loaded = false;
    if (state_.hooks.OpenDataFile) {
        loaded = state_.hooks.OpenDataFile(state_, state_.EditorMemory, bank,
                                           CombinationBankFileKind, path);
    } else {
        // The open dialog is offered again while a chosen file does not load.
        std::string chosen = path;
        // The loop ends when a file loads or the dialog is cancelled. The remembered name is
        // replaced only after a successful load, so a cancelled or failed attempt leaves it alone.
        while (ShowFileDialog(state_, this, CombinationBankFileKind, chosen, "open")) {
            if (ReadCombinationBankFile(state_, chosen, bank)) {
                state_.EditorMemory.NoteCombinationBankFile(bank, chosen);
                loaded = true;
                break;
            }
        }
    }
    // The grid is rewritten only when the bank's contents were really replaced.
    if (loaded) RefreshCombinationBankGrid(bank);
}

void BANKS_Cmb::SaveBankFile(int bank) {
    std::string name;
    SaveDispatcher(state_, this, state_.EditorMemory, bank, SaveCombinationBankFileKind, name);
}

void BANKS_Cmb::LoadSingleCombination() {
    Bytes record;
    // Neither the result nor the record is used here; the variant for the pop-up needs both to
    // fill its cell.
    LoadCombinationFile(state_, this, record);
}

void BANKS_Cmb::SaveSingleCombination(const Bytes& record) {
    // The record supplies the proposed name, which the dialog may change. Cancelling writes
    // nothing.
    std::string path = ProposedCombinationFileName(record);
    if (!ShowFileDialog(state_, this, SaveCombinationFileKind, path, "save")) return;
    WriteSingleCombinationFile(state_, record, path);
}

void BANKS_Cmb::ReceiveBank(int bank, bool allBanks) {
    // Both fields are written at every call, before the window opens. Otherwise the flag of an
    // earlier "all banks" request would still hold for a single bank; with allBanks set the
    // callers pass bank 0.
    state_.bulk.receive.RecBank = bank;
    state_.bulk.receive.ReceiveAllOfKindFlag = allBanks;
    Hooks::Call(state_.hooks.ShowReceiveWindow, state_, CombinationJob);
}

void BANKS_Cmb::TransmitBank(int bank, bool allBanks) {
    if (allBanks) {
        Hooks::Call(state_.hooks.ShowTransmitWindow, state_, CombinationJob);
        return;
    }
    // The single bank travels as decimal text, so bank 2 becomes "2", and must be in place before
    // the window opens. The job for all banks returns earlier and leaves Tag as it is.
    state_.bulk.transmit.Tag = std::to_string(bank);
    Hooks::Call(state_.hooks.ShowTransmitWindow, state_, OneCombinationBankJob);
}

void BANKS_Cmb::PopupLoadSingleCombination() {
    // Copied before the dialog opens, so the record goes to the cell the menu was opened on even
    // if PopupTarget changes meanwhile.
    const BankGridCell target = state_.combinationBanks.PopupTarget;
    Bytes record;
    // Without a loaded record the cell keeps its contents.
    if (!LoadCombinationFile(state_, this, record)) return;
    PopupStoreLoadedCombination(state_, record, target.bank, target.row);
}

void BANKS_Cmb::ShowCombinationProperty(int bank, int row) {
    Hooks::Call(state_.hooks.ShowCombinationProperties, state_, state_.EditorMemory, bank, row,
                0);
}

}  // namespace qorvane
