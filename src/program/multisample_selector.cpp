/*
 * Builds the texts a multisample list shows, turns a chosen text back into its number and sends
 * bank and number for the selected oscillator. Both list forms carry the number inside the text,
 * because gaps and sorting make the position in the list useless as a number.
 * MultisampleNumberOfEntry must therefore be told which form it is given.
 */
#include "program/multisample_selector.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"

namespace qorvane {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string Lowered(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The leading decimal number of a text, blanks before it skipped; -1 when there is none.
int LeadingNumber(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // The check after each digit stops a long run of digits before the int could overflow;
        // such a text counts as having no number.
        value = value * 10 + (text[i] - '0');
        if (value > 99999) return -1;
    }
    return value;
}

}  // namespace

// If number 1 has no name, the entry at index 1 is the one of number 2. A negative limit gives an
// empty list.
std::vector<std::string> MultisampleListByNumber(const AppState& state, int bank) {
    std::vector<std::string> entries;
    const int highest = SampleLimitAt(state.model.MultisampleLimits, bank);
    for (int n = 0; n <= highest; ++n) {
        const std::string& entry = NameAt(state.names.MultisampleNames, bank, n);
        if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> MultisampleListAlphabetical(const AppState& state, int bank) {
    return SampleEntriesAlphabetical(MultisampleListByNumber(state, bank));
}

// The number is part of the compared text, so entries with equal names stay in number order:
// "Piano [003 ]" comes before "Piano [010 ]".
std::vector<std::string> SampleEntriesAlphabetical(const std::vector<std::string>& byNumber) {
    std::vector<std::string> entries;
    for (const std::string& entry : byNumber) {
        const std::string name = entry.size() > 4 ? entry.substr(4) : std::string();
        entries.push_back(name + " [" + entry.substr(0, 4) + "]");
    }
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
    return entries;
}

int MultisampleNumberOfEntry(const std::string& entry, bool alphabetical) {
    if (!alphabetical) return LeadingNumber(entry.substr(0, 4));
    // The last bracket is searched for because a name may contain one itself. From "A.Piano [012
    // ]" the text "012 ]" is left, and reading stops at the blank with 12.
    const size_t open = entry.rfind('[');
    if (open == std::string::npos) return -1;
    return LeadingNumber(entry.substr(open + 1));
}

void PickMultisample(AppState& state, int bankShown, int number) {
    const MultisampleTarget& t = state.program.MultisampleSelectorTarget;
    SendProgramParameter(state, ModeProgramEdit, t.page, t.parameter - 1, bankShown);
    SendProgramParameter(state, ModeProgramEdit, t.page, t.parameter, number);
}

std::string MultisampleSelectorCaption(const MultisampleTarget& target) {
    return "Oscillator " + std::string(target.page == 15 ? "2" : "1") + " Multisound " +
           (target.parameter == 1 ? "[HIGH]" : "[LOW]");
}

// The table is read once, at the first call, and the reference stays valid afterwards. Lines
// without a tab are skipped, and a second field that does not begin with a number gives -1.
const std::vector<InstrumentJump>& InstrumentJumpTable() {
    static const std::vector<InstrumentJump> table = [] {
        std::vector<InstrumentJump> rows;
        for (const std::string& line : EmbeddedLines("program/instrument_categories.tsv")) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            rows.push_back({line.substr(0, tab), LeadingNumber(line.substr(tab + 1))});
        }
        return rows;
    }();
    return table;
}

}  // namespace qorvane
