#pragma once
// The effect library (`PhanFX`): effect systems (the insert effect, MFX 1, MFX 2 and the master
// effect chain, bytes 17-84 of a program or combination) kept with an 80-character label in a
// flat library (.lfx, 148-byte entries). Beside the library the window lists the effect systems
// of a program or combination bank, or of an effect source file, to be dragged into the library;
// a Send puts a whole system, or one effect unit of it, into the program or combination being
// edited and sends it, so it is heard at once. The library itself is the flat library's.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "effects/codec/effect_blocks.h"
#include "library/flat_library.h"

namespace qorvane {

struct AppState;

// An effect system (`EffectSystemSize` bytes): insert effect block with its pan, bus and sends
// (1-24), MFX 1 (25-44), MFX 2 (45-64), the master effect chain (65-68).
inline constexpr int EffectSystemStart = 17;  // in a program or combination record
inline constexpr int EffectLabelSize = 80;
// A library entry: the label, then the effect system.
inline constexpr int EffectLibraryRecordSize = EffectLabelSize + EffectSystemSize;

// The effect source files: the all-data image of another layout, exactly this long ...
inline constexpr long EffectSourceImageSize = 61708;
// ... or entries of a label and 29 bytes of effect data in that layout, joined.
inline constexpr int EffectSourceEntrySize = 109;

// What the Multi Effects grid lists, and the window's send and focus state. It lives as long as
// the run: the window is hidden, never unloaded, before the exit.
struct EffectSourceList {
    // EffectSourceEntries, in row order: 148-byte library entries listed from a bank, 109-byte
    // entries listed from an effect source file.
    std::vector<Bytes> Entries;
    // The caption over the grid and its tool tip.
    std::string Caption = "Multi Effects:";
    std::string ToolTip;
    // EffectSendDestination: 0 the whole system; 1..9 unit (d - 1) / 3 into target (d - 1) % 3.
    int SendDestination = 0;
    // SourceGridActive: 1 while the Multi Effects grid has the focus, 0 while the library has it.
    int SourceGridActive = 0;
    // Filled by the window: the list and its caption changed as a whole.
    std::function<void()> Notify;
};

// " FXi:" + t1 + " " + name + " FX1:" + t2 + " " + name + " FX2:" + t3 + " " + name, the types
// in bytes 33, 57 and 77 of a program or combination record (modulo 128), three digits each. A
// type without a name shows its number and an empty name.
std::string FormatEffectTypes(const AppState& state, std::string_view record);
// The three effect type labels of an entry: " " + three-digit type + " " + name, from bytes 97,
// 121 and 141. An entry shorter than a library entry (listed from an effect source file) holds no
// effect system: three empty texts.
std::array<std::string, 3> EntryEffectTypes(const AppState& state, std::string_view entry);

// The source buttons: program banks A-D and GM (0..4), combination banks A-C (0..2).
enum class EffectBankKind { Program, Combination };
// "Prog Bank A" .. "Prog Bank GM", "Combi Bank A" .. "Combi Bank C".
std::string EffectBankToolTip(EffectBankKind kind, int button);
// Lists the effect systems of that bank's 128 records: label "FXP: " or "FXC: " + number +
// name + `FormatEffectTypes`, then the record's effect system; the caption becomes "Effect " +
// the button's tool tip + ":".
void ListEffectBank(AppState& state, EffectBankKind kind, int button);

// The entries of an effect source file: the all-data image gives its 200 programs, then its 200
// combinations; an entry file its entries as they are. Nothing for any other length.
std::optional<std::vector<Bytes>> ReadEffectSourceFile(const AppState& state,
                                                       std::string_view file);
// Lists an effect source file in the Multi Effects grid, with the file as the caption's tool tip.
// A file of another length (or one that cannot be read) is told "No Effects Loaded!" and the list
// stays. True when listed.
bool Load_FX_Files(AppState& state, const std::string& path);

// Puts an effect system (68 bytes), or the unit of it the send destination names, into the
// program or combination being edited and sends it, in the Program and Combination modes only.
// Fewer than 68 bytes are no effect system and send nothing. True when something was sent.
bool SendEffectSystem(AppState& state, std::string_view system);

// The destination menu `mnuDest`: "MFX SYSTEM" (0), then three submenus of three items (1..9).
struct EffectDestinationMenu {
    std::string system;
    std::array<std::string, 3> submenus;
    std::array<std::array<std::string, 3>, 3> items;
};
const EffectDestinationMenu& EffectDestinations();
// The destination button: " MFX SYSTEM", or " " + submenu + " " + item.
std::string EffectDestinationCaption(int destination);

// The entry of Multi Effects row `sourceRow` (from 1) inserted into the library before
// `libraryRow`, as a drag of the grid drops it; nothing without such a row or for an entry
// shorter than a library entry. Returns the library's current row afterwards.
int InsertSourceEntry(AppState& state, int sourceRow, int libraryRow);
// Every listed entry inserted in order, as a drag of the caption drops it (needs a current
// Multi Effects row whose entry is a library entry, as the single drag does).
int InsertAllSourceEntries(AppState& state, int sourceRow, int libraryRow);

// Copy while the Multi Effects grid is active: row `row`'s entry becomes the copied entry, and
// rows row..rowSel the copied range when they are two or more. False without such a row.
bool CopyEffectSourceRows(AppState& state, int row, int rowSel);
// The Edit menu for the active grid: while the Multi Effects grid is, only Copy (with a current
// row there).
FlatLibraryEditMenuState EffectLibraryEditMenu(const AppState& state, int libraryRow,
                                               int sourceRow);
// Whether an Edit command may run: Paste Add, Cut and Delete never while the Multi Effects grid
// is active (from the menu or the keyboard).
bool EffectLibraryCommandAllowed(const AppState& state, LibraryCommand command);

}  // namespace qorvane
