#include "library/library_commands.h"

#include <cctype>

namespace qorvane {

LibraryCommand LibraryShortcutCommand(int key) {
    if (key < 0 || key > 255) return LibraryCommand::None;
    switch (std::tolower(key)) {
        case 'o': return LibraryCommand::LoadLibrary;
        case 'i': return LibraryCommand::Import;
        case 's': return LibraryCommand::Save;
        case 'c': return LibraryCommand::Copy;
        case 'v': return LibraryCommand::PasteAdd;
        case 'x': return LibraryCommand::Cut;
        default: return LibraryCommand::None;
    }
}

bool IsLibraryFileName(const std::string& name, const std::string& extension) {
    if (name.size() < 5 || name.size() < extension.size()) return false;
    std::string end = name.substr(name.size() - extension.size());
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == extension;
}

}  // namespace qorvane
