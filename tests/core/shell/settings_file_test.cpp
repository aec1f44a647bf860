/*
 * Checks how qorvane.ini is turned into application state and back. The file is addressed by
 * zero-based line number, so a setting belongs to a fixed line among 54, and the tests plant text
 * at chosen lines or look at the lines written. Each fixture test works in its own temporary
 * folder, which stands as the program folder, while a recorder collects the messages meant for the
 * user. Reading fills the settings and also the global channel, mode and model code kept elsewhere
 * in the state; writing gathers them again.
 */
#include "core/shell/settings_file.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/files/text_lines.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

struct SettingsFixture : ::testing::Test {
    TempFolder folder;
    AppState state;
    MessageRecorder recorder;

    SettingsFixture() {
        state.ProgramFolder = folder.path();
        recorder.Install(state);
    }

    // Reads the file from disk at every call, so it must come after the write under test. The
    // index in the result is the settings line number.
    std::vector<std::string> WrittenLines() { return SplitTextLines(folder.Get("qorvane.ini")); }

    // A file of 54 lines, all " 0 " but those given.
    void WriteFile(const std::vector<std::pair<int, std::string>>& lines, int count = 54) {
        // The filler reads as the number 0. The given line numbers count from 0 and must stay
        // below count, since the indexing is unchecked.
        std::vector<std::string> all(static_cast<size_t>(count), " 0 ");
        for (const auto& [n, text] : lines) all[static_cast<size_t>(n)] = text;
        std::string content;
        for (const std::string& line : all) content += line + "\r\n";
        folder.Put("qorvane.ini", content);
    }
};

TEST(SettingsNumbers, ReadAndWrittenAsTheFileHoldsThem) {
    struct Case {
        const char* line;
        double value;
    };
    // Spaces are dropped even between digits, so " 1 2 " gives 12, and reading stops at the first
    // character that cannot continue the number, so "12abc" gives 12. Text without a number gives
    // 0, and so does an exponent too large for a double, instead of infinity.
    for (const Case& c : std::initializer_list<Case>{{" 7 ", 7},
                                                     {"7", 7},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"-5 ", -5},
                                                     {" 1 2 ", 12},
                                                     {"12abc", 12},
                                                     {" 14400.5 ", 14400.5},
                                                     {"+3", 3},
                                                     {"-", 0},
                                                     {"5E522", 0},
                                                     {"-1e400", 0}}) {
        // The quotes make empty lines and outer spaces visible in a failure message.
        EXPECT_EQ(SettingsLineNumber(c.line), c.value) << '"' << c.line << '"';
    }
    // The first place holds the sign, a space for zero and above or a minus below, and one space
    // always follows the number.
    EXPECT_EQ(FormatSettingsNumber(100), " 100 ");
    EXPECT_EQ(FormatSettingsNumber(0), " 0 ");
    EXPECT_EQ(FormatSettingsNumber(-5), "-5 ");
    EXPECT_EQ(FormatSettingsNumber(12.5), " 12.5 ");
}

