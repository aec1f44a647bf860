// The menus of the bank mode windows and their cell pop-up menu: each command is a thin step over
// the kind's bank operations, the file commands and the windows of other subsystems.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/core_state.h"
#include "core/files/working_data_files.h"
#include "core/link/sysex_senders.h"
#include "core/shell/start_up.h"
#include "core/ui/bank_mode_window.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// Handed to `SaveDispatcher` in place of a kind from `look_`: the all-data file is the same in the
// Program and the Combination window.
constexpr int AllDataFileKind = 30;
// The job number that both the receive and the transmit window get for all data; the single-kind
// jobs come from `look_` instead.
constexpr int AllDataJob = 35;

}  // namespace

// Creates the entry through `AddMenuEntry` and files it in `entries_` under its path, which is
// what `MenuEntry` searches. An entry added outside this function cannot be found by path.
QAction* BankModeWindow::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                                  std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    // The key leaves out the menu bar's own menu: "Initialize/Program Bank &A", as the window's
    // tests and handlers name them.
    QString key = caption;
    // Climbs while the menu's parent is itself a menu, putting each title in front. For "Program
    // Bank &A" in "&Initialize" under "&File", the first round adds "&Initialize/"; then "&File"
    // has the menu bar as its parent and the loop ends without adding it.
    for (QMenu* m = menu; m != nullptr && qobject_cast<QMenu*>(m->parentWidget()) != nullptr;
         m = qobject_cast<QMenu*>(m->parentWidget()))
        key = m->title() + QLatin1Char('/') + key;
    // The pop-up's parent is the window, so the loop above adds nothing for it. Without this
    // prefix its property entry, which has the same caption as the one in the Edit menu, would
    // take over that entry's key.
    if (menu == pop_) key = QStringLiteral("Pop/") + key;
    // A key used twice keeps the later action here; the earlier one stays in its menu but can no
    // longer be looked up.
    entries_[key] = action;
    return action;
}

// The path must match exactly, ampersands included, and gives null when unknown. Keys are fixed
// when the entry is added, so the paste entry is still found by its first caption after
// `UpdateEditMenu` has changed its text.
QAction* BankModeWindow::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// The window's own play mode is shown directly by `Me_show` and depends on no hook. The other
// kind's mode belongs to another window and is reached through the hooks: in the window whose play
// mode is `ModeProgramPlay`, "&PROGRAM" takes the first way and the Combination entry the second.
void BankModeWindow::AddModeEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                                  int mode, BankModeLook::ModeWindowHook showWindow) {
    if (mode == look_.playMode) {
        AddEntry(menu, caption, shortcut, [this, mode] { Me_show(mode); });
        return;
    }
    hooked_.NeedsHook(AddEntry(menu, caption, shortcut,
                               [this, mode, showWindow] {
                                   // A real change of mode goes through `ChangeMode`; when the
                                   // instrument state is already in that mode, only its window has
                                   // to be shown again.
                                   if (state_.CurrentMode != mode)
                                       Hooks::Call(state_.hooks.ChangeMode, state_, mode);
                                   else
                                       Hooks::Call(state_.hooks.*showWindow, state_, mode);
                               }),
                      state_.hooks.*showWindow);
}

