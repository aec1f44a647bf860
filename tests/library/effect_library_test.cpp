// The effect library's engine: listing the effect systems of a bank or of an effect source file,
// the effect type texts, and the journeys of a Send with the simulated instrument, whole or one
// unit into another slot, in Program and Combination edit.
#include "library/effect_library.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "effects/codec/effect_blocks.h"
#include "support/combination_edit_rig.h"
#include "support/message_recorder.h"
#include "support/program_edit_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// A record whose bytes are all `fill`, with a name and the three effect types.
Bytes Record(size_t size, const std::string& name, int ifx, int mfx1, int mfx2, char fill = 1) {
    // The name and types are written over the fill afterwards. Positions 33, 57 and 77 are the
    // seventeenth bytes of the three 20-byte effect blocks, which start at 17, 41 and 61.
    Bytes record(size, fill);
    PutSpan(record, 1, PadName(name));
    SetByte(record, 33, ifx);
    SetByte(record, 57, mfx1);
    SetByte(record, 77, mfx2);
    return record;
}

// An effect system of sound blocks: the insert effect with its pan, bus and sends, both master
// effects, the chain.
Bytes System(int ifx, int mfx1, int mfx2) {
    // Gives 68 bytes: the insert block 1 to 20, its pan, bus and sends 21 to 24, the master blocks
    // 25 to 44 and 45 to 64, the chain 65 to 68. Put at byte 17 of a record, it ends at byte 84.
    return DefaultEffectBlock(ifx) + MakeBytes({90, 3, 77, 66}) + DefaultEffectBlock(mfx1) +
           DefaultEffectBlock(mfx2) + MakeBytes({1, 1, 50, 2});
}

struct EffectSourceListing : ::testing::Test {
    EffectSourceListing() {
        // The expected labels contain effect names, so the name table has to be filled before
        // anything is listed.
        BuildEffectTypeNames(state.names);
        messages.Install(state);
    }
    // Returns a reference, so tests can also assign rows of their own to the list.
    std::vector<Bytes>& Listed() { return state.library.EffectSource.Entries; }
    std::string Label(int row) { return GetSpan(Listed()[static_cast<size_t>(row)], 1, 80); }

    AppState state;
    MessageRecorder messages;
    TempFolder folder;
};

TEST_F(EffectSourceListing, ABankListsEachRecordWithNumberNameTypesAndItsEffectSystem) {
    auto& programs = state.EditorMemory.ProgramStore;
    auto& combinations = state.EditorMemory.CombinationStore;
    for (int n = 0; n < 128; ++n) {
        programs[0][static_cast<size_t>(n)] = Record(444, "Prog " + std::to_string(n), 43, 52, 0);
        programs[state.model.GmBank()][static_cast<size_t>(n)] = Record(444, "GM Piano", 1, 2, 3);
        combinations[2][static_cast<size_t>(n)] = Record(352, "Combi", 0, 0, 89);
    }
    // Replaces the types 43, 52 and 0 of record 5 with 20, 52 and 60, and gives it effect data
    // that can be told from the plain fill.
    PutSpan(programs[0][5], 17, System(20, 52, 60));

    ListEffectBank(state, EffectBankKind::Program, 0);
    ASSERT_EQ(Listed().size(), 128u);
    EXPECT_EQ(state.library.EffectSource.Caption, "Effect Prog Bank A:");
    // Numbers below 100 are followed by two blanks, 100-127 by one; below 10 with a leading 0.
    struct Case {
        int row;
        std::string start;
    } rows[] = {{0, "FXP: 00  Prog 0  "}, {9, "FXP: 09  Prog 9  "}, {10, "FXP: 10  Prog 10 "},
                {99, "FXP: 99  Prog 99 "}, {100, "FXP: 100 Prog 100"}, {127, "FXP: 127 Prog 127"}};
    for (const Case& c : rows) EXPECT_EQ(Label(c.row).substr(0, c.start.size()), c.start) << c.row;
    // The full text would take 93 characters: 25 for number and name, then 23, 20 and 25 for the
    // three types. The label holds 80, so it breaks off after "P4E".
    EXPECT_EQ(Label(5), PadName("FXP: 05  " + PadName("Prog 5") +
                                    " FXi:020 Stereo Flanger FX1:052 Reverb Hall FX2:060 "
                                    "P4EQ  - Cho/Flng",
                                80)
                            .substr(0, 80));
    // A row is the label of 80 characters followed by the effect system of 68 bytes.
    EXPECT_EQ(Listed()[5].size(), 148u);
    EXPECT_EQ(GetSpan(Listed()[5], 81, 68), System(20, 52, 60));

    ListEffectBank(state, EffectBankKind::Program, 4);
    EXPECT_EQ(state.library.EffectSource.Caption, "Effect Prog Bank GM:");
    EXPECT_EQ(Label(3).substr(0, 25), "FXP: 03  GM Piano        ");

    ListEffectBank(state, EffectBankKind::Combination, 2);
    EXPECT_EQ(state.library.EffectSource.Caption, "Effect Combi Bank C:");
    // A combination label keeps two blanks after a three-digit number, where a program label has
    // one, so the name starts one column further right.
    EXPECT_EQ(Label(100).substr(0, 10), "FXC: 100  ");
    EXPECT_EQ(Label(7).substr(0, 9), "FXC: 07  ");
}

