#include "core/files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "core/core_state.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

// As many links in a row as the system itself follows before it gives up on a loop.
constexpr int MostLinksFollowed = 40;

// The system's words for an error number.
std::string ErrorText(int error) { return std::generic_category().message(error); }

// Writes all of `content` from `offset`; 0, or the error number.
int WriteAllAt(int fd, std::string_view content, off_t offset) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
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

// The name the content of `path` lives under: `path` itself, or where its chain of symbolic links
// ends (a link relative to the folder of the link that holds it). 0, or the error number.
int FollowLinks(std::string& path) {
    for (int step = 0; step < MostLinksFollowed; ++step) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(path, error).string();
        if (error) return error.value();
        path = !target.empty() && target[0] == '/' ? target : FolderPart(path) + target;
    }
    return ELOOP;
}

// Makes the folder's new entry last through a crash; a folder that cannot be synced still holds
// the file.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The whole content of an open file; false when it could not be read whole.
bool ReadAll(int fd, std::string& content) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    content.assign(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pread(fd, content.data() + done, content.size() - done,
                                  static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Puts `content` into the file at `path` itself, which other names share. 0, or the error
// number; `restored` says whether the file holds its old content again after a failure.
int CopyIntoFile(const std::string& path, std::string_view content, bool& restored) {
    restored = true;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno;
    std::string old;
    errno = 0;
    if (!ReadAll(fd, old)) {
        const int error = errno ? errno : EIO;
        ::close(fd);
        return error;
    }
    // A full disk is found before a byte of the file changes. A file system without this call
    // still gets the copy; it is put back if the copy fails.
    if (content.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    int error = WriteAllAt(fd, content, 0);
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error != 0) {
        restored = WriteAllAt(fd, old, 0) == 0 &&
                   ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Creates a file of a fresh name, `path` with six characters of its own after it, exclusively
// (so no file of the user's is ever written over on the way), with `mode` less what the umask
// takes away. The descriptor, or -1 with errno set.
int CreateFreshFile(std::string& path, mode_t mode) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    const std::string stem = path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = stem;
        for (int i = 0; i < 6; ++i) path += Letters[random() % (sizeof Letters - 1)];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// One box for every failure that waits, and again for those that failed while it was open; none
// when each file only failed again with what waited for it, which the user has heard of.
void TellWriteFailures(CoreState& state) {
    WriteFailuresState& failures = state.writeFailures;
    while (failures.gathering == 0 && !failures.boxOpen && !failures.untold.empty()) {
        const std::vector<UnwrittenFile> files = std::move(failures.untold);
        failures.untold.clear();
        if (std::all_of(files.begin(), files.end(),
                        [](const UnwrittenFile& f) { return f.waited; }))
            continue;
        ShowMessageOnce(state, failures.boxOpen, CouldNotWriteText(state, files));
    }
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view content, std::string* reason) {
    const auto fail = [&](int error, const std::string& more = {}) {
        if (reason) *reason = ErrorText(error) + more;
        return false;
    };
    std::string target = path;
    if (const int error = FollowLinks(target)) return fail(error);

    // A replaced file keeps its permissions; a new one gets what the user's umask allows of
    // read and write for all, as any file the user creates.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;

    // The content goes to a file of a fresh name beside the target (such as ".<file>.x1Y2z3").
    std::string beside = FolderPart(target) + "." + BasePart(target) + ".";
    const int fd = CreateFreshFile(beside, exists ? 0600 : 0666);
    if (fd < 0) return fail(errno);
    // The data must be on the disk before they become the file.
    int error = WriteAllAt(fd, content, 0);
    if (error == 0 && exists && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::remove(beside.c_str());
        return fail(error);
    }

    if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1) {
        bool restored = true;
        error = CopyIntoFile(target, content, restored);
        // Only a copy that failed and could not be undone leaves the new content beside it, the
        // one whole copy there is.
        if (error != 0 && !restored)
            return fail(error, "; the new content is kept in " + beside);
        std::remove(beside.c_str());
        return error == 0 || fail(error);
    }
    if (std::rename(beside.c_str(), target.c_str()) != 0) {
        error = errno;
        std::remove(beside.c_str());
        return fail(error);
    }
    SyncFolder(FolderPart(target));
    return true;
}

GatherWriteFailures::GatherWriteFailures(CoreState& state, WriteFailureTelling telling)
    : state_(state), telling_(telling) {
    StartGatheringWriteFailures(state_, telling_);
}

GatherWriteFailures::~GatherWriteFailures() {
    EndGatheringWriteFailures(state_, telling_);
}

void StartGatheringWriteFailures(CoreState& state, WriteFailureTelling telling) {
    ++state.writeFailures.gathering;
    if (telling == WriteFailureTelling::EveryFile) ++state.writeFailures.tellingEvery;
}

void EndGatheringWriteFailures(CoreState& state, WriteFailureTelling telling) {
    WriteFailuresState& failures = state.writeFailures;
    if (failures.gathering > 0) --failures.gathering;
    if (telling == WriteFailureTelling::EveryFile && failures.tellingEvery > 0)
        --failures.tellingEvery;
    TellWriteFailures(state);
}

std::vector<UnwrittenFile> CollectWriteFailures(CoreState& state,
                                                const std::function<void()>& writes) {
    std::vector<UnwrittenFile> collected;
    {
        // What waits to be told already stays apart, and goes back when the writes end, also
        // when a writer throws.
        struct Apart {
            CoreState& state;
            std::vector<UnwrittenFile>& collected;
            std::vector<UnwrittenFile> waiting;
            ~Apart() {
                collected = std::move(state.writeFailures.untold);
                state.writeFailures.untold = std::move(waiting);
                EndGatheringWriteFailures(state, WriteFailureTelling::EveryFile);
            }
        } apart{state, collected, std::move(state.writeFailures.untold)};
        state.writeFailures.untold.clear();
        StartGatheringWriteFailures(state, WriteFailureTelling::EveryFile);
        writes();
    }
    return collected;
}

std::string CouldNotWriteText(const CoreState& state, const std::vector<UnwrittenFile>& files) {
    if (files.size() == 1)
        return "Could not write the file " + files[0].path + ": " + files[0].reason + ".";
    std::string text = "Could not write these files:";
    for (const UnwrittenFile& file : files)
        text += state.NewLine + file.path + ": " + file.reason + ".";
    return text;
}

bool ReportUnwrittenFiles(CoreState& state, const std::vector<UnwrittenFile>& files) {
    WriteFailuresState& failures = state.writeFailures;
    for (UnwrittenFile file : files) {
        // An action that tells every file it could not write counts none as told before.
        file.waited = file.waited && failures.tellingEvery == 0;
        const auto same = std::find_if(failures.untold.begin(), failures.untold.end(),
                                       [&](const UnwrittenFile& u) { return u.path == file.path; });
        if (same != failures.untold.end()) {
            same->reason = file.reason;
            same->waited = same->waited && file.waited;
        } else {
            failures.untold.push_back(file);
        }
    }
    TellWriteFailures(state);
    return files.empty();
}

bool WriteWholeFile(CoreState& state, const std::string& path, std::string_view content) {
    std::string reason;
    if (ReplaceFileContents(path, content, &reason)) return true;
    return ReportUnwrittenFiles(state, {{path, reason}});
}

}  // namespace qorvane
