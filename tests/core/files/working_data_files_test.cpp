/*
 * Loads the working data files of a folder into the editor memory, changes memory or files, writes
 * back and compares both sides byte for byte. A load takes a file only at an exact length, raw or
 * in System Exclusive form, and otherwise falls back to initial records and moves the unreadable
 * file aside. The writers share one memory of what each file holds, which decides what the exit
 * writes, what waits after a failure and when a message is due. Files must therefore be placed
 * before the load, and edits made after it. A second AppState plays the next program start.
 */
#include "core/files/working_data_files.h"

#include "core/link/kit_pattern_receive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// A block in System Exclusive bank form, as the instrument dumps it and other tools save it.
Bytes SysExBankForm(int function, const Bytes& raw) {
    // The frame adds 9 bytes, 8 in front and F7 behind, around data packed seven bytes into eight.
    // A program bank of 56,832 bytes packs to 64,951 and so becomes a file of 64,960.
    return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x00, 0x01, 0x00}) +
           EnCodeDoziLargeData(raw) + MakeBytes({0xF7});
}

// The constructor loads nothing, so that each test can lay out its folder first and then call
// Load(). Messages are collected instead of shown, which lets a test count them as well as read
// them.
class WorkingDataFiles : public ::testing::Test {
  protected:
    WorkingDataFiles() {
        SetUpModel(state, "99");
        state.hooks.ShowMessage = [this](CoreState&, const std::string& text) {
            messages.push_back(text);
        };
    }

    void Load() { LoadWorkingDataFiles(state, folder.path()); }
    std::string Path(const std::string& name) const { return folder.File(name); }

    const std::vector<Bytes>& Programs(int bank) const {
        return state.EditorMemory.ProgramStore[static_cast<size_t>(bank)];
    }
    const std::vector<Bytes>& Combinations(int bank) const {
        return state.EditorMemory.CombinationStore[static_cast<size_t>(bank)];
    }
    // Positions 0 to 23 are the user kits, kept in tledrk.dat; 24 to 32 are the GM kits, which
    // come from romdrk.dat.
    const Bytes& Kit(int k) const {
        return state.EditorMemory.DrumKitStore[static_cast<size_t>(k)];
    }
    // The user patterns start at position 5, behind the presets, so user pattern 215 is at
    // position 220.
    const Bytes& UserPattern(int n) const {
        return state.EditorMemory.PatternStore[static_cast<size_t>(5 + n)];
    }

    AppState state;
    TempFolder folder;
    std::vector<std::string> messages;
};

TEST_F(WorkingDataFiles, NoFilesGiveInitialRecordsAndAnUneditedExitWritesNone) {
    Load();
    // Banks 0 to 3 get initial programs when their files are missing. Bank 4 does not: it stays
    // empty until a file for it is found.
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n) ASSERT_EQ(Programs(b)[n], MakeInitialProgram()) << b << n;
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            ASSERT_EQ(Combinations(b)[n], MakeInitialCombination()) << b << n;
    for (int n = 0; n <= 215; ++n) ASSERT_EQ(UserPattern(n), MakeInitialPattern()) << n;
    for (int k = 0; k <= 23; ++k) ASSERT_EQ(Kit(k), MakeBlankDrumKit()) << k;
    for (int g = 24; g <= 32; ++g) EXPECT_TRUE(Kit(g).empty()) << g;
    EXPECT_TRUE(Programs(4)[0].empty());  // the GM bank
    EXPECT_EQ(state.EditorMemory.GlobalRecord, MakeInitialGlobal());
    // The category names are 16 characters wide, padded with spaces, and are filled even though no
    // global file was there to supply them.
    EXPECT_EQ(state.ProgramCategoryNames[2], "Bell/Mallet     ");
    EXPECT_EQ(state.CombinationCategoryNames[2], "Bell/Mallet/Perc");

    // The next start gives the same without any file.
    EXPECT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(messages.empty());

    // One changed program makes its whole bank due, and only that bank: the file has all 128
    // records, 128 * 444 = 56,832 bytes.
    state.EditorMemory.ProgramStore[3][127] = RandomBytes(444, 30);
    EXPECT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"tleprg3.dat"});
    EXPECT_EQ(folder.Get("tleprg3.dat").size(), 56832u);
}

