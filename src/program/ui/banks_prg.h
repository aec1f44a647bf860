#pragma once
// `BANKS_Prg`, the window of the two Program modes. In program play it shows every program bank
// side by side, one grid of 128 programs per bank; in program edit it shows the grid of the
// current bank at the left and the Program editor to its right. Choosing a program in a grid
// selects it on the instrument and asks for it, so that the editor shows it. The window also
// renames and categorises the program being edited, exchanges bank entries by dragging, loads
// bank files dropped on a grid, and carries the menus of the Program modes' bank operations.
// It keeps no copy of instrument data: the grids are drawn from `EditorMemory`.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"
#include "program/program_bank_operations.h"
#include "core/editor_events.h"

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
class Panel3D;
class BankGrid;
class TRM_Z;
class X_ProgEdit;
class ZodovoVU_Prg;

class BANKS_Prg : public QMainWindow, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit BANKS_Prg(AppState& state, QWidget* parent = nullptr);
    ~BANKS_Prg() override;

    // Public operations.
    void Me_show(int mode);
    void PlaceBanks(int mode);
    void Change_Selection(int bank, int number);
    void UpdateBank(int bank);
    void ResetPrGrid();
    // The window's Ctrl-key shortcuts: the shortcut router hands them over with window id 3.
    int RouterId() const override { return 3; }
    void MENUSHORT(int key) override;
    // Rewrites one name, or the 128 names of a bank, from `EditorMemory`.
    void RefreshProgramGridRow(int bank, int number);
    void RefreshProgramBankGrid(int bank);
    // The right-hand scroll strip of the editor pages.
    void ShowScrollStrip(bool shown);

    // Controls, by their names in the window (the names the tests and the notifications use).
    BankGrid* PrGrid(int bank) const;
    Panel3D* BnPanel(int bank) const;
    QTableWidget* CatGrid() const { return catGrid_; }
    QListWidget* BNList() const { return bnList_; }
    QListWidget* DBNList() const { return dbnList_; }
    QLabel* CurSndN() const { return curSndN_; }
    Panel3D* CurSndT() const { return curSndT_; }
    QLineEdit* ReText() const { return reText_; }
    Panel3D* Cat() const { return cat_; }
    Panel3D* PBnCom() const { return pBnCom_; }
    Panel3D* SEdit() const { return sEdit_; }
    QScrollBar* MoreB() const { return moreB_; }
    ZodovoVU_Prg* EditPrg() const { return editPrg_; }
    X_ProgEdit* X_PE() const { return xPe_; }
    TRM_Z* TransferWindow() const { return trmZ_; }
    // A menu entry by its caption as the menus show it ("&Copy Program"); the entries of a
    // sub-menu as "Load Program Bank To/Program Bank &B", those of the cell pop-up as "Pop/&Copy".
    QAction* MenuEntry(const QString& path) const;
    QMenu* PopupMenu() const { return pop_; }
    // Opens the cell pop-up menu's entries for a cell as a right press would, without showing it.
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
    void BuildEditor();
    void BuildLists();
    void InstallHooks();
    void RemoveHooks();

    // Menus (banks_prg_menus.cpp).
    void BuildMenus();
    void BuildPopup();
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    void RunCommand(ProgramMenuCommand command);
    void InitializeBank(int bank);
    void LoadBankFile(int bank);
    void SaveBankFile(int bank);
    void LoadSingleProgram();
    void SaveSingleProgram(const Bytes& record);
    void ReceiveBank(int entry, bool allBanks);
    void TransmitBank(int entry, bool allBanks);
    void PasteProgram();
    void InitializeProgram();
    void PopupLoadSingleProgram();
    void ShowProgramProperty(int bank, int row);
    void UpdateEditMenu();
    void UpdateOptionsMenu();

    // Layout.
    void LayOutPlay();
    void LayOutEdit();
    int ToolBarHeight() const;
    void ScrollOscillatorPage(int value);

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
    QWidget* banksArea_ = nullptr;
    QWidget* toolBar_ = nullptr;
    QLabel* curSndN_ = nullptr;
    Panel3D* curSndT_ = nullptr;
    QLineEdit* reText_ = nullptr;
    Panel3D* cat_ = nullptr;
    Panel3D* pBnCom_ = nullptr;
    QToolButton* recMen_ = nullptr;
    Panel3D* sEdit_ = nullptr;
    QToolButton* libraryButton_ = nullptr;
    QToolButton* phantomButton_ = nullptr;
    Panel3D* sSnap_ = nullptr;
    Panel3D* sSHelp_ = nullptr;
    QScrollBar* moreB_ = nullptr;
    std::vector<Panel3D*> bnPanel_;
    std::vector<BankGrid*> prGrid_;
    QTableWidget* catGrid_ = nullptr;
    QListWidget* bnList_ = nullptr;
    QListWidget* dbnList_ = nullptr;
    QWidget* editorArea_ = nullptr;
    ZodovoVU_Prg* editPrg_ = nullptr;
    X_ProgEdit* xPe_ = nullptr;
    QWidget* sSSPan_ = nullptr;
    QScrollBar* vScroll1_ = nullptr;
    TRM_Z* trmZ_ = nullptr;

    QMenu* midiMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* pop_ = nullptr;
    std::map<QString, QAction*> entries_;
    // The entries and buttons that open windows of other subsystems.
    HookedEntries hooked_;
    QAction* pasteProgram_ = nullptr;
    QAction* initializeProgram_ = nullptr;
    QAction* dragDrop_ = nullptr;
    QAction* offLine_ = nullptr;
    QAction* popCopy_ = nullptr;
    QAction* popPaste_ = nullptr;
    QAction* popSave_ = nullptr;
    QAction* popLoad_ = nullptr;
    QAction* popInsert_ = nullptr;

    // The layout last placed (2 program play, 3 program edit).
    int layoutMode_ = 0;
    bool renaming_ = false;
};

}  // namespace qorvane
