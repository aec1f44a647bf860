#pragma once
// The engine of the Drum Kits window `BANKS_Drm`: the kit list, choosing and renaming a kit, the
// grid's cells, the File, Edit and Midi menus (what each entry shows and does) and the offer to
// send a replaced kit. The window only lays out its controls and calls these; what it shows of a
// kit reaches it through the editors' notifications (see drum_kit_editor.h).
//
// GM kits are the instrument's own: they are shown and can be copied from, but nothing here
// changes one (renaming, loading a single kit, pasting, choosing a sample do nothing for them).
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The kit list of "BANK INT" (0: the user kits) or "BANK GM" (1: the GM kits), by their names.
std::vector<std::string> DrumKitListEntries(const AppState& state, int tag);
// A click on "BANK INT" or "BANK GM": the list is refilled with that half; a second click on the
// same button hides it, the other button's click keeps it open. Returns whether it is shown.
bool PressDrumKitListButton(AppState& state, int tag);
// The entry of the open list that names the `CurrentDrumKit`; -1 where the list holds it not.
int DrumKitListEntryInUse(const AppState& state);
// A click on entry `index` of the open list: that kit becomes the `CurrentDrumKit` and is shown,
// the current program's drum kit parameter follows (so the instrument plays it), the key editor
// is enabled for a user kit only, and a user kit is asked of the instrument. The list hides.
void ChooseDrumKitFromList(AppState& state, int index);

// The window became active: the instrument goes to Global mode, where it edits its drum kits,
// unless it was told so last.
void DrumKitsWindowActivated(AppState& state);
// The window was left by its exit image (`toProgramEdit`: back to the Program window laid out
// for program edit), File > Exit or its close box: the instrument leaves Global mode for the mode
// in force again. A mode switch on the way back has told it already.
void DrumKitsWindowLeft(AppState& state, bool toProgramEdit);

// The rename box's text: the name without its kit number.
std::string DrumKitRenameText(const AppState& state);
// The text, blank-padded or cut to 16 characters, becomes the current user kit's name and is
// shown; nothing is sent (the name travels with the next kit dump). GM kits keep their name.
void RenameCurrentDrumKit(AppState& state, const std::string& text);

// A grid cell entered (not while a refresh runs; row -1 ignored): column 4 plays the key,
// any other column makes it the current key.
void EnterDrumKitGridCell(AppState& state, int row, int column);

// ---- File menu ----
// "Save &Current Drum Kit": the current kit's 4112-byte record into `path` through the one
// writer. False when nothing was written.
bool SaveCurrentDrumKit(AppState& state, const std::string& path);
// "Load &Single Drum Kit" may load only into a user kit.
bool CanLoadSingleDrumKit(const AppState& state);
// "&Load Drum Kit Bank": the user kits of a bank file, raw (the kits joined) or as a System
// Exclusive dump of all kits; nothing for a file of any other length or framing (`refusal`
// then says why in one line).
std::optional<Bytes> ReadDrumKitBankFile(const AppState& state, const std::string& path,
                                         std::string* refusal = nullptr);
// Reads and stores a bank file into every user kit at once and makes it the kit bank's file
// name; refused (after telling the user) with every kit left as it was. True when stored.
bool LoadDrumKitBankFile(AppState& state, const std::string& path);
// After a bank was loaded: the current kit is shown and the user is asked whether to send all
// kits; yes opens the Transmit window on the drum kits job.
void OfferLoadedDrumKitBank(AppState& state);

// ---- Edit menu ----
struct DrumKitsEditMenu {
    std::string copyCaption, pasteCaption, copyKitCaption, pasteKitCaption;
    bool paste = false, copyKit = false, pasteKit = false, copyFromRom = false;
    // The "Copy From ROM Kit" items: the GM kits' names; an item is disabled when its kit has no
    // record (its factory file is not there), so copying it cannot blank a user kit.
    std::vector<std::string> romCaptions;
    std::vector<bool> romEnabled;
};
DrumKitsEditMenu PlanDrumKitsEditMenu(const AppState& state);
void CopyCurrentDrumSound(AppState& state);
void PasteCopiedDrumSound(AppState& state);
void CopyCurrentDrumKit(AppState& state);
// Slot 0 of the kit clipboard over the current user kit, then the offer to send it.
void PasteCopiedDrumKit(AppState& state);
// GM kit `LastUserKit` + 1 + `item` over the current user kit, then the offer to send it.
void CopyFromRomDrumKit(AppState& state, int item);
// The kit just replaced is shown and offered for sending ("Send Drum Kit ... to ...?"); yes
// sends it as a kit dump (with loopback), no leaves it changed in the store only.
void OfferReplacedDrumKit(AppState& state);

// ---- Midi menu ----
struct DrumKitsMidiMenu {
    std::string transmitCurrentCaption;
    bool currentKitItems = false;  // "&Receive Current Drum Kit" and the transmit entry
};
DrumKitsMidiMenu PlanDrumKitsMidiMenu(const AppState& state);
// Receive job 269 and transmit job 82: every user kit.
void ReceiveAllRamDrumKits(AppState& state);
void TransmitAllRamDrumKits(AppState& state);
// The current user kit asked of or sent to the instrument.
void ReceiveCurrentDrumKit(AppState& state);
void TransmitCurrentDrumKit(AppState& state);

}  // namespace qorvane
