#include "library/pcg_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "app/app_state.h"
#include "library/pcg_import.h"
#include "library/pcg_record_conversion.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"

namespace qorvane {
namespace {

struct PcgFileTest : ::testing::Test {
    PcgFileTest() {
        SetUpModel(state, "99");
        messages.Install(state);
    }
    const PcgImage& image() const { return state.library.PcgImage; }
    AppState state;
    MessageRecorder messages;
};

// The first `length` bytes of a file, as a file cut by its end.
Bytes Cut(const Bytes& file, long length) { return file.substr(0, static_cast<size_t>(length)); }

// Writers count a chunk's size from after the size field or the data alone; either reads.
TEST_F(PcgFileTest, ChunksAreCountedAndNamedWhicheverWayTheirSizesCount) {
  for (const bool dataOnly : {false, true}) {
    SCOPED_TRACE(dataOnly ? "sizes count the data" : "sizes count from after the size");
    PcgFileBuilder b;
    b.sizesCountDataOnly = dataOnly;
    b.Programs(4).Combinations(3).Kits(24).Kits(8).Patterns(216).Patterns(100).Global();
    std::vector<long> at;
    Bytes file = b.Build(&at);
    // Category names in the global data.
    const long global = at.back();
    for (int i = 0; i < 16; ++i) {
        PutSpan(file, global + 328 + 16 * i, PadName("Prog cat " + std::to_string(i)));
        PutSpan(file, global + 584 + 16 * i, PadName("Comb cat " + std::to_string(i)));
    }
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankCount, 4);
    EXPECT_EQ(image().CombinationBankCount, 3);
    EXPECT_EQ(image().DrumBankCount, 2);
    EXPECT_EQ(image().PatternBankCount, 2);
    EXPECT_EQ(image().GlobalChunkCount, 1);
    EXPECT_EQ(image().ProgramBankOffsets[3], at[3]);
    EXPECT_EQ(image().CombinationBankOffsets[0], at[4]);
    // Kits by the distance to the next chunk's identifier.
    EXPECT_EQ(image().KitsPerDrumBank[0], 24);
    EXPECT_EQ(image().KitsPerDrumBank[1], 8);
    EXPECT_EQ(image().PatternsPerBank[0], 216);
    EXPECT_EQ(image().PatternsPerBank[1], 100);
    EXPECT_EQ(image().GlobalOffset, global);
    ASSERT_EQ(image().GlobalData.size(), 850u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(GetSpan(image().GlobalData, 329 + 16 * i, 16), PadName("Prog cat " + std::to_string(i)));
        EXPECT_EQ(GetSpan(image().GlobalData, 585 + 16 * i, 16), PadName("Comb cat " + std::to_string(i)));
    }
    EXPECT_EQ(image().ProgramNames[2][127], GetSpan(file, at[2] + 127 * 444, 16));
    EXPECT_EQ(image().CombinationNames[1][0], GetSpan(file, at[5], 16));
    EXPECT_EQ(image().DrumKitNames[1][7], GetSpan(file, at[8] + 7 * 4112, 16));
    EXPECT_EQ(image().PatternNames[0][215], GetSpan(file, at[9] + 215 * 320, 16));
    EXPECT_EQ(image().FileData, file);
    EXPECT_EQ(state.library.SelectedPcgBank, 0);
    EXPECT_EQ(PcgLeftOutText(image()), "");
  }
}

TEST_F(PcgFileTest, AnotherProductIsRefusedAndThePreviousImageStays) {
    Bytes good = PcgFileBuilder{}.Programs(1).Build();
    ASSERT_TRUE(OpenPcgImage(state, good));
    Bytes other = good;
    other[4] = 81;
    for (const Bytes& content : {other, Bytes("PCG"), Bytes()}) {
        messages.messages.clear();
        EXPECT_FALSE(OpenPcgImage(state, content));
        EXPECT_EQ(messages.messages, std::vector<std::string>{"This is not valid Dirodu PCG File!"});
    }
    EXPECT_EQ(image().FileData, good);
    EXPECT_EQ(image().ProgramBankCount, 1);
}

TEST_F(PcgFileTest, IdentifierTextInsideBankDataMovesNothing) {
    PcgFileBuilder b;
    b.Programs(3).Combinations(2).Global();
    std::vector<long> at;
    Bytes file = b.Build(&at);
    // A stray "PBK1" in bank A, "CBK1" in banks A and C (the last), "DBK1" in a combination.
    PutSpan(file, at[0] + 1000, "PBK1");
    PutSpan(file, at[0] + 5000, "CBK1");
    PutSpan(file, at[2] + 56832 - 30, "CBK1");
    PutSpan(file, at[3] + 444, "DBK1");
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankCount, 3);
    EXPECT_EQ(image().ProgramBankOffsets[0], at[0]);
    EXPECT_EQ(image().ProgramBankOffsets[2], at[2]);
    EXPECT_EQ(image().CombinationBankCount, 2);
    EXPECT_EQ(image().CombinationBankOffsets[0], at[3]);
    EXPECT_EQ(image().DrumBankCount, 0);
    EXPECT_EQ(image().GlobalOffset, at[5]);
}

// Identifier text before bank A (here in the file's header), whatever the bytes after it say,
// is no chunk: taken for bank A it would shift the bank into the real one's head, and read as a
// size it would run past the end of the file.
TEST_F(PcgFileTest, IdentifierTextBeforeTheFirstBankIsPassedOver) {
    for (const char* id : {"PBK1", "CBK1"})
        for (const Bytes& after : {MakeBytes({0, 0, 0, 0}), MakeBytes({0x7F, 0xFF, 0xFF, 0xFF})}) {
            PcgFileBuilder b;
            if (std::string(id) == "PBK1") b.Programs(2);
            b.Combinations(2).Global();
            std::vector<long> at;
            Bytes file = b.Build(&at);
            PutSpan(file, at[0] - 20 - 8, id + after);
            SCOPED_TRACE(std::string(id) + " and " + std::to_string(GetByte(after, 1)));
            ASSERT_TRUE(OpenPcgImage(state, file));
            const auto& offsets = std::string(id) == "PBK1" ? image().ProgramBankOffsets
                                                            : image().CombinationBankOffsets;
            EXPECT_EQ(offsets[0], at[0]);
            EXPECT_EQ(offsets[1], at[1]);
            EXPECT_EQ(image().CombinationBankCount, 2);
            const auto& names = std::string(id) == "PBK1" ? image().ProgramNames
                                                          : image().CombinationNames;
            EXPECT_EQ(names[0][0], GetSpan(file, at[0], 16));
        }
}

// Any 16 bytes are a name: every chunk name, in a name of every kind of record, moves nothing.
TEST_F(PcgFileTest, ChunkNamesInsideRecordNamesMoveNoChunk) {
  for (const bool dataOnly : {false, true}) {
    PcgFileBuilder b;
    b.sizesCountDataOnly = dataOnly;
    b.Programs(2).Combinations(2).Kits(5).Patterns(4).Global();
    std::vector<long> at;
    Bytes file = b.Build(&at);
    const char* ids[] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"};
    for (int i = 0; i < 5; ++i) {
        // A name that spells an identifier and a bank's size as the file counts it.
        const Bytes name =
            std::string(ids[i]) + MakeBytes({0, 0, 0xDE, dataOnly ? 0 : 0x0C}) + "12345678";
        PutSpan(file, at[0] + 444 * (3 + i), name);       // programs of bank A
        PutSpan(file, at[3] + 352 * (5 + i), name);       // combinations of bank B
        PutSpan(file, at[4] + 4112 * (i % 5), name);      // kits
        PutSpan(file, at[5] + 320 * (i % 4), name);       // patterns
        PutSpan(file, at[6] + 328 + 16 * i, name);        // program category names
    }
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankCount, 2);
    EXPECT_EQ(image().ProgramBankOffsets[1], at[1]);
    EXPECT_EQ(image().CombinationBankCount, 2);
    EXPECT_EQ(image().CombinationBankOffsets[0], at[2]);
    EXPECT_EQ(image().DrumBankCount, 1);
    EXPECT_EQ(image().KitsPerDrumBank[0], 5);
    EXPECT_EQ(image().PatternBankCount, 1);
    EXPECT_EQ(image().PatternBankOffsets[0], at[5]);
    EXPECT_EQ(image().PatternsPerBank[0], 4);
    EXPECT_EQ(image().GlobalOffset, at[6]);
    EXPECT_EQ(image().DrumKitNames[0][3], GetSpan(file, at[4] + 3 * 4112, 16));
  }
}

// A size never refuses a file alone: a chunk whose size fits no counting still stands where its
// identifier says.
TEST_F(PcgFileTest, ADamagedSizeAloneRefusesNothing) {
    std::vector<long> at;
    const Bytes good = PcgFileBuilder{}.Programs(1).Kits(3).Patterns(7).Build(&at);
    // Sets the size field of the chunk whose data start at `data`.
    const auto sized = [&](Bytes file, long data, unsigned long size) {
        PutSpan(file, data - 16, MakeBytes({static_cast<int>(size >> 24), static_cast<int>(size >> 16 & 255),
                                            static_cast<int>(size >> 8 & 255), static_cast<int>(size & 255)}));
        return file;
    };
    const struct {
        const char* what;
        Bytes file;
    } taken[] = {
        {"a bank's size one too many", sized(good, at[0], 12 + 56833)},
        {"kits not whole by their size", sized(good, at[1], 12 + 3 * 4112 - 1)},
        {"no size that fits", sized(sized(sized(good, at[0], 0), at[1], 0), at[2], 0)},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OpenPcgImage(state, c.file));
        EXPECT_EQ(image().ProgramBankOffsets[0], at[0]);
        EXPECT_EQ(image().DrumBankOffsets[0], at[1]);
        EXPECT_EQ(image().KitsPerDrumBank[0], 3);
        EXPECT_EQ(image().PatternBankOffsets[0], at[2]);
        EXPECT_EQ(image().PatternsPerBank[0], 7);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// A chunk that the end of the file cuts is named with where the file ends; a bank is left out,
// the whole kits or patterns before the cut are read, and the chunks before it are read. Only a
// file of which nothing can be read is refused, with the reason, and the image stays as it was.
TEST_F(PcgFileTest, AChunkCutByTheEndIsNamedAndWhatStandsBeforeItIsRead) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true}) {
      PcgFileBuilder full, alone;
      full.containers = alone.containers = contained;
      full.sizesCountDataOnly = alone.sizesCountDataOnly = dataOnly;
      // Program banks stand first: their places are the same in both files.
      std::vector<long> at;
      const Bytes whole = full.Programs(4).Combinations(2).Kits(3).Patterns(7).Global().Build(&at);
      const Bytes programs = alone.Programs(4).Build();
      const auto inside = [](long length, const std::string& what, long data) {
          return "it ends at byte " + std::to_string(length) + " inside its " + what +
                 ", at byte " + std::to_string(data - 20) + ", which was left out";
      };
      const long bankD = at[3] + 30000, patterns = at[7] + 7 * 320 - 2;  // one byte short
      const struct {
          const char* what;
          Bytes file;
          int programs, kits, patterns;
          std::string named;
      } cases[] = {
          {"bank D alone", Cut(programs, bankD), 3, 0, 0, inside(bankD, "program bank D", at[3])},
          {"bank D, the chunks after it gone", Cut(whole, bankD), 3, 0, 0,
           inside(bankD, "program bank D", at[3])},
          {"the patterns", Cut(whole, patterns), 4, 1, 6,
           "it ends at byte " + std::to_string(patterns) + " inside its pattern chunk 1, at byte " +
               std::to_string(at[7] - 20) + ", whose 6 whole patterns are read"},
      };
      for (const auto& c : cases) {
          SCOPED_TRACE(testing::Message() << c.what << (contained ? ", in containers" : "")
                                          << (dataOnly ? ", sizes count the data" : ""));
          std::string refusal;
          ASSERT_TRUE(OpenPcgImage(state, c.file, &refusal)) << refusal;
          EXPECT_EQ(image().ProgramBankCount, c.programs);
          EXPECT_EQ(image().ProgramBankOffsets[2], at[2]);
          EXPECT_EQ(image().ProgramBankOffsets[3], c.programs == 4 ? at[3] : 0);
          EXPECT_EQ(image().DrumBankCount, c.kits);
          EXPECT_EQ(image().PatternBankCount, c.patterns > 0 ? 1 : 0);
          EXPECT_EQ(image().PatternsPerBank[0], c.patterns);
          EXPECT_EQ(image().EndsShort, c.named);
          EXPECT_EQ(image().NotPlaced, "");
      }
    }
  // A bank of one program, then kits that the end cuts: the program and the whole kits are read,
  // in both windows.
  PcgFileBuilder oneProgram;
  oneProgram.chunks = {{"PBK1", 444}};
  std::vector<long> at;
  const Bytes kits = oneProgram.Kits(5).Build(&at);
  const Bytes kitsCut = Cut(kits, at[1] + 2 * 4112 + 100);
  std::string cut;
  ASSERT_TRUE(OpenPcgImage(state, kitsCut, &cut)) << cut;
  EXPECT_EQ(image().ProgramRecordsInBank[0], 1);
  EXPECT_EQ(image().KitsPerDrumBank[0], 2);
  EXPECT_EQ(image().EndsShort, "it ends at byte " + std::to_string(kitsCut.size()) +
                                   " inside its drum kit chunk 1, at byte " +
                                   std::to_string(at[1] - 20) + ", whose 2 whole kits are read");
  SynthMemory document = MakeEmptyTrmDocument();
  ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, kitsCut));
  EXPECT_EQ(document.LastUserKit, 1);
  EXPECT_EQ(document.DrumKitStore[1], GetSpan(kitsCut, at[1] + 4112, 4112));
  EXPECT_EQ(messages.messages,
            std::vector<std::string>{"This PCG File is cut short: " + image().EndsShort +
                                     "; what stands before was taken."});
  messages.messages.clear();
  const Bytes good = PcgFileBuilder{}.Programs(2).Build();
  ASSERT_TRUE(OpenPcgImage(state, good));
  std::string refusal;
  EXPECT_FALSE(OpenPcgImage(state, PcgFileBuilder{}.Programs(1).Build().substr(0, 5000), &refusal));
  EXPECT_EQ(refusal, "its program bank at byte 33 runs past the end of the file");
  EXPECT_EQ(image().FileData, good);
  EXPECT_TRUE(messages.messages.empty());
}

