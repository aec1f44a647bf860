// The Drum Kits window's engine against the simulated instrument and on files: kits received and
// sent from its Midi and Edit menus end equal in both memories; single kits and kit banks go
// through their files and come back whole; a bank file the window does not accept changes no kit.
#include "drums_arp/drum_kits_window.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/files/file_loaders.h"
#include "core/files/save_dispatcher.h"
#include "core/link/bulk_receive.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/model/initial_records.h"
#include "support/drum_kit_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

struct DrumKitsWindow : ::testing::Test {
    DrumKitsWindow() {
        recorder.Install(s);
        InstallBulkReceiveHooks(s);
        // The Receive window's start button, pressed as soon as it opens.
        s.hooks.ShowReceiveWindow = [](CoreState& st, int job) {
            OpenReceiveWindow(st, job);
            Start_Receive(st, job);
        };
        s.selection.CurrentDrumKit = 3;
    }
    // The transfer window's timer ticks: the current kit is asked for or sent.
    void Transfer() {
        ASSERT_TRUE(s.bulk.drumKitTransfer.SendTimer);
        DrumKitTransferTick(s);
        rig.Pump();
    }
    Bytes& Theirs(int kit) { return rig.instrument.memory.kits[static_cast<size_t>(kit)]; }

    DrumKitRig rig;
    AppState& s = rig.state;
    MessageRecorder recorder;
    TempFolder folder;
};

