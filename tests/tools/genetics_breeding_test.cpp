/*
 * Breeds kids from two 444-byte parent programs and checks the results, first through the group
 * and field tables, then value by value, then over whole runs. KidFault is the central judge: it
 * rebuilds from the same tables which bits a run may change and within which limits, then reads a
 * kid against them. Edge cases replace chance with scripted draws so that exact bytes can be
 * expected, while the last test uses seeded random parents. Byte positions count from 1
 * throughout. The Wiz methods work on kids that already exist, so those tests fill the kid records
 * before running them.
 */
#include "tools/genetics_breeding.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "support/random_bytes.h"
#include "support/scripted_draws.h"

namespace qorvane {
namespace {

// BuildSectionTables has to run before the model is used, because group sections are looked up in
// it. Only the model is returned, so each test gets its own copy and the temporary state goes
// away.
ModelSetup Model() {
    AppState state;
    BuildSectionTables(state);
    return state.model;
}

// Reads a raw field of the given width as two's complement. With width 8, 0xF6 is 246, which is at
// least 128, so the result is 246 - 256 = -10; with width 2, the raw value 3 becomes -1.
int Signed(int v, int width) {
    return v >= (1 << (width - 1)) ? v - (1 << width) : v;
}

// Why a kid is not a valid child of the run's Mommy (empty when it is): 444 bytes; each field
// that a group breeds (groups whose box is checked breed nothing) within its range, read at its
// width; bits that no field covers 0; every byte that no bred field covers the Mommy's.
std::string KidFault(const Bytes& kid, const GeneticsState& g, const ModelSetup& model) {
    // Bytes from excluded groups and unlisted bytes are compared with this parent, so g must still
    // hold the parents the run used.
    const Bytes& mommy = g.ParentPrograms[GeneticsMommy];
    if (kid.size() != 444) return "length " + std::to_string(kid.size());
    // There are 445 entries so that positions 1 to 444 can be used as indexes directly; entry 0
    // stays unused.
    std::vector<std::vector<BreedField>> fieldsAt(445);
    std::vector<int> samplesAt(445, 0);  // 1, 2, 3: flags and high number, low number, bank
    for (const GeneticsGroup& group : GeneticsGroups()) {
        // A checked group adds no fields here, so its bytes fall through to the comparison with
        // the Mommy below, unless another group that is bred covers them.
        if (g.EXCL[group.box]) continue;
        Section s = GeneticsGroupSection(model, group);
        if (group.breeder == "BreedOscSamplesGroup") {
            // A sample section holds two entries four bytes apart, each marking three bytes. For a
            // section starting at 289 these are 289 to 291 and 293 to 295; the byte after each
            // trio is left to the ordinary fields.
            for (int first : {0, 4})
                for (int i = 0; i < 3; ++i) samplesAt[s.start + first + i] = i + 1;
            continue;
        }
        for (const BreedField& f : BreederFields(group.breeder)) {
            // A field marked mommy is inherited, not bred. Leaving it out of the list gives its
            // byte the same treatment as a byte that no field covers.
            if (f.mommy) continue;
            BreedField at = f;
            // Both the section start and the field's byte count from 1, hence the - 1: byte 2 of a
            // section starting at 109 is program byte 110.
            at.byte = s.start + f.byte - 1;
            fieldsAt[at.byte].push_back(at);
        }
    }
    // The flag is used as an index, so it must be 0 or 1 here. The RAM Samples cases below expect
    // the limits 424 and 999 for these two values.
    const int limit = model.MultisampleLimits[g.RamSamplesFlag];
    for (int p = 1; p <= 444; ++p) {
        const std::string where = "byte " + std::to_string(p);
        if (samplesAt[p] == 3 && GetByte(kid, p) != g.RamSamplesFlag) return where + " bank";
        if (samplesAt[p] == 1) {
            // The number is split over two bytes, with its upper six bits in the low part of the
            // first one. For example, 3 and 231 give 3 * 256 + 231 = 999. The two bits above
            // belong to the flags and are masked out, since they may take any value.
            int number = GetBits(kid, p, 5, 0) * 256 + GetByte(kid, p + 1);
            if (number > limit) return where + " multisample " + std::to_string(number);
        }
        // Sample bytes are finished at this point, even where an ordinary field table lists the
        // same byte. The samples group shares its section with the main set group and comes later
        // in the breeding order, so its rules decide.
        if (samplesAt[p] != 0) continue;
        if (fieldsAt[p].empty()) {
            if (GetByte(kid, p) != GetByte(mommy, p)) return where + " differs from the Mommy";
            continue;
        }
        int covered = 0;
        for (const BreedField& f : fieldsAt[p]) {
            int width = f.hi - f.lo + 1;
            // Collects the bits that some field owns. A field on bits 4 to 5 has width 2 and adds
            // 3 << 4 = 0x30; whatever remains outside the final mask must be 0 in the kid, even if
            // the Mommy has it set.
            covered |= ((1 << width) - 1) << f.lo;
            int v = GetBits(kid, p, f.hi, f.lo);
            // The sign has to be applied before the range check, or a legal -10 in a full byte
            // would be judged as 246.
            if (f.isSigned) v = Signed(v, width);
            if (v < f.min || v > f.max) return where + " value " + std::to_string(v);
        }
        if (GetByte(kid, p) & ~covered) return where + " sets bits written 0";
    }
    return {};
}

// A program every field of which lies within its range: a kid of two initial programs.
Bytes ValidProgram(unsigned seed) {
    ModelSetup model = Model();
    GeneticsState g;
    g.ParentPrograms = {MakeInitialProgram(), MakeInitialProgram()};
    g.Draw = MakeSeededUniformSource(seed);
    // Random takes bred values from the fields' own ranges rather than from the parents, which
    // gives varied content that stays legal. The seed also chooses which of the 128 kids is
    // returned, so seed 7 returns kid 7.
    BreedKids(g, model, BreedRandom);
    return g.KidRecords[seed % 128];
}

// Checks that the position in the list and the order number agree, which the sample rows below
// rely on when they index by order - 1. Captions cannot identify a group, as two of them are
// called "Osc Filter AG".
TEST(GeneticsTables, GroupsInBreedingOrderWithOneBoxEach) {
    const ModelSetup model = Model();
    const std::vector<GeneticsGroup>& groups = GeneticsGroups();
    ASSERT_EQ(groups.size(), 31u);
    std::set<int> boxes;
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].order, static_cast<int>(i) + 1);
        boxes.insert(groups[i].box);
        Section s = GeneticsGroupSection(model, groups[i]);
        EXPECT_GT(s.length, 0) << groups[i].caption;
        // The samples breeder is exempt from needing a field table, since its numbers span two
        // bytes and depend on the RAM Samples flag. KidFault handles it separately for the same
        // reason.
        if (groups[i].breeder != "BreedOscSamplesGroup") {
            EXPECT_FALSE(BreederFields(groups[i].breeder).empty()) << groups[i].breeder;
        }
    }
    EXPECT_EQ(boxes.size(), 31u);
    // The set is sorted, so its last element is the largest box. Together with 31 distinct values
    // this pins the boxes to 0 through 30, provided none is negative, and each can serve as an
    // index into EXCL.
    EXPECT_EQ(*boxes.rbegin(), 30);
    struct Row {
        int order, box;
        const char* caption;
        int start, length;
    };
    // Box numbers do not follow the breeding order: the name group comes first but has box 26.
    // Orders 18 and 31 name the same 12 bytes at 289, which is why their relative order matters.
    for (const Row& row : std::vector<Row>{{1, 26, "Name", 1, 16},
                                           {2, 0, "Common", 109, 12},
                                           {11, 9, "Osc Filter KT", 247, 4},
                                           {14, 12, "Osc Amp KT ", 279, 4},
                                           {16, 27, "Osc Filter AG", 229, 18},
                                           {17, 28, "Osc Filter AG", 383, 18},
                                           {18, 14, "Osc Main Set", 289, 12},
                                           {29, 25, "Osc Output", 437, 6},
                                           {31, 30, "Osc Samples", 289, 12}}) {
        const GeneticsGroup& g = groups[static_cast<size_t>(row.order - 1)];
        EXPECT_EQ(g.box, row.box) << row.order;
        EXPECT_EQ(g.caption, row.caption) << row.order;
        Section s = GeneticsGroupSection(model, g);
        EXPECT_EQ(s.start, row.start) << row.order;
        EXPECT_EQ(s.length, row.length) << row.order;
    }
}

