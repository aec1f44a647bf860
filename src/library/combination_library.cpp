/*
 * Turns combinations and the programs of their timbres into library items and library files, and
 * back. An item is a combination record followed by one block per carried program. Reading picks
 * the file format by its first bytes; writing strings the items of the 16 lists together as
 * numbered arrangements. Items to be filed are completed with missing timbre programs, while
 * clipboard entries are joined into the same record-and-blocks form.
 */
#include "library/combination_library.h"

#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "combination/combination_summary.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_messages.h"

namespace qorvane {

namespace {

constexpr std::string_view OpeningTag = ">c_arr";

using Items = std::optional<std::vector<Bytes>>;

Items Refuse(std::string* refusal, std::string why) {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<Bytes>> ReadCombinationLibraryFile(std::string_view file,
                                                             const ModelSetup& model,
                                                             std::string* refusal) {
    if (static_cast<long>(file.size()) > MaxLibraryFileBytes)
        return Refuse(refusal, LongerThanAnyLibraryText());
    // A file shorter than the tag is safe here: substr from 0 just yields fewer bytes, the
    // comparison fails, and the file is tried as plain records or a bank dump.
    if (file.substr(0, OpeningTag.size()) == OpeningTag)
        return WalkArrangementItems(file, model.CombinationRecordSize, model.ProgramRecordSize,
                                    refusal);
    return ReadLibraryRecords(file, model.CombinationRecordSize, model.CombinationBankSysExSize,
                              SysExFunction::CombiDump, "combination", refusal);
}

Bytes MakeCombinationLibraryFile(const CategoryLibraryState& library) {
    size_t length = 0;
    for (const LibraryItemList& list : library.Lists())
        for (const Bytes& item : list.Items()) length += item.size() + 2 * ArrangementTagLength;
    Bytes file;
    file.reserve(length);
    // Runs on across all 16 lists and wraps to 0 after HighestArrangementItem, so numbers repeat
    // in a large library and can't identify an item.
    int n = 0;
    for (const LibraryItemList& list : library.Lists())
        for (const Bytes& item : list.Items())
            file += MakeCombinationArrangement(n++ % (HighestArrangementItem + 1), item);
    return file;
}

// Returns an empty item when the data is shorter than one record or the combination can't be
// initialized, so callers must check for that.
Bytes BuildCombinationLibraryItem(const AppState& state, const Bytes& data) {
    const long size = state.model.CombinationRecordSize;
    if (static_cast<long>(data.size()) < size) return {};
    // The programs the data carry in whole blocks; they are filed as they are. Data whose bytes
    // after the record are no whole blocks would make a file that does not read back: of them
    // the record is kept, with a program for every timbre.
    const long programSize = state.model.ProgramRecordSize;
    const auto carried = BundlePrograms(data, size, programSize);
    if (!carried) {
        // The record with every timbre's program: the one found in the data, else the one a bare
        // record gets.
        const Bytes record = GetSpan(data, 1, size);
        // Initialized from the record alone, so the malformed tail has no part in the fallback
        // programs.
        Dirodu_Combi_Class bare;
        if (!bare.Initialize(state, record)) return {};
        Bytes item = record;
        for (int t = 0; t < 8; ++t) {
            Bytes program = GetTimbreProgramFromBundle(data, t, programSize);
            if (program.empty()) program = bare.Program_Data(t);
            item += MakeBundleBlock(t, program);
        }
        return item;
    }
    std::array<bool, 8> has{};
    for (size_t t = 0; t < 8; ++t) has[t] = !(*carried)[t].empty();
    if (std::all_of(has.begin(), has.end(), [](bool h) { return h; })) return data;
    Dirodu_Combi_Class combination;
    if (!combination.Initialize(state, data)) return {};
    // Existing blocks keep their place and missing ones go at the end: data carrying timbres 0 and
    // 3 ends up in the order 0, 3, 1, 2, 4, 5, 6, 7. Block order therefore need not be timbre
    // order.
    Bytes item = data;
    for (int t = 0; t < 8; ++t) {
        if (has[static_cast<size_t>(t)]) continue;
        const Bytes program = combination.Program_Data(t);
        if (!program.empty()) item += MakeBundleBlock(t, program);
    }
    return item;
}

std::vector<Bytes> CombinationClipboardBundles(const CoreState& state) {
    std::vector<Bytes> bundles;
    for (const CombinationClipboardItem& copied : CombinationClipboardItems(state)) {
        Bytes bundle = copied.record;
        for (int t = 0; t < 8; ++t) {
            const Bytes& program = copied.programs[static_cast<size_t>(t)];
            // A timbre copied without a program gets no block, so a bundle may carry fewer than
            // eight.
            if (!program.empty()) bundle += MakeBundleBlock(t, program);
        }
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

}  // namespace qorvane
