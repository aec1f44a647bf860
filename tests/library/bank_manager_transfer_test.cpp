// The Bank Manager's copy-and-send: a document's parts go into `EditorMemory` first, and reach
// the simulated instrument only through the transmit window or the global sender.
#include "library/bank_manager_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/working_data_files.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/model/initial_records.h"
#include "library/bank_manager.h"
#include "library/pcg_import.h"
#include "library/trm_documents.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"
#include "support/unwritable_folder.h"

namespace qorvane {
namespace {

struct BankManagerTransfer : ::testing::Test {
    BankManagerTransfer() {
        AppState& s = rig.state;
        s.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(s);
        InstallBulkReceiveHooks(s);
        InstallBulkTransmitHooks(s);
        messages.Install(s);
        // The transmit window: opened for its job and started at once, paced by the
        // instrument's acknowledgements.
        s.hooks.ShowTransmitWindow = [this](CoreState& st, int job) {
            jobs.push_back({job, st.bulk.transmit.Tag});
            if (!startTransmit) return;
            OpenTransmitWindow(st, job);
            StartTransmitCommand(st, true);
        };
        s.library.CurrentTrmDocument = 1;
        Document() = FilledTrmDocument(s, 500);
        rig.instrument.FillMemory(31);
        rig.transport.ClearSent();
    }
    SynthMemory& Document() { return rig.state.library.TrmDocuments[1]; }

    struct Job {
        int code;
        std::string tag;
        bool operator==(const Job&) const = default;
    };
    TempFolder folder;
    LinkRig rig;
    MessageRecorder messages;
    std::vector<Job> jobs;
    bool startTransmit = false;
};

TEST_F(BankManagerTransfer, ABankGoesIntoTheTargetBankAndIsSentAsThatBankOnlyWhenConfirmed) {
    AppState& s = rig.state;
    ASSERT_TRUE(SendTrmItem(s, 6, 1, 3));
    for (int n = 0; n < 128; ++n) ASSERT_EQ(s.EditorMemory.ProgramStore[3][n], Document().ProgramStore[1][n]);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Send bank to " + rig.state.model.ModelName + "?");
    EXPECT_TRUE(messages.questions[0].modal);
    EXPECT_EQ(jobs, (std::vector<Job>{{76, "3"}}));

    // Cancelled: the bank stays copied, nothing is sent.
    messages.answers.push_back({0, -1});
    ASSERT_TRUE(SendTrmItem(s, 8, 2, 0));
    EXPECT_EQ(s.EditorMemory.CombinationStore[0][127], Document().CombinationStore[2][127]);
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(BankManagerTransfer, AMissingPartIsToldAndNothingIsCopied) {
    AppState& s = rig.state;
    const SynthMemory before = s.EditorMemory;
    EXPECT_FALSE(SendTrmItem(s, 6, 4, 0));
    Document().DrumKitsPresent = false;
    EXPECT_FALSE(SendTrmItem(s, 28, 0, 0));
    EXPECT_EQ(messages.messages, (std::vector<std::string>{
                                     "Cannot send to GM Bank",
                                     "There is no Drumkit Data in current TRM!"}));
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(s.EditorMemory.ProgramStore[0], before.ProgramStore[0]);
    EXPECT_EQ(s.EditorMemory.DrumKitStore, before.DrumKitStore);
}

// A bank the PCG file holds short, filled up to 128 records, would empty the instrument's
// records after those it holds, and the working file's with them. It is not sent: sent on its
// own it is refused with why, and Transfer All to Editor leaves it out and says so in its one
// question, while the whole banks beside it go.
TEST_F(BankManagerTransfer, ABankThePcgFileHoldsShortIsNeverSentNorTransferred) {
    AppState& s = rig.state;
    PcgFileBuilder b;
    b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 128 * 352}, {"CBK1", 352}};
    ASSERT_TRUE(ReadPcgIntoTrmDocument(s, Document(), b.Build()));
    s.EditorMemory.ProgramStore[0] = FilledTrmDocument(s, 700).ProgramStore[0];
    const SynthMemory before = s.EditorMemory;
    const auto written = [&](const char* name) { return std::filesystem::exists(folder.File(name)); };
    const std::string programs =
        "Program Bank A holds only 60 programs: only a whole bank can be saved or sent.";
    EXPECT_FALSE(SendTrmItem(s, 6, 0, 2));
    EXPECT_EQ(messages.messages, std::vector<std::string>{programs});
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(s.EditorMemory.ProgramStore[2], before.ProgramStore[2]);
    EXPECT_FALSE(written("tleprg2.dat"));