TEST_F(EffectSourceListing, TypesShowNumberAndNameAndANamelessTypeItsNumberAlone) {
    // The type number is taken without its top bit: 128 + 52 = 180 shows as 052. Type 110 has no
    // name, and type 0 shows dashes.
    const Bytes record = Record(444, "x", 0, 128 + 52, 110);
    EXPECT_EQ(FormatEffectTypes(state, record), " FXi:000 ----- FX1:052 Reverb Hall FX2:110 ");

    Bytes entry = PadName("label", 80) + System(0, 52, 0);
    // Byte 141 is the type of the second master effect: its block starts at 80 + 45 = 125, and the
    // type is its seventeenth byte.
    SetByte(entry, 141, 115);
    EXPECT_EQ(EntryEffectTypes(state, entry),
              (std::array<std::string, 3>{" 000 -----", " 052 Reverb Hall", " 115 "}));
    // An entry of an effect source file holds no effect system, so it shows no types.
    EXPECT_EQ(EntryEffectTypes(state, Bytes(109, '\x34')), (std::array<std::string, 3>{}));
}

TEST_F(EffectSourceListing, SourceFilesAreListedByTheirLengthAndOthersRefused) {
    // The all-data image: 200 programs of 164 bytes, then 200 combinations of 136.
    Bytes image(61708, '\0');
    for (int n = 0; n < 200; ++n) {
        Bytes program(164, static_cast<char>(n));
        PutSpan(program, 1, PadName("P" + std::to_string(n), 10));
        PutSpan(image, 1 + 164 * n, program);
        // Filled with n + 1 where the program of the same number has n, so the two cannot be
        // mistaken for each other.
        Bytes combination(136, static_cast<char>(n + 1));
        PutSpan(combination, 1, PadName("C" + std::to_string(n), 10));
        // The programs take 200 x 164 = 32,800 bytes, so the combinations start at byte 32,801.
        // They end at byte 60,000, and the remaining 1,708 stay zero.
        PutSpan(image, 32801 + 136 * n, combination);
    }
    folder.Put("all.dat", image);
    ASSERT_TRUE(Load_FX_Files(state, folder.File("all.dat")));
    ASSERT_EQ(Listed().size(), 400u);
    EXPECT_EQ(Label(0).substr(0, 19), "FXP: 00  P0        ");
    EXPECT_EQ(Label(150).substr(0, 19), "FXP: 150 P150      ");
    EXPECT_EQ(Label(200).substr(0, 19), "FXC: 00  C0        ");
    EXPECT_EQ(Label(399).substr(0, 20), "FXC: 199  C199      ");
    EXPECT_EQ(Listed()[150].size(), 109u);
    // These are bytes 136 to 164 of program 150, the 29 up to its end. In a combination the 29
    // bytes run from 12 to 40, as the next check shows for number 199.
    EXPECT_EQ(GetSpan(Listed()[150], 81, 29), GetSpan(image, 164 * 150 + 136, 29));
    EXPECT_EQ(GetSpan(Listed()[399], 81, 29), GetSpan(image, 32800 + 136 * 199 + 12, 29));
    EXPECT_EQ(state.library.EffectSource.Caption, "Zodovo VU System Effect From File:");
    EXPECT_EQ(state.library.EffectSource.ToolTip, folder.File("all.dat"));

    struct Case {
        size_t length;
        int rows;  // -1: refused, the list kept
    } cases[] = {{218, 2}, {0, 0}, {1000, -1}, {61707, -1}, {109 * 566, 566}};
    // Apart from the image of 61,708 bytes, a file has to consist of whole entries of 109 bytes:
    // 218 gives two rows and 0 an empty list, while 1,000 and 61,707 leave a remainder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Plants a row and a caption, so that a refusal can be seen to keep them and a success to
        // replace them.
        Listed() = {Bytes("kept")};
        state.library.EffectSource.Caption = "before";
        messages.messages.clear();
        folder.Put("fx", Bytes(c.length, 'e'));
        EXPECT_EQ(Load_FX_Files(state, folder.File("fx")), c.rows >= 0);
        if (c.rows < 0) {
            EXPECT_EQ(messages.messages, std::vector<std::string>{"No Effects Loaded!"});
            EXPECT_EQ(Listed(), std::vector<Bytes>{Bytes("kept")});
            EXPECT_EQ(state.library.EffectSource.Caption, "before");
        } else {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(static_cast<int>(Listed().size()), c.rows);
            EXPECT_EQ(state.library.EffectSource.Caption, "Zodovo VU System Effect From File:");
        }
    }
    EXPECT_FALSE(Load_FX_Files(state, folder.File("missing")));
}

