/*
 * Checks received programs, combinations and banks and puts them into `EditorMemory`, telling the
 * windows and the receive job through hooks. The `Receive` functions for items and banks unpack
 * the message, compare the length of its data and hand raw records to the `Store` functions; only
 * after that does the job's hook run. Data of the wrong length go to `RefuseReceivedDump` and
 * leave the store untouched. The `Show` functions take a record that is already unpacked and load
 * it into its editor under a refresh guard.
 */
#include "core/link/received_dumps.h"

#include "core/core_state.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/refresh_guard.h"

namespace qorvane {

namespace {

constexpr int ItemsPerBank = 128;

// The packed data of a dump: byte 9 to the one before the last.
Bytes UnpackItem(const Bytes& message) {
    // The closing byte is left out: a message of 30 bytes gives the 21 packed bytes 9 to 29. With
    // 9 bytes or fewer the result is empty.
    Bytes data;
    if (message.size() > 9)
        DeCodeDoziData(GetSpan(message, 9, static_cast<long>(message.size()) - 9), data);
    return data;
}

// Cuts out the same bytes as `UnpackItem` but uses the decoder for large data, since a bank is 128
// records long.
Bytes UnpackBank(const Bytes& message) {
    Bytes data;
    if (message.size() > 9)
        DeCodeDoziLargeData(GetSpan(message, 9, static_cast<long>(message.size()) - 9), data);
    return data;
}

// This is the limit of the store itself. How many banks the model has is a separate question,
// which the item receivers ask first.
bool InStore(int bank) {
    return bank >= 0 && bank < SynthMemory::BankSlots;
}
bool InBank(int number) {
    return number >= 0 && number < ItemsPerBank;
}

// Positions count from 1, so record n starts at 1 + n * recordLength: with records of 100 bytes,
// record 2 starts at 201. Cells are written by index and the vector does not grow, so it must
// already hold 128 of them.
void StoreBank(std::vector<Bytes>& bank, const Bytes& data, long recordLength) {
    for (int n = 0; n < ItemsPerBank; ++n)
        bank[static_cast<size_t>(n)] = GetSpan(data, 1 + n * recordLength, recordLength);
}

}  // namespace

void ReceiveProgram(CoreState& state, int bank, int number, const Bytes& message) {
    // Tested before the limits of the store, so that an expansion bank reaches its own receiver.
    // The message goes there still packed, with no check of its length here.
    if (bank >= state.model.ProgramBankCount) {
        Hooks::Call(state.hooks.ReceiveExbProgram, state, bank, number, message);
        return;
    }
    if (!InStore(bank) || !InBank(number)) return;
    Bytes record = UnpackItem(message);
    if (static_cast<long>(record.size()) != state.EditorMemory.ProgramRecordLength)
        return RefuseReceivedDump(state, message);
    StoreProgramEntry(state, bank, number, record);
    // Comes after the store, so that a job that goes on finds the item in place. A refused dump
    // does not get this far.
    Hooks::Call(state.hooks.ContinueProgramReceive, state, bank, number);
}

// Takes the same path as `ReceiveProgram`, with the model's count of combination banks, which is a
// separate number.
void ReceiveCombination(CoreState& state, int bank, int number, const Bytes& message) {
    if (bank >= state.model.CombinationBankCount) {
        Hooks::Call(state.hooks.ReceiveExbCombination, state, bank, number, message);
        return;
    }
    if (!InStore(bank) || !InBank(number)) return;
    Bytes record = UnpackItem(message);
    if (static_cast<long>(record.size()) != state.EditorMemory.CombinationRecordLength)
        return RefuseReceivedDump(state, message);
    StoreCombinationEntry(state, bank, number, record);
    Hooks::Call(state.hooks.ContinueCombinationReceive, state, bank, number);
}

void ReceiveProgramBank(CoreState& state, int bank, const Bytes& message) {
    if (!InStore(bank)) return;
    Bytes data = UnpackBank(message);
    // The length must be exact, so `StoreBank` does not meet short data on this path.
    if (static_cast<long>(data.size()) != ItemsPerBank * state.EditorMemory.ProgramRecordLength)
        return RefuseReceivedDump(state, message);
    StoreProgramBank(state, bank, data);
    Hooks::Call(state.hooks.ContinueProgramBankReceive, state, bank);
}

void ReceiveCombinationBank(CoreState& state, int bank, const Bytes& message) {
    if (!InStore(bank)) return;
    Bytes data = UnpackBank(message);
    if (static_cast<long>(data.size()) != ItemsPerBank * state.EditorMemory.CombinationRecordLength)
        return RefuseReceivedDump(state, message);
    StoreCombinationBank(state, bank, data);
    Hooks::Call(state.hooks.ContinueCombinationBankReceive, state, bank);
}

// The record is stored as given: checking its length is up to the caller, as `ReceiveProgram`
// does.
bool StoreProgramEntry(CoreState& state, int bank, int number, const Bytes& record) {
    if (!InStore(bank) || !InBank(number)) return false;
    state.EditorMemory.ProgramStore[bank][number] = record;
    Hooks::Call(state.hooks.RefreshProgramGridRow, state, bank, number);
    return true;
}

bool StoreCombinationEntry(CoreState& state, int bank, int number, const Bytes& record) {
    if (!InStore(bank) || !InBank(number)) return false;
    state.EditorMemory.CombinationStore[bank][number] = record;
    Hooks::Call(state.hooks.RefreshCombinationGridRow, state, bank, number);
    return true;
}

// The grid is refreshed once for the whole bank, not once for each of the 128 cells.
void StoreProgramBank(CoreState& state, int bank, const Bytes& data) {
    if (!InStore(bank)) return;
    StoreBank(state.EditorMemory.ProgramStore[bank], data, state.EditorMemory.ProgramRecordLength);
    Hooks::Call(state.hooks.RefreshProgramBankGrid, state, bank);
}

void StoreCombinationBank(CoreState& state, int bank, const Bytes& data) {
    if (!InStore(bank)) return;
    StoreBank(state.EditorMemory.CombinationStore[bank], data,
              state.EditorMemory.CombinationRecordLength);
    Hooks::Call(state.hooks.RefreshCombinationBankGrid, state, bank);
}

// Does not store the record; `ReceiveCurrentProgram` has done that before it calls. A record of
// another length is ignored without a word.
void ShowCurrentProgram(CoreState& state, const Bytes& record) {
    if (static_cast<long>(record.size()) != state.EditorMemory.ProgramRecordLength) return;
    // The first 16 bytes of the record are its name.
    Hooks::Call(state.hooks.ShowCurrentProgramName, state, std::string(GetSpan(record, 1, 16)));
    {
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.LoadProgramSections, state, record);
    }
    // Called after the block, when the guard that covers the loading has ended.
    Hooks::Call(state.hooks.RefreshProgramProperties, state);
}

void ShowCurrentCombination(CoreState& state, const Bytes& record) {
    if (static_cast<long>(record.size()) != state.EditorMemory.CombinationRecordLength) return;
    // A copy first: the caller may pass the current record itself.
    Bytes copy = record;
    // The hooks below are given the copy, so it stays whole for them even if one of them replaces
    // the current record.
    state.EditorMemory.CurrentCombinationRecord = copy;
    Hooks::Call(state.hooks.ShowCurrentCombinationName, state, std::string(GetSpan(copy, 1, 16)));
    {
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.LoadCombinationSections, state, copy);
    }
    Hooks::Call(state.hooks.RefreshCombinationProperties, state);
}

// The length is not checked here; `ReceiveGlobalDump` does so before it calls.
void ReceiveGlobalRecord(CoreState& state, const Bytes& record) {
    RefreshGuard guard(state);
    ApplyGlobalRecord(state, record);
}

}  // namespace qorvane
