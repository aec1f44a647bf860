#pragma once
// `BANKS_Cmb` ("Combi Banks"), the window of the two Combination modes. In combination play it
// shows every combination bank side by side, one grid of 128 combinations per bank; in
// combination edit it shows the grid of the current bank at the left and the combination editor
// control beside it. Choosing a combination in a grid selects it on the instrument and asks for
// it, so that the editor shows it. The window also renames and categorises the combination being
// edited, shows the combinations of a category, exchanges bank entries by dragging, loads bank
// files dropped on a grid, and carries the menus of the Combination modes. It keeps no copy of
// instrument data: the grids are drawn from `EditorMemory`.
#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "core/banks/bank_grids.h"
#include "core/editor_events.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QTableWidget;
class QToolButton;

namespace qorvane {

struct AppState;
class BankGrid;
class Panel3D;
class Pictures;
class TRM_Z;
class ZodovoVU_Cmb;

class BANKS_Cmb : public QMainWindow, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit BANKS_Cmb(AppState& state, QWidget* parent = nullptr,
                       const Pictures* pictures = nullptr);
    ~BANKS_Cmb() override;

    // Public operations.
    void Me_show(int mode);
    void PlaceBanks(int mode);
    void Change_Selection(int bank, int number);
    void UpdateBank(int bank);
    void ResetPrGrid();
    // The window's Ctrl-key shortcuts: the shortcut router hands them over with window id 2.
    int RouterId() const override { return 2; }
    void MENUSHORT(int key) override;
    // Rewrites one name, or the 128 names of a bank, from `EditorMemory`.
    void RefreshCombinationGridRow(int bank, int number);
    void RefreshCombinationBankGrid(int bank);

    // Controls, by their names in the window (the names the tests and the notifications use).
    BankGrid* PrGrid(int bank) const;
    Panel3D* BnPanel(int bank) const;
    QTableWidget* CatGrid() const { return catGrid_; }
    QListWidget* BNList() const { return bnList_; }
    QLabel* CurSndN() const { return curSndN_; }
    Panel3D* CurMltT() const { return curMltT_; }
    QLineEdit* ReText() const { return reText_; }
    Panel3D* Cat() const { return cat_; }
    Panel3D* PBnCom() const { return pBnCom_; }
    Panel3D* SEdit() const { return sEdit_; }
    QScrollBar* MoreB() const { return moreB_; }
    ZodovoVU_Cmb* EditCmb() const { return editCmb_; }
    TRM_Z* TransferWindow() const { return trmZ_; }
    QMenu* DisplayMenu() const { return displayMenu_; }
    // A menu entry by its caption as the menus show it ("&Copy Combination"); the entries of a
    // sub-menu as "Load Combination Bank To/Combi Bank &B", those of the cell pop-up as
    // "Pop/&Copy".
    QAction* MenuEntry(const QString& path) const;
    QMenu* PopupMenu() const { return pop_; }
    // Sets the cell pop-up menu's entries for a cell as a right press would, without showing it.
    void PreparePopup(int bank, int row);

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Load();
    void BuildToolBar();
    void BuildBanks();
    void BuildLists();
    void InstallHooks();
    void RemoveHooks();

    // Menus (banks_cmb_menus.cpp).
    void BuildMenus();
    void BuildTransmitMenu(QMenu* midi);
    void CaptionTransmitGroups();
    void BuildPopup();
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    void RunCommand(BankMenuCommand command);
    void InitializeBank(int bank);
    void LoadBankFile(int bank);
    void SaveBankFile(int bank);
    void LoadSingleCombination();
    void SaveSingleCombination(const Bytes& record);
    void ReceiveBank(int bank, bool allBanks);
    void TransmitBank(int bank, bool allBanks);
    void PopupLoadSingleCombination();
    void ShowCombinationProperty(int bank, int row);
    void UpdateEditMenu();
    void UpdateOptionsMenu();

    // Layout.
    void LayOutPlay();
    void LayOutEdit();
    void LayOutCurrentMode();

    // Grid events.
    void ConnectGrid(BankGrid* grid);
    void GridRowEntered(int bank, int row);
    void GridDoubleClicked(int bank, int row);
    void GridRightPressed(int bank, int row, QPoint globalPos);
    void GridDragRequested(int bank, int row);
    void GridDragOver(int bank, int row);
    void GridDropped(int bank, int row);
    void BankButtonClicked(int bank);

    // Tool bar events.
    void StartRename();
    void FinishRename();
    void ShowCategoryMenu();
    void ShowBankList();
    void BankListChosen(int index);
    void ShowCategoryView(int category);
    void CategoryRowDoubleClicked(int row);
    void CategoryRowRightPressed(int row, QPoint globalPos);
    void SEditClicked();
    void FocusMoved(QWidget* now);

    AppState& state_;
    const Pictures* pictures_ = nullptr;
    QWidget* banksArea_ = nullptr;
    QWidget* toolBar_ = nullptr;
    QLabel* curSndN_ = nullptr;
    Panel3D* curMltT_ = nullptr;
    QLineEdit* reText_ = nullptr;
    Panel3D* cat_ = nullptr;
    Panel3D* pBnCom_ = nullptr;
    QToolButton* recMen_ = nullptr;
    Panel3D* sEdit_ = nullptr;
    QToolButton* libraryButton_ = nullptr;
    QToolButton* phantomButton_ = nullptr;
    Panel3D* sSHelp_ = nullptr;
    QScrollBar* moreB_ = nullptr;
    std::vector<Panel3D*> bnPanel_;
    std::vector<BankGrid*> prGrid_;
    QTableWidget* catGrid_ = nullptr;
    QListWidget* bnList_ = nullptr;
    ZodovoVU_Cmb* editCmb_ = nullptr;
    TRM_Z* trmZ_ = nullptr;

    QMenu* midiMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* displayMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* pop_ = nullptr;
    std::map<QString, QAction*> entries_;
    std::vector<QAction*> transmitGroups_;
    // The entries and buttons that open windows of other subsystems.
    HookedEntries hooked_;
    QAction* pasteCombination_ = nullptr;
    QAction* parameterList_ = nullptr;
    QAction* offLine_ = nullptr;
    QAction* popCopy_ = nullptr;
    QAction* popPaste_ = nullptr;
    QAction* popSave_ = nullptr;
    QAction* popLoad_ = nullptr;
    QAction* popInsert_ = nullptr;

    bool renaming_ = false;
};

}  // namespace qorvane
