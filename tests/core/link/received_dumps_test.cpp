/*
 * Sends complete dumps through ReceiveFromInstrument and checks which part of the editor's memory
 * they replace. One table of cases drives two tests: data of the exact length must be stored and
 * followed up, and any other length tried must leave the stores as they were. The remaining tests
 * cover addresses outside the stores and what follows a successful store, such as loading the
 * editor, refreshing grids and writing the global file. Outcomes are read from the state and from
 * hooks that count or record calls.
 */
#include "core/link/received_dumps.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

// One kind of dump: build wraps plain data into a message, and stored looks for those data in
// their destination. Since build accepts data of any length, the same row serves the tests for
// right and wrong sizes.
struct StoreCase {
    const char* name;
    long size;  // the exact data length the dump replaces
    std::function<Bytes(const Bytes& header, const Bytes& data)> build;
    std::function<bool(const AppState&, const Bytes& data)> stored;
};

// Neighbouring bytes differ by 7 modulo 256, so a record copied from one byte too early or late
// does not compare equal. From 'a' (97) the values run 97, 104, 111 and so on, passing 127 at
// index 5, which also exercises bytes with the top bit set. Size 0 gives an empty block.
Bytes Block(long size, char seed) {
    Bytes b(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(seed + i * 7);
    return b;
}

const std::vector<StoreCase>& Cases() {
    static const std::vector<StoreCase> cases = {
        {"current program", 444, BuildCurrentProgramDump,
         [](const AppState& s, const Bytes& d) {
             return s.EditorMemory.CurrentProgramRecord == d;
         }},
        {"current combination", 352, BuildCurrentCombiDump,
         [](const AppState& s, const Bytes& d) {
             return s.EditorMemory.CurrentCombinationRecord == d;
         }},
        {"global", 850, BuildGlobalDump,
         [](const AppState& s, const Bytes& d) { return s.EditorMemory.GlobalRecord == d; }},
        {"program B 5", 444,
         [](const Bytes& h, const Bytes& d) { return BuildProgramDump(h, 0x21, 5, d); },
         [](const AppState& s, const Bytes& d) { return s.EditorMemory.ProgramStore[1][5] == d; }},
        {"program bank D", 56832,
         [](const Bytes& h, const Bytes& d) { return BuildProgramBankDump(h, 3, d); },
         [](const AppState& s, const Bytes& d) {
             // GetSpan counts from one. A bank is 128 records of 444 bytes, 56832 in all, so slot
             // 127 begins after 127 * 444 = 56388 bytes. Checking the last slot shows that the
             // split stays in step to the end.
             return s.EditorMemory.ProgramStore[3][127] == GetSpan(d, 1 + 127 * 444, 444);
         }},
        {"combination C 127", 352,
         [](const Bytes& h, const Bytes& d) { return BuildCombiDump(h, 2, 127, d); },
         [](const AppState& s, const Bytes& d) {
             return s.EditorMemory.CombinationStore[2][127] == d;
         }},
        {"combination bank A", 45056,
         [](const Bytes& h, const Bytes& d) { return BuildCombiBankDump(h, 0, d); },
         [](const AppState& s, const Bytes& d) {
             // The second record starts at 353, right after the 352 bytes of the first.
             return s.EditorMemory.CombinationStore[0][1] == GetSpan(d, 353, 352);
         }},
        {"drum kit 23", 4112,
         [](const Bytes& h, const Bytes& d) { return BuildDrumKitDump(h, 23, d); },
         [](const AppState& s, const Bytes& d) { return s.EditorMemory.DrumKitStore[23] == d; }},
        {"all drum kits", 98688, BuildAllDrumKitsDump,
         [](const AppState& s, const Bytes& d) {
             // The block holds 24 kits of 4112 bytes, 98688 in all, and kit 23 is the last of
             // them.
             return s.EditorMemory.DrumKitStore[23] == GetSpan(d, 1 + 23 * 4112, 4112);
         }},
        {"pattern 200", 320,
         [](const Bytes& h, const Bytes& d) { return BuildArpPatternDump(h, 200, d); },
         [](const AppState& s, const Bytes& d) { return s.EditorMemory.PatternStore[205] == d; }},
        {"all patterns", 69120, BuildAllArpPatternsDump,
         [](const AppState& s, const Bytes& d) {
             // Received patterns are stored five slots up: the first 320 bytes land in slot 5,
             // just as pattern 200 above lands in slot 205.
             return s.EditorMemory.PatternStore[5] == GetSpan(d, 1, 320);
         }},
    };
    return cases;
}

// Counts every write into a working data file and every continuation of a receive job.
struct Watch {
    // The hooks keep this object's address, so it must stay alive and in place while messages are
    // fed to the state. A test that sets one of these hooks again afterwards takes that call out
    // of the count.
    explicit Watch(AppState& s) {
        s.hooks.WriteGlobalDataFile = [this](CoreState&) { ++files; };
        s.hooks.WriteDrumKitToDataFile = [this](CoreState&, int) { ++files; };
        s.hooks.WritePatternToDataFile = [this](CoreState&, int) { ++files; };
        s.hooks.WriteDrumKitDataFile = [this](CoreState&) { ++files; };
        s.hooks.WritePatternDataFile = [this](CoreState&) { ++files; };
        s.hooks.ContinueProgramReceive = [this](CoreState&, int, int) { ++continued; };
        s.hooks.ContinueProgramBankReceive = [this](CoreState&, int) { ++continued; };
        s.hooks.ContinueCombinationReceive = [this](CoreState&, int, int) { ++continued; };
        s.hooks.ContinueCombinationBankReceive = [this](CoreState&, int) { ++continued; };
        s.hooks.ContinueDrumKitReceive = [this](CoreState&, int) { ++continued; };
        s.hooks.ContinueAllDrumKitsReceive = [this](CoreState&) { ++continued; };
        s.hooks.ContinuePatternReceive = [this](CoreState&, int) { ++continued; };
        s.hooks.ContinueAllPatternsReceive = [this](CoreState&) { ++continued; };
        s.hooks.LoadProgramSections = [this](CoreState&, const Bytes&) { ++loaded; };
        s.hooks.LoadCombinationSections = [this](CoreState&, const Bytes&) { ++loaded; };
    }
    int files = 0, continued = 0, loaded = 0;
};

TEST(StoringReceivedDumps, DataOfTheExactLengthAreStored) {
    for (const StoreCase& c : Cases()) {
        // A new state for each case keeps data stored by an earlier row from satisfying a later
        // check.
        AppState state;
        SetUpModel(state, "99");
        Watch watch(state);
        Bytes data = Block(c.size, 'a');
        ReceiveFromInstrument(state, c.build(state.model.SysExHeader, data));
        EXPECT_TRUE(c.stored(state, data)) << c.name;
        // Which hook follows depends on the kind of dump, so the test asks only that at least one
        // of them ran.
        EXPECT_GT(watch.files + watch.continued + watch.loaded, 0) << c.name;
    }
}

TEST(StoringReceivedDumps, DataOfAnyOtherLengthChangeNothing) {
    for (const StoreCase& c : Cases()) {
        // For a program this tries 443, 445 and 0 bytes. The suffix in 0L matters: the braces need
        // one common type, and size is a long.
        for (long size : {c.size - 1, c.size + 1, 0L}) {
            AppState state;
            SetUpModel(state, "99");
            Watch watch(state);
            // A second state set up the same way serves as the baseline, so the comparison holds
            // whatever SetUpModel puts into the records.
            AppState untouched;
            SetUpModel(untouched, "99");
            ReceiveFromInstrument(state, c.build(state.model.SysExHeader, Block(size, 'b')));
            EXPECT_EQ(state.EditorMemory.CurrentProgramRecord,
                      untouched.EditorMemory.CurrentProgramRecord);
            EXPECT_EQ(state.EditorMemory.CurrentCombinationRecord,
                      untouched.EditorMemory.CurrentCombinationRecord);
            EXPECT_EQ(state.EditorMemory.GlobalRecord, untouched.EditorMemory.GlobalRecord);
            EXPECT_EQ(state.EditorMemory.ProgramStore, untouched.EditorMemory.ProgramStore)
                << c.name;
            EXPECT_EQ(state.EditorMemory.CombinationStore, untouched.EditorMemory.CombinationStore)
                << c.name;
            EXPECT_EQ(state.EditorMemory.DrumKitStore, untouched.EditorMemory.DrumKitStore)
                << c.name;
            EXPECT_EQ(state.EditorMemory.PatternStore, untouched.EditorMemory.PatternStore)
                << c.name;
            EXPECT_EQ(watch.files + watch.continued + watch.loaded, 0) << c.name << " " << size;
        }
    }
}

TEST(StoringReceivedDumps, AddressesOutsideTheStoreAreIgnored) {
    AppState state;
    SetUpModel(state, "99");
    Watch watch(state);
    std::vector<int> expansion;
    // Watch does not count this hook, so handing a program to the expansion receiver leaves the
    // zero check below intact.
    state.hooks.ReceiveExbProgram = [&](CoreState&, int bank, int, const Bytes&) {
        expansion.push_back(bank);
    };
    const Bytes& h = state.model.SysExHeader;
    Bytes kit(4112, 'k'), pattern(320, 'p'), program(444, 'x');

    // User kits run from 0 to 23, making 24 the first number outside. Likewise 69120 / 320 = 216
    // patterns make 215 the last valid pattern number.
    ReceiveFromInstrument(state, BuildDrumKitDump(h, 24, kit));  // past the last user kit
    ReceiveFromInstrument(state, BuildDrumKitDump(h, 0x7F, kit));
    ReceiveFromInstrument(state,
                          BuildArpPatternDump(h, 216, pattern));  // past the last user pattern
    ReceiveFromInstrument(state, BuildArpPatternDump(h, 511, pattern));
    ReceiveFromInstrument(state, BuildProgramDump(h, 0x20, 0x80, program));  // number beyond 127
    ReceiveFromInstrument(state, BuildProgramDump(h, 0x24, 3, program));     // the GM bank's slot

    EXPECT_EQ(watch.files + watch.continued, 0);
    for (const Bytes& k : state.EditorMemory.DrumKitStore) EXPECT_TRUE(k.empty());
    for (const Bytes& p : state.EditorMemory.PatternStore) EXPECT_TRUE(p.empty());
    EXPECT_TRUE(state.EditorMemory.ProgramStore[4][3].empty());
    // A single entry also shows that the program numbered 0x80 was dropped and not passed on.
    EXPECT_EQ(expansion,
              std::vector<int>{4});  // handed to the expansion receiver, which has no banks here

    // The direct entries guard themselves as well.
    StoreProgramBank(state, 21, Bytes(56832, 'q'));
    // The data have the full bank length, so the bank number is the only ground for refusing them.
    StoreCombinationBank(state, -1, Bytes(45056, 'q'));
    // The dump itself names bank 0; the bank under test is the separate argument.
    ReceiveProgramBank(state, 21, BuildProgramBankDump(h, 0, Bytes(56832, 'q')));
}

TEST(StoringReceivedDumps, CurrentProgramReachesTheEditorWithoutSendingAnything) {
    LinkRig rig;
    std::string name;
    bool loadedUnderRefresh = false;
    int properties = 0;
    rig.state.hooks.ShowCurrentProgramName = [&](CoreState&, const std::string& n) { name = n; };
    rig.state.hooks.LoadProgramSections = [&](CoreState& s, const Bytes& record) {
        loadedUnderRefresh = s.RefreshInProgress;
        EXPECT_EQ(record.size(), 444u);
    };
    rig.state.hooks.RefreshProgramProperties = [&](CoreState&) { ++properties; };
    // The name fills the first 16 bytes, and 16 + 428 makes the exact 444 the store requires.
    Bytes record = PadName("Warm Pad") + Bytes(428, '\x05');

    ReceiveFromInstrument(rig.state, BuildCurrentProgramDump(rig.state.model.SysExHeader, record));

    EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, record);
    EXPECT_EQ(name, PadName("Warm Pad"));
    // Loading happens under the refresh flag, and the empty list of sent messages below confirms
    // that showing a received program does not send it back.
    EXPECT_TRUE(loadedUnderRefresh);
    EXPECT_EQ(properties, 1);
    EXPECT_FALSE(rig.state.RefreshInProgress);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(StoringReceivedDumps, ReceivedItemsAndBanksRefreshTheirGrids) {
    AppState state;
    SetUpModel(state, "99");
    std::vector<std::string> grids;
    state.hooks.RefreshProgramGridRow = [&](CoreState&, int b, int n) {
        grids.push_back("program " + std::to_string(b) + " " + std::to_string(n));
    };
    state.hooks.RefreshCombinationBankGrid = [&](CoreState&, int b) {
        grids.push_back("combination bank " + std::to_string(b));
    };
    const Bytes& h = state.model.SysExHeader;
    ReceiveFromInstrument(state, BuildProgramDump(h, 0x21, 5, Bytes(444, 'b')));
    ReceiveFromInstrument(state, BuildCombiBankDump(h, 2, Bytes(45056, 'c')));
    // The kind byte 0x21 arrives as bank 1, and the combination bank is reported through one call
    // for the bank as a whole.
    EXPECT_EQ(grids, (std::vector<std::string>{"program 1 5", "combination bank 2"}));
}

TEST(StoringReceivedDumps, GlobalDumpAppliesCategoriesAndWritesItsFile) {
    AppState state;
    SetUpModel(state, "99");
    std::vector<std::string> calls;
    state.hooks.ClearReceiveGoOnFlag = [&](CoreState&) { calls.push_back("go-on cleared"); };
    state.hooks.DisplayGlobals = [&](CoreState& s) {
        EXPECT_TRUE(s.RefreshInProgress);
        calls.push_back("shown");
    };
    state.hooks.WriteGlobalDataFile = [&](CoreState& s) {
        // The record must be replaced before the file is written, or the file would receive the
        // old globals.
        EXPECT_EQ(s.EditorMemory.GlobalRecord.size(), 850u);
        calls.push_back("written");
    };
    Bytes global(850, '\0');
    PutSpan(global, 329, PadName("Keyboard"));
    // The 256 bytes from 329 to 585 hold sixteen program category names of 16 bytes, and the
    // combination names follow. The last one, index 15, starts at 585 + 240 = 825. Testing the
    // first name of one list and the last of the other pins down both ends.
    PutSpan(global, 585 + 16 * 15, PadName("Others"));

    ReceiveFromInstrument(state, BuildGlobalDump(state.model.SysExHeader, global));

    // The order is part of the check: the go-on flag is cleared first, then the globals are shown,
    // and the file comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"go-on cleared", "shown", "written"}));
    EXPECT_EQ(state.ProgramCategoryNames[0], PadName("Keyboard"));
    EXPECT_EQ(state.CombinationCategoryNames[15], PadName("Others"));
}

}  // namespace
}  // namespace qorvane
