/*
 * Checks the name tables behind the selectors: their sizes, sample entries, lookups outside the
 * range, and the sample names read from text files. SetUpModel reads samples.txt and mltsampl.txt
 * from ProgramFolder into bank code 1, and BuildProgramNameTables is called after it at start-up.
 * NameAt takes an index from 0, with a bank code before it for the sample tables, while
 * NameAtPosition counts from 1. Outside a table both give an empty text. Sample names carry their
 * number in front, so callers can find the name itself at character 5.
 */
#include "core/model/name_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app_state.h"

namespace qorvane {
namespace {

namespace fs = std::filesystem;

// A program folder of its own for each test, removed afterwards.
class ProgramFolder {
  public:
    // mkdtemp writes the unique ending over the six X characters, so it needs a writable buffer
    // and not a temporary or a literal. The pointer it returns leads into that buffer, and path_
    // keeps a copy of the text.
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "names-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // The overload with an error code reports a failed removal through ec. An exception leaving a
    // destructor would end the whole test program.
    ~ProgramFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    // Binary mode keeps CR LF and a missing last line end just as the test gives them. An existing
    // file is replaced, which the test for reading again relies on. The temporary stream closes at
    // the end of the statement, so the content is on disk before a reader opens it.
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ + "/" + name, std::ios::binary) << content;
    }

  private:
    std::string path_;
};

// Line i carries its own index, so an entry shifted by one line shows in the comparison.
std::string NumberedLines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

// ProgramFolder has to be set before SetUpModel, because that call already reads the sample name
// files. With the default empty folder bank code 1 gets bare numbers.
AppState StartedState(const std::string& folder = {}) {
    AppState state;
    state.ProgramFolder = folder;
    SetUpModel(state, "99");
    BuildProgramNameTables(state.names);
    return state;
}

