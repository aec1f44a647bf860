/*
 * Drives the computer-keyboard piano through a host that logs MIDI messages, status texts and
 * window requests. A key press enters through KeyboardPlayerKeyDown, which plays notes, changes a
 * playing setting or calls the host. Sounding notes stay in HeldNotes, so a release matches what
 * was played even after the octave or channel has changed. The later tests cover shortcut routing
 * and the slider arithmetic for cycling, remote control and group drags.
 */
#include "core/shell/keyboard_player.h"

#include <gtest/gtest.h>

#include "core/bytes.h"

namespace qorvane {
namespace {

// Keeps three separate logs, so a test can check the last MIDI message without caring about status
// texts or window calls. SetPianoKeyBorder is the one request that leaves no trace.
struct RecordingHost : KeyboardPlayerHost {
    std::vector<Bytes> sent;
    std::vector<std::string> status, calls;
    int mode = 2;
    void SendShortMessage(int s, int d1, int d2) override { sent.push_back(MakeBytes({s, d1, d2})); }
    void ShowStatus(const std::string& t) override { status.push_back(t); }
    std::string NoteName(int n) override { return "n" + std::to_string(n); }
    void SetPianoKeyBorder(int, bool) override {}
    void SetPlayModeCaption(const std::string& c) override { calls.push_back("PiLab " + c); }
    void SetChannelSlider(int c) override { calls.push_back("MidS " + std::to_string(c)); }
    void ShowMidiSetup() override { calls.push_back("MIDI_IO"); }
    void ShowModeByKey(int m) override { calls.push_back("mode " + std::to_string(m)); }
    void TogglePiano() override { calls.push_back("piano"); }
    void TakeSnapshot() override { calls.push_back("snapshot"); }
    void ShowSnapshots() override { calls.push_back("SNAP"); }
    void ShowJoystick() override { calls.push_back("jsk"); }
    void ShowControllerPanel() override { calls.push_back("CntCnt"); }
    void ShowGlobalSettings() override { calls.push_back("A_Cnt_Glb"); }
    void MenuShort(int id, int key) override {
        calls.push_back("MENUSHORT " + std::to_string(id) + " " + std::to_string(key));
    }
    int CurrentMode() override { return mode; }
    // Counts from 0, so controller messages on this channel start with 0xB0 + 3 = 0xB3.
    int GlobalChannel() override { return 3; }
};

std::vector<int> NotesOn(const RecordingHost& h) {
    std::vector<int> notes;
    // The mask drops the channel in the low four bits, so note-ons of all channels count. GetByte
    // numbers bytes from 1: byte 1 is the status, byte 2 the note.
    for (const Bytes& m : h.sent)
        if ((GetByte(m, 1) & 0xF0) == 0x90) notes.push_back(GetByte(m, 2));
    return notes;
}

// KeyboardPlayerKeyDown takes the key by reference and may set it to 0; this copy lets tests pass
// literals and constants.
void Down(KeyboardPlayer& p, int key) { p.KeyboardPlayerKeyDown(key); }

TEST(KeyboardPlayer, NoteKeysFollowTheOctave) {
    RecordingHost h;
    KeyboardPlayer p(h);
    int key = 'X';
    // X is the base note, here 48. Z lies one below at 47 and the apostrophe 15 above at 63. The
    // status text counts channels from 1, while the message carries channel 0.
    p.KeyboardPlayerKeyDown(key);
    EXPECT_EQ(key, 0);  // used up by the note
    EXPECT_EQ(h.sent.back(), MakeBytes({0x90, 48, 100}));
    EXPECT_EQ(h.status.back(), "Play Chn: 1 Key: n48 Vel: 100");
    Down(p, 'X');  // held: no second note-on
    p.KeyboardPlayerKeyUp('X');
    EXPECT_EQ(h.sent.size(), 2u);
    EXPECT_EQ(h.sent.back(), MakeBytes({0x80, 48, 0}));
    Down(p, 'Z');
    Down(p, Key::Apostrophe);
    EXPECT_EQ(NotesOn(h), (std::vector<int>{48, 47, 63}));

    // Z is still held while the octave changes. X now stands for note 0 and Z for -1, so the
    // release below has to use the remembered 47, and a new press of Z plays nothing.
    Down(p, 'Q');
    EXPECT_EQ(h.status.back(), "Octave -2");
    h.sent.clear();
    p.KeyboardPlayerKeyUp('Z');  // released at the note it sounded on
    EXPECT_EQ(h.sent.back(), MakeBytes({0x80, 47, 0}));
    h.sent.clear();
    Down(p, 'Z');  // nothing below note 0
    Down(p, 'X');
    EXPECT_EQ(NotesOn(h), (std::vector<int>{0}));
}

TEST(KeyboardPlayer, ReleaseReachesTheChannelTheNoteWasPlayedOn) {
    RecordingHost h;
    KeyboardPlayer p(h);
    Down(p, 'C');
    // Moves the playing channel from 0 to 1 while C sounds. The release must still go out as 0x80,
    // channel 0, with note 50, or the note would hang on the old channel.
    Down(p, Key::PadMultiply);
    EXPECT_EQ(p.KeyboardChannel, 1);
    EXPECT_EQ(h.calls.back(), "MidS 1");
    Down(p, 'R');
    p.KeyboardPlayerKeyUp('C');
    EXPECT_EQ(h.sent.back(), MakeBytes({0x80, 50, 0}));
}

TEST(KeyboardPlayer, ChordsSkipNotesAboveTheRange) {
    RecordingHost h;
    KeyboardPlayer p(h);
    // The pad digit 2 selects play mode 3, one more than the digit.
    Down(p, Key::Pad0 + 2);  // Major(2)
    EXPECT_EQ(p.PianoPlayMode, 3);
    EXPECT_EQ(h.calls.back(), "PiLab Major(2)");
    EXPECT_EQ(h.status.back(), " Play Mode Major(2)");
    Down(p, 'O');  // base 96
    Down(p, 'X');
    // The chord adds 0, 7, 12, 16 and 19 to the base. From 111 that gives 111, 118, 123, 127 and
    // 130; the last is above 127, the highest MIDI note, and is left out. Five and four notes make
    // the nine releases below.
    EXPECT_EQ(NotesOn(h), (std::vector<int>{96, 103, 108, 112, 115}));
    h.sent.clear();
    Down(p, Key::Apostrophe);
    EXPECT_EQ(NotesOn(h), (std::vector<int>{111, 118, 123, 127}));
    // Releasing one key releases every held note, those of the other key too.
    h.sent.clear();
    p.KeyboardPlayerKeyUp('X');
    EXPECT_EQ(h.sent.size(), 9u);
    EXPECT_TRUE(p.HeldNotes.empty());
}

TEST(KeyboardPlayer, VelocityChannelAndAllNotesOff) {
    RecordingHost h;
    KeyboardPlayer p(h);
    p.PianoVelocity = 120;
    // Two presses from 120 end at 125, since another equal step would pass the MIDI limit of 127.
    // Going down, the 25 presses are more than 100 needs, and the value stops at 0.
    Down(p, Key::PadAdd);
    Down(p, Key::PadAdd);
    EXPECT_EQ(p.PianoVelocity, 125);
    p.PianoVelocity = 100;
    for (int i = 0; i < 25; ++i) Down(p, Key::PadSubtract);
    EXPECT_EQ(p.PianoVelocity, 0);
    EXPECT_EQ(h.status.back(), "Note Velocity: 0");

    p.PlayPianoNote(60);
    h.sent.clear();
    // Space sends controller 0x7B, all notes off, on each of the 16 channels, 0xB0 to 0xBF.
    // HeldNotes keeps its entry, so the message does not replace the normal release of a key.
    Down(p, Key::Space);
    ASSERT_EQ(h.sent.size(), 16u);
    EXPECT_EQ(h.sent.front(), MakeBytes({0xB0, 0x7B, 0}));
    EXPECT_EQ(h.sent.back(), MakeBytes({0xBF, 0x7B, 0}));
    EXPECT_EQ(p.HeldNotes.size(), 1u);
}

TEST(KeyboardPlayer, FunctionKeysAndArpeggiator) {
    RecordingHost h;
    KeyboardPlayer p(h);
    // The loop relies on F2 to F8 having consecutive codes. The host reports mode 2 here, which
    // lets the two snapshot keys through.
    for (int k = Key::F2; k <= Key::F2 + 6; ++k) Down(p, k);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"MIDI_IO", "mode 0", "mode 1", "mode 2",
                                                 "piano", "snapshot", "SNAP"}));
    h.mode = 1;
    h.calls.clear();
    Down(p, Key::F6 + 1);
    Down(p, Key::F6 + 2);
    EXPECT_TRUE(h.calls.empty());  // snapshots only in the program modes

    // Controllers 99 and 98 select a non-registered parameter and controller 6 carries its value,
    // so their order matters: 127 is on, 0 is off. Grave works the same switch as F9, hence the
    // off message after it.
    Down(p, Key::F9);
    EXPECT_EQ(h.sent, (std::vector<Bytes>{MakeBytes({0xB3, 99, 0}), MakeBytes({0xB3, 98, 2}),
                                          MakeBytes({0xB3, 6, 127})}));
    EXPECT_EQ(h.status.back(), " Arp < ON >");
    Down(p, Key::Grave);
    EXPECT_EQ(h.sent.back(), MakeBytes({0xB3, 6, 0}));
    EXPECT_EQ(h.status.back(), " Arp < OFF >");
}

