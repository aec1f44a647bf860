/*
 * Checks the all-data file in both directions: BuildTrmFile turns a document into bytes,
 * ReadAllDataImage turns bytes back into a document, and ExpectSameParts compares the two. A
 * tagged file has a 50-byte header, optional global data, program banks, combination banks,
 * optional kits and patterns, and a closing tag; an image without tags is known by its length.
 * Several tests damage or disguise such bytes to show that a refusal leaves the document as it
 * was. The last test goes from receiving the instrument's memory through saving to loading.
 */
#include "library/all_data_file.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/files/save_dispatcher.h"
#include "core/link/bulk_receive.h"
#include "core/model/initial_records.h"
#include "core/files/working_data_files.h"
#include "../core/link/bulk_rig.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"
#include "support/trm_documents_fill.h"

namespace qorvane {
namespace {

// Gives each test its own state, set up for model "99", and records the messages shown, so that a
// test can demand an exact text or silence.
struct AllDataFile : ::testing::Test {
    AllDataFile() {
        SetUpModel(state, "99");
        messages.Install(state);
    }

    // Every part present in `a` is present in `b` with the same records, and no other part.
    static void ExpectSameParts(const SynthMemory& a, const SynthMemory& b) {
        // The flag arrays are compared whole. In the lines below a failed ASSERT leaves this
        // helper, not the test that called it, so a caller goes on to its next line.
        EXPECT_EQ(a.ProgramBankPresent, b.ProgramBankPresent);
        EXPECT_EQ(a.CombinationBankPresent, b.CombinationBankPresent);
        // Records are compared where the bank's flag is set in `a`; an absent bank's store does
        // not count.
        for (int bank = 0; bank < 4; ++bank)
            for (int n = 0; n < 128 && a.ProgramBankPresent[bank]; ++n)
                ASSERT_EQ(a.ProgramStore[bank][n], b.ProgramStore[bank][n]) << bank << " " << n;
        for (int bank = 0; bank < 3; ++bank)
            for (int n = 0; n < 128 && a.CombinationBankPresent[bank]; ++n)
                ASSERT_EQ(a.CombinationStore[bank][n], b.CombinationStore[bank][n]);
        ASSERT_EQ(a.DrumKitsPresent, b.DrumKitsPresent);
        if (a.DrumKitsPresent) {
            ASSERT_EQ(a.LastUserKit, b.LastUserKit);
            // LastUserKit is an index and not a count, hence `<=`: 23 stands for 24 kits.
            for (int k = 0; k <= a.LastUserKit; ++k) ASSERT_EQ(a.DrumKitStore[k], b.DrumKitStore[k]);
        }
        ASSERT_EQ(a.PatternsPresent, b.PatternsPresent);
        if (a.PatternsPresent) {
            ASSERT_EQ(a.LastUserPattern, b.LastUserPattern);
            // User patterns begin at slot 5 of the store, so a LastUserPattern of 215 covers slots
            // 5 to 220, which is 216 patterns.
            for (int p = 5; p <= 5 + a.LastUserPattern; ++p)
                ASSERT_EQ(a.PatternStore[p], b.PatternStore[p]);
        }
        ASSERT_EQ(a.GlobalPresent, b.GlobalPresent);
        if (a.GlobalPresent) {
            EXPECT_EQ(a.GlobalRecord, b.GlobalRecord);
        }
    }

    // Pads to the 50 bytes that stand before the first section. The model number is written as one
    // character, so 99 becomes 'c'.
    static Bytes Header(int model) {
        Bytes h = "TriQuorvix " + Bytes(1, static_cast<char>(model)) + " 3.0.0 ";
        h.resize(50, ' ');
        return h;
    }

