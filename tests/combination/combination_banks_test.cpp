// The Combination window's engine against the simulated instrument: choosing a combination,
// renaming the one being edited, exchanging two bank entries by drag and drop on line and off
// line (and when the instrument refuses or never answers), bank files dropped on a grid, and the
// bank operations of the menus.
#include "combination/combination_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/files/working_data_files.h"
#include "core/global/clipboards.h"
#include "core/link/bulk_receive.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shell/start_up.h"
#include "core/shell/status_bar.h"
#include "program/program_bank_operations.h"
#include "support/combination_bank_rig.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace qorvane {
namespace {

constexpr BankItemKind Kind = BankItemKind::Combination;

struct CombinationBanks : ::testing::Test {
    // The record at a place of a bank's working file; nothing when the file is not there.
    static Bytes StoredInFile(const TempFolder& working, int bank, int number) {
        return GetSpan(working.Get("tlecmb" + std::to_string(bank) + ".dat"), 1 + number * 352,
                       352);
    }

    CombinationBankRig rig;
    AppState& state = rig.state;
};

TEST_F(CombinationBanks, ChoosingACombinationSelectsItAndLoadsTheEditorFromTheInstrument) {
    state.GlobalChannel = 0;
    EXPECT_EQ(BankLocationLabel(state, Kind, 2, 10), "C010");
    ASSERT_FALSE(IsCurrentCombination(state, 2, 10));
    SelectCombination(state, 2, 10);

    const auto& sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], MakeBytes({0xB0, 0, 63}));
    EXPECT_EQ(sent[1], MakeBytes({0xB0, 32, 2}));
    EXPECT_EQ(sent[2], MakeBytes({0xC0, 10, 0}));
    EXPECT_EQ(sent[3], MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x19, 0x00, 0xF7}));
    EXPECT_TRUE(IsCurrentCombination(state, 2, 10));

    rig.Pump();
    EXPECT_EQ(state.EditorMemory.CurrentCombinationRecord, rig.Theirs(2, 10));
    EXPECT_EQ(BuildCombinationRecord(state), rig.Theirs(2, 10));
}

TEST_F(CombinationBanks, OffLineAndOutsideTheCombinationModesNothingIsSent) {
    const Bytes before = BuildCombinationRecord(state);
    state.OffLineFlag = true;
    SelectCombination(state, 1, 3);
    rig.Pump();
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_TRUE(IsCurrentCombination(state, 1, 3));
    EXPECT_EQ(BuildCombinationRecord(state), before);  // the editor keeps its combination

    state.OffLineFlag = false;
    state.CurrentMode = ModeProgramPlay;
    std::vector<std::pair<int, int>> shown;
    state.hooks.CombinationPropertiesShown = [](const CoreState&) { return true; };
    state.hooks.ShowCombinationProperties = [&](CoreState&, SynthMemory& memory, int bank,
                                                int number, int caller) {
        EXPECT_EQ(&memory, &state.EditorMemory);
        EXPECT_EQ(caller, 0);
        shown.emplace_back(bank, number);
    };
    SelectCombination(state, 2, 100);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_TRUE(IsCurrentCombination(state, 1, 3));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{2, 100}}));
}

