/*
 * Reads a file whole only after its length has been accepted, and words the refusal when it has
 * not. Both readers share one path: measure, ask the caller's test, read, then confirm that the
 * length still holds. The message helpers build on the same length, with -1 standing for a file
 * that cannot be read.
 */
#include "core/files/file_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/string_false_alarms.h"

namespace qorvane {

long GetFileLength(const std::string& path) {
    std::error_code error;
    // The error code versions of these calls report failure without throwing.
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    auto size = std::filesystem::file_size(path, error);
    if (error) return -1;
    return static_cast<long>(size);
}

std::optional<Bytes> ReadFileOfAcceptedLength(const std::string& path,
                                              std::initializer_list<long> accepted) {
    return ReadFileIfLength(path, [&](long length) {
        return std::find(accepted.begin(), accepted.end(), length) != accepted.end();
    });
}

std::optional<Bytes> ReadFileIfLength(const std::string& path,
                                      const std::function<bool(long)>& accepts) {
    long length = GetFileLength(path);
    // The test never sees a negative length.
    if (length < 0 || !accepts(length)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes content(static_cast<size_t>(length), '\0');
    in.read(content.data(), length);
    // A file that changed length between the test and the read is not the file that was tested.
    if (in.gcount() != length || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    return content;
}

std::string ByteCountText(long count) {
    // Commas go in from the right, so earlier positions stay valid: "1234567" becomes "1234,567"
    // and then "1,234,567".
    std::string digits = std::to_string(count < 0 ? -count : count);
    QORVANE_STRING_FALSE_ALARMS_OFF
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    QORVANE_STRING_FALSE_ALARMS_ON
    return count < 0 ? "-" + digits : digits;
}

std::string WrongLengthText(long length, std::string_view what, const std::vector<long>& accepted) {
    if (length < 0) return "it cannot be read";
    std::string text = ByteCountText(length) + (length == 1 ? " byte; " : " bytes; ");
    text += what;
    text += " has ";
    size_t n = 0;
    for (long size : accepted) {
        // " or " comes only before the last length: three are written as "1, 2 or 3".
        if (n > 0) text += n + 1 == accepted.size() ? " or " : ", ";
        text += ByteCountText(size);
        ++n;
    }
    return text;
}

std::string LengthRefusal(const std::string& path, std::string_view what,
                          const std::vector<long>& accepted) {
    const long length = GetFileLength(path);
    if (std::find(accepted.begin(), accepted.end(), length) != accepted.end()) return {};
    if (length < 0) return "The file " + path + " cannot be read.";
    return "The file " + path + " is not loaded: " + WrongLengthText(length, what, accepted) + ".";
}

}  // namespace qorvane
