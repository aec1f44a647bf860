#pragma once
// The system's own clipboards, one per kind of item, shared by every window that copies or pastes
// that kind. They hold raw records (the desktop's clipboard is not used), start empty, live for
// the whole run and are never emptied: a later copy overwrites. Programs, combinations and drum
// kits keep a list of items (a range of rows copied at once); the other kinds keep one item.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// The list clipboards have slots 0..600. A copy never writes past the last slot: a slot beyond
// it, or a range longer than the slots, is refused whole with a message.
inline constexpr int ClipboardSlotCount = 601;

// What the list clipboards share: the number of items of the last copy and the present flag
// (-1 once anything was copied, 0 before). Slots at and beyond `count` are left over from
// earlier copies and are not used.
struct ListClipboardState {
    int count = 0;
    int present = 0;
};

struct ProgramClipboardState : ListClipboardState {
    std::vector<Bytes> items = std::vector<Bytes>(ClipboardSlotCount);
};

// One copied combination and, for each timbre 0-7, the program that came with it in a
// combination bundle (empty when none came).
struct CombinationClipboardItem {
    Bytes record;
    std::array<Bytes, 8> programs{};
};

struct CombinationClipboardState : ListClipboardState {
    std::vector<CombinationClipboardItem> items =
        std::vector<CombinationClipboardItem>(ClipboardSlotCount);
};

struct DrumKitClipboardState : ListClipboardState {
    std::vector<Bytes> items = std::vector<Bytes>(ClipboardSlotCount);
};

struct PatternClipboardState {
    Bytes record;
    std::string name;  // the pattern's first 16 characters
    int present = 0;
};

struct DrumSoundClipboardState {
    Bytes record;            // a 32-byte drum key and its 80-character label
    std::string sampleText;  // the drum key's samples as the drum windows show them
    int present = 0;
};

struct EffectClipboardState {
    Bytes record;         // an effect file: the 20-byte block and its 80-character caption
    std::string caption;  // the record from its 21st character on
    int present = 0;
};

struct Clipboards {
    ProgramClipboardState ProgramClipboard;
    CombinationClipboardState CombinationClipboard;
    DrumKitClipboardState DrumKitClipboard;
    PatternClipboardState PatternClipboard;
    DrumSoundClipboardState DrumSoundClipboard;
    EffectClipboardState EffectClipboard;
};

// Program slot n = the record when it has the program record length; any other string (callers
// pass an empty one to mean the program being edited) stores the program built from the edit
// buffer instead. False, with nothing changed, when the slot lies outside the clipboard or no
// whole program could be had.
bool CopyProgramToClipboard(CoreState& state, const Bytes& record, int slot);
// Combination slot n: a record of the combination length is stored as it is; a shorter string
// stores the combination being edited; a longer one is a combination bundle, whose first record
// and timbre programs are stored. The slot's timbre programs are emptied first.
bool CopyCombinationToClipboard(CoreState& state, const Bytes& record, int slot);
// Drum kit slot n, only for a string of exactly the drum kit length; others change nothing.
bool CopyDrumKitToClipboard(CoreState& state, const Bytes& record, int slot);

// A range of rows copied at once into slots 0, 1, 2 ...; a range longer than the clipboard's
// slots is refused whole, with a message, and leaves the clipboard as it was. Returns the number
// of items stored.
int CopyProgramsToClipboard(CoreState& state, const std::vector<Bytes>& records);
int CopyCombinationsToClipboard(CoreState& state, const std::vector<Bytes>& records);
int CopyDrumKitsToClipboard(CoreState& state, const std::vector<Bytes>& records);

void CopyArpPatternToClipboard(CoreState& state, const Bytes& record);
void CopyDrumSoundToClipboard(CoreState& state, const Bytes& record);
void CopyEffectToClipboard(CoreState& state, const Bytes& effectFile);

// The text that follows "&Paste", "&Paste:" or "Paste" in the paste menus: empty while nothing
// was copied; with `rangeFlag` -1 and more than one item, " " + first name + "..." + last name;
// otherwise " " + the first name (names trimmed of blanks).
std::string ProgramClipboardCaption(const CoreState& state, int rangeFlag);
std::string CombinationClipboardCaption(const CoreState& state, int rangeFlag);
std::string DrumKitClipboardCaption(const CoreState& state, int rangeFlag);

// Slot 0, sent as the current program (combination), which the loopback shows in the editor;
// the empty string, with nothing sent, while the clipboard is empty.
Bytes PasteProgram(CoreState& state);
Bytes PasteCombination(CoreState& state);

// The items of the last copy, items 0 to count - 1, as the libraries and bank windows paste them.
std::vector<Bytes> ProgramClipboardItems(const CoreState& state);
std::vector<CombinationClipboardItem> CombinationClipboardItems(const CoreState& state);
std::vector<Bytes> DrumKitClipboardItems(const CoreState& state);

}  // namespace qorvane
