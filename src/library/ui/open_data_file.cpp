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
    for (;;) {
        if (!ShowFileDialog(state, parent, kind, fileName, "open")) return false;
        // The loader tells why in one line; the dialog comes again.
        if (LoadDataFile(state, target, bank, kind, fileName)) return true;
    }
}

void InstallBankManagerFileHooks(AppState& state) {
    InstallTrmDocumentHooks(state);
    state.hooks.OpenDataFile = WithAppState(
        state, [](AppState& s, SynthMemory& target, int bank, int kind, std::string& path) {
            return OpenDataFile(s, QApplication::activeWindow(), target, bank, kind, path);
        });
}

}  // namespace qorvane