TEST_F(WorkingDataFiles, GlobalFileIsTakenOnlyAtItsExactLength) {
    Bytes global = MakeInitialGlobal();
    // The first program category name takes the 16 bytes from byte 329 of the global record,
    // counted from 1. A changed name there shows whether the file was taken.
    PutSpan(global, 329, "Own Category    ");
    for (size_t length : {849u, 851u, 0u}) {
        // A new state for each length, so that names or records left from the round before cannot
        // hide a wrong result.
        AppState fresh;
        SetUpModel(fresh, "99");
        Bytes file = global;
        // At 849 and 851 bytes the changed name is still in the file, so the refusal rests on the
        // length alone.
        file.resize(length, '\0');
        folder.Put("tleglb.dat", file);
        LoadWorkingDataFiles(fresh, folder.path());
        EXPECT_EQ(fresh.EditorMemory.GlobalRecord, MakeInitialGlobal()) << length;
        EXPECT_EQ(fresh.ProgramCategoryNames[0], "Keyboard        ") << length;
    }
    folder.Put("tleglb.dat", global);
    Load();
    EXPECT_EQ(state.EditorMemory.GlobalRecord, global);
    EXPECT_EQ(state.ProgramCategoryNames[0], "Own Category    ");
}

TEST_F(WorkingDataFiles, PatternFileInSysExFormIsLoadedAndRewrittenRaw) {
    Bytes block = RandomBytes(69120, 1);
    folder.Put("tlearp.dat", SysExBankForm(0x69, block));
    // 69,120 bytes are 9,874 groups of seven, packed to 78,992, and 2 bytes left over, packed to
    // 3. With the 9 bytes of the frame that makes 79,004.
    ASSERT_EQ(folder.Get("tlearp.dat").size(), 79004u);
    int refreshes = 0;
    state.hooks.RefreshPatternLists = [&](CoreState&) { ++refreshes; };

    Load();
    for (int n = 0; n <= 215; ++n) ASSERT_EQ(UserPattern(n), GetSpan(block, 1 + 320 * n, 320)) << n;
    EXPECT_TRUE(state.EditorMemory.PatternStore[4].empty());  // the presets are not touched
    // The load itself replaces the packed file by the raw block. Drum kit files are treated
    // differently and stay in the form they were found in.
    EXPECT_EQ(folder.Get("tlearp.dat"), block);
    // One refresh for the whole file, not one for each of its 216 patterns.
    EXPECT_EQ(refreshes, 1);
}

