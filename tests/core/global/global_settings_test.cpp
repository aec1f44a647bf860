/*
 * Follows the global settings from edit to instrument and file. The setters limit a value and
 * change the record in EditorMemory; SendGlobalSettings then passes that record to the instrument
 * and to tleglb.dat, while receiving, loading and initializing replace it as a whole. Category
 * names are kept twice, in the record and in the state's name lists, and must stay in step. The
 * last test stands apart and checks which hook a menu tag selects.
 */
#include "core/global/global_settings.h"

#include <gtest/gtest.h>

#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "core/files/working_data_files.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// The system with its program folder and working data files, on line with the instrument.
struct GlobalRig : LinkRig {
    GlobalRig() {
        messages.Install(state);
        state.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(state);
        // The record is put in place directly and not through a send, so a test starts with no
        // message sent and no tleglb.dat in the folder.
        state.EditorMemory.GlobalRecord = MakeInitialGlobal();
        ApplyGlobalRecord(state, state.EditorMemory.GlobalRecord);
    }
    const Bytes& record() const { return state.EditorMemory.GlobalRecord; }

    TempFolder folder;
    MessageRecorder messages;
};

TEST(GlobalRecord, SignedBytesAndTheDisplayLimits) {
    Bytes record = MakeInitialGlobal();
    // Bytes 1 and 2 are signed: F6h is 246 - 256 = -10 and F4h is -12. Ten cents down from 440 Hz
    // is 440 * 2^(-10/1200) = 437.47.
    SetByte(record, 1, 0xF6);
    SetByte(record, 2, 0xF4);
    SetByte(record, 6, 40);
    SetByte(record, 7, 200);
    GlobalDisplay d = ReadGlobalDisplay(record);
    EXPECT_EQ(d.masterTune, -10);
    EXPECT_EQ(d.masterTuneText, "437.47 Hz");
    EXPECT_EQ(d.transpose, -12);
    // Limited to the last entry of the name list: 40 becomes 10 here and 200 becomes 11 below, so
    // the text lookup gets a valid index.
    EXPECT_EQ(d.footSwitchAssign, 10);
    EXPECT_EQ(d.footPedalAssign, 11);
    EXPECT_EQ(FootSwitchAssignText(d.footSwitchAssign), "CUE REPEAT CONTROL");

    SetByte(record, 1, 60);
    EXPECT_EQ(ReadGlobalDisplay(record).masterTune, 50);
    SetByte(record, 1, 0);
    EXPECT_EQ(ReadGlobalDisplay(record).masterTuneText, "440.00 Hz");
}

TEST(GlobalRecord, TheInitialRecordShows) {
    GlobalDisplay d = ReadGlobalDisplay(MakeInitialGlobal());
    EXPECT_EQ(d.masterTune, 0);
    EXPECT_EQ(d.transpose, 0);
    EXPECT_EQ(CurveText(d.velocityCurve), "4");
    EXPECT_EQ(CurveText(d.afterTouchCurve), "3");
    // Byte 5 = 18h: both auto arpeggiators on, polarities "+", convert position preMIDI.
    EXPECT_EQ(d.programAutoArp, 1);
    EXPECT_EQ(d.combinationAutoArp, 1);
    EXPECT_EQ(d.footSwitchPolarity + d.damperPolarity + d.convertPosition, 0);
    EXPECT_EQ(FootPedalAssignText(d.footPedalAssign), "OFF");
}

TEST(GlobalRecord, AssignNamesAreTheInstrumentsOwn) {
    ASSERT_EQ(FootSwitchAssignNames().size(), 11u);
    ASSERT_EQ(FootPedalAssignNames().size(), 12u);
    EXPECT_EQ(FootSwitchAssignNames()[2], "PORTAMENTO SW:CC#65");
    EXPECT_EQ(FootPedalAssignNames()[10], "MFX SEND  1:CC#93");
    EXPECT_EQ(FootPedalAssignNames()[11], "MFX SEND 2:CC#91");
    // Twelve names have the indexes 0 to 11; 12 yields an empty text instead of reading past the
    // list.
    EXPECT_EQ(FootPedalAssignText(12), "");
}

