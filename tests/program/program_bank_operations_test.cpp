// The Program window's bank operations against the simulated instrument: what each command
// writes into the system's banks, the editor and the instrument, the file contents of a single
// program, the pop-up menu's entries, and the GM bank left alone by every writer.
#include "program/program_bank_operations.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/global/clipboards.h"
#include "core/files/file_loaders.h"
#include "core/files/working_data_files.h"
#include "core/link/bulk_receive.h"
#include "core/link/sysex_senders.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "program/program_banks.h"
#include "program/program_edit_buffer.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Gives each test a simulated instrument and notes which grid cells and banks the operations ask
// to redraw. The rig is declared before the reference to its state, so the reference is bound to a
// finished object.
struct BankOperations : ::testing::Test {
    BankOperations() {
        // The hooks capture this, so they are valid for as long as the fixture lives.
        state.hooks.RefreshProgramGridRow = [this](CoreState&, int b, int n) {
            rows.emplace_back(b, n);
        };
        state.hooks.RefreshProgramBankGrid = [this](CoreState&, int b) { banks.push_back(b); };
    }
    // Loads a stored program into the editor as a selection would.
    void Edit(int bank, int number) {
        // The position has to be set along with the load, because paste, initialize and the
        // sending of the edit buffer take their target cell from it. The load by itself fills the
        // editor.
        state.selection.CurrentProgramPosition = {bank, number};
        state.RefreshInProgress = true;
        LoadProgramSections(state, rig.Ours(bank, number));
        state.RefreshInProgress = false;
    }

    ProgramBankRig rig;
    AppState& state = rig.state;
    std::vector<std::pair<int, int>> rows;
    std::vector<int> banks;
};

TEST_F(BankOperations, InitializingABankReplacesAllItsProgramsWithoutSending) {
    ASSERT_TRUE(InitializeBankEntries(state, BankItemKind::Program, 1));
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(1, n), MakeInitialProgram()) << n;
    EXPECT_EQ(ProgramGridName(state, 1, 64), "INITIAL PROGRAM ");
    // The bank is redrawn once as a whole, and only that bank.
    EXPECT_EQ(banks, std::vector<int>{1});
    // A program of another bank shows that the initialization kept to bank 1.
    EXPECT_NE(rig.Ours(0, 0), MakeInitialProgram());
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// The extension decides the form, in any case of letters: .syx gives a dump, while another
// extension or none gives the bare 444 bytes. A dump has 515 bytes: 7 bytes are packed into 8, so
// 444 = 63 * 7 + 3 become 63 * 8 + 4 = 508, with 6 header bytes and the closing 0xF7 around them.
TEST_F(BankOperations, SingleProgramFilesAreTheRecordOrItsCurrentProgramDump) {
    TempFolder folder;
    const Bytes record = rig.Ours(3, 40);
    struct Case {
        const char* name;
        size_t size;
        bool sysEx;
    } cases[] = {{"piano.t_p", 444, false},
                 {"piano.syx", 515, true},
                 {"PIANO.SYX", 515, true},
                 {"piano", 444, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteSingleProgramFile(state, record, folder.File(c.name))) << c.name;
        Bytes file = folder.Get(c.name);
        ASSERT_EQ(file.size(), c.size) << c.name;
        if (c.sysEx) {
            // Positions count from 1, so this is the six-byte header and byte 515 is the last one
            // of the file.
            EXPECT_EQ(GetSpan(file, 1, 6), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}));
            EXPECT_EQ(GetByte(file, 515), 0xF7);
            EXPECT_EQ(file, MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}) +
                                EnCodeDoziData(record) + MakeBytes({0xF7}));
        } else {
            EXPECT_EQ(file, record) << c.name;
        }
        // Both forms load back into the editor as they were saved.
        Bytes loaded;
        ASSERT_TRUE(ReadSingleProgramFile(state, folder.File(c.name), loaded)) << c.name;
        EXPECT_EQ(loaded, record);
        // The record is put together again from the editor's sections, which shows that reading
        // the file also loaded the editor and lost nothing in splitting.
        EXPECT_EQ(BuildProgramRecord(state), record);
    }
    // A slash can't stand in a file name, so it becomes a blank, and the padding at the end of the
    // name is dropped.
    EXPECT_EQ(ProposedProgramFileName(PadName("Bass/Lead")), "Bass Lead");
}

