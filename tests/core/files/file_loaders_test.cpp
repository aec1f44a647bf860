/*
 * Checks the loaders that bring single items and sample name files from disk into the editor. A
 * program or combination file may hold the bare record or a dump with the record packed inside,
 * and a file of another length is refused with a reason. Loading a program also sends it, so that
 * test uses a LinkRig, whose Pump must run before the instrument's memory is compared. The drum
 * kit and name tests need just an AppState, temporary folders and, for refusals, a message
 * recorder.
 */
#include "core/files/file_loaders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/link/seven_bit_packing.h"
#include "core/model/model_setup.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Wraps a packed record in six head bytes and the closing 0xF7. Packing turns seven bytes into
// eight: 444 bytes are 63 groups and 3 left over, so 504 + 4 = 508, and the file has 515.
Bytes CurrentDump(int function, const Bytes& record) {
    return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x00}) + EnCodeDoziData(record) +
           MakeBytes({0xF7});
}

TEST(FileLoaders, SingleProgramsRawOrAsDumpReachTheInstrumentAndTheEditor) {
    TempFolder folder;
    Bytes program = RandomBytes(444, 1);
    folder.Put("raw.t_p", program);
    folder.Put("dump.t_p", CurrentDump(0x40, program));
    // 445 bytes match neither the bare record nor the dump, and the file must be refused before
    // anything is sent.
    folder.Put("bad.t_p", program + "x");

    LinkRig rig;
    Bytes record;
    EXPECT_FALSE(ReadSingleProgramFile(rig.state, folder.File("bad.t_p"), record));
    EXPECT_TRUE(rig.transport.Sent().empty());
    for (const char* name : {"raw.t_p", "dump.t_p"}) {
        // Cleared so that the dump cannot pass on the record left by the raw file.
        record.clear();
        ASSERT_TRUE(ReadSingleProgramFile(rig.state, folder.File(name), record)) << name;
        EXPECT_EQ(record, program);
        rig.Pump();
        EXPECT_EQ(rig.instrument.memory.currentProgram, program) << name;
        EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, program) << name;
    }
    // An empty text means that the file is not refused.
    EXPECT_EQ(SingleItemFileRefusal(rig.state, 1, folder.File("dump.t_p")), "");
    EXPECT_NE(SingleItemFileRefusal(rig.state, 1, folder.File("bad.t_p")), "");
}

TEST(FileLoaders, SingleCombinationFromItsDumpForm) {
    TempFolder folder;
    Bytes combination = RandomBytes(352, 2);
    folder.Put("c.t_c", CurrentDump(0x49, combination));
    // 50 groups of seven and 2 bytes left over pack into 400 + 3, and head and end add 7.
    ASSERT_EQ(folder.Get("c.t_c").size(), 410u);
    LinkRig rig;
    Bytes record;
    ASSERT_TRUE(ReadSingleCombinationFile(rig.state, folder.File("c.t_c"), record));
    EXPECT_EQ(record, combination);
}