// Sets the size field of the chunk whose data start at 1-based `data`.
Bytes WithSize(Bytes file, long data, bool global, unsigned long size) {
    PutSpan(file, data - (global ? 4 : 16),
            MakeBytes({static_cast<int>(size >> 24), static_cast<int>(size >> 16 & 255),
                       static_cast<int>(size >> 8 & 255), static_cast<int>(size & 255)}));
    return file;
}

// A damaged size field in any chunk, right after the chunk before it or after a container's
// head: none that fits (0, 12, 849, FFFFFFFF), or one that fits and runs past the end of the
// file. Program bank A shares its container with an empty bank B alone, so that no size there
// holds the chain: a size that says empty while records follow is damaged, not an empty bank.
// Every chunk is read where it stands, kits and patterns keep their numbers, and nothing is
// named but the empty bank.
TEST_F(PcgFileTest, ADamagedSizeDropsShiftsOrRefusesNoChunk) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true}) {
      PcgFileBuilder b;
      b.containers = contained;
      b.sizesCountDataOnly = dataOnly;
      b.Programs(2).Combinations(4).Kits(12).Kits(12).Patterns(10).Patterns(6).Global();
      b.chunks[1].dataLength = 0;
      std::vector<long> at;
      const Bytes good = b.Build(&at);
      ASSERT_TRUE(OpenPcgImage(state, good));
      const PcgImage whole = image();
      const unsigned long head = dataOnly ? 0 : 12;
      const struct {
          const char* what;
          size_t chunk;
      } chunks[] = {{"program bank A", 0},  {"combination bank A", 2}, {"combination bank D", 5},
                    {"first kit chunk", 6}, {"second kit chunk", 7},   {"first pattern chunk", 8},
                    {"global chunk", 10}};
      for (const auto& c : chunks) {
          const bool global = c.chunk == 10;
          std::vector<unsigned long> sizes = {0, 12, 849, 0xFFFFFFFF};
          if (c.chunk == 6) sizes.push_back(100 * 4112 + head);  // 100 kits
          if (global) sizes.push_back(65536);
          for (const unsigned long size : sizes) {
              SCOPED_TRACE(testing::Message() << c.what << " size " << size
                                              << (contained ? ", in containers" : "")
                                              << (dataOnly ? ", sizes count the data" : ""));
              std::string refusal;
              if (!OpenPcgImage(state, WithSize(good, at[c.chunk], global, size), &refusal)) {
                  ADD_FAILURE() << "refused: " << refusal;
                  continue;
              }
              EXPECT_EQ(image().ProgramBankOffsets, whole.ProgramBankOffsets);
              EXPECT_EQ(image().CombinationBankOffsets, whole.CombinationBankOffsets);
              EXPECT_EQ(image().DrumBankOffsets, whole.DrumBankOffsets);
              EXPECT_EQ(image().KitsPerDrumBank, whole.KitsPerDrumBank);
              EXPECT_EQ(image().PatternBankOffsets, whole.PatternBankOffsets);
              EXPECT_EQ(image().PatternsPerBank, whole.PatternsPerBank);
              EXPECT_EQ(image().DrumKitNames, whole.DrumKitNames);
              EXPECT_EQ(image().PatternNames, whole.PatternNames);
              EXPECT_EQ(image().GlobalData, whole.GlobalData);
              EXPECT_EQ(image().ProgramNames, whole.ProgramNames);
              EXPECT_EQ(image().EndsShort, "");
              EXPECT_EQ(image().NotPlaced, "");
              EXPECT_EQ(image().EmptyBanks, whole.EmptyBanks);
              EXPECT_EQ(PcgLeftOutText(image()), "");
          }
      }
      EXPECT_EQ(whole.ProgramBankCount, 2);
      EXPECT_EQ(whole.ProgramBankOffsets[0], at[0]);
      EXPECT_EQ(whole.EmptyBanks, "the program bank B, at byte " + std::to_string(at[1] - 20));
      EXPECT_EQ(whole.KitsPerDrumBank[1], 12);
      EXPECT_EQ(whole.DrumKitNames[1][0], GetSpan(good, at[7], 16));
  }
}

// A bank short of its data in the middle of the file cannot be placed: neither its size nor its
// fixed length ends where the next chunk stands, even when that length runs past the end of the
// file. It is named and keeps its letter, empty, so that the banks after it keep theirs.
TEST_F(PcgFileTest, ABankThatCannotBePlacedKeepsItsLetterAndIsNamed) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true})
      for (const size_t shortBank : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "bank " << shortBank
                                        << (contained ? ", in containers" : "")
                                        << (dataOnly ? ", sizes count the data" : ""));
        PcgFileBuilder b;
        b.containers = contained;
        b.sizesCountDataOnly = dataOnly;
        std::vector<long> at;
        Bytes file = b.Programs(4).Global().Build(&at);
        file.erase(static_cast<size_t>(at[shortBank] + 100), 1000);
        ASSERT_TRUE(OpenPcgImage(state, file));
        EXPECT_EQ(image().ProgramBankCount, 4);
        for (size_t bank = 0; bank < 4; ++bank)
            EXPECT_EQ(image().ProgramBankOffsets[bank],
                      bank == shortBank ? 0 : at[bank] - (bank > shortBank ? 1000 : 0));
        EXPECT_EQ(image().GlobalOffset, at[4] - 1000);
        EXPECT_EQ(image().ProgramNames[0][127], GetSpan(file, at[0] + 127 * 444, 16));
        EXPECT_EQ(image().NotPlaced, std::string("the program bank ") +
                                         static_cast<char>('A' + shortBank) + ", at byte " +
                                         std::to_string(at[shortBank] - 20));
        // A container's head still counts the missing bytes, and may say more follow than do.
        if (!contained) {
            EXPECT_EQ(image().EndsShort, "");
        }
        // Nothing of the bank is read, and nothing is put there.
        state.library.SelectedPcgBank = static_cast<int>(shortBank);
        EXPECT_EQ(HasPcgComponent(state, PcgProgramBank), 0);
        EXPECT_TRUE(image().ProgramNames[shortBank][5].empty());
      }
}

// Four bytes, highest first, as a size field holds them.
Bytes SizeBytes(unsigned long size) {
    return MakeBytes({static_cast<int>(size >> 24), static_cast<int>(size >> 16 & 255),
                      static_cast<int>(size >> 8 & 255), static_cast<int>(size & 255)});
}

// The box that names the parts `notPlaced` and the banks `empty` hold (each a list parted by
// semicolons), in the singular where a list names one.
std::string NotesBox(const std::string& notPlaced, const std::string& empty,
                     const std::string& newLine) {
    const auto one = [](const std::string& parts) { return parts.find("; ") == std::string::npos; };
    std::string box;
    if (!notPlaced.empty())
        box = (one(notPlaced) ? "This part could not be placed by its size and was left out: "
                              : "These parts could not be placed by their sizes and were left out: ") +
              notPlaced + ".";
    if (!empty.empty())
        box += (box.empty() ? "" : newLine) +
               (one(empty) ? "This bank of the file holds nothing and is left empty: "
                           : "These banks of the file hold nothing and are left empty: ") +
               empty + ".";
    return box;
}

// Reads `file` in both windows: the RIV Ezidivi's image holds program banks A-D and combination
// banks A-C at `at` (a program bank at 0 is left out, its letter kept), with the records
// `short_` gives (program bank letter and records; the rest hold 128), and names `notPlaced`
// and the `empty` banks; the Bank Manager's document (into `read`, when given) holds the same
// banks' records and names them in its one box.
void ExpectBanksInBothWindows(AppState& state, MessageRecorder& messages, const Bytes& file,
                              const std::vector<long>& at, const std::string& notPlaced,
                              const std::string& empty = "", SynthMemory* read = nullptr,
                              const std::map<int, long>& short_ = {}) {
    std::string refusal;
    ASSERT_TRUE(OpenPcgImage(state, file, &refusal)) << refusal;
    const PcgImage& image = state.library.PcgImage;
    EXPECT_EQ(image.ProgramBankCount, 4);
    EXPECT_EQ(image.CombinationBankCount, 3);
    for (size_t b = 0; b < 4; ++b) EXPECT_EQ(image.ProgramBankOffsets[b], at[b]) << b;
    for (size_t b = 0; b < 3; ++b) EXPECT_EQ(image.CombinationBankOffsets[b], at[4 + b]) << b;
    EXPECT_EQ(image.NotPlaced, notPlaced);
    EXPECT_EQ(image.EmptyBanks, empty);
    EXPECT_EQ(image.EndsShort, "");

    messages.messages.clear();
    SynthMemory local = MakeEmptyTrmDocument();
    SynthMemory& document = read ? *read : local;
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    for (int b = 0; b < 4; ++b) {
        const long data = at[static_cast<size_t>(b)];
        EXPECT_EQ(document.ProgramBankPresent[b], data != 0) << b;
        if (data == 0) continue;
        const long records = short_.count(b) ? short_.at(b) : 128;
        EXPECT_EQ(image.ProgramRecordsInBank[static_cast<size_t>(b)], records) << b;
        EXPECT_EQ(document.ProgramStore[b][0], GetSpan(file, data, 444)) << b;
        EXPECT_EQ(document.ProgramStore[b][records - 1], GetSpan(file, data + (records - 1) * 444, 444))
            << b;
    }
    for (int b = 0; b < 3; ++b) {
        const long data = at[static_cast<size_t>(4 + b)];
        EXPECT_TRUE(document.CombinationBankPresent[b]) << b;
        EXPECT_EQ(document.CombinationStore[b][127], GetSpan(file, data + 127 * 352, 352)) << b;
    }
    const std::string box = NotesBox(notPlaced, empty, state.NewLine);
    EXPECT_EQ(messages.messages,
              box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
}

// Bank identifier text outside every bank's data takes no bank letter. In a writer's filler
// before bank A, or with a bank's size in the file's head, it has too few bytes after it for a
// record and is named as bytes left out; inside another writer's chunk that the chain of sizes
// places, before any chunk, it is no head at all.
TEST_F(PcgFileTest, BankIdentifierTextOutsideTheBanksTakesNoLetter) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true})
      for (const std::string id : {"PBK1", "CBK1"}) {
        const unsigned long bank = (id == "PBK1" ? 56832 : 45056) + (dataOnly ? 0 : 12);
        const std::string record = id == "PBK1" ? "program" : "combination";
        PcgFileBuilder usual;
        usual.containers = contained;
        usual.sizesCountDataOnly = dataOnly;
        usual.Programs(4).Combinations(3).Kits(5).Patterns(9).Global();
        const auto named = [&](long bytes, long at) {
            return "the " + std::to_string(bytes) + " bytes at byte " + std::to_string(at) +
                   " that begin \"" + id + "\" but hold no whole " + record;
        };
        const auto trace = [&](const std::string& where) {
            return testing::Message() << id << " " << where << (contained ? ", in containers" : "")
                                      << (dataOnly ? ", sizes count the data" : "");
        };
        {
            SCOPED_TRACE(trace("in filler 100 bytes before bank A"));
            PcgFileBuilder b = usual;
            b.chunks[0].gapBefore = 100;
            std::vector<long> at;
            Bytes file = b.Build(&at);
            PutSpan(file, at[0] - 20 - 100, id);
            ExpectBanksInBothWindows(state, messages, file, at, named(100, at[0] - 120));
        }
        {
            SCOPED_TRACE(trace("with a bank's size in the file's head"));
            std::vector<long> at;
            Bytes file = usual.Build(&at);
            PutSpan(file, 9, id + SizeBytes(bank));
            ExpectBanksInBothWindows(state, messages, file, at, named(at[0] - 20 - 9, 9));
        }
        for (size_t before = 0; before < usual.chunks.size(); ++before) {
            SCOPED_TRACE(trace("inside another writer's chunk before chunk " +
                               std::to_string(before)));
            PcgFileBuilder b = usual;
            b.chunks.insert(b.chunks.begin() + static_cast<long>(before),
                            {"XTRA", 64, 0, id + SizeBytes(bank)});
            std::vector<long> at;
            const Bytes file = b.Build(&at);
            at.erase(at.begin() + static_cast<long>(before));
            ExpectBanksInBothWindows(state, messages, file, at, "");
            EXPECT_EQ(image().DrumBankOffsets[0], at[7]);
            EXPECT_EQ(image().KitsPerDrumBank[0], 5);
            EXPECT_EQ(image().PatternsPerBank[0], 9);
            EXPECT_EQ(image().GlobalOffset, at[9]);
        }
      }
}

