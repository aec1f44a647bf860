#pragma once
// The save dispatcher: assembles the content of bank, global, pattern, drum-kit and all-data files
// from a memory, wraps banks saved under ".syx" as System Exclusive dumps, and writes the file.
#include <optional>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;
struct SynthMemory;

// The FileKinds the dispatcher saves.
enum SaveKind : int {
    SaveProgramBank = 6,
    SaveCombinationBank = 8,
    SaveGlobal = 18,
    SavePatterns = 22,
    SaveDrumKits = 28,
    SaveAllData = 30,
};

struct SavePlan {
    int kind = 0;
    int bank = 0;
    Bytes content;
    // The name the same data were last loaded or saved under: for a bank, that bank's own file.
    std::string presetName;
};

// 0 when `memory` holds the part of `kind` (6 program bank, 8 combination bank, 18 global data,
// 22 patterns, 28 drum kits; bank for the bank kinds), else tells the user what is missing once
// and returns -1. Kind 100 (System Exclusive files of kits and patterns) is always refused.
// A bank taken short is refused with `ShortTrmBankText`.
inline constexpr int SysExFileComponent = 100;
int CheckTrmComponent(CoreState& state, const SynthMemory& memory, int kind, int bank);

// A bank of fewer than 128 records, as a PCG file may store it, is never saved or sent as a
// bank, takes no paste into the places after its records (they would be lost with it) and, in
// a PCG file, has no room for a whole bank put into it. Those places hold no item of the file
// either, only blanks: nothing there is copied, auditioned or renamed, so that no blank takes
// the place of a real item elsewhere or of what the instrument plays.
enum class ShortBankUse { SaveOrSend, Paste, PutBank, Copy, Audition, Rename };
// Why, for a bank of `records` programs (or combinations): "holds only 60 programs: " followed
// by "only a whole bank can be saved or sent", "nothing can be pasted after 059" (the records
// numbered from 000; "copied", "auditioned" and "renamed" alike) or "the file has no room for a
// whole bank"; empty for a whole bank (`records` 128, or 0 for none known).
std::string ShortBankReason(bool program, long records,
                            ShortBankUse use = ShortBankUse::SaveOrSend);
// A caption of an entry that cannot act on such a bank, with that reason where there is one:
// "Send To (holds only 60 programs: only a whole bank can be saved or sent)".
std::string ShortBankEntryCaption(const std::string& caption, bool program, long records,
                                  ShortBankUse use = ShortBankUse::SaveOrSend);
// A bank's caption with what such a bank holds: "Program Bank A: 60 of 128 programs"; the
// caption alone for a whole bank.
std::string ShortBankCaption(const std::string& caption, bool program, long records);
// A box's line: "Program Bank A holds only 60 programs: nothing can be pasted after 059." for
// bank `bank` (0 = A) of `records` records, empty for a whole bank.
std::string ShortBankText(bool program, int bank, long records, ShortBankUse use);
// "Program Bank A holds only 60 programs: only a whole bank can be saved or sent." for a bank
// of `memory` taken short (kinds 6 and 8), else empty.
std::string ShortTrmBankText(const SynthMemory& memory, int kind, int bank);
// Every bank `memory` holds short, programs first: its `ShortTrmBankText` and then `then`
// (" It was left out."), one line each; empty when it holds none.
std::string ShortTrmBanksText(const CoreState& state, const SynthMemory& memory,
                              const std::string& then);

// The content of `kind` (bank `bank` for the bank kinds) and its preset file name; nothing, after
// telling the user, when the memory does not hold that section.
std::optional<SavePlan> PrepareSave(CoreState& state, const SynthMemory& memory, int bank,
                                    int kind);

// Writes a prepared content to `path` (wrapping banks under ".syx") and makes the path the
// memory's file name for the kind (and the bank). False when nothing was written; nothing else
// changes then. An all-data file holds no bank taken short: once it is written, one box names
// the banks left out of it.
bool FinishSave(CoreState& state, SynthMemory& memory, const SavePlan& plan,
                const std::string& path);

// The content of a file saved under a ".syx" name: program and combination banks wrapped as a
// bank dump (header, function byte, 00 01 00, the packed bank, F7), the kits as the dump of all
// kits, other kinds as they are; nothing for the patterns, which have no such file.
std::optional<Bytes> SysExFileContent(const CoreState& state, int kind, const Bytes& content);

// True when the path ends in ".syx", in any case.
bool IsSysExFileName(const std::string& path);

}  // namespace qorvane
