// What the RIV Ezidivi shows of a PCG image and how its lines travel through the clipboards and
// to the instrument.
#include "library/riv_ezidivi.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/pcg_record_conversion.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

struct RivEzidivi : ::testing::Test {
    RivEzidivi() {
        messages.Install(rig.state);
        rig.transport.ClearSent();
    }
    AppState& state() { return rig.state; }
    Bytes Open(PcgFileBuilder b) {
        at.clear();
        Bytes file = b.Build(&at);
        EXPECT_TRUE(OpenPcgImage(rig.state, file));
        return file;
    }
    LinkRig rig;
    MessageRecorder messages;
    TempFolder folder;
    std::vector<long> at;
};

TEST_F(RivEzidivi, ListsNumberTheirLinesAndHideWhatTheImageLacks) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(2).Kits(8).Kits(4).Patterns(120).Global());
    state().library.SelectedPcgBank = 1;
    const PcgListContent programs = PcgListLines(state(), PcgProgramList);
    ASSERT_TRUE(programs.shown);
    ASSERT_EQ(programs.lines.size(), 128u);
    EXPECT_EQ(programs.lines[7], "007 " + GetSpan(file, at[1] + 7 * 444, 16));
    EXPECT_FALSE(PcgListLines(state(), PcgCombinationList).shown);

    const PcgListContent kits = PcgListLines(state(), PcgDrumKitList);
    ASSERT_EQ(kits.lines.size(), 12u);
    EXPECT_EQ(kits.lines[9], "09 " + GetSpan(file, at[3] + 4112, 16));
    EXPECT_EQ(kits.lines[10].substr(0, 3), "10 ");
    const PcgListContent patterns = PcgListLines(state(), PcgPatternList);
    ASSERT_EQ(patterns.lines.size(), 120u);
    EXPECT_EQ(patterns.lines[99].substr(0, 4), "099 ");
    EXPECT_EQ(patterns.lines[100].substr(0, 4), "100 ");

    const PcgListContent global = PcgListLines(state(), PcgGlobalList);
    ASSERT_EQ(global.lines.size(), 35u);
    EXPECT_EQ(global.lines[0], "  Program Category");
    EXPECT_EQ(global.lines[1], GetSpan(file, at[5] + 328, 16));
    EXPECT_EQ(global.lines[17], "");
    EXPECT_EQ(global.lines[18], "  Combi Category");
    EXPECT_EQ(global.lines[34], GetSpan(file, at[5] + 584 + 15 * 16, 16));
}

// One box for each refusal; a file with more banks than the window has slots opens, and the
// banks it leaves out are named.
TEST_F(RivEzidivi, OpeningTellsAnEmptyRefusedOrPartlyShownFileInOneBoxEach) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(1));
    folder.Put("empty.pcg", "");
    PcgFileBuilder other;
    other.product = 81;
    folder.Put("other.pcg", other.Programs(2).Build());
    EXPECT_FALSE(OpenPcgFile(state(), folder.File("empty.pcg")));
    EXPECT_FALSE(OpenPcgFile(state(), folder.File("other.pcg")));
    const std::string cannot = state().NewLine + "This file cannot be loaded.";
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"This PCG File is Empty!" + cannot,
                                        "This is not valid Dirodu PCG File!"}));
    EXPECT_EQ(state().library.PcgImage.FileData, file);

    messages.messages.clear();
    folder.Put("many.pcg", PcgFileBuilder{}.Programs(14).Build());
    EXPECT_TRUE(OpenPcgFile(state(), folder.File("many.pcg")));
    EXPECT_EQ(PcgBankPanelCount(state()), 13);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"The RIV Ezidivi has no place for the file's program "
                                       "bank N; it was left out."});
}

// A file that ends short of what its heads say opens with what stands before; its end and what
// the window leaves out share one box.
TEST_F(RivEzidivi, AFileEndingBetweenChunksOpensAndItsEndIsNamedInTheOneBox) {
    std::vector<long> where;
    const Bytes file = PcgFileBuilder{}.InContainers().Programs(14).Combinations(1).Build(&where);
    const long container = where[14] - 1 - 20 - 12;
    folder.Put("short.pcg", file.substr(0, static_cast<size_t>(container + 2)));
    EXPECT_TRUE(OpenPcgFile(state(), folder.File("short.pcg")));
    EXPECT_EQ(PcgBankPanelCount(state()), 13);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File is cut short: it ends at byte " +
                                       std::to_string(container + 2) +
                                       " inside an identifier (\"CM\"); what stands before is "
                                       "shown." + state().NewLine +
                                       "The RIV Ezidivi has no place for the file's program bank "
                                       "N; it was left out."});
}