TEST(GeneticsTables, FieldTablesHoldTheRangesOfEachBreeder) {
    const ModelSetup model = Model();
    // Each breeder returns its section up to the last byte it lists: the output breeder leaves
    // the section's sixth byte alone.
    for (const GeneticsGroup& g : GeneticsGroups()) {
        if (g.breeder == "BreedOscSamplesGroup") continue;
        int last = 0;
        std::map<int, int> bitsOfByte;
        for (const BreedField& f : BreederFields(g.breeder)) {
            // Inherited fields count toward the last byte, so this must come before the skip.
            // Otherwise a table ending in such a field would seem too short.
            last = std::max(last, f.byte);
            if (f.mommy) continue;
            int mask = ((1 << (f.hi - f.lo + 1)) - 1) << f.lo;
            // Two fields of one breeder may share a byte but not a bit, or the later one would
            // overwrite the earlier. The map starts a byte it has not seen at 0, so a byte's first
            // field passes.
            EXPECT_EQ(bitsOfByte[f.byte] & mask, 0) << g.breeder << " byte " << f.byte;
            bitsOfByte[f.byte] |= mask;
            EXPECT_EQ(f.isSigned, f.min < 0) << g.breeder << " byte " << f.byte;
            EXPECT_LT(f.min, f.max);
        }
        int expected =
            g.breeder == "BreedOscOutputGroup" ? 5 : GeneticsGroupSection(model, g).length;
        EXPECT_EQ(last, expected) << g.breeder;
    }
    // Sample rows as the tables give them.
    auto field = [](const char* breeder, int byte, int lo) {
        for (const BreedField& f : BreederFields(breeder))
            if (f.byte == byte && (f.mommy || f.lo == lo)) return f;
        return BreedField{};
    };
    BreedField slope = field("BreedOscPitchGroup", 7, 0);
    EXPECT_EQ(slope.min, -10);
    EXPECT_EQ(slope.max, 20);
    EXPECT_TRUE(field("BreedOscPitchGroup", 18, 0).mommy);
    BreedField knob = field("BreedCommonGroup", 9, 0);
    EXPECT_EQ(knob.hi, 6);
    EXPECT_EQ(knob.max, 124);
    BreedField bus = field("BreedCommonGroup", 2, 0);
    // The field is read four bits wide although only 0 and 1 are legal. This lets a stored 5 be
    // seen as out of range and become 0, instead of being cut to its lowest bit and passing as 1.
    EXPECT_EQ(bus.hi, 3);
    EXPECT_EQ(bus.max, 1);
    EXPECT_TRUE(field("BreedCommonGroup", 3, 0).mommy);
    BreedField direction = field("BreedOscFilterEgGroup", 12, 4);
    EXPECT_EQ(direction.hi, 5);
    EXPECT_EQ(direction.min, -1);
    EXPECT_EQ(field("BreedOscFilterEgGroup", 12, 6).byte, 0);  // bits 6-7 written 0
    EXPECT_EQ(field("BreedOscMainSetGroup", 9, 0).max, 97);
    EXPECT_EQ(field("BreedNameGroup", 16, 0).min, 32);
}

