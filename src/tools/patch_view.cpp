/*
 * Turns banks held in the editor's memory into the captions and texts the Patch View shows, and
 * prepares the paths and the shown text of the two exports. Entries makes menu entries that carry
 * a caption and a store index, and BankList takes both back, one to title the list and one to find
 * the records. Programs and combinations share these two functions, with a flag choosing the
 * store, the category names and the bank counts. Only the two path functions change the state, by
 * writing a proposed path into the settings.
 */
#include "tools/patch_view.h"

#include "app/app_state.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "tools/export_common.h"

namespace qorvane {

namespace {

// These follow the GM bank's 128 programs, which are numbered from 1, so the kits carry on at 129.
constexpr const char* GmKitLines[] = {"129  GM Kit",   "130  Power Kit", "131  Analog Kit",
                                      "132  Jazz Kit", "133  Brush Kit", "134  Perc Kit",
                                      "135  Dance Kit", "136  Orch Kit"};

// A category name as a list shows it, without the blanks around it.
std::string Trimmed(const std::string& name) {
    // Control characters are blanked first, so that blanks made from them at either end are
    // trimmed as well.
    std::string text = TrimRight(BlankControlCharacters(name));
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

PatchViewList BankList(const AppState& state, const PatchViewBankEntry& entry, bool programs,
                       bool categories) {
    const ModelSetup& m = state.model;
    const auto& store = programs ? state.EditorMemory.ProgramStore
                                 : state.EditorMemory.CombinationStore;
    const auto& names = programs ? state.ProgramCategoryNames : state.CombinationCategoryNames;
    const int byte = programs ? m.ProgramCategoryByte : m.CombinationCategoryByte;
    const bool gm = programs && entry.bank == m.GmBank();
    // The bank letter is the caption's last character: "Program Bank G&M" gives "M" and "Combi
    // Bank EXB-A" gives "A". A change to the menu captions therefore also changes the list
    // headings.
    const std::string last(1, entry.caption.empty() ? ' ' : entry.caption.back());
    const std::string& nl = state.NewLine;

    PatchViewList list;
    list.caption = (programs ? "Patch View - Program Bank " : "Patch View - Combi Bank ") + last;
    std::string& text = list.text;
    text = (programs ? "Program Bank " : "Combination Bank ") + last + nl + nl;
    // A bank index outside the store still gives 128 numbered lines, each made from an empty
    // record.
    const bool inStore = entry.bank >= 0 && entry.bank < static_cast<int>(store.size());
    for (int n = 0; n < 128; ++n) {
        static const Bytes none;
        const Bytes& record = inStore ? store[entry.bank][n] : none;
        text += ThreeDigits(gm ? n + 1 : n) + "  " + ItemName(record);
        const int category = ItemCategory(record, byte);
        // A negative category means there is none to show and must not reach the index into the
        // names.
        if (categories && category >= 0) text += "    [ " + Trimmed(names[category]) + " ]";
        text += nl;
    }
    if (gm)
        for (const char* line : GmKitLines) text += line + nl;
    BlankZeros(text);
    // The cut comes last, after the kit lines, and goes by characters, so it can end the text in
    // the middle of a line.
    if (text.size() > PatchViewListLimit - 1) text.resize(PatchViewListLimit);
    return list;
}

std::vector<PatchViewBankEntry> Entries(const AppState& state, bool programs) {
    const ModelSetup& m = state.model;
    std::vector<PatchViewBankEntry> entries;
    const int count = programs ? m.ProgramBankCount : m.CombinationBankCount;
    const std::string kind = programs ? "Program Bank " : "Combi Bank ";
    // The menu position equals the store index here. The "&" before the letter makes it the menu's
    // shortcut key.
    for (int i = 0; i < count; ++i) entries.push_back({kind + "&" + BankLetter(i), i});
    if (programs) entries.push_back({"Program Bank G&M", m.GmBank()});
    // Expansion programs start one index later than expansion combinations, because index
    // ProgramBankCount is passed over. With 5 ordinary banks of each kind, EXB-A is program bank 6
    // but combination bank 5.
    if (HasExpansionBanks(state))
        for (int j = 0; j < m.ExbBankCount; ++j)
            entries.push_back({kind + "EXB-" + BankLetter(j),
                               programs ? m.ProgramBankCount + 1 + j : m.CombinationBankCount + j});
    return entries;
}

}  // namespace

bool HasExpansionBanks(const AppState& state) {
    return (state.model.ModelCode == 81 || state.model.ModelCode == 82) &&
           state.model.ExbBankCount > 0;
}

bool ExpansionBanksIncluded(const AppState& state) {
    // The tick is kept for the whole run, so the model is tested again: a tick left on has no
    // effect for a model without expansion banks.
    return HasExpansionBanks(state) && state.tools.patchView.IncludeExpansionBanks;
}

std::vector<PatchViewBankEntry> PatchViewProgramEntries(const AppState& state) {
    return Entries(state, true);
}

std::vector<PatchViewBankEntry> PatchViewCombinationEntries(const AppState& state) {
    return Entries(state, false);
}

PatchViewList PatchViewProgramBank(const AppState& state, const PatchViewBankEntry& entry,
                                   bool categories) {
    return BankList(state, entry, true, categories);
}

PatchViewList PatchViewCombinationBank(const AppState& state, const PatchViewBankEntry& entry,
                                       bool categories) {
    return BankList(state, entry, false, categories);
}

std::string PatchViewBankMapLabel(const AppState& state) {
    return state.link.BankSelectMap == 1 ? "(Using DOZI Bank Map)" : "(Using GM Bank Map)";
}

void PrepareCubaseScriptPath(AppState& state) {
    std::string& path = state.settings.CubaseScriptPath;
    // ".txt" alone has 4 characters, so 5 is the shortest path that has a name before the
    // extension.
    if (path.size() >= 5) return;
    ShowMessage(state, "Cubase script should be created in " + state.NewLine +
                           "...\\CubaseXX\\Scripts\\patchnames folder");
    path = state.model.ModelName + ".txt";
}

void PrepareCakewalkFilePath(AppState& state) {
    std::string& path = state.settings.CakewalkFilePath;
    if (path.size() < 4) path = state.model.ModelName + ".ins";
}

std::string ShownExportText(const AppState& state, const std::string& text) {
    // The limit applies to the kept part only: the line break and the "Cut" line are added to the
    // 32000 characters, so the result is longer than that.
    if (text.size() < 32001) return text;
    return text.substr(0, 32000) + state.NewLine + "--------------Cut--------------";
}

}  // namespace qorvane
