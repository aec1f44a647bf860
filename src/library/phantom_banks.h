#pragma once
// Phantom banks: 128 off-line banks of 128 programs and 128 of 128 combinations, kept beside
// `EditorMemory` for the whole run and tied to bank files. One engine serves both kinds; the
// kinds differ only in their record, category byte, files and clipboard (`PhantomKindOf`). The
// windows `Phan_PRG` and `Phan_CMB` call these operations on the bank they show and redraw it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;
struct ModelSetup;

inline constexpr int PhantomBankCount = 128;
inline constexpr int PhantomEntryCount = 128;

enum class PhantomKind { Program, Combination };

// One kind's banks: entries[bank][entry], each a whole record or empty (any other length counts
// as empty), and per bank the file it is tied to and its line in the window's bank list.
struct PhantomBankSet {
    std::vector<std::vector<Bytes>> entries = std::vector<std::vector<Bytes>>(
        PhantomBankCount, std::vector<Bytes>(PhantomEntryCount));
    // Each bank's entries as they were when it was last loaded or saved (empty at start): a bank
    // that differs holds changes that no file has.
    std::vector<std::vector<Bytes>> filed = entries;
    std::array<std::string, PhantomBankCount> files{};
    std::array<std::string, PhantomBankCount> labels{};
};

struct PhantomBanksState {
    PhantomBankSet PhantomProgramBanks;
    PhantomBankSet PhantomCombinationBanks;
};

PhantomBankSet& PhantomBanks(AppState& state, PhantomKind kind);
const PhantomBankSet& PhantomBanks(const AppState& state, PhantomKind kind);

// ---- Entries ----
int PhantomRecordSize(const AppState& state, PhantomKind kind);
// The category byte: 111 of a program, 119 of a combination.
long PhantomCategoryByte(PhantomKind kind);
// The entry when it is a whole record of the kind; null otherwise or outside the banks.
const Bytes* FilledPhantomEntry(const AppState& state, PhantomKind kind, int bank, int entry);
// Puts a record (or an empty string) into one entry; nothing outside the banks.
void StorePhantomEntry(AppState& state, PhantomKind kind, int bank, int entry, Bytes record);

// What a grid row shows of an entry: "P000" / "C000", the name and the category name (both
// blank for an empty entry).
struct PhantomRow {
    std::string number;
    std::string name;
    std::string category;
};
PhantomRow PhantomRowOf(const AppState& state, PhantomKind kind, int bank, int entry);

// ---- Labels ----
// "Program Bank 005" / "combi Bank 005".
std::string InitialPhantomBankLabel(PhantomKind kind, int bank);
// "005 Pads" for a bank tied to ".../Pads.tpb": the name without its folder and last four
// characters (a name of four characters or fewer leaves the number alone).
std::string FilePhantomBankLabel(int bank, const std::string& path);
// The label of a bank: its file's label once it has one, else the initial one.
std::string PhantomBankLabel(const AppState& state, PhantomKind kind, int bank);

// ---- Files ----
// The 128 records of a bank file of the kind, in either form the kind is saved in: raw (56,832
// bytes of programs, 45,056 of combinations) or a bank dump (64,960 or 51,502 bytes: this
// family's header with function 4Ch or 4Dh, bytes 6-8 not looked at, unpacked from byte 9 to the
// last but one, which must hold no status byte, then F7). Nothing for any other length.
std::optional<std::vector<Bytes>> ReadPhantomBankFile(std::string_view file, PhantomKind kind,
                                                      const ModelSetup& model);
// True when the kind can load a file of this length.
bool AcceptsPhantomBankLength(const AppState& state, PhantomKind kind, long length);
// Whether the bank differs from what it held when last loaded or saved.
bool PhantomBankChanged(const AppState& state, PhantomKind kind, int bank);
// The message that refuses the file at `path` for its length ("The file X is not loaded: 3,000
// bytes; a program bank file has 56,832 or 64,960."); empty when the kind takes the length.
std::string PhantomBankLengthRefusal(const AppState& state, PhantomKind kind,
                                     const std::string& path);
// Reads the file at `path` into the bank, whole or not at all (a bank dump of another
// instrument is told). True when it was loaded.
bool Load_Phantom_Bank(AppState& state, PhantomKind kind, const std::string& path, int bank);
// Load Bank Data: asks for a file until one loads or the user cancels. A file of a length the
// kind cannot take (cut, oversized, empty), or one that cannot be read, is refused with a
// one-line message that says why, and the dialog comes again; the bank's label and path change
// only with a loaded file.
bool LoadPhantomBankData(AppState& state, PhantomKind kind, int bank,
                         const FileNameChooser& chooseOpenName);
