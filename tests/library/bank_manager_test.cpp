// What the Bank Manager's grids and menus show of a document, and how renames, copies, pastes,
// recent files and dropped files change it.
#include "library/bank_manager.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/files/save_dispatcher.h"
#include "library/all_data_file.h"
#include "library/bank_manager_transfer.h"
#include "library/pcg_import.h"
#include "library/trm_documents.h"
#include "support/in_memory_transport.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

struct BankManagerTest : ::testing::Test {
    BankManagerTest() {
        SetUpModel(state, "99");
        messages.Install(state);
        state.library.CurrentTrmDocument = 1;
        doc() = FilledTrmDocument(state, 900);
        for (int c = 0; c < 16; ++c) {
            PutSpan(doc().GlobalRecord, 329 + 16 * c, PadName("PrgCat " + std::to_string(c)));
            PutSpan(doc().GlobalRecord, 585 + 16 * c, PadName("CmbCat " + std::to_string(c)));
        }
    }
    SynthMemory& doc() { return state.library.TrmDocuments[1]; }
    AppState state;
    MessageRecorder messages;
};

TEST_F(BankManagerTest, GridsShowNumbersNamesAndTheCategoryByteModulo16) {
    SetByte(doc().ProgramStore[2][7], 111, 20);
    PutSpan(doc().ProgramStore[2][7], 1, PadName("Warm Pad"));
    SetByte(doc().CombinationStore[0][0], 119, 33);
    TrmGridContent programs = TrmProgramRows(state, doc(), 2);
    ASSERT_EQ(programs.rows.size(), 128u);
    EXPECT_TRUE(programs.present);
    EXPECT_EQ(programs.rows[7].number, "007");
    EXPECT_EQ(programs.rows[127].number, "127");
    EXPECT_EQ(programs.rows[7].name, PadName("Warm Pad"));
    EXPECT_EQ(programs.rows[7].category, PadName("PrgCat 4"));
    EXPECT_EQ(TrmCombinationRows(state, doc(), 0).rows[0].category, PadName("CmbCat 1"));

    doc().LastUserKit = 9;
    EXPECT_EQ(TrmDrumKitRows(state, doc()).rows.size(), 10u);
    EXPECT_EQ(TrmPatternRows(state, doc()).rows.size(), 216u);
    TrmGridContent global = TrmGlobalRows(doc());
    ASSERT_EQ(global.rows.size(), 35u);
    EXPECT_EQ(global.rows[0].name, "  Program Category");
    EXPECT_EQ(global.rows[16].name, PadName("PrgCat 15"));
    EXPECT_EQ(global.rows[17].name, "");
    EXPECT_EQ(global.rows[18].name, "  Combi Category");
    EXPECT_EQ(global.rows[19].name, PadName("CmbCat 0"));

    // A removed part keeps its rows, and its categories still come from the kept global data.
    doc().ProgramBankPresent[2] = false;
    doc().GlobalPresent = false;
    programs = TrmProgramRows(state, doc(), 2);
    EXPECT_FALSE(programs.present);
    EXPECT_EQ(programs.rows[7].category, PadName("PrgCat 4"));
}

TEST_F(BankManagerTest, BankDKeepsTheCombinationFramesCaptionAndBank) {
    SelectTrmBank(state, doc(), 2);
    EXPECT_EQ(state.library.bankManager.ProgramFrameCaption, "Program Bank C");
    EXPECT_EQ(state.library.bankManager.CombinationFrameCaption, "Combination Bank C");
    SelectTrmBank(state, doc(), 3);
    EXPECT_EQ(doc().CurrentProgramBank, 3);
    EXPECT_EQ(state.library.bankManager.ProgramFrameCaption, "Program Bank D");
    EXPECT_EQ(state.library.bankManager.CombinationFrameCaption, "Combination Bank C");
    EXPECT_EQ(doc().CurrentCombinationBank, 2);
    EXPECT_FALSE(state.library.bankManager.CombinationBankShown);
    SelectTrmBank(state, doc(), 0);
    EXPECT_TRUE(state.library.bankManager.CombinationBankShown);

    TrmBankMenu menu = TrmProgramMenu(state, doc());
    EXPECT_EQ(menu.save.caption, "&Save Program Bank A As");
    EXPECT_EQ(menu.remove.caption, "&Remove Program Bank A");
    EXPECT_TRUE(menu.send.enabled);
    doc().CombinationBankPresent[0] = false;
    EXPECT_FALSE(TrmCombinationMenu(state, doc()).save.enabled);
}

