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

// The character a window's MENUSHORT sees for a key code: letters lower-cased, other codes below
// 256 as their character (the Delete key 46 thus arrives as ".", Ctrl+F1..F10 as "p".."y"); 0 for
// anything else.
char ShortcutCharacter(int key);

// A slider that an external controller can move (the slider remote control).
class RemoteSlider {
  public:
    virtual ~RemoteSlider() = default;
    virtual int Min() const = 0;
    virtual int Max() const = 0;
    virtual std::string ToolTip() const = 0;
    // Runs the slider's change handling as if the user had moved it.
    virtual void SetValue(int value) = 0;
};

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
    virtual void ShowMidiSetup() = 0;                                 // F2
    virtual void ShowModeByKey(int mode) = 0;                         // F3-F5: 0, 1, 2
    virtual void TogglePiano() = 0;                                   // F6
    virtual void TakeSnapshot() = 0;                                  // F7
    virtual void ShowSnapshots() = 0;                                 // F8
    virtual void ShowJoystick() = 0;                                  // Shift+F6
    virtual void ShowControllerPanel() = 0;                           // Ctrl+F6
    virtual void ShowGlobalSettings() = 0;                            // Ctrl+G
    virtual void MenuShort(int windowId, int key) = 0;                // the window's MENUSHORT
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

    explicit KeyboardPlayer(KeyboardPlayerHost& host)
        : KeyboardPlayer(host, ownBaseNote_, ownChannel_, ownVelocity_) {}
    // Plays with the octave, channel and velocity kept in the given places (where the settings
    // keep them), so that what the settings file saves is what was played.
    KeyboardPlayer(KeyboardPlayerHost& host, int& pianoBaseNote, int& keyboardChannel,
                   int& pianoVelocity)
        : PianoBaseNote(pianoBaseNote),
          KeyboardChannel(keyboardChannel),
          PianoVelocity(pianoVelocity),
          host_(host) {}
    KeyboardPlayer(const KeyboardPlayer&) = delete;
    KeyboardPlayer& operator=(const KeyboardPlayer&) = delete;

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
    // The channel chosen in another window (0..15; others are ignored); the main window's
    // channel slider follows.
    void SetKeyboardChannel(int channel);
    void ToggleArpeggiator();
    // A controller value 0..127 from the external keyboard moves the remote target slider.
    void RemoteControlSlider(int value);

    int& PianoBaseNote;
    int PianoPlayMode = 0;
    int& KeyboardChannel;
    int& PianoVelocity;
    int ArpeggiatorSwitchValue = 0;
    // Notes sounding from chords and the mouse piano, in the order played, with their channel.
    struct HeldNote {
        int note;
        int channel;
    };
    std::vector<HeldNote> HeldNotes;
    // The slider the external controller moves, if any, and the last value it was given.
    RemoteSlider* RemoteTargetSlider = nullptr;
    int RemoteLastValue = 0;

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
    // The player's own octave, channel and velocity when it is given no other place.
    int ownBaseNote_ = 48;
    int ownChannel_ = 0;
    int ownVelocity_ = 100;
    std::array<KeyState, 22> keyStates_{};  // offsets -1..20
};

// The click on a value label: minimum goes to the centre, maximum to the minimum, the centre to
// the maximum, anything else to the minimum.
int CycleSliderValue(int minimum, int maximum, int value);

// A group slider that moves its member sliders together (eight timbres, sixteen tracks): the
// values taken when it is pressed. The window that owns the group slider keeps it.
struct SliderGroupMemory {
    int groupValue = 0;
    std::vector<int> memberValues;
};
void StartSliderGroupDrag(SliderGroupMemory& memory, int groupValue,
                          const std::vector<int>& memberValues);
// Member i's remembered value moved by as much as the group slider has moved since it was
// pressed, limited to minimum..maximum; a member index without a remembered value moves from 0.
int SliderGroupDragValue(const SliderGroupMemory& memory, int minimum, int maximum,
                         int groupValueNow, int member);

}  // namespace qorvane
