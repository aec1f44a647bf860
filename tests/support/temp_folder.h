#pragma once
// A fresh, empty folder for a test or benchmark, removed with everything in it at the end.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string File(const std::string& name) const;
    // Writes a file directly, bypassing the system's writers.
    void Put(const std::string& name, const Bytes& content) const;
    // The file's bytes; empty when it does not exist.
    Bytes Get(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The names of the entries of the folder, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::string path_;
};

}  // namespace qorvane
