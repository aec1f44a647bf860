#pragma once
// The File and Edit commands the program and combination libraries share, and the Ctrl letters
// that reach them through the shortcut router.
#include <functional>
#include <string>

namespace qorvane {

enum class LibraryCommand { None, LoadLibrary, Import, Save, Copy, PasteAdd, Cut, Delete };

// "o" Load Library, "i" Import, "s" Save, "c" Copy, "v" Paste Add, "x" Cut (any case); other
// keys nothing.
LibraryCommand LibraryShortcutCommand(int key);

// A name a library's Save writes to without asking: at least 5 characters, ending in the
// extension (any case).
bool IsLibraryFileName(const std::string& name, const std::string& extension);

// A file dialog as the library commands use it: shows the dialog with `name` offered and puts
// the chosen path into it; false when the user cancels.
using FileNameChooser = std::function<bool(std::string& name)>;

}  // namespace qorvane
