// "Receive All Data" from start-up to exit against the simulated instrument: the whole memory
// comes in, the Receive window's texts follow it, `EditorMemory` ends equal to the instrument's
// memory byte for byte, and the working data files hold it for the next run before the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "bulk_rig.h"
#include "core/link/bulk_receive.h"
#include "core/files/working_data_files.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace qorvane {
namespace {

bool EqualsInstrument(const SynthMemory& mem, const InstrumentMemory& theirs) {
    return theirs.HoldsUserDataOf(mem) && mem.GlobalRecord == theirs.global;
}

struct ReceiveAllJourney : ::testing::TestWithParam<bool> {
    ReceiveAllJourney() {
        AppState& s = rig.state;
        s.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(s);  // as the program does at start
        LoadWorkingDataFiles(s, folder.path());
        rig.instrument.FillMemory(4242);
    }
    TempFolder folder;
    BulkRig rig;
};

TEST_P(ReceiveAllJourney, TheWholeMemoryComesInAndStaysForTheNextRun) {
    const bool smallDumps = GetParam();
    AppState& s = rig.state;
    int closed = 0;
    s.hooks.HideReceiveWindow = [&](CoreState&) { ++closed; };

    OpenReceiveWindow(s, ReceiveJob::Everything);
    s.bulk.receive.SmallDumps = smallDumps;
    Start_Receive(s, ReceiveJob::Everything);
    rig.Pump();

    EXPECT_TRUE(EqualsInstrument(s.EditorMemory, rig.instrument.memory));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s.bulk.receive.GoOnFlag);

    // Requests: program banks, combination banks, kits, patterns, then the global data.
    std::vector<Bytes> sent = rig.SentBodies();
    std::vector<std::string> texts = rig.receiveTexts;
    auto shown = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_EQ(sent.back(), MakeBytes({0x0E, 0x00}));
    EXPECT_EQ(texts.front(), "Requesting Program Bank A");
    for (const char* text :
         {"Requesting Program Bank D", "Requesting Combi Bank A", "Requesting Combi Bank C",
          "Requesting User Drum Kits... ", "Requesting User Patterns... "})
        EXPECT_TRUE(shown(text)) << text;
    if (smallDumps) {
        ASSERT_EQ(sent.size(), 4u * 128 + 3 * 128 + 24 + 216 + 1);
        EXPECT_EQ(sent[0], MakeBytes({0x1C, 0x20, 0x00, 0x00}));
        EXPECT_EQ(sent[512], MakeBytes({0x1D, 0x20, 0x00, 0x00}));
        EXPECT_EQ(sent[896], MakeBytes({0x0D, 0x01, 0x00, 0x00}));
        EXPECT_EQ(sent[920], MakeBytes({0x34, 0x40, 0x00, 0x00}));
        for (const char* text :
             {"Program - Bn: A Pr: 1 received...", "Program - Bn: D Pr: 127 received...",
              "Combi - Bn: C Cm: 127 received...", "Drum Kit - Int: 24 received...",
              "Pattern - Int: 216 received..."})
            EXPECT_TRUE(shown(text)) << text;
        EXPECT_EQ(*std::max_element(rig.receiveProgress.begin(), rig.receiveProgress.end()), 215);
    } else {
        EXPECT_EQ(sent,
                  (std::vector<Bytes>{MakeBytes({0x1C, 0x10, 0, 0}), MakeBytes({0x1C, 0x11, 0, 0}),
                                      MakeBytes({0x1C, 0x12, 0, 0}), MakeBytes({0x1C, 0x13, 0, 0}),
                                      MakeBytes({0x1D, 0x10, 0, 0}), MakeBytes({0x1D, 0x11, 0, 0}),
                                      MakeBytes({0x1D, 0x12, 0, 0}), MakeBytes({0x0D, 0, 0, 0}),
                                      MakeBytes({0x34, 0, 0, 0}), MakeBytes({0x0E, 0x00})}));
    }

    // Files removed while the program runs are written again by a receive that brings the same
    // data.
    for (const char* name : {"tleprg1.dat", "tlecmb2.dat", "tledrk.dat", "tlearp.dat"})
        std::filesystem::remove(folder.File(name));
    OpenReceiveWindow(s, ReceiveJob::Everything);
    s.bulk.receive.SmallDumps = smallDumps;
    Start_Receive(s, ReceiveJob::Everything);
    rig.Pump();
    EXPECT_EQ(folder.Entries().size(), 10u);

    // Every working file was written as its receive ended: a next run started before this one
    // exits, as after a crash, reads everything back.
    AppState next;
    SetUpModel(next, "99");
    LoadWorkingDataFiles(next, folder.path());
    EXPECT_TRUE(EqualsInstrument(next.EditorMemory, rig.instrument.memory));
}

// Each bank, the kits and the patterns are written as they arrive, item by item some two hundred
// and fifty writes: on a folder that takes nothing, one box names every file, once the window
// has closed.
TEST_P(ReceiveAllJourney, OnAReadOnlyFolderOneBoxTellsEveryFileOnceTheWindowHasClosed) {
    AppState& s = rig.state;
    std::vector<std::string> told;
    s.hooks.ShowMessage = [&](CoreState& st, const std::string& text) {
        EXPECT_FALSE(st.bulk.receive.WindowOpen);
        told.push_back(text);
    };
    UnwritableFolder readOnly(folder.path(), UnwritableFolder::Way::ReadOnly);
    OpenReceiveWindow(s, ReceiveJob::Everything);
    s.bulk.receive.SmallDumps = GetParam();
    Start_Receive(s, ReceiveJob::Everything);
    rig.Pump();

    EXPECT_TRUE(EqualsInstrument(s.EditorMemory, rig.instrument.memory));
    ASSERT_EQ(told.size(), 1u);
    for (const char* name : {"tleprg0.dat", "tleprg3.dat", "tlecmb2.dat", "tledrk.dat",
                             "tlearp.dat", "tleglb.dat"})
        EXPECT_NE(told[0].find(folder.File(name) + ": "), std::string::npos) << name;
    EXPECT_TRUE(folder.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(SmallDumps, ReceiveAllJourney, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ItemByItem" : "WholeBanks"; });

}  // namespace
}  // namespace qorvane