TEST(KeyboardPlayer, ShortcutRouting) {
    RecordingHost h;
    KeyboardPlayer p(h);
    // Ctrl+F6 opens its panel and also passes the id and key code on to MenuShort, where 117 is
    // F6. Shift+F6 opens another window without passing anything on, and Ctrl+Shift with S does
    // neither.
    p.RouteShortcutKey(3, Key::F6, CtrlMask);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"CntCnt", "MENUSHORT 3 117"}));
    h.calls.clear();
    p.RouteShortcutKey(3, Key::F6, ShiftMask);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"jsk"}));
    h.calls.clear();
    p.RouteShortcutKey(1, 'G', CtrlMask);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"A_Cnt_Glb", "MENUSHORT 1 71"}));
    h.calls.clear();
    p.RouteShortcutKey(1, 'S', CtrlMask | ShiftMask);
    EXPECT_TRUE(h.calls.empty());
}

TEST(KeyboardPlayer, CycleSliderValue) {
    struct Case { int min, max, value, next; };
    // The value steps through minimum, middle and maximum and then starts again. The middle of 0
    // to 127 is 63 by integer division, and a value on none of the three stops, such as 40, goes
    // back to the minimum.
    const Case cases[] = {{0, 127, 0, 63}, {0, 127, 63, 127}, {0, 127, 127, 0},
                          {0, 127, 40, 0}, {-30, 30, -30, 0}, {-30, 30, 0, 30}};
    for (const Case& c : cases) EXPECT_EQ(CycleSliderValue(c.min, c.max, c.value), c.next);
}

