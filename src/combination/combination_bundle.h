#pragma once
// A combination with the programs it plays, as one byte string (`CombinationBundle`): the
// combination record, then per timbre k that has a program a block "p_r_o_g_" k ">" program
// "<p_r_o_g_" k (k the raw byte 0..7). Bundles travel as numbered `CombinationArrangement` items,
// ">c_arr0007" bundle "<c_arr0007", simply concatenated in library and arrangement files.
// Writers put at most one block per timbre, in timbre order. No length or count field exists,
// but records and programs have fixed lengths: the files and every bundle written so are walked
// by those lengths, so that tag text inside a name is never taken for a tag. Only what was not
// written so is searched for its first tags; every reader here checks what it finds and gives
// the empty string (or nothing) for anything it does not accept.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int BundleTagLength = 10;
inline constexpr int ArrangementTagLength = 10;
inline constexpr int HighestArrangementItem = 9999;

// The program the bundle carries for timbre 0..7. A bundle whose record is followed by whole
// blocks only (what this system writes) is walked block by block, so that no byte inside a name
// is taken for a tag; the first block of the timbre holds its program. Of any other bundle the
// bytes between the first opening tag of the timbre and the first closing tag, when the opening
// one comes first. Only a block of exactly `programLength` bytes is a program; any other gives
// the empty string, so that a damaged file never sends a short or long program.
Bytes GetTimbreProgramFromBundle(std::string_view bundle, int timbre, long programLength);

// The blocks that follow a record at `at` in `text`, walked by their lengths: each an opening tag
// of a timbre 0..7, `programLength` bytes, the closing tag of the same timbre. `end` is just past
// the last whole block (where the next bytes are no block); `cut` tells that the text ends inside
// a block; `first` holds where each timbre's first program starts (npos: none).
struct BundleBlocks {
    size_t end = 0;
    bool cut = false;
    std::array<size_t, 8> first{};
};
BundleBlocks WalkBundleBlocks(std::string_view text, size_t at, long programLength);
// The programs of a bundle whose record of `recordLength` bytes is followed by whole blocks only
// (empty where a timbre has none); nothing for any other bundle.
std::optional<std::array<Bytes, 8>> BundlePrograms(std::string_view bundle, long recordLength,
                                                  long programLength);

// The bundle with timbre t's program replaced by `program` (the empty string takes it out): the
// first `recordLength` bytes, then one block per timbre 0..7 that has a program, in order. Later
// blocks of a timbre and any other bytes after the record are dropped.
Bytes SetBundleProgram(std::string_view bundle, const Bytes& program, int timbre,
                       long recordLength, long programLength);

// The block of timbre t around a program.
Bytes MakeBundleBlock(int timbre, const Bytes& program);

// ">c_arr" + n in four digits + bundle + "<c_arr" + the same digits; n is kept within 0..9999.
Bytes MakeCombinationArrangement(int n, std::string_view bundle);

// The content of item n (0..9999) of an arrangement text, or the empty string.
Bytes GetArrangementItem(int n, std::string_view text);

// Every item 0, 1, 2 .. of an arrangement text in one pass, each as GetArrangementItem gives it,
// up to the first number that has no item. Reading a 1,000-item text item by item with
// GetArrangementItem searches it from the start each time; this finds every tag once.
std::vector<Bytes> ReadArrangementItems(std::string_view text);

// The items of a text of ">c_arr" items, walked by the lengths of their parts: the opening tag
// (">c_arr" and four bytes of number), a combination record of `recordLength` bytes, whole
// program blocks, the closing tag ("<c_arr" and four bytes). Names may hold any bytes, tag text
// included: they lie inside a record or program of known length and are never searched. Taken
// only when every item is whole and the last one ends the text; else nothing, and `refusal`
// says "cut after item 2", "cut inside its first item" or "item 3 is no whole combination".
std::optional<std::vector<Bytes>> WalkArrangementItems(std::string_view text, long recordLength,
                                                       long programLength,
                                                       std::string* refusal = nullptr);

// Fills the GetTimbreProgramFromBundle hook with the model's program record length.
void ConnectCombinationBundles(AppState& state);

}  // namespace qorvane
