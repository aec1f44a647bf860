#pragma once
// The engine of the drum sample chooser `A_Drm_Voice`: the sample list of one bank (ROM, RAM,
// EX) by number or from A to Z, the sound categories of the ROM bank, the bank and tool buttons,
// and choosing a sample for the high or low half of the current key of the current kit. The
// window shows these lists and calls these operations; the loopback of what it sends shows the
// chosen sample on the key editor and the Drum Kits window's grid.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// One sound category: its menu item, caption and first ROM sample (from
// data/drums/drum_voice_categories.tsv).
struct DrumVoiceCategory {
    int item = 0;
    std::string caption;
    int firstSample = 0;
};
const std::vector<DrumVoiceCategory>& DrumVoiceCategories();

// The bank codes the chooser lists.
inline constexpr int DrumVoiceRom = 0;
inline constexpr int DrumVoiceRam = 1;
inline constexpr int DrumVoiceEx = 127;

// The list of the chosen bank in the chosen order (`DrumKitEditing`): by number, the bank's
// names from 0 to its limit; from A to Z, each entry as its name, " [", its four-character
// number field and "]", sorted without regard to case. Unnamed numbers are left out.
std::vector<std::string> DrumVoiceListEntries(const AppState& state);
// "Sort by Number" (0) or "Sort A - Z" (1): the order the list is filled in from now on.
void SortDrumVoiceList(AppState& state, int order);

// The sample number an entry of the list names, in either order; -1 for a text that names none.
int DrumVoiceEntryNumber(const std::string& entry);

// What a bank or tool button asks of the window besides refilling its list.
struct DrumVoiceButtonPress {
    bool refill = false;              // the list is filled again (by number)
    bool instrumentEnabled = false;   // " Instrument" is enabled after the press
    enum class Open { Nothing, SortMenu, SampleFile, CategoryMenu } open = Open::Nothing;
};
// `SSRec`(i): 0 "ROM", 1 "RAM", 5 "EX" choose the bank (the DU variant's EX is bank 127); 2
// "Sort" opens the sort menu; 3 " File" loads a sample name file; 4 " Instrument" opens the
// categories while the bank is ROM. " Instrument" stays enabled only after "ROM".
DrumVoiceButtonPress PressDrumVoiceButton(AppState& state, int i);

// The row of the list (in number order) that shows the category's first sample; the list is
// put in number order first. -1 when no row shows it.
int DrumVoiceCategoryRow(AppState& state, int category);

// A click on an entry of the list: the bank, then the sample number, sent for the chooser's half
// of the current key of the current user kit (nothing for a GM kit, while a refresh runs, or for
// an entry naming no number). True when sent.
bool ChooseDrumVoiceEntry(AppState& state, const std::string& entry);

// The window's caption: "Drum Voice ", the current key's note name, " [HIGH]" or " [LOW]".
std::string DrumVoiceCaption(const AppState& state);

}  // namespace qorvane
