#pragma once
// The engine of the Combination Arranger (`CmbArr`): a combination with its programs (a bundle)
// as the source, copied to a destination whose timbres can be aimed at other program
// locations and renamed, and which is written to a chosen combination location together with
// the programs whose "Enable Write" is ticked. Arrangements are kept in .tcpr files: exactly
// one arrangement item numbered 0 around the bundle.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combination/combination_summary.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

struct CombinationArrangerState {
    Dirodu_Combi_Class Combi_Type_Arr;  // the source
    Dirodu_Combi_Class Combi_Type_New;  // the destination; CombiBn, CombiPr: where it goes
};

// What a side shows of timbre t: " " + bank + ":" + number + "  " + program name, and " " +
// program category; `active` for a timbre whose status is 0 (INT).
struct ArrangerTimbreTexts {
    std::string label;
    std::string category;
    bool active = false;
};
ArrangerTimbreTexts ArrangerTimbreRow(const Dirodu_Combi_Class& combi, int t);

// The letter of a combination bank as the destination shows it ("A", "B", "C").
std::string CombinationLocationBank(const AppState& state, int bank);
// The destination location: bank and number on the destination object.
void ChangeCMB(AppState& state, int bank, int number);

// `ShowMe`: the bundle becomes the source (false, nothing changed, when it is shorter than a
// combination record); the destination location goes to bank A, keeping its number.
bool ShowArrangerSource(AppState& state, const Bytes& bundle);

// Reset: the destination becomes a copy of the source (false while the source is empty).
bool ResetDestination(AppState& state);
// "Enable Write" as a filled destination starts: ticked for each timbre whose status is 0 and
// whose program can be written (never for one on the GM bank or a variation bank).
std::array<bool, 8> InitialEnableWrite(const AppState& state);

// Aims destination timbre t at program location (bank, number); the timbre keeps its program,
// which will be written there. A GM or variation bank is refused with the message. False when
// nothing changed (also while the destination is empty).
bool SetNewProgramDes(AppState& state, int t, int bank, int number);
// Renames destination timbre t's program, and with it every other destination timbre aimed at
// the same location. False while the destination is empty.
bool RenameDestinationProgram(AppState& state, int t, const std::string& name);
// Renames the destination combination. False while the destination is empty.
bool RenameDestinationCombination(AppState& state, const std::string& name);

// The caption over the used-in list of destination timbre t's location, and the list: the
// combinations of `EditorMemory` that play that location.
std::string DestinationUsersHeader(const AppState& state, int t);
std::vector<std::string> DestinationUsers(AppState& state, int t);

// Write: the destination combination to its location, then, one acknowledged element at a
// time, the program of each timbre whose box is ticked (and which can be written) to the
// location it points to. False, sending nothing, while the destination is empty.
bool WriteArrangement(AppState& state, const std::array<bool, 8>& enableWrite);

// The arrangement file (.tcpr).
// The bundle of an arrangement file's content: item 0, at least a whole combination record
// long, and every program block in it whole (opening and closing tag in order around exactly a
// program). A content that walks by its lengths as the one item 0 (as the system writes it) is
// that item, whatever tag text its names hold; any other is searched for the tags of item 0.
// Anything else gives nothing and, when `why` is given, the reason.
std::optional<Bytes> ReadArrangementFileContent(std::string_view content, long recordLength,
                                                long programLength, std::string* why = nullptr);
// `Load_Arr_Files`: reads the file and gives its bundle; a file that is missing, too large or
// refused gives nothing and tells the user why.
std::optional<Bytes> Load_Arr_Files(AppState& state, const std::string& path);
// The name the save dialog proposes for the source (or destination): its name, trimmed and made
// a plain file name.
std::string ProposedArrangementFileName(const AppState& state, bool destination);
// Writes the source (or destination) whole as an arrangement file. False when that side is
// empty or the write failed (told to the user).
bool SaveArrangementFile(AppState& state, const std::string& path, bool destination);

}  // namespace qorvane