// A file of the wrong length (a crash, a full disk, a cut copy) or a dump not framed whole is
// never written over: it is moved aside to a free name, and one message says which data start
// from the initial records, why, and where the old file is.
TEST_F(WorkingDataFiles, AFileThatCannotBeReadIsMovedAsideAndToldOnce) {
    // One byte short of a raw program bank.
    const Bytes cut = RandomBytes(56831, 2);
    folder.Put("tleprg1.dat", cut);
    // The first name for a file moved aside is already taken, so the move has to go on to "-2" and
    // leave the older file alone.
    folder.Put("tleprg1.unreadable.dat", "an older one");
    Bytes kits = SysExBankForm(0x52, RandomBytes(98688, 3));
    // The length stays right and only the content is wrong: data bytes of a dump must be below 80
    // hex, so this one byte makes the dump unreadable.
    SetByte(kits, 1000, 0x80);
    folder.Put("tledrk.dat", kits);
    // A good bank beside the damaged files must still load; one unreadable file does not stop the
    // others.
    const Bytes other = RandomBytes(56832, 4);
    folder.Put("tleprg2.dat", other);

    Load();
    for (int n = 0; n < 128; ++n) ASSERT_EQ(Programs(1)[n], MakeInitialProgram()) << n;
    EXPECT_EQ(Kit(0), MakeBlankDrumKit());
    EXPECT_EQ(Programs(2)[0], GetSpan(other, 1, 444));
    // Both files are reported in a single message, the drum kits before the program bank.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "These working data could not be read and start from the initial records:\r\n"
              "The drum kits (its dump holds the status byte 80 at byte 1,000, inside its data): "
              "the old file is kept as " + Path("tledrk.unreadable.dat") + ".\r\n"
              "Program bank B (56,831 bytes; a program bank file has 56,832 or 64,960): the old "
              "file is kept as " + Path("tleprg1.unreadable-2.dat") + ".");
    EXPECT_EQ(folder.Get("tleprg1.unreadable-2.dat"), cut);
    EXPECT_EQ(folder.Get("tleprg1.unreadable.dat"), "an older one");
    EXPECT_EQ(folder.Get("tledrk.unreadable.dat"), kits);
    EXPECT_FALSE(folder.Exists("tleprg1.dat") || folder.Exists("tledrk.dat"));

    // Bank B edited: the exit writes it anew beside the old file; the next start is quiet.
    state.EditorMemory.ProgramStore[1][0] = RandomBytes(444, 5);
    // The old name is free after the move, so the new bank can be written there without touching
    // the copy kept aside.
    ASSERT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_EQ(GetSpan(folder.Get("tleprg1.dat"), 1, 444), state.EditorMemory.ProgramStore[1][0]);
    EXPECT_EQ(folder.Get("tleprg1.unreadable-2.dat"), cut);
    AppState next;
    SetUpModel(next, "99");
    next.hooks.ShowMessage = state.hooks.ShowMessage;
    LoadWorkingDataFiles(next, folder.path());
    // The collected messages are shared with the first state, so a count still at 1 means that the
    // second start added none. Files kept aside are not reported again.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WorkingDataFiles, AFileThatCannotBeReadNorMovedIsNeverWrittenInTheRun) {
    const Bytes cut = RandomBytes(849, 6);
    folder.Put("tleglb.dat", cut);
    folder.Put("tleglb.unreadable.dat", "taken");
    // Together with the plain name this takes all 100 names up to "-100", after which the load
    // gives up moving the file.
    for (int n = 2; n <= 100; ++n) folder.Put("tleglb.unreadable-" + std::to_string(n) + ".dat", "taken");
    Load();
    EXPECT_EQ(state.EditorMemory.GlobalRecord, MakeInitialGlobal());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The global settings (849 bytes; a global data file has 850): the "
                               "file " + Path("tleglb.dat") + " could not be moved aside (every "
                               "name for it is taken) and is not written in this run."),
              std::string::npos) << messages[0];

    state.EditorMemory.GlobalRecord = RandomBytes(850, 7);
    // The record now has its full 850 bytes, so the refusal comes from the failed move. The file
    // on disk is the only copy of the old data, and both the direct write and the exit must leave
    // it.
    EXPECT_FALSE(WriteGlobalDataFile(state, folder.path()));
    EXPECT_FALSE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_EQ(folder.Get("tleglb.dat"), cut);
    EXPECT_EQ(messages.size(), 1u);  // told at start, not again
}

// A second program sharing the folder keeps what it wrote while this run changed nothing of it;
// what this run changed, by an edit or by a dump, is written.
TEST_F(WorkingDataFiles, TheExitWritesOnlyWhatChangedInTheRun) {
    const Bytes ours = RandomBytes(98688, 8);
    folder.Put("tledrk.dat", ours);
    folder.Put("tleprg0.dat", RandomBytes(56832, 9));
    folder.Put("tlearp.dat", RandomBytes(69120, 10));
    Load();
    // Put in place after the load, as another program would do it. The memory now differs from the
    // disk although this run edited nothing.
    const Bytes theirs = RandomBytes(98688, 11);
    const Bytes theirPrograms = RandomBytes(56832, 12);
    folder.Put("tledrk.dat", theirs);
    folder.Put("tleprg0.dat", theirPrograms);

    // What counts is the change since this run last read or wrote the data, not the difference
    // from the disk; comparing with the disk would overwrite the other program's work.
    ASSERT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_EQ(folder.Get("tledrk.dat"), theirs);
    EXPECT_EQ(folder.Get("tleprg0.dat"), theirPrograms);
    // Sections that started from initial records get no file either.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"tlearp.dat", "tledrk.dat", "tleprg0.dat"}));

    // A global dump written at once is not written again at exit; an edit of a combination and of
    // a kit is.
    state.EditorMemory.GlobalRecord = RandomBytes(850, 13);
    ASSERT_TRUE(WriteGlobalDataFile(state, folder.path()));
    // Six bytes are no valid global, yet the exit leaves them: the write just before already
    // recorded this global as stored.
    folder.Put("tleglb.dat", "theirs");
    state.EditorMemory.CombinationStore[2][5] = RandomBytes(352, 14);
    state.EditorMemory.DrumKitStore[23] = RandomBytes(4112, 15);
    ASSERT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    EXPECT_EQ(folder.Get("tleglb.dat"), "theirs");
    // An edit of one kit writes all 24 from memory, so here the other program's kit file is
    // replaced as a whole.
    EXPECT_EQ(folder.Get("tledrk.dat"), JoinUserDrumKits(state));
    // Combination 5 starts at byte 1 + 5 * 352 = 1,761.
    EXPECT_EQ(GetSpan(folder.Get("tlecmb2.dat"), 1 + 5 * 352, 352),
              state.EditorMemory.CombinationStore[2][5]);
    EXPECT_EQ(folder.Get("tleprg0.dat"), theirPrograms);
    EXPECT_TRUE(messages.empty());
}

