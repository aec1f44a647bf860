/*
 * Fills the name tables from built-in lists, two optional text files and counted names, and looks
 * names up in them. BuildSampleNameTables empties both sample tables, loads the built-in banks and
 * then has the two file readers fill bank code 1 from the program folder. BuildProgramNameTables
 * loads the remaining lists and appends names that differ by a number alone, so the index of such
 * a name depends on the length of the list before it. The lookups check the index and return
 * references into the tables, which stay valid only until that table is filled again.
 */
#include "core/model/name_tables.h"

#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

// The lookups return references, so the empty text has to outlive the call; a static inside the
// function does.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// An empty folder gives the bare name, and a folder that already ends in '/' gets no second one.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

// The negative check has to come before the cast, since -1 as a size_t would be a huge index.
const std::string& NameAt(const std::vector<std::string>& table, long index) {
    if (index < 0 || index >= static_cast<long>(table.size())) return EmptyText();
    return table[static_cast<size_t>(index)];
}

// Only the bank code is checked here; the number goes through the other NameAt, so a bank without
// names gives the empty text for every number.
const std::string& NameAt(const SampleNameTable& table, long bankCode, long number) {
    if (bankCode < 0 || bankCode >= SampleBankCodeCount) return EmptyText();
    return NameAt(table[static_cast<size_t>(bankCode)], number);
}

int SampleLimitAt(const SampleLimitTable& limits, long bankCode) {
    if (bankCode < 0 || bankCode >= SampleBankCodeCount) return 0;
    return limits[static_cast<size_t>(bankCode)];
}

// Position 1 reads entry 0; position 0 becomes index -1 and so gives the empty text.
const std::string& NameAtPosition(const std::vector<std::string>& list, long position) {
    return NameAt(list, position - 1);
}

void ReadMultisampleNameFile(NameTables& names, const std::string& path) {
    // A file that cannot be read names nothing: every number stands alone.
    std::vector<std::string> lines;
    ReadTextFileLines(path, lines, MultisampleNumberCount);
    std::vector<std::string>& bank = names.MultisampleNames[1];
    // The whole row is replaced, so no name from an earlier file survives, and the row has its
    // full length even when the file is short.
    bank.assign(MultisampleNumberCount, std::string());
    for (int i = 0; i < MultisampleNumberCount; ++i) {
        // With "Piano" as the eighth line, entry 7 becomes "007 Piano"; without that line it stays
        // "007".
        bank[static_cast<size_t>(i)] = ThreeDigits(i);
        if (i < static_cast<int>(lines.size()))
            bank[static_cast<size_t>(i)] += " " + lines[static_cast<size_t>(i)];
    }
}

void ReadDrumSampleNameFile(NameTables& names, const std::string& path) {
    // A file that cannot be read names nothing: every number stands alone.
    std::vector<std::string> lines;
    ReadTextFileLines(path, lines, DrumSampleNumberCount);
    std::vector<std::string>& bank = names.DrumSampleNames[1];
    bank.assign(DrumSampleNumberCount, std::string());
    for (int i = 0; i < DrumSampleNumberCount; ++i) {
        // The reference holds through the pass because the row got its full size above and does
        // not grow in the loop.
        std::string& entry = bank[static_cast<size_t>(i)];
        entry = ThreeDigits(i);
        if (i >= static_cast<int>(lines.size())) continue;
        // Four-digit numbers take the blank's place, so the name still starts at character 5.
        if (i < 1000) entry += " ";
        entry += lines[static_cast<size_t>(i)];
    }
}

void BuildSampleNameTables(NameTables& names, ModelSetup& model, const std::string& programFolder) {
    // The set-up may run more than once; clearing each row first leaves the bank codes that get no
    // list below empty.
    for (std::vector<std::string>& bank : names.MultisampleNames) bank.clear();
    for (std::vector<std::string>& bank : names.DrumSampleNames) bank.clear();

    names.MultisampleNames[127] = EmbeddedLines("names/multisamples_bank127.txt");
    model.MultisampleLimits[127] = static_cast<int>(names.MultisampleNames[127].size());
    names.MultisampleNames[0] = EmbeddedLines("names/multisamples_bank0.txt");
    names.MultisampleNames[9] = EmbeddedLines("names/multisamples_bank9.txt");
    model.MultisampleLimits[9] = static_cast<int>(names.MultisampleNames[9].size());
    // Without a program folder there is no file to read: the numbers stand alone.
    const std::string noFile;
    ReadMultisampleNameFile(
        names, programFolder.empty() ? noFile : JoinPath(programFolder, "mltsampl.txt"));

    names.DrumSampleNames[0] = EmbeddedLines("names/drum_samples_bank0.txt");
    names.DrumSampleNames[9] = EmbeddedLines("names/drum_samples_bank9.txt");
    model.DrumSampleLimits[9] = static_cast<int>(names.DrumSampleNames[9].size());
    names.DrumSampleNames[127] = EmbeddedLines("names/drum_samples_bank127.txt");
    model.DrumSampleLimits[127] = static_cast<int>(names.DrumSampleNames[127].size());
    ReadDrumSampleNameFile(names,
                           programFolder.empty() ? noFile : JoinPath(programFolder, "samples.txt"));
}

void BuildEffectTypeNames(NameTables& names) {
    names.EffectTypeNames = EmbeddedLines("names/effect_types.txt");
}

// Loading a built-in list replaces the whole vector, which must happen before the numbered names
// are appended; a second run therefore does not double them.
void BuildProgramNameTables(NameTables& names) {
    names.LfoWaveformNames = EmbeddedLines("names/lfo_waveforms.txt");

    names.ScaleTypeNames = EmbeddedLines("names/scale_types.txt");
    // These 17 names end the table, so with indexes 0..27 in all, "User Octave Scale 0" is at 11.
    for (int n = 0; n <= 16; ++n)
        names.ScaleTypeNames.push_back("User Octave Scale " + std::to_string(n));

    names.SwitchAssignNames = EmbeddedLines("names/switch_assigns.txt");

    names.KnobAssignNames = EmbeddedLines("names/knob_assigns.txt");
    // Controllers 0..95 add 96 names; in a table of 0..124 the first of them is at index 29.
    for (int n = 0; n <= 95; ++n) names.KnobAssignNames.push_back("MIDI CC# " + std::to_string(n));

    names.DynamicModSourceNames = EmbeddedLines("names/dynamic_mod_sources.txt");
    names.AltModSourceNames = EmbeddedLines("names/alt_mod_sources.txt");

    // No built-in list is assigned here, so the table is emptied by hand. Index 0 is "Channel 1",
    // 15 is "Channel 16", 16 is "Glb Channel" and 17 is "All Routed".
    names.ControlChannelNames.clear();
    for (int n = 1; n <= 16; ++n)
        names.ControlChannelNames.push_back("Channel " + std::to_string(n));
    names.ControlChannelNames.push_back("Glb Channel");
    names.ControlChannelNames.push_back("All Routed");

    BuildTimbreParameterNames(names);
}

void BuildTimbreParameterNames(NameTables& names) {
    names.TimbreParameterNames.LongNames = EmbeddedLines("names/timbre_parameters_long.txt");
    names.TimbreParameterNames.ShortNames = EmbeddedLines("names/timbre_parameters_short.txt");
}

}  // namespace qorvane
