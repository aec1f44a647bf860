#pragma once
// The strict reader of the files that hold every user drum kit or every user pattern at once:
// the raw block, or the instrument's dump of all of them. Anything of another length or layout
// is refused whole, so a load never changes half a bank.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

// `rawSize` bytes as they are, or a `sysExSize`-byte dump F0 42 3n 63 `function` k 00 00, the
// packed data, F7, with k one of `kinds`, whose data unpack to exactly `rawSize` bytes. Anything
// else gives nothing, and `refusal` the one line that says why: the length (naming the file as
// `what`, "a drum kit bank file"), another instrument's header, a dump of another kind, a cut
// dump or a status byte inside its data.
std::optional<Bytes> ReadUserBankFile(const std::string& path, long rawSize, long sysExSize,
                                      int function, std::initializer_list<int> kinds,
                                      std::string_view what, std::string* refusal = nullptr);

}  // namespace qorvane
