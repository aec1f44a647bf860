#include "core/files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/core_state.h"

namespace qorvane {

namespace {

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

// The folder of a path with its closing "/" ("" for a bare name), and the name after it.
std::string FolderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BasePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view content) {
    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;

    // The content goes to a file of a fresh name beside the target, created exclusively, so no
    // file of the user's (such as "<file>.new") is ever written over on the way.
    std::string beside = FolderPart(path) + "." + BasePart(path) + ".XXXXXX";
    int fd = ::mkostemp(beside.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The data must be on the disk before the rename makes it the file.
    bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(beside.c_str(), path.c_str()) == 0) return true;
    std::remove(beside.c_str());
    return false;
}

bool ReportUnwrittenFiles(CoreState& state, const std::vector<std::string>& paths) {
    if (paths.empty()) return true;
    std::string text =
        paths.size() == 1 ? "Could not write the file " + paths[0] : "Could not write these files:";
    if (paths.size() > 1)
        for (const std::string& path : paths) text += state.NewLine + path;
    Hooks::Call(state.hooks.ShowMessage, state, text);
    return false;
}

bool WriteWholeFile(CoreState& state, const std::string& path, std::string_view content) {
    if (ReplaceFileContents(path, content)) return true;
    return ReportUnwrittenFiles(state, {path});
}

}  // namespace qorvane
