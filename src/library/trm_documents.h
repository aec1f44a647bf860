#pragma once
// The Bank Manager's documents: whole instrument images apart from `EditorMemory`, filled from
// all-data files, PCG files, single bank files or the system's own copy, and the operations on
// them that the loader, the all-data file and the Bank Manager share: storing, joining, copying
// and pasting parts, taking parts from another memory, the sizes by model and the recent-files
// list.
//
// A part of a document counts as present exactly while its flag is set; every store sets it
// (`CheckTrmComponent`, beside the save dispatcher that needs it first, tells a missing part).
// A bank stored or taken here is whole: it is no longer marked short.
#include <array>
#include <string>

#include "core/bytes.h"
#include "core/model/synth_memory.h"

namespace qorvane {

struct AppState;

// The documents -1, 0 and 1: -1 is the empty document (copied over a document to empty it,
// never written), 0 the document of "Load All Dirodu Data" and of dropped files, 1 the Bank
// Manager's own.
class TrmDocumentSet {
  public:
    TrmDocumentSet();
    static constexpr int First = -1;
    static constexpr int Last = 1;
    // Document -1, 0 or 1; any other index gives document 0.
    SynthMemory& operator[](int index);
    const SynthMemory& operator[](int index) const;
    // Document -1.
    const SynthMemory& Empty() const { return slots_[0]; }

    // Whether document `index` holds changes that no file has: it changed since it was emptied,
    // read whole from a file or saved whole as an all-data file.
    bool Changed(int index) const;
    // The same for a document of the set; a memory that is none (`EditorMemory`) never is.
    bool Changed(const SynthMemory& document) const;
    // Every change to a document, and every whole read or save of one, is noted here: `changed`
    // true for a change, false once a file holds the document as it is. A memory that is no
    // document of the set (`EditorMemory`) is left alone.
    void NoteChanged(const SynthMemory& document, bool changed);

  private:
    std::array<SynthMemory, 3> slots_;
    std::array<bool, 3> changed_{};
};

// A document with no part present, every size 0 and every name empty.
SynthMemory MakeEmptyTrmDocument();

// ---- Storing parts (each sets the part's flag) ----
// Record n (0-127) = the model's record size of bytes from 1 + n x record size. False, with
// nothing stored, for a bank outside the store.
bool StoreTrmProgramBank(const AppState& state, SynthMemory& document, int bank,
                         const Bytes& data);
bool StoreTrmCombinationBank(const AppState& state, SynthMemory& document, int bank,
                             const Bytes& data);
// Kits 0..last from 1 + k x 4112; `LastUserKit` = last. A count beyond the store is cut to it.
void StoreTrmDrumKits(const AppState& state, SynthMemory& document, const Bytes& data, int last);
// User patterns 0..last from 1 + i x 320 into `PatternStore` from `FirstUserPattern` on.
void StoreTrmPatterns(const AppState& state, SynthMemory& document, const Bytes& data, int last);
// The data fitted with `FitGlobalRecord`; data too short to fit (under 830 bytes) are not
// stored. True when stored.
bool StoreTrmGlobal(AppState& state, SynthMemory& document, const Bytes& data);

// ---- Joining parts (no flag is tested) ----
Bytes JoinTrmProgramBank(const AppState& state, const SynthMemory& document, int bank);
Bytes JoinTrmCombinationBank(const AppState& state, const SynthMemory& document, int bank);
Bytes JoinTrmDrumKits(const AppState& state, const SynthMemory& document);
Bytes JoinTrmPatterns(const AppState& state, const SynthMemory& document);
Bytes GetTrmGlobalData(const SynthMemory& document);

// ---- Single items ----
// The record in the model's layout; empty when the cell holds no record of a legal length.
Bytes CopyTrmProgram(const AppState& state, const SynthMemory& document, int bank, int number);
Bytes CopyTrmCombination(const AppState& state, const SynthMemory& document, int bank,
                         int number);
// Stores the record in the document's own layout; false (nothing stored) for a position outside
// the store or a record of neither legal length.
bool PasteTrmProgram(SynthMemory& document, int bank, int number, const Bytes& record);
bool PasteTrmCombination(SynthMemory& document, int bank, int number, const Bytes& record);
// Kit k, or empty when the document holds no kits; a kit is put only into a document with kits.
Bytes GetTrmDrumKit(const SynthMemory& document, int kit);
bool PutTrmDrumKit(SynthMemory& document, int kit, const Bytes& record);
// User pattern `row`, read or written only while the document holds patterns.
Bytes GetTrmPattern(const AppState& state, const SynthMemory& document, int row);
bool PutTrmPattern(const AppState& state, SynthMemory& document, int row, const Bytes& record);

// ---- Taking parts from another memory (`EditorMemory`) ----
void TakeEditorProgramBank(const SynthMemory& source, SynthMemory& document, int sourceBank,
                           int targetBank);
void TakeEditorCombinationBank(const SynthMemory& source, SynthMemory& document, int sourceBank,
                               int targetBank);
void TakeEditorDrumKits(const SynthMemory& source, SynthMemory& document, int last);
void TakeEditorPatterns(const AppState& state, const SynthMemory& source, SynthMemory& document,
                        int last);
void TakeEditorGlobal(const SynthMemory& source, SynthMemory& document);
// The whole `EditorMemory` over the document, then every internal and expansion bank, the kits,
// the patterns and the global data marked present.
void TakeAllEditorBanks(const AppState& state, SynthMemory& document);

// The sizes of a PCG file's layout: product 99 (this model's records) or 80 (five insert
// effects). Returns the product, or 0 with the document unchanged for any other byte.
int SetPcgDocumentSizes(SynthMemory& document, int product);

// Puts the path first in the recent-files list (no duplicates, at most 10) and rewrites
// "files.log" in the program folder.
void AddRecentFile(AppState& state, const std::string& path);

// Fills the hooks by which the save dispatcher reaches the all-data file and the recent files.
void InstallTrmDocumentHooks(AppState& state);

}  // namespace qorvane
