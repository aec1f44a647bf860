// The menus of the Program window and the cell pop-up menu: each command is a thin step over
// the bank operations, the file commands and the windows of other subsystems.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/app_state.h"
#include "core/files/file_kinds.h"
#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/shell/start_up.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/menu_entry.h"
#include "program/program_banks.h"
#include "program/ui/banks_prg.h"
#include "core/ui/widgets/bank_grid.h"

namespace qorvane {

namespace {

constexpr int ProgramBankFileKind = 5;
constexpr int SaveProgramFileKind = 2;

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

}  // namespace

// Entries are kept in entries_ under a path built from the submenu titles, for MenuEntry to find.
// For Program Bank &A in the load submenu the loop gives "Load Program Bank To/Program Bank &A";
// the File menu adds nothing, as its parent is the menu bar and not a QMenu. A path used twice
// keeps the later action, so paths must be unique.
QAction* BANKS_Prg::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                             std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    // The key leaves out the menu bar's own menu: "Initialize/Bank A", as the window's tests
    // and handlers name them.
    QString key = caption;
    for (QMenu* m = menu; m != nullptr && qobject_cast<QMenu*>(m->parentWidget()) != nullptr;
         m = qobject_cast<QMenu*>(m->parentWidget()))
        key = m->title() + QLatin1Char('/') + key;
    // The pop-up menu hangs on the window and gets no title from the loop. Without this prefix its
    // Pr&ogram Property would take the place of the Edit menu's entry of the same caption.
    if (menu == pop_) key = QStringLiteral("Pop/") + key;
    entries_[key] = action;
    return action;
}