TEST(NameTables, EachTableHasItsCountEndsAndSamplePositions) {
    AppState state = StartedState();
    const NameTables& n = state.names;
    struct Case {
        const char* table;
        // A reference into the state's tables, so the state has to outlive the cases.
        const std::vector<std::string>& names;
        size_t count;
        std::vector<std::pair<long, std::string>> entries;
    };
    // Blanks at the end of a text are part of the name. Names are not unique: effect types 41 and
    // 97 both read Early Reflections, so an effect has to be identified by its number. In the knob
    // table the plain controllers start at 29, so entry 124 is controller 124 - 29 = 95.
    const Case cases[] = {
        {"EffectTypeNames",
         n.EffectTypeNames,
         103,
         {{0, "-----"},
          {3, "Stereo Limiter "},
          {41, "Early Reflections"},
          {60, "P4EQ  - Cho/Flng"},
          {79, "OD/HG - Amp Sim "},
          {89, "Reverb - Gate"},
          {97, "Early Reflections"},
          {102, "Hold Delay"}}},
        {"MultisampleNames[0]",
         n.MultisampleNames[0],
         425,
         {{0, "000 A.Piano"},
          {128, "128 Cello&Contrabass"},
          {326, "326 Voice *Do it*"},
          {424, "424 Chinese Gong"}}},
        {"MultisampleNames[9]",
         n.MultisampleNames[9],
         4,
         {{0, "000 A.Piano-BD ff L"}, {3, "003 A.Piano-BD mf R"}}},
        {"MultisampleNames[127]",
         n.MultisampleNames[127],
         45,
         {{0, "000 St.Piano mf -L"}, {23, "023 Vocoder Voice"}, {44, "044 Dance Perc b"}}},
        {"DrumSampleNames[0]",
         n.DrumSampleNames[0],
         413,
         {{0, "000 BD-Dry 1"}, {101, "101 Tom 1-Hi"}, {412, "412 Amp Noise"}}},
        {"DrumSampleNames[9]",
         n.DrumSampleNames[9],
         4,
         {{0, "000 Vox-Wah Gtr 1"}, {3, "003 Vox-Wah Gtr 4"}}},
        {"DrumSampleNames[127]",
         n.DrumSampleNames[127],
         101,
         {{0, "000 BD-amb 1"}, {95, "095 'Trrrra'"}, {100, "100 Cannon"}}},
        {"LfoWaveformNames",
         n.LfoWaveformNames,
         21,
         {{0, "Triangle 0"}, {15, "Random1 (S/H)"}, {20, "Random6 (Vect)"}}},
        {"SwitchAssignNames",
         n.SwitchAssignNames,
         13,
         {{0, "OFF"},
          {1, "SW 1/2 Mod:CC#80/CC#81"},
          {5, "JS X Lock "},
          {10, "JS+Y ~ Ribbon Lock "},
          {12, "After Touch Lock"}}},
        {"KnobAssignNames",
         n.KnobAssignNames,
         125,
         {{0, "Off"},
          {6, "Portamento Time:CC#05 "},
          {28, "MFX Send 2:CC#91"},
          {29, "MIDI CC# 0"},
          {30, "MIDI CC# 1"},
          {124, "MIDI CC# 95"}}},
        {"ScaleTypeNames",
         n.ScaleTypeNames,
         28,
         {{0, "Equal Temperament"},
          {10, "User All Notes Scale"},
          {11, "User Octave Scale 0"},
          {26, "User Octave Scale 15"},
          {27, "User Octave Scale 16"}}},
        {"AltModSourceNames",
         n.AltModSourceNames,
         43,
         {{0, "Off"}, {16, "Poly After "}, {20, "JS-Y:CC#02 "}, {42, "Tempo"}}},
        {"DynamicModSourceNames",
         n.DynamicModSourceNames,
         32,
         {{0, " Off"}, {8, "Joy Stick X)"}, {24, "Damper: #64 "}, {31, "Tempo"}}},
        {"ControlChannelNames",
         n.ControlChannelNames,
         18,
         {{0, "Channel 1"}, {15, "Channel 16"}, {16, "Glb Channel"}, {17, "All Routed"}}},
        {"TimbreParameterNames long",
         n.TimbreParameterNames.LongNames,
         39,
         {{0, "Midi Channel"}, {18, "Portament Time"}, {38, "Other Control Filter"}}},
        {"TimbreParameterNames short",
         n.TimbreParameterNames.ShortNames,
         39,
         {{0, "Chn"}, {7, "Force Osc"}, {38, "OthF"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.names.size(), c.count);
        for (const auto& [index, text] : c.entries)
            EXPECT_EQ(NameAt(c.names, index), text) << index;
    }
}

// Bank code 1 is left out because its numbers reach four digits, which take the place of the
// blank.
TEST(NameTables, BuiltInSampleNamesCarryTheirNumberSoNamesStartAtCharacterFive) {
    AppState state = StartedState();
    for (int bank : {0, 9, 127}) {
        for (const SampleNameTable* table :
             {&state.names.MultisampleNames, &state.names.DrumSampleNames}) {
            const std::vector<std::string>& names = (*table)[static_cast<size_t>(bank)];
            for (size_t i = 0; i < names.size(); ++i) {
                std::string number = std::to_string(i);
                // Pads to three digits, so 7 becomes "007 ". The subtraction is unsigned and needs
                // numbers below 1000; the largest table here has 425 entries.
                number = std::string(3 - number.size(), '0') + number + " ";
                ASSERT_EQ(names[i].substr(0, 4), number) << bank << " " << names[i];
            }
        }
    }
}

// For bank codes 0 and 1 the limit is the last number with a name: 425 multisamples give 424. For
// 9 and 127 it equals the count of names, 4 names giving 4, so a limit cannot stand in for a table
// size. A bank code without samples, or outside 0 to 127, gives 0.
TEST(NameTables, LimitsPerBankCode) {
    AppState state = StartedState();
    const ModelSetup& m = state.model;
    struct Case {
        long bank;
        int multisample, drum;
    };
    const Case cases[] = {{0, 424, 412}, {1, 999, 3999}, {9, 4, 4},  {127, 45, 101},
                          {2, 0, 0},     {126, 0, 0},    {-1, 0, 0}, {128, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SampleLimitAt(m.MultisampleLimits, c.bank), c.multisample) << c.bank;
        EXPECT_EQ(SampleLimitAt(m.DrumSampleLimits, c.bank), c.drum) << c.bank;
    }
    // The selectors list 0..limit: the last number of banks 9 and 127 has an empty name.
    const NameTables& n = state.names;
    EXPECT_EQ(NameAt(n.MultisampleNames, 127, 45), "");
    EXPECT_EQ(NameAt(n.MultisampleNames, 9, 4), "");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 127, 101), "");
    EXPECT_EQ(NameAt(n.MultisampleNames, 0, 424), "424 Chinese Gong");
    EXPECT_EQ(NameAt(n.MultisampleNames, 0, 425), "");
}

