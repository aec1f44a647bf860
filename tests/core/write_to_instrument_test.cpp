/*
 * Runs a write from the editor to a simulated instrument and compares three places afterwards: the
 * message sent, the editor's own memory and the instrument's memory. The current mode decides
 * whether a program or a combination is written, and hooks supply the record and take the new
 * name. Other tests cover the lists, bank counts and names offered for choosing a target, and the
 * last two use the connected program editor in place of simple hooks. Record positions count from
 * 1, with the name in positions 1 to 16.
 */
#include "core/write_to_instrument.h"

#include <gtest/gtest.h>

#include "core/global/global_settings.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_connection.h"
#include "support/link_rig.h"
#include "support/editor_recorder.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

// An editor stand-in: the item being edited, whose name the write replaces.
struct WriteRig : LinkRig {
    // The hooks capture this and work on the rig's own records, so a rig must stay where it was
    // built. Random bytes fill the rest of each record, 444 for a program and 352 for a
    // combination, so that a lost or shifted byte shows in a comparison.
    WriteRig() {
        program = RandomBytes(444, 1);
        PutSpan(program, 1, PadName("Old Program"));
        combination = RandomBytes(352, 2);
        PutSpan(combination, 1, PadName("Old Combi"));
        Hooks& h = state.hooks;
        h.BuildProgramRecord = [this](CoreState&) { return program; };
        h.BuildCombinationRecord = [this](CoreState&) { return combination; };
        h.SetProgramEditName = [this](CoreState&, const Bytes& name) { PutSpan(program, 1, name); };
        h.SetCombinationEditName = [this](CoreState&, const Bytes& name) {
            PutSpan(combination, 1, name);
        };
        h.UpdateCubaseScript = [this](CoreState&) { ++scriptWrites; };
    }
    Bytes program, combination;
    // Counts calls of the script hook, which writes nothing here.
    int scriptWrites = 0;
};

TEST(WriteToInstrument, EachTargetGetsItsOneItemDumpAndTheBankFollows) {
    struct Target {
        int mode, bank, number, function;
    };
    // The play modes write just as the edit modes do. The cases take in the highest bank of each
    // kind, 3 for programs and 2 for combinations, and the last number, 127.
    for (Target t : {Target{ModeProgramEdit, 0, 0, 0x4C}, Target{ModeProgramPlay, 3, 127, 0x4C},
                     Target{ModeProgramEdit, 1, 5, 0x4C}, Target{ModeCombinationEdit, 0, 9, 0x4D},
                     Target{ModeCombinationPlay, 2, 127, 0x4D}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << t.mode << " bank " << t.bank);
        WriteRig rig;
        rig.state.CurrentMode = t.mode;
        bool programs = t.function == 0x4C;

        ASSERT_TRUE(WriteToInstrument(rig.state, t.bank, t.number, "New Name"));

        const std::vector<Bytes>& sent = rig.transport.Sent();
        ASSERT_EQ(sent.size(), 1u);
        // The seventh byte carries the bank on top of 0x20, so program bank 3 goes out as 0x23;
        // the number follows as it is, 127 as 0x7F.
        EXPECT_EQ(GetSpan(sent[0], 1, 8),
                  MakeBytes({0xF0, 0x42, 0x30, 0x63, t.function, 0x00, 0x20 + t.bank, t.number}));
        // Read after the write, because the name hook has by then changed the rig's record; a copy
        // taken before would still hold the old name.
        Bytes expected = programs ? rig.program : rig.combination;
        EXPECT_EQ(GetSpan(expected, 1, 16), PadName("New Name"));  // the edit buffer's name too
        const Bytes& stored = programs ? rig.state.EditorMemory.ProgramStore[t.bank][t.number]
                                       : rig.state.EditorMemory.CombinationStore[t.bank][t.number];
        const Bytes& onInstrument = programs ? rig.instrument.memory.programs[t.bank][t.number]
                                             : rig.instrument.memory.combinations[t.bank][t.number];
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(onInstrument, expected);
        EXPECT_EQ(rig.scriptWrites, 0);
    }
}

