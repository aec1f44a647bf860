// Every Program page, parameter by parameter: the bytes and bits a change writes, and that
// nothing else in the 444 bytes moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "app/app_state.h"
#include "effects/codec/effect_blocks.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_control.h"

namespace qorvane {
namespace {

enum class Conv {
    Plain,   // the field takes lo
    Signed,  // the byte takes lo + 128 when hi > 0, else lo
    Three,   // two bits: 3 when hi > 0, else lo
    Pair,    // the byte takes hi x 128 + lo, kept to 8 bits
    Level,   // an amp EG level: lo kept within 0..99, 0 for a negative value
};

struct Field {
    int page;
    int parameter;
    int byte;  // 1-based position in the ProgramRecord
    int hiBit;
    int loBit;
    Conv conv;
};

constexpr Field W(int page, int parameter, int byte, Conv conv) {
    return {page, parameter, byte, 7, 0, conv};
}
constexpr Field B(int page, int parameter, int byte, int hiBit, int loBit,
                  Conv conv = Conv::Plain) {
    return {page, parameter, byte, hiBit, loBit, conv};
}

constexpr Conv P = Conv::Plain, S = Conv::Signed, T = Conv::Three;

// The field layout of every page that the dispatcher applies itself, with the positions of
// oscillator 1; oscillator 2 adds 154 to the byte and 13 to the page.
std::vector<Field> Fields() {
    std::vector<Field> f = {
        // common
        B(0, 1, 109, 1, 0),
        B(0, 2, 109, 2, 2),
        B(0, 3, 109, 3, 3),
        B(0, 4, 109, 5, 4),
        B(0, 5, 109, 6, 6),
        B(0, 6, 109, 7, 7),
        B(0, 7, 110, 6, 0),
        B(0, 8, 110, 7, 7),
        W(0, 9, 112, P),
        W(0, 10, 113, P),
        W(0, 11, 114, P),
        B(0, 12, 115, 5, 0),
        B(0, 13, 116, 5, 0),
        B(0, 14, 115, 7, 7),
        B(0, 15, 116, 7, 7),
        B(0, 16, 115, 6, 6),
        B(0, 17, 116, 6, 6),
        B(0, 18, 117, 6, 0),
        B(0, 19, 118, 6, 0),
        W(0, 20, 119, P),
        W(0, 21, 120, P),
        // pitch EG
        W(1, 0, 121, S),
        W(1, 1, 122, P),
        W(1, 2, 123, S),
        W(1, 3, 124, P),
        W(1, 4, 125, P),
        W(1, 5, 126, S),
        W(1, 8, 127, P),
        W(1, 9, 128, S),
        W(1, 10, 129, P),
        W(1, 11, 130, S),
        W(1, 6, 131, P),
        W(1, 7, 132, S),
        B(1, 14, 133, 1, 0, T),
        B(1, 15, 133, 3, 2, T),
        B(1, 16, 133, 5, 4, T),
        B(1, 17, 133, 7, 6, T),
        B(1, 12, 134, 1, 0, T),
        B(1, 13, 134, 3, 2, T),
        // arpeggio settings and arpeggio
        W(28, 0, 97, Conv::Pair),
        B(28, 1, 98, 0, 0),
        B(29, 1, 100, 4, 2),  // resolution: three bits, "16T" .. "4"
        B(29, 2, 100, 1, 0),
        W(29, 3, 101, P),
        W(29, 4, 102, Conv::Pair),
        W(29, 5, 103, S),
        B(29, 6, 104, 0, 0),
        B(29, 7, 104, 1, 1),
        B(29, 8, 104, 2, 2),
        B(29, 9, 104, 3, 3),
        W(29, 10, 105, P),
        W(29, 11, 106, P),
        W(29, 12, 107, P),
        W(29, 13, 108, P),
        // insert effect routing, master effects
        B(30, 1, 34, 6, 6),
        W(30, 2, 37, P),
        W(30, 3, 38, P),
        W(30, 4, 39, P),
        W(30, 5, 40, P),
        B(32, 2, 58, 6, 6),
        B(32, 3, 78, 6, 6),
        W(32, 4, 81, P),
        W(32, 5, 82, P),
        B(32, 6, 83, 3, 3),
        B(32, 7, 83, 2, 2),
        B(32, 8, 83, 1, 0),
        W(32, 9, 84, P),
    };
    for (int p = 0; p <= 9; ++p) f.push_back(W(35, p, 85 + p, S));  // master EQ

    std::vector<Field> osc = {
        // oscillator
        W(2, 0, 137, P),
        B(2, 2, 135, 7, 7),
        B(2, 3, 135, 6, 6),
        W(2, 4, 138, P),
        W(2, 5, 141, P),
        B(2, 7, 139, 7, 7),
        B(2, 8, 139, 6, 6),
        W(2, 9, 142, P),
        W(2, 10, 143, P),
        W(2, 11, 144, P),
        W(2, 12, 145, P),
        W(2, 13, 146, P),
        // pitch (tune, parameter 2, apart)
        W(5, 0, 167, S),
        W(5, 1, 168, S),
        W(5, 3, 171, P),
        W(5, 4, 172, S),
        W(5, 5, 173, S),
        W(5, 6, 174, S),
        W(5, 7, 175, P),
        W(5, 8, 176, S),
        W(5, 9, 177, S),
        W(5, 10, 178, S),
        B(5, 11, 179, 0, 0),
        B(5, 12, 179, 1, 1),
        W(5, 13, 180, S),
        W(5, 14, 181, S),
        W(5, 15, 182, S),
        W(5, 16, 183, S),
        W(5, 17, 185, S),
        W(5, 18, 186, S),
        W(5, 19, 187, P),
        W(5, 20, 188, S),
        W(5, 21, 189, P),
        W(5, 22, 190, S),
        // filter
        W(6, 0, 191, P),
        W(6, 1, 192, P),
        W(6, 2, 193, P),
        W(6, 3, 194, P),
        W(6, 4, 195, S),
        W(6, 5, 196, P),
        W(6, 6, 197, P),
        W(6, 7, 198, P),
        // filter key track, amp key track
        W(10, 0, 247, P),
        W(10, 1, 248, S),
        W(10, 2, 249, P),
        W(10, 3, 250, S),
        W(13, 0, 279, P),
        W(13, 1, 280, S),
        W(13, 2, 281, P),
        W(13, 3, 282, S),
    };
    for (int lfo = 0; lfo < 2; ++lfo) {
        const int page = 3 + lfo, at = 147 + 10 * lfo;
        const std::vector<Field> rows = {
            B(page, 0, at, 4, 0),      B(page, 1, at, 7, 7),      W(page, 2, at + 1, S),
            W(page, 3, at + 2, S),     W(page, 4, at + 3, S),     W(page, 5, at + 4, S),
            W(page, 6, at + 6, S),     W(page, 7, at + 7, S),     W(page, 8, at + 8, S),
            W(page, 9, at + 9, S),     B(page, 10, at + 5, 7, 7), B(page, 11, at + 5, 6, 4),
            B(page, 12, at + 5, 3, 0),
        };
        osc.insert(osc.end(), rows.begin(), rows.end());
    }
    for (int p = 0; p <= 14; ++p) {
        osc.push_back(W(7, p, 199 + p, S));  // filter A
        osc.push_back(W(8, p, 214 + p, S));  // filter B
    }
    for (int p = 0; p <= 8; ++p) osc.push_back(W(9, p, 229 + p, p % 2 == 0 ? S : P));
    for (int p = 15; p <= 25; ++p) {
        const int k = p - 15;
        osc.push_back(B(9, p, 238 + k / 4, 2 * (k % 4) + 1, 2 * (k % 4), T));
    }
    for (int p = 9; p <= 14; ++p) osc.push_back(W(9, p, 232 + p, S));
    for (int p = 0; p <= 9; ++p) osc.push_back(W(11, p, 251 + p, S));
    for (int p = 0; p <= 7; ++p) osc.push_back(W(12, p, 261 + p, p % 2 == 0 ? Conv::Level : P));
    for (int p = 8; p <= 13; ++p) osc.push_back(W(12, p, 261 + p, S));
    for (int p = 14; p <= 24; ++p) {
        const int k = p - 14;
        osc.push_back(B(12, p, 275 + k / 4, 2 * (k % 4) + 1, 2 * (k % 4), T));
    }
    for (int p = 0; p <= 4; ++p) osc.push_back(W(14, p, 284 + p, S));

    for (const Field& o : osc) {
        f.push_back(o);
        Field two = o;
        two.page += 13;
        two.byte += 154;
        f.push_back(two);
    }
    return f;
}

// Parameters applied apart from the generic rows (two-byte values, type changes, and the
// control channels and insert chain that the parameter list sends).
const std::map<int, std::set<int>> kSpecial = {
    {0, {22, 25}}, {2, {1, 6}}, {15, {1, 6}},        {5, {2}},
    {18, {2}},     {29, {0}},   {30, {0, 6, 30}},    {32, {0, 1, 10, 11}},
};

int Expected(Conv conv, int hi, int lo, int width) {
    const int mask = (1 << width) - 1;
    switch (conv) {
        case Conv::Plain:
            return lo & mask;
        case Conv::Signed:
            return (hi > 0 ? lo + 128 : lo) & 0xFF;
        case Conv::Three:
            return hi > 0 ? 3 : lo & 3;
        case Conv::Pair:
            return (hi * 128 + lo) & 0xFF;
        case Conv::Level:
            return hi > 0 ? 0 : std::min(lo, 99);
    }
    return 0;
}

class ProgramPages : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpModel(state, "99");
        BuildProgramDescriptorTables(state);
        std::mt19937 rng(99);
        std::uniform_int_distribution<int> byte(0, 255);
        record.assign(444, '\0');
        for (char& c : record) c = static_cast<char>(byte(rng));
        Reload();
    }
    void Reload() {
        state.RefreshInProgress = true;
        LoadProgramSections(state, record);
        state.RefreshInProgress = false;
    }
    void Send(int page, int parameter, int hi, int lo) {
        state.RefreshInProgress = true;
        ProgramEditorControl(state).UpdateProgramVU(
            MakeBytes({ModeProgramEdit, 0, page, 0, parameter, hi, lo}));
        state.RefreshInProgress = false;
    }
    // Positions whose byte differs from the loaded record.
    std::vector<int> Changed(const Bytes& after) const {
        std::vector<int> out;
        for (int i = 1; i <= 444; ++i)
            if (GetByte(after, i) != GetByte(record, i)) out.push_back(i);
        return out;
    }

