// Changing, writing and sending the RIV Ezidivi's PCG image: every write stays inside the located
// data ranges, saved files read back through the PCG reader, and parts reach the instrument only
// through `EditorMemory`.
#include "library/pcg_editing.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/app_state.h"
#include "core/files/working_data_files.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "core/model/model_layouts.h"
#include "library/pcg_file.h"
#include "library/pcg_record_conversion.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// The bytes of `now` that differ from `before`, as the 1-based range [first, last]; {0, 0} when
// none do.
std::pair<long, long> ChangedRange(const Bytes& before, const Bytes& now) {
    // Zero can mean "no difference" because real positions start at 1. Lengths beyond the shorter
    // input are not compared, so tests check sizes separately.
    long first = 0, last = 0;
    for (size_t i = 0; i < std::min(before.size(), now.size()); ++i)
        if (before[i] != now[i]) {
            // The first difference is kept while the last moves on: differences at indices 4 and 9
            // give {5, 10}, equal bytes between them included.
            if (first == 0) first = static_cast<long>(i) + 1;
            last = static_cast<long>(i) + 1;
        }
    return {first, last};
}

// A file dialog that answers from a script and then cancels.
struct ScriptedChooser {
    std::deque<std::string> answers;
    int asked = 0;
    // The returned function captures `this`, so the ScriptedChooser must outlive it. Each call
    // counts in `asked`, the final cancel included: two scripted files that are both turned down
    // make three.
    PcgFileChooser Chooser() {
        return [this](std::string& path) {
            ++asked;
            if (answers.empty()) return false;
            path = answers.front();
            answers.pop_front();
            return true;
        };
    }
};

// Shared setup for the PCG tests: editor memory with known random programs, a simulated
// instrument, a temporary program folder and a recorder for boxes. `Open` loads a built file, and
// tests compare the image with the bytes it returns.
struct PcgEditing : ::testing::Test {
    PcgEditing() {
        AppState& s = rig.state;
        // Working data files such as tledrk.dat are written under this folder, where tests read
        // them back through `folder`.
        s.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(s);
        InstallBulkReceiveHooks(s);
        InstallBulkTransmitHooks(s);
        messages.Install(s);
        // Stands in for the transmit window: it records the job and goes no further unless
        // `startTransmit` is set, so a test can tell a requested transmission from one that ran.
        s.hooks.ShowTransmitWindow = [this](CoreState& st, int job) {
            jobs.push_back(job);
            if (!startTransmit) return;
            OpenTransmitWindow(st, job);
            StartTransmitCommand(st, true);
        };
        // Each program gets its own seed, 1000 + b * 128 + n, so a record copied from the wrong
        // bank or number shows up. Bank 1, program 0 uses 1128.
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                s.EditorMemory.ProgramStore[b][n] = RandomBytes(444, 1000 + b * 128 + n);
        rig.instrument.FillMemory(31);
        // Drops anything sent during setup, so tests can count messages from zero.
        rig.transport.ClearSent();
    }
    AppState& state() { return rig.state; }
    const PcgImage& image() { return rig.state.library.PcgImage; }
    // Fills `at` with the 1-based start of each chunk's data, in the order the builder added them,
    // and returns the untouched file for later comparison. `at` is cleared first, since a test may
    // open more than one file.
    Bytes Open(PcgFileBuilder b) {
        at.clear();
        Bytes file = b.Build(&at);
        EXPECT_TRUE(OpenPcgImage(rig.state, file));
        return file;
    }

    TempFolder folder;
    LinkRig rig;
    MessageRecorder messages;
    std::vector<int> jobs;
    bool startTransmit = false;
    std::vector<long> at;
};

