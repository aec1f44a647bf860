#include "core/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "core/app_state.h"
#include "core/files/file_kinds.h"

namespace qorvane {

namespace {

// Qt takes a filter's patterns from the parentheses of its name, so each description is
// given its real pattern there ("Single MFX (*mfx)").
QStringList QtFilters(const std::string& filter) {
    QStringList out;
    for (const auto& [description, pattern] : FilterPairs(filter)) {
        QString d = QString::fromStdString(description).trimmed();
        int open = d.lastIndexOf('(');
        if (open >= 0) d = d.left(open).trimmed();
        out << d + " (" + QString::fromStdString(pattern) + ")";
    }
    return out;
}

}  // namespace

bool ShowFileDialog(AppState& state, QWidget* parent, int kind, std::string& fileName,
                    const std::string& verb) {
    auto spec = FileKindSpec(kind, state.model);
    if (!spec) return false;
    QString lowered = QString::fromStdString(verb).toLower();
    if (lowered != "save" && lowered != "open") return false;
    spec->save = lowered == "save";
    return ShowFileDialog(state, parent, *spec, fileName);
}

bool ShowFileDialog(AppState& state, QWidget* parent, const FileDialogSpec& spec,
                    std::string& fileName) {
    QFileDialog dialog(parent, QString::fromStdString(spec.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(QtFilters(spec.filter));
    dialog.setDefaultSuffix(QString::fromStdString(spec.extension));
    if (!state.StartFolder.empty()) dialog.setDirectory(QString::fromStdString(state.StartFolder));
    if (spec.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);  // an existing file is replaced only if confirmed
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!fileName.empty()) dialog.selectFile(QString::fromStdString(fileName));

    Hooks::Call(state.hooks.EnableMidiInputs, false);
    bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    Hooks::Call(state.hooks.EnableMidiInputs, true);
    if (!accepted) return false;

    QString chosen = dialog.selectedFiles().first();
    fileName = chosen.toStdString();
    state.StartFolder = QFileInfo(chosen).absolutePath().toStdString();
    return true;
}

}  // namespace qorvane