TEST_F(BankManagerTest, RenamesStore16CharactersAndSayWhichGridsChange) {
    SelectTrmBank(state, doc(), 2);
    SelectTrmBank(state, doc(), 3);  // program bank D, combination bank C still shown
    EXPECT_EQ(RenameTrmItem(state, doc(), TrmProgramGrid, 4, "Pad"), TrmRefreshGrid(TrmProgramGrid));
    EXPECT_EQ(GetSpan(doc().ProgramStore[3][4], 1, 16), "Pad             ");
    RenameTrmItem(state, doc(), TrmPatternGrid, 2, "A name far longer than sixteen");
    EXPECT_EQ(GetSpan(doc().PatternStore[5 + 2], 1, 16), "A name far longe");
    EXPECT_EQ(doc().PatternStore[5 + 2].size(), 320u);

    // A combination category: the combination grid, for the bank it shows (C), fills again.
    EXPECT_EQ(RenameTrmItem(state, doc(), TrmGlobalGrid, 19 + 5, "Layers"),
              TrmRefreshGrid(TrmGlobalGrid) | TrmRefreshGrid(TrmCombinationGrid));
    EXPECT_EQ(GetSpan(doc().GlobalRecord, 585 + 80, 16), PadName("Layers"));
    EXPECT_EQ(doc().CurrentCombinationBank, 2);
    EXPECT_EQ(RenameTrmItem(state, doc(), TrmGlobalGrid, 1, "Keys"),
              TrmRefreshGrid(TrmGlobalGrid) | TrmRefreshGrid(TrmProgramGrid));
    EXPECT_EQ(GetSpan(doc().GlobalRecord, 329, 16), PadName("Keys"));
    // The headings and the empty row are no names.
    const Bytes global = doc().GlobalRecord;
    for (int row : {0, 17, 18}) EXPECT_EQ(RenameTrmItem(state, doc(), TrmGlobalGrid, row, "x"), 0u);
    EXPECT_EQ(doc().GlobalRecord, global);
}

TEST_F(BankManagerTest, CopyAndPasteGoThroughTheClipboards) {
    const Bytes pattern0 = doc().PatternStore[5];
    ASSERT_TRUE(CopyTrmGridItem(state, doc(), TrmPatternGrid, 0));
    TrmPopupMenu popup = TrmGridPopup(state, doc(), TrmPatternGrid, 3, "Row 3");
    EXPECT_EQ(popup.copyCaption, "&Copy Row 3");
    EXPECT_EQ(popup.pasteCaption, "&Paste " + GetSpan(pattern0, 1, 16));
    EXPECT_TRUE(popup.pasteEnabled);
    ASSERT_TRUE(PasteTrmGridItem(state, doc(), TrmPatternGrid, 3));
    EXPECT_EQ(doc().PatternStore[5 + 3], pattern0);

    // Nothing copied yet: Paste is offered disabled and does nothing.
    EXPECT_FALSE(TrmGridPopup(state, doc(), TrmProgramGrid, 0, "x").pasteEnabled);
    EXPECT_FALSE(PasteTrmGridItem(state, doc(), TrmProgramGrid, 0));
    // An empty cell is not copied, so the clipboard never takes the edited program instead.
    doc().ProgramStore[0][9].clear();
    EXPECT_FALSE(CopyTrmGridItem(state, doc(), TrmProgramGrid, 9));
    EXPECT_EQ(state.clipboards.ProgramClipboard.present, 0);
    ASSERT_TRUE(CopyTrmGridItem(state, doc(), TrmProgramGrid, 1));
    ASSERT_TRUE(PasteTrmGridItem(state, doc(), TrmProgramGrid, 9));
    EXPECT_EQ(doc().ProgramStore[0][9], doc().ProgramStore[0][1]);
    EXPECT_EQ(TrmGridPopup(state, doc(), TrmGlobalGrid, 0, "x").copyCaption, "&Copy Global");
}

