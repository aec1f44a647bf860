/*
 * Drives the joystick panel's functions directly and checks the MIDI messages a simulated
 * instrument receives, along with the captions and pad state. Controller names come from
 * joycnt.ini in a temporary program folder, which the fixture loads before each test. Mouse and
 * joystick moves both end in the same pair of axes: the horizontal one sends the RM controller and
 * the vertical one the LM controller. Where both are sent, RM goes first, so the expected message
 * lists depend on that order.
 */
#include "tools/joystick_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_state.h"
#include "core/files/text_lines.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// The program folder must be set before the names are loaded, since the file is read from there
// and written there if absent. The message recorder is installed earlier too, so that anything the
// first load reports is caught.
class JoystickPanel : public ::testing::Test {
  protected:
    JoystickPanel() {
        rig.state.ProgramFolder = folder.path();
        messages.Install(rig.state);
        LoadControllerNameList(rig.state);
    }
    // Returns the instrument's own list rather than a copy, so a test can clear it between steps.
    std::vector<Bytes>& Heard() { return rig.instrument.shortMessages; }

    TempFolder folder;
    LinkRig rig;
    MessageRecorder messages;
};

TEST_F(JoystickPanel, WithoutTheFileTheBuiltInListIsWrittenAndReadsBackTheSame) {
    const Bytes file = folder.Get("joycnt.ini");
    const std::vector<std::string> lines = SplitTextLines(file);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 100);
    EXPECT_EQ(lines[0], "0:Bank Change");
    EXPECT_EQ(lines[1], "1:Modulation Wh\"");
    EXPECT_EQ(lines[9], "9: CC");
    EXPECT_EQ(lines[32], "32: BankSelLSB");
    EXPECT_EQ(lines[99], "99: CC");
    EXPECT_EQ(rig.state.tools.joystick.ControllerNameList, BuiltInControllerNames());

    // The list is emptied first, so the names compared next can only come from the file written by
    // the first load.
    rig.state.tools.joystick.ControllerNameList.clear();
    LoadControllerNameList(rig.state);
    EXPECT_EQ(rig.state.tools.joystick.ControllerNameList, BuiltInControllerNames());
    EXPECT_TRUE(messages.messages.empty());
}

// A file saved on another system: any line end, and at most 128 entries count.
TEST_F(JoystickPanel, AnEditedFileNamesTheControllersByItsLines) {
    // Mixes CR LF, LF and CR alone as line ends. The loop brings the file to 140 entries, of which
    // the last 12 must be ignored.
    std::string text = "0:Bank\r\n1:Mod\n2:Breath\r3:Last";
    for (int n = 4; n < 140; ++n) text += "\n" + std::to_string(n) + ":x";
    folder.Put("joycnt.ini", text);
    LoadControllerNameList(rig.state);
    const auto& list = rig.state.tools.joystick.ControllerNameList;
    ASSERT_EQ(list.size(), 128u);
    EXPECT_EQ(list[1], "1:Mod");
    EXPECT_EQ(list[2], "2:Breath");
    EXPECT_EQ(list[3], "3:Last");

    // A controller past a short list is still sent, and shows as its number.
    folder.Put("joycnt.ini", "0:Bank\r\n");
    LoadControllerNameList(rig.state);
    ChooseRightMouseController(rig.state, 74);
    EXPECT_EQ(RightMouseCaption(rig.state), " RM: 74: CC");
    SendRightMouse(rig.state, 5);
    EXPECT_EQ(Heard().back(), MakeBytes({0xB0, 74, 5}));
}

// Only the first 2,000 bytes are read: a line they cut is dropped, and a file with no line end
// in them names nothing, however long it is.
TEST_F(JoystickPanel, OnlyTheFirst2000BytesOfTheFileAreRead) {
    const std::string first = "0:Bank\r\n" + std::string(1988, 'a') + "\r\n";  // 1,998 bytes
    // Two bytes remain after the first 1,998, so the limit falls right after "2:" and that
    // unfinished line must not become a name.
    folder.Put("joycnt.ini", first + "2:Cut here\r\n");
    LoadControllerNameList(rig.state);
    EXPECT_EQ(rig.state.tools.joystick.ControllerNameList,
              (std::vector<std::string>{"0:Bank", std::string(1988, 'a')}));

    folder.Put("joycnt.ini", std::string(100000, 'x'));
    LoadControllerNameList(rig.state);
    EXPECT_TRUE(rig.state.tools.joystick.ControllerNameList.empty());
}

TEST_F(JoystickPanel, ControllerSettingsOutsideTheRangeReadAsZero) {
    // 300 and -2 lie on either side of the range, and both must read as controller 0. The value
    // 200 sent below is limited to 127 in the same spirit, as a MIDI data byte cannot hold more.
    rig.state.settings.JoystickHorizontalController = 300;
    rig.state.settings.JoystickVerticalController = -2;
    EXPECT_EQ(RightMouseController(rig.state), 0);
    EXPECT_EQ(LeftMouseCaption(rig.state), " LM: 0:Bank Change");
    SendLeftMouse(rig.state, 200);
    EXPECT_EQ(Heard().back(), MakeBytes({0xB0, 0, 127}));
}