TEST_F(SettingsFixture, AWrittenFileReadsBackToTheSameValues) {
    Settings& s = state.settings;
    s.SysExInputDevice = 2;
    s.SpareNumber = 4;
    s.OutputDevice = 3;
    s.MainWindowTop = 150;
    s.MainWindowLeft = 300;
    s.MainWindowWidth = 14400;
    s.MainWindowHeight = 9000;
    s.JoystickVerticalController = 5;
    s.JoystickHorizontalController = 6;
    s.PianoVelocity = 90;
    s.JoystickAutoReset = 1;
    // Set through the function because the SysEx header depends on the channel; the read below
    // must rebuild that header as well.
    SetGlobalChannel(state, 9);
    state.CurrentMode = ModeProgramEdit;
    s.KeyboardInputDevice = 1;
    s.KeyboardInputActivate = 1;
    s.KeyboardChannel = 15;
    s.RemoteControllerNumber = 74;
    s.MidiSetupShownFlag = 1;
    s.PatternMapChoice = 3;
    s.UpdateScriptSwitch = 1;
    // The space in the path must survive, unlike spaces in a number line.
    s.CubaseScriptPath = "/home/u/My Scripts/du.txt";
    state.link.BankSelectMap = 1;
    s.TransmitIntervals[0x4C] = 1200;
    s.TransmitIntervals[0x4D] = 1100;
    s.TransmitIntervals[0x52] = 900;
    s.TransmitIntervals[0x69] = 800;
    s.ExportGrouping = 1;
    s.CakewalkFilePath = "/tmp/du.ins";
    s.MossBoardPresent = 1;
    s.KeyboardLocalSwitch = 1;
    state.model.ModelCode = 99;
    ASSERT_TRUE(WriteSettingsFile(state));

    // A fresh state, so the values checked below can only have come from the file.
    AppState again;
    again.ProgramFolder = folder.path();
    ReadSettingsFile(again);
    const Settings& r = again.settings;
    EXPECT_EQ(r.SysExInputDevice, 2);
    EXPECT_EQ(r.SpareNumber, 4.0);
    EXPECT_EQ(r.OutputDevice, 3);
    EXPECT_EQ(r.MainWindowWidth, 14400);
    EXPECT_EQ(r.MainWindowHeight, 9000);
    EXPECT_EQ(r.JoystickVerticalController, 5);
    EXPECT_EQ(r.JoystickHorizontalController, 6);
    EXPECT_EQ(r.PianoVelocity, 90);
    EXPECT_EQ(r.JoystickAutoReset, 1);
    EXPECT_EQ(again.GlobalChannel, 9);
    EXPECT_EQ(again.model.SysExHeader, BuildSysExHeader(9));
    EXPECT_EQ(again.CurrentMode, ModeProgramEdit);
    EXPECT_EQ(again.model.ModelCode, 99);
    EXPECT_EQ(r.KeyboardInputDevice, 1);
    EXPECT_EQ(r.KeyboardInputActivate, 1);
    EXPECT_EQ(r.KeyboardChannel, 15);
    EXPECT_EQ(r.RemoteControllerNumber, 74);
    EXPECT_EQ(r.MidiSetupShownFlag, 1);
    EXPECT_EQ(r.PatternMapChoice, 3);
    EXPECT_EQ(r.UpdateScriptSwitch, 1);
    EXPECT_EQ(r.CubaseScriptPath, "/home/u/My Scripts/du.txt");
    EXPECT_EQ(again.link.BankSelectMap, 1);  // the map the bank selects use
    // Indexes 76, 77, 82 and 105 are the 0x4C, 0x4D, 0x52 and 0x69 set above.
    EXPECT_EQ(r.TransmitIntervals[76], 1200);
    EXPECT_EQ(r.TransmitIntervals[77], 1100);
    EXPECT_EQ(r.TransmitIntervals[82], 900);
    EXPECT_EQ(r.TransmitIntervals[105], 800);
    EXPECT_EQ(r.ExportGrouping, 1);
    EXPECT_EQ(r.CakewalkFilePath, "/tmp/du.ins");
    EXPECT_EQ(r.MossBoardPresent, 1);
    EXPECT_EQ(r.KeyboardLocalSwitch, 1);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(SettingsFixture, TheFileHasItsFixedShape) {
    state.settings.PianoVelocity = 100;
    state.settings.MidiSetupShownFlag = 1;
    ASSERT_TRUE(WriteSettingsFile(state));
    std::string content = folder.Get("qorvane.ini");
    std::vector<std::string> lines = SplitTextLines(content);
    // An assertion that ends the test, because the indexing below needs all 54 lines.
    ASSERT_EQ(lines.size(), 54u);
    // Every line ends in CR LF, the last one too.
    EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    EXPECT_EQ(content.find("\r\n\n"), std::string::npos);
    EXPECT_EQ(lines[0], "[Tri-Quorvix]");
    EXPECT_EQ(lines[4], "");  // no file was read, so the spare number is left empty
    EXPECT_EQ(lines[24], " 100 ");
    EXPECT_EQ(lines[33], " 1 ");
    for (int n = 44; n <= 50; ++n) EXPECT_EQ(lines[n], "'(x)") << n;
    EXPECT_EQ(lines[52], "");
}

// Lines that hold no setting must come back character for character, with their outer spaces and
// with signs such as ; and = that other ini readers treat specially.
TEST_F(SettingsFixture, LinesWithoutValuesSurviveEveryRun) {
    std::vector<std::pair<int, std::string>> kept = {
        {1, "first free line"}, {2, "  second  "}, {30, "thirty"}};
    for (int n = 10; n <= 20; ++n) kept.push_back({n, "line " + std::to_string(n) + " ;x= y"});
    WriteFile(kept);
    // Each run starts from a new state, so the text passes through the file three times and a
    // change that adds or trims a little per run would show.
    for (int run = 0; run < 3; ++run) {
        AppState next;
        next.ProgramFolder = folder.path();
        ReadSettingsFile(next);
        ASSERT_TRUE(WriteSettingsFile(next));
    }
    std::vector<std::string> lines = WrittenLines();
    for (const auto& [n, text] : kept) EXPECT_EQ(lines[static_cast<size_t>(n)], text) << n;
}

// The accepted range is -32768 to 32767. 40000 lies above it and -32769 just below, so both lines
// give 0, while 32767 is kept. The values on later lines show that a bad number does not end the
// reading.
TEST_F(SettingsFixture, ANumberOutside16BitsGivesItsLineTheDefaultAndReadingGoesOn) {
    WriteFile({{3, " 2 "},
               {22, " 40000 "},
               {23, "-32769"},
               {25, " 32767 "},
               {31, " 5 "},
               {33, " 1 "},
               {53, " 1 "}});
    ReadSettingsFile(state);
    EXPECT_EQ(state.settings.SysExInputDevice, 2);
    EXPECT_EQ(state.settings.JoystickVerticalController, 0);
    EXPECT_EQ(state.settings.JoystickHorizontalController, 0);
    EXPECT_EQ(state.settings.JoystickAutoReset, 32767);
    EXPECT_EQ(state.settings.KeyboardChannel, 5);
    EXPECT_EQ(state.settings.MidiSetupShownFlag, 1);
    EXPECT_EQ(state.settings.KeyboardLocalSwitch, 1);
}

// 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour; -0.5 becomes 0. 7.51 is no half
// and simply goes to the nearest, 8.
TEST_F(SettingsFixture, NumbersRoundHalvesToEven) {
    WriteFile({{3, " 2.5 "}, {5, " 3.5 "}, {22, "-0.5"}, {23, " 7.51 "}});
    ReadSettingsFile(state);
    EXPECT_EQ(state.settings.SysExInputDevice, 2);
    EXPECT_EQ(state.settings.OutputDevice, 4);
    EXPECT_EQ(state.settings.JoystickVerticalController, 0);
    EXPECT_EQ(state.settings.JoystickHorizontalController, 8);
}

TEST_F(SettingsFixture, ChannelsOutsideTheirRangeGiveTheDefault) {
    WriteFile({{26, " 16 "}, {31, "-1 "}});
    // Starting from channel 4 shows that a bad line replaces the earlier channel with 0 instead of
    // leaving it, and that the header follows.
    SetGlobalChannel(state, 4);
    ReadSettingsFile(state);
    EXPECT_EQ(state.GlobalChannel, 0);
    EXPECT_EQ(state.model.SysExHeader, BuildSysExHeader(0));
    EXPECT_EQ(state.settings.KeyboardChannel, 0);
}

TEST_F(SettingsFixture, AMissingFileChangesNothingAndAShortOneCountsItsMissingLinesEmpty) {
    state.settings.KeyboardChannel = 3;
    ReadSettingsFile(state);
    EXPECT_EQ(state.settings.KeyboardChannel, 3);
    EXPECT_FALSE(state.settings.SpareNumber.has_value());

    folder.Put("qorvane.ini", "[Tri-Quorvix]\r\nkept\n\r\n 2 \r 9");  // five lines, mixed ends
    ReadSettingsFile(state);
    EXPECT_EQ(state.settings.SysExInputDevice, 2);
    EXPECT_EQ(state.settings.SpareNumber, 9.0);
    EXPECT_EQ(state.settings.KeyboardChannel, 0);
    ASSERT_TRUE(WriteSettingsFile(state));
    std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 54u);
    EXPECT_EQ(lines[1], "kept");
    EXPECT_EQ(lines[2], "");
    // The number is formatted anew, so " 9" gains its trailing space.
    EXPECT_EQ(lines[4], " 9 ");
    EXPECT_EQ(lines[10], "");
}

TEST_F(SettingsFixture, TheMainWindowGivesItsPlacementWhenTheFileIsWritten) {
    // The hook must run before the lines are put together, otherwise the file would hold the
    // placement from before the call.
    state.hooks.StoreMainWindowPlacement = [](CoreState& s) {
        s.settings.MainWindowTop = 15;
        s.settings.MainWindowLeft = 30;
        s.settings.MainWindowWidth = 13500;
        s.settings.MainWindowHeight = 8400;
    };
    ASSERT_TRUE(WriteSettingsFile(state));
    std::vector<std::string> lines = WrittenLines();
    EXPECT_EQ(lines[6], " 15 ");
    EXPECT_EQ(lines[7], " 30 ");
    EXPECT_EQ(lines[8], " 13500 ");
    EXPECT_EQ(lines[9], " 8400 ");
}

TEST_F(SettingsFixture, AFailedWriteTellsTheUserOnce) {
    // This subfolder is never created, so the file cannot be opened for writing.
    state.ProgramFolder = folder.path() + "/missing";
    EXPECT_FALSE(WriteSettingsFile(state));
    EXPECT_EQ(recorder.messages.size(), 1u);
}

}  // namespace
}  // namespace qorvane