TEST_F(BankManagerTest, RecentFilesShowTheirEndAndAMissingOneIsToldAndDropped) {
    const std::string sixty(60, 'p');
    EXPECT_EQ(RecentFileCaption(sixty), "..." + std::string(50, 'p'));
    EXPECT_EQ(RecentFileCaption(std::string(49, 'q')), std::string(49, 'q'));
    // Counted in characters: the cut never splits one of a UTF-8 name.
    std::string wide;
    for (int k = 0; k < 30; ++k) wide += "日本";
    EXPECT_EQ(RecentFileCaption(wide), "..." + wide.substr(wide.size() - 50 * 3));
    EXPECT_EQ(RecentFileCaption("/ü" + std::string(47, 'q')), "/ü" + std::string(47, 'q'));

    TempFolder folder;
    state.shell.RecentFilesList = {"/nowhere/a.tle", folder.File("b.tle")};
    EXPECT_FALSE(OpenRecentTrmFile(state, doc(), 0, {}));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Cannot find /nowhere/a.tle file\r\nReference will be removed."});
    EXPECT_EQ(state.shell.RecentFilesList, (std::vector<std::string>{folder.File("b.tle")}));

    // A file the reader refuses in its own words is told once.
    messages.messages.clear();
    folder.Put("b.tle", BuildTrmFile(state, doc()).substr(0, 5000));
    EXPECT_FALSE(OpenRecentTrmFile(state, doc(), 0, {}));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.at(0).rfind("This all-data file cannot be loaded: ", 0), 0u);
}

TEST_F(BankManagerTest, ARemovedBankIsMissingFromTheSavedFileAndTheContentsList) {
    doc().ProgramBankPresent[1] = false;
    doc().PatternsPresent = false;
    doc().AllDataFileName = "/songs/live.tle";
    const Bytes file = BuildTrmFile(state, doc());
    auto tag = [](int bank) { return Bytes("PrgBank I") + static_cast<char>(bank); };
    EXPECT_NE(file.find(tag(0)), Bytes::npos);
    EXPECT_EQ(file.find(tag(1)), Bytes::npos);
    EXPECT_NE(file.find(tag(2)), Bytes::npos);

    TrmContents contents = DescribeTrmDocument(state, doc());
    EXPECT_EQ(contents.programs,
              "Program Bank INT-A\r\nProgram Bank INT-C\r\nProgram Bank INT-D\r\n\r\n"
              "   Drum Kit Bank\r\n   Global Data\r\n");
    EXPECT_EQ(contents.combinations, "Combi Bank INT-A\r\nCombi Bank INT-B\r\nCombi Bank INT-C\r\n");
    EXPECT_EQ(contents.fileName, "/songs/live.tle");
}

