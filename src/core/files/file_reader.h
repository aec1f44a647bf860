#pragma once
// Reading files whole. The system's own files carry no header, version or checksum: they are
// recognised by their exact length alone, so the length is checked before anything is read.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

// The length of the file in bytes, or -1 when it does not exist or is not a regular file.
long GetFileLength(const std::string& path);

// The whole file, one character per byte, when its length is one of `accepted`; nothing when
// it is missing, of another length, or cannot be read whole.
std::optional<Bytes> ReadFileOfAcceptedLength(const std::string& path,
                                              std::initializer_list<long> accepted);

// The whole file when `accepts` takes its length; nothing when it is missing, refused, or cannot
// be read whole. The length is asked before a byte is read, so a huge file costs nothing.
std::optional<Bytes> ReadFileIfLength(const std::string& path,
                                      const std::function<bool(long)>& accepts);

// "4,000": a count of bytes as the messages write it.
std::string ByteCountText(long count);

// Why a file of `length` bytes is refused, in the words of a message: "4,000 bytes; a drum kit
// file has 4,112" (`what` = "a drum kit file"), "445 bytes; a single program file has 444 or
// 515"; for a file that cannot be read (`length` below 0) "it cannot be read".
std::string WrongLengthText(long length, std::string_view what, const std::vector<long>& accepted);

// The one-line message that refuses the file at `path` for its length ("The file X is not
// loaded: 4,000 bytes; a drum kit file has 4,112."), or empty when its length is accepted.
std::string LengthRefusal(const std::string& path, std::string_view what,
                          const std::vector<long>& accepted);

}  // namespace qorvane