TEST(FileLoaders, ASingleItemFileOfAnotherLengthIsRefusedWithWhy) {
    TempFolder folder;
    AppState state;
    SetUpModel(state, "99");
    const struct {
        int kind;
        long length;  // -1: no such file
        std::string refusal;
    } cases[] = {
        {1, 0, "is not loaded: 0 bytes; a single program file has 444 or 515."},
        {3, 353, "is not loaded: 353 bytes; a single combination file has 352 or 410."},
        {3, 410, ""},
        {23, 4112 * 2, "is not loaded: 8,224 bytes; a drum kit file has 4,112."},
        {23, -1, "cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = folder.File("item");
        // Removes the file of the previous case, so that the case of length -1 really finds none.
        std::filesystem::remove(path);
        if (c.length >= 0) folder.Put("item", Bytes(static_cast<size_t>(c.length), 'i'));
        EXPECT_EQ(SingleItemFileRefusal(state, c.kind, path),
                  c.refusal.empty() ? "" : "The file " + path + " " + c.refusal);
    }
}

TEST(FileLoaders, DrumKitFileGoesIntoTheCurrentKitOnlyAtItsLength) {
    TempFolder folder;
    AppState state;
    SetUpModel(state, "99");
    state.selection.CurrentDrumKit = 5;
    int shown = 0;
    bool refreshing = false;
    // The flag can be seen set only while the hook runs, so it is noted here and compared after
    // the load, when it must be false again.
    state.hooks.ShowDrumKit = [&](CoreState& s) {
        ++shown;
        refreshing = s.RefreshInProgress;
    };
    MessageRecorder messages;
    messages.Install(state);
    folder.Put("short.t_d", Bytes(4000, 'k'));
    EXPECT_FALSE(ReadSingleDrumKitFile(state, folder.File("short.t_d")));
    EXPECT_EQ(messages.messages, std::vector<std::string>{"4,000 bytes; a drum kit file has 4,112"});
    // A refused file must not redraw the kit either.
    EXPECT_EQ(shown, 0);
    folder.Put("kit.t_d", RandomBytes(4112, 3));
    ASSERT_TRUE(ReadSingleDrumKitFile(state, folder.File("kit.t_d")));
    EXPECT_EQ(state.EditorMemory.DrumKitStore[5], RandomBytes(4112, 3));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(refreshing);
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST(FileLoaders, ChosenSampleNamesAreCopiedToTheProgramFolder) {
    TempFolder folder, elsewhere;
    AppState state;
    state.ProgramFolder = folder.path();
    SetUpModel(state, "99");
    elsewhere.Put("names.txt", "a\r\nb\r\nc\r\n");
    ASSERT_TRUE(TakeDrumSampleNameFile(state, elsewhere.File("names.txt")));
    EXPECT_EQ(folder.Get("samples.txt"), "a\r\nb\r\nc\r\n");
    // Entries count from zero, so the third line is 002. An entry past the end of the file shows
    // its number alone.
    EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 2), "002 c");
    EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 3), "003");
    EXPECT_FALSE(TakeMultisampleNameFile(state, elsewhere.File("missing.txt")));
}

// Any file can be chosen; only one that reads as names may replace "samples.txt", which the
// names are read from again at every start.
TEST(FileLoaders, AFileThatIsNoNamesFileIsRefusedAndTheNamesStay) {
    TempFolder folder, elsewhere;
    AppState state;
    state.ProgramFolder = folder.path();
    // Written before SetUpModel, so that the names in use at the refusals come from this file.
    folder.Put("samples.txt", "Kick\r\n");
    SetUpModel(state, "99");
    MessageRecorder messages;
    messages.Install(state);
    struct Case { Bytes content; std::string why; };
    const Case cases[] = {
        {Bytes("a\r\nb\0c", 6), "byte 5 is a control character"},
        {RandomBytes(98688, 5), ""},  // random bytes: some control character early on
        {"a\r\n\tb\n" + Bytes(256, 'x'), "line 3 is longer than 255 characters"},
        {Bytes((1L << 20) + 1, 'a'), "1,048,577 bytes; a names file has at most 1,048,576"},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        elsewhere.Put("chosen.txt", c.content);
        EXPECT_FALSE(TakeDrumSampleNameFile(state, elsewhere.File("chosen.txt")));
        ASSERT_EQ(messages.messages.size(), 1u);
        // rfind from position 0 matches only at the start of the message. The random bytes have an
        // empty reason, so for them just the common opening is compared.
        EXPECT_EQ(messages.messages[0].rfind("Not a sample names file: " + c.why, 0), 0u)
            << messages.messages[0];
        EXPECT_EQ(folder.Get("samples.txt"), "Kick\r\n");
        EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 0), "000 Kick");
    }
}

}  // namespace
}  // namespace qorvane