TEST_F(PcgEditing, AModelBankPutIntoAFiveInsertImageIsWidenedIntoThatBankOnly) {
    PcgFileBuilder b;
    // Product 80 stores a program in 540 bytes where editor memory uses 444, so a bank takes 128 *
    // 540 = 69120 bytes instead of 56832.
    b.product = 80;
    const Bytes file = Open(b.Programs(2).Combinations(1).Kits(24).Patterns(8).Global());
    ASSERT_TRUE(PutPcgProgramBank(state(), EditorProgramBankData(state(), 1)));
    const Bytes& now = image().FileData;
    // Must hold before `ChangedRange` is trusted, because that helper ignores any extra length.
    ASSERT_EQ(now.size(), file.size());
    const auto [first, last] = ChangedRange(file, now);
    EXPECT_GE(first, at[0]);
    EXPECT_LE(last, at[0] + 69120 - 1);
    for (int n : {0, 77, 127}) {
        Bytes wide;
        ConvertProgramRecordLayout(80, state().EditorMemory.ProgramStore[1][n], wide);
        EXPECT_EQ(GetSpan(now, at[0] + n * 540, 540), wide) << n;
    }
    // A put also refreshes the image's name list, which is held apart from the file bytes.
    EXPECT_EQ(image().ProgramNames[0][77], GetSpan(state().EditorMemory.ProgramStore[1][77], 1, 16));
}

TEST_F(PcgEditing, TheWholeFileSavedAfterAPutDiffersOnlyInsideThatBankAndReadsBack) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(3).Combinations(2).Kits(24).Patterns(4).Global());
    // The selected bank is the target: editor bank 2 goes into the file's second program bank,
    // whose data start at `at[1]`.
    state().library.SelectedPcgBank = 1;
    ASSERT_TRUE(PutPcgProgramBank(state(), EditorProgramBankData(state(), 2)));
    ScriptedChooser dialog{{folder.File("out.pcg")}};
    ASSERT_TRUE(SavePcgComponent(state(), PcgWholeFile, dialog.Chooser()));
    const Bytes saved = folder.Get("out.pcg");
    ASSERT_EQ(saved.size(), file.size());
    const auto [first, last] = ChangedRange(file, saved);
    EXPECT_GE(first, at[1]);
    EXPECT_LE(last, at[1] + 56832 - 1);

    // Opened again, the file holds the same parts where they were and the bank that was put.
    const PcgImage before = image();
    ASSERT_TRUE(OpenPcgImage(state(), saved));
    EXPECT_EQ(image().ProgramBankOffsets, before.ProgramBankOffsets);
    EXPECT_EQ(image().KitsPerDrumBank, before.KitsPerDrumBank);
    EXPECT_EQ(image().GlobalOffset, before.GlobalOffset);
    // `GetPcgProgram` reads from the selected bank, so the bank that was put must be selected
    // before comparing.
    state().library.SelectedPcgBank = 1;
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(GetPcgProgram(state(), n), state().EditorMemory.ProgramStore[2][n]) << n;
}