TEST(NameTables, LookupsOutsideATableGiveTheEmptyText) {
    AppState state = StartedState();
    const NameTables& n = state.names;
    EXPECT_EQ(NameAt(n.EffectTypeNames, -1), "");
    EXPECT_EQ(NameAt(n.EffectTypeNames, 103), "");
    EXPECT_EQ(NameAt(n.EffectTypeNames, 32767), "");
    // Knob assign bytes 125..127 name nothing.
    EXPECT_EQ(NameAt(n.KnobAssignNames, 125), "");
    EXPECT_EQ(NameAt(n.KnobAssignNames, 127), "");
    EXPECT_EQ(NameAt(n.SwitchAssignNames, 13), "");
    EXPECT_EQ(NameAt(n.MultisampleNames, 5, 0), "");    // a bank code nobody fills
    EXPECT_EQ(NameAt(n.MultisampleNames, 128, 0), "");  // past the bank codes
    EXPECT_EQ(NameAt(n.MultisampleNames, -1, 0), "");
    EXPECT_EQ(NameAt(n.MultisampleNames, 1, 1000), "");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 4000), "");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 0, -5), "");
    // Positions run from 1 to 39 here, so position 1 is index 0 and position 39 is the last entry.
    EXPECT_EQ(NameAtPosition(n.TimbreParameterNames.LongNames, 1), "Midi Channel");
    EXPECT_EQ(NameAtPosition(n.TimbreParameterNames.ShortNames, 39), "OthF");
    EXPECT_EQ(NameAtPosition(n.TimbreParameterNames.LongNames, 0), "");
    EXPECT_EQ(NameAtPosition(n.TimbreParameterNames.LongNames, 40), "");

    // Before start-up builds them the tables are empty, and reading them is still safe.
    NameTables empty;
    EXPECT_EQ(NameAt(empty.LfoWaveformNames, 0), "");
    EXPECT_EQ(NameAt(empty.DrumSampleNames, 0, 0), "");
}

// Building has to replace the tables and not add to them, since the set-up can run more than once
// in a session. Appending would leave 78 timbre parameter names in place of 39.
TEST(NameTables, BuildingAgainGivesTheSameTables) {
    AppState state = StartedState();
    // A copy, because the rebuild below writes into state.names itself.
    NameTables first = state.names;
    SetUpModel(state, "99");
    BuildProgramNameTables(state.names);
    EXPECT_EQ(state.names.KnobAssignNames, first.KnobAssignNames);
    EXPECT_EQ(state.names.ControlChannelNames, first.ControlChannelNames);
    EXPECT_EQ(state.names.TimbreParameterNames.LongNames.size(), 39u);
    EXPECT_EQ(state.names.MultisampleNames, first.MultisampleNames);
    EXPECT_EQ(state.names.DrumSampleNames, first.DrumSampleNames);
    EXPECT_EQ(state.names.EffectTypeNames, first.EffectTypeNames);
}

// Numbers without a name have no blank behind them and are padded to at least three digits: 42
// gives "042", 1000 gives "1000". The tables keep their full size, so each number a selector
// offers for bank code 1 has a text.
TEST(SampleNameFiles, AbsentFilesGiveBareNumbers) {
    ProgramFolder folder;
    AppState state = StartedState(folder.path());
    const NameTables& n = state.names;
    ASSERT_EQ(n.MultisampleNames[1].size(), 1000u);
    ASSERT_EQ(n.DrumSampleNames[1].size(), 4000u);
    EXPECT_EQ(NameAt(n.MultisampleNames, 1, 0), "000");
    EXPECT_EQ(NameAt(n.MultisampleNames, 1, 999), "999");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 42), "042");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 1000), "1000");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 3999), "3999");

    // No program folder known: the same, and nothing is read from the current folder.
    AppState noFolder = StartedState();
    EXPECT_EQ(noFolder.names.MultisampleNames[1], n.MultisampleNames[1]);
    EXPECT_EQ(noFolder.names.DrumSampleNames[1], n.DrumSampleNames[1]);
}

