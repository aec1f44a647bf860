#pragma once
// The frame the library windows are built on: a main window whose command strip (`SSPan`) holds
// the panel buttons `mnpFile_0`..., the window's body under it, a status line, the rename box
// laid over the grid, the menus' entries by their paths, and the habits every library window
// shares: the grid's right button opens the Edit menu, Escape hides the window, a window that is
// kept loaded only hides when closed, and becoming active refreshes what it shows. Each window
// adds its grid, its menus and its commands.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/ui/key_router.h"
#include "core/ui/unsaved_changes_window.h"
#include "library/library_commands.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QVBoxLayout;

namespace qorvane {

struct AppState;
class LibraryGridEvents;
class Panel3D;

class LibraryWindowFrame : public QMainWindow, public ShortcutWindow, public UnsavedChangesWindow {
    Q_OBJECT
  public:
    // A panel button by its number; nullptr for a number it does not have.
    Panel3D* mnpFile(int i) const;
    // A menu entry by its path ("&Edit/&Copy", "&File/Load Programs &From/All RAM Banks").
    QAction* MenuEntry(const QString& path) const;
    QMenu* EditMenu() const { return editMenu_; }
    QLineEdit* RenameBox() const { return renameBox_; }
    QLabel* StatusLabel() const { return statusLabel_; }
    // The Edit menu's entries refreshed for the grid's current row, as opening it does.
    virtual void UpdateEditMenu() = 0;

  protected:
    // `openFileKind` and `saveFileKind`: the file dialog kinds of the window's Load and Save.
    LibraryWindowFrame(AppState& state, int openFileKind, int saveFileKind, QWidget* parent);

    // The central widget's column: the command strip, then the window's body.
    QVBoxLayout* Column() const { return column_; }
    // The command strip at the top of the column, with a button for each caption (not yet laid
    // out: the window places them); returns the strip's row.
    QHBoxLayout* BuildCommandStrip(const QStringList& captions, int spacing);
    // Makes `button` panel button `i` (a button the window adds to the strip itself).
    void SetPanelButton(int i, Panel3D* button);
    // Opens `menu` under panel button `i`.
    void PopUpBelow(QMenu* menu, int i);
    void BuildStatusLabel(const QString& name, const QString& text);
    // The rename box over `grid`, taking at most `maxLength` characters.
    void BuildRenameBox(QTableView* grid, const QString& name, int maxLength);
    // Opens the rename box over the grid's current name cell; when Enter or a click elsewhere
    // ends it, `finish` gets the typed name. False when the box did not open.
    bool OpenRenameBox(std::function<void(const std::string&)> finish);
    bool RenameBoxOpen() const;
    // The right button on the grid opens the Edit menu there.
    void ConnectEditMenu(LibraryGridEvents* events);
    // A drag in the number column names the two rows in the status line while it lasts.
    void ShowExchanges(LibraryGridEvents* events, const QTableView* grid);
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    bool ChooseOpenName(std::string& name);
    bool ChooseSaveName(std::string& name);
    // Asks for a new name for `fileName`; true when one was chosen and stored there.
    bool ChooseNewName(std::string& fileName);

    // A window kept loaded only hides when closed; the others offer their unsaved changes
    // (`OfferUnsavedChanges`; a save asked for and cancelled keeps the window open) and are
    // unloaded (`Unload`). In the exit the changes were offered before it began.
    virtual bool KeptLoaded() const = 0;
    virtual void Unload() = 0;
    // The window became active.
    virtual void Activate() {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    AppState& state_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;

  private:
    void FinishRename();

    const int openFileKind_;
    const int saveFileKind_;
    QVBoxLayout* column_ = nullptr;
    std::array<Panel3D*, 4> mnpFile_{};
    std::map<QString, QAction*> entries_;
    QLabel* statusLabel_ = nullptr;
    QTableView* renameGrid_ = nullptr;
    QLineEdit* renameBox_ = nullptr;
    // What the open rename box's name goes to; empty while the box is closed.
    std::function<void(const std::string&)> finishRename_;
};

// A library window over a list of items (the program, combination and flat libraries): the File
// and Edit menus of a list, and the commands their entries and the Ctrl-key shortcuts run.
class LibraryListWindow : public LibraryWindowFrame {
    Q_OBJECT
  public:
    virtual void PasteToLib() = 0;

  protected:
    using LibraryWindowFrame::LibraryWindowFrame;

    // File: New, Load Library, what `addLoadEntries` adds, Save, Save Library As..., Exit.
    // Edit: Copy, Paste Add, Cut, Delete (on `deleteKey`), Sort.
    void BuildListMenus(const QString& deleteKey, const std::function<void()>& addLoadEntries);
    void RunCommand(LibraryCommand command);

    virtual void New() = 0;
    virtual void LoadLibrary() = 0;
    virtual void Import() {}
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Delete() = 0;
    virtual void Sort() = 0;
};

}  // namespace qorvane
