#pragma once
// The program's version as the splash and the Help menu show it.
#include <string>

namespace qorvane {

#ifndef QORVANE_VERSION_MAJOR
#define QORVANE_VERSION_MAJOR 0
#define QORVANE_VERSION_MINOR 0
#define QORVANE_VERSION_PATCH 0
#endif

inline constexpr int VersionMajor = QORVANE_VERSION_MAJOR;
inline constexpr int VersionMinor = QORVANE_VERSION_MINOR;
inline constexpr int VersionRevision = QORVANE_VERSION_PATCH;

// "Version " + major + "." + minor + "." + revision.
inline std::string VersionText() {
    return "Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
           std::to_string(VersionRevision);
}

// The legal notice of the program's version information.
inline constexpr const char* LegalNotice =
    "Copyright (C) The DU Sondrel authors. All rights reserved.";

}  // namespace qorvane