// Line n of a file names number n, counted from 0. An empty line still counts and gives "001 "
// with the blank, while a number beyond the last line gives "003" without it. The CR is dropped,
// but a blank at the end of a name stays, and a last line without a line end is used.
TEST(SampleNameFiles, PresentFilesNameTheirNumbersAndTheRestStayBare) {
    ProgramFolder folder;
    folder.Write("samples.txt", "a\nb\nc\n");
    folder.Write("mltsampl.txt", "Strings\r\n\r\nPad ");  // CR LF ends, an empty line, no last end
    AppState state = StartedState(folder.path());
    const NameTables& n = state.names;
    struct Case {
        const SampleNameTable& table;
        long number;
        std::string text;
    };
    const Case cases[] = {
        {n.DrumSampleNames, 0, "000 a"},        {n.DrumSampleNames, 2, "002 c"},
        {n.DrumSampleNames, 3, "003"},          {n.DrumSampleNames, 99, "099"},
        {n.DrumSampleNames, 100, "100"},        {n.DrumSampleNames, 3999, "3999"},
        {n.MultisampleNames, 0, "000 Strings"}, {n.MultisampleNames, 1, "001 "},
        {n.MultisampleNames, 2, "002 Pad "},    {n.MultisampleNames, 3, "003"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameAt(c.table, 1, c.number), c.text) << c.number;
    EXPECT_EQ(n.DrumSampleNames[1].size(), 4000u);
    EXPECT_EQ(n.MultisampleNames[1].size(), 1000u);
}

// The files have 1200 and 4100 lines for tables of 1000 and 4000 entries, so the surplus has to be
// dropped without moving the sizes.
TEST(SampleNameFiles, LinesBeyondTheTableAreNotUsed) {
    ProgramFolder folder;
    folder.Write("mltsampl.txt", NumberedLines(1200, "m"));
    folder.Write("samples.txt", NumberedLines(4100, "d"));
    AppState state = StartedState(folder.path());
    const NameTables& n = state.names;
    EXPECT_EQ(n.MultisampleNames[1].size(), 1000u);
    EXPECT_EQ(NameAt(n.MultisampleNames, 1, 999), "999 m999");
    EXPECT_EQ(NameAt(n.MultisampleNames, 1, 1000), "");
    EXPECT_EQ(n.DrumSampleNames[1].size(), 4000u);
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 999), "999 d999");
    // Four-digit numbers take the blank's place, so the name still starts at character 5.
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 1000), "1000d1000");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 3999), "3999d3999");
    EXPECT_EQ(NameAt(n.DrumSampleNames, 1, 4000), "");
}

TEST(SampleNameFiles, TheModelSetUpReadsTheFilesAgain) {
    ProgramFolder folder;
    folder.Write("samples.txt", "Kick\n");
    AppState state = StartedState(folder.path());
    // The file has one line so far, which names number 0, so number 1 is still bare.
    EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 1), "001");
    folder.Write("samples.txt", "Kick\nSnare\n");
    SetUpModel(state, "99");  // as after an identity reply of the VU and DU family
    EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 1), "001 Snare");

    // The reader alone refills bank code 1 from any file, and a file that is gone gives numbers.
    ReadMultisampleNameFile(state.names, folder.path() + "/none.txt");
    EXPECT_EQ(NameAt(state.names.MultisampleNames, 1, 0), "000");
    ReadDrumSampleNameFile(state.names, folder.path());  // a folder is no file
    // Number 0 was "000 Kick" before this call, so a failed read also clears the names of the
    // earlier one.
    EXPECT_EQ(NameAt(state.names.DrumSampleNames, 1, 0), "000");
}

}  // namespace
}  // namespace qorvane