TEST_F(CombinationBanks, RenamingAndCategoryChangeTheEditedCombinationAndSendNothing) {
    EXPECT_EQ(RenameCurrentCombination(state, "Layered Pad"), "Layered Pad     ");
    EXPECT_EQ(GetSpan(state.EditorMemory.CurrentCombinationRecord, 1, 16), "Layered Pad     ");
    RenameCurrentCombination(state, "A Name Longer Than Sixteen");
    EXPECT_EQ(GetSpan(BuildCombinationRecord(state), 1, 16), "A Name Longer Th");
    EXPECT_EQ(BuildCombinationRecord(state).size(), 352u);

    Hooks::Call(state.hooks.SetCombinationCategory, state, 9);
    EXPECT_EQ(CurrentCombinationCategoryName(state), PadName("Combi Cat 9"));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

struct CombinationExchange : CombinationBanks {
    CombinationExchange() {
        state.hooks.CloseTransferWindow = [this](CoreState&) { ++closed; };
        state.hooks.AbortTransferWindow = [this](CoreState&) { ++aborted; };
        a = rig.Ours(2, 10);
        b = rig.Ours(0, 10);
    }
    Bytes a, b;
    int closed = 0, aborted = 0;
};

TEST_F(CombinationExchange, OnLineTheTargetIsWrittenOnlyAfterTheAcknowledgement) {
    TempFolder working;
    state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(state);
    InstallBulkReceiveHooks(state);  // the source's dump is written as it loops back
    ASSERT_TRUE(StartBankDrag(state, Kind, 2, 10));
    EXPECT_EQ(state.DraggedRecords, std::vector<Bytes>{a});
    EXPECT_EQ(BankExchangeStatusText(state, Kind, 0, 10), " Exchange: C010 <-> A010");

    EXPECT_EQ(DropOnBankGrid(state, Kind, true, 0, 10), ExchangeResult::Waiting);
    EXPECT_EQ(rig.Ours(2, 10), b);
    EXPECT_EQ(rig.Ours(0, 10), a);
    EXPECT_TRUE(state.link.PendingCombinationWrite.pending);
    EXPECT_EQ(rig.Theirs(2, 10), b);  // the source position's dump has gone out
    EXPECT_EQ(rig.Theirs(0, 10), b);  // the target waits
    // Both working files hold the exchange already: the target's waits for nothing.
    EXPECT_EQ(StoredInFile(working, 2, 10), b);
    EXPECT_EQ(StoredInFile(working, 0, 10), a);
    EXPECT_EQ(state.combinationBanks.drag.active, 0);
    EXPECT_TRUE(state.DraggedRecords.empty());

    rig.Pump();
    EXPECT_EQ(rig.Theirs(0, 10), a);
    EXPECT_FALSE(state.link.PendingCombinationWrite.pending);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(rig.messages.messages.empty());
}

// Actions in a row on a full disk. A drag exchange writes two banks, a pop-up paste its bank
// twice (once more as its dump loops back), the instrument's answer the exchange's target again,
// a receive every file, the exit every file and its settings: each action that cannot write
// tells one box (the exit its question, here cancelled), naming its own files and those still
// waiting from the actions before, however often they were told. Once the disk allows, the next
// write writes all that waited.
TEST_F(CombinationExchange, OnAFullDiskEachActionInARowTellsOneBox) {
    TempFolder working;
    state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(state);
    InstallBulkReceiveHooks(state);
    const std::vector<std::string> banks = {"tlecmb0.dat", "tlecmb1.dat", "tlecmb2.dat"};
    const std::vector<std::string> every = {"tleprg0.dat", "tleprg1.dat", "tleprg2.dat",
                                            "tleprg3.dat", "tlecmb0.dat", "tlecmb1.dat",
                                            "tlecmb2.dat", "tledrk.dat",  "tlearp.dat",
                                            "tleglb.dat"};
    const auto receiveAll = [&] {
        OpenReceiveWindow(state, ReceiveJob::Everything);
        state.bulk.receive.SmallDumps = false;
        Start_Receive(state, ReceiveJob::Everything);
        rig.Pump();
    };
    // A drag exchange of two places, and the instrument's answer.
    const auto exchange = [&](int bank, int row, int dropBank, int dropRow) {
        return [&, bank, row, dropBank, dropRow] {
            StartBankDrag(state, Kind, bank, row);
            ASSERT_EQ(DropOnBankGrid(state, Kind, true, dropBank, dropRow),
                      ExchangeResult::Waiting);
            rig.Pump();
            EXPECT_FALSE(state.link.PendingCombinationWrite.pending);
        };
    };
    // A paste into B009 of what stands at `bank`, `row`, and its loopback.
    const auto pasteFrom = [&](int bank, int row) {
        return [&, bank, row] {
            ASSERT_TRUE(PopupCopyBankEntry(state, Kind, bank, row));
            ASSERT_TRUE(PopupPasteCombination(state, 1, 9));
            rig.Pump();
        };
    };
    // The program bank pop-up's Insert Initial, which writes through its dump's loopback alone.
    const auto insertInitialProgram = [&] {
        ASSERT_TRUE(PopupInsertInitial(state, 0, 1));
        rig.Pump();
    };
    std::vector<std::string> withProgramsA = banks;
    withProgramsA.push_back("tleprg0.dat");
    std::vector<std::string> withSettings = every;
    withSettings.push_back("qorvane.ini");
    const struct {
        const char* action;
        std::function<void()> run;
        std::vector<std::string> named;
    } actions[] = {
        {"drag exchange", exchange(2, 10, 0, 10), {"tlecmb0.dat", "tlecmb2.dat"}},
        {"paste", pasteFrom(0, 3), banks},
        {"a later paste into the same place", pasteFrom(2, 4), banks},
        {"a later drag exchange", exchange(2, 10, 0, 10), banks},
        {"an initial program inserted at A001", insertInitialProgram, withProgramsA},
        // What waits for its file already, written again: the user still hears it was not.
        {"the same inserted again", insertInitialProgram, withProgramsA},
        {"Receive All", receiveAll, every},
        {"Receive All again", receiveAll, every},
        {"exit",
         [&] {
             rig.messages.answers.push_back(MessageRecorder::Cancel);
             EXPECT_FALSE(RunExit(state));
         },
         withSettings},
    };
    {
        UnwritableFolder full(working.path(), UnwritableFolder::Way::Full);
        for (const auto& a : actions) {
            SCOPED_TRACE(a.action);
            const size_t told = rig.messages.messages.size();
            const size_t asked = rig.messages.questions.size();
            a.run();
            ASSERT_EQ(rig.messages.messages.size() + rig.messages.questions.size(),
                      told + asked + 1);
            const std::string& prompt = rig.messages.questions.size() > asked
                                            ? rig.messages.questions.back().text
                                            : rig.messages.messages.back();
            for (const std::string& name : withSettings) {
                const bool named = std::count(a.named.begin(), a.named.end(), name) > 0;
                EXPECT_EQ(prompt.find(working.File(name) + ": ") != std::string::npos, named)
                    << name;
            }
        }
        EXPECT_TRUE(working.Entries().empty());
    }
    const size_t told = rig.messages.messages.size();
    ASSERT_TRUE(PopupPasteCombination(state, 0, 9));
    rig.Pump();
    EXPECT_EQ(rig.messages.messages.size(), told);
    EXPECT_EQ(working.Entries().size(), every.size());
    EXPECT_EQ(StoredInFile(working, 1, 9), rig.Ours(1, 9));
}

TEST_F(CombinationExchange, OffLineBothPositionsAreStoredAtOnce) {
    state.OffLineFlag = true;
    StartBankDrag(state, Kind, 2, 10);
    EXPECT_EQ(DropOnBankGrid(state, Kind, true, 0, 10), ExchangeResult::Done);
    EXPECT_EQ(rig.Ours(2, 10), b);
    EXPECT_EQ(rig.Ours(0, 10), a);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(state.link.PendingCombinationWrite.pending);
}

TEST_F(CombinationExchange, RefusalOrSilenceEndsTheExchangeWithAMessage) {
    struct Case {
        const char* what;
        bool refuse;
        PendingWriteEnd end;
    } cases[] = {{"refused", true, PendingWriteEnd::Refused},
                 {"silent", false, PendingWriteEnd::NoAnswer},
                 {"window closed", false, PendingWriteEnd::Stopped}};
    for (const Case& c : cases) {
        rig.instrument.refuseDumps = c.refuse;
        rig.instrument.silent = !c.refuse;
        StartBankDrag(state, Kind, 2, 10);
        ASSERT_EQ(DropOnBankGrid(state, Kind, true, 0, 10), ExchangeResult::Waiting) << c.what;
        rig.Pump();
        if (!c.refuse) {
            EXPECT_TRUE(EndPendingWrites(state, c.end)) << c.what;
        }
        EXPECT_FALSE(state.link.PendingCombinationWrite.pending) << c.what;

        // A later acknowledged write leaves the exchange's target alone.
        rig.instrument.refuseDumps = rig.instrument.silent = false;
        const Bytes target = rig.Theirs(0, 10);
        SendCombiDump(state, rig.Ours(1, 2), 1, 2, true);
        rig.Pump();
        EXPECT_EQ(rig.Theirs(0, 10), target) << c.what;
    }
    EXPECT_EQ(aborted, 3);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(rig.messages.messages.size(), 3u);
}

TEST_F(CombinationExchange, DropsThatExchangeNothingStillClearTheDrag) {
    ASSERT_TRUE(StartBankDrag(state, Kind, 2, 10));
    EXPECT_EQ(DropOnBankGrid(state, Kind, true, 2, 10), ExchangeResult::None);  // its own cell
    EXPECT_EQ(state.combinationBanks.drag.active, 0);
    EXPECT_EQ(DropOnBankGrid(state, Kind, true, 0, 10), ExchangeResult::None);  // no drag
    rig.Ours(1, 4).resize(200);
    EXPECT_FALSE(StartBankDrag(state, Kind, 1, 4));  // a short entry starts none
    StartBankDrag(state, Kind, 2, 10);
    EXPECT_EQ(DropOnBankGrid(state, Kind, true, 1, 4), ExchangeResult::None);  // nor takes one
    EXPECT_TRUE(state.DraggedRecords.empty());
    EXPECT_EQ(rig.Ours(2, 10), a);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(CombinationBanks, DroppedBankFilesReplaceTheBankElseGoToTheBankManager) {
    TempFolder folder;
    TempFolder working;
    state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(state);
    Bytes bank;
    for (int n = 0; n < 128; ++n) bank += rig.Theirs(2, 127 - n);
    folder.Put("raw.tcb", bank);
    ASSERT_EQ(bank.size(), 45056u);
    folder.Put("dump.syx", BuildCombiBankDump(rig.instrument.Header(), 2, bank));
    ASSERT_EQ(folder.Get("dump.syx").size(), 51502u);
    folder.Put("other.tle", Bytes(45055, 'x'));
    std::vector<std::pair<std::string, int>> opened;
    state.hooks.OpenDroppedFile = [&](CoreState&, const std::string& path, int kind) {
        opened.emplace_back(path, kind);
    };

    DropFileOnBankGrid(state, Kind, folder.File("raw.tcb"), 1);
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(1, n), rig.Theirs(2, 127 - n)) << n;
    DropFileOnBankGrid(state, Kind, folder.File("dump.syx"), 0);
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(0, n), rig.Theirs(2, 127 - n)) << n;
    // A bank taken from a file is in its working file at once, as a bank that arrives is.
    EXPECT_EQ(working.Entries(), (std::vector<std::string>{"tlecmb0.dat", "tlecmb1.dat"}));
    EXPECT_EQ(working.Get("tlecmb0.dat"), bank);
    EXPECT_EQ(working.Get("tlecmb1.dat"), bank);
    DropFileOnBankGrid(state, Kind, folder.File("other.tle"), 2);
    DropFileOnBankGrid(state, Kind, folder.File("missing.tcb"), 2);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{folder.File("other.tle"), 29}}));
    EXPECT_TRUE(rig.transport.Sent().empty());

    // A dump with a status byte among its data or without its closing F7 is refused whole, in
    // one line, as every other loader of a bank refuses it.
    std::vector<std::string> told;
    state.hooks.ShowMessage = [&](CoreState&, const std::string& text) { told.push_back(text); };
    const std::vector<Bytes> before = state.EditorMemory.CombinationStore[2];
    const struct {
        long at;
        int byte;
        std::string why;
    } broken[] = {{300, 0x90, "its dump holds the status byte 90 at byte 300, inside its data"},
                  {51502, 0x00, "its dump does not end with F7"}};
    for (const auto& b : broken) {
        Bytes dump = folder.Get("dump.syx");
        SetByte(dump, b.at, b.byte);
        folder.Put("broken.syx", dump);
        told.clear();
        DropFileOnBankGrid(state, Kind, folder.File("broken.syx"), 2);
        EXPECT_EQ(state.EditorMemory.CombinationStore[2], before) << b.why;
        EXPECT_EQ(told, std::vector<std::string>{"The file " + folder.File("broken.syx") +
                                                 " is not loaded: " + b.why + "."});
    }
    EXPECT_FALSE(working.Exists("tlecmb2.dat"));
}

