/*
 * Fills and reads the clipboards kept in `state.clipboards`. A list copy checks slot and length
 * first, then stores the item and calls `Filled`, which sets the count that captions and item
 * lists go by; range copies run the single copy once per record. Pattern, drum sound and effect
 * copies overwrite their one item without a length test. Pasting sends slot 0 as the current
 * program or combination and hands the same record back.
 */
#include "core/global/clipboards.h"

#include <algorithm>
#include <functional>

#include "core/core_state.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

bool SlotFits(int slot) {
    return slot >= 0 && slot < ClipboardSlotCount;
}

// A slot past the end would have been written beyond the clipboard: refuse and say why.
bool RefuseSlot(CoreState& state, int slot) {
    // A negative slot is refused too, but without a message; only a slot past the end gives one.
    if (SlotFits(slot)) return false;
    if (slot >= ClipboardSlotCount)
        ShowMessage(
            state, "The clipboard holds at most " + std::to_string(ClipboardSlotCount) + " items!");
    return true;
}

bool RefuseRange(CoreState& state, size_t count) {
    // Tested before any slot is written, so a refused range leaves the old items whole and gives
    // one message rather than one per record. 601 records pass, 602 do not.
    if (count <= static_cast<size_t>(ClipboardSlotCount)) return false;
    ShowMessage(state, "The clipboard holds at most " + std::to_string(ClipboardSlotCount) +
                           " items!" + state.NewLine + "Nothing was copied.");
    return true;
}

// The count follows the slot written last, not the highest ever used: after a range of five, a
// copy to slot 0 brings it down to 1. Ranges must therefore be stored in rising slot order.
void Filled(ListClipboardState& clipboard, int slot) {
    clipboard.present = -1;
    clipboard.count = slot + 1;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    // A name of blanks only gives the empty string; without this test the length below would be
    // worked out from `npos`.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string ItemName(const Bytes& record) {
    return Trimmed(GetProgramName(record));
}

// `nameOf` is called only for slots below the count, so it may index the items directly. Three
// items with `rangeFlag` -1 give " First...Third", with any other flag " First".
template <typename NameOf>
std::string ListCaption(const ListClipboardState& clipboard, int rangeFlag, NameOf nameOf) {
    if (clipboard.count <= 0) return {};
    std::string caption = " " + nameOf(0);
    if (clipboard.count != 1 && rangeFlag == -1) caption += "..." + nameOf(clipboard.count - 1);
    return caption;
}

Bytes EditedRecord(CoreState& state, const std::function<Bytes(CoreState&)>& build) {
    // A hook that is not set gives an empty record, which the callers' length test then refuses.
    return build ? build(state) : Bytes{};
}

template <typename Item>
std::vector<Item> FirstItems(const std::vector<Item>& items, int count) {
    // The count is held to 0..601, the length of the item vectors, so the end iterator cannot pass
    // their end. The result is a copy that later clipboard changes do not touch.
    size_t n = static_cast<size_t>(std::max(0, std::min(count, ClipboardSlotCount)));
    return std::vector<Item>(items.begin(), items.begin() + static_cast<long>(n));
}

}  // namespace

bool CopyProgramToClipboard(CoreState& state, const Bytes& record, int slot) {
    if (RefuseSlot(state, slot)) return false;
    const long size = state.model.ProgramRecordSize;
    // The slot was checked first, so the edited program is not built for a copy that is refused
    // anyway.
    Bytes stored = static_cast<long>(record.size()) == size
                       ? record
                       : EditedRecord(state, state.hooks.BuildProgramRecord);
    // Without a program being edited there is nothing whole to keep; an empty slot marked
    // present would later be pasted as a program of no bytes.
    if (static_cast<long>(stored.size()) != size) return false;
    ProgramClipboardState& clipboard = state.clipboards.ProgramClipboard;
    clipboard.items[static_cast<size_t>(slot)] = stored;
    Filled(clipboard, slot);
    return true;
}

bool CopyCombinationToClipboard(CoreState& state, const Bytes& record, int slot) {
    if (RefuseSlot(state, slot)) return false;
    const long size = state.model.CombinationRecordSize;
    // A fresh item starts with eight empty timbre programs. Since it replaces the slot whole,
    // programs from an earlier bundle cannot stay beside a new combination.
    CombinationClipboardItem item;
    const long length = static_cast<long>(record.size());
    if (length == size) {
        item.record = record;
    } else if (length < size) {
        item.record = EditedRecord(state, state.hooks.BuildCombinationRecord);
    } else {
        // The combination is the first `size` bytes of the bundle. The hook is given the whole
        // bundle, not this cut, to find the program of each timbre.
        item.record = GetSpan(record, 1, size);
        for (int t = 0; t < 8; ++t) {
            if (state.hooks.GetTimbreProgramFromBundle)
                item.programs[static_cast<size_t>(t)] =
                    state.hooks.GetTimbreProgramFromBundle(record, t);
        }
    }
    // Catches the edited combination that could not be built; nothing in the clipboard has changed
    // up to here.
    if (static_cast<long>(item.record.size()) != size) return false;
    CombinationClipboardState& clipboard = state.clipboards.CombinationClipboard;
    clipboard.items[static_cast<size_t>(slot)] = item;
    Filled(clipboard, slot);
    return true;
}