    AppState state;
    MessageRecorder messages;
};

TEST_F(AllDataFile, AnEmptyDocumentIs78BytesAndReadsBackEmpty) {
    SynthMemory empty = MakeEmptyTrmDocument();
    Bytes file = BuildTrmFile(state, empty);
    // Header 50, the two directory tags 10 each and the closing tag 8: 50 + 10 + 10 + 8 = 78. Both
    // directory tags are written even when no bank follows them.
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(GetSpan(file, 1, 12), "TriQuorvix c");
    EXPECT_EQ(GetTail(file, 51), "ProgDiroduCombDiroduEndDataI");

    // Reading into a filled document shows that parts missing from the file are marked absent and
    // do not linger from before.
    SynthMemory read = FilledTrmDocument(state, 3);
    ASSERT_TRUE(ReadAllDataImage(state, read, file));
    ExpectSameParts(empty, read);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AllDataFile, AFullDocumentIs531332BytesAndComesBackByteForByte) {
    SynthMemory full = FilledTrmDocument(state, 11);
    Bytes file = BuildTrmFile(state, full);
    // Header 50, global 10 + 850, ProgDirodu 10, four program banks of 56842, CombDirodu 10, three
    // combination banks of 45066, kits 10 + 98688, patterns 10 + 69120 and the closing tag 8 add
    // up to 531332.
    ASSERT_EQ(file.size(), 531332u);
    // The sections in their order, each tag 10 characters.
    EXPECT_EQ(GetSpan(file, 51, 10), "GlobI850  ");
    EXPECT_EQ(GetSpan(file, 911, 10), "ProgDirodu");
    EXPECT_EQ(GetSpan(file, 921, 10), "PrgBank I" + Bytes(1, '\0'));
    EXPECT_EQ(GetSpan(file, 921 + 3 * 56842, 10), "PrgBank I" + Bytes(1, '\3'));
    // Positions count from 1. A program bank takes its 10-byte tag and 128 records of 444 bytes,
    // 56842 together, so CombDirodu stands at 921 + 227368 = 228289.
    const long comb = 921 + 4 * 56842;
    EXPECT_EQ(GetSpan(file, comb, 10), "CombDirodu");
    // A combination bank is 10 + 128 x 352 = 45066 bytes, which puts the kit tag at 363497. The
    // 98688 bytes behind that tag are 24 kits of 4112.
    const long kits = comb + 10 + 3 * 45066;
    EXPECT_EQ(GetSpan(file, kits, 10), "DrmKitI23 ");
    EXPECT_EQ(GetSpan(file, kits + 10 + 98688, 10), "ArpPatI215");
    EXPECT_EQ(GetTail(file, 531325), "EndDataI");

    SynthMemory read = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadAllDataImage(state, read, file));
    ExpectSameParts(full, read);
    // The bank lengths leave out the tag: 128 x 444 = 56832 and 128 x 352 = 45056.
    EXPECT_EQ(read.ProgramBankLength, 56832);
    EXPECT_EQ(read.CombinationBankLength, 45056);
    // Written again, only the date and time of the header may differ.
    EXPECT_EQ(GetTail(BuildTrmFile(state, read), 51), GetTail(file, 51));
}

TEST_F(AllDataFile, AFixedImageIsReadByItsLength) {
    // This image has no tags. Its parts follow each other at fixed places: 850 + 4 x 56832 + 3 x
    // 45056 + 24 x 4112 + 216 x 320 = 531154 bytes.
    const Bytes image = RandomBytes(531154, 7);
    SynthMemory read = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadAllDataImage(state, read, image));
    EXPECT_EQ(read.GlobalRecord, GetSpan(image, 1, 850));
    EXPECT_EQ(read.ProgramStore[0][0], GetSpan(image, 851, 444));
    // The last program of the fourth bank starts at 227735 and ends at 228178, directly before the
    // first combination at 228179.
    EXPECT_EQ(read.ProgramStore[3][127], GetSpan(image, 851 + 4 * 56832 - 444, 444));
    EXPECT_EQ(read.CombinationStore[0][0], GetSpan(image, 228179, 352));
    EXPECT_EQ(read.DrumKitStore[23], GetSpan(image, 363347 + 23 * 4112, 4112));
    // The last pattern starts at 462035 + 68800 = 530835 and ends on the image's last byte,
    // 531154. In the store it goes to slot 220.
    EXPECT_EQ(read.PatternStore[5 + 215], GetSpan(image, 462035 + 215 * 320, 320));
    EXPECT_EQ(read.LastUserKit, 23);
    EXPECT_EQ(read.LastUserPattern, 215);
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(read.ProgramBankPresent[b]);
    EXPECT_TRUE(read.DrumKitsPresent && read.PatternsPresent && read.GlobalPresent);
    EXPECT_FALSE(state.RefreshInProgress);
}