TEST_F(PcgEditing, WithoutAFileOrAPartNothingIsPutSavedOrSent) {
    ScriptedChooser dialog{{folder.File("x.tpb")}};
    EXPECT_FALSE(PutPcgProgramBank(state(), EditorProgramBankData(state(), 0)));
    EXPECT_FALSE(SavePcgComponent(state(), PcgProgramBank, dialog.Chooser()));
    EXPECT_EQ(LoadComponentFromFile(state(), 5, dialog.Chooser()), 0);
    EXPECT_FALSE(SEND_Component(state(), PcgGlobal, 0, 0));
    // One box for each of the four calls above. The dialog count of zero below shows that the
    // missing file is noticed before a path is asked for.
    EXPECT_EQ(messages.messages, std::vector<std::string>(4, "There is no PCG File Loaded!"));
    EXPECT_EQ(dialog.asked, 0);

    // A file whose bank the end cuts short is not opened, so nothing of it is saved or sent.
    messages.messages.clear();
    PcgFileBuilder b;
    b.Programs(1);
    Bytes cut = b.Build();
    // Leaves 56832 - 100 = 56732 bytes of the only bank, too few for 128 programs.
    cut.resize(cut.size() - 100);
    EXPECT_FALSE(OpenPcgImage(state(), cut));
    // A copy taken before the refused send, to show that it leaves the editor's first bank as it
    // was.
    const SynthMemory memory = state().EditorMemory;
    EXPECT_FALSE(SavePcgComponent(state(), PcgProgramBank, dialog.Chooser()));
    EXPECT_FALSE(SEND_Component(state(), PcgProgramBank, 0, 0));
    EXPECT_EQ(messages.messages, std::vector<std::string>(2, "There is no PCG File Loaded!"));
    EXPECT_EQ(state().EditorMemory.ProgramStore[0], memory.ProgramStore[0]);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(PcgEditing, FromFileTakesAFileByItsLengthAndAsksAgainForOthers) {
    Open(PcgFileBuilder{}.Programs(2).Combinations(1).Kits(24).Patterns(216).Global(850).Tail(4));
    state().library.SelectedPcgBank = 1;
    const Bytes bank = EditorProgramBankData(state(), 3);
    const Bytes sysEx = state().model.SysExHeader + MakeBytes({0x4C, 0x00, 0x01, 0x00}) +
                        EnCodeDoziBankData(bank) + MakeBytes({0xF7});
    // Packing turns 7 bytes into 8: 56832 bytes are 8118 full groups and 6 over, giving 64944 + 7
    // = 64951. Four header bytes, four more and the closing F7 make 64960.
    ASSERT_EQ(sysEx.size(), 64960u);
    folder.Put("bank.syx", sysEx);
    // The packed length of a pattern bank: 69120 bytes become 78995, and the same 9 framing bytes
    // give 79004. Here the length alone matters, not the content.
    folder.Put("patterns.syx", Bytes(79004, 'p'));
    // 216 patterns of 320 bytes, which is also 128 * 540, the length of a wide program bank. Under
    // "Program" this file is still turned down.
    folder.Put("patterns.ptb", RandomBytes(69120, 4));
    folder.Put("odd.tpb", Bytes(1000, 'x'));

    struct Case {
        int fileKind;
        std::vector<std::string> files;
        int put;
        int dialogs;
    };
    const std::vector<Case> cases = {
        {5, {"bank.syx"}, PcgProgramBank, 1},
        // The pattern file's System Exclusive form, an odd length, a pattern file under
        // "Program": the dialog again, until cancelled.
        {21, {"patterns.syx", "odd.tpb"}, 0, 3},
        {5, {"patterns.ptb"}, 0, 2},
        // A program bank chosen under "Combi Bank" still goes into the program bank.
        {7, {"odd.tpb", "bank.syx"}, PcgProgramBank, 2},
        {21, {"patterns.ptb"}, PcgPatterns, 1},
    };
    for (const Case& c : cases) {
        // The image carries over from case to case, so each one compares with its own starting
        // bytes.
        const Bytes before = image().FileData;
        ScriptedChooser dialog;
        for (const std::string& name : c.files) dialog.answers.push_back(folder.File(name));
        EXPECT_EQ(LoadComponentFromFile(state(), c.fileKind, dialog.Chooser()), c.put)
            << c.files.front();
        // A rejected file costs one more dialog, and a case that ends without a put has one
        // further call, the cancel.
        EXPECT_EQ(dialog.asked, c.dialogs) << c.files.front();
        if (c.put == 0) {
            EXPECT_EQ(image().FileData, before) << c.files.front();
        }
    }
    // Both cases that took bank.syx wrote editor bank 3 into the selected second bank, whichever
    // file kind was asked for.
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(GetPcgProgram(state(), n), state().EditorMemory.ProgramStore[3][n]) << n;
    EXPECT_EQ(GetPcgPattern(state(), 215), GetSpan(folder.Get("patterns.ptb"), 215 * 320 + 1, 320));
}

// A program bank file chosen under the kits' "From File" while the selected program bank is held
// short finds no room there: nothing is put, and one box says why.
TEST_F(PcgEditing, FromFileSaysABankHeldShortHasNoRoomForAWholeBank) {
    PcgFileBuilder b;
    // A bank of 60 programs, 26640 bytes, where a whole one needs 56832.
    b.chunks = {{"PBK1", 60 * 444}};
    Open(b.Kits(24));
    const Bytes before = image().FileData;
    folder.Put("bank.tpb", EditorProgramBankData(state(), 1));
    ScriptedChooser dialog{{folder.File("bank.tpb")}};
    EXPECT_EQ(LoadComponentFromFile(state(), 27, dialog.Chooser()), 0);
    EXPECT_EQ(image().FileData, before);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Program Bank A holds only 60 programs: the file has no "
                                       "room for a whole bank."});
}

