/*
 * Saves a file by filling a temporary one and renaming it over the target, and tells the user the
 * system's error text if a step fails. The temporary file sits in the same folder because rename
 * cannot cross file systems.
 */
#include "core/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/app_state.h"
#include "core/messages.h"

namespace qorvane {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// One write may take only part of the content, so the loop resumes at done; empty content succeeds
// at once.
bool WriteAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error) {
    auto fail = [&](int code) {
        if (error) *error = ErrorText(code);
        return false;
    };
    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;

    std::string pattern = path + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    // mkstemp fills in the X's in place, so it needs a writable, null-terminated buffer.
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno);
    const char* tempPath = temp.data();

    // mkstemp creates the file private to its owner, hence fchmod; fsync comes before the rename
    // so the new name does not reach disk ahead of its data.
    bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved now because close and unlink can overwrite errno.
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(tempPath, path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(tempPath);
        return fail(code);
    }
    return true;
}

bool ReplaceFileContents(AppState& state, const std::string& path, std::string_view content) {
    std::string error;
    if (WriteFileAtomically(path, content, &error)) return true;
    ShowMessage(state, "The file could not be written:" + state.NewLine + path + state.NewLine +
                           error + state.NewLine + "The file was left as it was.");
    return false;
}

}  // namespace qorvane