TEST(GlobalSettings, EditsChangeOnlyTheRecordUntilSentAndTheSendRewritesTheFile) {
    GlobalRig rig;
    SetGlobalMasterTune(rig.state, -3);
    SetGlobalTranspose(rig.state, 5);
    SetGlobalVelocityCurve(rig.state, 7);
    SetGlobalAfterTouchCurve(rig.state, 0);
    SetGlobalSwitchBit(rig.state, DamperPolarityBit, true);
    SetGlobalSwitchBit(rig.state, ProgramAutoArpBit, false);
    SetGlobalFootSwitchAssign(rig.state, 5);
    SetGlobalFootPedalAssign(rig.state, 11);
    RenameCategory(rig.state, false, 2, "Pianos");

    Bytes expected = MakeInitialGlobal();
    // Bytes 1 to 7 in record order: -3 is stored as FDh, and byte 5 goes from 18h to 12h because
    // the program arpeggiator bit 08h is cleared and the damper bit 02h is set.
    expected.replace(0, 7, MakeBytes({0xFD, 0x05, 0x07, 0x00, 0x12, 0x05, 0x0B}));
    // Program category names start at byte 329 with 16 bytes each, so name 2 is at 329 + 2 * 16 =
    // 361.
    PutSpan(expected, 361, PadName("Pianos"));
    EXPECT_EQ(rig.record(), expected);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(rig.folder.Exists("tleglb.dat"));
    EXPECT_NE(rig.instrument.memory.global, expected);

    SendGlobalSettings(rig.state);

    ASSERT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{BuildGlobalDump(rig.state.model.SysExHeader, expected)});
    EXPECT_EQ(rig.instrument.memory.global, expected);
    EXPECT_EQ(rig.folder.Get("tleglb.dat"), expected);
    EXPECT_EQ(rig.record(), expected);
    EXPECT_EQ(rig.state.ProgramCategoryNames[2], PadName("Pianos"));
}

TEST(GlobalSettings, SendOffLineStillLoopsBackAndWritesTheFile) {
    GlobalRig rig;
    rig.state.OffLineFlag = true;
    SetGlobalTranspose(rig.state, -7);
    SendGlobalSettings(rig.state);
    EXPECT_TRUE(rig.transport.Sent().empty());
    // -7 is stored as 256 - 7 = 249, or F9h; the file gets it though nothing went over the link.
    EXPECT_EQ(GetByte(rig.folder.Get("tleglb.dat"), 2), 0xF9);
}

TEST(GlobalSettings, EditsKeepTheirFieldsAndTheUnusedBits) {
    GlobalRig rig;
    // E0h sets the three top bits, which belong to no switch, and clears the five switches. Adding
    // 04h and 10h must then give F4h, with E0h still in place.
    SetByte(rig.state.EditorMemory.GlobalRecord, 5, 0xE0);
    SetGlobalSwitchBit(rig.state, ConvertPositionBit, true);
    SetGlobalSwitchBit(rig.state, CombinationAutoArpBit, true);
    EXPECT_EQ(GetByte(rig.record(), 5), 0xF4);
    SetGlobalSwitchBit(rig.state, ConvertPositionBit, false);
    EXPECT_EQ(GetByte(rig.record(), 5), 0xF0);

    // Values out of range are limited before they are stored: -80 becomes -50, which is the byte
    // 206.
    SetGlobalMasterTune(rig.state, -80);
    EXPECT_EQ(GetByte(rig.record(), 1), 256 - 50);
    SetGlobalTranspose(rig.state, 13);
    EXPECT_EQ(GetByte(rig.record(), 2), 12);
    SetGlobalVelocityCurve(rig.state, 9);
    EXPECT_EQ(GetByte(rig.record(), 3), 7);
    SetGlobalFootSwitchAssign(rig.state, 11);
    EXPECT_EQ(GetByte(rig.record(), 6), 10);
    EXPECT_EQ(GetByte(rig.record(), 8), 0);  // the byte the system leaves alone
}

TEST(GlobalSettings, RenamingPadsOrCutsAndUpdatesTheNameList) {
    GlobalRig rig;
    EXPECT_EQ(RenameCategory(rig.state, false, 2, "Pianos"), "Pianos          ");
    EXPECT_EQ(GetSpan(rig.record(), 361, 16), "Pianos          ");
    EXPECT_EQ(rig.state.ProgramCategoryNames[2], "Pianos          ");

    EXPECT_EQ(RenameCategory(rig.state, true, 15, "Twenty characters!!!"), "Twenty character");
    // Combination names start at 585, so name 15 takes bytes 825 to 840 and a longer text has to
    // be cut before byte 841.
    EXPECT_EQ(GetSpan(rig.record(), 585 + 16 * 15, 16), "Twenty character");
    EXPECT_EQ(rig.state.CombinationCategoryNames[15], "Twenty character");
    EXPECT_EQ(GetSpan(rig.record(), 841, 1), "\x7F");  // the audio inputs right after are kept

    Bytes before = rig.record();
    // If the number were not checked, program name 16 would land on 329 + 16 * 16 = 585, the first
    // combination name.
    EXPECT_EQ(RenameCategory(rig.state, false, 16, "Nowhere"), "");
    EXPECT_EQ(rig.record(), before);
}

