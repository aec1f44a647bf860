// The Program window's engine against the simulated instrument: choosing a program, renaming and
// categorising the program being edited, exchanging two bank entries by drag and drop on line
// and off line (and when the instrument refuses or never answers), and bank files dropped on a
// grid.
#include "program/program_banks.h"

#include <gtest/gtest.h>

#include "core/link/receive_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/shell/status_bar.h"
#include "program/program_bank_operations.h"
#include "program/program_edit_buffer.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// state is a reference into rig, so rig has to stay the first member: members are built in the
// order they are declared. Each test gets a rig of its own, so nothing carries over from one test
// to the next.
struct ProgramBanks : ::testing::Test {
    ProgramBankRig rig;
    AppState& state = rig.state;
};

// Banks 0 to 3 give a capital letter and the number as it stands, so bank 1, number 17 is "B017".
// Bank 4 gives "g" and the number plus one, so 0 becomes "g001" and 127 becomes "g128".
TEST_F(ProgramBanks, LocationLabelsCountFromZeroAndTheGmBankFromOne) {
    struct Case {
        int bank, number;
        const char* label;
    } cases[] = {{0, 0, "A000"},   {0, 5, "A005"}, {1, 17, "B017"},
                 {3, 127, "D127"}, {4, 0, "g001"}, {4, 127, "g128"}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgramLocationLabel(state, c.bank, c.number), c.label) << c.label;
    // Positions in a record count from 1, so the name is bytes 1 to 16, blanks included. The
    // grid's own copy is compared with the instrument's record, which holds the same name when the
    // rig starts.
    EXPECT_EQ(ProgramGridName(state, 2, 9), GetSpan(rig.Theirs(2, 9), 1, 16));
    EXPECT_EQ(ProgramGridName(state, 4, 0), "");  // the GM bank without its file
}

TEST_F(ProgramBanks, ChoosingAProgramSelectsItAndLoadsTheEditorFromTheInstrument) {
    // The channel goes into the low four bits of the status bytes, so channel 0 gives exactly B0h
    // and C0h below.
    state.GlobalChannel = 0;
    ASSERT_FALSE(IsCurrentProgram(state, 2, 17));
    SelectProgram(state, 2, 17);

    // Order matters here: the bank select pair (controllers 0 and 32) has to precede the program
    // change, because a receiver applies the bank only when the program change arrives. The system
    // exclusive message comes last, after the new program is chosen.
    const auto& sent = rig.transport.Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], MakeBytes({0xB0, 0, 63}));  // the "GM" bank select map of the rig
    EXPECT_EQ(sent[1], MakeBytes({0xB0, 32, 2}));
    EXPECT_EQ(sent[2], MakeBytes({0xC0, 17, 0}));
    EXPECT_EQ(sent[3], MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x10, 0x00, 0xF7}));
    EXPECT_EQ(state.selection.CurrentProgramPosition.bank, 2);
    EXPECT_EQ(state.selection.CurrentProgramPosition.number, 17);
    EXPECT_TRUE(IsCurrentProgram(state, 2, 17));

    // The selection above is in place before any answer has been handled. The record itself comes
    // with the reply, which Pump delivers.
    rig.Pump();
    EXPECT_EQ(state.EditorMemory.CurrentProgramRecord, rig.Theirs(2, 17));
    // The record is kept twice: whole in CurrentProgramRecord and cut into sections in the edit
    // buffer. Rebuilding it from the sections shows that the reply filled both.
    EXPECT_EQ(BuildProgramRecord(state), rig.Theirs(2, 17));
}

TEST_F(ProgramBanks, OffLineAndOutsideTheProgramModesNothingIsSent) {
    Bytes before = BuildProgramRecord(state);
    // Off line the selection still moves to the new program, but with no request there is no reply
    // to load, so the editor's record must come through unchanged.
    state.OffLineFlag = true;
    SelectProgram(state, 1, 3);
    rig.Pump();
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(state.selection.CurrentProgramPosition.number, 3);
    EXPECT_EQ(BuildProgramRecord(state), before);  // the editor keeps its program

    state.OffLineFlag = false;
    // Outside the program modes the choice goes to the properties window instead, when that is
    // showing. The current position therefore stays at 3, left by the off line choice above, while
    // the hook receives bank 3, number 100.
    state.CurrentMode = ModeCombinationPlay;
    std::vector<std::pair<int, int>> shown;
    state.hooks.ProgramPropertiesShown = [](const CoreState&) { return true; };
    state.hooks.ShowProgramProperties = [&](CoreState&, SynthMemory& memory, int bank, int number,
                                            int caller) {
        EXPECT_EQ(&memory, &state.EditorMemory);
        EXPECT_EQ(caller, 0);
        shown.emplace_back(bank, number);
    };
    SelectProgram(state, 3, 100);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(state.selection.CurrentProgramPosition.number, 3);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{3, 100}}));
}

