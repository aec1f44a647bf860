#pragma once
// The instrument's fixed vocabulary: effect type names, multisample and drum sample names of
// every sample bank, LFO waveforms, switch and knob assignments, scale types, modulation sources,
// effect control channels and the timbre parameter names of the mixer grids. The tables are
// filled at start-up and afterwards only read; an editor shows a value as a name by indexing a
// table with the raw value through NameAt, which gives the empty text for any index outside the
// table or for a cell that was never filled, whatever a record or a message holds.
#include <string>
#include <vector>

#include "core/model/model_setup.h"

namespace qorvane {

inline constexpr int MultisampleNumberCount = 1000;  // numbers 0..999 of one bank
inline constexpr int DrumSampleNumberCount = 4000;   // numbers 0..3999 of one bank

// Sample names by bank code (0..127), then by sample number. A bank code that no list fills is
// an empty row.
using SampleNameTable = std::array<std::vector<std::string>, SampleBankCodeCount>;

// Two lists in the same order; position k (from 1) names the parameter of mixer row k - 1.
struct TimbreParameterNameLists {
    std::vector<std::string> LongNames;
    std::vector<std::string> ShortNames;
};

struct NameTables {
    std::vector<std::string> EffectTypeNames;  // by EffectType 0..102
    SampleNameTable MultisampleNames;
    SampleNameTable DrumSampleNames;
    std::vector<std::string> LfoWaveformNames;       // 0..20
    std::vector<std::string> SwitchAssignNames;      // 0..12, read with the assign byte mod 64
    std::vector<std::string> KnobAssignNames;        // 0..124, read with the assign byte mod 128
    std::vector<std::string> ScaleTypeNames;         // 0..27
    std::vector<std::string> AltModSourceNames;      // 0..42
    std::vector<std::string> DynamicModSourceNames;  // 0..31
    std::vector<std::string> ControlChannelNames;    // 0..17
    TimbreParameterNameLists TimbreParameterNames;
};

// The entry at `index`, or the empty text when the index lies outside the table.
const std::string& NameAt(const std::vector<std::string>& table, long index);
// The name of sample `number` of bank code `bankCode`; the empty text outside the table.
const std::string& NameAt(const SampleNameTable& table, long bankCode, long number);
// The highest sample number of a bank code; 0 for a bank code outside 0..127, as for any bank
// code that holds no names.
int SampleLimitAt(const SampleLimitTable& limits, long bankCode);
// Position 1..39 of a timbre parameter name list; the empty text elsewhere.
const std::string& NameAtPosition(const std::vector<std::string>& list, long position);

// Model set-up, each time it runs: the multisample and drum sample names of bank codes 0, 9 and
// 127 from the built-in lists, and of bank code 1 from "mltsampl.txt" and "samples.txt" in
// `programFolder`; sets the highest numbers of bank codes 9 and 127 in `model` (those of 0 and 1
// are model constants). An empty folder reads no file, like a folder without the files.
void BuildSampleNameTables(NameTables& names, ModelSetup& model, const std::string& programFolder);
// Model set-up, right after BuildSampleNameTables.
void BuildEffectTypeNames(NameTables& names);
// Start-up, once, after the model set-up: LFO waveforms, scale types, switch and knob assigns,
// dynamic and alternate modulation sources, control channels, then the timbre parameter names.
void BuildProgramNameTables(NameTables& names);
// Both timbre parameter name lists anew.
void BuildTimbreParameterNames(NameTables& names);

// Bank code 1 of MultisampleNames from a text file, one name a line (line i names number i):
// entry i is i in three digits, a blank and the line. At most 1000 lines are taken; numbers past
// the end of the file, or all of them when it cannot be read, hold their number alone.
void ReadMultisampleNameFile(NameTables& names, const std::string& path);
// Bank code 1 of DrumSampleNames the same way, with 4000 entries; numbers from 1000 on are
// followed directly by their line, so that every name starts at character 5.
void ReadDrumSampleNameFile(NameTables& names, const std::string& path);

}  // namespace qorvane