// A file whose head runs to byte 16, its fields a writer's own, in either size convention, its
// chunks in containers or not: an
// empty program bank A (no record, its size 0 or the head's 12) before B and six more banks
// keeps its letter and is named; another writer's chunk right after the head, or before every
// chunk of ours, a note between two of ours whose text names our identifiers, and an index
// that lists our identifiers with zero fields (empty chunks of ours to the eye, nothing in
// them) are stepped over. Every bank, kit, pattern and the global data are read in their
// places, in the RIV Ezidivi's image and in the Bank Manager's document, and no bank is named
// that the file does not hold.
TEST_F(PcgFileTest, EveryBankIsReadInItsPlaceAfterAnEmptyBankOrAnotherWritersChunk) {
  const Bytes credit = "Banks: PBK1 CBK1, kits: DBK1. Made with another editor.";
  const Bytes index = "Index: ABK1 DBK1 GLB1 PBK1 CBK1\r\n";
  const Bytes zeros(16, '\0');
  const Bytes table = "PBK1" + zeros + "CBK1" + zeros + "DBK1" + zeros;
  const struct {
      const char* what;
      std::vector<std::pair<size_t, PcgChunkSpec>> foreign;  // inserted before chunk n
      bool emptyBankA;
  } cases[] = {
      {"an empty program bank A", {}, true},
      {"another writer's chunk of 40 bytes first", {{0, {"XTRA", 40, 0, credit}}}, false},
      {"another writer's chunk of 5,000 bytes first", {{0, {"XTRA", 5000, 0, credit}}}, false},
      {"another writer's chunk before every chunk of ours",
       {{0, {"XTRA", 40, 0, credit}}, {1, {"XTRA", 300, 0, credit}}, {2, {"XTRA", 41, 0, credit}},
        {3, {"XTRA", 5000, 0, credit}}, {4, {"XTRA", 64, 0, credit}}, {5, {"XTRA", 99, 0, credit}},
        {6, {"XTRA", 40, 0, credit}}, {7, {"XTRA", 852, 0, index}}, {8, {"XTRA", 77, 0, credit}},
        {9, {"XTRA", 40, 0, credit}}},
       false},
      {"a note naming ABK1 between program bank D and combination bank A",
       {{4, {"NOTE", 852, 0, index}}}, false},
      {"an index of identifiers with zero fields first", {{0, {"TOC1", 60, 0, table}}}, false},
      {"an index of identifiers with zero fields between program bank D and combination bank A",
       {{4, {"TOC1", 60, 0, table}}}, false},
      {"an index of identifiers with zero fields before an empty program bank A",
       {{0, {"TOC1", 60, 0, table}}}, true},
  };
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true})
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << (contained ? ", in containers" : "")
                                        << (dataOnly ? ", sizes count the data" : ""));
        PcgFileBuilder b;
        b.ShortHead().sizesCountDataOnly = dataOnly;
        b.containers = contained;
        b.Programs(4).Combinations(3).Kits(5).Patterns(216).Global();
        if (c.emptyBankA) b.chunks[0].dataLength = 0;
        for (auto f = c.foreign.rbegin(); f != c.foreign.rend(); ++f)
            b.chunks.insert(b.chunks.begin() + static_cast<long>(f->first), f->second);
        std::vector<long> built;
        const Bytes file = b.Build(&built);
        // The data places of our chunks alone: program banks, combination banks, kits, patterns,
        // global data.
        std::vector<long> at;
        for (size_t i = 0; i < b.chunks.size(); ++i)
            if (PcgFileBuilder::Ours(b.chunks[i].id)) at.push_back(built[i]);
        ASSERT_EQ(at.size(), 10u);
        const std::string bankA = "the program bank A, at byte " + std::to_string(at[0] - 20);
        if (c.emptyBankA) at[0] = 0;
        SynthMemory document = MakeEmptyTrmDocument();
        ExpectBanksInBothWindows(state, messages, file, at, "", c.emptyBankA ? bankA : "",
                                 &document);
        EXPECT_EQ(image().DrumBankCount, 1);
        EXPECT_EQ(image().DrumBankOffsets[0], at[7]);
        EXPECT_EQ(image().KitsPerDrumBank[0], 5);
        EXPECT_EQ(image().PatternBankCount, 1);
        EXPECT_EQ(image().PatternBankOffsets[0], at[8]);
        EXPECT_EQ(image().PatternsPerBank[0], 216);
        EXPECT_EQ(image().GlobalOffset, at[9]);
        EXPECT_EQ(document.LastUserKit, 4);
        EXPECT_EQ(document.DrumKitStore[4], GetSpan(file, at[7] + 4 * 4112, 4112));
        EXPECT_EQ(document.LastUserPattern, 215);
        EXPECT_EQ(document.PatternStore[5], GetSpan(file, at[8], 320));
        EXPECT_EQ(document.PatternStore[5 + 215], GetSpan(file, at[8] + 215 * 320, 320));
        EXPECT_EQ(document.GlobalRecord, GetSpan(file, at[9], 850));
      }
}

// Shapes that a reader deciding head by head got wrong one way or the other, read as a whole in
// both size conventions and both windows: a bank's head in a writer's filler, other writers'
// chunks of 700 bytes that begin with a bank's head before every chunk, an index that lists our
// banks with zero fields, 32 zero bytes after a bank, a damaged bank shorter than a record, and
// a damaged kit size before another writer's chunk. Each bank with data is read under its own
// letter, the kits keep their number, and the box names only what the file holds.
TEST_F(PcgFileTest, TheWholeFileIsReadWhateverStandsAroundItsBanks) {
    const Bytes zeros(16, '\0');
    // The kit chunk's head: whole, its size 0 or running past the end of the file, a byte of its
    // identifier damaged, or 6 of the 12 bytes after its size missing; or its head whole and 40
    // bytes of its data missing, so that its size runs over the next head.
    enum KitHead { KitWhole, KitSizeZero, KitSizePastEnd, KitIdDamaged, KitHeadShort, KitDataShort };
    const struct {
        const char* what;
        std::vector<std::pair<size_t, PcgChunkSpec>> foreign;  // inserted before chunk n
        long padBankB;       // zero bytes before program bank B
        long shortBankB;     // bytes of program bank B, its size damaged (0: whole)
        KitHead kitHead;
        bool fillerHead;     // a bank's head at the start of 40 bytes of filler before bank A
        long bytesLostInB = 0;  // bytes missing inside program bank B's data, in containers
    } cases[] = {
        {"a bank's head in 40 bytes of filler before bank A", {}, 0, 0, KitWhole, true},
        {"another writer's chunk of 700 bytes that begins with a bank's head before every chunk",
         {{0, {"XTRA", 700, 0, "PBK1" + SizeBytes(56844)}},
          {1, {"XTRA", 700, 0, "CBK1" + SizeBytes(45068)}},
          {5, {"XTRA", 700, 0, "PBK1" + SizeBytes(56832)}},
          {9, {"XTRA", 700, 0, "DBK1" + SizeBytes(4124)}}},
         0, 0, KitWhole, false},
        {"an index of our banks with zero fields first",
         {{0, {"INDX", 40, 0, "CBK1" + zeros + "CBK1" + zeros}}}, 0, 0, KitWhole, false},
        {"32 zero bytes after program bank A", {}, 32, 0, KitWhole, false},
        {"program bank B of 100 bytes, its size damaged", {}, 0, 100, KitWhole, false},
        {"a damaged kit size before another writer's chunk of a kit and more",
         {{8, {"XTRA", 5000, 0, "Made elsewhere"}}}, 0, 0, KitSizeZero, false},
        {"a kit size that runs past the end of the file", {}, 0, 0, KitSizePastEnd, false},
        {"a damaged kit identifier", {}, 0, 0, KitIdDamaged, false},
        {"a kit head 6 bytes short", {}, 0, 0, KitHeadShort, false},
        {"40 bytes missing inside the kits, before another writer's short chunk",
         {{8, {"XTRA", 500, 0, "Made elsewhere"}}}, 0, 0, KitDataShort, false},
        {"23 bytes missing inside program bank B, in containers", {}, 0, 0, KitWhole, false, 23},
    };
    for (const bool dataOnly : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (dataOnly ? ", sizes count the data" : ""));
            PcgFileBuilder b;
            b.sizesCountDataOnly = dataOnly;
            b.Programs(4).Combinations(3).Kits(24).Patterns(216).Global();
            b.chunks[1].gapBefore = c.padBankB;
            if (c.shortBankB) b.chunks[1].dataLength = c.shortBankB;
            if (c.fillerHead) b.chunks[0].gapBefore = 40;
            b.containers = c.bytesLostInB > 0;
            for (auto f = c.foreign.rbegin(); f != c.foreign.rend(); ++f)
                b.chunks.insert(b.chunks.begin() + static_cast<long>(f->first), f->second);
            std::vector<long> built;
            Bytes file = b.Build(&built);
            std::vector<long> at;
            for (size_t i = 0; i < b.chunks.size(); ++i)
                if (PcgFileBuilder::Ours(b.chunks[i].id)) at.push_back(built[i]);
            std::string notPlaced;
            if (c.fillerHead) {
                PutSpan(file, at[0] - 60, "PBK1" + SizeBytes(56832 + (dataOnly ? 0 : 12)));
                notPlaced = "the 40 bytes at byte " + std::to_string(at[0] - 60) +
                            " that begin \"PBK1\" but hold no whole program";
            }
            if (c.shortBankB) {
                file = WithSize(file, at[1], false, 0xFFFFFFFF);
                notPlaced = "the program bank B, at byte " + std::to_string(at[1] - 20);
                at[1] = 0;
            }
            if (c.bytesLostInB) {
                file.erase(static_cast<size_t>(at[1] + 1000), static_cast<size_t>(c.bytesLostInB));
                notPlaced = "the program bank B, at byte " + std::to_string(at[1] - 20);
                at[1] = 0;
                for (size_t i = 2; i < at.size(); ++i) at[i] -= c.bytesLostInB;
            }
            if (c.kitHead == KitSizeZero) file = WithSize(file, at[7], false, 0);
            if (c.kitHead == KitSizePastEnd) file = WithSize(file, at[7], false, 0x7FFFFFFF);
            // Kits read where their data stand by a whole head, none where no head names them.
            long kitsAt = at[7], kits = 24;
            if (c.kitHead == KitIdDamaged) {
                PutSpan(file, at[7] - 17, "\xB1");
                notPlaced = "the 98708 bytes at byte " + std::to_string(at[7] - 20) +
                            ", which hold no chunk";
                kitsAt = kits = 0;
            }
            if (c.kitHead == KitHeadShort || c.kitHead == KitDataShort) {
                const long lost = c.kitHead == KitHeadShort ? 6 : 40;
                file.erase(static_cast<size_t>(c.kitHead == KitHeadShort ? at[7] - 13 : at[7] + 1000),
                           static_cast<size_t>(lost));
                kits = 23;
                at[8] -= lost;
                at[9] -= lost;
            }
            ExpectBanksInBothWindows(state, messages, file, at, notPlaced);
            EXPECT_EQ(image().DrumBankOffsets[0], kitsAt);
            EXPECT_EQ(image().KitsPerDrumBank[0], kits);
            EXPECT_EQ(image().PatternsPerBank[0], 216);
            EXPECT_EQ(image().GlobalOffset, at[9]);
        }
}