// Builds the bar from left to right, calling the mode window's virtual additions on the way. It
// therefore has to run while the derived constructor is active, as through `FinishFrame`; called
// from this class's own constructor, it would reach only the defaults.
void BankModeWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    Hooks& hooks = state_.hooks;
    const QString item = QString::fromLatin1(look_.item);
    // Adds one entry per bank, lettered from its index: 0 gives "A", 2 gives "C". `run` receives
    // the index of the entry, which the file commands take as the bank itself, while receive and
    // transmit first translate it with `BankOfEntry`. The default count is the number of grids, so
    // the grids must exist by now.
    auto bankEntries = [&](QMenu* sub, std::function<void(int)> run) {
        for (int b = 0; b < MenuBankCount(); ++b) {
            QString caption = QString::fromLatin1(look_.bankEntry) + QChar('A' + b);
            AddEntry(sub, caption, {}, [run, b] { run(b); });
        }
    };
    // Keeps the hook as a member pointer and reads it from `state_` when the entry is chosen, so a
    // hook set after the menus were built is the one called.
    auto windowEntry = [&](QMenu* menu, const QString& caption, const QString& shortcut,
                           BankModeLook::WindowHook hook) {
        hooked_.NeedsHook(AddEntry(menu, caption, shortcut,
                                   [this, hook] { Hooks::Call(state_.hooks.*hook, state_); }),
                          hooks.*hook);
    };
    auto commandEntry = [&](QMenu* menu, const QString& caption, const QString& shortcut,
                            BankMenuCommand command) {
        return AddEntry(menu, caption, shortcut, [this, command] { RunCommand(command); });
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    bankEntries(file->addMenu(QStringLiteral("&Initialize")), [this](int b) { InitializeBank(b); });
    bankEntries(file->addMenu(QStringLiteral("Load %1 Bank To").arg(item)),
                [this](int b) { LoadBankFile(b); });
    bankEntries(file->addMenu(QStringLiteral("Save %1 Bank").arg(item)),
                [this](int b) { SaveBankFile(b); });
    // The whole command lies in `loadItemFile`; the record it fills is dropped here, whereas the
    // pop-up's load goes on to store it in a cell.
    AddEntry(file, QStringLiteral("Load Single %1").arg(item), {}, [this] {
        Bytes record;
        look_.ops.loadItemFile(state_, this, record);
    });
    // Saves the entry stored at the current position, and does nothing when there is none.
    AddEntry(file, QStringLiteral("Save Single %1").arg(item), {}, [this] {
        const ItemPosition at = CurrentPosition();
        if (const Bytes* entry = StoredBankEntry(state_, look_.kind, at.bank, at.number))
            SaveItemFile(*entry);
    });
    file->addSeparator();
    windowEntry(file, QStringLiteral("%1 Li&brarian").arg(item), {}, look_.showLibrary);
    windowEntry(file, QStringLiteral("P&hantom %1 Banks").arg(item), {}, look_.showPhantomBanks);
    file->addSeparator();
    hooked_.NeedsHook(commandEntry(file, QStringLiteral("&Load All Dirodu Data"),
                                   QStringLiteral("Ctrl+L"), BankMenuCommand::LoadAllData),
                      hooks.ShowBankManager);
    // The all-data file is the Bank Manager's format: saving waits for its builder.
    hooked_.NeedsHook(commandEntry(file, QStringLiteral("&Save All Dirodu Data"),
                                   QStringLiteral("Ctrl+S"), BankMenuCommand::SaveAllData),
                      hooks.BuildTrmFile);
    file->addSeparator();
    hooked_.NeedsHook(commandEntry(file, QStringLiteral("&Dirodu Banks Manager"),
                                   QStringLiteral("Ctrl+B"), BankMenuCommand::BanksManager),
                      hooks.ShowBankManager);
    hooked_.NeedsHook(commandEntry(file, QStringLiteral("&RIV Ezidivi"), QStringLiteral("Ctrl+W"),
                                   BankMenuCommand::PcgWindow),
                      hooks.ShowPcgWindow);
    windowEntry(file, QStringLiteral("P&atch Viewer"), {}, &Hooks::ShowPatchView);
    file->addSeparator();
    // Hides only this window; the program goes on, and `closeEvent` is not run as it would be by
    // `close()`.
    AddEntry(file, QStringLiteral("&Exit"), {}, [this] { hide(); });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    commandEntry(editMenu_, QStringLiteral("&Copy %1").arg(item), QStringLiteral("Ctrl+C"),
                 BankMenuCommand::CopyItem);
    // Kept in a member because `UpdateEditMenu` sets its caption and its enabled state each time
    // the menu opens.
    pasteItem_ = commandEntry(editMenu_, QStringLiteral("&Paste %1").arg(item),
                              QStringLiteral("Ctrl+V"), BankMenuCommand::PasteItem);
    editMenu_->addSeparator();
    initializeItem_ = commandEntry(editMenu_, QStringLiteral("Initialize %1").arg(item),
                                   QStringLiteral("Ctrl+I"), BankMenuCommand::InitializeItem);
    editMenu_->addSeparator();
    QAction* property = commandEntry(editMenu_, QString::fromLatin1(look_.propertyCaption),
                                     QStringLiteral("Ctrl+P"), BankMenuCommand::ItemProperty);
    if (look_.propertiesWaitForHook) hooked_.NeedsHook(property, hooks.*look_.propertiesWindow);
    // The list of the item being edited, in the edit mode only; where the kind allows it, the
    // play mode first opens the item for editing, as the edit button does.
    hooked_.NeedsHook(AddEntry(editMenu_, QStringLiteral("Parameter List"), {},
                               [this] {
                                   // `SEditClicked` may change the mode, so the test below reads
                                   // `CurrentMode` afresh instead of being an `else`. If the edit
                                   // mode was not reached, no list opens.
                                   if (look_.parameterListEditsFromPlay &&
                                       state_.CurrentMode == look_.playMode)
                                       SEditClicked();
                                   if (state_.CurrentMode == look_.editMode)
                                       Hooks::Call(state_.hooks.ShowParameterListWindow, state_);
                               }),
                      hooks.ShowParameterListWindow);
    connect(editMenu_, &QMenu::aboutToShow, this, &BankModeWindow::UpdateEditMenu);
    AddMenusAfterEdit(bar);

    QMenu* mode = bar->addMenu(QStringLiteral("M&ode"));
    AddModeEntry(mode, QStringLiteral("&PROGRAM"), QStringLiteral("F3"), ModeProgramPlay,
                 &Hooks::ShowProgramModeWindow);
    AddModeEntry(mode, QString::fromLatin1(look_.combinationModeCaption), QStringLiteral("F4"),
                 ModeCombinationPlay, &Hooks::ShowCombinationModeWindow);
    // Has no play mode of this frame to compare with, so it asks for the mode change every time;
    // the entry depends on the Sequencer window's hook although it calls `ChangeMode`.
    hooked_.NeedsHook(
        AddEntry(mode, QStringLiteral("&SEQUENCER"), QStringLiteral("F5"),
                 [this] { Hooks::Call(state_.hooks.ChangeMode, state_, ModeSequencer); }),
        hooks.ShowSequencerModeWindow);

    midiMenu_ = bar->addMenu(QStringLiteral("&Midi"));
    QMenu* receive = midiMenu_->addMenu(QStringLiteral("&Receive Bank"));
    bankEntries(receive, [this](int entry) { ReceiveBank(entry, false); });
    receive->addSeparator();
    // Entry 0 is only a placeholder for the bank, but it still passes through `BankOfEntry` in
    // `ReceiveBank`, so a mode window must map it to a bank for this command to work.
    AddEntry(receive, QString::fromLatin1(look_.receiveAllBanks), {},
             [this] { ReceiveBank(0, true); });
    QMenu* transmit = midiMenu_->addMenu(QStringLiteral("&Transmit Bank"));
    bankEntries(transmit, [this](int entry) { TransmitBank(entry, false); });
    transmit->addSeparator();
    AddEntry(transmit, QString::fromLatin1(look_.transmitAllBanks), {},
             [this] { TransmitBank(0, true); });
    midiMenu_->addSeparator();
    hooked_.NeedsHook(
        AddEntry(midiMenu_, QString::fromLatin1(look_.receiveAllData), {},
                 [this] { Hooks::Call(state_.hooks.ShowReceiveWindow, state_, AllDataJob); }),
        hooks.ShowReceiveWindow);
    hooked_.NeedsHook(
        AddEntry(midiMenu_, QStringLiteral("Transmit All &Data"), {},
                 [this] { Hooks::Call(state_.hooks.ShowTransmitWindow, state_, AllDataJob); }),
        hooks.ShowTransmitWindow);
    midiMenu_->addSeparator();
    AddMidiEntries(midiMenu_);
    windowEntry(midiMenu_, QStringLiteral("&Midi Setup"), QStringLiteral("F2"),
                &Hooks::ShowMidiSetupWindow);
    AddMenusAfterMidi(bar);

    optionsMenu_ = bar->addMenu(QStringLiteral("&Options"));
    AddOptionsEntries(optionsMenu_);
    // Toggles from `OffLineFlag`, not from the check mark, so the command is right even when the
    // flag was changed elsewhere since the menu last opened.
    offLine_ = AddEntry(optionsMenu_, QStringLiteral("OFF-LINE"), {},
                        [this] { SetOffLine(state_, !state_.OffLineFlag); });
    offLine_->setCheckable(true);
    connect(optionsMenu_, &QMenu::aboutToShow, this, &BankModeWindow::UpdateOptionsMenu);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    AddEntry(tools, QStringLiteral("&Mouse Piano"), QStringLiteral("F6"),
             [this] { Hooks::Call(state_.hooks.ToggleVirtualPiano, state_); });
    // As the main window's entry of the same caption: the controller panel, kept on top.
    windowEntry(tools, QString::fromLatin1(look_.controllerPanel), QStringLiteral("Ctrl+F6"),
                &Hooks::ShowControllerPanel);
    windowEntry(tools, QStringLiteral("&CC Joystick"), QStringLiteral("Shift+F6"),
                &Hooks::ShowJoystickPanel);

    // Refreshes the hook-dependent entries whenever a top-level menu opens. The loop sees just the
    // menus already on the bar, so it must come after the mode window's own additions; the Help
    // menu, added below, has no entry that depends on a hook. Sub-menus are covered by the menu
    // that holds them.
    for (QAction* menu : bar->actions())
        if (menu->menu() != nullptr)
            connect(menu->menu(), &QMenu::aboutToShow, this, [this] { hooked_.Update(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddEntry(help, QStringLiteral("&Help Contents"), QStringLiteral("F1"),
             [this] { ShowHelpTopic(state_, 0); });
}

void BankModeWindow::BuildPopup() {
    // Must be set before the first `AddEntry` below, which compares its menu with `pop_` to form
    // the "Pop/" keys.
    pop_ = new QMenu(this);
    pop_->setObjectName(QStringLiteral("Pop"));
    // Read when an entry is chosen, not when the menu is built: one menu thus serves the cells of
    // all grids, and acts on the cell that `PreparePopup` last recorded.
    auto target = [this] { return Window().PopupTarget; };
    popCopy_ = AddEntry(pop_, QStringLiteral("&Copy"), {}, [this, target] { PopupCopy(target()); });
    popPaste_ = AddEntry(pop_, QStringLiteral("&Paste"), {}, [this, target] {
        look_.ops.popupPaste(state_, target().bank, target().row);
    });
    pop_->addSeparator();
    popSave_ = AddEntry(pop_, QStringLiteral("&Save"), {}, [this, target] {
        if (const Bytes* entry = StoredBankEntry(state_, look_.kind, target().bank, target().row))
            SaveItemFile(*entry);
    });
    popLoad_ = AddEntry(pop_, QString::fromLatin1(look_.popupLoadCaption), {},
                        [this] { PopupLoadSingleItem(); });
    pop_->addSeparator();
    popInsert_ = AddEntry(pop_, QString::fromLatin1(look_.popupInsertCaption), {},
                          [this, target] {
                              look_.ops.popupInsertInitial(state_, target().bank, target().row);
                          });
    QAction* property = AddEntry(pop_, QString::fromLatin1(look_.propertyCaption), {},
                                 [this, target] { PopupProperty(target()); });
    if (look_.propertiesWaitForHook)
        hooked_.NeedsHook(property, state_.hooks.*look_.propertiesWindow);
}

// Has to run before the pop-up is used, since it records the cell on which the entries act and
// fits their states and captions to it.
void BankModeWindow::PreparePopup(int bank, int row) {
    hooked_.Update();
    Window().PopupTarget = {bank, row};
    const BankPopupEntries e = BankPopupEntriesFor(state_, look_.kind, bank, row);
    popCopy_->setEnabled(e.copyEnabled);
    popPaste_->setEnabled(e.pasteEnabled);
    popPaste_->setText(NameText(e.pasteCaption));
    popSave_->setEnabled(e.saveEnabled);
    popLoad_->setEnabled(e.loadEnabled);
    popInsert_->setEnabled(e.insertInitialEnabled);
    // With copying disabled and `resetShortCaptions` false, Copy and Save keep the captions of an
    // earlier cell; the Paste caption is renewed for every cell.
    if (e.copyEnabled || look_.resetShortCaptions) {
        popCopy_->setText(NameText(e.copyCaption));
        popSave_->setText(NameText(e.saveCaption));
    }
}

// Pasting needs both a filled clipboard of this kind and a writable current bank; initializing
// needs only the writable bank.
void BankModeWindow::UpdateEditMenu() {
    const bool writable = !IsReadOnlyBank(state_, look_.kind, CurrentPosition().bank);
    pasteItem_->setEnabled(BankClipboardFilled(state_, look_.kind) && writable);
    // `setText` replaces the whole caption, so the shortcut is written again after the tab, where
    // Qt menus show it in the shortcut column.
    pasteItem_->setText(QStringLiteral("&Paste") + NameText(look_.ops.clipboardCaption(state_, 0)) +
                        QStringLiteral("\tCtrl+V"));
    initializeItem_->setEnabled(writable);
    hooked_.Update();
}

void BankModeWindow::UpdateOptionsMenu() {
    offLine_->setChecked(state_.OffLineFlag);
}

// Carries out the commands the menus name by value. Those of the Display menu are passed to the
// mode window, whose default does nothing.
void BankModeWindow::RunCommand(BankMenuCommand command) {
    switch (command) {
        case BankMenuCommand::LoadAllData:
            // The load command and the Banks Manager command open the same window; the last
            // argument, 0 here and 1 there, is all that tells them apart.
            Hooks::Call(state_.hooks.ShowBankManager, state_, 0);
            break;
        case BankMenuCommand::SaveAllData: {
            std::string name;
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
            look_.ops.copyEdited(state_);
            break;
        case BankMenuCommand::PasteItem:
            look_.ops.pasteIntoCurrent(state_);
            break;
        case BankMenuCommand::InitializeItem:
            look_.ops.initializeCurrent(state_);
            break;
        case BankMenuCommand::ItemProperty:
            look_.ops.showEditedProperties(state_);
            break;
        case BankMenuCommand::SignalFlow:
        case BankMenuCommand::Mixer:
            RunDisplayCommand(command);
            break;
        case BankMenuCommand::None:
            break;
    }
}

// Does nothing for a bank without a grid or for a read-only one. Painting is held back while the
// entries are replaced, so the grid is redrawn once at the end; it must be switched on again on
// every path, or the grid would stay frozen.
void BankModeWindow::InitializeBank(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (grid == nullptr || IsReadOnlyBank(state_, look_.kind, bank)) return;
    grid->setUpdatesEnabled(false);
    InitializeBankEntries(state_, look_.kind, bank);
    grid->setUpdatesEnabled(true);
}

// Loads through the `OpenDataFile` hook where one is set, else through the dialog and the kind's
// `readBankFile`. Both ways meet at `loaded`: only a successful load redraws the grid and goes on
// to `WriteReplacedBank`.
void BankModeWindow::LoadBankFile(int bank) {
    if (IsReadOnlyBank(state_, look_.kind, bank)) return;
    SynthMemory& memory = state_.EditorMemory;
    // A reference, so the hook works on the remembered file name itself. The dialog way below uses
    // a copy instead, and the remembered name is left alone until a file has really been read.
    std::string& path = look_.kind == BankItemKind::Program ? memory.ProgramBankFileName
                                                            : memory.CombinationBankFileName;
    bool loaded = false;
    if (state_.hooks.OpenDataFile) {
        loaded =
            state_.hooks.OpenDataFile(state_, state_.EditorMemory, bank, look_.bankFileKind, path);
    } else {
        // The open dialog is offered again while a chosen file does not load.
        std::string chosen = path;
        // Cancelling the dialog is the way out after a file that fails to load; `loaded` is then
        // still false.
        while (ShowFileDialog(state_, this, look_.bankFileKind, chosen, "open")) {
            if (look_.ops.readBankFile(state_, chosen, bank)) {
                if (look_.kind == BankItemKind::Program)
                    memory.NoteProgramBankFile(bank, chosen);
                else
                    memory.NoteCombinationBankFile(bank, chosen);
                loaded = true;
                break;
            }
        }
    }
    if (!loaded) return;
    // The grid shows names from `EditorMemory`, so it can be redrawn only now that the new bank
    // stands there.
    RefreshBankGrid(bank);
    WriteReplacedBank(state_, look_.kind, bank);
}

void BankModeWindow::SaveBankFile(int bank) {
    std::string name;
    SaveDispatcher(state_, this, state_.EditorMemory, bank, look_.saveBankFileKind, name);
}

// `record` is only referenced, and the callers pass an entry of the stored bank, so that entry
// must stay in place until the dialog has closed and the file is written. Cancelling writes
// nothing.
void BankModeWindow::SaveItemFile(const Bytes& record) {
    std::string path = look_.ops.proposedFileName(record);
    if (!ShowFileDialog(state_, this, look_.saveItemFileKind, path, "save")) return;
    look_.ops.writeItemFile(state_, record, path);
}

void BankModeWindow::ReceiveBank(int entry, bool allBanks) {
    const int bank = BankOfEntry(entry);
    if (bank < 0) return;
    // Both fields are set before the window opens, since it is told only the job. Writing the flag
    // each time also clears it when a single bank follows an earlier request for all banks.
    state_.bulk.receive.RecBank = bank;
    state_.bulk.receive.ReceiveAllOfKindFlag = allBanks;
    Hooks::Call(state_.hooks.ShowReceiveWindow, state_, look_.bankTransferJob);
}

void BankModeWindow::TransmitBank(int entry, bool allBanks) {
    // All banks need no bank number, so this way leaves before `BankOfEntry` and does not touch
    // `Tag`.
    if (allBanks) {
        Hooks::Call(state_.hooks.ShowTransmitWindow, state_, look_.bankTransferJob);
        return;
    }
    const int bank = BankOfEntry(entry);
    if (bank < 0) return;
    // The bank travels as decimal text, so bank 2 becomes "2"; a different job number tells the
    // window that just this one bank is meant.
    state_.bulk.transmit.Tag = std::to_string(bank);
    Hooks::Call(state_.hooks.ShowTransmitWindow, state_, look_.oneBankTransferJob);
}

void BankModeWindow::PopupLoadSingleItem() {
    // Copied before the dialog opens: should another cell become the pop-up's target meanwhile,
    // the record still goes to the cell chosen first.
    const BankGridCell target = Window().PopupTarget;
    Bytes record;
    if (!look_.ops.loadItemFile(state_, this, record)) return;
    PopupStoreLoadedRecord(state_, look_.kind, record, target.bank, target.row);
}

int BankModeWindow::MenuBankCount() const {
    return static_cast<int>(prGrid_.size());
}

void BankModeWindow::PopupCopy(BankGridCell cell) {
    PopupCopyBankEntry(state_, look_.kind, cell.bank, cell.row);
}

// Opens the kind's property window for the given cell, while the Edit menu's entry goes through
// `showEditedProperties` for the item being edited.
void BankModeWindow::PopupProperty(BankGridCell cell) {
    Hooks::Call(state_.hooks.*look_.propertiesWindow, state_, state_.EditorMemory, cell.bank,
                cell.row, 0);
}

}  // namespace qorvane