    startTransmit = true;
    TransferAllToEditor(s);
    rig.Pump();
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text,
              programs + " It was left out." + s.NewLine +
                  "Combination Bank B holds only 1 combination: only a whole bank can be saved or "
                  "sent. It was left out." + s.NewLine + "Dump all Data to " + s.model.ModelName +
                  "?");
    EXPECT_EQ(s.EditorMemory.ProgramStore[0], before.ProgramStore[0]);
    EXPECT_EQ(s.EditorMemory.CombinationStore[1], before.CombinationStore[1]);
    EXPECT_FALSE(written("tleprg0.dat") || written("tlecmb1.dat"));
    EXPECT_EQ(folder.Get("tleprg1.dat"), JoinTrmProgramBank(s, Document(), 1));
    // The dump of everything brings the instrument the editor's own bank A.
    EXPECT_EQ(jobs.size(), 1u);
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(rig.instrument.memory.programs[0][n], before.ProgramStore[0][n]) << n;
    EXPECT_EQ(rig.instrument.memory.programs[1][0], Document().ProgramStore[1][0]);
}

TEST_F(BankManagerTransfer, CancellingTheGlobalQuestionStillAppliesItsCategoryNames) {
    AppState& s = rig.state;
    PutSpan(Document().GlobalRecord, 329 + 16 * 2, PadName("Strings"));
    PutSpan(Document().GlobalRecord, 585, PadName("Split"));
    messages.answers.push_back({0, -1});
    ASSERT_TRUE(SendTrmItem(s, 18, 0, 0));
    EXPECT_EQ(messages.questions.at(0).text, "Send Global to " + rig.state.model.ModelName + "?");
    EXPECT_EQ(s.ProgramCategoryNames[2], PadName("Strings"));
    EXPECT_EQ(s.CombinationCategoryNames[0], PadName("Split"));
    EXPECT_EQ(s.EditorMemory.GlobalRecord, Document().GlobalRecord);
    EXPECT_TRUE(rig.transport.Sent().empty());

    // Confirmed, the global dump goes out at once and loops back.
    ASSERT_TRUE(SendTrmItem(s, 18, 0, 0));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x51);
}

TEST_F(BankManagerTransfer, FewerKitsThanTheModelHoldsAreFilledWithBlankKits) {
    AppState& s = rig.state;
    Document().LastUserKit = 9;
    messages.answers.push_back({0, -1});
    ASSERT_TRUE(SendTrmItem(s, 28, 0, 0));
    for (int k = 0; k < 10; ++k) EXPECT_EQ(s.EditorMemory.DrumKitStore[k], Document().DrumKitStore[k]);
    for (int k = 10; k < 24; ++k) EXPECT_EQ(s.EditorMemory.DrumKitStore[k], MakeBlankDrumKit()) << k;
    // The working file holds 24 whole kits, so the next start reads them all.
    EXPECT_EQ(folder.Get("tledrk.dat").size(), 98688u);
}