TEST_F(CombinationBanks, BankOperationsStoreAndSendWhatTheirMenusSay) {
    // The bank grid shows every stored entry at once, also when only a current dump follows.
    std::vector<std::pair<int, int>> refreshed;
    state.hooks.RefreshCombinationGridRow = [&refreshed](CoreState&, int bank, int number) {
        refreshed.emplace_back(bank, number);
    };
    // Initialize a bank: every entry initial, nothing sent, the bank's working file written.
    TempFolder working;
    state.ProgramFolder = working.path();
    ConnectWorkingDataFiles(state);
    ASSERT_TRUE(InitializeBankEntries(state, BankItemKind::Combination, 1));
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(1, n), MakeInitialCombination()) << n;
    Bytes initialBank;
    for (int n = 0; n < 128; ++n) initialBank += MakeInitialCombination();
    EXPECT_EQ(working.Get("tlecmb1.dat"), initialBank);
    EXPECT_FALSE(InitializeBankEntries(state, BankItemKind::Combination, 30));
    EXPECT_TRUE(rig.transport.Sent().empty());

    // Paste: a 410-byte current dump, then the entry at the current position is stored.
    SelectCombination(state, 2, 7);
    rig.Pump();
    rig.transport.ClearSent();
    EXPECT_FALSE(PasteIntoCurrentCombination(state));  // nothing copied yet
    ASSERT_TRUE(PopupCopyBankEntry(state, BankItemKind::Combination, 0, 3));
    ASSERT_TRUE(PasteIntoCurrentCombination(state));
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, int>>{{2, 7}}));
    EXPECT_EQ(StoredInFile(working, 2, 7), rig.Ours(0, 3));  // at once, as every change below
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(rig.transport.Sent()[0].size(), 410u);
    EXPECT_EQ(rig.Ours(2, 7), rig.Ours(0, 3));
    rig.Pump();
    EXPECT_EQ(BuildCombinationRecord(state), rig.Ours(0, 3));

    // The pop-up's paste writes the cell on the instrument; its insert initial sends it as the
    // current combination.
    ASSERT_TRUE(PopupPasteCombination(state, 1, 9));
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 9), rig.Ours(0, 3));
    refreshed.clear();
    ASSERT_TRUE(PopupInsertInitialCombination(state, 0, 5));
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(StoredInFile(working, 0, 5), MakeInitialCombination());
    rig.Pump();
    EXPECT_EQ(rig.Ours(0, 5), MakeInitialCombination());
    EXPECT_EQ(BuildCombinationRecord(state), MakeInitialCombination());
    EXPECT_EQ(StoredInFile(working, 1, 9), rig.Ours(0, 3));

    // Initialize: the current entry becomes the initial combination.
    ASSERT_TRUE(InitializeCurrentCombination(state));
    EXPECT_EQ(rig.Ours(2, 7), MakeInitialCombination());
    EXPECT_EQ(StoredInFile(working, 2, 7), MakeInitialCombination());

    // Saving writes the bare record under any name.
    TempFolder folder;
    ASSERT_TRUE(WriteSingleCombinationFile(state, rig.Ours(0, 3), folder.File("one.syx")));
    EXPECT_EQ(folder.Get("one.syx"), rig.Ours(0, 3));
    EXPECT_EQ(folder.Get("one.syx").size(), 352u);
}

