#pragma once
// One running copy per program folder. Two copies on one folder would each keep their own idea
// of the working data files and write over each other's changes, so a copy holds a lock file,
// "qorvane.lock", in its folder for its whole run, and a copy started on a folder that another
// running copy holds ends at once, before it writes anything. The lock is Qt's `QLockFile`: a
// lock left by a copy that ended without its exit (a crash, a kill, a power cut) names a process
// that is no longer there and is taken over.
#include <memory>

class QLockFile;

namespace qorvane {

struct CoreState;

class ProgramFolderLock {
  public:
    ProgramFolderLock();
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Takes the lock of the state's program folder, held until this object goes. False, after
    // one box that names the folder, when another running copy holds it: this copy must end
    // without writing anything. Where no lock can be written (a read-only folder, a full disk)
    // the copy runs without one, as it would have without this lock.
    bool Claim(CoreState& state);

  private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace qorvane
