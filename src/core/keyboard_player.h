#pragma once
// The computer keyboard as a second instrument keyboard and command keyboard: note keys play
// notes and chords, other keys choose octave, play mode, channel and velocity, the function keys
// open windows, and Ctrl keys go to the active window's shortcuts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qorvane {

// Virtual key codes as the windows pass them (letters as their capitals).
namespace Key {
inline constexpr int Space = 32;
inline constexpr int F1 = 112, F2 = 113, F6 = 117, F9 = 120, F10 = 121;
inline constexpr int Pad0 = 96, PadMultiply = 106, PadAdd = 107, PadSubtract = 109,
                     PadDecimal = 110, PadDivide = 111;
inline constexpr int Semicolon = 186, Comma = 188, Period = 190, Slash = 191, Grave = 192,
                     Apostrophe = 222;
}  // namespace Key

// Modifier bits.
inline constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// What the player needs of the rest of the system.
class KeyboardPlayerHost {
public:
    virtual ~KeyboardPlayerHost() = default;
    virtual void SendShortMessage(int status, int data1, int data2) = 0;
    virtual void ShowStatus(const std::string& text) = 0;  // the main window's StatA
    virtual std::string NoteName(int note) = 0;
    virtual void SetPianoKeyBorder(int note, bool on) = 0;
    virtual void SetPlayModeCaption(const std::string& caption) = 0;  // PiLab
    virtual void SetChannelSlider(int channel) = 0;                   // MidS
    virtual void ShowMidiSetup() = 0;                                  // F2
    virtual void ShowModeByKey(int mode) = 0;                         // F3-F5: 0, 1, 2
    virtual void TogglePiano() = 0;                                    // F6
    virtual void TakeSnapshot() = 0;                                   // F7
    virtual void ShowSnapshots() = 0;                                  // F8
    virtual void ShowJoystick() = 0;                                   // Shift+F6
    virtual void ShowControllerPanel() = 0;                            // Ctrl+F6
    virtual void ShowGlobalSettings() = 0;                             // Ctrl+G
    virtual void MenuShort(int windowId, int key) = 0;                 // the window's MENUSHORT
    virtual int CurrentMode() = 0;
    virtual int GlobalChannel() = 0;
};

struct ChordKind {
    const char* caption;
    std::vector<int> intervals;
};
// Play modes 1..8 (0 plays single notes).
const std::array<ChordKind, 9>& ChordKinds();

class KeyboardPlayer {
public:
    static constexpr int MaxHeldNotes = 750;

    explicit KeyboardPlayer(KeyboardPlayerHost& host) : host_(host) {}

    // Plays or commands; sets `key` to 0 when it played a single note.
    void KeyboardPlayerKeyDown(int& key);
    void KeyboardPlayerKeyUp(int key);
    void KeyboardPlayerFunctionKey(int key);
    void RouteShortcutKey(int windowId, int key, int modifiers);
    void SendAllNotesOff();
    void PlayPianoNote(int note);
    void ReleaseHeldNotes();
    void PlayChord(int root);
    void SetPlayMode(int mode);
    void ToggleArpeggiator();

    int PianoBaseNote = 48;
    int PianoPlayMode = 0;
    int KeyboardChannel = 0;
    int PianoVelocity = 100;
    int ArpeggiatorSwitchValue = 0;
    // Notes sounding from chords and the mouse piano, in the order played, with their channel.
    struct HeldNote {
        int note;
        int channel;
    };
    std::vector<HeldNote> HeldNotes;

private:
    // A held note key: its flag, and the note and channel it sounded on, so that its release
    // reaches that note even when octave or channel changed meanwhile.
    struct KeyState {
        bool held = false;
        int note = 0;
        int channel = 0;
    };
    static int NoteOffset(int key);  // -1..15, or -2 for no note key
    bool OffsetPlays(int offset) const;

    KeyboardPlayerHost& host_;
    std::array<KeyState, 22> keyStates_{};  // offsets -1..20
};

// The click on a value label: minimum goes to the centre, maximum to the minimum, the centre to
// the maximum, anything else to the minimum.
int CycleSliderValue(int minimum, int maximum, int value);

}  // namespace qorvane
