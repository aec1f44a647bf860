#include "core/ui/program_folder_lock.h"

#include <signal.h>

#include <QLockFile>
#include <QString>
#include <QSysInfo>
#include <cerrno>

#include "core/core_state.h"
#include "core/shell/messages.h"
#include "core/shell/program_folder.h"

namespace qorvane {

namespace {

// The lock names a copy on this machine that is no longer running: one that ended without its
// exit, whose lock a folder that became read-only since keeps.
bool HolderIsGone(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0) return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

ProgramFolderLock::ProgramFolderLock() = default;

ProgramFolderLock::~ProgramFolderLock() = default;

bool ProgramFolderLock::Claim(CoreState& state) {
    lock_ =
        std::make_unique<QLockFile>(QString::fromStdString(ProgramFilePath(state, "qorvane.lock")));
    // A copy holds the lock for as long as it runs: only a holder that is gone makes a lock
    // stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    // A lock of a copy that is gone is taken over by `tryLock`, except where it cannot be
    // removed; then, as where no lock can be written, the copy runs as it would have without one.
    const bool heldElsewhere =
        lock_->error() == QLockFile::LockFailedError && !HolderIsGone(*lock_);
    lock_.reset();
    if (!heldElsewhere) return true;
    ShowMessage(state, "Another copy of " + state.ApplicationTitle +
                           " is running and has this program folder open:" + state.NewLine +
                           state.ProgramFolder + state.NewLine +
                           "This copy ends without changing anything. To run a second copy, "
                           "start it with QORVANE_HOME naming another folder.");
    return false;
}

}  // namespace qorvane