// Each call below uses up the next scripted draw, so the order of the calls matters. Random maps
// 0.0 to the minimum and a draw just below 1 to the maximum, so both ends can be reached.
TEST(BreedValue, EachMethodPicksAsTheRuleSays) {
    ScriptedDraws draws({0.5, 0.5000001, 0.0, 0.9999999});
    UniformSource r = draws.Source();
    EXPECT_EQ(BreedValue({3, 7}, 0, 9, BreedMix, 0, r), 3);  // a tie keeps the mother
    EXPECT_EQ(BreedValue({3, 7}, 0, 9, BreedMutate, 0, r), 7);
    EXPECT_EQ(BreedValue({3, 7}, -99, 99, BreedRandom, 0, r), -99);
    EXPECT_EQ(BreedValue({3, 7}, -99, 99, BreedRandom, 0, r), 99);
    EXPECT_EQ(draws.Count(), 4u);
    // Morph draws nothing and cuts toward zero whichever parent is higher.
    EXPECT_EQ(BreedValue({10, 20}, 0, 99, BreedMorph, 64, r), 15);
    EXPECT_EQ(BreedValue({20, 10}, 0, 99, BreedMorph, 64, r), 15);
    EXPECT_EQ(BreedValue({20, 10}, 0, 99, BreedMorph, 127, r), 10);
    EXPECT_EQ(draws.Count(), 4u);
    // A result outside the range becomes the minimum.
    EXPECT_EQ(BreedValue({150, 7}, 5, 99, BreedMorph, 0, r), 5);
}