// The raw bank: every entry in order, an empty one as the kind's initial record.
Bytes MakePhantomBankFile(const AppState& state, PhantomKind kind, int bank);
// Save Bank Data As: proposes the bank's file; the chosen name ending in ".syx" (any case)
// gets the bank dump form. Once the file is written the bank is tied to it; a failed write is
// told and changes nothing else. True when the file was written.
bool SavePhantomBankData(AppState& state, PhantomKind kind, int bank,
                         const FileNameChooser& chooseSaveName);

// ---- Bank operations ----
// Sort A - Z of the filled entries into entries 0, 1, ...; a name holding a zero byte stops it
// with a message and leaves the bank as it was (false).
bool SortPhantomBankByName(AppState& state, PhantomKind kind, int bank);
// Sort by the byte at `position` (the category byte, 137 "Ram/Rom", 99 "Pattern No.").
void SortPhantomBankByByte(AppState& state, PhantomKind kind, int bank, long position);
// Rename: the text cut or padded to 16 characters over bytes 1-16 of a filled entry.
bool RenamePhantomEntry(AppState& state, PhantomKind kind, int bank, int row,
                        const std::string& text);
// Copy of rows `row`..`selectionEnd` (either order): the filled entries go into the kind's
// clipboard slots 0, 1, 2 ... in order. False when nothing was copied.
bool CopyPhantomRows(AppState& state, PhantomKind kind, int bank, int row, int selectionEnd);
// Paste: clipboard slot i into entry row + i, as far as entry 127. Returns how many went in.
int PastePhantomEntries(AppState& state, PhantomKind kind, int bank, int row);
void DeletePhantomEntry(AppState& state, PhantomKind kind, int bank, int row);
// Insert Initial Program: the initial record into every empty entry.
void InsertInitialPhantomEntries(AppState& state, PhantomKind kind, int bank);
void ClearPhantomBank(AppState& state, PhantomKind kind, int bank);
// Moves entry `source` to row `target`; the entries between shift by one towards the gap.
void MovePhantomEntry(AppState& state, PhantomKind kind, int bank, int source, int target);
// The category byte of a filled entry becomes `category` (0..15). False when nothing changed.
bool ChangePhantomCategory(AppState& state, PhantomKind kind, int bank, int row, int category);
// Load From bank k of `EditorMemory`: its 128 cells into the bank's entries.
void LoadPhantomFromMemoryBank(AppState& state, PhantomKind kind, int bank, int memoryBank);
// Copy To Bank k: every filled entry i into item i of bank k of `EditorMemory` (nothing sent).
// Returns how many entries went.
int CopyPhantomToMemoryBank(AppState& state, PhantomKind kind, int bank, int memoryBank);
// From Genetics Top Offspring: the list into entries 0, 1, ...; those past 127 are not placed.
void TakeTopOffspring(AppState& state, int bank);
// Dropped records from `row` on, each into its row, stopping at row 127 or before a filled
// entry. Returns the last row written (-1 when none).
int DropPhantomRecords(AppState& state, PhantomKind kind, int bank, int row,
                       const std::vector<Bytes>& records);
// " &Add Current Program" / " &Add Current Combi": the item being edited into the row.
bool AddCurrentToPhantom(AppState& state, PhantomKind kind, int bank, int row);

// ---- Sending ----
// The Auto write box's caption and whether it can be ticked (not in the GM bank): the program
// library's for programs, " Cb: " and always enabled for combinations.
std::pair<std::string, bool> PhantomAutoWriteCaption(const AppState& state, PhantomKind kind);
// The send column: a filled entry auditioned as the current item, or with `autoWrite` (outside
// the GM bank) stored at the current position and sent there. False (nothing sent) for an
// empty entry.
bool SendPhantomEntry(AppState& state, PhantomKind kind, int bank, int row, bool autoWrite);
// Every note off, as the keyboard player's panic key sends it.
void PhantomAllNotesOff(AppState& state);

// ---- Menus ----
enum class PhantomCommand { None, LoadBank, SaveBank, Copy, Paste, Rename, Delete };
// The Ctrl keys of the phantom windows: "o" load, "s" save, "c" copy, "v" paste, "n" rename
// (any case) and the Delete key's code 46; other keys nothing.
PhantomCommand PhantomShortcutCommand(int key);
// "Program Bank &A" .. / "Combi Bank &A" ..: one item per internal bank (and expansion bank).
std::vector<std::string> PhantomMemoryBankMenu(const AppState& state, PhantomKind kind);
// The Edit menu's Paste and Copy captions.
std::string PhantomPasteCaption(const AppState& state, PhantomKind kind);
bool PhantomClipboardHolds(const AppState& state, PhantomKind kind);

}  // namespace qorvane