    AppState state;
    Bytes record;
};

TEST_F(ProgramPages, EachParameterWritesOnlyItsField) {
    const std::vector<std::pair<int, int>> values = {{0, 0},     {0, 1},    {0, 99}, {0, 127},
                                                     {127, 127}, {127, 29}, {1, 5}};
    for (const Field& f : Fields()) {
        const int width = f.hiBit - f.loBit + 1;
        for (auto [hi, lo] : values) {
            Reload();
            Send(f.page, f.parameter, hi, lo);
            const Bytes after = BuildProgramRecord(state);
            ASSERT_EQ(after.size(), 444u);
            SCOPED_TRACE("page " + std::to_string(f.page) + " parameter " +
                         std::to_string(f.parameter) + " value " + std::to_string(hi) + "," +
                         std::to_string(lo));
            for (int pos : Changed(after)) EXPECT_EQ(pos, f.byte) << "a neighbouring byte moved";
            const int mask = ((1 << width) - 1) << f.loBit;
            EXPECT_EQ(GetBits(after, f.byte, f.hiBit, f.loBit), Expected(f.conv, hi, lo, width));
            EXPECT_EQ(GetByte(after, f.byte) & ~mask, GetByte(record, f.byte) & ~mask)
                << "other bits of the byte moved";
        }
    }
}

