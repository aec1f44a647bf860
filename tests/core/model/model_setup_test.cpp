/*
 * Checks what SetUpModel puts into the state for model 99: sizes, bank names, the SysEx header and
 * the section tables that say where each part of a record lies. Section starts count from 1 and
 * end() is the last byte inside the section. The channel and the build flag in the state are
 * inputs to the set-up, while ApplyGlobalRecord fills the category names from a record.
 */
#include "core/model/model_setup.h"

#include <gtest/gtest.h>

#include "app/app_state.h"

namespace qorvane {
namespace {

// Gives each caller a fresh state, so a channel set in one test does not reach another.
AppState SetUp99() {
    AppState state;
    SetUpModel(state, "99");
    return state;
}

TEST(ModelSetup, ConstantsAndSizes) {
    AppState state = SetUp99();
    const ModelSetup& m = state.model;
    EXPECT_EQ(m.ModelCode, 99);
    EXPECT_EQ(m.ModelName, "Dozi DU");
    EXPECT_EQ(m.DataFilePrefix, "tle");
    EXPECT_EQ(m.ProgramBankCount, 4);
    EXPECT_EQ(m.CombinationBankCount, 3);
    EXPECT_EQ(m.HighestEffectType, 89);
    EXPECT_EQ(m.AllDataImageSize, 4 * 56832 + 3 * 45056 + 98688 + 69120 + 850);
    EXPECT_EQ(m.AllDataImageSize, 531154);
    EXPECT_EQ(m.ProgramBankImageSize, 56832);
    EXPECT_EQ(m.CombinationBankImageSize, 45056);
    EXPECT_EQ(m.DrumKitBlockSize, 98688);
    EXPECT_EQ(m.PatternBlockSize, 69120);
    // The SysEx sizes fit the image size plus one byte for each started group of seven, plus nine:
    // 56832 + 8119 + 9 = 64960. The two dump file sizes fit with seven at the end: 444 + 64 + 7 =
    // 515.
    EXPECT_EQ(m.ProgramBankSysExSize, 64960);
    EXPECT_EQ(m.CombinationBankSysExSize, 51502);
    EXPECT_EQ(m.DrumKitSysExSize, 112796);
    EXPECT_EQ(m.PatternSysExSize, 79004);
    EXPECT_EQ(m.ProgramDumpFileSize, 515);
    EXPECT_EQ(m.CombinationDumpFileSize, 410);
    EXPECT_EQ(m.ExbBankCount, -1);
    // There are five names for a ProgramBankCount of 4, so a loop bounded by the count does not
    // reach Bank GM.
    EXPECT_EQ(m.ProgramBankNames,
              (std::vector<std::string>{"Bank A", "Bank B", "Bank C", "Bank D", "Bank GM"}));
    EXPECT_EQ(m.CombinationBankNames, (std::vector<std::string>{"Bank A", "Bank B", "Bank C"}));

    AppState vu;
    // The flag is read during the set-up, so it has to be set before the call.
    vu.DuBuildFlag = false;
    SetUpModel(vu, "99");
    EXPECT_EQ(vu.model.ModelName, "Zodovo VU");
}

// The channel goes into the low half of the third header byte, 0x30 + 9 = 0x39, and 16 would spill
// into the high half. A refused channel changes neither GlobalChannel nor the header. An accepted
// one updates the header at once and survives another SetUpModel.
TEST(ModelSetup, HeaderTakesOnlyChannelsZeroToFifteen) {
    AppState state = SetUp99();
    EXPECT_EQ(state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x30, 0x63}));
    ASSERT_TRUE(SetGlobalChannel(state, 9));
    SetUpModel(state, "99");
    EXPECT_EQ(state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x39, 0x63}));
    EXPECT_FALSE(SetGlobalChannel(state, 16));
    EXPECT_FALSE(SetGlobalChannel(state, -1));
    EXPECT_EQ(state.GlobalChannel, 9);
    EXPECT_EQ(state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x39, 0x63}));
    ASSERT_TRUE(SetGlobalChannel(state, 0));
    EXPECT_EQ(state.model.SysExHeader, MakeBytes({0xF0, 0x42, 0x30, 0x63}));
}

