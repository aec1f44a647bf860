#pragma once
// Where received (or looped-back) programs, combinations, banks and global data land in
// `EditorMemory`, and how a received current item reaches its editor. Anything that arrives is
// stored only when its data have exactly the length of what they replace; a bank outside the
// store or a number outside 0..127 is ignored.
#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// One item of a `ProgramDump` / `CombiDump` (data from byte 9 to the one before the last).
// Banks from `ProgramBankCount` (`CombinationBankCount`) on go to the expansion-bank receiver.
void ReceiveProgram(CoreState& state, int bank, int number, const Bytes& message);
void ReceiveCombination(CoreState& state, int bank, int number, const Bytes& message);
// A whole bank in one dump; also the reader of bank files in System Exclusive form.
void ReceiveProgramBank(CoreState& state, int bank, const Bytes& message);
void ReceiveCombinationBank(CoreState& state, int bank, const Bytes& message);

// One record into a cell of the store; the bank window rewrites the cell's name, so a grid
// always shows what its bank holds. False, with nothing stored, for a cell outside the store.
bool StoreProgramEntry(CoreState& state, int bank, int number, const Bytes& record);
bool StoreCombinationEntry(CoreState& state, int bank, int number, const Bytes& record);

// 128 raw records one after the other into a bank of the store; the bank windows rewrite
// their names. Short data leave the missing cells empty.
void StoreProgramBank(CoreState& state, int bank, const Bytes& data);
void StoreCombinationBank(CoreState& state, int bank, const Bytes& data);

// Loads a current item of the right length into its editor (nothing is sent meanwhile).
void ShowCurrentProgram(CoreState& state, const Bytes& record);
void ShowCurrentCombination(CoreState& state, const Bytes& record);

// Applies a received `GlobalRecord` (category names, global window).
void ReceiveGlobalRecord(CoreState& state, const Bytes& record);

}  // namespace qorvane