// Neighbouring banks whose sizes are all damaged are read bank by bank by their fixed length; a
// body wrapped in one more chunk is read whole, and where the end of the file cuts the wrapper,
// what stands before the cut is read and the cut named.
TEST_F(PcgFileTest, DamagedNeighboursAndAWrappedBodyLoseNoBank) {
    for (const bool dataOnly : {false, true})
        for (const unsigned long damage : {0UL, 12UL, 56833UL, 0xFFFFFFFFUL}) {
            SCOPED_TRACE(testing::Message() << "size " << damage << (dataOnly ? ", data only" : ""));
            PcgFileBuilder b;
            b.ShortHead().sizesCountDataOnly = dataOnly;
            std::vector<long> at;
            Bytes file = b.Programs(4).Combinations(3).Global().Build(&at);
            for (const size_t bank : {1, 2, 3, 4})
                file = WithSize(file, at[bank], false, damage);
            ExpectBanksInBothWindows(state, messages, file, at, "");
        }
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "wrapped and cut inside the kits" : "wrapped");
        PcgFileBuilder b;
        b.ShortHead().containers = true;
        std::vector<long> at;
        const Bytes body = b.Programs(4).Combinations(3).Kits(24).Global().Build(&at);
        Bytes file = body.substr(0, 16) + "WRAP" + SizeBytes(body.size() - 16) + body.substr(16);
        for (long& a : at) a += 8;
        if (cut) file = Cut(file, at[7] + 5 * 4112 + 100);
        if (!cut) {
            ExpectBanksInBothWindows(state, messages, file, at, "");
            continue;
        }
        ASSERT_TRUE(OpenPcgImage(state, file));
        for (size_t bank = 0; bank < 4; ++bank) EXPECT_EQ(image().ProgramBankOffsets[bank], at[bank]);
        for (size_t bank = 0; bank < 3; ++bank)
            EXPECT_EQ(image().CombinationBankOffsets[bank], at[4 + bank]);
        EXPECT_EQ(image().KitsPerDrumBank[0], 5);
        EXPECT_EQ(image().EndsShort, "it ends at byte " + std::to_string(file.size()) +
                                         " inside its drum kit chunk 1, at byte " +
                                         std::to_string(at[7] - 20) + ", whose 5 whole kits are read");
    }
}

// What an earlier reader read is read, or named: a damaged last bank ends on the global data
// after it even where a stray byte spoils the zeros at the end; a lone bank whose size is damaged,
// then junk and a cut, is read by its fixed length rather than refused; of two global chunks the
// last is read and the first named.
TEST_F(PcgFileTest, ADamagedBankEndsOnTheChunkAfterItAndAFileWithABankIsNeverRefused) {
    for (const long stray : {100L, 60000L}) {
        SCOPED_TRACE(testing::Message() << "a stray byte " << stray << " bytes after the global");
        std::vector<long> at;
        PcgFileBuilder b;
        b.ShortHead().sizesCountDataOnly = true;
        b.Programs(3).Global();
        b.chunks[2].dataLength = 60 * 444;
        Bytes lastShort = b.Tail(70000).Build(&at);
        lastShort = WithSize(lastShort, at[2], false, 0xFFFFFFFF);
        lastShort[static_cast<size_t>(at[3] + 850 + stray)] = 7;
        ASSERT_TRUE(OpenPcgImage(state, lastShort));
        EXPECT_EQ(image().ProgramBankOffsets[2], at[2]);
        EXPECT_EQ(image().ProgramRecordsInBank[2], 60);
        EXPECT_EQ(image().GlobalOffset, at[3]);
    }

    std::vector<long> at;
    PcgFileBuilder lone;
    lone.ShortHead().sizesCountDataOnly = true;
    Bytes one = lone.Programs(1).Build(&at);
    one = WithSize(one, at[0], false, 2 * 56832);
    const Bytes junkThenCut = one + Bytes(3000, '\x55');
    ASSERT_TRUE(OpenPcgImage(state, junkThenCut));
    EXPECT_EQ(image().ProgramBankOffsets[0], at[0]);
    EXPECT_EQ(image().ProgramRecordsInBank[0], 128);
    EXPECT_EQ(image().NotPlaced,
              "the 3000 bytes at byte " + std::to_string(one.size() + 1) + ", which hold no chunk");

    std::vector<long> globals;
    const Bytes twoGlobals = PcgFileBuilder{}.Programs(1).Global().Global().Build(&globals);
    ASSERT_TRUE(OpenPcgImage(state, twoGlobals));
    EXPECT_EQ(image().GlobalOffset, globals[2]);
    EXPECT_EQ(PcgLeftOutText(image()), "global chunk 1 (its last is read)");
}

// A bank that can be read whole owns its bytes: a head of any kind in its records, whose size ends
// where the bank ends, makes no chunk and drops no bank, nor does one in a bank that says honestly
// it holds a whole bank, with junk after it. Chunks of any kind that stand whole in another
// writer's chunk are read where the file holds none of their kind elsewhere, whatever the
// writer's fields before them or text after; a bank that lost bytes in its middle is named, the
// global data after it read; a note's last letter before a head is no head.
TEST_F(PcgFileTest, ABankThatCanBeReadWholeOwnsItsBytes) {
    for (const bool dataOnly : {false, true}) {
        PcgFileBuilder usual;
        usual.ShortHead().sizesCountDataOnly = dataOnly;
        std::vector<long> at;
        const Bytes good = usual.Programs(4).Combinations(3).Global().Build(&at);
        const unsigned long extra = dataOnly ? 0 : 12;
        // A head in the last bytes of the bank at `data` whose size ends where the bank ends.
        const auto inside = [&](long data, const Bytes& id, unsigned long size) {
            Bytes file = WithSize(good, data, false, 0xFFFFFFFF);
            const bool global = id == "GLB1";
            Bytes head = id + SizeBytes(size + (global ? 0 : extra));
            if (!global) {
                const unsigned long unit = id == "PBK1" ? 444 : 4112;
                head += SizeBytes(size / unit) + SizeBytes(unit) + SizeBytes(0);
            }
            PutSpan(file, data + 56832 - static_cast<long>(head.size() + size), head);
            return file;
        };
        const struct {
            const char* what;
            Bytes file;
        } owned[] = {
            {"a program bank's head in bank B", inside(at[1], "PBK1", 20 * 444)},
            {"a kit chunk's head in bank D", inside(at[3], "DBK1", 3 * 4112)},
            {"a global chunk's head in bank D", inside(at[3], "GLB1", 900)},
        };
        for (const auto& c : owned) {
            SCOPED_TRACE(testing::Message() << c.what << (dataOnly ? ", data only" : ""));
            ExpectBanksInBothWindows(state, messages, c.file, at, "");
            EXPECT_EQ(image().DrumBankCount, 0);
            EXPECT_EQ(image().GlobalOffset, at[7]);
        }
        SCOPED_TRACE(dataOnly ? "an honest bank C, junk after, data only" : "an honest bank C");
        Bytes honest = good;
        PutSpan(honest, at[2] - 12, SizeBytes(128));
        PutSpan(honest, at[2] + 5000, "CBK1" + SizeBytes(1000 * 352 + extra) + SizeBytes(1000));
        const long junkAt = at[2] + 56832;
        honest.insert(static_cast<size_t>(junkAt - 1), Bytes(3000, '\x55'));
        std::vector<long> moved = at;
        for (size_t k = 3; k < moved.size(); ++k) moved[k] += 3000;
        ExpectBanksInBothWindows(state, messages, honest, moved,
                                 "the 3000 bytes at byte " + std::to_string(junkAt) +
                                     ", which hold no chunk");

        // Bank B lost 2000 bytes, so that C's head stands in what B says it holds; 40 zero bytes
        // after C hold no size. Both say they are whole: B is named, C and D read.
        SCOPED_TRACE("a bank that lost bytes before another that says it is whole");
        PcgFileBuilder padded = usual;
        padded.chunks[3].gapBefore = 40;
        std::vector<long> lostAt;
        Bytes lost = padded.Build(&lostAt);
        for (const size_t bank : {1, 2}) PutSpan(lost, lostAt[bank] - 12, SizeBytes(128));
        lost.erase(static_cast<size_t>(lostAt[1] + 1000), 2000);
        for (size_t k = 2; k < lostAt.size(); ++k) lostAt[k] -= 2000;
        const std::string named = "the program bank B, at byte " + std::to_string(lostAt[1] - 20);
        lostAt[1] = 0;
        ExpectBanksInBothWindows(state, messages, lost, lostAt, named);
    }

    // Kits in another writer's chunk with 68 bytes of fields, alone or beside programs, or
    // with text after them: read, nothing named.
    const Bytes fields = SizeBytes(4) + Bytes(64, '\x93');
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "kits and text in a writer's chunk" : "kits in a writer's chunk");
        std::vector<long> at;
        Bytes kits = PcgFileBuilder{}.ShortHead().Kits(24).Build(&at);
        PutSpan(kits, at[0] - 12, SizeBytes(24) + SizeBytes(4112));
        const Bytes tail = text ? Bytes("Made on stage; kits 1-24.") : Bytes();
        const Bytes wrapped = kits.substr(0, 16) + "XLIB" +
                              SizeBytes(fields.size() + kits.size() - 16 + tail.size()) + fields +
                              kits.substr(16) + tail + Bytes(8, '\0');
        const Bytes programs = PcgFileBuilder{}.ShortHead().Programs(1).Build();
        for (const Bytes& file : {wrapped, programs + wrapped.substr(16)}) {
            std::string refusal;
            ASSERT_TRUE(OpenPcgImage(state, file, &refusal)) << refusal;
            const long shift = static_cast<long>(file.size() - wrapped.size());
            EXPECT_EQ(image().DrumBankOffsets[0], at[0] + 8 + 68 + shift);
            EXPECT_EQ(image().KitsPerDrumBank[0], 24);
            EXPECT_EQ(image().NotPlaced, "");
        }
    }

    // Program bank A in a container lost 872 bytes in its middle; its size and the container's run
    // over the global data into the zeros at the end.
    {
        SCOPED_TRACE("a bank that lost bytes in its middle");
        PcgFileBuilder b;
        b.ShortHead().containers = true;
        std::vector<long> at;
        Bytes file = b.Programs(1).Global().Build(&at);
        file.erase(static_cast<size_t>(at[0] + 20000), 872);
        file += Bytes(900, '\0');
        ASSERT_TRUE(OpenPcgImage(state, file));
        EXPECT_EQ(PcgBankRecords(image(), true, 0), 0);
        EXPECT_EQ(image().GlobalOffset, at[1] - 872);
        EXPECT_EQ(image().NotPlaced, "the program bank A, at byte " + std::to_string(at[0] - 20));
    }

    // A combination bank found only by looking after junk, its size damaged and its fixed length
    // ending in the global data: it takes no letter and is named by its kind and place.
    {
        SCOPED_TRACE("a bank found only by looking that nothing places");
        PcgFileBuilder b;
        b.ShortHead().Programs(1).Combinations(1).Global().chunks[1].dataLength = 100 * 352;
        std::vector<long> at;
        Bytes file = b.Build(&at);
        file = WithSize(file, at[1], false, 0xFFFFFFFF);
        file.insert(static_cast<size_t>(at[1] - 21), Bytes(300, '\x55'));
        ASSERT_TRUE(OpenPcgImage(state, file));
        EXPECT_EQ(image().CombinationBankCount, 0);
        EXPECT_EQ(image().GlobalOffset, at[2] + 300);
        EXPECT_EQ(image().NotPlaced, "the 300 bytes at byte " + std::to_string(at[1] - 20) +
                                         ", which hold no chunk; the combination bank at byte " +
                                         std::to_string(at[1] + 280) + " (35220 bytes)");
    }

    // A note one byte longer than its size says, its last letter before a container's head.
    {
        SCOPED_TRACE("a note one byte short");
        PcgFileBuilder b;
        b.ShortHead().containers = true;
        std::vector<long> at;
        Bytes file = b.Foreign("Notes on this set, by P", 23).Programs(2).Build(&at);
        file = WithSize(file, at[0] + 12, false, 22);
        ASSERT_TRUE(OpenPcgImage(state, file));
        EXPECT_EQ(image().ProgramBankOffsets[1], at[2]);
        EXPECT_EQ(image().EndsShort, "");
    }
}