// A PCG file that holds program bank A with 60 programs and combination bank B with one: those
// banks offer Remove but no Save or Send, and say why; a save that reaches them anyway is
// refused with the same words, and the all-data file is saved without them.
TEST_F(BankManagerTest, ABankThePcgFileHoldsShortOffersNoSaveOrSendAndSaysWhy) {
    PcgFileBuilder b;
    b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 128 * 352}, {"CBK1", 352}};
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, doc(), b.Global().Build()));
    const std::string programs = "holds only 60 programs: only a whole bank can be saved or sent";
    const std::string combinations =
        "holds only 1 combination: only a whole bank can be saved or sent";
    SelectTrmBank(state, doc(), 0);
    const TrmBankMenu shortPrograms = TrmProgramMenu(state, doc());
    EXPECT_EQ(shortPrograms.save.caption, "&Save Program Bank A As (" + programs + ")");
    EXPECT_EQ(shortPrograms.send.caption, "Send To (" + programs + ")");
    EXPECT_FALSE(shortPrograms.save.enabled || shortPrograms.send.enabled);
    EXPECT_TRUE(shortPrograms.remove.enabled);
    EXPECT_TRUE(TrmCombinationMenu(state, doc()).send.enabled);
    SelectTrmBank(state, doc(), 1);
    EXPECT_EQ(TrmProgramMenu(state, doc()).save.caption, "&Save Program Bank B As");
    EXPECT_TRUE(TrmProgramMenu(state, doc()).save.enabled);
    const TrmBankMenu shortCombinations = TrmCombinationMenu(state, doc());
    EXPECT_EQ(shortCombinations.send.caption, "Send To (" + combinations + ")");
    EXPECT_FALSE(shortCombinations.save.enabled || shortCombinations.send.enabled);

    EXPECT_FALSE(PrepareSave(state, doc(), 0, SaveProgramBank));
    EXPECT_FALSE(PrepareSave(state, doc(), 1, SaveCombinationBank));
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"Program Bank A " + programs + ".",
                                        "Combination Bank B " + combinations + "."}));

    // The all-data file leaves them out, so that reopened it holds no bank to send in their
    // place, and says so once it is written.
    messages.messages.clear();
    InstallTrmDocumentHooks(state);
    TempFolder folder;
    const auto plan = PrepareSave(state, doc(), 0, SaveAllData);
    ASSERT_TRUE(plan && FinishSave(state, doc(), *plan, folder.File("short.tle")));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Program Bank A " + programs +
                                       ". It was left out of the file." + state.NewLine +
                                       "Combination Bank B " + combinations +
                                       ". It was left out of the file."});
    SynthMemory reopened;
    ASSERT_TRUE(ReadAllDataImage(state, reopened, folder.Get("short.tle")));
    EXPECT_FALSE(reopened.ProgramBankPresent[0] || reopened.CombinationBankPresent[1]);
    EXPECT_TRUE(reopened.CombinationBankPresent[0] && reopened.GlobalPresent);
    EXPECT_EQ(JoinTrmProgramBank(state, reopened, 1), JoinTrmProgramBank(state, doc(), 1));

    // Removed, it is simply missing; taken whole in its place, it is saved like any other.
    SelectTrmBank(state, doc(), 0);
    doc().ProgramBankPresent[0] = false;
    EXPECT_EQ(TrmProgramMenu(state, doc()).save.caption, "&Save Program Bank A As");
    TakeEditorProgramBank(state.EditorMemory, doc(), 1, 0);
    EXPECT_TRUE(TrmProgramMenu(state, doc()).save.enabled);
    EXPECT_TRUE(PrepareSave(state, doc(), 0, SaveProgramBank));
}

