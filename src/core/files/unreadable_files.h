#pragma once
// A file that is there but cannot be read is never written over: before anything is written in
// its place, it is moved aside under a name that says so, and the user is told where it is.
#include <string>

namespace qorvane {

// The name a file that cannot be read is moved to: "tleprg1.dat" becomes
// "tleprg1.unreadable.dat", or "tleprg1.unreadable-2.dat" and so on when that name is taken.
std::string UnreadableFileName(const std::string& path, int attempt);

// Moves whatever stands at `path` (a file, or a folder of its name) to the first free name of
// UnreadableFileName, never onto anything else. Returns the name it now has; empty when it could
// not be moved, with the system's reason in `failure`.
std::string MoveUnreadableFileAside(const std::string& path, std::string& failure);

}  // namespace qorvane
