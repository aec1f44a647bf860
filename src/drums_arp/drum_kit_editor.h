#pragma once
// The drum kit editor's engine: applying a drum parameter change (looped back or received) to
// the store and the windows, showing the current kit and the current key, selecting a key,
// pasting a copied key, and what the key editor's controls send. The windows (the key editor
// `ZodovoVU_Drm` and the Drum Kits window `BANKS_Drm`) hear what to show through the editors'
// change notifications (program_editor_events.h), addressed to `EditorView::DrumKeyEditor` and
// `EditorView::DrumKitsWindow`:
//   key editor: "DrmV"/"DrmH" p (slider value and the caption of "DrmP" p), "DrmS" p (picture),
//               "DrmP" 1 and 12 (sample texts), "KeyP" (the key selector, which carries the piano
//               mark), "KeyL" (note name), "HSlider1" (audition octave shift), "ZodovoVU_Drm"
//               (enabled);
//   kits window: "Desc" (the kit's name), "RKGrid" (the current row as a Value; the sample text
//               of key k as a Caption of index k whose value is the column, 2 high, 3 low).
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The switch pictures of the key editor (off, on).
inline constexpr int DrumSwitchPictures = 119;
// The key selector and the piano of the key editor reach from A0 to C8.
inline constexpr int DrumKeySelectorLowest = 21;
inline constexpr int DrumKeySelectorHighest = 108;

// The 6-byte payload of a 53h message (kit, key, 00, parameter, high, low): shown on the key
// editor when it names the current kit, then written into the store. A kit beyond the last GM
// kit, a key beyond 127 or a parameter beyond 31 changes nothing.
void ApplyDrumParameterChange(AppState& state, const Bytes& payload);

// Update_Drm: shows one applied change. A change for another kit than the current one is not
// shown; one for another key of the current kit first selects that key.
void Update_Drm(AppState& state, int kit, int key, int parameter, int high, int low);

// Shows the current kit: a user kit of the wrong length becomes the blank kit first (a GM kit
// without a record is shown blank and left as it is), every key's sample texts go to the grid,
// the name to "Desc", and the current key to the key editor.
void ShowDrumKit(AppState& state);

// Show_Drum: every parameter of a 32-byte key on the key editor, the note name of the current
// key and the audition octave. Controls move without sending.
void Show_Drum(AppState& state, const Bytes& key);
// Up_KeyP: the key selector and piano mark go to `key`; keys outside 21..108 change nothing.
void Up_KeyP(AppState& state, int key);
// Select_Drum: `key` becomes the `CurrentDrumKey`; the grid row, the key editor and the key
// selector show it. Nothing is sent.
void SelectDrumKey(AppState& state, int key);

// Pastes a 32-byte key into the current key of the current user kit and sends it: the high and
// low sample bank and number (parameters 0, 1, 11, 12), the eight switches, then every slider
// whose position changes, each as a drum parameter change. Every value is first held inside its
// parameter's range, and the key is stored as it was sent. On a GM kit the user is told and
// nothing changes; a record of another length is ignored.
void PasteDrumKey(AppState& state, const Bytes& key);

// What the key editor's controls do (nothing while `RefreshInProgress` is set).
// A slider moved or released: its value, for the current kit and key.
void SendDrumKeyParameter(AppState& state, int parameter, int value);
// A switch clicked: 0 when it shows on, else 1.
void ClickDrumSwitch(AppState& state, int parameter, bool shownOn);
// The value label of a sample opens the sample chooser for that half (parameter 1 or 12).
void OpenDrumVoiceChooser(AppState& state, int parameter);
// The key selector or the piano chose a key: it becomes the current key and is shown.
void ChooseDrumKey(AppState& state, int key);
// The audition pad (or the grid's play column) plays key + 12 x the audition octave shift as a
// note-on; a note outside 0..127 is not sent.
void AuditionDrumKey(AppState& state, int key);
// The right button released over a piano key: its note-off.
void ReleaseDrumKeyNote(AppState& state, int key);
// The audition octave slider (-2..+1).
void SetAuditionOctaveShift(AppState& state, int shift);

// The value text of a parameter's label: the number, or the pan or bus text.
std::string DrumValueText(int parameter, int value);

// Fills the hooks the rest of the system calls: the drum applier of the parameter queue and the
// loopback, `ShowDrumKit` and `DrumKeySampleNames`.
void ConnectDrumKitEditor(AppState& state);

}  // namespace qorvane