// The same banks keep nothing in the rows after their records, which no save takes, and hold
// no item of the file there, only blanks: Paste and Copy are off there and say why; a paste, a
// copy, a rename or an audition that reaches such a row anyway changes nothing, sends nothing
// and is refused in one box; the rows they hold take all four. Their frames and the contents
// list say what they hold.
TEST_F(BankManagerTest, ABankThePcgFileHoldsShortTakesNoPasteCopyRenameOrAuditionAfterItsRecords) {
    PcgFileBuilder b;
    b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 128 * 352}, {"CBK1", 352}};
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, doc(), b.Global().Build()));
    // The audition's program goes out in a Program mode.
    InMemoryTransport transport;
    std::string error;
    ASSERT_TRUE(transport.OpenOutput(-1, error));
    state.link.Transport = &transport;
    state.CurrentMode = ModeProgramPlay;
    // From the whole banks: program bank B, combination bank A.
    SelectTrmBank(state, doc(), 1);
    ASSERT_TRUE(CopyTrmGridItem(state, doc(), TrmProgramGrid, 5));
    SelectTrmBank(state, doc(), 0);
    ASSERT_TRUE(CopyTrmGridItem(state, doc(), TrmCombinationGrid, 5));
    const struct {
        int bank, grid, row;
        std::string holds;  // what a row past the records says the bank holds; empty elsewhere
        std::string last;   // the last record such a bank holds
    } cases[] = {
        {0, TrmProgramGrid, 59, "", ""},
        {0, TrmProgramGrid, 60, "60 programs", "059"},
        {0, TrmProgramGrid, 103, "60 programs", "059"},
        {0, TrmCombinationGrid, 127, "", ""},
        {1, TrmProgramGrid, 127, "", ""},
        {1, TrmCombinationGrid, 0, "", ""},
        {1, TrmCombinationGrid, 1, "1 combination", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + std::to_string(c.grid) + " " +
                     std::to_string(c.row));
        messages.messages.clear();
        SelectTrmBank(state, doc(), c.bank);
        const bool goes = c.holds.empty();
        const bool program = c.grid == TrmProgramGrid;
        const auto why = [&](const std::string& done) {
            return "holds only " + c.holds + ": nothing can be " + done + " after " + c.last;
        };
        // One box per refusal, naming the bank; none where the row is used.
        const std::string bank =
            std::string(program ? "Program Bank " : "Combination Bank ") + char('A' + c.bank);
        const auto told = [&](const std::string& done) {
            EXPECT_EQ(messages.messages,
                      goes ? std::vector<std::string>{}
                           : std::vector<std::string>{bank + " " + why(done) + "."})
                << done;
            messages.messages.clear();
        };
        const auto items = [&](const SynthMemory& m) {
            return program ? m.ProgramStore : m.CombinationStore;
        };
        const auto record = [&] {
            return program ? CopyTrmProgram(state, doc(), c.bank, c.row)
                           : CopyTrmCombination(state, doc(), c.bank, c.row);
        };
        const auto clipped = [&] {
            return program ? state.clipboards.ProgramClipboard.items[0]
                           : state.clipboards.CombinationClipboard.items[0].record;
        };
        const TrmPopupMenu popup = TrmGridPopup(state, doc(), c.grid, c.row, "x");
        EXPECT_EQ(popup.pasteEnabled, goes);
        EXPECT_EQ(popup.pasteCaption.ends_with(" (" + why("pasted") + ")"), !goes)
            << popup.pasteCaption;
        EXPECT_EQ(popup.copyEnabled, goes);
        EXPECT_EQ(popup.copyCaption, goes ? "&Copy x" : "&Copy (" + why("copied") + ")");

        SynthMemory before = doc();
        EXPECT_EQ(PasteTrmGridItem(state, doc(), c.grid, c.row), goes);
        EXPECT_EQ(items(doc()) != items(before), goes);
        told("pasted");

        // A blank copied would paste over a real item: the clipboard keeps what it held.
        const Bytes held = clipped();
        EXPECT_EQ(CopyTrmGridItem(state, doc(), c.grid, c.row), goes);
        EXPECT_EQ(clipped(), goes ? record() : held);
        told("copied");

        before = doc();
        EXPECT_EQ(OpenTrmRename(state, doc(), c.grid, c.row), goes);
        told("renamed");
        EXPECT_EQ(RenameTrmItem(state, doc(), c.grid, c.row, "GHOST") != 0, goes);
        EXPECT_EQ(items(doc()) != items(before), goes);
        EXPECT_EQ(GetSpan(record(), 1, 16) == PadName("GHOST"), goes);
        told("renamed");

        if (!program) continue;
        // A blank sent as the program to play would replace what the instrument plays.
        transport.ClearSent();
        const Bytes playing = state.EditorMemory.CurrentProgramRecord;
        EXPECT_EQ(AuditionTrmProgram(state, c.row), goes);
        EXPECT_EQ(transport.Sent().empty(), !goes);
        EXPECT_EQ(state.EditorMemory.CurrentProgramRecord, goes ? record() : playing);
        told("auditioned");
    }

    SelectTrmBank(state, doc(), 1);
    EXPECT_EQ(TrmProgramFrameTitle(state, doc()), "Program Bank B");
    EXPECT_EQ(TrmCombinationFrameTitle(state, doc()), "Combination Bank B: 1 of 128 combinations");
    SelectTrmBank(state, doc(), 0);
    EXPECT_EQ(TrmProgramFrameTitle(state, doc()), "Program Bank A: 60 of 128 programs");
    const TrmContents contents = DescribeTrmDocument(state, doc());
    EXPECT_EQ(contents.programs, "Program Bank INT-A: 60 of 128 programs\r\nProgram Bank INT-B\r\n"
                                 "\r\n   Global Data\r\n");
    EXPECT_EQ(contents.combinations, "Combi Bank INT-A\r\nCombi Bank INT-B: 1 of 128 combinations\r\n");
    // Removed, it no longer counts; taken whole in its place, it takes a paste anywhere.
    doc().ProgramBankPresent[0] = false;
    EXPECT_EQ(TrmProgramFrameTitle(state, doc()), "Program Bank A");
    TakeEditorProgramBank(state.EditorMemory, doc(), 1, 0);
    EXPECT_TRUE(TrmGridPopup(state, doc(), TrmProgramGrid, 103, "x").pasteEnabled);
}