// Breeding at its edges (equal parents, drums-mode parents, bus selects, 1-bit fields), each a
// run on prepared parents with scripted draws.
struct EdgeCase {
    const char* name;
    int method;
    // The values are handed out in order and the last one repeats. A single entry therefore feeds
    // a whole run, and {0.0, 0.5} gives the first draw 0.0 and the later ones 0.5.
    std::vector<double> draws;
    std::function<void(GeneticsState&)> prepare;
    std::function<void(const GeneticsState&, const ScriptedDraws&)> check;
};

TEST(BreedKids, EdgeCases) {
    const ModelSetup model = Model();
    const Bytes valid = ValidProgram(7);
    auto withByte = [&](int pos, int value) {
        Bytes b = valid;
        SetByte(b, pos, value);
        return b;
    };
    auto eachKid = [](const GeneticsState& g, const std::function<void(int, const Bytes&)>& f) {
        for (int k = 0; k < 128; ++k) f(k, g.KidRecords[static_cast<size_t>(k)]);
    };
    // Bank program c carries c in every effect and arpeggio byte.
    auto numberedBank = [&](GeneticsState& g) {
        for (int c = 0; c < 128; ++c) {
            Bytes p = valid;
            for (int pos = 17; pos <= 108; ++pos) SetByte(p, pos, c);
            g.ParentBankCopies[static_cast<size_t>(c)][GeneticsMommy] = p;
        }
        g.KidRecords.fill(valid);
    };
    const std::vector<EdgeCase> cases = {
        {"Morph with Mommy = Daddy gives 128 Mommy copies",
         BreedMorph,
         {},
         [&](GeneticsState& g) {
             // The shared parent has to be valid for the kids to equal it. An out-of-range value
             // would be replaced by its minimum even when both parents agree on it.
             g.ParentPrograms = {valid, valid};
         },
         [&](const GeneticsState& g, const ScriptedDraws& d) {
             eachKid(g, [&](int k, const Bytes& kid) { EXPECT_EQ(kid, valid) << k; });
             EXPECT_EQ(d.Count(), 0u);
         }},
        {"Morph from 10 to 20 steps from the mother to the father",
         BreedMorph,
         {},
         [&](GeneticsState& g) {
             // The kid's index is the morph position out of 127. Kid 64 gets 10 + 10 * 64 / 127,
             // cut to 15, and kid 127 reaches the father exactly.
             g.ParentPrograms = {withByte(112, 10), withByte(112, 20)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetByte(g.KidRecords[0], 112), 10);
             EXPECT_EQ(GetByte(g.KidRecords[64], 112), 15);
             EXPECT_EQ(GetByte(g.KidRecords[127], 112), 20);
         }},
        {"Every box checked gives Mommy copies",
         BreedRandom,
         {0.9},
         [&](GeneticsState& g) {
             // These parents hold arbitrary bytes, so the case also shows that excluded groups are
             // copied as they are, without bringing values into range.
             g.ParentPrograms = {RandomBytes(444, 1), RandomBytes(444, 2)};
             g.EXCL.fill(true);
         },
         [&](const GeneticsState& g, const ScriptedDraws&) {
             eachKid(g, [&](int k, const Bytes& kid) { EXPECT_EQ(kid, RandomBytes(444, 1)) << k; });
         }},
        {"A drums-mode parent gives single or double only",
         BreedRandom,
         {0.99},
         [&](GeneticsState& g) {
             g.ParentPrograms = {withByte(109, 2), withByte(109, 2)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetBits(g.KidRecords[3], 109, 1, 0), 1);  // double
         }},
        {"A drums-mode parent picked by Mix gives single",
         BreedMix,
         {0.2},
         [&](GeneticsState& g) {
             // The draw 0.2 picks the mother. The low two bits of 0xFE are 2, which is above the
             // maximum of 1, so the result falls back to 0.
             g.ParentPrograms = {withByte(109, 0xFE), withByte(109, 2)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetBits(g.KidRecords[3], 109, 1, 0), 0);
         }},
        {"A bus select above IFX 1 breeds as L/R",
         BreedMix,
         {0.7},
         [&](GeneticsState& g) {
             // The draw 0.7 picks the father, whose low four bits are 5. That is out of range and
             // becomes 0, and bit 7 is written 0 as well, so the whole byte is 0.
             g.ParentPrograms = {withByte(110, 0x81), withByte(110, 0x85)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetByte(g.KidRecords[9], 110), 0);
         }},
        {"A bus select of IFX 1 keeps IFX 1 and drops the drum kit bit",
         BreedMix,
         {0.2},
         [&](GeneticsState& g) {
             g.ParentPrograms = {withByte(110, 0x81), withByte(110, 0x85)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetByte(g.KidRecords[9], 110), 1);
         }},
        {"Mix picks -10 unchanged",
         BreedMix,
         {0.25},
         [&](GeneticsState& g) {
             g.ParentPrograms = {withByte(121, 0xF6), withByte(121, 30)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetByte(g.KidRecords[0], 121), 0xF6);
         }},
        {"Random on a 1-bit field gives 0",
         BreedRandom,
         {0.0},
         [&](GeneticsState& g) {
             g.ParentPrograms = {withByte(109, 0xFF), withByte(109, 0xFF)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetByte(g.KidRecords[0], 109), 0);
         }},
        {"Random on a 1-bit field gives 1, bits written 0 stay 0",
         BreedRandom,
         {0.9999999},
         [&](GeneticsState& g) {
             // Both parents are 0 here, so the set bits in the result can only come from the
             // draws.
             g.ParentPrograms = {withByte(109, 0), withByte(109, 0)};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             // Bits 2, 3, 6 and 7 at 1, priority at 2, oscillator mode 1 with bit 1 at 0.
             EXPECT_EQ(GetByte(g.KidRecords[0], 109), 0b11101101);
         }},
        {"MFX Wiz on empty kids changes nothing and draws nothing",
         BreedMfxWiz,
         {0.5},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             numberedBank(g);
             // This has to follow numberedBank, which has just filled the kids with whole
             // programs.
             g.KidRecords.fill(Bytes());
         },
         [](const GeneticsState& g, const ScriptedDraws& d) {
             for (const Bytes& kid : g.KidRecords) EXPECT_TRUE(kid.empty());
             EXPECT_EQ(d.Count(), 0u);
         }},
        {"MFX Wiz with a draw just below 1 takes program 126's effects",
         BreedMfxWiz,
         {0.9999999},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             numberedBank(g);
         },
         [&](const GeneticsState& g, const ScriptedDraws& d) {
             Bytes expected = valid;
             // The two picks seen in these cases, 126 for a draw just below 1 and 63 for 0.5, fit
             // a draw scaled by 127 and cut. Scaled that way, program 127 is never chosen.
             for (int pos = 17; pos <= 84; ++pos) SetByte(expected, pos, 126);
             eachKid(g, [&](int k, const Bytes& kid) { EXPECT_EQ(kid, expected) << k; });
             EXPECT_EQ(d.Count(), 128u);
         }},
        {"ARP Wiz takes the picked program's arpeggio bytes",
         BreedArpWiz,
         {0.0, 0.5},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             numberedBank(g);
         },
         [&](const GeneticsState& g, const ScriptedDraws&) {
             Bytes first = valid, rest = valid;
             for (int pos = 95; pos <= 108; ++pos) {
                 SetByte(first, pos, 0);
                 SetByte(rest, pos, 63);
             }
             EXPECT_EQ(g.KidRecords[0], first);
             EXPECT_EQ(g.KidRecords[1], rest);
         }},
        {"MFX Wiz from an empty cell keeps the kid and still draws",
         BreedMfxWiz,
         {0.9999999},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             numberedBank(g);
             // Cell 126 is the one the scripted draw selects. The draw is counted even though
             // nothing can be copied, so an empty cell does not shift the draws of later kids.
             g.ParentBankCopies[126][GeneticsMommy].clear();
         },
         [&](const GeneticsState& g, const ScriptedDraws& d) {
             for (const Bytes& kid : g.KidRecords) EXPECT_EQ(kid, valid);
             EXPECT_EQ(d.Count(), 128u);
         }},
        {"RAM Samples on: bank 1, numbers up to 999",
         BreedRandom,
         {0.9999999},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             g.RamSamplesFlag = 1;
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             // The positions are the two entries of each oscillator's sample section, starting at
             // 135 and 289. The number is spread over two bytes, so 999 appears as 3 and 231.
             for (int first : {135, 139, 289, 293}) {
                 EXPECT_EQ(GetByte(g.KidRecords[5], first + 2), 1);
                 EXPECT_EQ(GetBits(g.KidRecords[5], first, 5, 0) * 256 +
                               GetByte(g.KidRecords[5], first + 1),
                           999);
                 EXPECT_EQ(GetBits(g.KidRecords[5], first, 7, 6), 3);
             }
         }},
        {"RAM Samples off: bank 0, numbers up to 424",
         BreedRandom,
         {0.9999999},
         [&](GeneticsState& g) {
             g.ParentPrograms = {valid, valid};
             g.RamSamplesFlag = 0;
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             for (int first : {135, 139, 289, 293}) {
                 EXPECT_EQ(GetByte(g.KidRecords[5], first + 2), 0);
                 EXPECT_EQ(GetBits(g.KidRecords[5], first, 5, 0) * 256 +
                               GetByte(g.KidRecords[5], first + 1),
                           424);
             }
         }},
        {"Names hold codes 32..127 only",
         BreedMix,
         {0.9},
         [&](GeneticsState& g) {
             Bytes zeros = valid, high = valid;
             PutSpan(zeros, 1, Bytes(16, '\0'));
             PutSpan(high, 1, Bytes(16, '\xFF'));
             // Both parents hold illegal codes, so either pick must be corrected. The draw 0.9
             // takes the father's 0xFF, which reads as 255, lies above 127 and becomes the minimum
             // 32, a space.
             g.ParentPrograms = {zeros, high};
         },
         [](const GeneticsState& g, const ScriptedDraws&) {
             EXPECT_EQ(GetSpan(g.KidRecords[2], 1, 16), Bytes(16, ' '));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GeneticsState g;
        ScriptedDraws draws(c.draws);
        g.Draw = draws.Source();
        c.prepare(g);
        BreedKids(g, model, c.method);
        c.check(g, draws);
        // KidFault describes kids bred from the parents. Wiz kids carry bytes from a bank program
        // that need be neither in range nor the Mommy's, so it does not apply to them.
        if (c.method <= BreedRandom) {
            for (const Bytes& kid : g.KidRecords) EXPECT_EQ(KidFault(kid, g, model), "");
        }
    }
}