TEST_F(JoystickPanel, ThePadSendsTheAxesAndReleasesThemByTheAutoReset) {
    rig.state.settings.JoystickVerticalController = 1;     // LM
    rig.state.settings.JoystickHorizontalController = 74;  // RM
    rig.state.settings.KeyboardChannel = 2;
    JoystickPanelState& p = rig.state.tools.joystick;

    // Screen rows grow downward, so row 27 sends 127 - 27 = 100. Channel 2 is added to the status
    // byte, giving 0xB2. The red lines follow the pointer in both directions, but PadText shows
    // vertical/horizontal and keeps 0 for the axis whose button is not held.
    PadMove(rig.state, 1, 40, 27);  // left button: the vertical axis
    EXPECT_EQ(Heard(), std::vector<Bytes>{MakeBytes({0xB2, 1, 100})});
    EXPECT_EQ(p.PadText, "100/0");
    EXPECT_EQ(p.Lines.redX, 40);
    EXPECT_EQ(p.Lines.redTop, 27);
    PadMove(rig.state, 3, 30, 60);  // both: RM first
    EXPECT_EQ(Heard()[1], MakeBytes({0xB2, 74, 30}));
    EXPECT_EQ(Heard()[2], MakeBytes({0xB2, 1, 67}));
    EXPECT_EQ(p.PadText, "67/30");
    PadMove(rig.state, 1, 127, 10);  // on the edge: nothing
    EXPECT_EQ(Heard().size(), 3u);

    // Releasing one button resets only its own axis: the vertical value returns to 0, which puts
    // the line at row 127, while the horizontal 30 stays.
    PadRelease(rig.state, 1);
    EXPECT_EQ(Heard().back(), MakeBytes({0xB2, 1, 0}));
    EXPECT_EQ(p.PadText, "0/30");
    EXPECT_EQ(p.Lines.redTop, 127);

    ToggleAutoReset(rig.state);
    EXPECT_EQ(AutoResetCaption(rig.state), "JS Auto R Off");
    // The stored setting is inverted: 1 means that the auto reset is off. A release then sends
    // nothing and the axis keeps its value.
    EXPECT_EQ(rig.state.settings.JoystickAutoReset, 1);
    const size_t before = Heard().size();
    PadRelease(rig.state, 2);
    EXPECT_EQ(Heard().size(), before);
    EXPECT_EQ(p.X, 30);
}

TEST_F(JoystickPanel, PitchBendAndAftertouchUseTheirOwnMessages) {
    SendPitchBend(rig.state, 100);
    SendPitchBend(rig.state, 64);
    SendAftertouch(rig.state, 90);
    // The in-memory transport keeps the three bytes given; the MIDI port sends Dn in two.
    EXPECT_EQ(Heard(), (std::vector<Bytes>{MakeBytes({0xE0, 0, 100}), MakeBytes({0xE0, 0, 64}),
                                           MakeBytes({0xD0, 90, 0})}));
}

TEST_F(JoystickPanel, TheJoystickSpansTheRangeOrTheQuarterFromTheCentre) {
    rig.state.settings.JoystickVerticalController = 1;
    rig.state.settings.JoystickHorizontalController = 2;
    // One step is the range divided by the 127 values: 65534 / 127 is cut to 516. The far end,
    // 65534 / 516, is cut back to 127.
    TakeJoystickRange(rig.state, {65534, 65534});
    JoystickPanelState& p = rig.state.tools.joystick;
    EXPECT_EQ(p.JoystickStepX, 516);

    JoystickMove(rig.state, 100, 100);  // no button held: nothing
    EXPECT_TRUE(Heard().empty());

    JoystickButtonDown(rig.state, 1);
    JoystickMove(rig.state, 65534, 0);  // far right, top: both at the top of their range
    EXPECT_EQ(Heard(), (std::vector<Bytes>{MakeBytes({0xB0, 2, 127}), MakeBytes({0xB0, 1, 127})}));
    EXPECT_EQ(p.PadText, "127/127");

    JoystickButtonDown(rig.state, 2);  // centred mode: only the upper right quarter
    Heard().clear();
    // The points lie on the vertical centre line, on the horizontal one and left of the centre.
    // The centre 32767 itself counts as outside, so a stick at rest sends nothing.
    const std::pair<int, int> outside[] = {{32767, 100}, {40000, 32767}, {100, 100}};
    for (const auto& [x, y] : outside) JoystickMove(rig.state, x, y);
    EXPECT_TRUE(Heard().empty());
    // A quarter spans half the range, so its step is 258, half of 516. Ten steps right and twenty
    // up therefore give 10 and 20.
    JoystickMove(rig.state, 32767 + 258 * 10, 32767 - 258 * 20);
    EXPECT_EQ(Heard(), (std::vector<Bytes>{MakeBytes({0xB0, 2, 10}), MakeBytes({0xB0, 1, 20})}));

    // Letting go resets both axes, with the vertical one last, and clears the button state, so
    // that later moves are ignored until a button is pressed again.
    EXPECT_TRUE(JoystickButtonUp(rig.state));
    EXPECT_EQ(Heard().back(), MakeBytes({0xB0, 1, 0}));
    EXPECT_EQ(p.PadText, "0/0");
    EXPECT_EQ(p.JoystickButtonState, 0);
}

}  // namespace
}  // namespace qorvane
