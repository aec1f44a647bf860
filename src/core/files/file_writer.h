#pragma once
// The one whole-file writer that every save of the system ends in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Replaces the file at `path` with `content`, one character per byte, so that the file is always
// either the old one or the new one, never a mixture or a stub, and no other file is touched.
// A symbolic link is followed to the file it names (a link to nowhere creates that file), and
// the link stays a link. The content is written to a new file of a unique name beside that file
// and synced; then:
// - a file with one name is replaced by renaming the new file over it, and keeps its
//   permissions; a new file gets read and write for all less what the user's umask takes away;
// - a file with several hard links cannot be replaced without splitting them, so the content is
//   copied into it: room for it is claimed first, and the old content is put back when the copy
//   fails half way. The synced new file stands beside it until the copy is done, so even a crash
//   in that moment loses nothing.
// Returns false when anything failed, with the system's reason in `reason` ("No space left on
// device"); the old file is then as it was and nothing is left beside it. (Only when a copy into
// a hard-linked file fails and its old content cannot be put back either, which takes a failing
// disk, the new file is left beside it, and the reason names it.) Reports nothing itself: the
// caller tells the user.
bool ReplaceFileContents(const std::string& path, std::string_view content,
                         std::string* reason = nullptr);

// A file that a writer could not write, and the system's reason.
struct UnwrittenFile {
    std::string path;
    std::string reason;
    // What failed was only what waited for the file already, from an earlier failure: tried
    // again, or written again as a dump looping back or an answer writes what its action wrote.
    // Named in the box of an action that cannot write, it opens no box of its own.
    bool waited = false;
};

// How an action's failed writes are told.
enum class WriteFailureTelling {
    // Every file it could not write, including those that only waited: an action of the user
    // (Transfer All, a paste, a drag exchange, a receive, the exit), which must say so each time
    // it cannot write, whatever earlier actions have told.
    EveryFile,
    // A box only for a write that brought something new: a message from the instrument, which
    // may be an earlier action's loopback or answer, or a transmit, which writes what it sends.
    NewWrites,
};

// The failed writes that wait to be told. One action of the user may write many files (Transfer
// All to Editor writes ten, a drag exchange two banks, a paste its bank twice, once more for its
// loopback): its failures are gathered while it runs and told at its end in one box.
struct WriteFailuresState {
    // Actions and jobs gathering failures now; told when the last one ends.
    int gathering = 0;
    // Of those, the ones that tell every file (`WriteFailureTelling::EveryFile`).
    int tellingEvery = 0;
    // One per file, with its latest reason.
    std::vector<UnwrittenFile> untold;
    // The box that tells them is open: what fails meanwhile waits until it is closed.
    bool boxOpen = false;
};

// Gathers the failed writes of one action while it lives, and tells them at its end, with those
// of any action it runs inside, in one box that names every file not written. No box when
// every file only waited and no action of `EveryFile` gathers.
class GatherWriteFailures {
  public:
    explicit GatherWriteFailures(CoreState& state,
                                 WriteFailureTelling telling = WriteFailureTelling::EveryFile);
    ~GatherWriteFailures();
    GatherWriteFailures(const GatherWriteFailures&) = delete;
    GatherWriteFailures& operator=(const GatherWriteFailures&) = delete;

  private:
    CoreState& state_;
    WriteFailureTelling telling_;
};

// The same for a job that runs over many events (a receive or a transmit window): from its start
// to its end, with the same `telling` at both. Each end tells what waits once nothing else
// gathers.
void StartGatheringWriteFailures(CoreState& state, WriteFailureTelling telling);
void EndGatheringWriteFailures(CoreState& state, WriteFailureTelling telling);

// Runs `writes` as an action of the user that gathers its failed writes, and hands them back
// instead of telling them: for a caller that asks its own question about them (the exit, which
// offers to write them again). Failures that wait to be told from before stay waiting, apart.
std::vector<UnwrittenFile> CollectWriteFailures(CoreState& state,
                                                const std::function<void()>& writes);

// "Could not write the file X: reason." for one file, else "Could not write these files:" and a
// line for each, joined with NewLine.
std::string CouldNotWriteText(const CoreState& state, const std::vector<UnwrittenFile>& files);

// Tells which files could not be written and why ("Could not write the file X: Permission
// denied."), through the shared message window: at once, or, while an action gathers failures,
// at its end. A file named twice before it is told is told once, with its latest reason; it only
// waited when it did each time. Returns true when the list is empty.
bool ReportUnwrittenFiles(CoreState& state, const std::vector<UnwrittenFile>& files);

// ReplaceFileContents, and the report when it failed.
bool WriteWholeFile(CoreState& state, const std::string& path, std::string_view content);

}  // namespace qorvane
