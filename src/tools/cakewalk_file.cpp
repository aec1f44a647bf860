/*
 * Builds two texts for Cakewalk from the editor's memory and writes them to disk: the instrument
 * file of the banks, and a note-name file for the current drum kit. Small functions each return
 * one finished block, and `BuildCakewalkFile` joins them in order. The definitions at the end
 * refer to the earlier name sections by their titles, so both sides build these from `Maker` and
 * the same wording. The drum file stands apart and takes its data from the selected kit's key
 * records.
 */
#include "tools/cakewalk_file.h"

#include <array>

#include "app/app_state.h"
#include "core/shared_helpers.h"
#include "core/files/file_writer.h"
#include "drums_arp/drum_kit_record.h"
#include "core/model/kit_pattern_names.h"
#include "tools/export_common.h"

namespace qorvane {

namespace {

// The number before "=" is the patch number, which jumps (0, 10, 16, ...), while the one after
// "GMK:" just counts the kits.
constexpr std::array<const char*, 9> GmDrumKitLines{
    "0=GMK:00  STANDART Kit", "10=GMK:01  ROOM Kit",      "16=GMK:02  POWER Kit",
    "24=GMK:03  ELECTRONIC Kit", "25=GMK:04  ANALOG Kit", "32=GMK:05  JAZZ Kit",
    "40=GMK:06  BRUSH Kit",   "48=GMK:07  ORCHESTRA Kit", "56=GMK:08  SFX Kit"};

// "Dozi " + the model name: the start of every section and definition name.
std::string Maker(const AppState& state) { return "Dozi " + state.model.ModelName; }

// Writes one section per bank, with 128 lines each. Item 5 of the first bank becomes "5=", the
// bank letter, "005", a blank and the name. The store must hold at least `count` banks of 128
// records, as nothing here checks its size.
std::string BankSections(const AppState& state, bool programs) {
    const std::string& nl = state.NewLine;
    const auto& store = programs ? state.EditorMemory.ProgramStore
                                 : state.EditorMemory.CombinationStore;
    const int count = programs ? state.model.ProgramBankCount : state.model.CombinationBankCount;
    const std::string kind = programs ? " Program Bank " : " Combination Bank ";
    std::string text = nl;
    for (int i = 0; i < count; ++i) {
        const std::string letter = BankLetter(i);
        // This title has to match the "Patch[...]" text in `CakewalkInstrumentDefinitions` letter
        // for letter, or the bank number leads to no name list.
        text += "[" + Maker(state) + kind + letter + "]" + nl;
        for (int n = 0; n < 128; ++n)
            text += std::to_string(n) + "=" + letter + ThreeDigits(n) + " " +
                    ItemName(store[i][n]) + nl;
        text += nl;
    }
    return text + nl;
}

}  // namespace

std::string CakewalkSeparatorLine(const AppState& state) {
    return "; " + std::string(70, '-') + state.NewLine;
}

std::string CakewalkProgramBankSections(const AppState& state) { return BankSections(state, true); }

std::string CakewalkCombinationBankSections(const AppState& state) {
    return BankSections(state, false);
}

std::string CakewalkGmSection(const AppState& state) {
    const std::string& nl = state.NewLine;
    const auto& names = GmProgramShortNames();
    std::string text = "[" + Maker(state) + " GM]" + nl;
    // The key counts from 0 and the shown number from 1, so the first line starts "0=GM:001". If
    // the name table is shorter than 128, the line stays and its name is empty.
    for (int n = 0; n < 128; ++n)
        text += std::to_string(n) + "=GM:" + ThreeDigits(n + 1) + " " +
                (n < static_cast<int>(names.size()) ? names[n] : std::string()) + nl;
    return text + nl;
}

std::string CakewalkGmDrumKitSection(const AppState& state) {
    std::string text = "[" + Maker(state) + " GM Drum Kits]" + state.NewLine;
    for (const char* line : GmDrumKitLines) text += line + state.NewLine;
    return text + state.NewLine;
}

std::string CakewalkInstrumentDefinitions(const AppState& state) {
    const std::string& nl = state.NewLine;
    const std::string maker = Maker(state);
    std::string text = ".Instrument Definitions" + nl + nl + "[" + maker + " Programs]" + nl;
    for (int i = 0; i < state.model.ProgramBankCount; ++i)
        text += "Patch[" + std::to_string(i) + "]=" + maker + " Program Bank " + BankLetter(i) + nl;
    // 7168 is 56 x 128 and 7936 is 62 x 128: bank select MSB 56 and 62 with LSB 0. The internal
    // banks above use their plain index, which is MSB 0 with the index as LSB.
    text += "Patch[7168]=" + maker + " GM" + nl;
    text += "Patch[7936]=" + maker + " GM Drum Kits" + nl + nl;
    text += "[" + maker + " Combinations]" + nl;
    for (int i = 0; i < state.model.CombinationBankCount; ++i)
        text += "Patch[" + std::to_string(i) + "]=" + maker + " Combination Bank " +
                BankLetter(i) + nl;
    return text + nl;
}

std::string BuildCakewalkFile(AppState& state) {
    // Must be paired with the call after the text is built, or the busy pointer would stay on.
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    const std::string& nl = state.NewLine;
    std::string text = CakewalkSeparatorLine(state) + nl + nl + ".Patch Names" + nl +
                       CakewalkProgramBankSections(state) +
                       CakewalkCombinationBankSections(state) + CakewalkGmSection(state) +
                       CakewalkGmDrumKitSection(state) + CakewalkSeparatorLine(state) + nl + nl +
                       CakewalkInstrumentDefinitions(state) + nl;
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    return text;
}

std::string WriteCakewalkFile(AppState& state) {
    std::string text = BuildCakewalkFile(state);
    WriteSequencerExport(state, state.settings.CakewalkFilePath, text,
                         "Cakewalk Instrument File created in: ",
                         "Use PatchView's File Menu to set new path to Cakewalk INS");
    return text;
}

std::string CakewalkDrumKitName(const AppState& state) {
    // Trimming comes after `PrintableText`, so blanks at the end of the printable form go too.
    return TrimRight(PrintableText(DrumKitName(state, state.selection.CurrentDrumKit)));
}

std::string BuildCakewalkDrumMap(const AppState& state) {
    const std::string& nl = state.NewLine;
    const std::string separator = CakewalkSeparatorLine(state);
    // Used with its brackets as the heading of both the note names and the definition, which keeps
    // the two alike.
    const std::string title = "[Dirodu " + SectionNameText(CakewalkDrumKitName(state)) + " Drums]";
    std::string text = separator + nl + ".Patch Names" + nl + nl + separator + nl + ".Note Names" +
                       nl + nl + title + nl;
    for (int k = 0; k < DrumKeyCount; ++k) {
        const std::string low =
            DrumKeyLowText(state, DrumKeyRecordOf(state, state.selection.CurrentDrumKit, k));
        // A text of nine characters or fewer has no name part; the size test also keeps `substr`
        // from throwing on a shorter text.
        text += std::to_string(k) + "=" +
                PrintableText(low.size() > 9 ? low.substr(9) : std::string()) + nl;
    }
    text += nl + separator + nl + ".Instrument Definitions" + nl + nl + title + nl +
            "Patch[*]=1..128" + nl + "Key[*,*]=" + title.substr(1, title.size() - 2) + nl +
            "Drum[*,*]=1" + nl + nl + nl;
    return text;
}

bool WriteCakewalkDrumMap(AppState& state, const std::string& path) {
    return WriteWholeFile(state, path, BuildCakewalkDrumMap(state));
}

}  // namespace qorvane