bool CopyDrumKitToClipboard(CoreState& state, const Bytes& record, int slot) {
    // The length is tested before the slot, so a string of the wrong length is turned away without
    // a message whatever the slot. There is no fallback to an edited kit as there is for programs.
    if (static_cast<long>(record.size()) != state.model.DrumKitRecordSize) return false;
    if (RefuseSlot(state, slot)) return false;
    DrumKitClipboardState& clipboard = state.clipboards.DrumKitClipboard;
    clipboard.items[static_cast<size_t>(slot)] = record;
    Filled(clipboard, slot);
    return true;
}

int CopyProgramsToClipboard(CoreState& state, const std::vector<Bytes>& records) {
    if (RefuseRange(state, records.size())) return 0;
    int stored = 0;
    // Record i goes to slot i through the single copy, so an empty record in the list stands for
    // the program being edited here too. An empty list stores nothing and leaves the previous copy
    // in place.
    for (size_t i = 0; i < records.size(); ++i)
        if (CopyProgramToClipboard(state, records[i], static_cast<int>(i))) ++stored;
    return stored;
}

int CopyCombinationsToClipboard(CoreState& state, const std::vector<Bytes>& records) {
    if (RefuseRange(state, records.size())) return 0;
    int stored = 0;
    // Each record is judged by its own length, so one range can mix plain combinations and
    // bundles.
    for (size_t i = 0; i < records.size(); ++i)
        if (CopyCombinationToClipboard(state, records[i], static_cast<int>(i))) ++stored;
    return stored;
}

int CopyDrumKitsToClipboard(CoreState& state, const std::vector<Bytes>& records) {
    if (RefuseRange(state, records.size())) return 0;
    int stored = 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (CopyDrumKitToClipboard(state, records[i], static_cast<int>(i))) ++stored;
    return stored;
}

void CopyArpPatternToClipboard(CoreState& state, const Bytes& record) {
    PatternClipboardState& clipboard = state.clipboards.PatternClipboard;
    clipboard.record = record;
    // Positions count from 1. The name keeps its padding blanks, unlike the names in the list
    // captions.
    clipboard.name = GetSpan(record, 1, 16);
    clipboard.present = -1;
}

void CopyDrumSoundToClipboard(CoreState& state, const Bytes& record) {
    DrumSoundClipboardState& clipboard = state.clipboards.DrumSoundClipboard;
    clipboard.record = record;
    // The sample names are worked out at copy time and kept as text, so they stay as they were
    // when the key was copied. Only the 32 key bytes go to the hook, without the label behind
    // them.
    clipboard.sampleText = state.hooks.DrumKeySampleNames
                               ? state.hooks.DrumKeySampleNames(state, GetSpan(record, 1, 32))
                               : std::string{};
    clipboard.present = -1;
}

void CopyEffectToClipboard(CoreState& state, const Bytes& effectFile) {
    EffectClipboardState& clipboard = state.clipboards.EffectClipboard;
    clipboard.record = effectFile;
    // The caption begins at character 21, right after the 20-byte block.
    clipboard.caption = GetTail(effectFile, 21);
    clipboard.present = -1;
}

std::string ProgramClipboardCaption(const CoreState& state, int rangeFlag) {
    const ProgramClipboardState& c = state.clipboards.ProgramClipboard;
    return ListCaption(c, rangeFlag,
                       [&c](int i) { return ItemName(c.items[static_cast<size_t>(i)]); });
}

std::string CombinationClipboardCaption(const CoreState& state, int rangeFlag) {
    const CombinationClipboardState& c = state.clipboards.CombinationClipboard;
    return ListCaption(c, rangeFlag,
                       [&c](int i) { return ItemName(c.items[static_cast<size_t>(i)].record); });
}

std::string DrumKitClipboardCaption(const CoreState& state, int rangeFlag) {
    const DrumKitClipboardState& c = state.clipboards.DrumKitClipboard;
    return ListCaption(c, rangeFlag,
                       [&c](int i) { return ItemName(c.items[static_cast<size_t>(i)]); });
}

Bytes PasteProgram(CoreState& state) {
    const ProgramClipboardState& clipboard = state.clipboards.ProgramClipboard;
    if (clipboard.present == 0) return {};
    // Only the first item is pasted, even after a range was copied. It is copied out before the
    // send, so the returned record does not depend on what happens to the slot afterwards.
    Bytes record = clipboard.items[0];
    SendCurrentProgramDump(state, record);
    return record;
}

Bytes PasteCombination(CoreState& state) {
    const CombinationClipboardState& clipboard = state.clipboards.CombinationClipboard;
    if (clipboard.present == 0) return {};
    // Only the combination record is sent; timbre programs that came with it stay in the slot and
    // are reached through `CombinationClipboardItems`.
    Bytes record = clipboard.items[0].record;
    SendCurrentCombiDump(state, record);
    return record;
}

std::vector<Bytes> ProgramClipboardItems(const CoreState& state) {
    const ProgramClipboardState& c = state.clipboards.ProgramClipboard;
    // The present flag need not be asked: before the first copy the count is 0, which gives an
    // empty list.
    return FirstItems(c.items, c.count);
}

std::vector<CombinationClipboardItem> CombinationClipboardItems(const CoreState& state) {
    const CombinationClipboardState& c = state.clipboards.CombinationClipboard;
    // Each item brings its timbre programs along, so the caller can place them together with the
    // combination.
    return FirstItems(c.items, c.count);
}

std::vector<Bytes> DrumKitClipboardItems(const CoreState& state) {
    const DrumKitClipboardState& c = state.clipboards.DrumKitClipboard;
    return FirstItems(c.items, c.count);
}

}  // namespace qorvane
