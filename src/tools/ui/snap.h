#pragma once
// SNAP, the Snapshots window: the snapshots of the edited program, newest first, one row each
// with its number and name. A click sends a snapshot to the instrument ("&Auto Audition"), the
// "&Edit" menu copies, pastes and renames through the program clipboard, "&Options" clears.
#include <QWidget>

#include "core/ui/key_router.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTableWidget;

namespace qorvane {

struct AppState;

class SNAP : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    SNAP(AppState& state, QWidget* owner = nullptr);

    // Activation: the grid is live from now on and is refilled when it does not show every
    // snapshot.
    void ActivateSnapshots();
    // Writes every row from the list again.
    void RefillGrid();
    // A snapshot was taken while the grid is live: a row at the top with "---" for its number;
    // rows of snapshots that are gone are dropped.
    void InsertSnapshotRow();

    // The grid's click, and the menus' commands.
    void GridClicked(int row);
    void CopyCurrent();
    void PasteTop();
    void StartRename();
    void CommitRename();
    void ClearSnaps();
    void UpdateEditMenu();

    int RouterId() const override { return 21; }
    void MENUSHORT(int key) override;

    QTableWidget* SnGrid = nullptr;
    QLineEdit* RenText = nullptr;
    QStatusBar* StatusBar = nullptr;
    QAction* AutoAudition = nullptr;
    QAction* ClearSnapsEntry = nullptr;
    QAction* CopyEntry = nullptr;
    QAction* PasteEntry = nullptr;
    QAction* RenameEntry = nullptr;
    QMenu* EditMenu = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int CurrentRow() const;
    void SetRow(int row, const QString& index, const QString& name);

    AppState& state_;
    QMenuBar* menuBar_ = nullptr;
    int renameRow_ = -1;
};

// Fills `TakeSnapshot`, `ShowSnapshotsWindow` and `SnapshotTaken`. The window is created at its
// first showing, owned by the shell's main window, and registered with the shell as "SNAP".
class WindowShell;
void InstallSnapshotsWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
