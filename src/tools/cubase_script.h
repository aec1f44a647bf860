#pragma once
// The Cubase patch-name script: every program and combination of `EditorMemory` by name, with
// the bank select numbers and program number that call it up, grouped by bank or by category
// (`Settings::ExportGrouping`), then the General MIDI bank and drum kits from fixed tables. Every
// line ends in CR LF, the last too. The names go into the file as the records hold them.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// 0 under the Dozi bank map, 63 under the GM map: the MSB of every internal and expansion entry.
int ScriptBankMsb(const AppState& state);

// The whole script, with the hourglass pointer while it is built.
std::string BuildCubaseScript(AppState& state);

// Builds the script, writes it whole to `CubaseScriptPath` and tells the user how that went
// ("Cubase script created in: " or "Invalid Path"); a path of 9 characters or fewer is refused
// without writing. Returns the script in every case.
std::string WriteCubaseScript(AppState& state);

// Fills `UpdateCubaseScript`, by which a write to the instrument with "Update Cubase Script"
// ticked writes the script again.
void ConnectCubaseScriptUpdate(AppState& state);

// The blocks of the script, in the order it holds them.
std::string CubaseScriptHeader(const AppState& state);
// One bank: "[g1] " + group name, then four "[g2]" sub-groups of 32 "[p3, n, msb, lsb]" entries
// (label + item). `items` are the 128 texts after the label ("005  " + name).
std::string CubaseBankGroup(const AppState& state, const std::string& groupName,
                            const std::string& label, int msb, int lsb,
                            const std::vector<std::string>& items);
std::string CubaseCombinationBankGroups(AppState& state);
std::string CubaseProgramBankGroups(AppState& state);
std::string CubaseExbCombinationGroups(AppState& state);
std::string CubaseExbProgramGroups(AppState& state);
std::string CubaseGmBankGroup(const AppState& state);
std::string CubaseCombinationCategoryGroups(AppState& state);
std::string CubaseProgramCategoryGroups(AppState& state);
std::string CubaseGmDrumKitGroup(const AppState& state);

// The most entries one category group holds; a fuller category is told and cut there.
inline constexpr int CubaseCategoryEntryLimit = 384;

}  // namespace qorvane