TEST_F(BankManagerTransfer, TransferAllCopiesEveryPartAndSendsNothingWhenTheLastQuestionIsCancelled) {
    AppState& s = rig.state;
    Document().CombinationBankPresent[2] = false;
    messages.answers.push_back({0, -1});
    TransferAllToEditor(s);
    // One question only: the parts were copied without asking.
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].text, "Dump all Data to " + rig.state.model.ModelName + "?");
    EXPECT_FALSE(s.library.bankManager.TransferBatch);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(s.EditorMemory.ProgramStore[b][77], Document().ProgramStore[b][77]);
    EXPECT_EQ(s.EditorMemory.CombinationStore[1][5], Document().CombinationStore[1][5]);
    EXPECT_NE(s.EditorMemory.CombinationStore[2][5], Document().CombinationStore[2][5]);
    EXPECT_EQ(s.EditorMemory.DrumKitStore[23], Document().DrumKitStore[23]);
    EXPECT_EQ(s.EditorMemory.PatternStore[5 + 215], Document().PatternStore[5 + 215]);
    EXPECT_EQ(s.EditorMemory.GlobalRecord, Document().GlobalRecord);
    EXPECT_EQ(folder.Get("tledrk.dat"), JoinTrmDrumKits(s, Document()));
    EXPECT_EQ(folder.Get("tlearp.dat").size(), 69120u);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(BankManagerTransfer, APartSentOnItsOwnIsInItsWorkingFileWhateverTheAnswer) {
    AppState& s = rig.state;
    for (const int answer : {0, -1}) {
        SCOPED_TRACE(answer);
        Document() = FilledTrmDocument(s, 900 + static_cast<unsigned>(answer));
        messages.answers.assign(3, {answer, -1});
        ASSERT_TRUE(SendTrmItem(s, 6, 1, 3));
        ASSERT_TRUE(SendTrmItem(s, 8, 2, 0));
        ASSERT_TRUE(SendTrmItem(s, 18, 0, 0));
        EXPECT_EQ(folder.Get("tleprg3.dat"), JoinTrmProgramBank(s, Document(), 1));
        EXPECT_EQ(folder.Get("tlecmb0.dat"), JoinTrmCombinationBank(s, Document(), 2));
        EXPECT_EQ(folder.Get("tleglb.dat"), Document().GlobalRecord);
    }
}

TEST_F(BankManagerTransfer, WhatATransferWroteIsNotWrittenAgainByTheSendsThatFollow) {
    startTransmit = true;
    TransferAllToEditor(rig.state);
    // Each file was written once by the transfer; a marker in its place shows any later write,
    // such as one per kit or pattern as the transmit sends them, or one for the global dump
    // looped back when the global is sent.
    const std::vector<std::string> files = folder.Entries();
    ASSERT_EQ(files.size(), 10u);
    for (const std::string& name : files) folder.Put(name, Bytes(folder.Get(name).size(), 'm'));
    rig.Pump();
    ASSERT_TRUE(rig.instrument.memory.HoldsUserDataOf(Document()));
    ASSERT_TRUE(SendTrmItem(rig.state, 18, 0, 0));
    ASSERT_EQ(GetByte(rig.transport.Sent().back(), 5), 0x51);
    // Nor does the same transfer again; but a file removed meanwhile it writes again.
    std::filesystem::remove(folder.File("tledrk.dat"));
    std::filesystem::remove(folder.File("tleprg2.dat"));
    messages.answers.push_back({0, -1});
    TransferAllToEditor(rig.state);
    for (const std::string& name : files) {
        if (name == "tledrk.dat" || name == "tleprg2.dat") continue;
        EXPECT_EQ(folder.Get(name), Bytes(folder.Get(name).size(), 'm')) << name;
    }
    EXPECT_EQ(folder.Get("tledrk.dat"), JoinTrmDrumKits(rig.state, Document()));
    EXPECT_EQ(folder.Get("tleprg2.dat"), JoinTrmProgramBank(rig.state, Document(), 2));
}

