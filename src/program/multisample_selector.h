#pragma once
// The engine of the multisample selector (A_Snd_Voice): the list of a name bank by number or
// alphabetically, the number an entry stands for, the jumps by instrument category, and what
// picking an entry sends: the bank, then the number, of the multisample the editor panel chose.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// Which multisample the selector sets: the oscillator's page (2 for oscillator 1, 15 for
// oscillator 2) and the parameter of the number (1 high, 6 low); the bank is the one before.
struct MultisampleTarget {
    int page = 2;
    int parameter = 1;
};

// The name banks the selector shows.
inline constexpr int SelectorBankRom = 0;
inline constexpr int SelectorBankRam = 1;
inline constexpr int SelectorBankEx = 127;  // the DU variant's own bank

// The entries 0 .. the bank's highest number as the name tables hold them ("000 A.Piano").
// Numbers without a name are left out: there is nothing to show or pick.
std::vector<std::string> MultisampleListByNumber(const AppState& state, int bank);
// The same entries as name, " [", the number and its blank, "]" ("A.Piano [000 ]"), in
// case-insensitive order of these texts.
std::vector<std::string> MultisampleListAlphabetical(const AppState& state, int bank);
// Entries in number order ("000 A.Piano", the drum samples' alike) made alphabetical the same way.
std::vector<std::string> SampleEntriesAlphabetical(const std::vector<std::string>& byNumber);

// The multisample number an entry stands for: its first four characters by number, the number
// in its last brackets alphabetically; -1 when there is none.
int MultisampleNumberOfEntry(const std::string& entry, bool alphabetical);

// Sends the bank shown and the number to the target: page, number parameter - 1 (the bank), then
// page, number parameter (the number), in program edit mode.
void PickMultisample(AppState& state, int bankShown, int number);

// The window's caption for the target: "Oscillator 1 Multisound [HIGH]" and so on.
std::string MultisampleSelectorCaption(const MultisampleTarget& target);

// The "Inst" menu: each instrument category and the ROM number at which it begins.
struct InstrumentJump {
    std::string caption;
    int first = 0;
};
const std::vector<InstrumentJump>& InstrumentJumpTable();

}  // namespace qorvane
