/*
 * Fills `ModelSetup` with the counts, sizes, section positions and names that describe the
 * instrument. `SetUpModel` drives it: constants first, then the section tables, which need the
 * record sizes, then the image sizes and the names. The channel and the global record can also be
 * applied on their own later, and keep the header and the category names in step with them.
 */
#include "core/model/model_setup.h"

#include <cstdlib>

#include "core/core_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/name_tables.h"

namespace qorvane {

// Seven data bytes travel as eight, and a shorter last group also costs one extra byte. A program
// bank of 56832 bytes packs to 64951, and 9 framing bytes make it 64960.
long SysExSize(long dataBytes, int framing) {
    return static_cast<long>(PackedLength(static_cast<size_t>(dataBytes))) + framing;
}

Bytes BuildSysExHeader(int globalChannel) {
    // The mask keeps the third byte within 30 to 3F; channel 5 gives F0 42 35 63.
    return MakeBytes({0xF0, 0x42, 0x30 + (globalChannel & 0x0F), 0x63});
}

bool SetGlobalChannel(CoreState& state, int channel) {
    // Without this test the mask in `BuildSysExHeader` would turn channel 16 into 0, and the
    // stored channel and the header would disagree.
    if (channel < 0 || channel > 15) return false;
    state.GlobalChannel = channel;
    state.model.SysExHeader = BuildSysExHeader(channel);
    return true;
}

void SetModelConstants(ModelSetup& m) {
    m.ProgramBankCount = 4;
    m.CombinationBankCount = 3;
    m.FirstUserPattern = 5;
    m.LastUserPattern = 215;
    m.LastUserKit = 23;
    m.GmDrumKitCount = 9;
    m.HighestEffectType = 89;
    m.MultisampleLimits[0] = 424;
    m.MultisampleLimits[1] = 999;
    m.DrumSampleLimits[0] = 412;
    m.DrumSampleLimits[1] = 3999;
    m.ProgramRecordSize = 444;
    m.CombinationRecordSize = 352;
    m.GlobalRecordSize = 850;
    m.DrumKitRecordSize = 4112;
    m.PatternRecordSize = 320;
    // The sizes from here on are derived, so the record sizes and last indexes must be set above.
    // A bank holds 128 records: 128 x 444 = 56832.
    m.ProgramBankImageSize = 128L * m.ProgramRecordSize;
    m.CombinationBankImageSize = 128L * m.CombinationRecordSize;
    // `LastUserKit` is an index counted from 0, hence the + 1: 24 x 4112 = 98688. The patterns
    // follow the same rule with 216 x 320 = 69120.
    m.DrumKitBlockSize = (m.LastUserKit + 1L) * m.DrumKitRecordSize;
    m.PatternBlockSize = (m.LastUserPattern + 1L) * m.PatternRecordSize;
    // A whole-bank dump: F0 42 3n 63, function, three bytes, packed data, F7.
    m.ProgramBankSysExSize = SysExSize(m.ProgramBankImageSize, 9);
    m.CombinationBankSysExSize = SysExSize(m.CombinationBankImageSize, 9);
    m.DrumKitSysExSize = SysExSize(m.DrumKitBlockSize, 9);
    m.PatternSysExSize = SysExSize(m.PatternBlockSize, 9);
}

namespace {

// The sections adjoin without gaps from byte 1 to 444, so a changed length moves every start after
// it.
void BuildProgramSections(ModelSetup& m) {
    ProgramSectionTable& t = m.ProgramSections;
    t.name = {1, 16, -1};
    // The record has a single insert-effect block, so all five entries point at the same 24 bytes.
    for (Section& s : t.insertFx) s = {17, 24, 30};
    t.masterFx1 = {41, 20, 33};
    t.masterFx2 = {61, 20, 34};
    t.masterEffectCommon = {81, 4, 32};
    t.masterEq = {85, 10, 35};
    t.arpSettings = {95, 4, 28};
    t.arp = {99, 10, 29};
    t.common = {109, 12, 0};
    t.pitchEg = {121, 14, 1};
    t.endReserve = {443, 2, -1};
    // Oscillator 1's sections; oscillator 2 lies one stride on, its pages 13 further.
    static constexpr std::array<std::pair<int, int>, OscSectionCount> osc1 = {{
        {135, 12}, {147, 10}, {157, 10}, {167, 24}, {191, 8}, {199, 15}, {214, 15},
        {229, 18}, {247, 4}, {251, 10}, {261, 18}, {279, 4}, {283, 6},
    }};
    // The 13 sections cover bytes 135 to 288, which is 154 bytes; oscillator 2 then fills 289 to
    // 442, right up to `endReserve`. Its Filter section, index 4, starts at 191 + 154 = 345 and
    // has page 2 + 4 + 13 = 19.
    m.OscillatorStride = 154;
    for (int o = 0; o < 2; ++o)
        for (int s = 0; s < OscSectionCount; ++s)
            t.osc[o][s] = {osc1[s].first + o * m.OscillatorStride, osc1[s].second, 2 + s + 13 * o};
}

void BuildCombinationSections(CombinationSectionTable& t, int timbres) {
    t.name = {1, 16, -1};
    for (Section& s : t.insertFx) s = {17, 24, -1};
    t.masterFx1 = {41, 20, -1};
    t.masterFx2 = {61, 20, -1};
    t.masterEffectCommon = {81, 4, -1};
    t.masterEq = {85, 12, -1};
    t.arpCommon = {97, 2, -1};
    t.arpA = {99, 10, -1};
    t.arpB = {109, 10, -1};
    t.common = {119, 10, -1};
    // Timbres of 28 bytes follow the common section: 8 of them end at byte 352, the combination
    // record size, and the 16 of a song end at 576.
    t.timbreStart = 129;
    t.timbreCount = timbres;
}

}  // namespace

void BuildSectionTables(CoreState& state) {
    ModelSetup& m = state.model;
    BuildProgramSections(m);
    BuildCombinationSections(m.CombinationSections, 8);
    BuildCombinationSections(m.SongSections, 16);
    m.ProgramCategoryByte = 111;
    m.CombinationCategoryByte = 119;
    // Bytes 17 to 84: the insert effect, both master effects and their common section, but not the
    // master EQ at 85. The arpeggio span below joins `arpSettings` and `arp`, bytes 95 to 108.
    m.ProgramEffectsSpan = {17, 68, -1};
    m.ProgramArpeggioSpan = {95, 14, -1};
    // A current-item dump: F0 42 3n 63, function, 00, packed data, F7.
    m.ProgramDumpFileSize = static_cast<int>(SysExSize(m.ProgramRecordSize, 7));
    m.CombinationDumpFileSize = static_cast<int>(SysExSize(m.CombinationRecordSize, 7));
    m.ProgramEffectGroups = {71, 73, 74};
    m.CombinationEffectGroups = {13, 15, 16};
    m.SequencerEffectGroups = {55, 57, 58};
    m.ProgramMasterEqPage = 35;
    m.CombinationMasterEqPage = 17;
    m.SequencerMasterEqPage = 59;
    // Called once the song sections and sequencer page numbers are in place; during `SetUpModel`
    // the bank names are filled only afterwards.
    Hooks::Call(state.hooks.BuildSequencerParameterList, state);
}

void SetUpModel(CoreState& state, const std::string& code) {
    ModelSetup& m = state.model;
    // Text that does not start with a number gives code 0.
    m.ModelCode = std::atoi(code.c_str());
    m.ModelName = state.DuBuildFlag ? "Dozi DU" : "Zodovo VU";
    m.DataFilePrefix = "tle";
    m.SysExHeader = BuildSysExHeader(state.GlobalChannel);
    SetModelConstants(m);
    BuildSectionTables(state);
    m.GlobalLength = 850;
    // These literals replace what `SetModelConstants` has just computed, with the same values. A
    // changed record size or count must be carried over here too, or the old sizes win.
    m.ProgramBankImageSize = 56832;
    m.CombinationBankImageSize = 45056;
    m.DrumKitBlockSize = 98688;
    m.PatternBlockSize = 69120;
    m.AllDataImageSize = 531154;
    m.ExbBankCount = -1;
    BuildSampleNameTables(state.names, m, state.ProgramFolder);
    BuildEffectTypeNames(state.names);

    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTU";
    // Emptied first, so that a repeated set-up does not append the banks twice. The letters reach
    // as far as 21 banks.
    m.CombinationBankNames.clear();
    for (int b = 0; b < m.CombinationBankCount; ++b)
        m.CombinationBankNames.push_back(std::string("Bank ") + letters[b]);
    m.ProgramBankNames.clear();
    for (int b = 0; b < m.ProgramBankCount; ++b)
        m.ProgramBankNames.push_back(std::string("Bank ") + letters[b]);
    // Added after the lettered banks so that its index equals `ProgramBankCount`, which is what
    // `GmBank` returns.
    m.ProgramBankNames.push_back("Bank GM");
}

void ApplyGlobalRecord(CoreState& state, const Bytes& globalRecord) {
    for (int i = 0; i < 16; ++i) {
        // Positions count from 1: the 16 program names fill bytes 329 to 584 and the combination
        // names 585 to 840. Program category 2 starts at 329 + 32 = 361.
        state.ProgramCategoryNames[static_cast<size_t>(i)] = GetSpan(globalRecord, 329 + 16 * i, 16);
        state.CombinationCategoryNames[static_cast<size_t>(i)] =
            GetSpan(globalRecord, 585 + 16 * i, 16);
    }
    Hooks::Call(state.hooks.DisplayGlobals, state);
}

}  // namespace qorvane