// A file removed while the program runs is written again by the next write that brings the same
// data, whole or one record, and by the exit, whatever the run remembers of its last write; the
// next start finds what the memory holds.
TEST_F(WorkingDataFiles, AFileRemovedWhileTheProgramRunsIsWrittenAgain) {
    const std::vector<std::string> names = {"tledrk.dat", "tlearp.dat", "tleprg2.dat",
                                            "tlecmb1.dat", "tleglb.dat"};
    folder.Put("tledrk.dat", RandomBytes(98688, 40));
    folder.Put("tlearp.dat", RandomBytes(69120, 41));
    folder.Put("tleprg2.dat", RandomBytes(56832, 42));
    folder.Put("tlecmb1.dat", RandomBytes(45056, 43));
    folder.Put("tleglb.dat", RandomBytes(850, 44));
    Load();
    const std::string f = folder.path();
    // Kits and patterns appear twice, since they have a writer for the whole file and one for a
    // single record. Both must bring the file back.
    const struct {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"tledrk.dat", [&] { return WriteDrumKitDataFile(state, f); }},
        {"tledrk.dat", [&] { return WriteDrumKitToDataFile(state, f, 7); }},
        {"tlearp.dat", [&] { return WritePatternDataFile(state, f); }},
        {"tlearp.dat", [&] { return WritePatternToDataFile(state, f, 100); }},
        {"tleprg2.dat", [&] { return WriteProgramBankDataFile(state, f, 2); }},
        {"tlecmb1.dat", [&] { return WriteCombinationBankDataFile(state, f, 1); }},
        {"tleglb.dat", [&] { return WriteGlobalDataFile(state, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The memory is not edited in this loop, so the file before its removal is exactly what
        // the write must produce. For the single-record writers this means the complete file, not
        // one record among zeros.
        const Bytes held = folder.Get(c.name);
        std::filesystem::remove(Path(c.name));
        EXPECT_TRUE(c.write());
        EXPECT_EQ(folder.Get(c.name), held);
    }
    std::vector<Bytes> held;
    for (const std::string& name : names) {
        held.push_back(folder.Get(name));
        std::filesystem::remove(Path(name));
    }
    // Nothing was edited since the last writes, so only the missing files themselves can make the
    // exit write them.
    EXPECT_TRUE(WriteChangedWorkingDataFiles(state, f));
    for (size_t n = 0; n < names.size(); ++n) EXPECT_EQ(folder.Get(names[n]), held[n]) << names[n];
    // Only the removed files return; the banks that never had a file still have none.
    EXPECT_EQ(folder.Entries().size(), names.size());
    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkingDataFiles, DrumKitFileInEitherFormOrBlankKits) {
    Bytes block = RandomBytes(98688, 3);
    // The same kits as 98,688 raw bytes and as a dump of 112,796 bytes: 112,787 packed and 9 of
    // frame.
    for (const Bytes& file : {block, SysExBankForm(0x52, block)}) {
        AppState fresh;
        SetUpModel(fresh, "99");
        folder.Put("tledrk.dat", file);
        LoadWorkingDataFiles(fresh, folder.path());
        for (int k = 0; k <= 23; ++k)
            ASSERT_EQ(fresh.EditorMemory.DrumKitStore[k], GetSpan(block, 1 + 4112 * k, 4112))
                << file.size() << " " << k;
        EXPECT_EQ(folder.Get("tledrk.dat"), file);  // start-up does not convert kits
    }
    // One byte below and above each accepted length, and the length of a single kit, which is not
    // taken as a file of kits.
    for (size_t length : {98687u, 98689u, 112795u, 112797u, 4112u}) {
        AppState fresh;
        SetUpModel(fresh, "99");
        folder.Put("tledrk.dat", RandomBytes(length, 4));
        LoadWorkingDataFiles(fresh, folder.path());
        for (int k = 0; k <= 23; ++k)
            ASSERT_EQ(fresh.EditorMemory.DrumKitStore[k], MakeBlankDrumKit()) << length << k;
    }
}

TEST_F(WorkingDataFiles, GmDrumKitsFillPositionsAfterTheUserKits) {
    // One byte short of the nine GM kits, 9 * 4,112 = 37,008. No part of it is used, and the
    // positions stay empty instead of getting blank kits.
    folder.Put("romdrk.dat", RandomBytes(37007, 5));
    Load();
    for (int g = 24; g <= 32; ++g) EXPECT_TRUE(Kit(g).empty());

    Bytes gm = RandomBytes(37008, 6);
    folder.Put("romdrk.dat", gm);
    Load();
    // GM kit g goes to position 24 + g, so the nine end at 32. The checks after the loop make sure
    // that neither neighbour, 33 or 23, is touched.
    for (int g = 0; g < 9; ++g) EXPECT_EQ(Kit(24 + g), GetSpan(gm, 1 + 4112 * g, 4112)) << g;
    EXPECT_TRUE(Kit(33).empty());
    EXPECT_EQ(Kit(23), MakeBlankDrumKit());
}

TEST_F(WorkingDataFiles, BankFilesInEitherFormOrInitialRecords) {
    Bytes programs = RandomBytes(56832, 7);
    Bytes gm = RandomBytes(56832, 8);
    Bytes combinations = RandomBytes(45056, 9);
    folder.Put("tleprg0.dat", programs);
    folder.Put("tleprg1.dat", SysExBankForm(0x4C, programs));
    // One byte short of the packed length 64,960; tlecmb1.dat below is one byte over the raw
    // length 45,056. Bank 3 gets no file at all.
    folder.Put("tleprg2.dat", RandomBytes(64959, 10));
    folder.Put("tleprg4.dat", gm);
    folder.Put("tlecmb0.dat", SysExBankForm(0x4D, combinations));
    folder.Put("tlecmb1.dat", RandomBytes(45057, 11));
    folder.Put("tlecmb2.dat", combinations);
    ASSERT_EQ(folder.Get("tleprg1.dat").size(), 64960u);
    // 45,056 bytes pack to 51,493, and the frame brings that to 51,502.
    ASSERT_EQ(folder.Get("tlecmb0.dat").size(), 51502u);
    std::vector<int> programGrids, combinationGrids;
    state.hooks.RefreshProgramBankGrid = [&](CoreState&, int b) { programGrids.push_back(b); };
    state.hooks.RefreshCombinationBankGrid = [&](CoreState&, int b) {
        combinationGrids.push_back(b);
    };

    Load();
    for (int n = 0; n < 128; ++n) {
        Bytes program = GetSpan(programs, 1 + 444 * n, 444);
        ASSERT_EQ(Programs(0)[n], program) << n;
        ASSERT_EQ(Programs(1)[n], program) << n;
        ASSERT_EQ(Programs(2)[n], MakeInitialProgram()) << n;
        ASSERT_EQ(Programs(3)[n], MakeInitialProgram()) << n;
        ASSERT_EQ(Programs(4)[n], GetSpan(gm, 1 + 444 * n, 444)) << n;
        Bytes combination = GetSpan(combinations, 1 + 352 * n, 352);
        ASSERT_EQ(Combinations(0)[n], combination) << n;
        ASSERT_EQ(Combinations(1)[n], MakeInitialCombination()) << n;
        ASSERT_EQ(Combinations(2)[n], combination) << n;
    }
    // The store has a cell behind the 128 programs, and a bank file must not spill into it.
    EXPECT_TRUE(Programs(4)[128].empty());
    // A grid is refreshed only for a bank that came from a file. Banks 2 and 3, filled with
    // initial programs, are not in the list.
    EXPECT_EQ(programGrids, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(combinationGrids, (std::vector<int>{0, 2}));

    // A dropped bank file: only banks that exist in the store are taken.
    EXPECT_TRUE(ReadProgramBankFile(state, Path("tleprg0.dat"), 20));
    // Bank numbers run from 0 to 20. The file is the one just accepted for bank 20, so only the
    // number can be the reason to refuse.
    EXPECT_FALSE(ReadProgramBankFile(state, Path("tleprg0.dat"), 21));
    EXPECT_FALSE(ReadProgramBankFile(state, Path("tleprg0.dat"), -1));
    EXPECT_FALSE(ReadCombinationBankFile(state, Path("tlecmb2.dat"), 21));
    EXPECT_FALSE(ReadCombinationBankFile(state, Path("missing.dat"), 0));
}

TEST_F(WorkingDataFiles, OneKitIntoAMissingFileLandsInAZeroBlock) {
    Load();
    Bytes kit = RandomBytes(4112, 12);
    state.EditorMemory.DrumKitStore[5] = kit;
    ASSERT_TRUE(WriteDrumKitToDataFile(state, folder.path(), 5));

    // With no file since the start, the single write lays down a zero block of full length and
    // puts only its own kit in. Kit 5 starts at 1 + 5 * 4,112 = 20,561; the blank kits held in
    // memory are not written along.
    Bytes expected(98688, '\0');
    PutSpan(expected, 20561, kit);
    Bytes file = folder.Get("tledrk.dat");
    EXPECT_EQ(file, expected);
    EXPECT_EQ(GetSpan(file, 20561, 4112), kit);
    // The first byte of kit 6, right behind the written one, checks that the kit did not run over
    // its end.
    EXPECT_EQ(GetSpan(file, 24673, 1), Bytes(1, '\0'));
}

TEST_F(WorkingDataFiles, OnePatternTouchesOnlyItsRecord) {
    Bytes block = RandomBytes(69120, 13);
    folder.Put("tlearp.dat", block);
    Load();
    Bytes pattern = RandomBytes(320, 14);
    // The last user pattern, to try the upper end of the range: its record starts at 1 + 215 * 320
    // = 68,801 and ends with the file.
    state.EditorMemory.PatternStore[5 + 215] = pattern;
    ASSERT_TRUE(WritePatternToDataFile(state, folder.path(), 215));

    Bytes file = folder.Get("tlearp.dat");
    ASSERT_EQ(file.size(), 69120u);
    EXPECT_EQ(GetSpan(file, 1, 68800), GetSpan(block, 1, 68800));
    EXPECT_EQ(GetSpan(file, 68801, 320), pattern);
}

TEST_F(WorkingDataFiles, OneRecordIntoASysExFormFileKeepsTheOtherRecords) {
    // Start-up accepts a kit file in System Exclusive form and leaves it as it is; writing one
    // kit into it must not lose the other 23.
    Bytes block = RandomBytes(98688, 15);
    folder.Put("tledrk.dat", SysExBankForm(0x52, block));
    Load();
    Bytes kit = RandomBytes(4112, 16);
    state.EditorMemory.DrumKitStore[3] = kit;
    ASSERT_TRUE(WriteDrumKitToDataFile(state, folder.path(), 3));
    Bytes expected = block;
    PutSpan(expected, 1 + 4112 * 3, kit);
    // The packed file becomes a raw one: the old kits are unpacked, kit 3 is replaced and the full
    // block is written back.
    EXPECT_EQ(folder.Get("tledrk.dat"), expected);

    // The same for a pattern file that arrived in that form after start-up.
    Bytes patterns = JoinUserPatterns(state);
    // This file holds other patterns than the memory does. The expected result is the memory's
    // patterns with number 7 replaced, so the late file's own records do not survive the write.
    folder.Put("tlearp.dat", SysExBankForm(0x69, RandomBytes(69120, 17)));
    Bytes pattern = RandomBytes(320, 18);
    state.EditorMemory.PatternStore[5 + 7] = pattern;
    ASSERT_TRUE(WritePatternToDataFile(state, folder.path(), 7));
    PutSpan(patterns, 1 + 320 * 7, pattern);
    EXPECT_EQ(folder.Get("tlearp.dat"), patterns);
}

TEST_F(WorkingDataFiles, SingleWritesOutsideTheUserRangeOrOfTheWrongLengthWriteNothing) {
    Load();
    // The record just past the user range gets a correct length, as does the pattern below, so
    // that the refusal can only come from the number.
    state.EditorMemory.DrumKitStore[24] = RandomBytes(4112, 19);
    state.EditorMemory.PatternStore[5 + 216] = RandomBytes(320, 20);
    EXPECT_FALSE(WriteDrumKitToDataFile(state, folder.path(), 24));
    EXPECT_FALSE(WriteDrumKitToDataFile(state, folder.path(), -1));
    EXPECT_FALSE(WritePatternToDataFile(state, folder.path(), 216));
    EXPECT_FALSE(WritePatternToDataFile(state, folder.path(), -1));
    // One byte short for the kit and one too many for the pattern: a record of the wrong length
    // would shift or damage its neighbours in a file of fixed-size records.
    state.EditorMemory.DrumKitStore[0] = RandomBytes(4111, 21);
    state.EditorMemory.PatternStore[5] = RandomBytes(321, 22);
    EXPECT_FALSE(WriteDrumKitToDataFile(state, folder.path(), 0));
    EXPECT_FALSE(WritePatternToDataFile(state, folder.path(), 0));
    EXPECT_FALSE(folder.Exists("tledrk.dat"));
    EXPECT_FALSE(folder.Exists("tlearp.dat"));

    state.EditorMemory.GlobalRecord = RandomBytes(849, 23);
    EXPECT_FALSE(WriteGlobalDataFile(state, folder.path()));
    EXPECT_FALSE(folder.Exists("tleglb.dat"));
    // These refusals show only in the return value; no message goes with them.
    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkingDataFiles, BankCellsThatAreNotWholeRecordsStillGiveALoadableFile) {
    Load();
    Bytes program = RandomBytes(444, 24);
    // Three kinds of broken cell: empty, 44 bytes short and 5 bytes too long. The bank file must
    // still come out at exactly 56,832 bytes, or the next start would not accept it.
    state.EditorMemory.ProgramStore[0][0].clear();
    state.EditorMemory.ProgramStore[0][1] = GetSpan(program, 1, 400);
    state.EditorMemory.ProgramStore[0][2] = program + "extra";
    ASSERT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));

    AppState next;
    SetUpModel(next, "99");
    LoadWorkingDataFiles(next, folder.path());
    const auto& bank = next.EditorMemory.ProgramStore[0];
    // An empty cell is written as an initial program, a short one is filled up with zeros and a
    // long one is cut to 444 bytes.
    EXPECT_EQ(bank[0], MakeInitialProgram());
    EXPECT_EQ(bank[1], GetSpan(program, 1, 400) + Bytes(44, '\0'));
    EXPECT_EQ(bank[2], program);
    EXPECT_EQ(bank[3], MakeInitialProgram());
}

TEST_F(WorkingDataFiles, MemorySurvivesToTheNextStartByteForByte) {
    Load();
    SynthMemory& memory = state.EditorMemory;
    // The seed moves on with each record, so two swapped records cannot compare as equal.
    unsigned seed = 100;
    // Only every third program is replaced, which leaves initial records between the random ones;
    // the combinations do the same in steps of five.
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; n += 3) memory.ProgramStore[b][n] = RandomBytes(444, seed++);
    for (int b = 0; b < 3; ++b)
        for (int n = 1; n < 128; n += 5) memory.CombinationStore[b][n] = RandomBytes(352, seed++);
    memory.GlobalRecord = RandomBytes(850, seed++);
    // Storing the record does not by itself bring the category names up to date. This call does,
    // and the names are compared with those of the next start at the end.
    ApplyGlobalRecord(state, memory.GlobalRecord);
    for (int k = 0; k <= 23; k += 2) memory.DrumKitStore[k] = RandomBytes(4112, seed++);

    ASSERT_TRUE(WriteChangedWorkingDataFiles(state, folder.path()));
    ASSERT_TRUE(WriteGlobalDataFile(state, folder.path()));
    ASSERT_TRUE(WriteDrumKitDataFile(state, folder.path()));
    // Fills the user patterns from one block, which the next line writes out whole.
    ASSERT_TRUE(SplitArpPatterns(state, RandomBytes(69120, seed++)));
    ASSERT_TRUE(WritePatternDataFile(state, folder.path()));
    // Single records written afterwards, as received ones are.
    memory.DrumKitStore[1] = RandomBytes(4112, seed++);
    // Comes after the write of the whole file, so the single kit has to be merged into a file that
    // already holds the others.
    ASSERT_TRUE(WriteDrumKitToDataFile(state, folder.path(), 1));
    memory.PatternStore[5 + 100] = RandomBytes(320, seed++);
    ASSERT_TRUE(WritePatternToDataFile(state, folder.path(), 100));

    AppState next;
    SetUpModel(next, "99");
    LoadWorkingDataFiles(next, folder.path());
    const SynthMemory& again = next.EditorMemory;
    for (int b = 0; b < 4; ++b) EXPECT_EQ(again.ProgramStore[b], memory.ProgramStore[b]) << b;
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(again.CombinationStore[b], memory.CombinationStore[b]) << b;
    EXPECT_EQ(again.GlobalRecord, memory.GlobalRecord);
    EXPECT_EQ(again.DrumKitStore, memory.DrumKitStore);
    EXPECT_EQ(again.PatternStore, memory.PatternStore);
    EXPECT_EQ(next.ProgramCategoryNames, state.ProgramCategoryNames);
}

