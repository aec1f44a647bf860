/*
 * Keeps a library's items with a hash count for finding duplicates, and works out the order for
 * Sort. The hash count is rebuilt lazily: Edit marks it stale, and the next Contains recounts it.
 */
#include "library/library_rows.h"

#include <functional>

#include "core/shared_helpers.h"

namespace qorvane {

const Bytes* LibraryItemList::At(int row) const {
    if (row < 1 || row > Count()) return nullptr;
    return &items_[static_cast<size_t>(row - 1)];
}

void LibraryItemList::Reindex() const {
    hashes_.clear();
    for (const Bytes& item : items_) ++hashes_[std::hash<Bytes>{}(item)];
    stale_ = false;
}

bool LibraryItemList::Contains(const Bytes& item) const {
    if (stale_) Reindex();
    auto it = hashes_.find(std::hash<Bytes>{}(item));
    if (it == hashes_.end()) return false;
    // A hash seen before: only now compare contents.
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

void LibraryItemList::Append(Bytes item) {
    // A stale index is left alone, since Reindex will count this item too.
    if (!stale_) ++hashes_[std::hash<Bytes>{}(item)];
    items_.push_back(std::move(item));
}

void LibraryItemList::Clear() {
    items_.clear();
    hashes_.clear();
    stale_ = false;
}

std::vector<Bytes>& LibraryItemList::Edit() {
    // The caller changes the list after this returns; a reference used again after a Contains
    // would bypass the mark.
    stale_ = true;
    return items_;
}

std::vector<size_t> LibrarySortOrder(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    // Three items named "Piano" get the keys Piano0, Piano1 and Piano2, so equal names stay
    // distinct.
    for (size_t i = 0; i < names.size(); ++i)
        keys.push_back(names[i].substr(0, 10) + std::to_string(i));
    return SortedListBoxOrder(keys);
}

void SortLibraryItems(std::vector<Bytes>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const Bytes& item : items) names.push_back(GetProgramName(item));
    std::vector<Bytes> sorted;
    sorted.reserve(items.size());
    for (size_t i : LibrarySortOrder(names)) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace qorvane