TEST_F(BankManagerTest, AFileRefusedWithTheReadersOwnWordsIsNotRefusedTwice) {
    Bytes wrongModel = BuildTrmFile(state, doc());
    wrongModel[11] = 42;  // the header's model code
    EXPECT_FALSE(OpenTrmFileContent(state, doc(), wrongModel));
    EXPECT_FALSE(OpenTrmFileContent(state, doc(), RandomBytes(1234, 5)));
    EXPECT_FALSE(OpenTrmFileContent(state, doc(), Bytes()));
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"This is not valid Dirodu TRM File!",
                                        "This File is not supported!\r\nNot loaded.",
                                        "This File is Empty!\r\nNot loaded."}));
}

TEST_F(BankManagerTest, ADroppedBankFileLoadsIntoTheShownBankOfItsGrid) {
    TempFolder folder;
    const Bytes bank = RandomBytes(56832, 8);
    folder.Put("bank.tpb", bank);
    SelectTrmBank(state, doc(), 2);
    TrmDropResult dropped =
        LoadDroppedTrmFile(state, doc(), folder.File("bank.tpb"), TrmProgramGrid, {});
    EXPECT_FALSE(dropped.allData);
    EXPECT_EQ(dropped.refresh, TrmRefreshGrid(TrmProgramGrid));
    EXPECT_EQ(doc().ProgramStore[2][1], GetSpan(bank, 445, 444));

    // The same file on the kit grid is no kit file; on the global grid the dialog is asked for.
    EXPECT_EQ(LoadDroppedTrmFile(state, doc(), folder.File("bank.tpb"), TrmDrumKitGrid, {}).refresh,
              0u);
    EXPECT_TRUE(
        LoadDroppedTrmFile(state, doc(), folder.File("bank.tpb"), TrmGlobalGrid, {}).askGlobal);

    // An all-data file cut to a bank file's length does not read whole: it goes into no bank,
    // and is told once.
    messages.messages.clear();
    const Bytes before = doc().ProgramStore[2][0];
    folder.Put("cut.tle", BuildTrmFile(state, doc()).substr(0, 56832));
    EXPECT_EQ(LoadDroppedTrmFile(state, doc(), folder.File("cut.tle"), TrmProgramGrid, {}).refresh,
              0u);
    EXPECT_EQ(doc().ProgramStore[2][0], before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].rfind("This all-data file cannot be loaded: ", 0), 0u);

    folder.Put("whole.tle", BuildTrmFile(state, doc()));
    EXPECT_TRUE(LoadDroppedTrmFile(state, state.library.TrmDocuments[0], folder.File("whole.tle"),
                                   TrmPatternGrid, {})
                    .allData);
}

}  // namespace
}  // namespace qorvane
