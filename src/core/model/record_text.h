#pragma once
// Fixed records (the initial program, combination, global settings, pattern) are kept as text
// files under data/ so that a reader can check them byte by byte. The text form:
//   - two hexadecimal digits are one byte ("7F");
//   - "quoted text" gives one byte per character, blanks included;
//   - NxHH gives N bytes of HH ("320x00");
//   - '#' starts a comment that runs to the end of the line.
// Tokens are separated by blanks or line ends.
#include <optional>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

// The bytes of the text, or nothing when any token is not one of the forms above.
std::optional<Bytes> ParseRecordText(std::string_view text);

}  // namespace qorvane