TEST_F(BankOperations, CopyProgramTakesTheEditedProgramAndThePopupCopyTheStoredOne) {
    Edit(0, 9);
    // Renaming changes the edit buffer and leaves the stored program alone, so the two kinds of
    // copy below give different records.
    RenameCurrentProgram(state, "Edited");
    EXPECT_FALSE(ProgramClipboardFilled(state));
    EXPECT_EQ(ProgramClipboardCaption(state, 0), "");

    CopyEditedProgram(state);
    EXPECT_TRUE(ProgramClipboardFilled(state));
    EXPECT_EQ(state.clipboards.ProgramClipboard.items[0], BuildProgramRecord(state));
    EXPECT_EQ(ProgramClipboardCaption(state, 0), " Edited");

    ASSERT_TRUE(PopupCopyBankEntry(state, BankItemKind::Program, 0, 9));
    EXPECT_EQ(state.clipboards.ProgramClipboard.items[0], rig.Ours(0, 9));
    EXPECT_FALSE(PopupCopyBankEntry(state, BankItemKind::Program, 4, 0));  // an empty GM cell copies nothing
    // A refused copy must not disturb the clipboard, which still holds the earlier program.
    EXPECT_EQ(state.clipboards.ProgramClipboard.items[0], rig.Ours(0, 9));
}

TEST_F(BankOperations, PasteProgramLoadsTheEditorButLeavesTheInstrumentsBankAlone) {
    PopupCopyBankEntry(state, BankItemKind::Program, 1, 1);
    const Bytes copied = rig.Ours(1, 1);
    // Taken before the paste, as the proof that the instrument's bank cell stays the same.
    const Bytes theirsBefore = rig.Theirs(2, 30);
    Edit(2, 30);

    // The paste reaches our bank, the editor and the instrument's current program, but not the
    // instrument's bank. For this cell the two banks now differ.
    ASSERT_TRUE(PasteIntoCurrentProgram(state));
    rig.Pump();
    EXPECT_EQ(rig.Ours(2, 30), copied);
    EXPECT_EQ(BuildProgramRecord(state), copied);
    EXPECT_EQ(rig.instrument.memory.currentProgram, copied);
    EXPECT_EQ(rig.Theirs(2, 30), theirsBefore);
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{2, 30}}));  // the grid shows it
}

// Unlike a paste into the edited program, these commands name their cell themselves and also write
// it on the instrument, so no program needs to be in the editor.
TEST_F(BankOperations, PopupPasteAndInsertInitialWriteTheCellOnTheInstrument) {
    PopupCopyBankEntry(state, BankItemKind::Program, 1, 1);
    ASSERT_TRUE(PopupPaste(state, 3, 3));
    ASSERT_TRUE(PopupInsertInitial(state, 3, 4));
    rig.Pump();
    EXPECT_EQ(rig.Ours(3, 3), rig.Ours(1, 1));
    EXPECT_EQ(rig.Theirs(3, 3), rig.Ours(1, 1));
    EXPECT_EQ(rig.Ours(3, 4), MakeInitialProgram());
    EXPECT_EQ(rig.Theirs(3, 4), MakeInitialProgram());
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{3, 3}, {3, 4}}));
    // One acknowledgement for each of the two cells written.
    EXPECT_EQ(rig.instrument.acknowledged, 2);

    // A loaded program of the program length is written to the cell the same way.
    const Bytes loaded = rig.Theirs(0, 0);
    ASSERT_TRUE(PopupStoreLoadedRecord(state, BankItemKind::Program, loaded, 3, 5));
    // One byte short of a program's 444 bytes, so the record is refused by its length.
    EXPECT_FALSE(PopupStoreLoadedRecord(state, BankItemKind::Program, Bytes(443, 'x'), 3, 6));
    rig.Pump();
    EXPECT_EQ(rig.Theirs(3, 5), loaded);
    EXPECT_EQ(rig.Ours(3, 5), loaded);
}

// Initializing touches four places: our bank cell, its row in the grid, the editor and the
// instrument's current program.
TEST_F(BankOperations, InitializeProgramShowsTheInitialProgramInTheEditor) {
    Edit(1, 7);
    ASSERT_TRUE(InitializeCurrentProgram(state));
    rig.Pump();
    EXPECT_EQ(rig.Ours(1, 7), MakeInitialProgram());
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_EQ(GetSpan(BuildProgramRecord(state), 1, 16), "INITIAL PROGRAM ");
    EXPECT_EQ(rig.instrument.memory.currentProgram, MakeInitialProgram());
}