TEST_F(EffectSourceListing, OnlyWholeEffectSystemsReachTheLibrary) {
    FlatLibraryWindow& library = state.library.EffectLibrary;
    // Rows of 80 + 29 bytes come from an effect source file and hold no whole effect system, so
    // neither insert takes them and both return 0.
    Listed() = {Bytes(109, 'a'), Bytes(109, 'b')};
    EXPECT_EQ(InsertSourceEntry(state, 1, 0), 0);
    EXPECT_EQ(InsertAllSourceEntries(state, 2, 0), 0);
    EXPECT_TRUE(library.Entries.empty());

    Listed() = {Bytes(148, 'a'), Bytes(148, 'b')};
    EXPECT_EQ(InsertSourceEntry(state, 0, 0), 0);  // no current row there
    // Rows count from 1 here, so 2 picks the second entry.
    EXPECT_EQ(InsertSourceEntry(state, 2, 0), 2);
    EXPECT_EQ(library.Entries, std::vector<Bytes>{Bytes(148, 'b')});
    EXPECT_EQ(library.LibraryChanged, 1);
}

TEST_F(EffectSourceListing, AListedBankDraggedIntoAnEmptyLibraryKeepsItsOrder) {
    FlatLibraryWindow& library = state.library.EffectLibrary;
    Listed() = {Bytes(148, 'a'), Bytes(148, 'b'), Bytes(148, 'c')};
    // Three entries go in and the result is 4, just as a single one gave 2. If each went in before
    // the last, the order would be reversed.
    EXPECT_EQ(InsertAllSourceEntries(state, 1, 0), 4);
    EXPECT_EQ(library.Entries, Listed());
}

// Destinations 1 to 9 combine unit and target: destination - 1 = 3 x unit + target, with 0 for the
// insert effect and 1 and 2 for the master effects. So 7 gives 6 = 3 x 2 + 0, MFX 2 into the
// insert slot. 0 sends the whole system.
TEST(EffectDestinations, TheButtonNamesTheUnitAndTheTarget) {
    const std::pair<int, std::string> cases[] = {{0, " MFX SYSTEM"},
                                                 {1, " MFX ins -> MFX Ins"},
                                                 {5, " MFX 1 -> MFX 1"},
                                                 {7, " MFX 2 -> MFX ins"},
                                                 {9, " MFX 2 -> MFX 2"}};
    for (const auto& [destination, caption] : cases)
        EXPECT_EQ(EffectDestinationCaption(destination), caption);
}

// The current item dumps (40h program, 49h combination) sent since the last call.
int CurrentDumpsSent(LinkRig& rig, int function, size_t size) {
    int dumps = 0;
    // Both the size and the function in the fifth byte must match, so other messages on the link
    // are not counted.
    for (const Bytes& m : rig.transport.Sent())
        if (m.size() == size && GetByte(m, 5) == function) ++dumps;
    // Emptied after counting, so the next call sees only what was sent since.
    rig.transport.ClearSent();
    return dumps;
}

struct ProgramSend : ::testing::Test {
    ProgramSend() {
        Bytes program = rig.instrument.memory.currentProgram;
        // Gives the program a known effect system before it is opened for editing; the library
        // entry below carries other types in each of the three slots.
        PutSpan(program, 17, System(43, 52, 60));
        rig.EditProgram(program);
        entry = PadName("Library entry", 80) + System(20, 89, 52);
    }
    int DumpsSent() { return CurrentDumpsSent(rig, 0x40, rig.state.model.ProgramDumpFileSize); }
    void Send(int destination) {
        // SendEffectSystem takes no destination argument, so it has to be set in the state
        // beforehand.
        rig.state.library.EffectSource.SendDestination = destination;
        // Passes on only the 68 bytes behind the label.
        SendEffectSystem(rig.state, GetSpan(entry, 81, 68));
        rig.Pump();
    }
    ProgramEditRig rig;
    Bytes entry;
};

