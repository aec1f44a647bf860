#pragma once
// The one file dialog through which every file is opened or saved.
#include <functional>
#include <string>

class QWidget;

namespace qorvane {

struct CoreState;
struct FileDialogSpec;

// Shows the dialog of `kind` in its open or save form ("open" / "save", any case). On success
// `fileName` becomes the chosen path, StartFolder its folder, and the result is true; on cancel
// both stay as they were. Both MIDI inputs are held while the dialog is open.
bool ShowFileDialog(CoreState& state, QWidget* parent, int kind, std::string& fileName,
                    const std::string& verb);

// The same with a title, filter and extension of the caller's own, for the files that are no
// FileKind (the sequencer exports); `spec.save` chooses the save form.
bool ShowFileDialog(CoreState& state, QWidget* parent, const FileDialogSpec& spec,
                    std::string& fileName);

}  // namespace qorvane