TEST_F(PcgEditing, KitsRunFromTheFirstChunkIntoTheSecondAndStopAtItsEnd) {
    // `at[1]` and `at[2]` are the two kit chunks, with room for 16 kits each.
    const Bytes file = Open(PcgFileBuilder{}.Programs(1).Kits(16).Kits(16).Patterns(4).Global());
    ASSERT_EQ(image().KitsPerDrumBank[0], 16);
    ASSERT_EQ(image().KitsPerDrumBank[1], 16);
    Bytes kits;
    // 24 kits with different contents: numbers 0 to 15 belong in the first chunk and 16 to 23 in
    // the second.
    for (int k = 0; k < 24; ++k) kits += RandomBytes(4112, 50 + k);
    ASSERT_TRUE(PutPcgDrumKits(state(), kits));
    for (int k = 0; k < 24; ++k) EXPECT_EQ(GetPcgDrumKit(state(), k), GetSpan(kits, 1 + k * 4112, 4112)) << k;
    EXPECT_EQ(GetSpan(image().FileData, at[2], 16), GetSpan(kits, 1 + 16 * 4112, 16));
    // The second chunk has 16 places but receives 8 kits, so its last 8 must keep the file's own
    // bytes.
    EXPECT_EQ(GetSpan(image().FileData, at[2] + 8 * 4112, 8 * 4112), GetSpan(file, at[2] + 8 * 4112, 8 * 4112));
    // Kit 23 is entry 23 - 16 = 7 of the second chunk.
    EXPECT_EQ(image().DrumKitNames[1][7], GetSpan(kits, 1 + 23 * 4112, 16));
    // Kit 32 lies beyond both chunks: nothing to get or put.
    EXPECT_TRUE(GetPcgDrumKit(state(), 32).empty());
    // The data passed are more than long enough, so the refusal comes from the kit number.
    EXPECT_FALSE(PutPcgDrumKit(state(), 32, kits));
    EXPECT_EQ(image().FileData.size(), file.size());
}

TEST_F(PcgEditing, TheSelectedBankIsSavedAsABankDumpOrRawAndPatternsRefuseTheDumpForm) {
    PcgFileBuilder b;
    b.product = 80;
    const Bytes file = Open(b.Programs(2).Kits(24).Patterns(216).Global());
    state().library.SelectedPcgBank = 1;
    // Answers are used in order, one per save: the bank as a dump, the bank raw, the refused
    // patterns, then the global. The upper-case extension still selects the dump form.
    ScriptedChooser dialog{{folder.File("b.SYX"), folder.File("b.tpb"), folder.File("p.syx"),
                            folder.File("g.syx")}};
    ASSERT_TRUE(SavePcgComponent(state(), PcgProgramBank, dialog.Chooser()));
    ASSERT_TRUE(SavePcgComponent(state(), PcgProgramBank, dialog.Chooser()));
    EXPECT_FALSE(SavePcgComponent(state(), PcgPatterns, dialog.Chooser()));
    ASSERT_TRUE(SavePcgComponent(state(), PcgGlobal, dialog.Chooser()));

    const Bytes raw = folder.Get("b.tpb");
    // Saved in the 444-byte layout although this file holds 540-byte programs: 128 * 444 = 56832.
    ASSERT_EQ(raw.size(), 56832u);
    for (int n : {0, 127}) {
        Bytes narrow;
        ConvertProgramRecordLayout(99, GetSpan(file, at[1] + n * 540, 540), narrow);
        EXPECT_EQ(GetSpan(raw, 1 + n * 444, 444), narrow);
    }
    const Bytes dump = folder.Get("b.SYX");
    ASSERT_EQ(dump.size(), 64960u);
    EXPECT_EQ(GetSpan(dump, 1, 8), state().model.SysExHeader + MakeBytes({0x4C, 0x00, 0x01, 0x00}));
    EXPECT_EQ(GetByte(dump, 64960), 0xF7);
    // Decoding the dump gives exactly the raw save, so both forms carry the same bank.
    EXPECT_EQ(DecodePcgComponentFile(PcgProgramBank, dump), raw);
    EXPECT_FALSE(folder.Exists("p.syx"));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"SYX format is not supported right now in RIV Ezidivi!"});
    // The global is written as its plain 850 bytes even under a .syx name. The single box above
    // belongs to the patterns.
    EXPECT_EQ(folder.Get("g.syx"), GetSpan(file, at[4], 850));
}

