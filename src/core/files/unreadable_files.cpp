/*
 * Derives numbered sibling names for a path and renames the file to the first one free, trying up
 * to a hundred before giving up.
 */
#include "core/files/unreadable_files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qorvane {

std::string UnreadableFileName(const std::string& path, int attempt) {
    const size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/kit" has no extension and becomes
    // "/a.b/kit.unreadable".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    return path.substr(0, dot) + ".unreadable" +
           (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) + path.substr(dot);
}

std::string MoveUnreadableFileAside(const std::string& path, std::string& failure) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string to = UnreadableFileName(path, attempt);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return to;
        if (errno == EEXIST) continue;
        // A file system that cannot refuse to replace: the name is tested first instead.
        if (errno == EINVAL || errno == ENOSYS) {
            std::error_code error;
            // The link itself is tested, not its target, so a dangling link also counts as a taken
            // name.
            if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) continue;
            if (std::rename(path.c_str(), to.c_str()) == 0) return to;
        }
        // Here errno comes from whichever rename failed last; another name would not help, so the
        // loop ends.
        failure = std::generic_category().message(errno);
        return {};
    }
    failure = "every name for it is taken";
    return {};
}

}  // namespace qorvane