// Counts the SetValue calls, because a repeated value is not visible in the value itself.
struct FakeSlider : RemoteSlider {
    int min = 0, max = 127, value = -1, sets = 0;
    int Min() const override { return min; }
    int Max() const override { return max; }
    std::string ToolTip() const override { return "Cutoff"; }
    void SetValue(int v) override { value = v; ++sets; }
};

TEST(KeyboardPlayer, RemoteControlMovesTheTargetSliderOncePerValue) {
    RecordingHost h;
    KeyboardPlayer p(h);
    p.RemoteControlSlider(64);  // no target: nothing
    EXPECT_TRUE(h.status.empty());

    FakeSlider slider;
    slider.min = -99;
    slider.max = 99;
    p.RemoteTargetSlider = &slider;
    p.RemoteControlSlider(64);  // -99 + 64 * 198 / 128 = 0, the centre
    EXPECT_EQ(h.status.back(), " Val: 0 Par: 0 - Cutoff");
    EXPECT_EQ(slider.sets, 0);  // equals the last value (0 at start)
    p.RemoteControlSlider(65);  // 1.55 rounds to 2
    EXPECT_EQ(slider.value, 2);
    p.RemoteControlSlider(65);
    EXPECT_EQ(slider.sets, 1);
    // 127 * 198 / 128 is 196.45, so the formula alone gives 97 and can never reach 99. The status
    // text shows the computed 97, while the slider and RemoteLastValue get the maximum.
    p.RemoteControlSlider(127);  // would be 97: the top value reaches the maximum
    EXPECT_EQ(h.status.back(), " Val: 97 Par: 0 - Cutoff");
    EXPECT_EQ(slider.value, 99);
    EXPECT_EQ(p.RemoteLastValue, 99);
    p.RemoteControlSlider(0);
    EXPECT_EQ(slider.value, -99);
}

TEST(KeyboardPlayer, GroupDragMovesEveryMemberByTheGroupsDistance) {
    SliderGroupMemory memory;
    // Stores the group's start value, 64, and the start values of its eight members, indexed from
    // 0. A later position moves a member by its distance from 64: at 74, member 1 goes from 10 to
    // 20, and member 4 from 120 to 130, cut to 127.
    StartSliderGroupDrag(memory, 64, {0, 10, 64, 100, 120, 127, 5, 70});
    EXPECT_EQ(SliderGroupDragValue(memory, 0, 127, 64, 3), 100);
    EXPECT_EQ(SliderGroupDragValue(memory, 0, 127, 74, 1), 20);
    EXPECT_EQ(SliderGroupDragValue(memory, 0, 127, 74, 4), 127);  // limited to the range
    EXPECT_EQ(SliderGroupDragValue(memory, 0, 127, 54, 6), 0);
    // Index 8 is past the last member, so its start counts as 0 and only the distance 80 - 64 = 16
    // is left.
    EXPECT_EQ(SliderGroupDragValue(memory, 0, 127, 80, 8), 16);  // no such member
}

TEST(KeyboardPlayer, ShortcutCharacters) {
    EXPECT_EQ(ShortcutCharacter('Q'), 'q');
    EXPECT_EQ(ShortcutCharacter(46), '.');  // the Delete key
    // Key codes are read as character codes: F1 is 112, the code of p, and F10 is 121, the code of
    // y. Codes 0 and 300 give 0, meaning no character.
    EXPECT_EQ(ShortcutCharacter(Key::F1), 'p');
    EXPECT_EQ(ShortcutCharacter(Key::F10), 'y');
    EXPECT_EQ(ShortcutCharacter(0), 0);
    EXPECT_EQ(ShortcutCharacter(300), 0);
}

}  // namespace
}  // namespace qorvane