// Sixteen choices of parts give a saved file the fixed image's length; beginning as an all-data
// file, it is read as one (here: global data, banks A, 104 kits, 2 patterns), and image bytes
// behind that beginning are refused rather than read shifted.
TEST_F(AllDataFile, AFileBeginningAsAnAllDataFileIsReadAsOneWhateverItsLength) {
    SynthMemory full = FilledTrmDocument(state, 12);
    full.ProgramBankPresent.fill(false);
    full.CombinationBankPresent.fill(false);
    full.ProgramBankPresent[0] = full.CombinationBankPresent[0] = true;
    for (int k = 24; k < 104; ++k) full.DrumKitStore[k] = RandomBytes(4112, 500 + k);
    full.LastUserKit = 103;
    full.LastUserPattern = 1;
    const Bytes file = BuildTrmFile(state, full);
    // The same length as the fixed image, reached with tags: 50 + 860 + 10 + 56842 + 10 + 45066 +
    // (10 + 104 x 4112) + (10 + 2 x 320) + 8 = 531154.
    ASSERT_EQ(file.size(), 531154u);
    SynthMemory read = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadAllDataImage(state, read, file));
    ExpectSameParts(full, read);
    EXPECT_TRUE(messages.messages.empty());

    Bytes image = RandomBytes(531154, 7);
    // Puts the 11 beginning bytes of an all-data file over random content. The length still fits a
    // fixed image, but the beginning decides, and no readable sections follow it.
    image.replace(0, 11, "TriQuorvix ");
    bool told = false;
    EXPECT_FALSE(ReadAllDataImage(state, read, image, &told));
    EXPECT_TRUE(told);
    // `read` still holds the document from the first, successful read, so the refused image has
    // changed nothing in it.
    ExpectSameParts(full, read);
}

TEST_F(AllDataFile, AStudioFileIsNarrowedToThisModelsRecords) {
    // These records are longer than this model's: a program has 540 bytes against 444, a
    // combination 448 against 352 and the global data 870 against 850.
    Bytes program = RandomBytes(540, 1), combination = RandomBytes(448, 2);
    Bytes global = RandomBytes(870, 3);
    Bytes programBank, combinationBank;
    for (int n = 0; n < 128; ++n) programBank += program;
    for (int n = 0; n < 128; ++n) combinationBank += combination;
    // With an expansion bank, which this model has no place for.
    Bytes file = Header(81) + "GlobI870  " + global + "ProgDirodu" + "PrgBank I" + Bytes(1, '\0') +
                 programBank + "PrgBank E" + Bytes(1, '\0') + programBank + "CombDirodu" +
                 "CmbBank I" + Bytes(1, '\1') + combinationBank + "EndDataI";
    SynthMemory read = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadAllDataImage(state, read, file));
    // Bytes 41 to 136 are dropped, 96 in all: 540 - 96 = 444 for a program and 448 - 96 = 352 for
    // a combination. The global data simply lose their last 20 bytes.
    EXPECT_EQ(read.ProgramStore[0][127], GetSpan(program, 1, 40) + GetTail(program, 137));
    EXPECT_EQ(read.CombinationStore[1][0], GetSpan(combination, 1, 40) + GetTail(combination, 137));
    EXPECT_EQ(read.GlobalRecord, GetSpan(global, 1, 850));
    EXPECT_EQ(read.ProgramBankLength, 56832);
    EXPECT_EQ(read.CombinationBankLength, 45056);
    EXPECT_EQ(read.GlobalLength, 850);
    EXPECT_TRUE(read.ProgramBankPresent[0]);
    EXPECT_FALSE(read.CombinationBankPresent[0]);
    // The tag's bank byte is 1, so the file's single combination bank lands in slot 1 and slot 0
    // stays absent.
    EXPECT_TRUE(read.CombinationBankPresent[1]);
    // Comparing the whole flag array also shows that the expansion bank left no flag in a later
    // slot.
    std::array<bool, SynthMemory::BankSlots> onlyA{};
    onlyA[0] = true;
    EXPECT_EQ(read.ProgramBankPresent, onlyA);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"This model has no place for the file's expansion program "
                                       "bank A; it was left out."});
}