TEST(WriteToInstrument, TheNameIsPaddedOrCutToSixteenCharacters) {
    WriteRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    // With no hook to rename the edit buffer, the stored record must still carry the new name, so
    // the write has to put it into the record itself.
    rig.state.hooks.SetProgramEditName = nullptr;  // an editor that keeps its name elsewhere
    ASSERT_TRUE(WriteToInstrument(rig.state, 2, 3, "A name much longer than sixteen"));
    EXPECT_EQ(GetSpan(rig.state.EditorMemory.ProgramStore[2][3], 1, 16), "A name much long");
    ASSERT_TRUE(WriteToInstrument(rig.state, 2, 4, "Pad"));
    EXPECT_EQ(GetSpan(rig.state.EditorMemory.ProgramStore[2][4], 1, 16), PadName("Pad"));
}

TEST(WriteToInstrument, WithNoRowChosenOrNothingToWriteMemoryAndInstrumentStayAsTheyWere) {
    WriteRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    // A row of -1 means that none is chosen.
    EXPECT_FALSE(WriteToInstrument(rig.state, 0, -1, "Nothing"));
    EXPECT_FALSE(WriteToInstrument(rig.state, 4, 0, "GM bank"));  // not among the write banks
    // The sequencer mode has neither a program nor a combination to write, so even a valid bank
    // and number are refused.
    rig.state.CurrentMode = ModeSequencer;
    EXPECT_FALSE(WriteToInstrument(rig.state, 0, 0, "Song"));
    rig.state.CurrentMode = ModeCombinationEdit;
    rig.state.hooks.BuildCombinationRecord = nullptr;  // no combination being edited
    EXPECT_FALSE(WriteToInstrument(rig.state, 0, 0, "None"));
    EXPECT_FALSE(WriteToInstrument(rig.state, 3, 0, "No bank D"));

    // A refusal must come before any effect: nothing is sent, the store slots stay empty and the
    // edited program keeps its old name.
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_TRUE(rig.state.EditorMemory.ProgramStore[0][0].empty());
    EXPECT_TRUE(rig.state.EditorMemory.CombinationStore[0][0].empty());
    EXPECT_EQ(GetSpan(rig.program, 1, 16), PadName("Old Program"));
}

TEST(WriteToInstrument, TheScriptIsWrittenAgainOnlyWhenTheSwitchIsOn) {
    WriteRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    rig.state.settings.UpdateScriptSwitch = 1;
    ASSERT_TRUE(WriteToInstrument(rig.state, 0, 1, "Scripted"));
    EXPECT_EQ(rig.scriptWrites, 1);
    // A refused write leaves the script alone even with the switch on, so the count stays at 1.
    EXPECT_FALSE(WriteToInstrument(rig.state, 0, -1, "Scripted"));
    EXPECT_EQ(rig.scriptWrites, 1);
}

TEST(WriteWindowContent, BanksByModeAndTheGmBankChoosesBankA) {
    AppState state;
    SetUpModel(state, "99");
    state.CurrentMode = ModeProgramPlay;
    // The GM bank cannot be written to, so the choice falls back to bank 0; an ordinary bank such
    // as 2 is offered as it is.
    state.selection.CurrentProgramPosition = {state.model.GmBank(), 7};
    EXPECT_EQ(WriteBankCount(state), 4);
    EXPECT_EQ(InitialWriteBank(state), 0);
    state.selection.CurrentProgramPosition = {2, 7};
    EXPECT_EQ(InitialWriteBank(state), 2);

    state.CurrentMode = ModeCombinationEdit;
    state.selection.CurrentCombinationPosition = {1, 0};
    EXPECT_EQ(WriteBankCount(state), 3);
    EXPECT_EQ(InitialWriteBank(state), 1);

    // A mode with nothing to write still reports one bank, and bank 0 as the first choice.
    state.CurrentMode = ModeSequencer;
    EXPECT_EQ(WriteBankCount(state), 1);
    EXPECT_EQ(InitialWriteBank(state), 0);
}

TEST(WriteWindowContent, LocationRowsAndEditedName) {
    WriteRig rig;
    rig.state.CurrentMode = ModeProgramEdit;
    // 16 name bytes and 428 zeros make up a full 444-byte program record.
    rig.state.EditorMemory.ProgramStore[1][5] = PadName("Grand Piano") + Bytes(428, '\0');
    std::vector<std::string> rows = WriteLocationRows(rig.state, 1);
    ASSERT_EQ(rows.size(), 128u);
    // A row is the bank letter, the number in three digits, a blank and the padded name: bank 1,
    // number 5 gives "B005 ".
    EXPECT_EQ(rows[5], "B005 Grand Piano     ");
    // An empty slot still gets its row, with nothing after the blank, so a row's index remains the
    // program number.
    EXPECT_EQ(rows[127], "B127 ");
    EXPECT_EQ(EditedItemName(rig.state), PadName("Old Program"));

    // The same call now reads the combination store, as the mode has changed.
    rig.state.CurrentMode = ModeCombinationPlay;
    rig.state.EditorMemory.CombinationStore[2][100] = PadName("Layer") + Bytes(336, '\0');
    EXPECT_EQ(WriteLocationRows(rig.state, 2)[100], "C100 Layer           ");
    EXPECT_EQ(EditedItemName(rig.state), PadName("Old Combi"));
}

