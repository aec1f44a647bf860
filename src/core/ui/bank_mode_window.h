#pragma once
// The frame of the Program and Combination mode windows. In the play mode it shows every bank of
// its kind side by side, one grid of 128 entries per bank; in the edit mode the grid of the
// current bank at the left and the kind's editor beside it. Choosing an entry in a grid selects it
// on the instrument and asks for it, so that the editor shows it. The frame also renames and
// categorises the item being edited, shows the items of a category, exchanges bank entries by
// dragging, loads bank files dropped on a grid, and carries the menus of the bank operations. It
// keeps no copy of instrument data: the grids are drawn from `EditorMemory`.
//
// The two kinds' texts, colours and file kinds stand in `BankModeLookOf`. A mode window gives
// the frame its kind's engine operations, builds its editor, and answers the few questions whose
// answer is its own (where its editor goes, what a chosen bank changes); everything else is this
// frame's.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/banks/bank_grids.h"
#include "core/editor_events.h"
#include "core/hooks.h"
#include "core/selections.h"
#include "core/ui/bank_mode_look.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTableWidget;
class QToolButton;

namespace qorvane {

struct CoreState;
struct SynthMemory;
class BankGrid;
class Panel3D;
class TRM_Z;

// The 16 category names of a kind.
using CategoryNameTable = std::array<std::string, 16>;

class BankModeWindow : public QMainWindow, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    ~BankModeWindow() override;

    // Public operations.
    void Me_show(int mode);
    void PlaceBanks(int mode);
    void Change_Selection(int bank, int number);
    void ResetPrGrid();
    int RouterId() const override { return look_.routerId; }
    void MENUSHORT(int key) override;
    // Rewrites one name, or the 128 names of a bank, from `EditorMemory`.
    void RefreshGridRow(int bank, int number);
    void RefreshBankGrid(int bank);

    // Controls, by their names in the window (the names the tests and the notifications use).
    BankGrid* PrGrid(int bank) const;
    Panel3D* BnPanel(int bank) const;
    QTableWidget* CatGrid() const { return catGrid_; }
    QListWidget* BNList() const { return bnList_; }
    QLabel* CurSndN() const { return curSndN_; }
    QLineEdit* ReText() const { return reText_; }
    Panel3D* Cat() const { return cat_; }
    Panel3D* PBnCom() const { return pBnCom_; }
    Panel3D* SEdit() const { return sEdit_; }
    QScrollBar* MoreB() const { return moreB_; }
    TRM_Z* TransferWindow() const { return trmZ_; }
    // A menu entry by its caption as the menus show it ("&Copy Program"); the entries of a
    // sub-menu as "Load Program Bank To/Program Bank &B", those of the cell pop-up as "Pop/&Copy".
    QAction* MenuEntry(const QString& path) const;
    QMenu* PopupMenu() const { return pop_; }
    // Sets the cell pop-up menu's entries for a cell as a right press would, without showing it.
    void PreparePopup(int bank, int row);

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    BankModeWindow(CoreState& state, const BankModeLook& look, QWidget* parent);

    // Builds the tool bar, the grids, the category view and the bank list. The mode window calls
    // it first in its constructor, then builds its editor, then calls `FinishFrame`.
    void BuildFrame(int banks);
    // The transfer window, the menus and the pop-up menu; then `Load`.
    void FinishFrame();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- What each mode window answers for itself ----
    // Fills the tool bar's category and the editor's first record.
    virtual void LoadItems() = 0;
    // A bank chosen in the bank list, or in the category view.
    virtual void BankChosen(int bank, bool fromCategoryView) = 0;
    // The edit layout's editor, right of a grid `left` pixels wide; and hiding it.
    virtual void PlaceEditor(int left, int height) = 0;
    virtual void HideEditor() = 0;
    // True for a widget inside the editor.
    virtual bool InEditor(QWidget* widget) const = 0;
    // The bank list opens only where this answers true (by default outside the play mode).
    virtual bool BankListAllowed() const;
    // The edit mode was chosen on the Edit button.
    virtual void EditorOpened() {}
    // A notification of the window for a control of the mode window's own.
    virtual void OwnControlChanged(const ControlChange&) {}
    // Tool bar buttons after the phantom banks' button; lists over the grids after the bank list.
    virtual void AddOwnToolButtons(QHBoxLayout*) {}
    virtual void AddOwnLists() {}

