#include "core/ui/file_commands.h"

#include "core/core_state.h"
#include "core/files/file_loaders.h"
#include "core/files/file_reader.h"
#include "core/files/save_dispatcher.h"
#include "core/shell/messages.h"
#include "core/ui/file_dialog.h"

namespace qorvane {

namespace {

// Shows the open dialog of `kind` again, after saying why, while the chosen file has a length
// the kind refuses; empty when the user cancels.
std::string ChooseSingleItemFile(CoreState& state, QWidget* parent, int kind) {
    std::string name;
    while (ShowFileDialog(state, parent, kind, name, "open")) {
        const std::string refusal = SingleItemFileRefusal(state, kind, name);
        if (refusal.empty()) return name;
        ShowMessage(state, refusal);
    }
    return {};
}

}  // namespace

bool LoadProgramFile(CoreState& state, QWidget* parent, Bytes& record) {
    std::string path = ChooseSingleItemFile(state, parent, 1);
    return !path.empty() && ReadSingleProgramFile(state, path, record);
}

bool LoadCombinationFile(CoreState& state, QWidget* parent, Bytes& record) {
    std::string path = ChooseSingleItemFile(state, parent, 3);
    return !path.empty() && ReadSingleCombinationFile(state, path, record);
}

void LoadDrumKitFile(CoreState& state, QWidget* parent) {
    std::string path;
    if (!ShowFileDialog(state, parent, 23, path, "open")) return;
    // A kit file of another length is not loaded; the user is told why.
    const std::string refusal = SingleItemFileRefusal(state, 23, path);
    if (!refusal.empty()) {
        ShowMessage(state, refusal);
        return;
    }
    ReadSingleDrumKitFile(state, path);
}

bool LoadSampleNameFile(CoreState& state, QWidget* parent, bool drumSamples) {
    std::string path;
    if (!ShowFileDialog(state, parent, 33, path, "open")) return false;
    return drumSamples ? TakeDrumSampleNameFile(state, path) : TakeMultisampleNameFile(state, path);
}

void SaveDispatcher(CoreState& state, QWidget* parent, SynthMemory& memory, int bank, int kind,
                    std::string& fileName) {
    auto plan = PrepareSave(state, memory, bank, kind);
    if (!plan) return;
    fileName = plan->presetName;
    if (!ShowFileDialog(state, parent, kind, fileName, "save")) return;
    FinishSave(state, memory, *plan, fileName);
}

}  // namespace qorvane
