/*
 * Turns the name tables and the chooser's state into a list of drum samples, and turns a picked
 * list text back into a sample number that is sent to the instrument. No list is kept: it is
 * rebuilt from the bank and the sort flag in `state.drums`, which the button, sort and category
 * operations change. An entry's text is the only link back to its number, so the parser must
 * follow both text layouts. A pick leaves as two parameter changes, bank before number, and
 * nothing here writes the kit record.
 */
#include "drums_arp/drum_voice_window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "drums_arp/drum_kit_record.h"
#include "program/multisample_selector.h"

namespace qorvane {

namespace {

// Blank lines, lines starting with '#' and rows without exactly three tab-separated fields are
// skipped. A numeric field that does not start with a number reads as 0.
std::vector<DrumVoiceCategory> ReadCategories() {
    std::vector<DrumVoiceCategory> rows;
    for (const std::string& line : EmbeddedLines("drums/drum_voice_categories.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitTabFields(line);
        if (f.size() != 3) continue;
        rows.push_back({std::atoi(f[0].c_str()), f[1], std::atoi(f[2].c_str())});
    }
    return rows;
}

// The four-character number field of an entry in number order; -1 when it holds no number.
int NumberField(const std::string& field) {
    std::string digits;
    for (char c : field) {
        // Padding spaces are dropped wherever they stand, so "  12" gives 12, while a letter or a
        // minus sign makes the whole field -1.
        if (c == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        digits += c;
    }
    return digits.empty() ? -1 : std::atoi(digits.c_str());
}

std::vector<std::string> EntriesByNumber(const AppState& state, int bank) {
    std::vector<std::string> entries;
    const int limit = SampleLimitAt(state.model.DrumSampleLimits, bank);
    // The limit is itself a valid number, hence `<=`. Skipping unnamed numbers means that a row
    // index is not a sample number.
    for (int n = 0; n <= limit; ++n) {
        const std::string& name = NameAt(state.names.DrumSampleNames, bank, n);
        if (!name.empty()) entries.push_back(name);
    }
    return entries;
}

}  // namespace

const std::vector<DrumVoiceCategory>& DrumVoiceCategories() {
    // Read once, on the first call; the returned reference stays valid and category indexes stay
    // stable afterwards.
    static const std::vector<DrumVoiceCategory> categories = ReadCategories();
    return categories;
}

std::vector<std::string> DrumVoiceListEntries(const AppState& state) {
    std::vector<std::string> entries = EntriesByNumber(state, state.drums.DrumVoiceBank);
    return state.drums.DrumVoiceAlphabetical ? SampleEntriesAlphabetical(entries) : entries;
}

void SortDrumVoiceList(AppState& state, int order) {
    // Only the flag changes here; a list already on screen keeps its order until it is filled
    // again. Values other than 1 mean number order.
    state.drums.DrumVoiceAlphabetical = order == 1;
}

int DrumVoiceEntryNumber(const std::string& entry) {
    // From A to Z the number field stands between the last brackets.
    if (!entry.empty() && entry.back() == ']') {
        const size_t open = entry.rfind(" [");
        // The tail is two characters for " [", four for the number and one for "]", so 7. "Snare
        // [0012]" has 12 characters with " [" at 5: 12 - 5 = 7, and the four characters from 7
        // give 12. A name that merely ends in a bracket of another length falls through to the
        // leading field.
        if (open != std::string::npos && entry.size() - open == 7)
            return NumberField(entry.substr(open + 2, 4));
    }
    return NumberField(entry.substr(0, 4));
}

DrumVoiceButtonPress PressDrumVoiceButton(AppState& state, int i) {
    DrumVoiceButtonPress press;
    press.instrumentEnabled = i == 0;
    switch (i) {
        case 0:
        case 1:
            state.drums.DrumVoiceBank = i == 0 ? DrumVoiceRom : DrumVoiceRam;
            press.refill = true;
            break;
        case 5:
            // Without `DuBuildFlag` the press leaves the bank and the list as they are.
            if (state.DuBuildFlag) {
                state.drums.DrumVoiceBank = DrumVoiceEx;
                press.refill = true;
            }
            break;
        case 2:
            press.open = DrumVoiceButtonPress::Open::SortMenu;
            break;
        case 3:
            press.open = DrumVoiceButtonPress::Open::SampleFile;
            break;
        case 4:
            if (state.drums.DrumVoiceBank == DrumVoiceRom)
                press.open = DrumVoiceButtonPress::Open::CategoryMenu;
            break;
        default:
            break;
    }
    // A bank change always starts in number order, so an earlier A to Z choice does not carry over
    // to the new bank.
    if (press.refill) state.drums.DrumVoiceAlphabetical = false;
    return press;
}

int DrumVoiceCategoryRow(AppState& state, int category) {
    // The order is reset before the index is checked, so even a category out of range leaves the
    // list in number order.
    state.drums.DrumVoiceAlphabetical = false;
    const auto& categories = DrumVoiceCategories();
    if (category < 0 || category >= static_cast<int>(categories.size())) return -1;
    const std::vector<std::string> entries = DrumVoiceListEntries(state);
    // The row has to be searched for because unnamed numbers leave gaps: if number 3 is unnamed,
    // number 4 stands in row 3.
    for (size_t row = 0; row < entries.size(); ++row)
        if (DrumVoiceEntryNumber(entries[row]) == categories[static_cast<size_t>(category)].firstSample)
            return static_cast<int>(row);
    return -1;
}

bool ChooseDrumVoiceEntry(AppState& state, const std::string& entry) {
    const int kit = state.selection.CurrentDrumKit;
    // The target is the number parameter of the chosen half, and the bank parameter is the one
    // just before it: 0 and 1, or 11 and 12.
    const int target = state.drums.DrumVoiceTarget == 12 ? 12 : 1;
    const int number = DrumVoiceEntryNumber(entry);
    if (state.RefreshInProgress || number < 0 || !IsUserDrumKit(state, kit)) return false;
    const int key = state.drums.CurrentDrumKey;
    SendDrumKitParameterChange(state, kit, key, target - 1,
                               ClampDrumParameterValue(target - 1, state.drums.DrumVoiceBank));
    SendDrumKitParameterChange(state, kit, key, target, ClampDrumParameterValue(target, number));
    return true;
}

std::string DrumVoiceCaption(const AppState& state) {
    return "Drum Voice " + FormatNoteName(state.drums.CurrentDrumKey) + " " +
           (state.drums.DrumVoiceTarget == 1 ? "[HIGH]" : "[LOW]");
}

}  // namespace qorvane
