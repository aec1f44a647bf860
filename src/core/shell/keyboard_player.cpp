/*
 * Turns key codes into MIDI messages, status texts and window commands, all sent through the host.
 * A key down is tried as a function key, the space bar, a note key, an octave letter, a play mode
 * digit and last a channel, velocity or arpeggiator key, and the first match ends the search.
 * Single notes are remembered per key in keyStates_, while chords and the mouse piano share
 * HeldNotes, which is released as a whole. The slider functions at the end use no player state; a
 * group drag has to be started before its values are asked for.
 */
#include "core/shell/keyboard_player.h"

#include <algorithm>
#include <cmath>

namespace qorvane {

const std::array<ChordKind, 9>& ChordKinds() {
    // The index is the play mode, so the order here must agree with the keypad table in
    // KeyboardPlayerKeyDown. Intervals are semitones above the root: Major on note 60 gives 60, 64
    // and 67.
    static const std::array<ChordKind, 9> kinds = {{
        {"&Key", {0}},
        {"Major", {0, 4, 7}},
        {"Minor", {0, 3, 7}},
        {"Major(2)", {0, 7, 12, 16, 19}},
        {"Minor(2)", {0, 7, 12, 15, 19}},
        {"Major 7", {0, 4, 7, 10}},
        {"Minor 7", {0, 3, 7, 10}},
        {"Major 7 (2)", {0, 7, 10, 12, 16, 19}},
        {"Minor 7 (2)", {0, 7, 10, 12, 15, 19}},
    }};
    return kinds;
}

int KeyboardPlayer::NoteOffset(int key) {
    switch (key) {
        case 'Z': return -1;
        case 'X': return 0;
        case 'D': return 1;
        case 'C': return 2;
        case 'F': return 3;
        case 'V': return 4;
        case 'B': return 5;
        case 'H': return 6;
        case 'N': return 7;
        case 'J': return 8;
        case 'M': return 9;
        case 'K': return 10;
        case Key::Comma: return 11;
        case Key::Period: return 12;
        case Key::Semicolon: return 13;
        case Key::Slash: return 14;
        case Key::Apostrophe: return 15;
        default: return -2;
    }
}

// At base 0 the Z key would give note -1. From base 120 up, offsets 13 to 15 are refused here; 8
// to 12 still pass as 128 to 132 at base 120 and are dropped by the later tests against 127.
bool KeyboardPlayer::OffsetPlays(int offset) const {
    if (offset == -1 && PianoBaseNote == 0) return false;
    if (offset >= 13 && PianoBaseNote >= 120) return false;
    return true;
}

void KeyboardPlayer::KeyboardPlayerKeyDown(int& key) {
    // F10 is taken here too, but KeyboardPlayerFunctionKey has no case for it, so it does nothing.
    if (key >= Key::F2 && key <= Key::F10) {
        KeyboardPlayerFunctionKey(key);
        return;
    }
    if (key == Key::Space) {
        SendAllNotesOff();
        return;
    }
    int offset = NoteOffset(key);
    if (offset != -2) {
        // Offsets begin at -1, so adding 1 puts Z in slot 0.
        KeyState& state = keyStates_[static_cast<size_t>(offset + 1)];
        // A key that is already down is ignored, so keyboard auto-repeat neither strikes the note
        // again nor overwrites the note and channel its release needs.
        if (!OffsetPlays(offset) || state.held) return;
        int note = PianoBaseNote + offset;
        // Stored before the play mode is looked at, so a chord key also counts as held. A note
        // above 127 is recorded as well, and the key up leaves it out by the same limit.
        state = {true, note, KeyboardChannel};
        if (PianoPlayMode > 0) {
            PlayChord(note);
            return;
        }
        if (note > 127) return;
        host_.SendShortMessage(0x90 + KeyboardChannel, note, PianoVelocity);
        host_.SetPianoKeyBorder(note, true);
        host_.ShowStatus("Play Chn: " + std::to_string(KeyboardChannel + 1) +
                         " Key: " + host_.NoteName(note) +
                         " Vel: " + std::to_string(PianoVelocity));
        key = 0;
        return;
    }

    static const std::array<std::pair<int, const char*>, 9> octaves = {{
        {'Q', "Octave -2"}, {'W', "Octave -1"}, {'E', "Octave 0"}, {'R', "Octave 1"},
        {'T', "Octave 2"}, {'Y', "Octave 3"}, {'U', "Octave 4"}, {'I', "Octave 5"},
        {'O', "Octave 6"},
    }};
    for (size_t i = 0; i < octaves.size(); ++i) {
        if (octaves[i].first == key) {
            // Q gives base note 0, T gives 48 and O gives 96, so with offset 15 the highest root
            // these keys reach is 111.
            PianoBaseNote = 12 * static_cast<int>(i);
            host_.ShowStatus(octaves[i].second);
            return;
        }
    }
    // Keypad digits choose the play mode; 7 and 8 do nothing.
    static const std::array<std::pair<int, int>, 9> modes = {{
        {Key::Pad0, 0}, {Key::Pad0 + 1, 1}, {Key::Pad0 + 4, 2}, {Key::Pad0 + 2, 3},
        {Key::Pad0 + 5, 4}, {Key::Pad0 + 3, 5}, {Key::Pad0 + 6, 6}, {Key::PadDecimal, 7},
        {Key::Pad0 + 9, 8},
    }};
    // The mode numbers do not follow the digits: on the keypad each minor chord lies directly
    // above its major one, 4 above 1, 5 above 2 and 6 above 3.
    for (const auto& [code, mode] : modes) {
        if (code == key) {
            SetPlayMode(mode);
            host_.ShowStatus(std::string(" Play Mode ") + ChordKinds()[static_cast<size_t>(mode)].caption);
            return;
        }
    }
    switch (key) {
        case Key::PadMultiply:
            // At either end the channel stays as it is, but the slider and the status text are
            // still refreshed.
            if (KeyboardChannel < 15) ++KeyboardChannel;
            host_.SetChannelSlider(KeyboardChannel);
            host_.ShowStatus("Play Chn: " + std::to_string(KeyboardChannel + 1));
            break;
        case Key::PadDivide:
            if (KeyboardChannel > 0) --KeyboardChannel;
            host_.SetChannelSlider(KeyboardChannel);
            host_.ShowStatus("Play Chn: " + std::to_string(KeyboardChannel + 1));
            break;
        case Key::PadAdd:
            // The limit is tested before the step, so 121 can still become 126 and the velocity
            // never passes 127 here; from 100 the steps end at 125.
            if (PianoVelocity < 122) PianoVelocity += 5;
            host_.ShowStatus("Note Velocity: " + std::to_string(PianoVelocity));
            break;
        case Key::PadSubtract:
            if (PianoVelocity > 4) PianoVelocity -= 5;
            host_.ShowStatus("Note Velocity: " + std::to_string(PianoVelocity));
            break;
        case Key::Grave:
            ToggleArpeggiator();
            break;
        default:
            break;
    }
}

void KeyboardPlayer::KeyboardPlayerKeyUp(int key) {
    int offset = NoteOffset(key);
    if (offset == -2) return;
    KeyState& state = keyStates_[static_cast<size_t>(offset + 1)];
    if (state.held) {
        if (PianoPlayMode > 0) {
            // With a chord mode on, letting go of one held key ends every note in HeldNotes, not
            // only those of its own chord.
            ReleaseHeldNotes();
        } else if (state.note <= 127) {
            // Uses the recorded channel and note, because KeyboardChannel and PianoBaseNote may
            // have changed since the key went down.
            host_.SendShortMessage(0x80 + state.channel, state.note, 0);
            host_.SetPianoKeyBorder(state.note, false);
        }
    }
    state.held = false;
}

void KeyboardPlayer::KeyboardPlayerFunctionKey(int key) {
    int mode = host_.CurrentMode();
    // F7 and F8 work only while the host reports mode 2 or 3; the other function keys do not
    // depend on the mode.
    bool programMode = mode == 2 || mode == 3;
    switch (key) {
        case Key::F2: host_.ShowMidiSetup(); break;
        case Key::F2 + 1: host_.ShowModeByKey(0); break;
        case Key::F2 + 2: host_.ShowModeByKey(1); break;
        case Key::F2 + 3: host_.ShowModeByKey(2); break;
        case Key::F6: host_.TogglePiano(); break;
        case Key::F6 + 1: if (programMode) host_.TakeSnapshot(); break;
        case Key::F6 + 2: if (programMode) host_.ShowSnapshots(); break;
        case Key::F9: ToggleArpeggiator(); break;
        default: break;
    }
}

void KeyboardPlayer::ToggleArpeggiator() {
    // Controllers 99 and 98 select a non-registered parameter and controller 6 then sets its
    // value, so the selection has to go out first. The mask keeps the channel within the low four
    // bits of the status byte.
    int status = 0xB0 + (host_.GlobalChannel() & 0x0F);
    host_.SendShortMessage(status, 99, 0);
    host_.SendShortMessage(status, 98, 2);
    // The state is the player's own record, not read from the instrument. It starts at 0, so the
    // first toggle sends 127.
    ArpeggiatorSwitchValue = ArpeggiatorSwitchValue == 0 ? 127 : 0;
    host_.ShowStatus(ArpeggiatorSwitchValue == 127 ? " Arp < ON >" : " Arp < OFF >");
    host_.SendShortMessage(status, 6, ArpeggiatorSwitchValue);
}

void KeyboardPlayer::RouteShortcutKey(int windowId, int key, int modifiers) {
    if (key == Key::F6) {
        if (modifiers == ShiftMask) host_.ShowJoystick();
        if (modifiers == CtrlMask) host_.ShowControllerPanel();
    }
    // Modifiers are compared as a whole, so Ctrl with Shift matches nothing. Shift+F6 ends here,
    // while Ctrl+F6 and Ctrl+G open their window and then also go on to the window's own
    // shortcuts.
    if (modifiers != CtrlMask) return;
    if (key == 'G') host_.ShowGlobalSettings();
    host_.MenuShort(windowId, key);
}

void KeyboardPlayer::SendAllNotesOff() {
    // Controller 0x7B is All Notes Off, sent on all sixteen channels. HeldNotes and the key
    // records stay, so a later release still sends its note off and clears the key's border.
    for (int channel = 0; channel < 16; ++channel) host_.SendShortMessage(0xB0 + channel, 0x7B, 0);
}

void KeyboardPlayer::PlayPianoNote(int note) {
    // Chord notes outside the MIDI range are left out one by one: Major(2) on root 111 plays 111,
    // 118, 123 and 127 and drops 130.
    if (note < 0 || note > 127) return;
    host_.SetPianoKeyBorder(note, true);
    host_.SendShortMessage(0x90 + KeyboardChannel, note, PianoVelocity);
    if (HeldNotes.size() < MaxHeldNotes) HeldNotes.push_back({note, KeyboardChannel});
}

void KeyboardPlayer::ReleaseHeldNotes() {
    for (const HeldNote& held : HeldNotes) {
        host_.SendShortMessage(0x80 + held.channel, held.note, 0);
        host_.SetPianoKeyBorder(held.note, false);
    }
    HeldNotes.clear();
}

void KeyboardPlayer::PlayChord(int root) {
    // PianoPlayMode is a public field and can be set without SetPlayMode; the remainder keeps the
    // index inside the table.
    const ChordKind& chord = ChordKinds()[static_cast<size_t>(PianoPlayMode) % ChordKinds().size()];
    host_.ShowStatus(" Key: " + host_.NoteName(root) + " " + chord.caption);
    for (int interval : chord.intervals) PlayPianoNote(root + interval);
}

void KeyboardPlayer::SetKeyboardChannel(int channel) {
    if (channel < 0 || channel > 15) return;
    KeyboardChannel = channel;
    host_.SetChannelSlider(channel);
}

void KeyboardPlayer::SetPlayMode(int mode) {
    if (mode < 0 || mode > 8) return;
    PianoPlayMode = mode;
    host_.SetPlayModeCaption(ChordKinds()[static_cast<size_t>(mode)].caption);
}

void KeyboardPlayer::RemoteControlSlider(int value) {
    if (RemoteTargetSlider == nullptr) return;
    RemoteSlider& slider = *RemoteTargetSlider;
    // On a slider from 0 to 100 a controller value of 64 gives 50, and 127 gives 99 before the
    // step below raises it to 100.
    int target = static_cast<int>(std::lround(
        slider.Min() + value * static_cast<double>(slider.Max() - slider.Min()) / 128.0));
    host_.ShowStatus(" Val: " + std::to_string(target) + " Par: 0 - " + slider.ToolTip());
    // Neighbouring controller values can round to the same position; stopping here spares the
    // slider's change handling a run for nothing.
    if (target == RemoteLastValue) return;
    // The scale stops one step short of the top: the controller's top value reaches it.
    if (value == 127) target = slider.Max();
    RemoteLastValue = target;
    slider.SetValue(target);
}

char ShortcutCharacter(int key) {
    if (key < 1 || key > 255) return 0;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
    return static_cast<char>(key);
}

void StartSliderGroupDrag(SliderGroupMemory& memory, int groupValue,
                          const std::vector<int>& memberValues) {
    memory.groupValue = groupValue;
    memory.memberValues = memberValues;
}

int SliderGroupDragValue(const SliderGroupMemory& memory, int minimum, int maximum,
                         int groupValueNow, int member) {
    const int remembered = member >= 0 && member < static_cast<int>(memory.memberValues.size())
                               ? memory.memberValues[static_cast<size_t>(member)]
                               : 0;
    // Working from the values at the press keeps the members' distances through the limits: with
    // maximum 127, a member at 120 shows 127 when the group is up 20 and 125 when it comes back to
    // up 5.
    int value = remembered + (groupValueNow - memory.groupValue);
    // std::clamp requires a lower limit no greater than the upper one; with the limits reversed
    // the result is the minimum.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

int CycleSliderValue(int minimum, int maximum, int value) {
    // For 0 to 127 the centre is 63, so repeated clicks go 0, 63, 127 and back to 0, and a click
    // at 50 gives 0.
    int centre = (maximum - minimum) / 2 + minimum;
    if (value == minimum) return centre;
    if (value == maximum) return minimum;
    if (value == centre) return maximum;
    return minimum;
}

}  // namespace qorvane
