/*
 * Works out the program folder from environment variables, stores it in the state and builds file
 * paths from it, so PrepareProgramFolder has to run before ProgramFilePath.
 */
#include "core/shell/program_folder.h"

#include <filesystem>
#include <system_error>

#include "core/core_state.h"

namespace qorvane {

namespace {

// An unset variable, an empty one and an empty lookup function all give an empty string.
std::string Get(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup ? lookup(name) : nullptr;
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string ResolveProgramFolder(const EnvironmentLookup& lookup) {
    std::string home = Get(lookup, "QORVANE_HOME");
    if (!home.empty()) return home;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the convention asks.
    std::string data = Get(lookup, "XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') return data + "/qorvane";
    std::string user = Get(lookup, "HOME");
    // Without HOME the folder is relative to the working directory: "./.local/share/qorvane".
    return (user.empty() ? std::string(".") : user) + "/.local/share/qorvane";
}

bool PrepareProgramFolder(CoreState& state, const EnvironmentLookup& lookup) {
    state.ProgramFolder = ResolveProgramFolder(lookup);
    std::error_code ec;
    std::filesystem::create_directories(state.ProgramFolder, ec);
    // Asks for the result itself, because create_directories also returns false when the folder
    // already exists.
    return std::filesystem::is_directory(state.ProgramFolder, ec);
}

std::string ProgramFilePath(const CoreState& state, std::string_view name) {
    std::string path = state.ProgramFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace qorvane
