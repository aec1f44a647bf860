#include "library/combination_library.h"

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "combination/combination_summary.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_messages.h"

namespace qorvane {

namespace {

constexpr std::string_view OpeningTag = ">c_arr";
constexpr std::string_view ClosingTag = "<c_arr";

Bytes ProgramTag(int timbre) {
    return "p_r_o_g_" + std::string(1, static_cast<char>(timbre)) + ">";
}

using Items = std::optional<std::vector<Bytes>>;

Items Refuse(std::string* refusal, std::string why) {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
}

// The items between ">c_arr" and "<c_arr" tags, in file order, when the file holds them whole:
// it ends with the last item's closing tag and every item holds at least a combination record.
// Each tag is looked for once, so the reading takes time in proportion to the file.
Items CutArrangementItems(std::string_view file, size_t recordSize, std::string* refusal) {
    constexpr size_t none = std::string_view::npos;
    const size_t tag = ArrangementTagLength;
    std::vector<Bytes> items;
    size_t at = 0;
    size_t end = 0;  // just past the closing tag of the last item
    size_t open = file.find(OpeningTag);
    while (true) {
        const size_t close = file.find(ClosingTag, at);
        if (close == none) break;
        // The opening tag found last stays the next one until the reading has passed it.
        if (open != none && open < at) open = file.find(OpeningTag, at);
        // An opening tag that runs into the closing one holds no item.
        if (open < close && open + tag <= close) {
            items.emplace_back(file.substr(open + tag, close - open - tag));
            end = close + tag;
            if (items.back().size() < recordSize && end <= file.size())
                return Refuse(refusal, "item " + std::to_string(items.size()) +
                                           " is no whole combination");
        }
        at = close + 2;
    }
    // A file that ends inside an item, or inside its closing tag, was cut.
    if (end > file.size()) items.pop_back();
    if (end != file.size())
        return Refuse(refusal, items.empty() ? std::string("cut inside its first item")
                                             : "cut after item " + std::to_string(items.size()));
    return items;
}

}  // namespace

std::optional<std::vector<Bytes>> ReadCombinationLibraryFile(std::string_view file,
                                                             const ModelSetup& model,
                                                             std::string* refusal) {
    if (static_cast<long>(file.size()) > MaxCategoryLibraryBytes)
        return Refuse(refusal, LongerThanAnyLibraryText());
    if (file.substr(0, OpeningTag.size()) == OpeningTag)
        return CutArrangementItems(file, static_cast<size_t>(model.CombinationRecordSize),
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
    int n = 0;
    for (const LibraryItemList& list : library.Lists())
        for (const Bytes& item : list.Items())
            file += MakeCombinationArrangement(n++ % (HighestArrangementItem + 1), item);
    return file;
}

Bytes BuildCombinationLibraryItem(const AppState& state, const Bytes& data) {
    const long size = state.model.CombinationRecordSize;
    if (static_cast<long>(data.size()) < size) return {};
    // The timbres the data carries no program for; a whole bundle is filed as it is.
    const std::string_view carried = std::string_view(data).substr(static_cast<size_t>(size));
    std::vector<int> missing;
    for (int t = 0; t < 8; ++t)
        if (carried.find(ProgramTag(t)) == std::string_view::npos) missing.push_back(t);
    if (missing.empty()) return data;
    Dirodu_Combi_Class combination;
    if (!combination.Initialize(state, data)) return {};
    Bytes item = data;
    for (int t : missing) {
        const Bytes program = combination.Program_Data(t);
        if (!program.empty()) item += MakeBundleBlock(t, program);
    }
    return item;
}

std::vector<Bytes> CombinationClipboardBundles(const AppState& state) {
    std::vector<Bytes> bundles;
    for (const CombinationClipboardItem& copied : CombinationClipboardItems(state)) {
        Bytes bundle = copied.record;
        for (int t = 0; t < 8; ++t) {
            const Bytes& program = copied.programs[static_cast<size_t>(t)];
            if (!program.empty()) bundle += MakeBundleBlock(t, program);
        }
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

}  // namespace qorvane