// On a full or a read-only folder the transfer leaves every old file whole and tells, in one box
// before its question, every file it could not write; so does a part sent on its own after it,
// naming the files that still wait too. The next write writes them all.
TEST_F(BankManagerTransfer, TransferAllOnAnUnwritableFolderTellsOneBoxAndKeepsTheOldFiles) {
    AppState& s = rig.state;
    for (const auto way : {UnwritableFolder::Way::Full, UnwritableFolder::Way::ReadOnly}) {
        SCOPED_TRACE(way == UnwritableFolder::Way::Full ? "full" : "read-only");
        Document() = FilledTrmDocument(s, 600);
        messages.answers.push_back({0, -1});
        TransferAllToEditor(s);
        const std::vector<std::string> files = folder.Entries();
        ASSERT_EQ(files.size(), 10u);
        std::vector<Bytes> old;
        for (const std::string& name : files) old.push_back(folder.Get(name));
        messages.messages.clear();
        messages.questions.clear();

        Document() = FilledTrmDocument(s, 601);
        std::vector<size_t> toldAtQuestion;
        s.hooks.AskConfirmation = [&, ask = s.hooks.AskConfirmation](
                                      CoreState& st, const std::string& text, bool modal,
                                      bool cancel, bool check, QuestionForm form) {
            toldAtQuestion.push_back(messages.messages.size());
            ask(st, text, modal, cancel, check, form);
        };
        messages.answers.push_back({0, -1});
        {
            UnwritableFolder unwritable(folder.path(), way);
            TransferAllToEditor(s);
            // A part sent on its own meets a file that waits already, with what it brings.
            messages.answers.push_back({0, -1});
            ASSERT_TRUE(SendTrmItem(s, 6, 1, 1));
        }
        messages.Install(s);
        EXPECT_EQ(toldAtQuestion, (std::vector<size_t>{1, 2}));
        ASSERT_EQ(messages.messages.size(), 2u);
        for (const std::string& told : messages.messages)
            for (const std::string& name : files)
                EXPECT_NE(told.find(folder.File(name) + ": "), std::string::npos) << name;
        EXPECT_EQ(folder.Entries(), files);
        for (size_t f = 0; f < files.size(); ++f) EXPECT_EQ(folder.Get(files[f]), old[f]) << files[f];

        // The next write, of the global data, writes what waited too.
        s.EditorMemory.GlobalRecord[0] ^= 1;
        Hooks::Call(s.hooks.WriteGlobalDataFile, s);
        EXPECT_EQ(messages.messages.size(), 2u);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(folder.Get("tleprg" + std::to_string(b) + ".dat"),
                      JoinTrmProgramBank(s, Document(), b));
        EXPECT_EQ(folder.Get("tledrk.dat"), JoinTrmDrumKits(s, Document()));
        EXPECT_EQ(folder.Get("tlearp.dat"), JoinTrmPatterns(s, Document()));
        EXPECT_EQ(folder.Get("tleglb.dat"), s.EditorMemory.GlobalRecord);
    }
}

TEST_F(BankManagerTransfer, JourneySendToBankDLeavesTheInstrumentsBankDEqualToDocumentBankB) {
    startTransmit = true;
    ASSERT_TRUE(SendTrmItem(rig.state, 6, 1, 3));
    rig.Pump();
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(rig.instrument.memory.programs[3][n], Document().ProgramStore[1][n]) << n;
    EXPECT_NE(rig.instrument.memory.programs[1][0], Document().ProgramStore[1][0]);
}

TEST_F(BankManagerTransfer, JourneyTransferAllThenOkLeavesTheInstrumentHoldingTheDocument) {
    startTransmit = true;
    ASSERT_FALSE(rig.instrument.memory.HoldsUserDataOf(Document()));
    TransferAllToEditor(rig.state);
    rig.Pump();
    EXPECT_EQ(jobs, (std::vector<Job>{{35, jobs.at(0).tag}}));
    EXPECT_TRUE(rig.instrument.memory.HoldsUserDataOf(Document()));
}

TEST_F(BankManagerTransfer, JourneyTheAuditionPlaysTheClickedProgramInTheProgramModesOnly) {
    AppState& s = rig.state;
    s.CurrentMode = ModeProgramPlay;
    rig.InMode(ModeProgramPlay);
    Document().CurrentProgramBank = 2;
    ASSERT_TRUE(AuditionTrmProgram(s, 5));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), 0x40);
    rig.Pump();
    EXPECT_EQ(rig.instrument.memory.currentProgram, Document().ProgramStore[2][5]);
    EXPECT_EQ(s.EditorMemory.CurrentProgramRecord, Document().ProgramStore[2][5]);

    rig.transport.ClearSent();
    s.CurrentMode = ModeSequencer;
    EXPECT_FALSE(AuditionTrmProgram(s, 6));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
