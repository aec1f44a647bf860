#pragma once
// The File and Edit commands the program and combination libraries share, and the Ctrl letters
// that reach them through the shortcut router.
#include <functional>
#include <string>
#include <string_view>

namespace qorvane {

struct CoreState;

enum class LibraryCommand { None, LoadLibrary, Import, Save, Copy, PasteAdd, Cut, Delete };

// "o" Load Library, "i" Import, "s" Save, "c" Copy, "v" Paste Add, "x" Cut (any case); other
// keys nothing.
LibraryCommand LibraryShortcutCommand(int key);

// A name a library's Save writes to without asking: at least 5 characters, ending in the
// extension (any case).
bool IsLibraryFileName(const std::string& name, const std::string& extension);

// The longest library file of any kind that is read; a longer one is refused before it is read.
// A library whose file would be longer is not saved either, so that every saved library loads.
inline constexpr long MaxLibraryFileBytes = 256L << 20;
// "longer than any library (268,435,456 bytes)": why a file longer than `limit` is refused.
std::string LongerThanAnyLibraryText(long limit = MaxLibraryFileBytes);
// Replaces the library file at `path` with `file` through the one writer, unless the file is
// longer than `limit` and so would never load again: then nothing is written and the user is
// told why in one line, as after a failed write. True when the file was written.
bool WriteLibraryFile(CoreState& state, const std::string& path, std::string_view file,
                      long limit);

// A file dialog as the library commands use it: shows the dialog with `name` offered and puts
// the chosen path into it; false when the user cancels.
using FileNameChooser = std::function<bool(std::string& name)>;

// The question every library asks before New, Load or a dropped file replaces its unsaved
// changes: "Save" saves through `save`, "Don't Save" goes on, "Cancel" (Esc, the close box)
// stops. False after Cancel and when the user chose to save and the library was not saved (a
// cancelled dialog, a failed or refused write): what asked must then leave the library as it is
// and open no file dialog, or the changes the user meant to keep would be dropped.
bool AskToSaveChanges(CoreState& state, const std::string& question,
                      const std::function<bool()>& save);

}  // namespace qorvane
