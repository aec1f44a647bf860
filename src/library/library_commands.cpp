/*
 * Holds what the library windows do alike for their commands: turning a key into a command,
 * judging a file name, writing the library file under a size limit, and settling unsaved changes.
 * The functions keep no state of their own. The two that talk to the user return false when the
 * caller must not go on.
 */
#include "library/library_commands.h"

#include <cctype>

#include "core/core_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/shell/messages.h"

namespace qorvane {

LibraryCommand LibraryShortcutCommand(int key) {
    // std::tolower is defined only for unsigned char values and EOF, so other key codes are turned
    // away first.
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
    // With ".ptl", "a.ptl" just passes and a bare ".ptl" fails. The second test keeps the
    // subtraction below from wrapping.
    if (name.size() < 5 || name.size() < extension.size()) return false;
    std::string end = name.substr(name.size() - extension.size());
    // Only the name is lowered, so `extension` must come in lower case.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == extension;
}

std::string LongerThanAnyLibraryText(long limit) {
    return "longer than any library (" + ByteCountText(limit) + " bytes)";
}

bool WriteLibraryFile(CoreState& state, const std::string& path, std::string_view file,
                      long limit) {
    const long length = static_cast<long>(file.size());
    if (length > limit) {
        ShowMessage(state, "The library is not saved: its file would be " +
                               ByteCountText(length) + " bytes, " +
                               LongerThanAnyLibraryText(limit) + ", and would not load again.");
        return false;
    }
    return WriteWholeFile(state, path, file);
}

bool AskToSaveChanges(CoreState& state, const std::string& question,
                      const std::function<bool()>& save) {
    switch (AskSaveQuestion(state, question)) {
        case SaveAnswer::Save:
            return save();
        case SaveAnswer::DontSave:
            return true;
        case SaveAnswer::Cancel:
            return false;
    }
    // A value outside the enum counts as Cancel.
    return false;
}

}  // namespace qorvane