// A file that cannot be written keeps its old content, and what was to be written is tried again
// at the next write. A write that fails with only what waits already (a record the file waits
// for) says nothing; one that brings something new tells its box, naming every file that waits,
// and so does the exit.
TEST_F(WorkingDataFiles, AFailedWriteLeavesTheOldFileAndIsTriedAgain) {
    Load();
    TempFolder other;
    // A path inside a folder that does not exist makes every write fail until the folder is
    // created.
    const std::string missing = other.File("no-such-folder");
    const auto namesEveryFile = [&](const std::string& told) {
        for (const char* name : {"prg0", "prg1", "prg2", "prg3", "cmb0", "cmb1", "cmb2", "glb",
                                 "drk", "arp"})
            EXPECT_NE(told.find(missing + "/tle" + name + ".dat: "), std::string::npos) << name;
    };
    // Nothing was edited, yet all ten files are due: what was loaded from one folder does not
    // count as stored in another.
    EXPECT_FALSE(WriteChangedWorkingDataFiles(state, missing));
    ASSERT_EQ(messages.size(), 1u);
    namesEveryFile(messages[0]);

    // Kit 0 is unchanged and its file is waiting already, so this failure adds nothing new and
    // stays silent.
    EXPECT_FALSE(WriteDrumKitToDataFile(state, missing, 0));
    EXPECT_EQ(messages.size(), 1u);
    // Flipping one bit makes the kit certain to differ from what waits, whatever its content was.
    state.EditorMemory.DrumKitStore[1][20] ^= 1;
    EXPECT_FALSE(WriteDrumKitToDataFile(state, missing, 1));
    ASSERT_EQ(messages.size(), 2u);
    namesEveryFile(messages[1]);
    // The exit reports the waiting files again although nothing new was added, since it is the
    // last chance to tell.
    EXPECT_FALSE(WriteChangedWorkingDataFiles(state, missing));
    ASSERT_EQ(messages.size(), 3u);
    namesEveryFile(messages[2]);

    // Once the folder is there, the next write, of one kit, writes everything that waited.
    std::filesystem::create_directory(missing);
    state.EditorMemory.DrumKitStore[0][20] ^= 1;
    EXPECT_TRUE(WriteDrumKitToDataFile(state, missing, 0));
    EXPECT_EQ(messages.size(), 3u);
    // Four program banks, three combination banks, the global, the kits and the patterns.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(missing),
                            std::filesystem::directory_iterator()),
              10);
    EXPECT_EQ(GetSpan(other.Get("no-such-folder/tledrk.dat"), 1, 4112), Kit(0));
    EXPECT_EQ(other.Get("no-such-folder/tleprg2.dat").size(), 56832u);
    EXPECT_TRUE(WriteChangedWorkingDataFiles(state, missing));  // nothing left to write

    // What cannot be replaced (a folder with a file stands at the name) keeps its content.
    std::filesystem::remove(Path("tleglb.dat"));
    std::filesystem::create_directory(Path("tleglb.dat"));
    // The file inside keeps the folder from being replaced or removed as an empty one, so the
    // write has to fail.
    folder.Put("tleglb.dat/old", "old");
    state.EditorMemory.GlobalRecord[0] ^= 1;  // a global the file does not hold yet
    EXPECT_FALSE(WriteGlobalDataFile(state, folder.path()));
    EXPECT_EQ(folder.Get("tleglb.dat/old"), "old");
    EXPECT_EQ(messages.size(), 4u);
}

TEST(FileWriter, ReplacesALongerFileExactly) {
    TempFolder folder;
    folder.Put("a.dat", Bytes(1000, 'x'));
    // Shorter than the old content, so nothing of the 1,000 bytes may remain. The zero byte and
    // the line feed check that the data are written as binary, neither cut off nor translated.
    ASSERT_TRUE(ReplaceFileContents(folder.File("a.dat"), MakeBytes({0x00, 0xFF, 0x0A})));
    EXPECT_EQ(folder.Get("a.dat"), MakeBytes({0x00, 0xFF, 0x0A}));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.dat"});  // nothing left beside it
    // Empty content is a valid write and must create an empty file.
    ASSERT_TRUE(ReplaceFileContents(folder.File("empty.dat"), Bytes()));
    EXPECT_TRUE(folder.Exists("empty.dat"));
    EXPECT_EQ(folder.Get("empty.dat"), Bytes());
}

}  // namespace
}  // namespace qorvane
