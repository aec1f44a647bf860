/*
 * Builds the Cubase patch-name script as one string and writes it to the path in the settings.
 * `BuildCubaseScript` puts a header first, then groups by bank or by category as the settings
 * choose, then the drum kits and the end mark. Bank groups print each bank in number order, while
 * category groups first sort the items of the banks into sixteen lists and print those. Both read
 * the same stores and use `Entry` for the bracketed numbers, so an item is called up alike in
 * either grouping. A hook lets other code have the script written again.
 */
#include "tools/cubase_script.h"

#include <array>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "tools/export_common.h"
#include "tools/patch_view.h"

namespace qorvane {

namespace {

constexpr const char* WebAddress = "www.sondrel.example";

// The General MIDI drum kits: program numbers and names, under MSB 62.
struct GmDrumKit {
    // Sent as the program number, so it must stay apart from the count in the name: "01  ROOM Kit"
    // is program 10.
    int program;
    const char* name;
};
constexpr std::array<GmDrumKit, 9> GmDrumKits{{{0, "00  STANDART Kit"},
                                               {10, "01  ROOM Kit"},
                                               {16, "02  POWER Kit"},
                                               {24, "03  ELECTRONIC Kit"},
                                               {25, "04  ANALOG Kit"},
                                               {32, "05  JAZZ Kit"},
                                               {40, "06  BRUSH Kit"},
                                               {48, "07  ORCHESTRA Kit"},
                                               {56, "08  SFX Kit"}}};

// Gives, for example, "[p3, 5, 63, 0] " with the closing blank, so the caller can append the item
// text directly. The level says how deep the entry sits: "p3" below a "[g2]" sub-group, "p2"
// directly below a "[g1]" group.
std::string Entry(const char* level, int program, int msb, int lsb) {
    return std::string("[") + level + ", " + std::to_string(program) + ", " +
           std::to_string(msb) + ", " + std::to_string(lsb) + "] ";
}

// The 128 item texts of a bank ("000  " + name).
std::vector<std::string> BankItems(const std::vector<Bytes>& bank) {
    std::vector<std::string> items;
    items.reserve(128);
    for (int n = 0; n < 128; ++n) items.push_back(ThreeDigits(n) + "  " + ItemName(bank[n]));
    return items;
}

// One bank group per internal bank, then the expansion banks when they are included.
std::string BankGroups(AppState& state, bool programs) {
    const ModelSetup& m = state.model;
    const auto& store = programs ? state.EditorMemory.ProgramStore
                                 : state.EditorMemory.CombinationStore;
    const int count = programs ? m.ProgramBankCount : m.CombinationBankCount;
    const std::string kind = programs ? "Programs" : "Combinations";
    std::string text = "[mode] " + kind + state.NewLine;
    // The bank's index doubles as its bank select LSB, and the store must hold at least `count`
    // banks.
    for (int i = 0; i < count; ++i)
        text += CubaseBankGroup(state, kind + " " + BankLetter(i), BankLetter(i),
                                ScriptBankMsb(state), i, BankItems(store[i]));
    if (ExpansionBanksIncluded(state))
        text += programs ? CubaseExbProgramGroups(state) : CubaseExbCombinationGroups(state);
    return text;
}

std::string ExbGroups(AppState& state, bool programs) {
    const ModelSetup& m = state.model;
    const auto& store = programs ? state.EditorMemory.ProgramStore
                                 : state.EditorMemory.CombinationStore;
    // The program store has one more bank between the internal and the expansion banks, so
    // programs start one index later than combinations do.
    const int first = programs ? m.ProgramBankCount + 1 : m.CombinationBankCount;
    const std::string kind = programs ? "Programs EXP-" : "Combinations EXP-";
    std::string text = state.NewLine;
    for (int j = 0; j < m.ExbBankCount; ++j) {
        const int bank = first + j;
        // The model may count more expansion banks than the store holds; stopping here keeps the
        // index in range.
        if (bank >= static_cast<int>(store.size())) break;
        // Expansion banks are numbered from LSB 8 whatever their place in the store: the first is
        // 8, the second 9.
        text += CubaseBankGroup(state, kind + BankLetter(j), "x" + BankLetter(j),
                                ScriptBankMsb(state), 8 + j, BankItems(store[bank]));
    }
    return text;
}

// Files the entries of a bank under the categories of its records; a cell with no record is
// filed nowhere. The shown numbers start at `firstNumber` (1 in the General MIDI bank).
void FileBank(std::array<std::vector<std::string>, 16>& lists, const std::vector<Bytes>& bank,
              int categoryByte, int msb, int lsb, const std::string& label, int firstNumber) {
    for (int n = 0; n < 128; ++n) {
        // A negative category means there is no record to file. Any other value is used as an
        // index into the sixteen lists and so must be below 16.
        const int category = ItemCategory(bank[n], categoryByte);
        if (category < 0) continue;
        // Only the shown number moves with `firstNumber`; the program number in the brackets stays
        // zero-based. In the General MIDI bank, n = 0 gives "[p2, 0, 56, 0] GM001" and the name.
        lists[category].push_back(Entry("p2", n, msb, lsb) + label + ThreeDigits(n + firstNumber) +
                                  "  " + ItemName(bank[n]));
    }
}

// Collects first and prints afterwards, because one category draws from many banks. Within a
// category the entries keep the filing order: internal banks, General MIDI for programs, then
// expansion banks.
std::string CategoryGroups(AppState& state, bool programs) {
    const ModelSetup& m = state.model;
    const SynthMemory& memory = state.EditorMemory;
    const auto& store = programs ? memory.ProgramStore : memory.CombinationStore;
    const int byte = programs ? m.ProgramCategoryByte : m.CombinationCategoryByte;
    const int msb = ScriptBankMsb(state);
    std::array<std::vector<std::string>, 16> lists;
    const int count = programs ? m.ProgramBankCount : m.CombinationBankCount;
    for (int i = 0; i < count; ++i) FileBank(lists, store[i], byte, msb, i, BankLetter(i), 0);
    // Called up with MSB 56 whichever bank map is set, unlike the other banks, which take `msb`.
    if (programs) FileBank(lists, store[m.GmBank()], byte, 56, 0, "GM", 1);
    if (ExpansionBanksIncluded(state)) {
        const int first = programs ? m.ProgramBankCount + 1 : m.CombinationBankCount;
        // Tests the store's size as well as the bank count, for the same reason as in `ExbGroups`.
        for (int j = 0; j < m.ExbBankCount && first + j < static_cast<int>(store.size()); ++j)
            FileBank(lists, store[first + j], byte, msb, 8 + j, "x" + BankLetter(j), 0);
    }
    const auto& names = programs ? state.ProgramCategoryNames : state.CombinationCategoryNames;
    const std::string kind = programs ? "Programs" : "Combinations";
    const std::string groupLine = programs ? "[g1] " : "[g1]        ";
    std::string text = "[mode] " + kind + state.NewLine;
    for (int c = 0; c < 16; ++c) {
        text += groupLine + PrintableText(names[c]) + state.NewLine;
        std::vector<std::string>& list = lists[c];
        if (static_cast<int>(list.size()) >= CubaseCategoryEntryLimit) {
            // The busy pointer is taken off while the user has a message to answer, and put back
            // for the rest of the build.
            Hooks::Call(state.hooks.SetBusyPointer, state, false);
            ShowMessage(state, "Warning: " + state.NewLine + "There are " +
                                   std::to_string(list.size()) + " " + kind + " in - " +
                                   Utf8Name(TrimRight(names[c])) + " -  category!");
            Hooks::Call(state.hooks.SetBusyPointer, state, true);
            // Cut only after the message is made, so the user is told the full number of entries.
            // `list` is a reference, so the loop below sees the shortened list.
            list.resize(CubaseCategoryEntryLimit);
        }
        for (const std::string& entry : list) text += entry + state.NewLine;
    }
    return text;
}

}  // namespace

// Only map number 1 gives 0; every other setting gives 63.
int ScriptBankMsb(const AppState& state) { return state.link.BankSelectMap == 1 ? 0 : 63; }

// Ends after "[define patchnames]" and an empty line, so the first "[mode]" or "[g1]" line can
// follow directly.
std::string CubaseScriptHeader(const AppState& state) {
    const std::string& nl = state.NewLine;
    return "[cubase parse file]" + nl + "[parser version 0001]" + nl + nl +
           "[creators first name]Veloquin " + state.ApplicationTitle + nl +
           "[creators last name]" + WebAddress + nl + "[device manufacturer]Dozi" + nl +
           "[device name]" + state.model.ModelName + nl + "[script name]" +
           state.model.ModelName + nl + "[script version]version 1.03" + nl + nl +
           "[define patchnames]" + nl + nl;
}

std::string CubaseBankGroup(const AppState& state, const std::string& groupName,
                            const std::string& label, int msb, int lsb,
                            const std::vector<std::string>& items) {
    const std::string& nl = state.NewLine;
    std::string text = "[g1] " + groupName + nl;
    for (int part = 0; part < 4; ++part) {
        // The ranges in the sub-group titles count from 1, but the entries count from 0: part 1 of
        // bank A is titled "A:033 - A:064" and holds programs 32..63.
        text += std::string(part == 0 ? "[g2]        " : "[g2] ") + label + ":" +
                ThreeDigits(part * 32 + 1) + " - " + label + ":" + ThreeDigits(part * 32 + 32) + nl;
        // Runs to 32 entries even when `items` is shorter; an entry without an item shows just its
        // label.
        for (int n = part * 32; n < part * 32 + 32; ++n)
            text += Entry("p3", n, msb, lsb) + label +
                    (n < static_cast<int>(items.size()) ? items[n] : std::string()) + nl;
    }
    // Done once on the finished group, so that the item names are covered along with the rest.
    BlankZeros(text);
    return text;
}

std::string CubaseCombinationBankGroups(AppState& state) { return BankGroups(state, false); }
std::string CubaseProgramBankGroups(AppState& state) { return BankGroups(state, true); }
std::string CubaseExbCombinationGroups(AppState& state) { return ExbGroups(state, false); }
std::string CubaseExbProgramGroups(AppState& state) { return ExbGroups(state, true); }

// Has the layout of `CubaseBankGroup` but its own labels: the titles say "G:", the entries "GM:",
// and the entry numbers count from 1. The names come from the fixed table, not from the records.
std::string CubaseGmBankGroup(const AppState& state) {
    const std::string& nl = state.NewLine;
    const std::vector<std::string>& names = GmProgramShortNames();
    std::string text = "[g1]        Programs GM 1" + nl;
    for (int part = 0; part < 4; ++part) {
        text += std::string(part == 0 ? "[g2]     " : "[g2] ") + "G:" + ThreeDigits(part * 32 + 1) +
                " - G:" + ThreeDigits(part * 32 + 32) + nl;
        for (int n = part * 32; n < part * 32 + 32; ++n)
            text += Entry("p3", n, 56, 0) + "GM:" + ThreeDigits(n + 1) + " " +
                    (n < static_cast<int>(names.size()) ? names[n] : std::string()) + nl;
    }
    return text;
}

std::string CubaseCombinationCategoryGroups(AppState& state) {
    return CategoryGroups(state, false);
}
std::string CubaseProgramCategoryGroups(AppState& state) { return CategoryGroups(state, true); }

std::string CubaseGmDrumKitGroup(const AppState& state) {
    std::string text = "[g1] GM DRUM KITS" + state.NewLine;
    for (const GmDrumKit& kit : GmDrumKits)
        text += Entry("p2", kit.program, 62, 0) + kit.name + state.NewLine;
    return text;
}

// Grouping 0 writes banks and 1 writes categories; with another value only the header, the drum
// kits and the end mark are written. The General MIDI bank needs its own call just for grouping 0,
// since the category lists already take it in.
std::string BuildCubaseScript(AppState& state) {
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    std::string text = CubaseScriptHeader(state);
    if (state.settings.ExportGrouping == 0)
        text += CubaseCombinationBankGroups(state) + CubaseProgramBankGroups(state) +
                CubaseGmBankGroup(state);
    else if (state.settings.ExportGrouping == 1)
        text += CubaseCombinationCategoryGroups(state) + CubaseProgramCategoryGroups(state);
    text += CubaseGmDrumKitGroup(state) + "[end]" + state.NewLine;
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    return text;
}

std::string WriteCubaseScript(AppState& state) {
    std::string text = BuildCubaseScript(state);
    WriteSequencerExport(state, state.settings.CubaseScriptPath, text,
                         "Cubase script created in: ",
                         "Use PatchView's File Menu to set new path to Cubase script");
    return text;
}

void ConnectCubaseScriptUpdate(AppState& state) {
    // The hook only wants the file written, so the returned text is dropped.
    state.hooks.UpdateCubaseScript = WithAppState(state, [](AppState& s) { WriteCubaseScript(s); });
}

}  // namespace qorvane