TEST_F(PcgEditing, PutsAndSavesNeverPassTheEndOfTheFile) {
    // The last kit chunk ends the file.
    const Bytes file = Open(PcgFileBuilder{}.Programs(1).Kits(24));
    ASSERT_EQ(image().KitsPerDrumBank[0], 24);
    // 24 kits of 4112 bytes fill the chunk exactly, so one byte too many would lengthen the file.
    ASSERT_TRUE(PutPcgDrumKits(state(), Bytes(98688, 'k')));
    // One byte short of a kit is refused. The next line puts a whole one at the last place, where
    // an overrun would show.
    ASSERT_FALSE(PutPcgDrumKit(state(), 23, Bytes(4111, 'k')));
    ASSERT_TRUE(PutPcgDrumKit(state(), 23, Bytes(4112, 'z')));
    EXPECT_EQ(image().FileData.size(), file.size());
    EXPECT_EQ(GetPcgDrumKit(state(), 23), Bytes(4112, 'z'));
    ScriptedChooser dialog{{folder.File("all.pcg"), folder.File("kits.dkb")}};
    ASSERT_TRUE(SavePcgComponent(state(), PcgWholeFile, dialog.Chooser()));
    ASSERT_TRUE(SavePcgComponent(state(), PcgDrumKits, dialog.Chooser()));
    EXPECT_EQ(folder.Get("all.pcg").size(), file.size());
    const Bytes kits = folder.Get("kits.dkb");
    ASSERT_EQ(kits.size(), 98688u);
    EXPECT_EQ(GetSpan(kits, 23 * 4112 + 1, 4112), Bytes(4112, 'z'));
}

TEST_F(PcgEditing, ABankPutWritesOnlyInsideThatBanksData) {
    // A stray identifier 8 bytes before bank A.
    PcgFileBuilder b;
    b.Programs(2);
    b.chunks[0].gapBefore = 8;
    at.clear();
    Bytes file = b.Build(&at);
    // A bank's head takes the 20 bytes before its data, so this writes into the start of the
    // 8-byte gap ahead of that head.
    PutSpan(file, at[0] - 20 - 8, "PBK1");
    ASSERT_TRUE(OpenPcgImage(state(), file));

    ASSERT_TRUE(PutPcgProgramBank(state(), Bytes(56832, 'p')));
    const auto [first, last] = ChangedRange(file, image().FileData);
    EXPECT_GE(first, at[0]);
    EXPECT_LE(last, at[0] + 56831);
    // Taken after the first put, so the second comparison sees the changes to bank B alone.
    const Bytes afterA = image().FileData;
    state().library.SelectedPcgBank = 1;
    ASSERT_TRUE(PutPcgProgramBank(state(), Bytes(56832, 'q')));
    const auto [firstB, lastB] = ChangedRange(afterA, image().FileData);
    EXPECT_GE(firstB, at[1]);
    EXPECT_LE(lastB, at[1] + 56831);
}

TEST_F(PcgEditing, TheGlobalIsPutWhicheverBankIsSelectedAndOnlyWhole) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(2).Combinations(2).Global().Tail(1));
    state().library.SelectedPcgBank = 1;
    // The global needs 850 bytes. One fewer is refused, while the 900 below are accepted and cut
    // to the first 850.
    EXPECT_FALSE(PutPcgGlobal(state(), Bytes(849, 'g')));
    const Bytes global = RandomBytes(900, 8);
    ASSERT_TRUE(PutPcgGlobal(state(), global));
    EXPECT_EQ(image().GlobalData, GetSpan(global, 1, 850));
    // The last changed byte is the global's 850th, so the tail byte after it is untouched.
    EXPECT_EQ(ChangedRange(file, image().FileData).second, at[4] + 849);
    EXPECT_EQ(image().FileData.size(), file.size());
}

// ---- Sending ----