    // Menus.
    virtual void AddMenusAfterEdit(QMenuBar*) {}
    virtual void AddMidiEntries(QMenu*) {}
    virtual void AddMenusAfterMidi(QMenuBar*) {}
    virtual void AddOptionsEntries(QMenu*) {}
    // The number of banks the bank sub-menus list (by default every grid's), and the bank that
    // entry `entry` of the receive and transmit sub-menus names (-1: none).
    virtual int MenuBankCount() const;
    virtual int BankOfEntry(int entry) const { return entry; }
    // The Display menu's letters, where the mode window has one.
    virtual bool DisplayLetters() const { return false; }
    virtual void RunDisplayCommand(BankMenuCommand) {}
    // The pop-up's Copy and Property entries on their target cell.
    virtual void PopupCopy(BankGridCell cell);
    virtual void PopupProperty(BankGridCell cell);

    // ---- For the mode windows ----
    // Lays out the edit mode again (the editor's width changed).
    void LayOutEdit();
    // The pixels of a bank column of `twips`.
    int ColumnPixels(int twips) const;
    // The name of the item the editor loaded, and the location label beside it: the current
    // position while the editor holds the item stored there, else none.
    void ShowEditedItem(const std::string& name);
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    // The kind's current position.
    ItemPosition CurrentPosition() const;

    CoreState& state_;
    const BankModeLook look_;
    QWidget* banksArea_ = nullptr;
    Panel3D* nameBox_ = nullptr;
    Panel3D* cat_ = nullptr;
    QListWidget* bnList_ = nullptr;
    QTableWidget* catGrid_ = nullptr;
    std::vector<BankGrid*> prGrid_;
    HookedEntries hooked_;

  private:
    BankWindowState& Window() const;
    int& KeepLoadedFlag() const;
    const std::vector<std::string>& BankNames() const;
    const CategoryNameTable& CategoryNames() const;
    int CurrentBank() const { return CurrentPosition().bank; }

    void BuildToolBar();
    void BuildBanks(int banks);
    void BuildLists();
    void Load();

    // Menus (bank_mode_window_menus.cpp).
    void BuildMenus();
    void BuildPopup();
    void AddModeEntry(QMenu* menu, const QString& caption, const QString& shortcut, int mode,
                      BankModeLook::ModeWindowHook showWindow);
    void RunCommand(BankMenuCommand command);
    void SaveItemFile(const Bytes& record);
    void InitializeBank(int bank);
    void LoadBankFile(int bank);
    void SaveBankFile(int bank);
    void ReceiveBank(int entry, bool allBanks);
    void TransmitBank(int entry, bool allBanks);
    void PopupLoadSingleItem();
    void UpdateEditMenu();
    void UpdateOptionsMenu();

    // Layout.
    void LayOutCurrentMode();
    void LayOutPlay();
    // The bank-list button says what the grids' area shows: "CATEGORY" over the category view,
    // else the current bank's name.
    void CaptionBankList();
    void ShowEditedLocation();
    // Hides the windows the edit mode closes when the play layout shows.
    void HideEditModeWindows();

    // Grid events.
    void ConnectGrid(BankGrid* grid);
    void GridDoubleClicked(int bank, int row);
    void GridRowEntered(int bank, int row);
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
    int BankListEntryInUse() const;
    void BankListChosen(int index);
    void ShowCategoryView(int category);
    bool CategoryRowCell(int row, BankGridCell& cell);
    void CategoryRowDoubleClicked(int row);
    void CategoryRowRightPressed(int row, QPoint globalPos);
    void SEditClicked();
    void FocusMoved(QWidget* old, QWidget* now);
    // Where a focused widget stands: the index of its bank grid, or one of the two below.
    static constexpr int FocusInEditor = -1;
    static constexpr int FocusElsewhere = -2;
    int FocusPart(QWidget* widget) const;

    QWidget* toolBar_ = nullptr;
    QLabel* curSndN_ = nullptr;
    QLineEdit* reText_ = nullptr;
    Panel3D* pBnCom_ = nullptr;
    QToolButton* recMen_ = nullptr;
    Panel3D* sEdit_ = nullptr;
    QToolButton* libraryButton_ = nullptr;
    QToolButton* phantomButton_ = nullptr;
    Panel3D* sSHelp_ = nullptr;
    QScrollBar* moreB_ = nullptr;
    std::vector<Panel3D*> bnPanel_;
    // The category the category view lists; -1 before the first.
    int shownCategory_ = -1;
    TRM_Z* trmZ_ = nullptr;

    QMenu* midiMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* pop_ = nullptr;
    std::map<QString, QAction*> entries_;
    QAction* pasteItem_ = nullptr;
    QAction* initializeItem_ = nullptr;
    QAction* offLine_ = nullptr;
    QAction* popCopy_ = nullptr;
    QAction* popPaste_ = nullptr;
    QAction* popSave_ = nullptr;
    QAction* popLoad_ = nullptr;
    QAction* popInsert_ = nullptr;

    bool renaming_ = false;
};

}  // namespace qorvane
