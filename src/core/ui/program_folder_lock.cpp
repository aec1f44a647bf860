#include "core/ui/program_folder_lock.h"

#include <QLockFile>
#include <QString>

#include "core/core_state.h"
#include "core/shell/messages.h"
#include "core/shell/program_folder.h"

namespace qorvane {

ProgramFolderLock::ProgramFolderLock() = default;

ProgramFolderLock::~ProgramFolderLock() = default;

bool ProgramFolderLock::Claim(CoreState& state) {
    lock_ =
        std::make_unique<QLockFile>(QString::fromStdString(ProgramFilePath(state, "qorvane.lock")));
    // A copy holds the lock for as long as it runs: only a holder that is gone makes a lock
    // stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    const bool heldElsewhere = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    // Where no lock can be written the copy runs as it would have without one.
    if (!heldElsewhere) return true;
    ShowMessage(state, "Another copy of " + state.ApplicationTitle +
                           " is running and has this program folder open:" + state.NewLine +
                           state.ProgramFolder + state.NewLine +
                           "This copy ends without changing anything. To run a second copy, "
                           "start it with QORVANE_HOME naming another folder.");
    return false;
}

}  // namespace qorvane
