#pragma once
// The combination library: combinations kept together with the programs their timbres use,
// filed under the 16 combination categories, stored in combination library files (.tlc). Its
// engine is the one of category_library.h with the kind `LibraryKind::Combination`; here are its
// items, its file and the operations under the combination library's own names.
//
// An item is a combination bundle: the combination record followed by one tagged program per
// timbre (combination_bundle.h). A .tlc file is every item of categories 0..15 in order, each
// wrapped as ">c_arr" + n in four digits + item + "<c_arr" + the same digits, n counting the
// items of the whole file from 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/category_library.h"

namespace qorvane {

struct CoreState;
struct ModelSetup;

// ---- The file ----

// The items of a combination library file, whole or not at all. A file that begins with ">c_arr"
// is walked item by item by the lengths of its parts: ">c_arr" and four bytes, a combination
// record, whole program blocks (tag, program record, tag), "<c_arr" and four bytes. No tag is
// searched for, so a name holding tag text moves nothing. The numbers in the tags are not
// compared with anything. Such a file is refused when it ends inside an item ("cut after item
// 200") or an item is not built so ("item 3 is no whole combination"). Any other file is read
// as bare combination records: a whole multiple of the record size, or a combination bank dump.
// Nothing for any other length. `refusal` tells why a file was refused, in words that follow
// "not a combination library: ".
std::optional<std::vector<Bytes>> ReadCombinationLibraryFile(std::string_view file,
                                                             const ModelSetup& model,
                                                             std::string* refusal = nullptr);
// The file of the library. Past 9,999 items the numbers are written modulo 10,000: the reader
// never compares them, and a fifth digit would shift every later item.
Bytes MakeCombinationLibraryFile(const CategoryLibraryState& library);

// ---- Items ----

// The item filed for a combination record or bundle: the data, followed by a tagged program for
// each timbre the data carries none for and that has a program: for a bare record the program
// its timbre selects in `ProgramStore` (the initial program when that slot is empty), for a
// bundle that slot when filled. A bare record thus gets eight tags, t = 0..7; a bundle keeps its
// own. Data whose bytes after the record are no whole blocks keep only the record, with a block
// for every timbre (the program found in the data, else the one a bare record gets), so that
// every item reads back from the file as it was filed. Empty for data shorter than a
// combination record.
Bytes BuildCombinationLibraryItem(const AppState& state, const Bytes& data);
// The clipboard's combinations as Paste Add files them: each record followed by the programs
// that came with it.
std::vector<Bytes> CombinationClipboardBundles(const CoreState& state);

// ---- The engine under the combination library's names ----

constexpr LibraryKind CombinationKind = LibraryKind::Combination;

inline LibraryAddResult AddCombinationToLibrary(AppState& state, Bytes data) {
    return AddToLibrary(state, CombinationKind, std::move(data));
}
inline void AddCombinationsToLibrary(AppState& state, const std::vector<Bytes>& items) {
    AddItemsToLibrary(state, CombinationKind, items);
}
inline void ShowCombinationCategory(AppState& state, int category) {
    ShowLibraryCategory(state, CombinationKind, category);
}
inline std::vector<int> WriteSelectionCmb(AppState& state, int a, int b, int bank, int firstSlot) {
    return WriteLibrarySelection(state, CombinationKind, a, b, bank, firstSlot);
}

}  // namespace qorvane