TEST_F(AllDataFile, OnlyTheBanksHeldAreWrittenAndTheirFlagsComeBack) {
    // Banks A and C, kits without patterns.
    SynthMemory full = FilledTrmDocument(state, 5);
    full.ProgramBankPresent[1] = full.ProgramBankPresent[3] = false;
    full.PatternsPresent = false;
    full.GlobalPresent = false;
    Bytes file = BuildTrmFile(state, full);
    // The 78 bytes of an empty document, two program banks, three combination banks, and the kit
    // tag with its 24 kits.
    ASSERT_EQ(file.size(), 78u + 2 * 56842 + 3 * 45066 + 10 + 98688);
    // Without global data ProgDirodu takes bytes 51 to 60, so the first bank tag stands at 61. The
    // next one, 56842 bytes later, holds 2: the bank's own number, not its place in the file.
    EXPECT_EQ(GetSpan(file, 61, 10), "PrgBank I" + Bytes(1, '\0'));
    EXPECT_EQ(GetSpan(file, 71 + 56832, 10), "PrgBank I" + Bytes(1, '\2'));
    // Counted from the end: 8 bytes of closing tag and 98688 of kits stand behind the 10-byte kit
    // tag, and the last 1 comes from positions starting at 1, which makes the 10 a 9.
    EXPECT_EQ(GetSpan(file, static_cast<long>(file.size()) - 8 - 98688 - 9, 9), "DrmKitI23");

    SynthMemory read = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadAllDataImage(state, read, file));
    ExpectSameParts(full, read);
}

TEST_F(AllDataFile, TagTextInsideRecordsMovesNothing) {
    // Names of every tag in programs, combinations and kits, in a document without global data
    // and patterns, where a search from the start of the file would take them for sections.
    for (bool withPatterns : {false, true}) {
        SynthMemory full = FilledTrmDocument(state, 9);
        full.GlobalPresent = false;
        full.PatternsPresent = withPatterns;
        const Bytes tags[] = {"GlobI850  ", "ArpPatI215", "DrmKitI23 ", "CombDirodu",
                              "CmbBank I" + Bytes(1, '\0'), "PrgBank I" + Bytes(1, '\1'),
                              "EndDataI"};
        // Each tag text goes to the very start of a record, in a program, a combination, a kit and
        // a pattern. A reader has to step over records by their length to get past them.
        for (int i = 0; i < 7; ++i) {
            PutSpan(full.ProgramStore[0][i], 1, tags[i]);
            PutSpan(full.CombinationStore[2][i], 1, tags[i]);
            PutSpan(full.DrumKitStore[i], 1, tags[i]);
            // Slots 5 to 11 are the first seven user patterns. Their texts reach the file in the
            // round that has patterns.
            PutSpan(full.PatternStore[5 + i], 1, tags[i]);
        }
        SynthMemory read = MakeEmptyTrmDocument();
        ASSERT_TRUE(ReadAllDataImage(state, read, BuildTrmFile(state, full)));
        ExpectSameParts(full, read);
        EXPECT_TRUE(messages.messages.empty());
    }
}

// A kit named like the pattern tag stands where the tag could: at kit 4 of 24 the 20 kits after
// it are exactly as long as 257 patterns, so lengths alone would split the file there. Also
// when the kit tag carries no kit count (a file not of this system's writing).
TEST_F(AllDataFile, AKitNamedLikeThePatternTagEndsNoSection) {
    for (bool withPatterns : {true, false}) {
        // The first kit, the critical one and the last. With patterns present, the bytes after the
        // false tag at kit 4 up to the true patterns are 20 x 4112 - 10 of kits plus the true
        // tag's 10, which is 82240 = 257 x 320.
        for (int kit : {0, 4, 23}) {
            for (bool counted : {true, false}) {
                SynthMemory full = FilledTrmDocument(state, 4);
                full.PatternsPresent = withPatterns;
                PutSpan(full.DrumKitStore[kit], 1, "ArpPatI215");
                Bytes file = BuildTrmFile(state, full);
                // The replacement also has 10 characters, so nothing behind it moves and the
                // missing count is the one difference.
                if (!counted) file.replace(file.find("DrmKitI23 "), 10, "DrmKitI   ");
                SynthMemory read = MakeEmptyTrmDocument();
                ASSERT_TRUE(ReadAllDataImage(state, read, file));
                SCOPED_TRACE(testing::Message() << "kit " << kit << " patterns " << withPatterns
                                                << " counted " << counted);
                ExpectSameParts(full, read);
            }
        }
    }
}

