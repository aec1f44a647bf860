/*
 * Unpacks received dumps, compares the raw length with what the model demands, stores the records
 * in `EditorMemory` and then calls the hooks. Nothing is stored before the length test has passed,
 * so a refused dump leaves the old records standing. The hooks run after the store, and the one
 * that continues the receive comes last.
 */
#include "core/link/kit_pattern_receive.h"

#include "core/core_state.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/refresh_guard.h"

namespace qorvane {

namespace {

Bytes UnpackData(const Bytes& message, bool large) {
    Bytes data;
    if (message.size() <= 9) return data;
    // Positions count from 1: the data starts at byte 9 and the count stops short of the closing
    // F7. A message of 10 bytes yields byte 9 alone.
    Bytes packed = GetSpan(message, 9, static_cast<long>(message.size()) - 9);
    if (large)
        DeCodeDoziLargeData(packed, data);
    else
        DeCodeDoziData(packed, data);
    return data;
}

}  // namespace

void ReceiveDrumKit(CoreState& state, int kit, const Bytes& message) {
    // A number out of range is dropped without a refusal; only a wrong length goes to
    // `RefuseReceivedDump`.
    if (kit < 0 || kit > state.model.LastUserKit) return;
    Bytes record = UnpackData(message, false);
    if (static_cast<long>(record.size()) != state.model.DrumKitRecordSize)
        return RefuseReceivedDump(state, message);
    state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)] = record;
    Hooks::Call(state.hooks.WriteDrumKitToDataFile, state, kit);
    Hooks::Call(state.hooks.ContinueDrumKitReceive, state, kit);
}

void ReceiveAllDrumKits(CoreState& state, const Bytes& message) {
    const ModelSetup& m = state.model;
    Bytes block = UnpackData(message, true);
    long size = m.DrumKitRecordSize;
    if (static_cast<long>(block.size()) != (m.LastUserKit + 1L) * size)
        return RefuseReceivedDump(state, message);
    // The exact length test above keeps every span inside the block. With records of 100 bytes,
    // kit 2 would start at byte 201.
    for (int k = 0; k <= m.LastUserKit; ++k)
        state.EditorMemory.DrumKitStore[static_cast<size_t>(k)] =
            GetSpan(block, 1 + k * size, size);
    {
        // The braces end the guard before the data file is written and the receive goes on.
        RefreshGuard guard(state);
        Hooks::Call(state.hooks.ShowDrumKit, state);
    }
    Hooks::Call(state.hooks.WriteDrumKitDataFile, state);
    Hooks::Call(state.hooks.ContinueAllDrumKitsReceive, state);
}

void ReceiveArpPattern(CoreState& state, int pattern, const Bytes& message) {
    const ModelSetup& m = state.model;
    if (pattern < 0 || pattern > m.LastUserPattern) return;
    Bytes record = UnpackData(message, false);
    if (static_cast<long>(record.size()) != m.PatternRecordSize)
        return RefuseReceivedDump(state, message);
    // The store index is shifted by `FirstUserPattern`, while the hooks below get the unshifted
    // user number.
    state.EditorMemory.PatternStore[static_cast<size_t>(m.FirstUserPattern + pattern)] = record;
    Hooks::Call(state.hooks.RefreshPatternLists, state);
    Hooks::Call(state.hooks.WritePatternToDataFile, state, pattern);
    Hooks::Call(state.hooks.ContinuePatternReceive, state, pattern);
}

void ReceiveAllArpPatterns(CoreState& state, const Bytes& message) {
    if (!SplitArpPatterns(state, UnpackData(message, true)))
        return RefuseReceivedDump(state, message);
    Hooks::Call(state.hooks.ContinueAllPatternsReceive, state);
}

// Takes data already unpacked and reports a wrong size by its result, as it has no message to
// refuse; `ReceiveAllArpPatterns` does the refusing.
bool SplitArpPatterns(CoreState& state, const Bytes& block) {
    const ModelSetup& m = state.model;
    long size = m.PatternRecordSize;
    if (static_cast<long>(block.size()) != (m.LastUserPattern + 1L) * size) return false;
    for (int n = 0; n <= m.LastUserPattern; ++n)
        state.EditorMemory.PatternStore[static_cast<size_t>(m.FirstUserPattern + n)] =
            GetSpan(block, 1 + n * size, size);
    Hooks::Call(state.hooks.WritePatternDataFile, state);
    Hooks::Call(state.hooks.RefreshPatternLists, state);
    return true;
}

}  // namespace qorvane
