#pragma once
// The engine of the Patch View window: the bank lists it shows (names, optionally categories),
// its bank menus, the bank map label and what it does before and after the two exports.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// What the Patch View keeps for the whole run beside the settings.
struct PatchViewState {
    // "Include EXP Banks": the expansion banks go into the Cubase script (models with them only).
    bool IncludeExpansionBanks = false;
};

// The models with expansion banks, where "Include EXP Banks" is offered.
bool HasExpansionBanks(const AppState& state);
// The expansion banks go into the script: offered and ticked.
bool ExpansionBanksIncluded(const AppState& state);

// One entry of the "&Programs" or "&Combinations" menu.
struct PatchViewBankEntry {
    std::string caption;  // "Program Bank &A", "Program Bank G&M", "Combi Bank EXB-A"
    int bank;             // index into the store
};
std::vector<PatchViewBankEntry> PatchViewProgramEntries(const AppState& state);
std::vector<PatchViewBankEntry> PatchViewCombinationEntries(const AppState& state);

// A listed bank: the window caption and the text (heading, an empty line, then one line per
// item: number, two blanks, name and, with `categories`, "    [ " + category + " ]"). Every line
// ends in NewLine; zero bytes are blanks; the text stops at 60000 characters.
struct PatchViewList {
    std::string caption;
    std::string text;
};
PatchViewList PatchViewProgramBank(const AppState& state, const PatchViewBankEntry& entry,
                                   bool categories);
PatchViewList PatchViewCombinationBank(const AppState& state, const PatchViewBankEntry& entry,
                                       bool categories);

inline constexpr size_t PatchViewListLimit = 60000;

// "(Using DOZI Bank Map)" or "(Using GM Bank Map)".
std::string PatchViewBankMapLabel(const AppState& state);

// Before the script's save dialog: a path of fewer than 5 characters is no script's path; the
// user is told where scripts belong and the model name + ".txt" is proposed.
void PrepareCubaseScriptPath(AppState& state);
// Before the instrument file's save dialog: a path of fewer than 4 characters becomes the model
// name + ".ins", without a message.
void PrepareCakewalkFilePath(AppState& state);

// What the text box shows of a written export: a text of 32001 characters or more is cut to 32000
// and ends in NewLine + the "Cut" line.
std::string ShownExportText(const AppState& state, const std::string& text);

}  // namespace qorvane
