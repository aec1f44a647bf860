#pragma once
// `Tri_Load`, the Bank Manager ("Dirodu Bank Manager"): the current document's program and
// combination banks, drum kits, patterns and category names in five grids, the menu buttons of
// its File, Program, Combi, Drum Kit, Patterns and Global menus, the bank buttons, the in-place
// rename box, and `TRI_Prop`, the window that lists what the document holds. It keeps no data:
// everything it shows comes from the current document through bank_manager.h, and every command
// is an engine call (bank_manager_transfer.h for the copies into `EditorMemory` and the sends).
// It is hidden, not unloaded, when closed; before the exit it offers each document changed since
// it was read or saved whole for saving.
#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/ui/key_router.h"
#include "core/ui/unsaved_changes_window.h"
#include "library/bank_manager.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace qorvane {

struct AppState;
struct SynthMemory;
class Panel3D;

// The contents window: what the current document holds.
class TRI_Prop : public QDialog, public ShortcutWindow {
    Q_OBJECT
  public:
    TRI_Prop(AppState& state, QWidget* parent = nullptr);
    // Fills the three labels from the current document.
    void Refresh();
    int RouterId() const override { return 0; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QPushButton* OkButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    AppState& state_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class Tri_Load : public QWidget, public ShortcutWindow, public UnsavedChangesWindow {
    Q_OBJECT
  public:
    explicit Tri_Load(AppState& state, QWidget* parent = nullptr);
    ~Tri_Load() override;

    // Public operations.
    // Shows document `document`: 0 modal, with the load dialog opening after a second (the
    // document stays as it is until a file chosen there is read); any other shown beside the main
    // window, bank A selected.
    void AutoShow(int document);
    // Opens an all-data file (kind 29) into document 0 and shows what it holds, then the window.
    // A changed document 0 is asked about once the file has been read.
    void AutoLoad(int fileKind, const std::string& path);
    void BnComClick(int index);
    // Asks for a file and reads it as an all-data file into the current document, a changed
    // document first asked about.
    void OpenTRM();
    // A file dropped on frame (or grid) `grid`.
    void LoadDroppedFile(const std::string& path, int grid);

    // Window id 0: only the function-key helpers and Ctrl+G reach the router.
    int RouterId() const override { return 0; }

    // Controls, by their names in the window.
    Panel3D* mnpFile(int i) const;
    Panel3D* BnCom(int i) const;
    QCheckBox* AutoS() const { return autoS_; }
    QCheckBox* AutoP() const { return autoP_; }
    QGroupBox* TRMFrame(int i) const;
    QTableWidget* TRMGrid(int i) const;
    QLineEdit* RenText() const { return renText_; }
    QTimer* Timer1() const { return timer1_; }
    TRI_Prop* Contents() const { return contents_; }
    // The menus by their button (0 File .. 5 Global), and the grid pop-up.
    QMenu* Menu(int i) const;
    QMenu* PopupMenu() const { return popup_; }
    // A menu entry by its path ("PRG/Send To/Program Bank &D", "File/&New"); the recent-file
    // items are "File/recent 0" .. "File/recent 9".
    QAction* MenuEntry(const QString& path) const;
    // Prepares menu `i` as its button does before it pops up.
    void PrepareMenu(int i);
    // Prepares the pop-up for row `row` of grid `grid`, as a mouse press there does.
    void PreparePopup(int grid, int row);
    // The rename box for row `row` of grid `grid`, as a double click opens it.
    void OpenRenameBox(int grid, int row);

    // Fills a grid again from the current document.
    void FillGrid(int grid);

    // Before the exit: each document changed since it was emptied, read or saved whole asks
    // whether to save it.
    bool OfferUnsavedChanges() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanel();
    void BuildFrames();
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const QString& key, const QString& caption,
                      std::function<void()> run);
    void PopUpMenu(int i);
    void Activate();
    SynthMemory& Document();

    // Commands.
    void New();
    void LoadFromFile();
    void ShowProperty();
    void OpenRecentFile(int k);
    void Save(int bank, int kind);
    std::string& FileNameOf(int kind);
    void LoadPart(int kind);

    // Fills the grids of `refresh` again.
    void FillGrids(TrmRefresh refresh);
    // Sets the caption of frame `g` (the program or combination frame).
    void ShowFrameTitle(int g, const std::string& title);

    // Grid events.
    void GridPressed(int grid, int row, Qt::MouseButton button, QPoint globalPos);
    void GridClicked(int grid, int row);
    void CopyItem();
    void PasteItem();
    void FinishRename();
    void HideRenameBox();

    AppState& state_;
    // The save dialog of an all-data file, the name given proposed: Save As and the save
    // question's "Save", at exit and before a document is replaced.
    const FileNameChooser chooseSaveName_;
    QWidget* panel_ = nullptr;
    std::array<Panel3D*, 6> mnpFile_{};
    std::array<Panel3D*, 4> bnCom_{};
    Panel3D* bnComE_ = nullptr;
    QCheckBox* autoS_ = nullptr;
    QCheckBox* autoP_ = nullptr;
    std::array<QGroupBox*, 5> frames_{};
    std::array<QTableWidget*, 5> grids_{};
    std::array<bool, 5> gridBusy_{};
    QLineEdit* renText_ = nullptr;
    int renameWidth_ = 0;
    QTimer* timer1_ = nullptr;
    TRI_Prop* contents_ = nullptr;
    std::array<QMenu*, 6> menus_{};
    QMenu* popup_ = nullptr;
    std::map<QString, QAction*> entries_;

    // The pop-up's grid and row; the rename box's grid and row while it is open.
    int popupGrid_ = 0;
    int popupRow_ = -1;
    bool renaming_ = false;
    int renameGrid_ = 0;
    int renameRow_ = 0;
};

}  // namespace qorvane