TEST(BreedKids, NothingUnlessBothParentsAreWholePrograms) {
    const ModelSetup model = Model();
    GeneticsState g;
    g.Draw = MakeSeededUniformSource(1);
    // The second parent is one byte short of a program. The run must stop before it touches a kid
    // or calls the refresh callback.
    g.ParentPrograms = {MakeInitialProgram(), Bytes(443, 'x')};
    int refreshed = 0;
    BreedKids(g, model, BreedMix, {nullptr, [&] { ++refreshed; }});
    EXPECT_TRUE(g.KidRecords[0].empty());
    EXPECT_EQ(refreshed, 0);
}

TEST(BreedKids, ReportsEachKidThenRefreshesTheList) {
    const ModelSetup model = Model();
    GeneticsState g;
    g.Draw = MakeSeededUniformSource(1);
    g.ParentPrograms = {MakeInitialProgram(), MakeInitialProgram()};
    std::vector<int> shown;
    int refreshed = 0;
    BreedKids(g, model, BreedMix, {[&](int k) { shown.push_back(k); }, [&] { ++refreshed; }});
    // The 129 calls are kids 0 to 127 followed by kid 0 once more, so the display ends on the
    // first kid.
    ASSERT_EQ(shown.size(), 129u);
    EXPECT_EQ(shown[127], 127);
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(refreshed, 1);
}