TEST_F(DrumKitsWindow, KitsReceivedSentAndCopiedFromGmEndEqualInBothMemories) {
    ReceiveAllRamDrumKits(s);
    rig.Pump();
    for (int k = 0; k <= s.model.LastUserKit; ++k) ASSERT_EQ(rig.Kit(k), Theirs(k)) << k;

    RenameCurrentDrumKit(s, "Brushed Up");
    SetByte(rig.Kit(3), 17 + 32 * 40 + 4, 77);  // key 40's level, changed here only
    TransmitCurrentDrumKit(s);
    Transfer();
    EXPECT_EQ(GetSpan(Theirs(3), 1, 16), PadName("Brushed Up"));
    EXPECT_EQ(Theirs(3), rig.Kit(3));

    // A GM kit of the fixture over user kit 5, sent when the user says yes.
    s.selection.CurrentDrumKit = 5;
    CopyFromRomDrumKit(s, 0);
    ASSERT_EQ(rig.Kit(5), rig.Kit(24));
    Transfer();
    EXPECT_EQ(Theirs(5), rig.Kit(24));

    // Asked again, the current kit comes back as it was sent.
    ReceiveCurrentDrumKit(s);
    Transfer();
    EXPECT_EQ(rig.Kit(5), rig.Kit(24));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(DrumKitsWindow, ASingleKitFileHoldsTheWholeKitAndLoadsOnlyIntoAUserKit) {
    RenameCurrentDrumKit(s, "Round Trip");
    const Bytes kit = rig.Kit(3);
    ASSERT_TRUE(SaveCurrentDrumKit(s, folder.File("kit.t_d")));
    EXPECT_EQ(folder.Get("kit.t_d"), kit);
    EXPECT_EQ(kit.size(), 4112u);

    s.selection.CurrentDrumKit = 9;
    ASSERT_TRUE(CanLoadSingleDrumKit(s));
    ASSERT_TRUE(ReadSingleDrumKitFile(s, folder.File("kit.t_d")));
    EXPECT_EQ(rig.Kit(9), kit);
    s.selection.CurrentDrumKit = s.model.LastUserKit + 1;
    EXPECT_FALSE(CanLoadSingleDrumKit(s));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// Saved as .dkb (the kits joined) and as .syx (a dump of all kits), a bank loads back whole.
TEST_F(DrumKitsWindow, ABankSavedInEitherFormLoadsBackWhole) {
    for (int k = 0; k <= s.model.LastUserKit; ++k) {
        for (long b = 1; b <= 4112; b += 97) SetByte(rig.Kit(k), b, (k * 31 + b) % 128);
        PutSpan(rig.Kit(k), 1, PadName("Bank kit " + std::to_string(k)));
    }
    s.EditorMemory.DrumKitsPresent = true;
    const std::vector<Bytes> saved(s.EditorMemory.DrumKitStore.begin(),
                                   s.EditorMemory.DrumKitStore.begin() + 24);
    for (const char* name : {"kits.dkb", "kits.SYX"}) {
        auto plan = PrepareSave(s, s.EditorMemory, 0, SaveDrumKits);
        ASSERT_TRUE(plan);
        ASSERT_TRUE(FinishSave(s, s.EditorMemory, *plan, folder.File(name)));
        for (int k = 0; k <= s.model.LastUserKit; ++k) rig.Kit(k) = MakeBlankDrumKit();
        ASSERT_TRUE(LoadDrumKitBankFile(s, folder.File(name))) << name;
        for (int k = 0; k <= s.model.LastUserKit; ++k) ASSERT_EQ(rig.Kit(k), saved[k]) << name << k;
        EXPECT_EQ(s.EditorMemory.DrumKitFileName, folder.File(name));
    }
    EXPECT_EQ(folder.Get("kits.dkb").size(), 98688u);
    EXPECT_EQ(folder.Get("kits.SYX"), BuildAllDrumKitsDump(s.model.SysExHeader, folder.Get("kits.dkb")));
    EXPECT_TRUE(recorder.messages.empty());
}

// A bank file of another length, or a dump that is not one of all kits, is refused in one
// line that names the cause and leaves every kit as it was.
TEST_F(DrumKitsWindow, ARefusedBankFileChangesNoKitAndSaysWhy) {
    const Bytes block = Bytes(98688, '\x11');
    const Bytes dump = BuildAllDrumKitsDump(s.model.SysExHeader, block);
    Bytes otherKind = dump;
    SetByte(otherKind, 5, SysExFunction::ArpPatternDump);
    Bytes otherMaker = dump;
    PutSpan(otherMaker, 1, MakeBytes({0xF0, 0x41, 0x10, 0x42}));
    Bytes oneKit = dump;
    SetByte(oneKit, 6, 1);
    Bytes highByte = dump;
    SetByte(highByte, 100, 0x91);
    const std::string lengths = "; a drum kit bank file has 98,688 or 112,796";
    const std::vector<std::tuple<const char*, Bytes, std::string>> files = {
        {"23 kits", Bytes(98688 - 4112, '\x11'), "94,576 bytes" + lengths},
        {"a byte more", Bytes(98689, '\x11'), "98,689 bytes" + lengths},
        {"no F7", GetSpan(dump, 1, 112795) + Bytes(1, '\0'), "its dump does not end with F7"},
        {"pattern dump", otherKind,
         "it begins F0 42 30 63 69, not the System Exclusive header of this instrument family "
         "(F0 42 3n 63 52)"},
        {"another maker", otherMaker,
         "it begins F0 41 10 42 52, not the System Exclusive header of this instrument family "
         "(F0 42 3n 63 52)"},
        {"one kit's dump", oneKit, "its dump is not one of the whole bank (byte 6 is 01)"},
        {"status byte in the data", highByte,
         "its dump holds the status byte 91 at byte 100, inside its data"},
        {"empty", Bytes(), "0 bytes" + lengths},
    };
    const auto before = s.EditorMemory.DrumKitStore;
    for (const auto& [what, content, why] : files) {
        recorder.messages.clear();
        folder.Put("bad.dkb", content);
        EXPECT_FALSE(LoadDrumKitBankFile(s, folder.File("bad.dkb"))) << what;
        EXPECT_TRUE(s.EditorMemory.DrumKitStore == before) << what;
        EXPECT_EQ(recorder.messages, std::vector<std::string>{"The file " + folder.File("bad.dkb") +
                                                              " is not loaded: " + why + "."})
            << what;
    }
    EXPECT_TRUE(s.EditorMemory.DrumKitFileName.empty());
}

// The window's activation puts the instrument into Global mode for the kit edits, once, though a
// drag of its title bar activates it twice; every way out of the window puts it back into the
// mode in force, once. The exit image goes back to program edit, where a mode switch on the way
// has told the instrument already.
TEST_F(DrumKitsWindow, LeavingTheWindowPutsTheInstrumentBackIntoTheModeInForce) {
    struct Case {
        int mode;
        bool toProgramEdit;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {ModeProgramEdit, true, {ModeGlobal, ModeProgramEdit}},
        {ModeProgramEdit, false, {ModeGlobal, ModeProgramEdit}},
        {ModeCombinationEdit, false, {ModeGlobal, ModeCombinationEdit}},
        {ModeCombinationEdit, true, {ModeGlobal, ModeProgramEdit}},
    };
    for (const Case& c : cases) {
        s.CurrentMode = c.mode;
        rig.InMode(c.mode);
        std::vector<int> shown;
        s.hooks.ShowProgramModeWindow = [&shown](CoreState& st, int mode) {
            shown.push_back(mode);
            // The mode switch on the way tells the instrument itself.
            if (st.CurrentMode != mode) SendModeChange(st, mode);
            st.CurrentMode = mode;
        };
        rig.transport.ClearSent();
        DrumKitsWindowActivated(s);
        DrumKitsWindowActivated(s);
        DrumKitsWindowLeft(s, c.toProgramEdit);
        std::vector<int> sent;
        for (const Bytes& m : rig.transport.Sent())
            if (GetByte(m, 5) == SysExFunction::ModeChange) sent.push_back(GetByte(m, 6));
        EXPECT_EQ(sent, c.sent) << c.mode << " " << c.toProgramEdit;
        EXPECT_EQ(shown, c.toProgramEdit ? std::vector<int>{ModeProgramEdit} : std::vector<int>{});
    }
}

// The kit list opens on the current kit where it lists that kit: the INT list holds the user
// kits, the GM list the GM kits after them.
TEST_F(DrumKitsWindow, TheKitListNamesTheCurrentKitOnlyWhereItListsIt) {
    const int gm = s.model.LastUserKit + 1;
    const struct {
        int tag, kit, entry;
    } cases[] = {
        {0, 0, 0},      {0, s.model.LastUserKit, s.model.LastUserKit},
        {0, gm, -1},    {1, gm, 0},
        {1, gm + 2, 2}, {1, 3, -1},
    };
    for (const auto& c : cases) {
        s.drums.KitListTag = c.tag;
        s.selection.CurrentDrumKit = c.kit;
        EXPECT_EQ(DrumKitListEntryInUse(s), c.entry) << c.tag << " " << c.kit;
    }
}

}  // namespace
}  // namespace qorvane
