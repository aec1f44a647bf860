#include "core/ui/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QStyle>
#include <QWindow>

#include "core/core_state.h"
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

// Icons and type texts by name alone. Qt's own provider reads a file's first bytes to guess its
// kind, and a file that never ends (a path completing into /proc) froze the whole program. The
// dialog's file model asks from its own thread, so the icons are made once, beforehand.
class NameIconProvider : public QAbstractFileIconProvider {
  public:
    explicit NameIconProvider(const QStyle& style)
        : folder_(style.standardIcon(QStyle::SP_DirIcon)),
          file_(style.standardIcon(QStyle::SP_FileIcon)),
          drive_(style.standardIcon(QStyle::SP_DriveHDIcon)),
          computer_(style.standardIcon(QStyle::SP_ComputerIcon)) {}

    QIcon icon(IconType type) const override {
        switch (type) {
            case Computer: return computer_;
            case Drive: return drive_;
            case Folder: return folder_;
            default: return file_;
        }
    }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return drive_;
        return info.isDir() ? folder_ : file_;
    }
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("Drive");
        if (info.isDir()) return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
    }

  private:
    QIcon folder_, file_, drive_, computer_;
};

}  // namespace

bool ShowFileDialog(CoreState& state, QWidget* parent, int kind, std::string& fileName,
                    const std::string& verb) {
    auto spec = FileKindSpec(kind, state.model);
    if (!spec) return false;
    QString lowered = QString::fromStdString(verb).toLower();
    if (lowered != "save" && lowered != "open") return false;
    spec->save = lowered == "save";
    return ShowFileDialog(state, parent, *spec, fileName);
}

bool ShowFileDialog(CoreState& state, QWidget* parent, const FileDialogSpec& spec,
                    std::string& fileName) {
    NameIconProvider icons(*QApplication::style());  // outlives the dialog
    // A window's style sheet reaches every widget below it, a child dialog too (light label
    // text on the dialog's light ground): the dialog is no child of its opener, only held above
    // it.
    QFileDialog dialog(nullptr, QString::fromStdString(spec.title));
    if (QWidget* opener = parent ? parent->window() : nullptr; opener && opener->windowHandle()) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(opener->windowHandle());
    }
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&icons);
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
