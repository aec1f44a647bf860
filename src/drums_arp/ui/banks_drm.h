#pragma once
// `BANKS_Drm`, the Drum Kits window: the current kit's name (click to rename), the kit lists of
// "BANK INT" and "BANK GM", the File, Library, Edit and Midi menus, the 128 keys of the kit with
// their samples in `RKGrid`, and the drum key editor `ZodovoVU_Drm` beside them. It shows what
// the drum kit engine notifies and turns clicks into the engine's calls (drum_kits_window.h);
// it keeps no copy of a kit.
#include <QMainWindow>
#include <map>
#include <string>

#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"
#include "core/editor_events.h"

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableWidget;

namespace qorvane {

struct AppState;
class ClickLabel;
class Panel3D;
class Pictures;
class ZodovoVU_Drm;

class BANKS_Drm : public QMainWindow, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit BANKS_Drm(AppState& state, QWidget* parent = nullptr,
                       const Pictures* pictures = nullptr);
    ~BANKS_Drm() override;

    // Public operations: shown at the main window's top-left corner; a key made current.
    void Me_show();
    void Select_Drum(int key);

    // Controls, by their names in the window.
    ClickLabel* Desc() const { return desc_; }
    QLineEdit* ReText() const { return reText_; }
    Panel3D* PBnCom(int i) const { return i == 0 ? pBnCom0_ : pBnCom1_; }
    QListWidget* BNList() const { return bnList_; }
    ClickLabel* RecMen() const { return recMen_; }
    Panel3D* mnpFile(int i) const;
    Panel3D* SSHelp() const { return ssHelp_; }
    QTableWidget* RKGrid() const { return rkGrid_; }
    ZodovoVU_Drm* Editor() const { return editor_; }
    // A menu entry by its name ("mnuSaveSng", "mnuPasteDK", "mnuROM0" .. "mnuROM8").
    QAction* Entry(const std::string& name) const;
    // The menus as opening them prepares them (captions and enabled entries).
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* MidiMenu() const { return midiMenu_; }
    void PrepareEditMenu();
    void PrepareMidiMenu();

    // ShortcutWindow: a window without shortcuts of its own.
    int RouterId() const override { return 0; }
    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void BuildToolBar(QWidget* bar);
    void BuildGrid(QWidget* parent);
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const std::string& name, const QString& caption);
    void KitListButton(int tag);
    void KitListClicked(int row);
    void RenameClicked();
    void CommitRename();
    void CellEntered(int row, int column);
    void ExitClicked();
    void Leave();
    void SaveCurrentKit();
    void LoadSingleKit();
    void SaveBank();
    void LoadBank();

    AppState& state_;
    ClickLabel* desc_ = nullptr;
    QLineEdit* reText_ = nullptr;
    Panel3D* pBnCom0_ = nullptr;
    Panel3D* pBnCom1_ = nullptr;
    QListWidget* bnList_ = nullptr;
    ClickLabel* recMen_ = nullptr;
    Panel3D* mnpFile_[3] = {};
    Panel3D* ssHelp_ = nullptr;
    QTableWidget* rkGrid_ = nullptr;
    ZodovoVU_Drm* editor_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* midiMenu_ = nullptr;
    std::map<std::string, QAction*> entries_;
    HookedEntries hooked_;
    bool renaming_ = false;
};

}  // namespace qorvane