TEST_F(BankOperations, EveryChangeToAPlaceOfABankReachesItsWorkingFileAtOnce) {
    TempFolder working;
    // Points the working files at a temporary folder, where the loop below can read them back.
    state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(state);
    InstallBulkReceiveHooks(state);  // the pop-up's dumps are written as they loop back
    // Fills the clipboard once for both paste cases.
    PopupCopyBankEntry(state, BankItemKind::Program, 1, 1);
    struct Case {
        const char* what;
        int bank, number;
        // The changes are stored here and run inside the loop, after the case's own program has
        // been loaded into the editor.
        std::function<bool()> change;
    } cases[] = {
        {"paste", 2, 30, [&] { return PasteIntoCurrentProgram(state); }},
        {"initialize", 3, 7, [&] { return InitializeCurrentProgram(state); }},
        {"pop-up paste", 0, 3, [&] { return PopupPaste(state, 0, 3); }},
        {"pop-up insert initial", 1, 4, [&] { return PopupInsertInitial(state, 1, 4); }},
        {"edit buffer sent", 1, 9, [&] {
             RenameCurrentProgram(state, "Sent");
             SendProgramEditBuffer(state);
             return true;
         }},
    };
    for (const Case& c : cases) {
        Edit(c.bank, c.number);
        ASSERT_TRUE(c.change()) << c.what;
        // Before any answer comes: a crash now loses nothing.
        const Bytes file = working.Get("tleprg" + std::to_string(c.bank) + ".dat");
        // A bank's file holds its records one after another, and positions count from 1. Number 30
        // thus starts at 1 + 30 * 444 = 13321.
        EXPECT_EQ(GetSpan(file, 1 + c.number * 444, 444), rig.Ours(c.bank, c.number)) << c.what;
        // Handles the messages still waiting, so that the next case does not start with them.
        rig.Pump();
    }
}

TEST_F(BankOperations, OffLineTheWritersStillUpdateTheSystemsOwnData) {
    state.OffLineFlag = true;
    PopupCopyBankEntry(state, BankItemKind::Program, 1, 1);
    PopupPaste(state, 3, 3);
    PopupInsertInitial(state, 3, 4);
    EXPECT_EQ(rig.Ours(3, 3), rig.Ours(1, 1));
    EXPECT_EQ(rig.Ours(3, 4), MakeInitialProgram());
    // Both cells are redrawn although no dump can come back from an instrument to cause it.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(BankOperations, NothingIsWrittenPastedOrInitialisedIntoTheGmBank) {
    const int gm = state.model.GmBank();
    // An empty cell would refuse some commands for that reason alone. Filled cells make sure that
    // it is the bank which is refused.
    for (int n = 0; n < 128; ++n) rig.Ours(gm, n) = rig.Theirs(0, n);  // as its file brings it
    // With a filled clipboard, the refused pastes below can't be put down to having nothing to
    // paste.
    PopupCopyBankEntry(state, BankItemKind::Program, 0, 0);
    Edit(gm, 3);

    EXPECT_FALSE(InitializeBankEntries(state, BankItemKind::Program, gm));
    EXPECT_FALSE(PasteIntoCurrentProgram(state));
    EXPECT_FALSE(InitializeCurrentProgram(state));
    EXPECT_FALSE(PopupPaste(state, gm, 5));
    EXPECT_FALSE(PopupInsertInitial(state, gm, 5));
    EXPECT_FALSE(PopupStoreLoadedRecord(state, BankItemKind::Program, rig.Theirs(1, 1), gm, 5));
    rig.Pump();
    // The whole bank is compared, not just cells 3 and 5, to catch a write that lands somewhere
    // else.
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(gm, n), rig.Theirs(0, n)) << n;
    EXPECT_TRUE(rig.transport.Sent().empty());

    // The GM bank's programs can still be copied and saved.
    ProgramPopupEntries e = BankPopupEntriesFor(state, BankItemKind::Program, gm, 5);
    EXPECT_TRUE(e.copyEnabled);
    EXPECT_TRUE(e.saveEnabled);
    EXPECT_FALSE(e.pasteEnabled);
    EXPECT_FALSE(e.insertInitialEnabled);
    EXPECT_FALSE(e.loadEnabled);
}