// A head takes a letter only where its own fields or a whole bank's length from it bear it out,
// and nothing is made of a bank's bytes without a word: four letters with fields of junk in
// filler make no bank, a bank that lost a record is read with those it holds and named, kits
// or patterns and global data whose sizes are damaged never take in a whole bank after them,
// and a head that a writer's note quotes in its text is neither read nor named.
TEST_F(PcgFileTest, AHeadIsReadOnlyWhereTheFileBearsItOut) {
    std::vector<long> at;
    const Bytes good = PcgFileBuilder{}.ShortHead().Programs(4).Combinations(3).Global().Build(&at);
    const auto at1 = [](long p) { return std::to_string(p); };

    // A "CBK1" whose size, count and record size are junk, 40 bytes into filler that runs two
    // whole combinations on to combination bank A.
    const long strayAt = at[4] - 20;
    Bytes stray = good;
    stray.insert(static_cast<size_t>(strayAt - 1),
                 Bytes(40, '\x11') + "CBK1" + Bytes(16 + 2 * 352, '\x11'));
    // Bank B lost its 60th program; its size still says a whole bank.
    Bytes lost = good;
    lost.erase(static_cast<size_t>(at[1] - 1 + 59 * 444), 444);

    // Global data whose size runs past the end before a program bank whose size is damaged, its
    // fixed length ending on the kits after it; and patterns whose size runs past the end of a
    // file that ends with such a bank.
    std::vector<long> afterGlobal, afterPatterns;
    Bytes global = PcgFileBuilder{}.ShortHead().Global().Programs(1).Kits(1).Build(&afterGlobal);
    global = WithSize(WithSize(global, afterGlobal[0], true, 0x0EAF0589), afterGlobal[1], false,
                      0xFFFFFFFF);
    Bytes patterns = PcgFileBuilder{}.ShortHead().Patterns(20).Programs(1).Build(&afterPatterns);
    patterns = WithSize(WithSize(patterns, afterPatterns[0], false, 12 + 216 * 320),
                        afterPatterns[1], false, 0xFFFFFFFF);

    // A writer's note whose text quotes a pattern chunk ending on the note's end, and one one
    // byte shorter than its size says whose text quotes a bank's head.
    const Bytes prose = "Pattern notes, warm pads and strings on the ribbon. ";
    const Bytes quotedPattern = "ABK1" + SizeBytes(320) + SizeBytes(1) + SizeBytes(320) +
                                SizeBytes(0) + (prose + prose + prose + prose + prose + prose + prose).substr(0, 320);
    const Bytes quote = "NOTE" + SizeBytes(prose.size() + quotedPattern.size()) + prose + quotedPattern;
    Bytes quoted = good;
    quoted.insert(static_cast<size_t>(at[7] - 8 - 1), quote);
    const Bytes bankHead = "PBK1" + SizeBytes(56832 + 12) + SizeBytes(128) + SizeBytes(444) + SizeBytes(0);
    const Bytes text = prose + bankHead + prose + prose;
    Bytes shortNote = good;
    shortNote.insert(static_cast<size_t>(at[4] - 20 - 1), "NOTE" + SizeBytes(text.size() - 1) + text);
    const long note = static_cast<long>(text.size()) + 8;

    const struct {
        const char* what;
        Bytes file;
        std::vector<long> programs, combinations;
        long programsInB, patterns;
        std::string box;
    } cases[] = {
        {"a stray head with junk fields", stray, {at[0], at[1], at[2], at[3]},
         {at[4] + 764, at[5] + 764, at[6] + 764}, 128, 0,
         "These parts could not be placed by their sizes and were left out: the 40 bytes at byte " +
             at1(strayAt) + ", which hold no chunk; the 724 bytes at byte " + at1(strayAt + 40) +
             " that begin \"CBK1\" but hold no whole combination."},
        {"a bank that lost a program", lost, {at[0], at[1], at[2] - 444, at[3] - 444},
         {at[4] - 444, at[5] - 444, at[6] - 444}, 127, 0,
         "This bank holds fewer records than its head gives and is read with those it holds: "
         "the program bank B, at byte " + at1(at[1] - 20) + " (127 of 128 programs)."},
        {"a whole bank after damaged global data", global, {afterGlobal[1]}, {}, 0, 0, ""},
        {"a whole bank after damaged patterns", patterns, {afterPatterns[1]}, {}, 0, 20, ""},
        {"a pattern chunk quoted in a note", quoted, {at[0], at[1], at[2], at[3]},
         {at[4], at[5], at[6]}, 128, 0, ""},
        {"a bank's head quoted in a note one byte short", shortNote,
         {at[0], at[1], at[2], at[3]}, {at[4] + note, at[5] + note, at[6] + note}, 128, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        ASSERT_TRUE(OpenPcgImage(state, c.file, &refusal)) << refusal;
        ASSERT_EQ(image().ProgramBankCount, static_cast<int>(c.programs.size()));
        for (size_t b = 0; b < c.programs.size(); ++b)
            EXPECT_EQ(image().ProgramBankOffsets[b], c.programs[b]) << b;
        ASSERT_EQ(image().CombinationBankCount, static_cast<int>(c.combinations.size()));
        for (size_t b = 0; b < c.combinations.size(); ++b)
            EXPECT_EQ(image().CombinationBankOffsets[b], c.combinations[b]) << b;
        if (c.programs.size() > 1) {
            EXPECT_EQ(PcgBankRecords(image(), true, 1), c.programsInB);
        }
        EXPECT_EQ(image().PatternBankCount > 0 ? image().PatternsPerBank[0] : 0, c.patterns);
        EXPECT_EQ(PcgReadNotes(image(), state.NewLine, "is shown"), c.box);
    }
}

// A whole bank is never refused or lost for what stands around it: bytes that are no chunk are
// named, a note that reads as a cut container's head cuts nothing, global data short of bytes
// are named, and an empty last bank whose size is damaged is named as empty, not as cut.
TEST_F(PcgFileTest, WhatFollowsAWholeBankIsNamedAndTheBankRead) {
    std::vector<long> at;
    const Bytes two = PcgFileBuilder{}.Programs(2).Build(&at);
    const Bytes junk(300, '\x01');
    std::string refusal;
    ASSERT_TRUE(OpenPcgImage(state, two + junk, &refusal)) << refusal;
    EXPECT_EQ(image().ProgramBankCount, 2);
    EXPECT_EQ(image().ProgramBankOffsets[1], at[1]);
    EXPECT_EQ(image().NotPlaced,
              "the 300 bytes at byte " + std::to_string(two.size() + 1) + ", which hold no chunk");
    EXPECT_EQ(image().EndsShort, "");

    // A note before them whose text reads as a container's head that runs past the end is no
    // cut: the banks after it stand in the file.
    PcgFileBuilder noted;
    noted.Foreign("Banks: INDX made CBK1 with", 60).Programs(2);
    at.clear();
    const Bytes notedFile = noted.Build(&at) + junk;
    ASSERT_TRUE(OpenPcgImage(state, notedFile, &refusal)) << refusal;
    EXPECT_EQ(image().ProgramBankCount, 2);
    EXPECT_EQ(image().ProgramBankOffsets[0], at[1]);
    EXPECT_EQ(image().ProgramBankOffsets[1], at[2]);
    EXPECT_EQ(image().NotPlaced, "the 300 bytes at byte " + std::to_string(notedFile.size() - 299) +
                                     ", which hold no chunk");
    EXPECT_EQ(image().EndsShort, "");

    // Global data short of 28 bytes do not run over the whole banks after them: they are named.
    at.clear();
    Bytes shortGlobal = PcgFileBuilder{}.Global().Programs(2).Build(&at);
    shortGlobal.erase(static_cast<size_t>(at[0] + 100), 28);
    ASSERT_TRUE(OpenPcgImage(state, shortGlobal, &refusal)) << refusal;
    EXPECT_EQ(image().ProgramBankCount, 2);
    EXPECT_EQ(image().ProgramBankOffsets[0], at[1] - 28);
    EXPECT_EQ(image().ProgramBankOffsets[1], at[2] - 28);
    EXPECT_EQ(image().NotPlaced, "the global chunk at byte " + std::to_string(at[0] - 8));

    // Another writer's chunk whose size runs 29 bytes into the global data after it hides
    // nothing: the global data are read.
    at.clear();
    Bytes overrun = PcgFileBuilder{}.Foreign("Made elsewhere", 2000).Global().Build(&at);
    PutSpan(overrun, at[0] - 4, SizeBytes(2029));
    ASSERT_TRUE(OpenPcgImage(state, overrun, &refusal)) << refusal;
    EXPECT_EQ(image().GlobalOffset, at[1]);
    EXPECT_EQ(image().NotPlaced, "");

    PcgFileBuilder b;
    b.Programs(2).chunks.push_back({"PBK1", 0});
    at.clear();
    Bytes emptyLast = b.Build(&at);
    emptyLast = WithSize(emptyLast, at[2], false, 0xFFFFFFFF);
    ASSERT_TRUE(OpenPcgImage(state, emptyLast, &refusal)) << refusal;
    EXPECT_EQ(image().ProgramBankCount, 3);
    EXPECT_EQ(image().ProgramBankOffsets[1], at[1]);
    EXPECT_EQ(image().EndsShort, "");
    EXPECT_EQ(image().EmptyBanks, "the program bank C, at byte " + std::to_string(at[2] - 20));
}

// Containers of ours, in either size convention, whatever their banks hold: one whose banks are
// all empty, one of a single empty bank between combination containers, one of a single short
// bank. Each bank keeps its letter, the later ones theirs, an empty bank is named as empty and a
// short one is read with the one program it holds, in both windows. Another writer's chunk first, an index that lists
// program banks alone with zero fields and gives no number of them, or a note as long as a bank
// and its head whose text begins with our identifiers, is stepped over and takes no letter.
TEST_F(PcgFileTest, AContainerOfOursKeepsItsBanksLettersWhateverTheyHold) {
    const Bytes zeros(16, '\0');
    const struct {
        const char* what;
        const char* order;  // P a program bank, E an empty one, S a short one, C a combination bank
        PcgChunkSpec first;  // another writer's chunk first, when it has an identifier
    } cases[] = {
        {"program banks A and B empty, alone in their container", "EECCCPP", {}},
        {"program bank B empty, alone in its container between combination banks", "PCECCPP", {}},
        {"program bank B short, alone in its container between combination banks", "PCSCCPP", {}},
        {"an index of program banks with zero fields first",
         "PPPPCCC",
         {"TOC1", 40, 0, "PBK1" + zeros + "PBK1" + zeros}},
        {"a note of a bank's length first",
         "PPPPCCC",
         {"NOTE", 20 + 128 * 444, 0, "PBK1 CBK1 DBK1: banks and kits"}},
    };
    for (const bool dataOnly : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (dataOnly ? ", sizes count the data" : ""));
            PcgFileBuilder b;
            b.sizesCountDataOnly = dataOnly;
            b.containers = true;
            if (!c.first.id.empty()) b.chunks.push_back(c.first);
            for (const char* k = c.order; *k; ++k)
                b.chunks.push_back(
                    {*k == 'C' ? "CBK1" : "PBK1", *k == 'C'   ? 128 * b.CombinationSize()
                                                  : *k == 'E' ? 0
                                                  : *k == 'S' ? b.ProgramSize()
                                                              : 128 * b.ProgramSize()});
            b.Global();
            std::vector<long> built;
            const Bytes file = b.Build(&built);
            if (!c.first.id.empty()) built.erase(built.begin());
            // The data places of program banks A-D, combination banks A-C, and what is named.
            std::vector<long> at(7, 0);
            std::string empty;
            std::map<int, long> short_;
            for (size_t i = 0, p = 0, m = 4; c.order[i]; ++i) {
                const char k = c.order[i];
                const std::string head = std::to_string(built[i] - 20);
                if (k == 'E')
                    empty += (empty.empty() ? "the " : "; the ") + std::string("program bank ") +
                             static_cast<char>('A' + p) + ", at byte " + head;
                if (k == 'S') short_[static_cast<int>(p)] = 1;
                at[k == 'C' ? m++ : p++] = k == 'E' ? 0 : built[i];
            }
            ExpectBanksInBothWindows(state, messages, file, at, "", empty, nullptr, short_);
            EXPECT_EQ(image().GlobalOffset, built.back());
        }
}