TEST(GlobalSettings, InitializeRestoresTheDefaultsAndSendsThem) {
    GlobalRig rig;
    RenameCategory(rig.state, false, 0, "Mine");
    SetGlobalTranspose(rig.state, 3);

    InitializeGlobalSettings(rig.state);

    EXPECT_EQ(rig.record(), MakeInitialGlobal());
    EXPECT_EQ(rig.state.ProgramCategoryNames[0], "Keyboard        ");
    EXPECT_EQ(rig.instrument.memory.global, MakeInitialGlobal());
    EXPECT_EQ(rig.folder.Get("tleglb.dat"), MakeInitialGlobal());
}

TEST(GlobalSettings, ReceiveAsksTheInstrumentAndTakesItsAnswer) {
    GlobalRig rig;
    rig.instrument.FillMemory(5);
    ReceiveGlobalSettings(rig.state);
    ASSERT_EQ(rig.transport.Sent(),
              std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x0E, 0x00, 0xF7})});
    // The answer is taken in while pumping, so the record, the file and the name list have to be
    // compared after it.
    rig.Pump();
    EXPECT_EQ(rig.record(), rig.instrument.memory.global);
    EXPECT_EQ(rig.folder.Get("tleglb.dat"), rig.instrument.memory.global);
    EXPECT_EQ(rig.state.ProgramCategoryNames[0], GetSpan(rig.instrument.memory.global, 329, 16));
}

TEST(GlobalSettings, LoadTakesOnlyAWholeRecordAndSendsIt) {
    GlobalRig rig;
    // 850 is the record length of this model. The loaded bytes are taken unchanged, without the
    // limits that the setters apply.
    Bytes saved = RandomBytes(850, 9);
    rig.folder.Put("mine.gbl", saved);
    rig.folder.Put("short.gbl", Bytes(849, 'x'));

    EXPECT_FALSE(IsGlobalSettingsFileLength(rig.state, 849));
    EXPECT_FALSE(LoadGlobalSettingsFile(rig.state, rig.folder.File("short.gbl")));
    EXPECT_FALSE(LoadGlobalSettingsFile(rig.state, rig.folder.File("missing.gbl")));
    EXPECT_EQ(rig.record(), MakeInitialGlobal());
    EXPECT_TRUE(rig.transport.Sent().empty());

    EXPECT_TRUE(IsGlobalSettingsFileLength(rig.state, 850));
    ASSERT_TRUE(LoadGlobalSettingsFile(rig.state, rig.folder.File("mine.gbl")));
    EXPECT_EQ(rig.record(), saved);
    EXPECT_EQ(rig.instrument.memory.global, saved);
    EXPECT_EQ(rig.folder.Get("tleglb.dat"), saved);
}

TEST(GlobalSettings, SaveWritesTheRecordWhole) {
    GlobalRig rig;
    SetGlobalMasterTune(rig.state, 7);
    ASSERT_TRUE(SaveGlobalSettingsFile(rig.state, rig.folder.File("out.gbl")));
    EXPECT_EQ(rig.folder.Get("out.gbl"), rig.record());
    // A failed save returns false and leaves one message; the successful one before it adds none.
    EXPECT_FALSE(SaveGlobalSettingsFile(rig.state, rig.folder.File("no/such/folder/out.gbl")));
    EXPECT_EQ(rig.messages.messages.size(), 1u);
}

TEST(CategoryMenus, TheTagChoosesWhoseCategoryChanges) {
    AppState state;
    std::vector<std::string> calls;
    auto record = [&calls](const char* who) {
        // The inner function outlives this call, so it copies `who`; `calls` belongs to the test
        // and can be held by reference.
        return [&calls, who](CoreState&, int c) { calls.push_back(who + std::to_string(c)); };
    };
    Hooks& h = state.hooks;
    h.LibraryProgramChangeCategory = record("libP");
    h.PhantomProgramChangeCategory = record("phanP");
    h.SetProgramCategory = record("editP");
    h.LibraryCombinationChangeCategory = record("libC");
    h.PhantomCombinationChangeCategory = record("phanC");
    h.SetCombinationCategory = record("editC");

    ChooseProgramCategory(state, "l", 1);
    ChooseProgramCategory(state, "p", 2);
    ChooseProgramCategory(state, "", 3);
    ChooseCombinationCategory(state, "l", 4);
    ChooseCombinationCategory(state, "p", 5);
    ChooseCombinationCategory(state, "", 15);
    // An unknown tag and the categories 16 and -1 reach no hook, so nine calls leave six entries.
    ChooseProgramCategory(state, "x", 1);
    ChooseProgramCategory(state, "", 16);
    ChooseCombinationCategory(state, "", -1);

    EXPECT_EQ(calls, (std::vector<std::string>{"libP1", "phanP2", "editP3", "libC4", "phanC5",
                                               "editC15"}));
}

}  // namespace
}  // namespace qorvane