// Copy, save, load and insert depend on the cell under the menu, while paste depends on the
// clipboard. The two are therefore changed one after the other here.
TEST_F(BankOperations, PopupEntriesFollowTheTargetCellAndTheClipboard) {
    ProgramPopupEntries e = BankPopupEntriesFor(state, BankItemKind::Program, 2, 8);
    const std::string name = GetSpan(rig.Ours(2, 8), 1, 16);
    EXPECT_TRUE(e.copyEnabled);
    EXPECT_EQ(e.copyCaption, "&Copy: " + name);
    EXPECT_EQ(e.saveCaption, "&Save: " + name);
    EXPECT_TRUE(e.saveEnabled && e.loadEnabled && e.insertInitialEnabled);
    EXPECT_FALSE(e.pasteEnabled);
    EXPECT_EQ(e.pasteCaption, "&Paste:");

    // The padded name takes 16 bytes and the zeros 428, which makes the full 444 needed for the
    // copy to be accepted.
    rig.Ours(0, 0) = PadName("  Grand Piano") + Bytes(428, '\0');
    PopupCopyBankEntry(state, BankItemKind::Program, 0, 0);
    e = BankPopupEntriesFor(state, BankItemKind::Program, 2, 8);
    EXPECT_TRUE(e.pasteEnabled);
    // The paste caption drops the blanks around the name, while the copy and save captions above
    // show all 16 characters.
    EXPECT_EQ(e.pasteCaption, "&Paste: Grand Piano");

    // At 100 bytes the cell no longer holds a program of the right length. The four commands tied
    // to it are switched off and the caption loses its name, but paste remains, since it would
    // replace the cell.
    rig.Ours(2, 8).resize(100);
    e = BankPopupEntriesFor(state, BankItemKind::Program, 2, 8);
    EXPECT_FALSE(e.copyEnabled || e.saveEnabled || e.loadEnabled || e.insertInitialEnabled);
    EXPECT_EQ(e.copyCaption, "&Copy");
    EXPECT_TRUE(e.pasteEnabled);
}

// The function key codes are also the codes of small letters: 112 is 'p', 115 is 's', 118 is 'v'
// and 119 is 'w'. Their commands must therefore agree with those of P, S, V and W. Values that are
// no character code, such as -1 and 1000, give None.
TEST_F(BankOperations, CtrlLettersChooseTheirCommandsInAnyCase) {
    using C = ProgramMenuCommand;
    struct Case {
        int key;
        C command;
    } cases[] = {{'L', C::LoadAllData},
                 {'l', C::LoadAllData},
                 {'S', C::SaveAllData},
                 {'B', C::BanksManager},
                 {'W', C::PcgWindow},
                 {'C', C::CopyItem},
                 {'V', C::PasteItem},
                 {'I', C::InitializeItem},
                 {'P', C::ItemProperty},
                 {112, C::ItemProperty},  // Ctrl+F1
                 {115, C::SaveAllData},      // Ctrl+F4
                 {118, C::PasteItem},     // Ctrl+F7
                 {119, C::PcgWindow},        // Ctrl+F8
                 {'X', C::None},
                 {'1', C::None},
                 {-1, C::None},
                 {1000, C::None}};
    for (const Case& c : cases) EXPECT_EQ(ProgramShortcutCommand(c.key), c.command) << c.key;
}

TEST_F(BankOperations, MenuEntriesNameTheInternalBanksAndSkipTheGmIndex) {
    // Menu entry first, then the bank it stands for, with -1 for none. Entry 4 is skipped, so
    // entry 5 stands for bank 4.
    const int cases[][2] = {{0, 0}, {3, 3}, {4, -1}, {5, 4}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(BankOfMenuEntry(state, c[0]), c[1]) << c[0];
}

TEST_F(BankOperations, PropertyOfTheEditedProgramShowsTheEditBuffer) {
    Edit(0, 2);
    RenameCurrentProgram(state, "Changed");
    // 99 is a value the call would not pass, so the -1 checked below must have come from the hook.
    int bankShown = 99;
    state.hooks.ShowProgramProperties = [&](CoreState&, SynthMemory&, int bank, int, int) {
        bankShown = bank;
    };
    ShowEditedProgramProperties(state);
    // -1 in place of a bank says that the edited program is meant and not a stored cell. Its
    // record is built from the edit buffer and left in EditorMemory, so the unsaved name is
    // included.
    EXPECT_EQ(bankShown, -1);
    EXPECT_EQ(state.EditorMemory.CurrentProgramRecord, BuildProgramRecord(state));
    EXPECT_EQ(GetSpan(state.EditorMemory.CurrentProgramRecord, 1, 16), PadName("Changed"));
}

}  // namespace
}  // namespace qorvane