TEST_F(PcgEditing, JourneySendToReplacesEditorBankAEvenWhenCancelledAndTheInstrumentsWhenConfirmed) {
    PcgFileBuilder b;
    b.product = 80;
    const Bytes file = Open(b.Programs(2).Combinations(1).Global());
    state().library.SelectedPcgBank = 1;
    messages.answers.push_back({0, -1});
    // Returns true although the question is cancelled: the selected bank is already in editor bank
    // A by then, and the cancel stops just the transmission.
    ASSERT_TRUE(SEND_Component(state(), PcgProgramBank, 1, 0));
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Send bank to " + state().model.ModelName + "?");
    Bytes narrow;
    for (int n = 0; n < 128; ++n) {
        // The file holds 540-byte programs. Converting with 99 gives the 444-byte form that editor
        // memory and the instrument hold.
        ConvertProgramRecordLayout(99, GetSpan(file, at[1] + n * 540, 540), narrow);
        ASSERT_EQ(state().EditorMemory.ProgramStore[0][n], narrow) << n;
    }
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(rig.transport.Sent().empty());

    // Lets the hook open and start the transmission. With no scripted answer left, the question
    // counts as confirmed.
    startTransmit = true;
    ASSERT_TRUE(SEND_Component(state(), PcgProgramBank, 1, 0));
    EXPECT_EQ(jobs, std::vector<int>{0x4C});
    // The instrument receives the bank while the rig is pumped, so its memory is compared
    // afterwards.
    rig.Pump();
    for (int n = 0; n < 128; ++n) {
        ConvertProgramRecordLayout(99, GetSpan(file, at[1] + n * 540, 540), narrow);
        ASSERT_EQ(rig.instrument.memory.programs[0][n], narrow) << n;
    }
}

TEST_F(PcgEditing, JourneyTheGlobalGoesAsAGlobalDumpAndLoopsBack) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(1).Global().Tail(2));
    ASSERT_TRUE(SEND_Component(state(), PcgGlobal, 0, 0));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // The fifth byte tells the kind of dump: 0x51 here, against 0x4C in a program bank's dump.
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x51);
    EXPECT_EQ(state().EditorMemory.GlobalRecord, GetSpan(file, at[1], 850));
    // Program category names start 328 bytes into the global, 16 bytes each, so number 3 lies 48
    // bytes further on. Sending refreshes these names as well as the global record.
    EXPECT_EQ(state().ProgramCategoryNames[3], GetSpan(file, at[1] + 328 + 48, 16));
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.global, GetSpan(file, at[1], 850));
}

TEST_F(PcgEditing, KitsAndPatternsSentAreFittedIntoEditorMemoryAndItsWorkingFiles) {
    // Counts on either side of what the editor holds: 10 kits for 24 places, and 300 patterns for
    // 216 user places.
    Open(PcgFileBuilder{}.Programs(1).Kits(10).Patterns(300).Global());
    // Both questions are cancelled, yet editor memory and the working files are still replaced.
    messages.answers = {{0, -1}, {0, -1}};
    ASSERT_TRUE(SEND_Component(state(), PcgDrumKits, 0, 0));
    ASSERT_TRUE(SEND_Component(state(), PcgPatterns, 0, 0));
    EXPECT_EQ(state().EditorMemory.DrumKitStore[9], GetPcgDrumKit(state(), 9));
    // The first place past the file's 10 kits is filled with a blank kit instead of keeping its
    // old content.
    EXPECT_EQ(state().EditorMemory.DrumKitStore[10], MakeBlankDrumKit());
    // User patterns start at index 5, so the last of the 216 taken lands at index 220.
    EXPECT_EQ(state().EditorMemory.PatternStore[5 + 215], GetPcgPattern(state(), 215));
    // The files hold full sets whatever the PCG supplied: 24 * 4112 = 98688 bytes of kits, and 216
    // * 320 = 69120 of patterns.
    EXPECT_EQ(folder.Get("tledrk.dat").size(), 98688u);
    EXPECT_EQ(folder.Get("tlearp.dat").size(), 69120u);
    EXPECT_TRUE(jobs.empty());
}

}  // namespace
}  // namespace qorvane