TEST(ModelSetup, ProgramSections) {
    AppState state = SetUp99();
    const ProgramSectionTable& t = state.model.ProgramSections;
    struct Case { Section s; int start, length, page; };
    const Case cases[] = {
        {t.name, 1, 16, -1},          {t.insertFx[0], 17, 24, 30},   {t.masterFx1, 41, 20, 33},
        {t.masterFx2, 61, 20, 34},    {t.masterEffectCommon, 81, 4, 32},
        {t.masterEq, 85, 10, 35},     {t.arpSettings, 95, 4, 28},    {t.arp, 99, 10, 29},
        {t.common, 109, 12, 0},       {t.pitchEg, 121, 14, 1},       {t.endReserve, 443, 2, -1},
        {t.Osc(0, OscSection::Oscillator), 135, 12, 2},
        {t.Osc(0, OscSection::Output), 283, 6, 14},
        {t.Osc(1, OscSection::Oscillator), 289, 12, 15},
        {t.Osc(1, OscSection::FilterEG), 383, 18, 22},
        {t.Osc(1, OscSection::Output), 437, 6, 27},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.s.start, c.start);
        EXPECT_EQ(c.s.length, c.length) << c.start;
        EXPECT_EQ(c.s.paramPage, c.page) << c.start;
    }
    // With one insert effect in the record the entries share the same block, so the list below
    // takes only the first of them.
    for (const Section& s : t.insertFx) EXPECT_EQ(s.start, 17);

    // The sections tile the whole record without gap or overlap.
    std::vector<Section> all = {t.name, t.insertFx[0], t.masterFx1, t.masterFx2,
                                t.masterEffectCommon, t.masterEq, t.arpSettings, t.arp,
                                t.common, t.pitchEg};
    for (int o = 0; o < 2; ++o)
        for (int s = 0; s < OscSectionCount; ++s) all.push_back(t.osc[o][s]);
    all.push_back(t.endReserve);
    int next = 1;
    for (const Section& s : all) {
        // Since end() is inclusive, the next section starts one byte later: the name covers 1 to
        // 16 and the insert effect starts at 17. After the last section, 443 and 444, next is 445.
        EXPECT_EQ(s.start, next);
        next = s.end() + 1;
    }
    EXPECT_EQ(next, 445);
    EXPECT_EQ(state.model.ProgramCategoryByte, 111);
}

TEST(ModelSetup, CombinationAndSongSections) {
    AppState state = SetUp99();
    const CombinationSectionTable& c = state.model.CombinationSections;
    EXPECT_EQ(c.masterEq.start, 85);
    EXPECT_EQ(c.masterEq.length, 12);
    EXPECT_EQ(c.common.start, 119);
    // Timbre n starts at 129 + 28 * n, in songs too: 129 + 28 * 15 = 549.
    EXPECT_EQ(c.Timbre(0).start, 129);
    EXPECT_EQ(c.Timbre(7).start, 325);
    EXPECT_EQ(c.Timbre(7).end(), 352);
    EXPECT_EQ(c.Timbre(7).end(), state.model.CombinationRecordSize);
    const CombinationSectionTable& s = state.model.SongSections;
    EXPECT_EQ(s.timbreCount, 16);
    EXPECT_EQ(s.Timbre(15).start, 549);
    EXPECT_EQ(s.Timbre(15).end(), 576);
}

TEST(ModelSetup, GlobalRecordGivesCategoryNames) {
    AppState state = SetUp99();
    int shown = 0;
    state.hooks.DisplayGlobals = [&](CoreState&) { ++shown; };
    Bytes global(850, ' ');
    PutSpan(global, 329, "Keyboard        ");
    PutSpan(global, 329 + 16 * 15, "User Prog 15    ");
    PutSpan(global, 585, "Combi Cat 0     ");
    ApplyGlobalRecord(state, global);
    EXPECT_EQ(state.ProgramCategoryNames[0], "Keyboard        ");
    EXPECT_EQ(state.ProgramCategoryNames[15], "User Prog 15    ");
    EXPECT_EQ(state.CombinationCategoryNames[0], "Combi Cat 0     ");
    EXPECT_EQ(shown, 1);

    // A short record gives shorter or empty names, without failure.
    ApplyGlobalRecord(state, global.substr(0, 590));
    EXPECT_EQ(state.ProgramCategoryNames[15], "User Prog 15    ");
    // The cut leaves bytes 585 to 590, the first six characters of this name. Entry 1 would start
    // at 601, so it becomes empty and does not keep its earlier text.
    EXPECT_EQ(state.CombinationCategoryNames[0], "Combi ");
    EXPECT_EQ(state.CombinationCategoryNames[1], "");
}

}  // namespace
}  // namespace qorvane
