/*
 * Loads a data file by handing the loader a callback that shows the open dialog, and makes the
 * same call available to other code as a hook.
 */
#include "library/ui/open_data_file.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/file_dialog.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"

namespace qorvane {

bool OpenDataFile(AppState& state, QWidget* parent, SynthMemory& target, int bank, int kind,
                  std::string& fileName) {
    return LoadChosenDataFile(state, target, bank, kind, fileName, [&](std::string& name) {
        return ShowFileDialog(state, parent, kind, name, "open");
    });
}

void InstallBankManagerFileHooks(AppState& state) {
    InstallTrmDocumentHooks(state);
    state.hooks.OpenDataFile = WithAppState(
        state, [](AppState& s, SynthMemory& target, int bank, int kind, std::string& path) {
            // The hook has no parent argument, so the dialog belongs to whichever window is active
            // at the call.
            return OpenDataFile(s, QApplication::activeWindow(), target, bank, kind, path);
        });
}

}  // namespace qorvane