// A file that does not read whole, section by section, is refused whole in one line naming the
// cause, and the document stays as it was.
TEST_F(AllDataFile, AFileThatDoesNotReadWholeIsRefusedWholeInOneLine) {
    const Bytes file = BuildTrmFile(state, FilledTrmDocument(state, 6));
    // In numbers, these tags stand at 114605 for bank C, 228289 for CombDirodu, 363497 for the
    // kits and 462195 for the patterns. The damage below is aimed with them, and the expected
    // messages quote them.
    const long bankC = 921 + 2 * 56842, comb = 921 + 4 * 56842;
    const long kits = comb + 10 + 3 * 45066, patterns = kits + 10 + 98688;
    // Overwrites in place on a copy, so the file keeps its length and the other sections stay
    // where they were.
    const auto changed = [&](long at, const Bytes& bytes) {
        Bytes damaged = file;
        PutSpan(damaged, at, bytes);
        return damaged;
    };
    // Positions count from 1 and string indexes from 0, hence `at - 1`. What stands behind the cut
    // moves forward by `count`, so later tags are no longer where the lengths before them lead.
    const auto without = [&](long at, long count) {
        return Bytes(file).erase(static_cast<size_t>(at - 1), static_cast<size_t>(count));
    };
    const std::string at = "This all-data file cannot be loaded: at byte ";
    // Each case pairs damaged bytes with its exact message. In the second combination tag, bank
    // byte 7 names bank H and byte 0 repeats the first bank, so it is out of order. With a kit cut
    // out or added, stepping over 24 kits ends inside the patterns or on a 25th kit, not on a tag.
    // Patterns short by 100 bytes leave 69020, which is no multiple of 320.
    const struct {
        const char* what;
        Bytes content;
        std::string told;
    } cases[] = {
        {"a damaged bank C tag", changed(bankC, "PrgBunk"),
         at + std::to_string(bankC) + " it holds neither a program bank tag nor \"CombDirodu\"."},
        {"a damaged kit tag", changed(kits, "DrmKjtI"),
         at + std::to_string(kits) + " it holds no section tag it can read."},
        {"a combination bank byte of 7", changed(comb + 10 + 45066 + 9, MakeBytes({7})),
         "This all-data file cannot be loaded: its combination bank tag at byte " +
             std::to_string(comb + 10 + 45066) + " names bank H, which this model does not have."},
        {"banks out of order", changed(comb + 10 + 45066 + 9, MakeBytes({0})),
         "This all-data file cannot be loaded: its combination bank tag at byte " +
             std::to_string(comb + 10 + 45066) + " names a bank out of order."},
        {"a kit cut out", without(kits + 10 + 5 * 4112, 4112),
         "This all-data file cannot be loaded: its drum kit tag at byte " + std::to_string(kits) +
             " counts 24 kits, but no section follows the last of them."},
        {"a kit added", Bytes(file).insert(static_cast<size_t>(kits + 9 + 5 * 4112),
                                           RandomBytes(4112, 3)),
         "This all-data file cannot be loaded: its drum kit tag at byte " + std::to_string(kits) +
             " counts 24 kits, but no section follows the last of them."},
        {"100 bytes lost inside the patterns", without(patterns + 5000, 100),
         "This all-data file cannot be loaded: its patterns at byte " + std::to_string(patterns) +
             " are not whole."},
        {"100 bytes lost inside bank C", without(bankC + 5000, 100),
         at + std::to_string(bankC + 10 + 56832) +
             " it holds neither a program bank tag nor \"CombDirodu\"."},
        {"cut inside bank C", file.substr(0, static_cast<size_t>(bankC + 5000)),
         "This all-data file cannot be loaded: it does not end with \"EndDataI\" (it is cut "
         "short or damaged)."},
        {"a damaged trailer", changed(static_cast<long>(file.size()), "J"),
         "This all-data file cannot be loaded: it does not end with \"EndDataI\" (it is cut "
         "short or damaged)."},
        {"a header alone", Header(99),
         "This all-data file cannot be loaded: it is too short to hold its header and "
         "\"EndDataI\"."},
        {"no program part", Header(99) + "EndDataI",
         at + "51 it holds no \"ProgDirodu\" tag."},
    };
    const SynthMemory before = FilledTrmDocument(state, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // Each case starts from the same filled document, so a part stored before the damage was
        // noticed would show in the comparison below.
        SynthMemory read = before;
        bool told = false;
        EXPECT_FALSE(ReadAllDataImage(state, read, c.content, &told));
        EXPECT_TRUE(told);
        EXPECT_EQ(messages.messages, std::vector<std::string>{c.told});
        ExpectSameParts(before, read);
    }
}

