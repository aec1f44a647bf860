#pragma once
// Changing, writing and sending the loaded PCG image: banks, kits, patterns and global data put
// into it (from `EditorMemory`, from bank files, from the clipboards), its parts saved as bank
// files or the whole file written back, and its parts copied into `EditorMemory` and sent.
//
// A PCG file is never built from nothing: every change overwrites bytes of `FileData`
// (`PutPcgBytes`, which marks the image changed until it is saved whole) inside a data range the
// scan located (a bank, a kit or pattern chunk, the global data) and never past the end of the
// file, so its length and every byte outside those ranges stay as they were, and "&Save PCG File"
// writes back a file of the opened length.
#include <functional>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// ---- Putting data into the image ----
// Each first asks `CheckPcgComponent`(32) and refreshes the names of what it changed; true when
// it wrote. The window redraws the list that shows them.
// A program (combination) bank of either layout over the selected bank, converted to the image's
// layout; nothing, silently, while the selected bank is not in the image or the data are no bank.
bool PutPcgProgramBank(AppState& state, const Bytes& bankData);
bool PutPcgCombinationBank(AppState& state, const Bytes& bankData);
// Kits (patterns) from the first of the first chunk on, running on into the second chunk; data
// beyond the room of the first two chunks are dropped, kits the data do not reach keep theirs.
// An image of three or more chunks takes nothing.
bool PutPcgDrumKits(AppState& state, const Bytes& kitData);
bool PutPcgPatterns(AppState& state, const Bytes& patternData);
// At least 850 bytes of global data over the global chunk (cut to its size), whichever bank is
// selected; nothing without a global chunk or with shorter data.
bool PutPcgGlobal(AppState& state, const Bytes& globalData);

// One kit (pattern) by its running number over the first two chunks: empty (nothing put) beyond
// them. A put takes the record's first 4112 (320) bytes and needs that many.
Bytes GetPcgDrumKit(const AppState& state, int k);
bool PutPcgDrumKit(AppState& state, int k, const Bytes& kit);
Bytes GetPcgPattern(const AppState& state, int p);
bool PutPcgPattern(AppState& state, int p, const Bytes& pattern);

// The parts of `EditorMemory` the "&Load Bank" entries put in: program (combination) bank b,
// the 24 user kits, the 216 user patterns.
Bytes EditorProgramBankData(const AppState& state, int bank);
Bytes EditorCombinationBankData(const AppState& state, int bank);

// ---- Bank files ----
// The raw data of a bank or global file of part `code` (6, 8, 28, 22, 18): a raw file of the
// part's length as it is, a System Exclusive file of the part's length unpacked from its 9th byte
// up to the one before the last when it is this family's dump of the part, framed whole; nothing
// for anything else (a global file is raw only, and the patterns' System Exclusive form is not
// taken).
std::optional<Bytes> DecodePcgComponentFile(int code, const Bytes& content);
// The same read from a file; ok false, with nothing returned, when the file is missing, of
// another length or unreadable.
Bytes ReadPcgProgramBankFile(const std::string& path, bool& ok);
Bytes ReadPcgCombinationBankFile(const std::string& path, bool& ok);
Bytes ReadPcgDrumKitFile(const std::string& path, bool& ok);
Bytes ReadPcgPatternFile(const std::string& path, bool& ok);
Bytes ReadPcgGlobalFile(const std::string& path, bool& ok);

// The part a file of `length` bytes becomes under the open dialog of `fileKind` (5, 7, 27, 21,
// 17); 0 for a length to be asked again. A 69,120-byte file (also a five-insert-effect program
// bank's length) becomes patterns only under the Patterns kind.
int PcgComponentOfFileLength(long length, int fileKind);

// Chooses a file name, as the file dialog does: false when the user cancelled.
using PcgFileChooser = std::function<bool(std::string& path)>;

// "&From File": asks for a file until one of a known length is chosen (or the user cancels),
// reads it and puts it into the image by its length. A System Exclusive file that is not this
// family's dump of the part, framed whole, is refused in one line, and so is a bank file for a
// selected bank the file holds short. Returns the part put (6, 8, 28, 22, 18), or 0 when
// nothing was.
int LoadComponentFromFile(AppState& state, int fileKind, const PcgFileChooser& choose);

// ---- Writing ----
// The content part `code` is saved with: the selected program (combination) bank in the model's
// layout, the global data, the patterns and kits gathered and fitted to the model, or the whole
// file. Nothing, after telling the user, when no file is loaded or the part is missing.
std::optional<Bytes> PcgComponentContent(AppState& state, int code);
// Saves part `code` under a name the user chooses. Banks under ".syx" are written as bank dumps;
// kits and patterns under ".syx" are refused with nothing written; the global data and the whole
// file are written raw whatever the name. True when a file was written; the whole file written
// is the image's file from then on, with no changes left unsaved.
bool SavePcgComponent(AppState& state, int code, const PcgFileChooser& choose);

// The data packed as the instrument's System Exclusive carries them.
Bytes EnCodeDoziBankData(const Bytes& data);

// ---- Sending ----
// Copies part `code` of the image into `EditorMemory` (program or combination bank `fromBank`
// of the image into bank `toBank`), then asks whether to send it and sends it when confirmed.
// `EditorMemory` keeps the part whatever the answer. False when nothing was copied.
bool SEND_Component(AppState& state, int code, int fromBank, int toBank);

}  // namespace qorvane