// Banks that fill a container are its own whatever fields it starts with and whatever their first
// program begins with: a name and printable parameters are a record's, not a note's text.
TEST_F(PcgFileTest, BanksThatFillAContainerAreReadWhateverItsFieldsOrTheirNamesHold) {
    const struct {
        const char* what;
        Bytes head;  // of the chunk around program banks A and B: its identifier, then its fields
    } cases[] = {
        {"a container of ours with a checksum after its count",
         "PRG1" + SizeBytes(2) + SizeBytes(0x8F3A5C11)},
        {"a container of ours with a tag after its count", "PRG1" + SizeBytes(2) + "PCGX"},
        {"another writer's chunk whose fields are text", "XLIB" + Bytes("LibTool v2.1 saved ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PcgFileBuilder b;
        b.Programs(4).Combinations(3).Global();
        b.chunks[0].text = Bytes("Warm Pad Strings") + "!#%&()*+-/<=>?@[" + "\x05";
        std::vector<long> at;
        Bytes file = b.Build(&at);
        const Bytes fields = c.head.substr(4);
        const long banks = 2 * (20 + 128 * b.ProgramSize());
        file.insert(static_cast<size_t>(at[0] - 21),
                    c.head.substr(0, 4) + SizeBytes(fields.size() + banks) + fields);
        for (long& a : at) a += static_cast<long>(c.head.size() + 4);
        ExpectBanksInBothWindows(state, messages, file, at, "");
    }
}

// What one random file shows in both windows, against where its chunks were put: empty when
// every bank with data is read under its own letter, kits, patterns and global data in place,
// and the box names the empty banks alone (`cut` false), or, for a file cut inside a chunk, the
// chunks before it (`at` holds those alone) are read in place and the cut is named; else what
// differs.
std::string MisreadOf(AppState& state, MessageRecorder& messages, const Bytes& content,
                      std::map<std::string, std::vector<long>> at, const std::string& named,
                      const PcgFileBuilder& b, bool cut = false) {
    std::string refusal;
    if (!OpenPcgImage(state, content, &refusal)) return "refused: " + refusal;
    const PcgImage& image = state.library.PcgImage;
    std::string shown;
    const auto same = [&](const std::array<long, PcgImage::OffsetSlots>& offsets, int count,
                          const std::vector<long>& places) {
        const bool prefix = cut && count >= static_cast<int>(places.size());
        shown = " at";
        for (int i = 0; i < count; ++i) shown += " " + std::to_string(offsets[static_cast<size_t>(i)]);
        shown += ", not";
        for (const long p : places) shown += " " + std::to_string(p);
        shown += "; " + image.NotPlaced + "; " + image.EmptyBanks + "; " + image.EndsShort;
        return (prefix || count == static_cast<int>(places.size())) &&
               std::equal(places.begin(), places.end(), offsets.begin());
    };
    if (!same(image.ProgramBankOffsets, image.ProgramBankCount, at["PBK1"])) return "program banks" + shown;
    if (!same(image.CombinationBankOffsets, image.CombinationBankCount, at["CBK1"]))
        return "combination banks" + shown;
    if (!same(image.DrumBankOffsets, image.DrumBankCount, at["DBK1"])) return "kits" + shown;
    if (!same(image.PatternBankOffsets, image.PatternBankCount, at["ABK1"])) return "patterns" + shown;
    if (cut) return image.EndsShort.empty() ? "the cut is not named" : "";
    if (image.GlobalOffset != (at["GLB1"].empty() ? 0 : at["GLB1"][0])) return "global data";
    if (image.EmptyBanks != named || !image.NotPlaced.empty() || !image.EndsShort.empty())
        return "box: " + image.EmptyBanks + " | " + image.NotPlaced + " | " + image.EndsShort;
    messages.messages.clear();
    SynthMemory document = MakeEmptyTrmDocument();
    if (!ReadPcgIntoTrmDocument(state, document, content)) return "not imported";
    // The document's banks, by the name of their last record (the same in either layout).
    const auto banks = [&](const std::vector<long>& places, const auto& present,
                           const std::vector<std::vector<Bytes>>& store, size_t slots,
                           long record) {
        for (size_t bank = 0; bank < slots; ++bank) {
            const long data = bank < places.size() ? places[bank] : 0;
            if (present[bank] != (data != 0)) return false;
            if (data != 0 &&
                GetSpan(store[bank][127], 1, 16) != GetSpan(content, data + 127 * record, 16))
                return false;
        }
        return true;
    };
    if (!banks(at["PBK1"], document.ProgramBankPresent, document.ProgramStore, 4, b.ProgramSize()) ||
        !banks(at["CBK1"], document.CombinationBankPresent, document.CombinationStore, 3,
               b.CombinationSize()))
        return "imported banks";
    const std::string box = NotesBox("", named, state.NewLine);
    return messages.messages ==
                   (box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box})
               ? ""
               : "import box";
}

// Random valid files, as a user's collection holds them: either size convention, chunks in
// containers or not, a head of 32 or of 16 bytes, program and combination banks in any order among
// kits, patterns and global data, one bank in three empty, up to 32 zero bytes between chunks and
// some at the end, and other writers' chunks anywhere, first too: notes of 16 to 6,000 bytes whose
// text names our identifiers, indexes that list them with zero fields, and chunks of up to 6,000
// bytes that begin with a bank's head. In both windows every bank with data is read under its own
// letter, every empty bank keeps its letter and is named, and nothing else is named; so too when
// the size of one chunk with data is damaged (0, 12 or FFFFFFFF). Cut inside its last chunk with
// data, a file shows the chunks before it in place and names the cut.
TEST_F(PcgFileTest, RandomValidFilesReadEveryBankUnderItsOwnLetter) {
    std::mt19937 random(20261215), damage(20261216);
    const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
    const char* const words[] = {"Banks", "PBK1", "CBK1", "DBK1", "ABK1", "GLB1", "kits:", "made",
                                 "with", "another", "editor,", "patterns", "INDX", "TOC1"};
    int misread = 0, files = 0;
    std::vector<std::string> first;
    for (int file = 0; file < 400; ++file) {
        PcgFileBuilder b;
        b.seed = static_cast<unsigned>(file);
        b.product = pick(2) ? 99 : 80;
        b.sizesCountDataOnly = pick(2);
        b.containers = pick(2);
        if (pick(2)) b.ShortHead();
        std::vector<std::string> ids(static_cast<size_t>(pick(5)), "PBK1");
        ids.insert(ids.end(), static_cast<size_t>(pick(4)), "CBK1");
        for (const char* id : {"DBK1", "ABK1", "GLB1"})
            if (pick(2) == 0) ids.push_back(id);
        for (int n = pick(4); n > 0; --n) ids.push_back("XTRA");
        for (size_t i = ids.size(); i > 1; --i)
            std::swap(ids[i - 1], ids[static_cast<size_t>(pick(static_cast<unsigned>(i)))]);
        std::string shape = b.containers ? "in containers" : "no containers";
        shape +=
            b.sizesCountDataOnly ? ", sizes count the data, " : ", sizes count from the size, ";
        for (const std::string& id : ids) {
            const long gap = pick(3) == 0 ? pick(33) : pick(4);
            if (id == "PBK1" || id == "CBK1")
                b.chunks.push_back(
                    {id,
                     pick(3) == 0 ? 0
                                  : 128 * (id == "PBK1" ? b.ProgramSize() : b.CombinationSize()),
                     gap});
            else if (id == "DBK1")
                b.chunks.push_back({id, (1 + pick(12)) * 4112L, gap});
            else if (id == "ABK1")
                b.chunks.push_back({id, (1 + pick(40)) * 320L, gap});
            else if (id == "GLB1")
                b.chunks.push_back({id, 850, gap});
            else if (const int kind = pick(3); kind == 0) {
                Bytes text;
                const long length = 16 + pick(5985);
                while (static_cast<long>(text.size()) < length)
                    text += std::string(words[pick(14)]) + (pick(8) ? " " : "\r\n");
                b.chunks.push_back({pick(2) ? "NOTE" : "XTRA", length, gap, text});
            } else if (kind == 1) {
                Bytes index;
                for (int k = 0; k <= pick(4); ++k) index += words[1 + pick(5)] + Bytes(16, '\0');
                b.chunks.push_back({pick(2) ? "TOC1" : "INDX", static_cast<long>(index.size()),
                                    gap, index});
            } else {
                const bool program = pick(2);
                const long bank = 128 * (program ? b.ProgramSize() : b.CombinationSize());
                b.chunks.push_back({"XTRA", 24 + pick(5977), gap,
                                    (program ? "PBK1" : "CBK1") +
                                        SizeBytes(bank + (b.sizesCountDataOnly ? 0 : 12))});
            }
            shape += b.chunks.back().id.substr(0, 1) + (b.chunks.back().dataLength == 0 ? "- " : " ");
        }
        // A file of empty banks alone is refused: one with data makes it a file to read.
        if (std::none_of(b.chunks.begin(), b.chunks.end(), [](const PcgChunkSpec& c) {
                return c.dataLength > 0 && PcgFileBuilder::Ours(c.id);
            }))
            b.Global();
        b.Tail(pick(3) == 0 ? pick(33) : 0);
        std::vector<long> built;
        const Bytes intact = b.Build(&built);
        // Where each kind's data stand, 0 for an empty bank, and the empty banks as they are named.
        std::map<std::string, std::vector<long>> at, before;
        std::vector<std::string> empty;
        std::vector<size_t> withData;
        for (size_t i = 0; i < b.chunks.size(); ++i) {
            const std::string& id = b.chunks[i].id;
            if (!PcgFileBuilder::Ours(id)) continue;
            std::vector<long>& places = at[id];
            const bool none = b.chunks[i].dataLength == 0;
            if (none)
                empty.push_back(std::string(id == "PBK1" ? "program" : "combination") + " bank " +
                                static_cast<char>('A' + places.size()) + ", at byte " +
                                std::to_string(built[i] - 20));
            else
                withData.push_back(i);
            places.push_back(none ? 0 : built[i]);
        }
        std::string named;
        for (size_t i = 0; i < empty.size() && i < 5; ++i)
            named += (i ? "; the " : "the ") + empty[i];
        if (empty.size() > 5) named += " and " + std::to_string(empty.size() - 5) + " more banks";

        const size_t damaged = withData[damage() % withData.size()];
        const unsigned long sizes[] = {0, 12, 0xFFFFFFFF};
        const unsigned long size = sizes[damage() % 3];
        const size_t last = withData.back();
        // Where each kind's data stand before the last chunk with data.
        for (auto& [id, places] : before) places.clear();
        for (size_t i = 0; i < last; ++i)
            if (PcgFileBuilder::Ours(b.chunks[i].id))
                before[b.chunks[i].id].push_back(b.chunks[i].dataLength == 0 ? 0 : built[i]);
        const long cutAt = built[last] + static_cast<long>(damage() % static_cast<unsigned>(
                                                                b.chunks[last].dataLength));
        const struct {
            std::string what;
            Bytes content;
            bool cut;
        } variants[] = {
            {"intact", intact, false},
            {"the size of the chunk with data at byte " + std::to_string(built[damaged]) +
                 " reads " + std::to_string(size),
             WithSize(intact, built[damaged], b.chunks[damaged].id == "GLB1", size), false},
            {"cut at byte " + std::to_string(cutAt), Cut(intact, cutAt - 1), true},
        };
        for (const auto& v : variants) {
            // A file cut inside its only chunk with data has nothing to show.
            if (v.cut && withData.size() == 1) continue;
            ++files;
            const std::string wrong =
                MisreadOf(state, messages, v.content, v.cut ? before : at, named, b, v.cut);
            if (wrong.empty()) continue;
            ++misread;
            if (first.size() < 5)
                first.push_back("file " + std::to_string(file) + ", product " +
                                std::to_string(b.product) + ", " + shape + ", " + v.what +
                                ", " + std::to_string(v.content.size()) + " bytes: " +
                                wrong);
        }
    }
    std::string list;
    for (const std::string& f : first) list += f + "\n";
    EXPECT_EQ(misread, 0) << "of " << files << " files; the first:\n" << list;
}

// A file of which nothing can be read is refused in either window with why, in one line: cut
// inside the head of its first chunk, where it ends; of empty banks alone (their heads whole,
// maybe zero bytes after them), that it holds nothing.
TEST_F(PcgFileTest, AFileWithNothingToReadIsRefusedSayingWhy) {
    const Bytes whole = PcgFileBuilder{}.ShortHead().Programs(1).Global().Build();
    ASSERT_TRUE(OpenPcgImage(state, whole));
    const auto ends = [](long length) {
        return "it ends at byte " + std::to_string(length) +
               " inside the head of its program bank at byte 17";
    };
    const std::string one = "it holds nothing: its one bank, the program bank A, at byte ";
    const auto empty = [](bool dataOnly, bool shortHead, long tail, int banks) {
        PcgFileBuilder b;
        if (shortHead) b.ShortHead();
        b.sizesCountDataOnly = dataOnly;
        b.chunks = {{"PBK1", 0}, {"CBK1", 0}};
        b.chunks.resize(static_cast<size_t>(banks));
        return b.Tail(tail).Build();
    };
    // A program bank of 300 bytes, no whole program, in another writer's chunk.
    const Bytes bank = Cut(PcgFileBuilder{}.ShortHead().Programs(1).Build(), 16 + 20 + 300);
    const Bytes bankInside =
        bank.substr(0, 16) + "XLIB" + SizeBytes(20 + 300) + bank.substr(16) + Bytes(8, '\0');
    const struct {
        const char* what;
        Bytes file;
        std::string why;
    } cases[] = {
        {"cut in the identifier's size", Cut(whole, 20), ends(20)},
        {"cut in the head's fields", Cut(whole, 28), ends(28)},
        {"cut after the head", Cut(whole, 36), ends(36)},
        {"one empty bank", empty(false, true, 0, 1), one + "17, is empty"},
        {"one empty bank, sizes count the data", empty(true, true, 0, 1), one + "17, is empty"},
        {"one empty bank and 8 zero bytes", empty(false, true, 8, 1), one + "17, is empty"},
        {"one empty bank and 8 zero bytes, sizes count the data", empty(true, true, 8, 1),
         one + "17, is empty"},
        {"one empty bank after a head of 32 bytes", empty(true, false, 0, 1), one + "33, is empty"},
        {"two empty banks", empty(false, true, 0, 2),
         "it holds nothing: its banks are empty (the program bank A, at byte 17; the combination "
         "bank A, at byte 37)"},
        {"a part of a bank in another writer's chunk", bankInside,
         "its program bank at byte 25 could not be placed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        EXPECT_FALSE(OpenPcgImage(state, c.file, &refusal));
        EXPECT_EQ(refusal, c.why);
        EXPECT_EQ(image().FileData, whole);
        messages.messages.clear();
        SynthMemory document = MakeEmptyTrmDocument();
        bool told = false;
        EXPECT_FALSE(ReadPcgIntoTrmDocument(state, document, c.file, &told));
        EXPECT_TRUE(told);
        EXPECT_EQ(messages.messages,
                  std::vector<std::string>{"This PCG File cannot be loaded: " + c.why + "."});
    }
}

// A program bank and then a combination bank holding one record each, their sizes true, the
// kits, patterns and global data whole: each bank is read with the one record it holds, in
// either window (the document's other records of the bank hold nothing), and nothing is named;
// the bank is no whole bank to save, send or put into, and no record beyond the one it holds is
// taken from it or put into it.
TEST_F(PcgFileTest, AShortBankIsReadWithTheRecordsItHolds) {
  for (const bool dataOnly : {false, true}) {
    SCOPED_TRACE(dataOnly ? "sizes count the data" : "sizes count from after the size");
    PcgFileBuilder b;
    b.ShortHead().sizesCountDataOnly = dataOnly;
    b.chunks = {{"PBK1", 444}, {"CBK1", 352}};
    b.Kits(5).Patterns(9).Global();
    std::vector<long> at;
    const Bytes file = b.Build(&at);
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankOffsets[0], at[0]);
    EXPECT_EQ(image().ProgramRecordsInBank[0], 1);
    EXPECT_EQ(image().CombinationBankOffsets[0], at[1]);
    EXPECT_EQ(image().CombinationRecordsInBank[0], 1);
    EXPECT_EQ(image().ProgramNames[0][0], GetSpan(file, at[0], 16));
    EXPECT_EQ(image().ProgramNames[0][1], "");
    EXPECT_EQ(image().DrumBankOffsets[0], at[2]);
    EXPECT_EQ(image().PatternsPerBank[0], 9);
    EXPECT_EQ(image().GlobalOffset, at[4]);
    EXPECT_EQ(image().NotPlaced, "");
    EXPECT_EQ(HasPcgComponent(state, PcgProgramBank), 0);
    EXPECT_EQ(HasPcgComponent(state, PcgCombinationBank), 0);
    // Saving or sending it says why, not that the bank on screen is missing.
    messages.messages.clear();
    EXPECT_EQ(CheckPcgComponent(state, PcgProgramBank), -1);
    EXPECT_EQ(CheckPcgComponent(state, PcgCombinationBank), -1);
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{
                  "Program Bank A holds only 1 program: only a whole bank can be saved or sent.",
                  "Combination Bank A holds only 1 combination: only a whole bank can be saved or "
                  "sent."}));
    EXPECT_FALSE(GetPcgProgram(state, 0).empty());
    EXPECT_TRUE(GetPcgProgram(state, 1).empty());
    EXPECT_FALSE(PastePcgProgram(state, 1, GetPcgProgram(state, 0)));
    EXPECT_EQ(image().FileData, file);

    messages.messages.clear();
    SynthMemory document = MakeEmptyTrmDocument();
    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
    EXPECT_TRUE(document.ProgramBankPresent[0]);
    EXPECT_EQ(document.ProgramStore[0][0], GetSpan(file, at[0], 444));
    EXPECT_EQ(document.ProgramStore[0][1], Bytes(444, '\0'));
    EXPECT_EQ(document.CombinationStore[0][0], GetSpan(file, at[1], 352));
    EXPECT_EQ(document.LastUserKit, 4);
    EXPECT_EQ(document.PatternStore[5 + 8], GetSpan(file, at[3] + 8 * 320, 320));
    EXPECT_TRUE(messages.messages.empty());
  }
}

