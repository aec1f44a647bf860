#pragma once
// Opening a data file through the file dialog: the dialog comes back until a file loads or the
// user cancels.
#include <string>

class QWidget;

namespace qorvane {

struct AppState;
struct SynthMemory;

// Shows the open dialog of `kind` with `fileName` proposed and loads the chosen file into
// `target` (`bank` for the bank kinds); a file that does not load brings the dialog back. True
// when a file was loaded (its path then in `fileName`), false when the user cancelled.
bool OpenDataFile(AppState& state, QWidget* parent, SynthMemory& target, int bank, int kind,
                  std::string& fileName);

// Fills the hooks of the Bank Manager's files: the all-data file builder and the recent files
// for the save dispatcher, and `OpenDataFile` for the bank windows and the main window.
void InstallBankManagerFileHooks(AppState& state);

}  // namespace qorvane