// Random parents (out-of-range values and stray bits included), methods 0..3 and random boxes:
// every kid is a valid record; the same seed gives the same kids; the Wiz methods then change
// only their bytes of the whole kids.
TEST(BreedKids, EveryKidIsValidForRandomParentsMethodsAndBoxes) {
    const ModelSetup model = Model();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        GeneticsState g;
        g.ParentPrograms = {RandomBytes(444, seed * 2), RandomBytes(444, seed * 2 + 1)};
        for (bool& box : g.EXCL) box = rng() % 4 == 0;
        g.RamSamplesFlag = static_cast<int>(seed % 2);
        // Eight seeds run each of the four methods twice. The RAM Samples flag follows the seed's
        // parity too, so methods 1 and 3 run with it on and methods 0 and 2 with it off.
        const int method = static_cast<int>(seed % 4);
        g.Draw = MakeSeededUniformSource(seed);
        BreedKids(g, model, method);
        for (int k = 0; k < 128; ++k)
            ASSERT_EQ(KidFault(g.KidRecords[static_cast<size_t>(k)], g, model), "") << "kid " << k;

        GeneticsState again = g;
        // Clearing the copied kids makes the comparison meaningful, since otherwise a second run
        // that did nothing would pass. The draw source is renewed because the first run has
        // already advanced it.
        again.KidRecords.fill(Bytes());
        again.Draw = MakeSeededUniformSource(seed);
        BreedKids(again, model, method);
        EXPECT_EQ(again.KidRecords, g.KidRecords);

        for (int c = 0; c < 128; ++c)
            g.ParentBankCopies[static_cast<size_t>(c)][GeneticsMommy] =
                rng() % 8 == 0 ? Bytes() : RandomBytes(444, seed * 1000 + static_cast<unsigned>(c));
        // Leaves one kid empty, and about one bank cell in eight is empty too. The size check
        // below then shows that a Wiz run neither fills an empty kid nor shortens a whole one.
        g.KidRecords[static_cast<size_t>(rng() % 128)].clear();
        const auto before = g.KidRecords;
        const int wiz = seed % 2 ? BreedMfxWiz : BreedArpWiz;
        const Section span = wiz == BreedMfxWiz ? Section{17, 68} : Section{95, 14};
        BreedKids(g, model, wiz);
        for (int k = 0; k < 128; ++k) {
            const Bytes& was = before[static_cast<size_t>(k)];
            const Bytes& now = g.KidRecords[static_cast<size_t>(k)];
            ASSERT_EQ(now.size(), was.size());
            for (int p = 1; p <= static_cast<int>(now.size()); ++p) {
                // Only bytes outside the span are compared: 17 to 84 may change for the effects
                // and 95 to 108 for the arpeggio. Bytes 85 to 94 belong to neither and must
                // survive both.
                if (p < span.start || p > span.end()) {
                    ASSERT_EQ(GetByte(now, p), GetByte(was, p)) << "kid " << k << " byte " << p;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qorvane