// The name has a fixed width inside the record. Padding "Warm Pad" with eight blanks and cutting
// longer names after sixteen characters keeps every later byte in its place and the record at 444
// bytes.
TEST_F(ProgramBanks, RenamingWritesSixteenBlankPaddedCharactersAndSendsNothing) {
    EXPECT_EQ(RenameCurrentProgram(state, "Warm Pad"), "Warm Pad        ");
    EXPECT_EQ(GetSpan(state.EditorMemory.CurrentProgramRecord, 1, 16), "Warm Pad        ");
    EXPECT_EQ(GetSpan(BuildProgramRecord(state), 1, 16), "Warm Pad        ");

    RenameCurrentProgram(state, "A Name Longer Than Sixteen");
    EXPECT_EQ(GetSpan(BuildProgramRecord(state), 1, 16), "A Name Longer Th");
    EXPECT_EQ(BuildProgramRecord(state).size(), 444u);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(ProgramBanks, CategoryGoesIntoRecordByte111AndIsNotSent) {
    EXPECT_EQ(ChangeProgramCategory(state, 7), PadName("Category 7"));
    EXPECT_EQ(GetByte(BuildProgramRecord(state), 111), 7);
    EXPECT_EQ(CurrentProgramCategoryName(state), PadName("Category 7"));
    // Categories run from 0 to 15. For 16 the call returns an empty name and leaves the 7 written
    // before in the record.
    EXPECT_EQ(ChangeProgramCategory(state, 16), "");
    EXPECT_EQ(GetByte(BuildProgramRecord(state), 111), 7);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// Adds what an exchange needs: dragging enabled, since a drop is refused without it, and hooks
// that count how the transfer window ended and list the grid rows redrawn.
struct Exchange : ProgramBanks {
    Exchange() {
        state.programBanks.DragDropEnabled = true;
        state.hooks.CloseTransferWindow = [this](CoreState&) { ++closed; };
        state.hooks.AbortTransferWindow = [this](CoreState&) { ++aborted; };
        state.hooks.RefreshProgramGridRow = [this](CoreState&, int b, int n) {
            rows.emplace_back(b, n);
        };
        // These are copies taken before any exchange, so they still hold the original contents of
        // A005 and C017 after the bank entries have changed places.
        a = rig.Ours(0, 5);
        b = rig.Ours(2, 17);
    }
    Bytes a, b;
    int closed = 0, aborted = 0;
    std::vector<std::pair<int, int>> rows;
};

// An exchange on line takes two steps. The drop swaps both entries in our memory and sends the
// first dump, leaving the second in PendingProgramWrite; the acknowledgement handled during Pump
// then releases that second dump.
TEST_F(Exchange, OnLineTheSecondPositionIsWrittenOnlyAfterTheAcknowledgement) {
    ASSERT_TRUE(StartProgramDrag(state, 0, 5));
    EXPECT_EQ(state.DraggedRecords, std::vector<Bytes>{a});
    EXPECT_EQ(ExchangeStatusText(state, 2, 17), " Exchange: A005 <-> C017");

    EXPECT_EQ(DropOnProgramGrid(state, 2, 17), ExchangeResult::Waiting);
    EXPECT_EQ(rig.Ours(0, 5), b);
    EXPECT_EQ(rig.Ours(2, 17), a);
    EXPECT_TRUE(state.link.PendingProgramWrite.pending);
    // A sent message reaches the simulated instrument at once, but its answers wait for Pump.
    // Until then the instrument holds b in both positions, and a survives only on our side.
    EXPECT_EQ(rig.Theirs(0, 5), b);   // the first dump has reached the instrument
    EXPECT_EQ(rig.Theirs(2, 17), b);  // the second waits
    // Both grids show the exchange at once, the waiting position too.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 5}, {2, 17}}));
    EXPECT_EQ(state.programBanks.drag.active, 0);
    EXPECT_TRUE(state.DraggedRecords.empty());

    rig.Pump();
    EXPECT_EQ(rig.Theirs(2, 17), a);
    EXPECT_EQ(rig.Theirs(0, 5), b);
    EXPECT_FALSE(state.link.PendingProgramWrite.pending);
    // The window closes once for the whole exchange, and handling the answers redraws one more
    // row, which makes three.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(aborted, 0);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rig.messages.messages.empty());
}

TEST_F(Exchange, OffLineBothPositionsAreStoredAtOnceAndNothingLeaves) {
    state.OffLineFlag = true;
    StartProgramDrag(state, 0, 5);
    // With no acknowledgement to wait for, the result is Done rather than Waiting and no write is
    // left pending.
    EXPECT_EQ(DropOnProgramGrid(state, 2, 17), ExchangeResult::Done);
    EXPECT_EQ(rig.Ours(0, 5), b);
    EXPECT_EQ(rig.Ours(2, 17), a);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(state.link.PendingProgramWrite.pending);
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(Exchange, ARefusalEndsTheExchangeAndALaterAcknowledgementWritesNothing) {
    rig.instrument.refuseDumps = true;
    StartProgramDrag(state, 0, 5);
    ASSERT_EQ(DropOnProgramGrid(state, 2, 17), ExchangeResult::Waiting);
    // Pump delivers the refusal. It has to clear the pending write as well as abort the window and
    // report one message, or the next acknowledgement would be taken for this exchange's.
    rig.Pump();
    EXPECT_FALSE(state.link.PendingProgramWrite.pending);
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(closed, 0);
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    EXPECT_NE(rig.messages.messages[0].find("refused"), std::string::npos);

    // An unrelated write is acknowledged later: the exchange's second write stays unsent.
    rig.instrument.refuseDumps = false;
    Bytes before = rig.Theirs(2, 17);
    // This write to another position brings an acknowledgement of its own. Had the pending write
    // survived the refusal, that acknowledgement would release it and overwrite position 2, 17
    // with a.
    PopupInsertInitial(state, 1, 1);
    rig.Pump();
    EXPECT_EQ(rig.Theirs(1, 1), MakeInitialProgram());
    EXPECT_EQ(rig.Theirs(2, 17), before);
    EXPECT_EQ(closed, 0);
}

TEST_F(Exchange, NoAnswerOrAClosedProgressWindowDropsTheSecondWrite) {
    for (PendingWriteEnd why : {PendingWriteEnd::NoAnswer, PendingWriteEnd::Stopped}) {
        // A silent instrument gives Pump nothing to deliver, so the write keeps waiting until
        // EndPendingWrites drops it. That call returns true only when something was waiting, which
        // is why the second one gives false.
        rig.instrument.silent = true;
        StartProgramDrag(state, 0, 5);
        ASSERT_EQ(DropOnProgramGrid(state, 2, 17), ExchangeResult::Waiting);
        rig.Pump();
        EXPECT_TRUE(state.link.PendingProgramWrite.pending);
        EXPECT_TRUE(EndPendingWrites(state, why));
        EXPECT_FALSE(state.link.PendingProgramWrite.pending);
        EXPECT_FALSE(EndPendingWrites(state, why));  // nothing waits any more

        rig.instrument.silent = false;
        Bytes before = rig.Theirs(2, 17);
        PopupInsertInitial(state, 1, 1);
        rig.Pump();
        EXPECT_EQ(rig.Theirs(2, 17), before);
    }
    // The counters run over both rounds: each way of ending aborts the window once and leaves one
    // message.
    EXPECT_EQ(aborted, 2);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(rig.messages.messages.size(), 2u);
}

TEST_F(Exchange, DropsThatExchangeNothingStillClearTheDrag) {
    struct Case {
        const char* what;
        int fromBank, fromRow, toBank, toRow;
        bool enabled;
    } cases[] = {
        {"the source cell itself", 0, 5, 0, 5, true},
        {"exchanges not enabled", 0, 5, 2, 17, false},
        {"into the GM bank", 0, 5, 4, 3, true},
    };
    for (const Case& c : cases) {
        state.programBanks.DragDropEnabled = c.enabled;
        ASSERT_TRUE(StartProgramDrag(state, c.fromBank, c.fromRow)) << c.what;
        // The panel is given a text first, so that finding it empty after the drop proves the drop
        // cleared it.
        SetStatusText(state, StatusPanel::B, ExchangeStatusText(state, c.toBank, c.toRow));
        EXPECT_EQ(DropOnProgramGrid(state, c.toBank, c.toRow), ExchangeResult::None) << c.what;
        EXPECT_EQ(state.programBanks.drag.active, 0) << c.what;
        EXPECT_EQ(state.programBanks.drag.sourceRow, 0) << c.what;
        EXPECT_EQ(state.status.StatB, "") << c.what;
        EXPECT_TRUE(state.DraggedRecords.empty()) << c.what;
    }
    // A drop without a drag under way exchanges nothing either.
    state.programBanks.DragDropEnabled = true;
    EXPECT_EQ(DropOnProgramGrid(state, 2, 17), ExchangeResult::None);

    EXPECT_EQ(rig.Ours(0, 5), a);
    EXPECT_EQ(rig.Ours(2, 17), b);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(Exchange, NoDragStartsFromACellWithoutAWholeProgram) {
    EXPECT_FALSE(StartProgramDrag(state, 4, 0));  // the GM bank without its file
    // A whole program is 444 bytes, so a record one byte short is refused just like an empty one.
    rig.Ours(1, 2).resize(443);
    EXPECT_FALSE(StartProgramDrag(state, 1, 2));
    EXPECT_EQ(state.programBanks.drag.active, 0);
    EXPECT_TRUE(state.DraggedRecords.empty());
    // Nor does a whole program swap with a cell that holds none.
    EXPECT_EQ(ExchangeBankPrograms(state, 0, 5, 1, 2), ExchangeResult::None);
    EXPECT_EQ(rig.Ours(0, 5), a);
}

TEST_F(ProgramBanks, DroppedBankFilesLoadRawOrSysExExceptIntoTheGmBank) {
    TempFolder folder;
    Bytes bank;
    // The 128 records are stored in reverse order, so a record loaded into the wrong position
    // shows up in the comparisons below.
    for (int n = 0; n < 128; ++n) bank += rig.Theirs(3, 127 - n);
    folder.Put("raw.tpb", bank);
    folder.Put("dump.syx", BuildProgramBankDump(rig.instrument.Header(), 3, bank));
    // The raw bank is 128 times 444, or 56832 bytes. The dump is longer because its data bytes
    // carry seven bits each: every seven bytes become eight, and the message framing comes on top.
    ASSERT_EQ(folder.Get("dump.syx").size(), 64960u);
    folder.Put("other.tle", Bytes(1000, 'x'));
    std::vector<int> refreshed;
    state.hooks.RefreshProgramBankGrid = [&](CoreState&, int b) { refreshed.push_back(b); };
    std::vector<std::pair<std::string, int>> opened;
    state.hooks.OpenDroppedFile = [&](CoreState&, const std::string& path, int kind) {
        opened.emplace_back(path, kind);
    };

    DropFileOnProgramGrid(state, folder.File("raw.tpb"), 1);
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(1, n), rig.Theirs(3, 127 - n)) << n;
    // The dump was built with bank 3, yet it lands in bank 0: the grid it is dropped on decides
    // the target.
    DropFileOnProgramGrid(state, folder.File("dump.syx"), 0);
    for (int n = 0; n < 128; ++n) ASSERT_EQ(rig.Ours(0, n), rig.Theirs(3, 127 - n)) << n;
    // The GM bank takes neither the records nor a refresh, so only banks 1 and 0 appear in the
    // list.
    DropFileOnProgramGrid(state, folder.File("raw.tpb"), 4);
    EXPECT_TRUE(rig.Ours(4, 0).empty());
    EXPECT_EQ(refreshed, (std::vector<int>{1, 0}));

    // A file that is not a bank goes to the general open hook with its kind, 29 here. The missing
    // file reaches no hook, so one entry is all that is expected.
    DropFileOnProgramGrid(state, folder.File("other.tle"), 2);
    DropFileOnProgramGrid(state, folder.File("missing.tpb"), 2);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{folder.File("other.tle"), 29}}));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