TEST_F(AllDataFile, ContentThatIsNoAllDataFileIsNotTaken) {
    SynthMemory read = FilledTrmDocument(state, 1);
    // One content is empty; the other has the closing tag but not the beginning of an all-data
    // file.
    for (const Bytes& content : {Bytes(), Bytes(100, 'x') + "EndDataI"}) {
        EXPECT_FALSE(ReadAllDataImage(state, read, content));
    }
    EXPECT_TRUE(read.ProgramBankPresent[0]);
    // Unlike a damaged all-data file, such content is turned down without a message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AllDataFile, GlobalDataAreFittedToTheModelsLength) {
    Bytes short830 = RandomBytes(830, 4);
    // A record of 830 bytes is filled up by 20, four times the same five bytes, to reach 850.
    Bytes fitted = FitGlobalRecord(state, short830);
    ASSERT_EQ(fitted.size(), 850u);
    EXPECT_EQ(GetTail(fitted, 831), MakeBytes({0x7F, 0x7F, 0, 0, 0x0C, 0x7F, 0x7F, 0, 0, 0x0C,
                                               0x7F, 0x7F, 0, 0, 0x0C, 0x7F, 0x7F, 0, 0, 0x0C}));
    // The longer record is cut at 850. RandomBytes is called twice with the same seed and has to
    // give the same bytes both times.
    EXPECT_EQ(FitGlobalRecord(state, RandomBytes(870, 4)), GetSpan(RandomBytes(870, 4), 1, 850));
    // Too short to be made whole: not stored.
    SynthMemory document = MakeEmptyTrmDocument();
    // 830 bytes could still be completed, 829 cannot: the call returns false and the document
    // stays without global data.
    EXPECT_FALSE(StoreTrmGlobal(state, document, RandomBytes(829, 4)));
    EXPECT_FALSE(document.GlobalPresent);
}

// "Save All Dirodu Data" after a receive-all: the file holds the instrument's memory.
TEST(AllDataFileJourney, ASavedReceiveAllReadsBackAsTheInstrumentsMemory) {
    TempFolder folder;
    BulkRig rig;
    AppState& s = rig.state;
    s.ProgramFolder = folder.path();
    InstallTrmDocumentHooks(s);
    LoadWorkingDataFiles(s, folder.path());
    // The instrument's memory is filled before the receive starts, so the transfer run by Pump
    // carries these contents.
    rig.instrument.FillMemory(77);
    OpenReceiveWindow(s, ReceiveJob::Everything);
    Start_Receive(s, ReceiveJob::Everything);
    rig.Pump();

    // The save dispatcher as "&Save All Dirodu Data" runs it, on the system's copy.
    s.EditorMemory.ProgramBankPresent.fill(false);
    // The flags were cleared first, so exactly the first four program banks are marked for saving,
    // whatever was set before.
    for (int b = 0; b < 4; ++b) s.EditorMemory.ProgramBankPresent[b] = true;
    for (int b = 0; b < 3; ++b) s.EditorMemory.CombinationBankPresent[b] = true;
    s.EditorMemory.DrumKitsPresent = s.EditorMemory.PatternsPresent = true;
    s.EditorMemory.GlobalPresent = true;
    // Saving takes two steps: PrepareSave yields a plan, or nothing, and FinishSave needs that
    // plan together with the path.
    auto plan = PrepareSave(s, s.EditorMemory, 0, SaveAllData);
    ASSERT_TRUE(plan);
    const std::string path = folder.File("set.tle");
    ASSERT_TRUE(FinishSave(s, s.EditorMemory, *plan, path));
    // The finished save also puts its path into the recent files and into files.log, there ended
    // by a carriage return and line feed.
    EXPECT_EQ(s.shell.RecentFilesList, std::vector<std::string>{path});
    EXPECT_EQ(folder.Get("files.log"), path + "\r\n");

    // Loads into a separate document, not EditorMemory, so the comparison below sees what the file
    // gave back.
    SynthMemory& document = s.library.TrmDocuments[1];
    ASSERT_TRUE(LoadDataFile(s, document, 0, LoadAllData, path));
    const InstrumentMemory& theirs = rig.instrument.memory;
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n) ASSERT_EQ(document.ProgramStore[b][n], theirs.programs[b][n]);
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            ASSERT_EQ(document.CombinationStore[b][n], theirs.combinations[b][n]);
    for (int k = 0; k < 24; ++k) ASSERT_EQ(document.DrumKitStore[k], theirs.kits[k]);
    // The instrument counts its patterns from 0, the document's store from slot 5.
    for (int p = 0; p < 216; ++p) ASSERT_EQ(document.PatternStore[5 + p], theirs.patterns[p]);
    EXPECT_EQ(document.GlobalRecord, theirs.global);
    EXPECT_EQ(document.AllDataFileName, path);
}

}  // namespace
}  // namespace qorvane
