#pragma once
// The shape of the connected instrument: model code, System Exclusive header, counts and sizes,
// and the section tables that cut program, combination and song records into their sections.
// Every editor, reader and writer takes record sizes and positions from here.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// A section of a record: 1-based start, length, and the ParamPage whose changes edit it
// (-1 where no page does).
struct Section {
    int start = 0;
    int length = 0;
    int paramPage = -1;
    int end() const { return start + length - 1; }
};

// The 13 sections of each program oscillator, in record order.
enum class OscSection {
    Oscillator, Lfo1, Lfo2, Pitch, Filter, FilterA, FilterB, FilterEG, FilterKeyTrack,
    Amp, AmpEG, AmpKeyTrack, Output
};
inline constexpr int OscSectionCount = 13;

struct ProgramSectionTable {
    Section name, masterFx1, masterFx2, masterEffectCommon, masterEq, arpSettings, arp, common,
        pitchEg, endReserve;
    std::array<Section, 5> insertFx{};  // all start at 17 on this model
    std::array<std::array<Section, OscSectionCount>, 2> osc{};

    const Section& Osc(int oscillator, OscSection s) const {
        return osc[static_cast<size_t>(oscillator & 1)][static_cast<size_t>(s)];
    }
};

struct CombinationSectionTable {
    Section name, masterFx1, masterFx2, masterEffectCommon, masterEq, arpCommon, arpA, arpB, common;
    std::array<Section, 5> insertFx{};
    int timbreStart = 129;  // timbre t at timbreStart + TimbreStride x t
    int timbreCount = 8;
    Section Timbre(int t) const { return {timbreStart + TimbreStride * t, TimbreStride, -1}; }
    static constexpr int TimbreStride = 28;
};

// SynthMode values.
enum SynthMode : int {
    ModeCombinationPlay = 0,
    ModeCombinationEdit = 1,
    ModeProgramPlay = 2,
    ModeProgramEdit = 3,
    ModeSequencer = 4,
    ModeGlobal = 6,
};

// Sample bank codes 0..127 that a program oscillator or a drum key stores with its sample number.
inline constexpr int SampleBankCodeCount = 128;
// The highest sample number of each bank code: 0 and 1 are model constants, 9 and 127 are set
// when the sample name tables are built, the others stay 0.
using SampleLimitTable = std::array<int, SampleBankCodeCount>;

struct EffectGroupCodeSet {
    int ifx, mfx1, mfx2;
};

struct ModelSetup {
    int ModelCode = 99;
    std::string ModelName = "Zodovo VU";
    std::string DataFilePrefix = "tle";
    Bytes SysExHeader = MakeBytes({0xF0, 0x42, 0x30, 0x63});

    int ProgramBankCount = 4;
    int CombinationBankCount = 3;
    int FirstUserPattern = 5;
    int LastUserPattern = 215;
    int LastUserKit = 23;
    int GmDrumKitCount = 9;
    int HighestEffectType = 89;
    SampleLimitTable MultisampleLimits{424, 999};
    SampleLimitTable DrumSampleLimits{412, 3999};
    int ProgramRecordSize = 444;
    int CombinationRecordSize = 352;
    int GlobalRecordSize = 850;
    int DrumKitRecordSize = 4112;
    int PatternRecordSize = 320;
    long GlobalLength = 850;
    long ProgramBankImageSize = 56832;
    long CombinationBankImageSize = 45056;
    long DrumKitBlockSize = 98688;
    long PatternBlockSize = 69120;
    long AllDataImageSize = 531154;
    long ProgramBankSysExSize = 64960;
    long CombinationBankSysExSize = 51502;
    long DrumKitSysExSize = 112796;
    long PatternSysExSize = 79004;
    int ProgramDumpFileSize = 515;
    int CombinationDumpFileSize = 410;
    int ExbBankCount = -1;

    ProgramSectionTable ProgramSections;
    CombinationSectionTable CombinationSections;
    CombinationSectionTable SongSections;  // 16 tracks
    int OscillatorStride = 154;
    int ProgramCategoryByte = 111;
    int CombinationCategoryByte = 119;
    Section ProgramEffectsSpan{17, 68, -1};
    Section ProgramArpeggioSpan{95, 14, -1};

    EffectGroupCodeSet ProgramEffectGroups{71, 73, 74};
    EffectGroupCodeSet CombinationEffectGroups{13, 15, 16};
    EffectGroupCodeSet SequencerEffectGroups{55, 57, 58};
    int ProgramMasterEqPage = 35;
    int CombinationMasterEqPage = 17;
    int SequencerMasterEqPage = 59;

    std::vector<std::string> ProgramBankNames{"Bank A", "Bank B", "Bank C", "Bank D", "Bank GM"};
    std::vector<std::string> CombinationBankNames{"Bank A", "Bank B", "Bank C"};

    // Index of the GM program bank.
    int GmBank() const { return ProgramBankCount; }
    int LastUserPatternIndex() const { return FirstUserPattern + LastUserPattern; }
};

// The packed size of `dataBytes` inside a dump with `framing` header and trailer bytes.
long SysExSize(long dataBytes, int framing);

// Applies the whole set-up for the model code given as decimal text.
void SetUpModel(CoreState& state, const std::string& code);
void SetModelConstants(ModelSetup& model);
void BuildSectionTables(CoreState& state);

// The four header bytes F0 42 3n 63 for the channel.
Bytes BuildSysExHeader(int globalChannel);

// Takes a channel only when it is 0..15 and rebuilds the header with it; any other value would
// put a status byte into every message, so it leaves channel and header as they were.
bool SetGlobalChannel(CoreState& state, int channel);

// Takes the category names out of a GlobalRecord and, when the global window is loaded, has it
// show the record.
void ApplyGlobalRecord(CoreState& state, const Bytes& globalRecord);

}  // namespace qorvane