// Two banks short of their data side by side, their sizes still a whole bank's: the first is not
// read at its fixed length across the second's head. Both are left out with their letters kept
// and named in one box, in either window; the banks before and after them are read in place.
TEST_F(PcgFileTest, TwoShortBanksSideBySideAreBothLeftOutWithTheirLetters) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << (contained ? "in containers" : "")
                                      << (dataOnly ? ", sizes count the data" : ""));
      PcgFileBuilder b;
      b.containers = contained;
      b.sizesCountDataOnly = dataOnly;
      b.Programs(4).Combinations(3).Global();
      b.chunks[1].dataLength = b.chunks[2].dataLength = 30000;
      std::vector<long> at;
      Bytes file = b.Build(&at);
      for (const size_t shortBank : {1, 2})
          file = WithSize(file, at[shortBank], false, 56832 + (dataOnly ? 0 : 12));
      std::vector<long> expected = at;
      expected[1] = expected[2] = 0;
      ExpectBanksInBothWindows(state, messages, file, expected,
                               "the program bank B, at byte " + std::to_string(at[1] - 20) +
                                   "; the program bank C, at byte " + std::to_string(at[2] - 20));
      EXPECT_EQ(image().GlobalOffset, at[7]);
    }
}

// A bank whose size is damaged (0, 12 or FFFFFFFF) is read at its fixed length, or by its whole
// records, only where they end on the head of a chunk, zero bytes or the end of the file. A
// whole bank last in a container whose own size runs on into the next container's head is read.
// A short one is read with the records it holds, an empty one (the next head right after its
// own) is named as empty and keeps its letter, and the banks after it are read under theirs, in
// both windows, a short or empty bank right after it included.
TEST_F(PcgFileTest, ABankWhoseSizeIsDamagedIsReadByTheRecordsThatEndOnTheNextHead) {
    enum Containers { None, Counted, Uncounted };
    const struct {
        const char* what;
        Containers containers;
        size_t bank;         // the program bank, A-D 0-3
        long records;        // 128 for a whole bank
        long nextRecords;    // the program bank after it, its size true
        long containerMore;  // what its container's size counts past the container
        bool alone;          // program bank D stands alone in its container after the others
    } cases[] = {
        {"whole bank D, alone in a container whose size takes in the next one's head", Uncounted, 3,
         128, 128, 8, true},
        {"bank B of 60 records before bank C", None, 1, 60, 128, 0, false},
        {"bank B of 60 records before bank C of 60", None, 1, 60, 60, 0, false},
        {"bank B of 127 records before an empty bank C", None, 1, 127, 0, 0, false},
        {"bank B of 60 records before an empty bank C, in a container", Counted, 1, 60, 0, 0,
         false},
        {"bank D of 60 records, alone in its container", Counted, 3, 60, 128, 0, true},
        {"bank D of 60 records, alone in a container whose size takes in the next one's head",
         Uncounted, 3, 60, 128, 8, true},
        {"bank B of one record", None, 1, 1, 128, 0, false},
        {"bank B of no record", None, 1, 0, 128, 0, false},
        {"bank B of no record, in a container", Counted, 1, 0, 128, 0, false},
    };
    for (const bool dataOnly : {false, true})
        for (const auto& c : cases)
            for (const unsigned long size : {0UL, 12UL, 0xFFFFFFFFUL}) {
                // A size that says empty where the next head follows at once is no damage.
                if (c.records == 0 && size == (dataOnly ? 0 : 12)) continue;
                SCOPED_TRACE(testing::Message() << c.what << ", size " << size
                                                << (dataOnly ? ", sizes count the data" : ""));
                PcgFileBuilder b;
                b.containers = c.containers != None;
                b.containerCounts = c.containers == Counted;
                b.sizesCountDataOnly = dataOnly;
                b.Programs(4).Combinations(3).Global();
                b.chunks[c.bank].dataLength = c.records * b.ProgramSize();
                if (c.nextRecords < 128)
                    b.chunks[c.bank + 1].dataLength = c.nextRecords * b.ProgramSize();
                if (c.alone)
                    std::rotate(b.chunks.begin() + 3, b.chunks.begin() + 4, b.chunks.end() - 1);
                std::vector<long> built;
                Bytes file = b.Build(&built);
                std::vector<long> at(built.begin(), built.end() - 1);
                if (c.alone) std::rotate(at.begin() + 3, at.end() - 1, at.end());
                if (c.containerMore != 0) {
                    // The container's size, before the head of the first chunk of its run.
                    const size_t first = c.alone ? 6 : 0;
                    const long sizeAt = built[first] - 20 - (c.containers == Counted ? 8 : 4);
                    unsigned long counted = 0;
                    for (long i = 0; i < 4; ++i) counted = counted << 8 | GetByte(file, sizeAt + i);
                    PutSpan(file, sizeAt,
                            SizeBytes(counted + static_cast<unsigned long>(c.containerMore)));
                }
                file = WithSize(file, at[c.bank], false, size);
                // Empty banks are named and keep their letters; short ones are read.
                std::string empty;
                std::map<int, long> short_;
                for (const size_t bank : {c.bank, c.bank + 1}) {
                    const long held = bank == c.bank ? c.records : c.nextRecords;
                    const std::string head = ", at byte " + std::to_string(at[bank] - 20);
                    if (held == 0) {
                        empty += std::string(empty.empty() ? "the" : "; the") + " program bank " +
                                 static_cast<char>('A' + bank) + head;
                        at[bank] = 0;
                    } else if (held < 128) {
                        short_[static_cast<int>(bank)] = held;
                    }
                }
                ExpectBanksInBothWindows(state, messages, file, at, "", empty, nullptr, short_);
                EXPECT_EQ(image().GlobalOffset, built.back());
            }
}

// Another writer's chunk, between program bank C and combination bank A, holds 100 bytes of its
// own and then a bank's head, its size intact or damaged, and its records, to the chunk's end or
// with 50 bytes of its own after them. The chunk's size holds: nothing in it is looked at, so
// the bank in it takes no letter and nothing is named, in both windows.
TEST_F(PcgFileTest, NothingInsideAnotherWritersChunkWhoseSizeHoldsIsRead) {
    for (const bool contained : {false, true})
        for (const bool dataOnly : {false, true})
            for (const unsigned long size : {56832UL + (dataOnly ? 0 : 12), 0UL, 0xFFFFFFFFUL})
                for (const long after : {0L, 50L}) {
                    SCOPED_TRACE(testing::Message()
                                 << "size " << size << ", " << after << " bytes after it"
                                 << (contained ? ", in containers" : "")
                                 << (dataOnly ? ", sizes count the data" : ""));
                    PcgFileBuilder b;
                    b.containers = contained;
                    b.sizesCountDataOnly = dataOnly;
                    b.Programs(3).Combinations(3).Global();
                    const Bytes bank =
                        "PBK1" + SizeBytes(size) + Bytes(12, '\0') + Bytes(128 * 444, 'r');
                    b.chunks.insert(b.chunks.begin() + 3,
                                    {"XTRA", 100 + static_cast<long>(bank.size()) + after, 0,
                                     Bytes(100, 'x') + bank});
                    std::vector<long> at;
                    const Bytes file = b.Build(&at);
                    std::string refusal;
                    ASSERT_TRUE(OpenPcgImage(state, file, &refusal)) << refusal;
                    EXPECT_EQ(image().ProgramBankCount, 3);
                    EXPECT_EQ(image().ProgramBankOffsets[2], at[2]);
                    EXPECT_EQ(image().CombinationBankOffsets[0], at[4]);
                    EXPECT_EQ(image().GlobalOffset, at[7]);
                    EXPECT_EQ(image().NotPlaced, "");
                    messages.messages.clear();
                    SynthMemory document = MakeEmptyTrmDocument();
                    ASSERT_TRUE(ReadPcgIntoTrmDocument(state, document, file));
                    EXPECT_FALSE(document.ProgramBankPresent[3]);
                    EXPECT_EQ(document.CombinationStore[0][0], GetSpan(file, at[4], 352));
                    EXPECT_TRUE(messages.messages.empty());
                }
}

// Where no size holds the chain, the chunks are placed by their identifiers and fixed lengths
// alone: a note first whose words name our identifiers is no chunk, and every bank is read in
// place, in both windows.
TEST_F(PcgFileTest, WithNoSizeThatHoldsANoteNamingOurIdentifiersTakesNoBank) {
    for (const bool dataOnly : {false, true}) {
        SCOPED_TRACE(dataOnly ? "sizes count the data" : "sizes count from after the size");
        PcgFileBuilder b;
        b.sizesCountDataOnly = dataOnly;
        b.Foreign("Banks: PBK1 CBK1, kits: DBK1.", 60).Programs(4).Combinations(3);
        std::vector<long> at;
        Bytes file = b.Build(&at);
        at.erase(at.begin());
        for (const long data : at) file = WithSize(file, data, false, 0);
        ExpectBanksInBothWindows(state, messages, file, at, "");
    }
}

// Heads with too few bytes for a record after them: a few are named, the rest counted.
TEST_F(PcgFileTest, ManyChunksThatCannotBePlacedAreCountedAfterAFew) {
    std::vector<long> at;
    Bytes file = WithSize(PcgFileBuilder{}.Programs(1).Build(&at), 53, false, 0);
    for (int i = 0; i < 7; ++i) file += "ABK1" + Bytes(20, '\0');
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankOffsets[0], at[0]);
    std::string named;
    for (long i = 0, first = at[0] + 56832; i < 5; ++i)
        named += (i ? "; the" : "the") + std::string(" pattern chunk at byte ") +
                 std::to_string(first + 24 * i);
    EXPECT_EQ(image().NotPlaced, named + " and 2 more chunks");
}