TEST_F(CombinationBanks, ThePopUpOnAnEmptyEntryOffersOnlyPaste) {
    rig.Ours(1, 4).clear();
    BankPopupEntries e = BankPopupEntriesFor(state, BankItemKind::Combination, 1, 4);
    EXPECT_FALSE(e.copyEnabled || e.saveEnabled || e.loadEnabled || e.insertInitialEnabled);
    EXPECT_FALSE(e.pasteEnabled);
    EXPECT_EQ(e.copyCaption, "&Copy");
    PopupCopyBankEntry(state, BankItemKind::Combination, 0, 0);
    e = BankPopupEntriesFor(state, BankItemKind::Combination, 1, 4);
    EXPECT_TRUE(e.pasteEnabled);
    std::string name = GetSpan(rig.Ours(0, 0), 1, 16);
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(e.pasteCaption, "&Paste: " + name);
    EXPECT_FALSE(PopupInsertInitialCombination(state, 1, 4));
    EXPECT_TRUE(rig.Ours(1, 4).empty());

    e = BankPopupEntriesFor(state, BankItemKind::Combination, 0, 0);
    EXPECT_TRUE(e.copyEnabled && e.saveEnabled && e.loadEnabled && e.insertInitialEnabled);
    EXPECT_EQ(e.copyCaption, "&Copy: " + GetSpan(rig.Ours(0, 0), 1, 16));
}

TEST_F(CombinationBanks, CtrlLettersChooseTheirCommandsAndTheDisplayOnesOnlyInEdit) {
    using C = BankMenuCommand;
    struct Case {
        int key;
        bool edit;
        C command;
    } cases[] = {{'L', false, C::LoadAllData}, {'s', false, C::SaveAllData},
                 {'B', false, C::BanksManager}, {'w', false, C::PcgWindow},
                 {'C', false, C::CopyItem},     {'V', true, C::PasteItem},
                 {'I', false, C::InitializeItem}, {'p', false, C::ItemProperty},
                 {'F', true, C::SignalFlow},    {'m', true, C::Mixer},
                 {'F', false, C::None},         {'M', false, C::None},
                 {'X', true, C::None},          {-1, true, C::None}};
    for (const Case& c : cases)
        EXPECT_EQ(BankShortcutCommand(c.key, c.edit), c.command) << c.key << c.edit;
}

}  // namespace
}  // namespace qorvane
