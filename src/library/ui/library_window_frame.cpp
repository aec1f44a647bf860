/*
 * Builds the common parts of a library window and carries renaming, closing and key presses
 * through them. A derived window calls the Build methods from its constructor, and later calls use
 * what they stored: ShowExchanges needs the status label, OpenRenameBox the rename box. A rename
 * runs from OpenRenameBox, which keeps the receiver in finishRename_, to FinishRename, which hands
 * it the typed name. Closing either hides the window or passes through the offer to save and
 * Unload. In the list windows, menu entries and RunCommand end in the same virtual commands.
 */
#include "library/ui/library_window_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "library/ui/library_grid.h"

namespace qorvane {

LibraryWindowFrame::LibraryWindowFrame(AppState& state, int openFileKind, int saveFileKind,
                                       QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      openFileKind_(openFileKind),
      saveFileKind_(saveFileKind) {
    // Keeps this a window of its own even when it has a parent.
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    auto* central = new QWidget(this);
    column_ = new QVBoxLayout(central);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    setCentralWidget(central);
}

// The strip has room for four buttons, the size of mnpFile_; captions past the fourth get none.
// The buttons are children of the panel but not in its row yet, so the caller chooses their order
// on screen independently of their numbers.
QHBoxLayout* LibraryWindowFrame::BuildCommandStrip(const QStringList& captions, int spacing) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("SSPan"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(spacing);
    // The buttons are labels: an ampersand would show as itself, not underline a letter.
    for (int i = 0; i < captions.size() && i < static_cast<int>(mnpFile_.size()); ++i)
        SetPanelButton(i, new Panel3D(captions[i], panel));
    column_->addWidget(panel);
    return row;
}

// The number must lie within mnpFile_, 0 to 3. It also forms the object name, so button 2 is found
// as mnpFile_2.
void LibraryWindowFrame::SetPanelButton(int i, Panel3D* button) {
    button->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
    mnpFile_[static_cast<size_t>(i)] = button;
}

Panel3D* LibraryWindowFrame::mnpFile(int i) const {
    return i >= 0 && i < static_cast<int>(mnpFile_.size()) ? mnpFile_[static_cast<size_t>(i)]
                                                             : nullptr;
}

// Button i must exist. The point below its left edge is turned into screen coordinates, and popup
// returns at once without waiting for a choice.
void LibraryWindowFrame::PopUpBelow(QMenu* menu, int i) {
    Panel3D* button = mnpFile(i);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void LibraryWindowFrame::BuildStatusLabel(const QString& name, const QString& text) {
    statusLabel_ = new QLabel(text, this);
    statusLabel_->setObjectName(name);
    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->setSizeGripEnabled(false);
}

void LibraryWindowFrame::BuildRenameBox(QTableView* grid, const QString& name, int maxLength) {
    renameGrid_ = grid;
    // As a child of the viewport the box shares the coordinates of the cells it is laid over.
    renameBox_ = new QLineEdit(grid->viewport());
    renameBox_->setObjectName(name);
    renameBox_->setToolTip(QStringLiteral("Press ENTER to finish"));
    renameBox_->setMaxLength(maxLength);
    renameBox_->hide();
    connect(renameBox_, &QLineEdit::editingFinished, this, &LibraryWindowFrame::FinishRename);
    // This callback drops the receiver, so an editingFinished that follows finds nothing to call
    // and the typed name is not passed on.
    KeepRenameKeys(renameBox_, [this] {
        finishRename_ = nullptr;
        renameGrid_->setFocus(Qt::OtherFocusReason);
    });
}

bool LibraryWindowFrame::OpenRenameBox(std::function<void(const std::string&)> finish) {
    if (!ShowCellRenameBox(renameGrid_, renameBox_)) return false;
    // Stored only once the box is open; when it does not open, the receiver is dropped and
    // finishRename_ stays as it was.
    finishRename_ = std::move(finish);
    return true;
}

bool LibraryWindowFrame::RenameBoxOpen() const {
    return renameBox_->isVisible();
}

void LibraryWindowFrame::FinishRename() {
    // Editing can end more than once for one rename, by Enter and again by the loss of focus; only
    // the first end finds a receiver.
    if (!finishRename_) return;
    // Cleared first: hiding the box ends its editing again.
    const std::function<void(const std::string&)> finish = std::move(finishRename_);
    finishRename_ = nullptr;
    renameBox_->hide();
    // The hidden box still holds its text. The name goes out as Latin-1, one byte per character.
    finish(renameBox_->text().toLatin1().toStdString());
    renameGrid_->setFocus(Qt::OtherFocusReason);
}

// The menu is looked up at the moment of the press, so a window may connect its grid before it has
// built its menus. The entries are refreshed first, so the menu opens in the state of the current
// row.
void LibraryWindowFrame::ConnectEditMenu(LibraryGridEvents* events) {
    connect(events, &LibraryGridEvents::RightPressed, this, [this](QPoint at) {
        UpdateEditMenu();
        editMenu_->popup(at);
    });
}

void LibraryWindowFrame::ShowExchanges(LibraryGridEvents* events, const QTableView* grid) {
    // The label is copied into the handler here, so BuildStatusLabel must have run before.
    QLabel* status = statusLabel_;
    connect(events, &LibraryGridEvents::ExchangeHover, this, [grid, status](int from, int to) {
        // Rows in the events count from 1, model rows from 0: a drag from 3 to 7 reads the names
        // in model rows 2 and 6.
        auto name = [grid](int row) { return grid->model()->index(row - 1, 1).data().toString(); };
        status->setText(QStringLiteral(" ") + name(from) + QStringLiteral(" <-> ") + name(to));
    });
    connect(events, &LibraryGridEvents::ExchangeEnded, status, &QLabel::clear);
}

QAction* LibraryWindowFrame::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                                      std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    // The key is made from the caption given here, so an entry whose text is changed later is
    // still found by its first path.
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

QAction* LibraryWindowFrame::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

bool LibraryWindowFrame::ChooseOpenName(std::string& name) {
    return ShowFileDialog(state_, this, openFileKind_, name, "open");
}

bool LibraryWindowFrame::ChooseSaveName(std::string& name) {
    return ShowFileDialog(state_, this, saveFileKind_, name, "save");
}

bool LibraryWindowFrame::ChooseNewName(std::string& fileName) {
    // The dialog works on a copy, so a cancelled choice leaves the caller's name as it was.
    std::string name = fileName;
    if (!ChooseSaveName(name)) return false;
    fileName = name;
    return true;
}

// Three ways out: a window kept loaded is hidden and the close refused; a refused offer to save
// leaves it open; otherwise it is unloaded and closed. Unload comes after the offer, since until
// then the user can still keep the window.
void LibraryWindowFrame::closeEvent(QCloseEvent* event) {
    if (KeptLoaded()) {
        event->ignore();
        hide();
        return;
    }
    if (!state_.shell.ExitStarted && !OfferUnsavedChanges()) {
        event->ignore();
        return;
    }
    Unload();
    QMainWindow::closeEvent(event);
}

void LibraryWindowFrame::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) Activate();
    QMainWindow::changeEvent(event);
}

void LibraryWindowFrame::keyPressEvent(QKeyEvent* event) {
    // Without the key preview the keys are the controls' own, Escape too.
    if (!KeyPreview()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Escape without modifiers hides the window directly instead of closing it, so no unsaved
    // changes are offered here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        event->accept();
        return;
    }
    // Typed characters are swallowed: the router has already played or routed them.
    event->accept();
}

// ---- A library over a list ----

void LibraryListWindow::BuildListMenus(const QString& deleteKey,
                                       const std::function<void()>& addLoadEntries) {
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    AddEntry(fileMenu_, QStringLiteral("&New"), {}, [this] { New(); });
    AddEntry(fileMenu_, QStringLiteral("&Load Library"), QStringLiteral("Ctrl+O"),
             [this] { LoadLibrary(); });
    // Runs at this point so that the window's own entries land between Load Library and Save;
    // fileMenu_ is already set for it.
    addLoadEntries();
    AddEntry(fileMenu_, QStringLiteral("Save"), QStringLiteral("Ctrl+S"), [this] { Save(); });
    AddEntry(fileMenu_, QStringLiteral("&Save Library As..."), {}, [this] { SaveAs(); });
    fileMenu_->addSeparator();
    AddEntry(fileMenu_, QStringLiteral("&Exit"), {}, [this] { hide(); });

    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    AddEntry(editMenu_, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"), [this] { Copy(); });
    AddEntry(editMenu_, QStringLiteral("&Paste Add"), QStringLiteral("Ctrl+V"),
             [this] { PasteToLib(); });
    AddEntry(editMenu_, QStringLiteral("C&ut"), QStringLiteral("Ctrl+X"), [this] { Cut(); });
    AddEntry(editMenu_, QStringLiteral("&Delete"), deleteKey, [this] { Delete(); });
    AddEntry(editMenu_, QStringLiteral("Sort"), {}, [this] { Sort(); });
}

// Runs the same virtual commands as the menu entries. Import does nothing in a window that does
// not override it.
void LibraryListWindow::RunCommand(LibraryCommand command) {
    switch (command) {
        case LibraryCommand::None: break;
        case LibraryCommand::LoadLibrary: LoadLibrary(); break;
        case LibraryCommand::Import: Import(); break;
        case LibraryCommand::Save: Save(); break;
        case LibraryCommand::Copy: Copy(); break;
        case LibraryCommand::PasteAdd: PasteToLib(); break;
        case LibraryCommand::Cut: Cut(); break;
        case LibraryCommand::Delete: Delete(); break;
    }
}

}  // namespace qorvane
