/*
 * Creates a uniquely named folder under the system's temporary directory, resolves plain file
 * names against it and deletes the whole tree on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qorvane {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvane-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer; path_ takes
    // the name only after success.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return path_ + "/" + name;
}

void TempFolder::Put(const std::string& name, const Bytes& content) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

Bytes TempFolder::Get(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    // A missing file yields an empty range, so only Exists tells it from an empty file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qorvane