TEST_F(ProgramSend, TheWholeSystemBecomesBytes17To84OfTheCurrentProgram) {
    const Bytes before = rig.Theirs();
    Send(0);
    EXPECT_EQ(DumpsSent(), 1);
    EXPECT_EQ(GetSpan(rig.Theirs(), 17, 68), GetSpan(entry, 81, 68));
    EXPECT_EQ(GetSpan(rig.Theirs(), 1, 16), GetSpan(before, 1, 16));
    // The system ends at byte 17 + 68 - 1 = 84, so everything from byte 85 must be unchanged.
    EXPECT_EQ(GetTail(rig.Theirs(), 85), GetTail(before, 85));
    EXPECT_EQ(rig.Ours(), rig.Theirs());
}

TEST_F(ProgramSend, OneUnitGoesIntoItsTargetAndNothingElseChanges) {
    struct Case {
        int destination;
        int targetStart;  // in the program
        int entryStart;   // the unit in the entry
    } cases[] = {{8, 41, 125}, {1, 17, 81}, {3, 61, 81}, {4, 17, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        // Taken anew in each round, because the program keeps the blocks sent in the rounds
        // before.
        const Bytes before = rig.Theirs();
        Send(c.destination);
        EXPECT_EQ(DumpsSent(), 1);
        Bytes expected = before;
        // Destination 8, for example, copies the entry's second master block, bytes 125 to 144,
        // over the program's first, bytes 41 to 60.
        PutSpan(expected, c.targetStart, GetSpan(entry, c.entryStart, 20));
        // Only the 20 bytes of the block: an insert effect keeps its pan, bus and sends.
        EXPECT_EQ(rig.Theirs(), expected);
        EXPECT_EQ(GetSpan(rig.Theirs(), 37, 4), GetSpan(before, 37, 4));
    }
}

TEST_F(ProgramSend, NothingOutsideTheProgramAndCombinationModesNorForAShortEntry) {
    const Bytes before = rig.Theirs();
    const Bytes ours = rig.Ours();
    rig.state.CurrentMode = ModeSequencer;
    // Tries the whole system as well as a single unit.
    for (int destination : {0, 5}) Send(destination);
    rig.state.CurrentMode = ModeProgramEdit;
    // The 29 bytes of an effect source file's entry.
    rig.state.library.EffectSource.SendDestination = 0;
    EXPECT_FALSE(SendEffectSystem(rig.state, Bytes(29, '\x11')));
    // Lets anything queued reach the instrument, so the checks that follow would notice it.
    rig.Pump();
    EXPECT_EQ(DumpsSent(), 0);
    EXPECT_EQ(rig.Theirs(), before);
    EXPECT_EQ(rig.Ours(), ours);
}

TEST(EffectSystemToCombination, GoesOutAsTheCurrentCombination) {
    CombinationEditRig rig;
    Bytes combination = rig.instrument.memory.currentCombination;
    PutSpan(combination, 17, System(43, 52, 60));
    rig.EditCombination(combination);
    const Bytes system = System(20, 89, 52);
    const Bytes before = rig.Theirs();

    // No destination is set before this call; the state as the rig starts it sends the whole
    // system.
    SendEffectSystem(rig.state, system);
    rig.Pump();
    EXPECT_EQ(CurrentDumpsSent(rig, 0x49, rig.state.model.CombinationDumpFileSize), 1);
    Bytes expected = before;
    // The system lies at the same place in a combination as in a program, bytes 17 to 84.
    PutSpan(expected, 17, system);
    EXPECT_EQ(rig.Theirs(), expected);

    rig.state.library.EffectSource.SendDestination = 6;  // MFX 1 -> MFX 2
    SendEffectSystem(rig.state, System(1, 2, 3));
    rig.Pump();
    EXPECT_EQ(CurrentDumpsSent(rig, 0x49, rig.state.model.CombinationDumpFileSize), 1);
    // Only the middle unit of the system sent, type 2, arrives, in the second master slot at byte
    // 61. The rest of the expected record still holds the system sent first.
    PutSpan(expected, 61, DefaultEffectBlock(2));
    EXPECT_EQ(rig.Theirs(), expected);
    EXPECT_EQ(rig.Ours(), rig.Theirs());
}

}  // namespace
}  // namespace qorvane
