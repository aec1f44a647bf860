#pragma once
// While it lives, no file in a folder can be written, as on a full or a read-only disk, also for
// a test that runs as root, which passes over permissions. Keep its life to the action tried.
// - Full: a write of any byte into a file fails ("File too large"), as past the end of a full
//   disk: the process's file size limit is lowered to nothing (a limit root is held to as well)
//   and the signal such a write raises is ignored. It holds for every file the process writes.
// - ReadOnly: the folder loses its write permission, and the thread puts aside its right to pass
//   over permissions where it had it.
// Creating a file, or renaming one, still works on a full disk, so that is what a writer meets
// there: the new file made, its content refused.
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace qorvane {

class UnwritableFolder {
  public:
    enum class Way { Full, ReadOnly };
    UnwritableFolder(std::string folder, Way way);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  private:
    std::string folder_;
    Way way_;
    struct rlimit fileSize_ {};
    struct sigaction tooLarge_ {};
    mode_t mode_ = 0;
    bool putAsideOverride_ = false;
};

}  // namespace qorvane
