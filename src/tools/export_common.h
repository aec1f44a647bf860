#pragma once
// What the sequencer exports and the Patch View share: the names and categories of the store's
// cells, the General MIDI short names, the small number texts of the entries and the writer.
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/link/bulk_receive.h"  // BankLetter
#include "core/shared_helpers.h"  // ThreeDigits

namespace qorvane {

struct AppState;

// The 128 names of the General MIDI programs that both exports write, in program order.
const std::vector<std::string>& GmProgramShortNames();

// The text with every byte that is no printable ASCII character (a control character, 7Fh and
// everything from 80h on) shown as a blank. A name may hold any 16 bytes, but the readers of the
// exports take only printable ASCII: a zero would cut or garble the text, a CR or LF would end
// the line and let the name write lines of its own, and a byte such as 85h is no character of
// theirs.
std::string PrintableText(std::string text);

// A name inside a section heading ("[Dirodu Kit Drums]"): printable, and its square brackets
// made round ones, since a "]" in it would end the heading early.
std::string SectionNameText(std::string text);

// The first 16 bytes of a record as printable text (`PrintableText`). A cell with no record
// (the GM bank while its factory file is not there) reads as 16 blanks.
std::string ItemName(const Bytes& record);

// The category (0..15) of a record by its category byte; only the low four bits name a category,
// so a stray high bit cannot reach past the 16 names. -1 for a cell with no record.
int ItemCategory(const Bytes& record, int categoryByte);

// Every zero byte of the text made a blank.
void BlankZeros(std::string& text);

// The text without its trailing blanks (and zero bytes).
std::string TrimRight(std::string text);

// Writes an export whole to `path` and tells the user once: `created` + NewLine + the path when
// the file is then there with something in it, else "Invalid Path" + NewLine + `hint` (and, when
// the system refused the write, a line with its reason). A path of 9 characters or fewer is no
// place for a file and is refused without writing.
bool WriteSequencerExport(AppState& state, const std::string& path, const std::string& text,
                          const std::string& created, const std::string& hint);

}  // namespace qorvane
