#pragma once
// What every library window does to its rows, written once: the item list a window shows (row r
// shows item r, both counted from 1), deleting a range of rows, exchanging two rows, copying a
// range into a list of the window's own, and the order of Sort. A row pair may come in either
// order. The windows keep their grids in step by showing the list again.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The items of one list in order, with a count of their contents' hashes, so that an add finds
// a duplicate without comparing every item. Changes through `Edit` mark the index stale; it is
// counted again at the next `Contains`.
class LibraryItemList {
  public:
    const std::vector<Bytes>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Item `row` (from 1); null outside the list.
    const Bytes* At(int row) const;

    bool Contains(const Bytes& item) const;
    void Append(Bytes item);
    void Clear();
    // The list for a change in place (delete, exchange, rename, sort).
    std::vector<Bytes>& Edit();

  private:
    void Reindex() const;

    std::vector<Bytes> items_;
    mutable std::unordered_map<size_t, int> hashes_;
    mutable bool stale_ = false;
};

// Removes items min(a, b)..max(a, b); rows outside the list are not removed. Returns how many
// went.
template <typename Item>
int DeleteLibraryRows(int a, int b, std::vector<Item>& items) {
    const int low = std::max(1, std::min(a, b));
    const int high = std::min(static_cast<int>(items.size()), std::max(a, b));
    if (low > high) return 0;
    items.erase(items.begin() + (low - 1), items.begin() + high);
    return high - low + 1;
}

// Exchanges items a and b. Nothing happens (and `changed` keeps its value) for a list of one
// item, a row 0 or beyond the last, or a = b; otherwise `changed` becomes 1.
template <typename Item>
bool SwapLibraryRows(int a, int b, std::vector<Item>& items, int& changed) {
    const int count = static_cast<int>(items.size());
    if (count <= 1 || a < 1 || b < 1 || a > count || b > count || a == b) return false;
    std::swap(items[static_cast<size_t>(a - 1)], items[static_cast<size_t>(b - 1)]);
    changed = 1;
    return true;
}

// The target list becomes items min(a, b)..max(a, b) in ascending order (rows outside the list
// are left out).
template <typename Item>
void CopyLibraryItems(int a, int b, const std::vector<Item>& items, std::vector<Item>& target) {
    target.clear();
    const int low = std::max(1, std::min(a, b));
    const int high = std::min(static_cast<int>(items.size()), std::max(a, b));
    for (int r = low; r <= high; ++r) target.push_back(items[static_cast<size_t>(r - 1)]);
}

// The order of Sort: each item's key is the first 10 characters of its name followed by its
// former position from 0 in decimal digits, ordered as a sorted list box orders its entries
// (case-insensitive). Items with equal first characters therefore come in the text order of
// their position digits (10 before 2). Returns the former positions in their new order.
std::vector<size_t> LibrarySortOrder(const std::vector<std::string>& names);

// The list in the order `LibrarySortOrder` gives for the items' first 16 characters.
void SortLibraryItems(std::vector<Bytes>& items);

}  // namespace qorvane