// The path must match the key exactly, ampersands included, as it was when the entry was added:
// captions changed later do not change it. An unknown path gives nullptr.
QAction* BANKS_Prg::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// Creates the menus and leaves what can change to the aboutToShow handlers. Entries whose work
// belongs to another subsystem are registered with hooked_ together with the hook they depend on,
// and look the hook up through state_ at the click, so one set after this method has run is found
// too.
void BANKS_Prg::BuildMenus() {
    QMenuBar* bar = menuBar();
    const int internalBanks = state_.model.ProgramBankCount;
    // Each entry's lambda takes its own copy of run and b, since both are gone by the time the
    // user clicks. Entry 0 reads Program Bank &A, entry 3 Program Bank &D. The GM bank is not
    // among them, as the count covers the internal banks.
    auto bankEntries = [&](QMenu* sub, std::function<void(int)> run) {
        for (int b = 0; b < internalBanks; ++b) {
            QString caption = QStringLiteral("Program Bank &") + QChar('A' + b);
            AddEntry(sub, caption, {}, [run, b] { run(b); });
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    bankEntries(file->addMenu(QStringLiteral("&Initialize")), [this](int b) { InitializeBank(b); });
    bankEntries(file->addMenu(QStringLiteral("Load Program Bank To")),
                [this](int b) { LoadBankFile(b); });
    bankEntries(file->addMenu(QStringLiteral("Save Program Bank")),
                [this](int b) { SaveBankFile(b); });
    AddEntry(file, QStringLiteral("Load Single Program"), {}, [this] { LoadSingleProgram(); });
    AddEntry(file, QStringLiteral("Save Single Program"), {}, [this] {
        // The position is read at the click, not when the menu is built, and the record comes from
        // ProgramStore, not from CurrentProgramRecord.
        const ItemPosition at = state_.selection.CurrentProgramPosition;
        SaveSingleProgram(state_.EditorMemory.ProgramStore[static_cast<size_t>(at.bank)]
                                                          [static_cast<size_t>(at.number)]);
    });
    file->addSeparator();
    Hooks& hooks = state_.hooks;
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("Program Li&brarian"), {},
                               [this] { Hooks::Call(state_.hooks.ShowProgramLibrary, state_); }),
                      hooks.ShowProgramLibrary);
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("P&hantom Program Banks"), {},
                 [this] { Hooks::Call(state_.hooks.ShowProgramPhantomBanks, state_); }),
        hooks.ShowProgramPhantomBanks);
    file->addSeparator();
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Load All Dirodu Data"), QStringLiteral("Ctrl+L"),
                 [this] { RunCommand(ProgramMenuCommand::LoadAllData); }),
        hooks.ShowBankManager);
    // The all-data file is the Bank Manager's format: saving waits for its builder.
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Save All Dirodu Data"), QStringLiteral("Ctrl+S"),
                 [this] { RunCommand(ProgramMenuCommand::SaveAllData); }),
        hooks.BuildTrmFile);
    file->addSeparator();
    hooked_.NeedsHook(
        AddEntry(file, QStringLiteral("&Dirodu Banks Manager"), QStringLiteral("Ctrl+B"),
                 [this] { RunCommand(ProgramMenuCommand::BanksManager); }),
        hooks.ShowBankManager);
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("&RIV Ezidivi"), QStringLiteral("Ctrl+W"),
                               [this] { RunCommand(ProgramMenuCommand::PcgWindow); }),
                      hooks.ShowPcgWindow);
    hooked_.NeedsHook(AddEntry(file, QStringLiteral("P&atch Viewer"), {},
                               [this] { Hooks::Call(state_.hooks.ShowPatchView, state_); }),
                      hooks.ShowPatchView);
    file->addSeparator();
    AddEntry(file, QStringLiteral("&Exit"), {}, [this] { hide(); });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    AddEntry(editMenu_, QStringLiteral("&Copy Program"), QStringLiteral("Ctrl+C"),
             [this] { RunCommand(ProgramMenuCommand::CopyItem); });
    pasteProgram_ = AddEntry(editMenu_, QStringLiteral("&Paste Program"), QStringLiteral("Ctrl+V"),
                             [this] { RunCommand(ProgramMenuCommand::PasteItem); });
    editMenu_->addSeparator();
    initializeProgram_ =
        AddEntry(editMenu_, QStringLiteral("Initialize Program"), QStringLiteral("Ctrl+I"),
                 [this] { RunCommand(ProgramMenuCommand::InitializeItem); });
    editMenu_->addSeparator();
    AddEntry(editMenu_, QStringLiteral("Pr&ogram Property"), QStringLiteral("Ctrl+P"),
             [this] { RunCommand(ProgramMenuCommand::ItemProperty); });
    // As the Combination window's entry: the list of the item being edited, in edit mode only.
    hooked_.NeedsHook(AddEntry(editMenu_, QStringLiteral("Parameter List"), {},
                               [this] {
                                   if (state_.CurrentMode == ModeProgramEdit)
                                       Hooks::Call(state_.hooks.ShowParameterListWindow, state_);
                               }),
                      hooks.ShowParameterListWindow);
    connect(editMenu_, &QMenu::aboutToShow, this, &BANKS_Prg::UpdateEditMenu);

    QMenu* mode = bar->addMenu(QStringLiteral("M&ode"));
    AddEntry(mode, QStringLiteral("&PROGRAM"), QStringLiteral("F3"),
             [this] { Me_show(ModeProgramPlay); });
    hooked_.NeedsHook(AddEntry(mode, QStringLiteral("&COMBI"), QStringLiteral("F4"),
                               [this] {
                                   if (state_.CurrentMode != ModeCombinationPlay)
                                       Hooks::Call(state_.hooks.ChangeMode, state_,
                                                   ModeCombinationPlay);
                                   else
                                       Hooks::Call(state_.hooks.ShowCombinationModeWindow, state_,
                                                   ModeCombinationPlay);
                               }),
                      hooks.ShowCombinationModeWindow);
    hooked_.NeedsHook(
        AddEntry(mode, QStringLiteral("&SEQUENCER"), QStringLiteral("F5"),
                 [this] { Hooks::Call(state_.hooks.ChangeMode, state_, ModeSequencer); }),
        hooks.ShowSequencerModeWindow);

    midiMenu_ = bar->addMenu(QStringLiteral("&Midi"));
    QMenu* receive = midiMenu_->addMenu(QStringLiteral("&Receive Bank"));
    bankEntries(receive, [this](int entry) { ReceiveBank(entry, false); });
    receive->addSeparator();
    AddEntry(receive, QStringLiteral("All Program Banks"), {}, [this] { ReceiveBank(0, true); });
    QMenu* transmit = midiMenu_->addMenu(QStringLiteral("&Transmit Bank"));
    bankEntries(transmit, [this](int entry) { TransmitBank(entry, false); });
    transmit->addSeparator();
    AddEntry(transmit, QStringLiteral("All Program Banks"), {}, [this] { TransmitBank(0, true); });
    midiMenu_->addSeparator();
    hooked_.NeedsHook(AddEntry(midiMenu_, QStringLiteral("Receive &All &Data"), {},
                               [this] { Hooks::Call(state_.hooks.ShowReceiveWindow, state_, 35); }),
                      hooks.ShowReceiveWindow);
    hooked_.NeedsHook(
        AddEntry(midiMenu_, QStringLiteral("Transmit All &Data"), {},
                 [this] { Hooks::Call(state_.hooks.ShowTransmitWindow, state_, 35); }),
        hooks.ShowTransmitWindow);
    midiMenu_->addSeparator();
    hooked_.NeedsHook(AddEntry(midiMenu_, QStringLiteral("&Midi Setup"), QStringLiteral("F2"),
                               [this] { Hooks::Call(state_.hooks.ShowMidiSetupWindow, state_); }),
                      hooks.ShowMidiSetupWindow);

    QMenu* snapshots = bar->addMenu(QStringLiteral("&Snapshots"));
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("Add Snap Shot"), QStringLiteral("F7"),
                               [this] { Hooks::Call(state_.hooks.TakeSnapshot, state_); }),
                      hooks.TakeSnapshot);
    hooked_.NeedsHook(AddEntry(snapshots, QStringLiteral("&View Snapshots"), QStringLiteral("F8"),
                               [this] { Hooks::Call(state_.hooks.ShowSnapshotsWindow, state_); }),
                      hooks.ShowSnapshotsWindow);

    optionsMenu_ = bar->addMenu(QStringLiteral("&Options"));
    hooked_.NeedsHook(
        AddEntry(optionsMenu_, QStringLiteral("&PROGRAM GENETICS"), QStringLiteral("Ctrl+E"),
                 [this] { Hooks::Call(state_.hooks.ShowGenetics, state_); }),
        hooks.ShowGenetics);
    // The flag follows the check mark here, while OFF-LINE below works the other way round: its
    // click flips the flag, and UpdateOptionsMenu sets the mark from the flag.
    dragDrop_ = AddEntry(optionsMenu_, QStringLiteral("Enable Drag-Drop between banks"), {},
                         [this] { state_.programBanks.DragDropEnabled = dragDrop_->isChecked(); });
    dragDrop_->setCheckable(true);
    dragDrop_->setChecked(false);
    state_.programBanks.DragDropEnabled = false;
    optionsMenu_->addSeparator();
    offLine_ = AddEntry(optionsMenu_, QStringLiteral("OFF-LINE"), {},
                        [this] { state_.OffLineFlag = !state_.OffLineFlag; });
    offLine_->setCheckable(true);
    connect(optionsMenu_, &QMenu::aboutToShow, this, &BANKS_Prg::UpdateOptionsMenu);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    AddEntry(tools, QStringLiteral("&Mouse Piano"), QStringLiteral("F6"),
             [this] { Hooks::Call(state_.hooks.ToggleVirtualPiano, state_); });
    // As the main window's entry of the same caption: the controller panel, kept on top.
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("Dirodu CC"), QStringLiteral("Ctrl+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowControllerPanel, state_); }),
                      hooks.ShowControllerPanel);
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("&CC Joystick"), QStringLiteral("Shift+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowJoystickPanel, state_); }),
                      hooks.ShowJoystickPanel);

    // Edit is missing because UpdateEditMenu does this update itself, and Help because its entry
    // waits for no hook. Options needs it here, since UpdateOptionsMenu sets no more than the
    // check mark. A new menu with hook entries must join this list.
    for (QMenu* menu : {file, mode, midiMenu_, snapshots, optionsMenu_, tools})
        connect(menu, &QMenu::aboutToShow, this, [this] { hooked_.Update(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddEntry(help, QStringLiteral("&Help Contents"), QStringLiteral("F1"),
             [this] { ShowHelpTopic(state_, 0); });
}

// The handlers act on PopupTarget as it stands at the click, so PreparePopup must have set it
// before the menu is shown. pop_ is assigned before the first AddEntry because AddEntry compares
// the menu with it to choose the key.
void BANKS_Prg::BuildPopup() {
    pop_ = new QMenu(this);
    pop_->setObjectName(QStringLiteral("Pop"));
    auto target = [this] { return state_.programBanks.PopupTarget; };
    popCopy_ = AddEntry(pop_, QStringLiteral("&Copy"), {}, [this, target] {
        // The current program's grid is asked, not the target's: with no row chosen there,
        // currentRow gives -1 and nothing is copied, even if the press was in another bank.
        BankGrid* grid = PrGrid(state_.selection.CurrentProgramPosition.bank);
        if (grid == nullptr || grid->currentRow() < 0) return;
        PopupCopy(state_, target().bank, target().row);
    });
    popPaste_ = AddEntry(pop_, QStringLiteral("&Paste"), {},
                         [this, target] { PopupPaste(state_, target().bank, target().row); });
    pop_->addSeparator();
    popSave_ = AddEntry(pop_, QStringLiteral("&Save"), {}, [this, target] {
        SaveSingleProgram(state_.EditorMemory.ProgramStore[static_cast<size_t>(target().bank)]
                                                          [static_cast<size_t>(target().row)]);
    });
    popLoad_ = AddEntry(pop_, QStringLiteral("&Load Single Program"), {},
                        [this] { PopupLoadSingleProgram(); });
    pop_->addSeparator();
    popInsert_ = AddEntry(pop_, QStringLiteral("&Insert Initial"), {}, [this, target] {
        PopupInsertInitial(state_, target().bank, target().row);
    });
    AddEntry(pop_, QStringLiteral("Pr&ogram Property"), {}, [this, target] {
        // The row is the grid's current one, not the row pressed, so it can differ from
        // PopupTarget.row; -1 goes on when there is no grid or no current row.
        BankGrid* grid = PrGrid(target().bank);
        ShowProgramProperty(target().bank, grid ? grid->currentRow() : -1);
    });
}

// Call before showing the menu: it stores the cell for the entry handlers and takes captions and
// enabled states from PopupEntriesFor, so the rules for a cell are kept there and not here.
// Pr&ogram Property is not touched and stays as it was built.
void BANKS_Prg::PreparePopup(int bank, int row) {
    state_.programBanks.PopupTarget = {bank, row};
    const ProgramPopupEntries e = PopupEntriesFor(state_, bank, row);
    popCopy_->setEnabled(e.copyEnabled);
    popCopy_->setText(Text(e.copyCaption));
    popPaste_->setEnabled(e.pasteEnabled);
    popPaste_->setText(Text(e.pasteCaption));
    popSave_->setEnabled(e.saveEnabled);
    popSave_->setText(Text(e.saveCaption));
    popLoad_->setEnabled(e.loadEnabled);
    popInsert_->setEnabled(e.insertInitialEnabled);
}

void BANKS_Prg::UpdateEditMenu() {
    const int bank = state_.selection.CurrentProgramPosition.bank;
    // Pasting needs both a filled clipboard and a bank that may be written. With the GM bank
    // current, Paste and Initialize are both off, even when a program has been copied.
    pasteProgram_->setEnabled(ProgramClipboardFilled(state_) &&
                              !IsReadOnlyProgramBank(state_, bank));
    // setText replaces the whole text, so the shortcut is added again after a tab, which QMenu
    // shows in the shortcut column. No space is put after &Paste, so any gap has to come from the
    // caption. The key in entries_ stays &Paste Program.
    pasteProgram_->setText(QStringLiteral("&Paste") + Text(ProgramClipboardCaption(state_, 0)) +
                           QStringLiteral("\tCtrl+V"));
    initializeProgram_->setEnabled(!IsReadOnlyProgramBank(state_, bank));
    hooked_.Update();
}

// OffLineFlag in the shared state decides; a mark that differs from it is corrected at the next
// opening.
void BANKS_Prg::UpdateOptionsMenu() {
    offLine_->setChecked(state_.OffLineFlag);
}

// There is no default case, so a compiler that checks enum switches can point out a new command
// that is not handled. The commands listed last are accepted and do nothing.
void BANKS_Prg::RunCommand(ProgramMenuCommand command) {
    switch (command) {
        case ProgramMenuCommand::LoadAllData:
            Hooks::Call(state_.hooks.ShowBankManager, state_, 0);
            break;
        case ProgramMenuCommand::SaveAllData: {
            std::string name;
            SaveDispatcher(state_, this, state_.EditorMemory, 0, 30, name);
            break;
        }
        case ProgramMenuCommand::BanksManager:
            Hooks::Call(state_.hooks.ShowBankManager, state_, 1);
            break;
        case ProgramMenuCommand::PcgWindow:
            Hooks::Call(state_.hooks.ShowPcgWindow, state_);
            break;
        case ProgramMenuCommand::CopyItem:
            CopyEditedProgram(state_);
            break;
        case ProgramMenuCommand::PasteItem:
            PasteIntoCurrentProgram(state_);
            break;
        case ProgramMenuCommand::InitializeItem:
            InitializeCurrentProgram(state_);
            break;
        case ProgramMenuCommand::ItemProperty:
            ShowEditedProgramProperties(state_);
            break;
        case ProgramMenuCommand::SignalFlow:  // no Display menu in the Program modes
        case ProgramMenuCommand::Mixer:
        case ProgramMenuCommand::None:
            break;
    }
}

void BANKS_Prg::InitializeBank(int bank) {
    BankGrid* grid = PrGrid(bank);
    if (grid == nullptr || IsReadOnlyProgramBank(state_, bank)) return;
    // The early return comes before painting is switched off, so the off and on calls stay paired.
    // Rows rewritten during the initializing are painted together when updates come back, not one
    // by one.
    grid->setUpdatesEnabled(false);
    InitializeProgramBank(state_, bank);
    grid->setUpdatesEnabled(true);
}

void BANKS_Prg::LoadBankFile(int bank) {
    if (IsReadOnlyProgramBank(state_, bank)) return;
    // A reference, so the hook is given the remembered file name itself and can change it. The
    // dialog works on a copy: a file that does not load, or a cancel, leaves the remembered name
    // alone.
    std::string& path = state_.EditorMemory.ProgramBankFileName;
    bool loaded = false;
    if (state_.hooks.OpenDataFile) {
        loaded =
            state_.hooks.OpenDataFile(state_, state_.EditorMemory, bank, ProgramBankFileKind, path);
    } else {
        // The open dialog is offered again while a chosen file does not load.
        std::string chosen = path;
        // Ends with a cancel or with the first file that reads well. chosen carries over to the
        // next turn, so the dialog is handed the file that failed; the name is noted after a
        // successful read.
        while (ShowFileDialog(state_, this, ProgramBankFileKind, chosen, "open")) {
            if (ReadProgramBankFile(state_, chosen, bank)) {
                state_.EditorMemory.NoteProgramBankFile(bank, chosen);
                loaded = true;
                break;
            }
        }
    }
    if (loaded) RefreshProgramBankGrid(bank);
}

void BANKS_Prg::SaveBankFile(int bank) {
    std::string name;
    SaveDispatcher(state_, this, state_.EditorMemory, bank, 6, name);
}

// The record is dropped after the call; PopupLoadSingleProgram is the one that goes on to store it
// in a cell.
void BANKS_Prg::LoadSingleProgram() {
    Bytes record;
    LoadProgramFile(state_, this, record);
}

// path goes into the dialog as the proposed name and comes back as the chosen one; a cancel
// returns before anything is written.
void BANKS_Prg::SaveSingleProgram(const Bytes& record) {
    std::string path = ProposedProgramFileName(record);
    if (!ShowFileDialog(state_, this, SaveProgramFileKind, path, "save")) return;
    WriteSingleProgramFile(state_, record, path);
}

// The bank and the flag are set before the hook is called, so that the receive window can find
// them. An entry without a bank returns first and leaves the earlier request untouched. With
// allBanks RecBank is set too, to the bank of entry 0.
void BANKS_Prg::ReceiveBank(int entry, bool allBanks) {
    const int bank = BankOfMenuEntry(state_, entry);
    if (bank < 0) return;
    state_.bulk.receive.RecBank = bank;
    state_.bulk.receive.ReceiveAllOfKindFlag = allBanks;
    Hooks::Call(state_.hooks.ShowReceiveWindow, state_, 28);
}

// All banks need no bank number, so that case leaves Tag as it was and returns early. One bank is
// passed as decimal text, bank 2 as "2", set before the window's hook is called with 76 in place
// of 28.
void BANKS_Prg::TransmitBank(int entry, bool allBanks) {
    if (allBanks) {
        Hooks::Call(state_.hooks.ShowTransmitWindow, state_, 28);
        return;
    }
    const int bank = BankOfMenuEntry(state_, entry);
    if (bank < 0) return;
    state_.bulk.transmit.Tag = std::to_string(bank);
    Hooks::Call(state_.hooks.ShowTransmitWindow, state_, 76);
}

void BANKS_Prg::PopupLoadSingleProgram() {
    // A copy, so the cell stays the one pressed even if PopupTarget changes while the file dialog
    // is open. If loading fails, nothing is stored.
    const ProgramGridCell target = state_.programBanks.PopupTarget;
    Bytes record;
    if (!LoadProgramFile(state_, this, record)) return;
    PopupStoreLoadedProgram(state_, record, target.bank, target.row);
}

void BANKS_Prg::ShowProgramProperty(int bank, int row) {
    Hooks::Call(state_.hooks.ShowProgramProperties, state_, state_.EditorMemory, bank, row, 0);
}

}  // namespace qorvane