TEST_F(ProgramPages, UnlistedParametersAndPagesChangeNothing) {
    std::map<int, std::set<int>> listed = kSpecial;
    for (const Field& f : Fields()) listed[f.page].insert(f.parameter);
    for (int page = 0; page <= 60; ++page) {
        if (page == 31 || page == 33 || page == 34) continue;  // effect parameter pages
        for (int parameter = 0; parameter <= 40; ++parameter) {
            if (listed[page].count(parameter)) continue;
            Send(page, parameter, 0, 1);
            Send(page, parameter, 127, 127);
            ASSERT_TRUE(Changed(BuildProgramRecord(state)).empty())
                << "page " << page << " parameter " << parameter;
        }
    }
    Send(127, 0, 0, 1);
    Send(35, 10, 0, 5);
    EXPECT_TRUE(Changed(BuildProgramRecord(state)).empty());
}

TEST_F(ProgramPages, TwoByteValues) {
    struct Case {
        int page, parameter, hi, lo;
        std::vector<std::pair<int, int>> bytes;  // position, value
    };
    const int hiSwitches0 = GetByte(record, 135) & 0xC0, loSwitches1 = GetByte(record, 293) & 0xC0;
    const std::vector<Case> cases = {
        {5, 2, 127, 127, {{169, 0xFF}, {170, 0xFF}}},           // tune -1
        {5, 2, 118, 80, {{169, 0xFB}, {170, 0x50}}},            // tune -1200
        {18, 2, 9, 48, {{323, 0x04}, {324, 0xB0}}},             // tune +1200 on oscillator 2
        {2, 1, 7, 103, {{135, hiSwitches0 | 3}, {136, 0xE7}}},  // multisample 999
        {15, 6, 2, 5, {{293, loSwitches1 | 1}, {294, 5}}},      // 261, low of oscillator 2
        {29, 0, 2, 44, {{99, 44}, {100, GetByte(record, 100) | 0x20}}},   // pattern 300
        {29, 0, 0, 17, {{99, 17}, {100, GetByte(record, 100) & ~0x20}}},  // pattern 17
        {29, 0, 4, 3, {{99, 3}, {100, GetByte(record, 100) & ~0x20}}},    // 515 keeps 9 bits
    };
    for (const Case& c : cases) {
        Reload();
        Send(c.page, c.parameter, c.hi, c.lo);
        const Bytes after = BuildProgramRecord(state);
        std::vector<int> expectedPositions;
        for (auto [pos, value] : c.bytes) {
            EXPECT_EQ(GetByte(after, pos), value & 0xFF) << "page " << c.page << " byte " << pos;
            if ((value & 0xFF) != GetByte(record, pos)) expectedPositions.push_back(pos);
        }
        EXPECT_EQ(Changed(after), expectedPositions) << "page " << c.page;
    }
}