// Identifier text in a kit's name, a kit's data or a pattern's data, followed by a size that fits
// its kind, while the size of the chunk it stands in is intact, 0, FFFFFFFF, or a whole number
// of records too few or too many: no text ends a chunk or starts one, every kit and pattern is
// read in place, and nothing is named, least of all the text as a container's head.
TEST_F(PcgFileTest, IdentifierTextInKitsAndPatternsMovesNoBoundaryWhateverTheirSize) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true}) {
      PcgFileBuilder b;
      b.containers = contained;
      b.sizesCountDataOnly = dataOnly;
      b.Programs(1).Kits(12).Patterns(180).Patterns(36).Global();
      std::vector<long> at;
      const Bytes clean = b.Build(&at);
      const unsigned long head = dataOnly ? 0 : 12;
      struct Text {
          const char* id;
          unsigned long size;  // one that fits the kind the text names
      };
      const Text texts[] = {{"ABK1", head + 12 * 320},
                            {"DBK1", head + 4112},
                            {"GLB1", 850},
                            {"U041", 541348875}};
      const struct {
          const char* where;
          long at;         // 1-based place of the text
          size_t chunk;    // the chunk it stands in
          long record;
          std::vector<long> wrongCounts;
      } places[] = {
          {"kit 7's name", at[1] + 7 * 4112, 1, 4112, {5, 20}},
          {"kit 3's data", at[1] + 3 * 4112 + 1000, 1, 4112, {5, 20}},
          {"pattern 100's data", at[2] + 100 * 320 + 50, 2, 320, {41, 190}},
      };
      for (const Text& text : texts)
        for (const auto& place : places) {
          Bytes file = clean;
          PutSpan(file, place.at,
                  text.id + MakeBytes({static_cast<int>(text.size >> 24),
                                       static_cast<int>(text.size >> 16 & 255),
                                       static_cast<int>(text.size >> 8 & 255),
                                       static_cast<int>(text.size & 255)}));
          std::vector<unsigned long> sizes = {0, 0xFFFFFFFF};
          for (const long count : place.wrongCounts)
              sizes.push_back(head + static_cast<unsigned long>(count * place.record));
          sizes.push_back(Bytes::npos);  // intact
          for (const unsigned long size : sizes) {
              SCOPED_TRACE(testing::Message()
                           << text.id << " in " << place.where << ", size " << size
                           << (contained ? ", in containers" : "")
                           << (dataOnly ? ", sizes count the data" : ""));
              const Bytes damaged =
                  size == Bytes::npos ? file : WithSize(file, at[place.chunk], false, size);
              std::string refusal;
              ASSERT_TRUE(OpenPcgImage(state, damaged, &refusal)) << refusal;
              EXPECT_EQ(image().DrumBankCount, 1);
              EXPECT_EQ(image().DrumBankOffsets[0], at[1]);
              EXPECT_EQ(image().KitsPerDrumBank[0], 12);
              EXPECT_EQ(image().PatternBankCount, 2);
              EXPECT_EQ(image().PatternBankOffsets[0], at[2]);
              EXPECT_EQ(image().PatternBankOffsets[1], at[3]);
              EXPECT_EQ(image().PatternsPerBank[0], 180);
              EXPECT_EQ(image().PatternsPerBank[1], 36);
              EXPECT_EQ(image().DrumKitNames[0][7], GetSpan(file, at[1] + 7 * 4112, 16));
              EXPECT_EQ(image().PatternNames[0][179], GetSpan(file, at[2] + 179 * 320, 16));
              EXPECT_EQ(image().PatternNames[1][0], GetSpan(file, at[3], 16));
              EXPECT_EQ(image().GlobalChunkCount, 1);
              EXPECT_EQ(image().GlobalData, GetSpan(file, at[4], 850));
              EXPECT_EQ(image().EndsShort, "");
              EXPECT_EQ(image().NotPlaced, "");
          }
        }
    }
}

// Chunks read where they stand, whatever their order: each kind keeps its own order and
// numbers, and nothing is named.
TEST_F(PcgFileTest, ChunksOutOfTheUsualOrderAreReadWhereTheyStand) {
  for (const bool contained : {false, true})
    for (const bool dataOnly : {false, true}) {
      const struct {
          const char* what;
          std::vector<const char*> order;
      } orders[] = {
          {"combinations first", {"CBK1", "CBK1", "PBK1", "PBK1", "DBK1", "ABK1", "GLB1"}},
          {"patterns before kits", {"PBK1", "PBK1", "CBK1", "CBK1", "ABK1", "DBK1", "GLB1"}},
          {"global first", {"GLB1", "PBK1", "PBK1", "CBK1", "CBK1", "DBK1", "ABK1"}},
          {"banks mixed", {"PBK1", "CBK1", "PBK1", "ABK1", "CBK1", "GLB1", "DBK1"}},
      };
      for (const auto& o : orders) {
          SCOPED_TRACE(testing::Message() << o.what << (contained ? ", in containers" : "")
                                          << (dataOnly ? ", sizes count the data" : ""));
          PcgFileBuilder b;
          b.containers = contained;
          b.sizesCountDataOnly = dataOnly;
          for (const std::string id : o.order) {
              if (id == "PBK1") b.Programs(1);
              if (id == "CBK1") b.Combinations(1);
              if (id == "DBK1") b.Kits(5);
              if (id == "ABK1") b.Patterns(9);
              if (id == "GLB1") b.Global();
          }
          std::vector<long> at;
          const Bytes file = b.Build(&at);
          // The data places of each kind, in the file's order.
          std::map<std::string, std::vector<long>> places;
          for (size_t i = 0; i < o.order.size(); ++i) places[o.order[i]].push_back(at[i]);
          // Another writer's chunk of its own after the last one ends that one as well.
          for (const Bytes& content : {file, file + "XTRA" + MakeBytes({0, 0, 0, 6}) + "abcdef"}) {
            std::string refusal;
            ASSERT_TRUE(OpenPcgImage(state, content, &refusal)) << refusal;
            EXPECT_EQ(image().ProgramBankCount, 2);
            EXPECT_EQ(image().ProgramBankOffsets[0], places["PBK1"][0]);
            EXPECT_EQ(image().ProgramBankOffsets[1], places["PBK1"][1]);
            EXPECT_EQ(image().CombinationBankCount, 2);
            EXPECT_EQ(image().CombinationBankOffsets[1], places["CBK1"][1]);
            EXPECT_EQ(image().DrumBankOffsets[0], places["DBK1"][0]);
            EXPECT_EQ(image().KitsPerDrumBank[0], 5);
            EXPECT_EQ(image().PatternBankOffsets[0], places["ABK1"][0]);
            EXPECT_EQ(image().PatternsPerBank[0], 9);
            EXPECT_EQ(image().GlobalOffset, places["GLB1"][0]);
            EXPECT_EQ(image().EndsShort, "");
            EXPECT_EQ(image().NotPlaced, "");
          }
      }
    }
}

// A file that ends between chunks is read as far as it goes; where it ends, and what its heads
// say should follow, is named. Without a head saying so, a file cut right after a bank cannot be
// told from a file that ends there.
TEST_F(PcgFileTest, AFileEndingBetweenChunksIsReadAndItsEndNamed) {
    std::vector<long> at, plainAt;
    PcgFileBuilder b;
    b.Programs(6).Combinations(2).Kits(12).Global();
    const Bytes plain = b.Build(&plainAt);
    const Bytes contained = b.InContainers().Build(&at);
    const auto ends = [](long length) { return "it ends at byte " + std::to_string(length); };
    // 0-based positions: the end of bank D, the combination banks' identifier and container.
    const long bankD = at[3] - 1 + 56832, plainBankD = plainAt[3] - 1 + 56832;
    const long combination = at[6] - 1 - 20, plainCombination = plainAt[6] - 1 - 20;
    const long container = combination - 12;
    Bytes hugeContainer = Cut(contained, bankD);
    PutSpan(hugeContainer, 37, SizeBytes(0xFFF00000));
    const struct {
        const char* what;
        Bytes file;
        int programs, combinations;
        std::string named;
    } cases[] = {
        {"end of bank D, in a container of six banks", Cut(contained, bankD), 4, 0,
         ends(bankD) + ", though its head \"PRGC\" at byte 33 says " +
             std::to_string(2 * (20 + 56832)) + " more bytes follow"},
        {"end of bank D, without containers", Cut(plain, plainBankD), 4, 0, ""},
        // No file the program reads is that long: the size is damaged, not the file cut.
        {"end of bank D, in a container whose size no file could hold", hugeContainer, 4, 0, ""},
        {"inside a container's head", Cut(contained, container + 6), 6, 0,
         ends(container + 6) + " inside its head \"CMBC\" at byte " +
             std::to_string(container + 1)},
        {"inside a container's identifier", Cut(contained, container + 2), 6, 0,
         ends(container + 2) + " inside an identifier (\"CM\")"},
        // Nothing of ours follows the container's fields: its size tells of no cut.
        {"inside an identifier after a container's head", Cut(contained, combination + 2), 6, 0,
         ends(combination + 2) + " inside an identifier (\"CB\")"},
        {"inside an identifier", Cut(plain, plainCombination + 2), 6, 0,
         ends(plainCombination + 2) + " inside an identifier (\"CB\")"},
        {"inside a bank's head", Cut(plain, plainCombination + 6), 6, 0,
         ends(plainCombination + 6) + " inside the head of its combination bank at byte " +
             std::to_string(plainCombination + 1)},
        {"after bank A of the combinations", Cut(contained, at[6] - 1 + 45056), 6, 1,
         ends(at[6] - 1 + 45056) + ", though its head \"CMBC\" at byte " +
             std::to_string(container + 1) + " says " + std::to_string(20 + 45056) +
             " more bytes follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        ASSERT_TRUE(OpenPcgImage(state, c.file, &refusal)) << refusal;
        EXPECT_EQ(image().ProgramBankCount, c.programs);
        EXPECT_EQ(image().CombinationBankCount, c.combinations);
        EXPECT_EQ(image().DrumBankCount, 0);
        EXPECT_EQ(image().GlobalChunkCount, 0);
        EXPECT_EQ(image().EndsShort, c.named);
    }
    ASSERT_TRUE(OpenPcgImage(state, contained));
    EXPECT_EQ(image().EndsShort, "");
}

// The window has 13 bank slots of each kind: a file with more is read, the rest named.
TEST_F(PcgFileTest, BanksBeyondTheSlotsAreLeftOutAndNamed) {
    std::vector<long> at;
    const Bytes file = PcgFileBuilder{}.Programs(14).Combinations(15).Kits(2).Build(&at);
    ASSERT_TRUE(OpenPcgImage(state, file));
    EXPECT_EQ(image().ProgramBankCount, 13);
    EXPECT_EQ(image().ProgramBankOffsets[12], at[12]);
    EXPECT_EQ(image().CombinationBankCount, 13);
    EXPECT_EQ(image().CombinationBankOffsets[0], at[14]);
    EXPECT_EQ(image().DrumBankOffsets[0], at[29]);
    EXPECT_EQ(PcgLeftOutText(image()), "program bank N, combination banks N to O");
}

TEST_F(PcgFileTest, GlobalDataAreKeptWhenTheyLieWhollyInsideTheFile) {
    for (long tail : {0L, 1L}) {
        Bytes file = PcgFileBuilder{}.Programs(1).Global(850).Tail(tail).Build();
        ASSERT_TRUE(OpenPcgImage(state, file));
        EXPECT_EQ(image().GlobalChunkCount, 1) << tail;
        EXPECT_EQ(image().GlobalData.size(), 850u);
    }
    ASSERT_TRUE(OpenPcgImage(state, PcgFileBuilder{}.Programs(1).Global(849).Build()));
    EXPECT_EQ(image().GlobalChunkCount, 0);
    EXPECT_EQ(image().GlobalOffset, 0);
    EXPECT_TRUE(image().GlobalData.empty());
}

TEST_F(PcgFileTest, AMissingPartIsNamed) {
    EXPECT_EQ(CheckPcgComponent(state, PcgWholeFile), -1);
    ASSERT_TRUE(OpenPcgImage(state, PcgFileBuilder{}.Programs(3).Combinations(2).Build()));
    state.library.SelectedPcgBank = 2;
    messages.messages.clear();
    EXPECT_EQ(CheckPcgComponent(state, PcgProgramBank), 0);
    EXPECT_EQ(CheckPcgComponent(state, PcgCombinationBank), -1);
    EXPECT_EQ(CheckPcgComponent(state, PcgDrumKits), -1);
    EXPECT_EQ(CheckPcgComponent(state, PcgSysExFile), -1);
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"There is no Combination Bank C in  current PCG!",
                                        "There is no Drumkit Data in current PCG!",
                                        "SYX format is not supported right now in RIV Ezidivi!"}));
    EXPECT_EQ(HasPcgComponent(state, PcgGlobal), 0);
    EXPECT_EQ(HasPcgComponent(state, PcgWholeFile), -1);
}

}  // namespace
}  // namespace qorvane
