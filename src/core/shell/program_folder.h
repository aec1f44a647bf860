#pragma once
// The program folder holds the settings, the working data files, "files.log" and the list
// files. It is the folder named by QORVANE_HOME when that is set, otherwise the per-user data
// folder ($XDG_DATA_HOME/qorvane, normally ~/.local/share/qorvane). Paths are joined with "/".
#include <functional>
#include <string>
#include <string_view>

namespace qorvane {

struct CoreState;

// Looks up an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

std::string ResolveProgramFolder(const EnvironmentLookup& lookup);

// Resolves the folder from the process environment into the state and creates it when it does
// not exist yet. False when it could not be created.
bool PrepareProgramFolder(CoreState& state, const EnvironmentLookup& lookup);

// The full path of a file of the program folder.
std::string ProgramFilePath(const CoreState& state, std::string_view name);

}  // namespace qorvane