TEST(WriteWindowContent, UsersOfAProgramNameTheirCombinationBank) {
    WriteRig rig;
    int askedBank = -1, askedNumber = -1;
    rig.state.hooks.FindCombinationsUsingProgram = [&](CoreState&, const SynthMemory&, int bank,
                                                       int number) {
        askedBank = bank;
        askedNumber = number;
        return std::vector<std::string>{"000 012 Piano Layer      Chn . 1 . 3",
                                        "002 127 Split            Chn . 8",
                                        "004 001 Expanded         Chn . 2"};
    };
    std::vector<std::string> rows = ProgramUsersRows(rig.state, 1, 5);
    EXPECT_EQ(askedBank, 1);
    EXPECT_EQ(askedNumber, 5);
    // The three leading digits are a bank index and become its name: 000 gives "A:", 002 "C:" and
    // 004 "EXB-B:". The rest of each row is kept unchanged.
    EXPECT_EQ(rows, (std::vector<std::string>{"A: 012 Piano Layer      Chn . 1 . 3",
                                              "C: 127 Split            Chn . 8",
                                              "EXB-B: 001 Expanded         Chn . 2"}));
}

TEST(WriteToInstrument, TheProgramBeingEditedIsWrittenUnderItsNewNameAndKeepsIt) {
    LinkRig rig;
    testing::PrepareProgramState(rig.state);
    ConnectProgramEditor(rig.state);
    ApplyGlobalRecord(rig.state, MakeInitialGlobal());
    // The instrument needs its contents before the request, since the dump is answered from them.
    rig.instrument.FillMemory(77);
    SendDumpRequest(rig.state, 16, 0, 0);  // the current program into the editor
    rig.Pump();
    rig.transport.ClearSent();
    rig.state.CurrentMode = ModeProgramEdit;
    // Stops the test here if the dump did not reach the editor; the later comparisons with
    // currentProgram rest on it.
    ASSERT_EQ(EditedItemName(rig.state), GetSpan(rig.instrument.memory.currentProgram, 1, 16));
    std::string shownName;
    rig.state.hooks.ShowCurrentProgramName = [&shownName](CoreState&, const std::string& name) {
        shownName = name;
    };

    ASSERT_TRUE(WriteToInstrument(rig.state, 2, 10, "Renamed"));
    EXPECT_EQ(shownName, PadName("Renamed"));  // the Program window's name panel

    // Built again from the editor after the write, which shows that the new name stayed in the
    // edit buffer and not just in the record sent.
    Bytes written = BuildProgramRecord(rig.state);
    EXPECT_EQ(GetSpan(written, 1, 16), PadName("Renamed"));
    // From position 17 on, past the name, the record must equal the program that was loaded.
    EXPECT_EQ(GetTail(written, 17), GetTail(rig.instrument.memory.currentProgram, 17));
    EXPECT_EQ(rig.instrument.memory.programs[2][10], written);
    EXPECT_EQ(rig.state.EditorMemory.ProgramStore[2][10], written);
}

TEST(CategoryMenus, ACategoryChosenForTheProgramBeingEditedChangesOnlyItsBuffer) {
    LinkRig rig;
    testing::PrepareProgramState(rig.state);
    ConnectProgramEditor(rig.state);
    ApplyGlobalRecord(rig.state, MakeInitialGlobal());
    rig.state.hooks.LoadProgramSections(rig.state, MakeInitialProgram());
    testing::EditorRecorder recorder(rig.state);

    ChooseProgramCategory(rig.state, "", 5);

    // The category is read back from position 111 of a record built from the edit buffer.
    EXPECT_EQ(GetByte(BuildProgramRecord(rig.state), 111), 5);
    EXPECT_EQ(recorder.Caption(EditorView::ProgramWindow, "Cat", -1), "Brass           ");
    // Choosing a category sends nothing; the change stays in the editor.
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