// The realtime controls setting is kept where the Common window reads it: bit 7 of common
// byte 9 plus twice bit 7 of byte 10; the knob assignments beside it keep their values.
TEST_F(ProgramPages, RealtimeControlsAreKept) {
    for (int parameter : {25, 22}) {
        for (int v = 0; v <= 2; ++v) {
            Reload();
            Send(0, parameter, 0, v);
            const Bytes after = BuildProgramRecord(state);
            EXPECT_EQ(GetBits(after, 117, 7, 7) + 2 * GetBits(after, 118, 7, 7), v);
            EXPECT_EQ(GetBits(after, 117, 6, 0), GetBits(record, 117, 6, 0));
            EXPECT_EQ(GetBits(after, 118, 6, 0), GetBits(record, 118, 6, 0));
            for (int pos : Changed(after)) EXPECT_TRUE(pos == 117 || pos == 118) << pos;
        }
    }
}

// A type change writes the type's default block over the block's first 20 bytes; the insert
// block's pan, bus and sends stay, and a type that does not exist changes nothing.
TEST_F(ProgramPages, EffectTypeChangeKeepsTheRoutingBytes) {
    Send(30, 0, 0, 12);
    Bytes after = BuildProgramRecord(state);
    EXPECT_EQ(after.substr(16, 20), DefaultEffectBlock(12));
    EXPECT_EQ(GetByte(after, 33), 12);
    for (int pos : Changed(after)) EXPECT_LE(pos, 36) << pos;

    Reload();
    Send(32, 1, 0, 7);  // MFX 2
    after = BuildProgramRecord(state);
    EXPECT_EQ(after.substr(60, 20), DefaultEffectBlock(7));
    for (int pos : Changed(after)) EXPECT_TRUE(pos >= 61 && pos <= 80) << pos;

    Reload();
    Send(32, 0, 0, 103);  // no such type
    Send(30, 0, 0, 120);
    EXPECT_TRUE(Changed(BuildProgramRecord(state)).empty());
}

// Effect parameter pages go to the effect codec with the slot's block; an empty slot (type 0)
// takes nothing, and a change never leaves the block it addresses.
TEST_F(ProgramPages, EffectParameterPagesStayInTheirBlock) {
    SetByte(record, 33, 0);   // IFX 1: no effect
    SetByte(record, 57, 16);  // MFX 1: St. Chorus
    SetByte(record, 77, 52);  // MFX 2: Reverb Hall
    Reload();
    for (int parameter = 0; parameter < 24; ++parameter) Send(31, parameter, 0, 9);
    EXPECT_TRUE(Changed(BuildProgramRecord(state)).empty());

    struct Case {
        int page, first, last;
    };
    for (const Case& c : {Case{33, 41, 60}, Case{34, 61, 80}}) {
        bool changed = false;
        for (int parameter = 0; parameter < 24; ++parameter) {
            Reload();
            Send(c.page, parameter, 0, 9);
            for (int pos : Changed(BuildProgramRecord(state))) {
                EXPECT_TRUE(pos >= c.first && pos <= c.last) << "page " << c.page << " " << pos;
                changed = true;
            }
        }
        EXPECT_TRUE(changed) << "page " << c.page;
    }
}

TEST_F(ProgramPages, NothingIsWrittenBeforeAProgramIsLoaded) {
    AppState empty;
    SetUpModel(empty, "99");
    BuildProgramDescriptorTables(empty);
    for (const Field& f : Fields()) {
        ProgramEditorControl(empty).UpdateProgramVU(
            MakeBytes({ModeProgramEdit, 0, f.page, 0, f.parameter, 0, 1}));
    }
    for (const Bytes& s : empty.program.EditBuffer.sections) EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace qorvane
