#include "drums_arp/drum_kit_record.h"

#include <gtest/gtest.h>

#include <set>

#include "app/app_state.h"
#include "core/model/kit_pattern_names.h"

namespace qorvane {
namespace {

// The table of the 32 parameters: one row each, in order, and every byte of a key written by
// exactly the parameters the record layout gives it (12, 24 and 32 by none), no bit twice.
TEST(DrumKeyParameters, EveryBitOfAKeyHasOneParameterAtMost) {
    const auto& fields = DrumParameterFields();
    ASSERT_EQ(fields.size(), 32u);
    std::set<std::pair<int, int>> bits;  // (byte, bit)
    std::set<int> bytes;
    for (size_t p = 0; p < fields.size(); ++p) {
        const DrumParameterField& f = fields[p];
        EXPECT_EQ(f.parameter, static_cast<int>(p));
        EXPECT_LE(f.minimum, f.maximum) << p;
        const int width = f.kind == DrumParameterField::Kind::Number ? 16 : 8;
        for (int b = 0; b < width; ++b) {
            if (f.bit >= 0 && b != f.bit) continue;
            const int byte = f.byte + b / 8;
            EXPECT_TRUE(bits.insert({byte, b % 8}).second) << "parameter " << p;
            bytes.insert(byte);
        }
    }
    for (int byte = 1; byte <= 32; ++byte)
        EXPECT_EQ(bytes.count(byte), byte == 12 || byte == 24 || byte == 32 ? 0u : 1u) << byte;
    // The low half repeats the high half 12 bytes and 11 parameters later.
    for (int p = 0; p <= 10; ++p) {
        EXPECT_EQ(fields[p + 11].byte, fields[p].byte + 12) << p;
        EXPECT_EQ(fields[p + 11].control, fields[p].control) << p;
        EXPECT_EQ(fields[p + 11].minimum, fields[p].minimum) << p;
    }
    EXPECT_EQ(fields[6].caption, "Tune");
    EXPECT_EQ(fields[31].minimum, 1);
    EXPECT_EQ(fields[23].maximum, 12);
}

// The sample text of a half: a name below the bank's limit, the bare number at or above it;
// without the limit every name the table has; a number or bank the table does not name is the
// bare number either way, never a read outside the table.
TEST(DrumKeyRecord, SampleTextsNameWhatTheTablesName) {
    AppState state;
    SetUpModel(state, "99");
    struct Case {
        int bank, number;
        bool limited;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, true, " ROM:000 BD-Dry 1"},  {0, 101, true, " ROM:101 Tom 1-Hi"},
        {0, 412, true, " ROM:412"},          {0, 412, false, " ROM:" + NameAt(state.names.DrumSampleNames, 0, 412)},
        {0, 413, false, " ROM:413"},         {0, 16383, false, " ROM:16383"},
        {200, 5, false, " EX :5"},           {127, 3, true, " EX :" + NameAt(state.names.DrumSampleNames, 127, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrumSampleText(state, c.bank, c.number, c.limited), c.text)
            << c.bank << " " << c.number;

    Bytes key(32, '\0');
    SetByte(key, 3, 1);  // high sample 261
    SetByte(key, 4, 5);
    SetByte(key, 13, 0);
    SetByte(key, 16, 40);  // low sample 40
    const std::string names = DrumKeySampleNames(state, key);
    EXPECT_EQ(names, " ROM:" + NameAt(state.names.DrumSampleNames, 0, 261) + " |  ROM:" +
                         NameAt(state.names.DrumSampleNames, 0, 40));
    const Bytes sound = MakeDrumSoundRecord(state, key);
    ASSERT_EQ(sound.size(), 112u);
    EXPECT_EQ(GetSpan(sound, 1, 32), key);
    EXPECT_EQ(GetSpan(sound, 33, 80), PadName(names, 80));
}

TEST(DrumKeyRecord, KitNamesByNumber) {
    AppState state;
    SetUpModel(state, "99");
    for (int k : {5, 24, 32, 100}) state.EditorMemory.DrumKitStore[k] = PadName("Rock Kit");
    EXPECT_EQ(DrumKitName(state, 5), "005 Rock Kit        ");
    EXPECT_EQ(DrumKitName(state, 24), "24 (GM) STANDARD");
    EXPECT_EQ(DrumKitName(state, 32), "32 (GM) SFX");
    EXPECT_EQ(DrumKitName(state, 100), "100 Rock Kit        ");
}

}  // namespace
}  // namespace qorvane
