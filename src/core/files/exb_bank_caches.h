#pragma once
// Expansion banks: the program and combination banks that sit on expansion boards of the models
// that have them. Each such bank is kept in `EditorMemory` after the internal banks (programs
// after the GM bank) and in a cache file in the program folder between runs. Here too are the
// names of the nine expansion sample boards, the bank-and-program selects that address banks by
// number, and the receivers of one program or combination of an expansion bank.
//
// This model has no expansion banks (`ExbBankCount` is -1): every loop over them runs zero
// times, and the receivers do nothing rather than write into banks that do not exist.
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Program folder + "/" + prefix + "exp" (programs) or "exc" (combinations) + two digits + ".dat".
std::string ExbBankCacheFilePath(const CoreState& state, const std::string& folder, int e,
                                 bool combinations);

// What the cache file at `path` keeps ("expansion program bank EXB-A"); empty for any other file.
std::string ExbBankCacheHolds(const CoreState& state, const std::string& folder,
                              const std::string& path);

// Expansion bank e's cache into that bank of the store, or, when the cache is missing or of
// another length, the defaults. Returns whether the cache was taken.
bool ReadExbProgramBankCache(CoreState& state, const std::string& folder, int e, int bank);
bool ReadExbCombinationBankCache(CoreState& state, const std::string& folder, int e, int bank);
// Every position n of the bank: the initial record named "EXB-" + letter + " " + n in three
// digits ("EXB-A 000").
void MakeExbProgramBankDefaults(CoreState& state, int e, int bank);
void MakeExbCombinationBankDefaults(CoreState& state, int e, int bank);
// At start-up on the models other than 99: each expansion bank's program, then combination cache.
void ReadExbBankCaches(CoreState& state, const std::string& folder);
// At exit (on the models that keep caches): every expansion bank to its cache file.
bool WriteExbProgramBankCaches(CoreState& state, const std::string& folder);
bool WriteExbCombinationBankCaches(CoreState& state, const std::string& folder);

// "EXB-PCM01 Piano/Classic Keyb" .. "EXB-PCM09 Trance Attack" for boards 0-8; empty otherwise.
std::string GetExbPcmBoardName(int board);

// Bank select and program change, through `Hooks::SendShortMessage`. `bankSelectMap` is the
// user's map: 1 the Dozi map (controller 0 = 0), 0 the GM map (controller 0 = 63); with any
// other value only the program change goes out. An expansion program bank goes out as
// controller 32 = bank index - `ProgramBankCount` + 7 (the first one is 8); a combination bank
// value goes out unchanged.
void SelectExbProgram(CoreState& state, int bankSelectMap, int channel, int bank, int program);
void SelectCombinationBankProgram(CoreState& state, int bankSelectMap, int channel, int bank,
                                  int program);

// One received program (combination) dump addressed to an expansion bank: bank byte b stores at
// program bank b + 1 (after the GM bank) or combination bank b, number n; the bank grid is
// refreshed and the receive job goes on. Returns whether it was stored: nothing is stored for a
// bank that does not exist, a number outside 0-127, or data that is not one whole record.
bool ReceiveExbProgram(CoreState& state, int bankByte, int number, const Bytes& message);
bool ReceiveExbCombination(CoreState& state, int bankByte, int number, const Bytes& message);

}  // namespace qorvane
