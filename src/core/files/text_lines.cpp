#include "core/files/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace qorvane {

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitTabFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

namespace {

// The file's bytes as far as the limits need them. Plain system calls: a stream would throw out
// of its read for a folder in the file's place or a failing disk, where an error is an answer.
// The open does not wait, so that a pipe in the file's place cannot hold the start up.
bool ReadTextBytes(const std::string& path, long maxLines, long maxBytes, std::string& text,
                   int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : 0;
        return false;
    }
    // One byte more than the limit tells whether the file goes on past it.
    const size_t limit = maxBytes < 0 ? std::string::npos : static_cast<size_t>(maxBytes) + 1;
    long ends = 0;  // line ends so far; CR LF is one
    bool afterCr = false;
    char buffer[65536];
    while (text.size() < limit && (maxLines < 0 || ends < maxLines)) {
        const size_t want = std::min(sizeof buffer, limit - text.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\r' || (c == '\n' && !afterCr)) ++ends;
            afterCr = c == '\r';
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

}  // namespace

bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, long maxLines,
                       long maxBytes, std::string* why) {
    lines.clear();
    std::string text;
    int error = 0;
    if (!ReadTextBytes(path, maxLines, maxBytes, text, error)) {
        if (why)
            *why = error == ENOENT  ? std::string()
                   : error == 0     ? std::string("Not a regular file")
                                    : std::generic_category().message(error);
        return false;
    }
    if (maxBytes >= 0 && static_cast<long>(text.size()) > maxBytes) {
        text.resize(static_cast<size_t>(maxBytes));
        const size_t end = text.find_last_of("\r\n");
        text.resize(end == std::string::npos ? 0 : end + 1);
    }
    lines = SplitTextLines(text);
    if (maxLines >= 0 && static_cast<long>(lines.size()) > maxLines)
        lines.resize(static_cast<size_t>(maxLines));
    return true;
}

}  // namespace qorvane