// A bank the end of the file cuts is left out and named in the one box, with the banks beyond
// the window's slots; the banks before it are shown. A file with nothing else is refused.
TEST_F(RivEzidivi, ABankCutShortIsLeftOutAndNamedInTheOneBox) {
    std::vector<long> where;
    const Bytes many = PcgFileBuilder{}.Programs(15).Combinations(1).Build(&where);
    const long length = where[14] + 100;
    folder.Put("short.pcg", many.substr(0, static_cast<size_t>(length)));
    EXPECT_TRUE(OpenPcgFile(state(), folder.File("short.pcg")));
    EXPECT_EQ(PcgBankPanelCount(state()), 13);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File is cut short: it ends at byte " +
                                       std::to_string(length) +
                                       " inside its program bank O, at byte " +
                                       std::to_string(where[14] - 20) +
                                       ", which was left out; what stands before is shown." +
                                       state().NewLine +
                                       "The RIV Ezidivi has no place for the file's program bank "
                                       "N; it was left out."});

    messages.messages.clear();
    const Bytes whole = Open(PcgFileBuilder{}.Programs(1));
    ASSERT_EQ(CopyPcgLines(state(), PcgProgramList, {125}), 1);
    Bytes cut = whole;
    cut.resize(cut.size() - 100);
    folder.Put("cut.pcg", cut);
    EXPECT_FALSE(OpenPcgFile(state(), folder.File("cut.pcg")));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This PCG File cannot be loaded: its program bank at byte 33 "
                                       "runs past the end of the file."});
    EXPECT_EQ(state().library.PcgImage.FileData, whole);
    EXPECT_EQ(state().clipboards.ProgramClipboard.items[0], GetSpan(whole, at[0] + 125 * 444, 444));
}

TEST_F(RivEzidivi, JourneyTheAuditionPlaysTheClickedLineInTheProgramModesOnly) {
    const Bytes file = Open(PcgFileBuilder{}.Programs(2));
    state().library.SelectedPcgBank = 1;
    state().CurrentMode = ModeProgramEdit;
    rig.InMode(ModeProgramEdit);
    ASSERT_TRUE(AuditionPcgProgram(state(), 9));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentProgram, GetSpan(file, at[1] + 9 * 444, 444));

    rig.transport.ClearSent();
    state().CurrentMode = ModeSequencer;
    EXPECT_FALSE(AuditionPcgProgram(state(), 9));
    EXPECT_TRUE(rig.transport.Sent().empty());
}


// A bank the file holds with 60 programs (or with one combination) takes a paste only where every
// item lands on a record it holds: else nothing is written, the pop-up's Paste is off and says
// why, and a paste that comes anyway is refused in one box that says why and, for several
// items, that none was pasted. A whole bank still takes what fits below 128.
TEST_F(RivEzidivi, AShortBankTakesAPasteOnlyWhereEveryItemLandsOnItsRecords) {
    PcgFileBuilder b;
    b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 352}, {"CBK1", 128 * 352}};
    const Bytes file = Open(b);
    const std::string programs = "holds only 60 programs: nothing can be pasted after 059";
    const std::string combinations = "holds only 1 combination: nothing can be pasted after 000";
    const struct {
        int list, bank, row, count;
        std::string why;   // empty where the paste goes
        std::string more;  // what the box adds for several items
    } cases[] = {
        {PcgProgramList, 0, 55, 5, "", ""},
        {PcgProgramList, 0, 59, 1, "", ""},
        {PcgProgramList, 0, 56, 5, programs,
         " The 5 programs pasted at 056 would run to 060, so none was pasted."},
        {PcgProgramList, 0, 60, 1, programs, ""},
        {PcgProgramList, 0, 103, 1, programs, ""},
        {PcgProgramList, 1, 126, 5, "", ""},
        {PcgCombinationList, 0, 0, 1, "", ""},
        {PcgCombinationList, 0, 1, 1, combinations, ""},
        {PcgCombinationList, 0, 0, 2, combinations,
         " The 2 combinations pasted at 000 would run to 001, so none was pasted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " " + std::to_string(c.row) + " " +
                     std::to_string(c.count));
        ASSERT_TRUE(OpenPcgImage(state(), file));
        messages.messages.clear();
        // The items come from bank B, a whole bank of each.
        state().library.SelectedPcgBank = 1;
        std::vector<int> rows(static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) rows[static_cast<size_t>(i)] = 10 + i;
        ASSERT_EQ(CopyPcgLines(state(), c.list, rows), c.count);
        state().library.SelectedPcgBank = c.bank;
        const PcgPopupMenu popup = PcgListPopup(state(), c.list, c.row, {"line"});
        const bool goes = c.why.empty();
        EXPECT_EQ(popup.pasteEnabled, goes);
        EXPECT_EQ(popup.pasteCaption.ends_with(" (" + c.why + ")"), !goes) << popup.pasteCaption;
        EXPECT_EQ(PastePcgLines(state(), c.list, c.row), goes);
        EXPECT_EQ(state().library.PcgImage.FileData != file, goes);
        const std::string bank =
            c.list == PcgProgramList ? "Program Bank A " : "Combination Bank A ";
        EXPECT_EQ(messages.messages, goes ? std::vector<std::string>{}
                                          : std::vector<std::string>{bank + c.why + "." + c.more});
    }
}

}  // namespace
}  // namespace qorvane
