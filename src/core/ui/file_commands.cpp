#include "core/ui/file_commands.h"

#include "core/app_state.h"
#include "core/files/file_loaders.h"
#include "core/files/file_reader.h"
#include "core/files/save_dispatcher.h"
#include "core/ui/file_dialog.h"

namespace qorvane {

namespace {

// Shows the open dialog of `kind` again while the chosen file has a length that `accepts`
// refuses; empty when the user cancels.
template <typename Accepts>
std::string ChooseFileOfLength(AppState& state, QWidget* parent, int kind, Accepts accepts) {
    std::string name;
    while (ShowFileDialog(state, parent, kind, name, "open")) {
        if (accepts(GetFileLength(name))) return name;
    }
    return {};
}

}  // namespace

bool LoadProgramFile(AppState& state, QWidget* parent, Bytes& record) {
    std::string path = ChooseFileOfLength(state, parent, 1, [&](long length) {
        return IsSingleProgramFileLength(state, length);
    });
    return !path.empty() && ReadSingleProgramFile(state, path, record);
}

bool LoadCombinationFile(AppState& state, QWidget* parent, Bytes& record) {
    std::string path = ChooseFileOfLength(state, parent, 3, [&](long length) {
        return IsSingleCombinationFileLength(state, length);
    });
    return !path.empty() && ReadSingleCombinationFile(state, path, record);
}

void LoadDrumKitFile(AppState& state, QWidget* parent) {
    std::string path;
    if (ShowFileDialog(state, parent, 23, path, "open")) ReadSingleDrumKitFile(state, path);
}

bool LoadSampleNameFile(AppState& state, QWidget* parent, bool drumSamples) {
    std::string path;
    if (!ShowFileDialog(state, parent, 33, path, "open")) return false;
    return drumSamples ? TakeDrumSampleNameFile(state, path) : TakeMultisampleNameFile(state, path);
}

void SaveDispatcher(AppState& state, QWidget* parent, SynthMemory& memory, int bank, int kind,
                    std::string& fileName) {
    auto plan = PrepareSave(state, memory, bank, kind);
    if (!plan) return;
    fileName = plan->presetName;
    if (!ShowFileDialog(state, parent, kind, fileName, "save")) return;
    FinishSave(state, memory, kind, fileName, plan->content);
}

}  // namespace qorvane
