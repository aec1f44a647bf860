#pragma once
// Small operations that many windows share, with no state of their own.
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The name of a program or combination: its first 16 characters (all of a shorter text).
std::string GetProgramName(std::string_view record);
std::string GetCombinationName(std::string_view record);

// The text with every control character (CR, LF, tab, zero and the others below a blank, and
// DEL) shown as a blank: a name from a damaged record written into a line of text can then
// neither end the line nor start another.
std::string BlankControlCharacters(std::string text);

// An instrument name (8-bit bytes, one character each) as UTF-8 text, for a text that also holds
// file names or is shown as UTF-8 (a message, a proposed file name). Control bytes (00-1F, 7F-9F)
// become blanks, as the windows show them in a name.
std::string Utf8Name(std::string_view name);

// A whole number in decimal with its digits grouped by commas ("4,112"), for messages.
std::string DigitGroups(long n);

// A number shown with three digits at least, as the instrument numbers its sounds ("007").
std::string ThreeDigits(int n);

// A name offered as a file name (a program or kit name, an effect type caption) made a plain
// file name, in UTF-8 as file names are: path separators and control characters become blanks,
// leading dots and blanks and trailing blanks go. May be empty.
std::string PlainFileName(const std::string& name);

// The Compare toggle of a section: the first call shows the compare copy and keeps the edit,
// the second gives the edit back. The caller owns the pair and fills `compareCopy`.
struct ComparePair {
    Bytes compareCopy;
    Bytes keptEdit;
    bool comparing = false;
};
void ToggleCompare(ComparePair& pair, Bytes& section);

// The order in which a sorted list box lists these entries: case-insensitive text order, equal
// entries in their given order. Returns the entries' positions in that order.
std::vector<size_t> SortedListBoxOrder(const std::vector<std::string>& entries);

// Appends the source's records to the target in the case-insensitive order of their
// 16-character names; equal names keep the text order of their numbers (10 before 2). Keys
// other than "S" and "M" do nothing. `done` becomes false when anything is appended.
void SortCollectionByName(const std::vector<Bytes>& source, std::vector<Bytes>& target,
                          const std::string& key, bool& done);

// Appends the source's records to the target in the text order of the decimal value of the
// byte at 1-based `position` (1, 10, 100, 2 ...), as the bank windows have always sorted.
void SortCollectionByByte(const std::vector<Bytes>& source, std::vector<Bytes>& target,
                          long position);

}  // namespace qorvane
