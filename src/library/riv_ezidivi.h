#pragma once
// The engine of the RIV Ezidivi window (`Cnt_PCG`): what its five lists show of the loaded PCG
// image, the bank panels, opening a file, the states of its menus, and copying, pasting and
// auditioning list lines through the clipboards. The window shows these and turns its events
// into these calls; the changes, saves and sends of the image are pcg_editing.h.
#include <string>
#include <vector>

#include "core/bytes.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;

// The lists by their index in the window.
enum PcgListIndex : int {
    PcgProgramList = 0,
    PcgCombinationList = 1,
    PcgDrumKitList = 2,
    PcgPatternList = 3,
    PcgGlobalList = 4,
};
inline constexpr int PcgListCount = 5;

// The panel buttons on the window's bar, left to right.
enum PcgPanelIndex : int {
    PcgFilePanel = 0,
    PcgProgramPanel = 1,
    PcgCombinationPanel = 2,
    PcgDrumKitPanel = 3,
    PcgPatternPanel = 4,
    PcgGlobalPanel = 5,
};

// ---- Opening a file ----
// A file chosen in the open dialog, read whole and opened as the image. An empty file, one that
// cannot be read and one the reader refuses are told in one box each, and leave the image as it
// was; the banks and chunks of a taken file beyond the window's slots are named. True when the
// file was taken.
bool OpenPcgFile(AppState& state, const std::string& path);
// "Load PCG File": an image changed since it was opened or saved whole is let go first with the
// save question (`OfferPcgFileBeforeReplace`, its "Save" through `chooseSaveName`); after
// "Cancel", or a save that did not happen, the image stays as it was and no dialog opens. Then the
// file `chooseOpenName` gives is opened (`OpenPcgFile`). True when a file was taken.
bool LoadPcgFile(AppState& state, const FileNameChooser& chooseSaveName,
                 const FileNameChooser& chooseOpenName);
// "RIV Ezidivi -" followed by the path of the file last taken.
std::string PcgWindowCaption(const std::string& path);
// How many bank panels the image gives: the larger of its program and combination bank counts.
int PcgBankPanelCount(const AppState& state);

// ---- Lists ----
struct PcgListContent {
    bool shown = false;  // a list of a part the image lacks stays hidden
    std::vector<std::string> lines;
};
// The list of `list` for the selected bank: "000 NAME" lines of the bank's 128 programs or
// combinations, "00 NAME" lines of every kit of every chunk (running numbers), "000 NAME" lines
// of every pattern, and the global list's two headings and 16 + 16 category names.
PcgListContent PcgListLines(const AppState& state, int list);

// Bank panel `bank`: false, after telling the user, without a file; else the selected bank.
bool SelectPcgBank(AppState& state, int bank);
// The captions of the program and combination frames for the selected bank, with what a bank
// stored short holds ("Program Bank A: 60 of 128 programs").
std::string PcgProgramFrameCaption(const AppState& state);
std::string PcgCombinationFrameCaption(const AppState& state);

// ---- Menus ----
// The entries a panel's menu enables before it pops up.
struct PcgMenuState {
    bool load = false;    // "&Load Bank", "Load from &File", "&Insert Current Global"
    bool save = false;    // "&Save As Bank", "&Save", "&Save PCG File"
    bool send = false;    // "Send To", "Send to ... Bank", "Send to &Dirodu"
    // The program and combination menus' "&Load Bank", "&Save As Bank" and "Send To", with why
    // they are off for a bank stored short ("Send To (holds only 60 programs: ...)"); those
    // entries are on exactly while the selected bank is in the file whole.
    std::string loadBankCaption;
    std::string saveBankCaption;
    std::string sendToCaption;
};
PcgMenuState PcgPanelMenuState(const AppState& state, int panel);

// ---- The lists' pop-up ----
struct PcgPopupMenu {
    std::string copyCaption;
    std::string pasteCaption;
    bool pasteEnabled = false;
};
// The pop-up of `list` with these lines selected, in order (the pattern list: the current line),
// for a paste from line `row`. Paste is off, and says why, where the clipboard's items would
// reach past the records of a bank stored short ("&Paste Prog A3 (holds only 60 programs:
// nothing can be pasted after 059)").
PcgPopupMenu PcgListPopup(const AppState& state, int list, int row,
                          const std::vector<std::string>& selectedLines);
// Copies the records of `rows` (rising) of `list` into its clipboard, as one range. A line whose
// record cannot be read whole is skipped (else the clipboard would store the item being
// edited). Returns the number of items copied.
int CopyPcgLines(AppState& state, int list, const std::vector<int>& rows);
// Pastes the list's clipboard from line `row` on (programs and combinations: as many as fit
// below 128; a kit or a pattern: one). A bank stored short takes all the items or none: a paste
// that would reach past its records writes nothing and says why in one box. True when something
// was written; the list then shows the new names.
bool PastePcgLines(AppState& state, int list, int row);

// ---- Audition ----
// A click on program line `line`: the program becomes the current program and is sent as such,
// in the Program modes only. True when sent.
bool AuditionPcgProgram(AppState& state, int line);

}  // namespace qorvane
