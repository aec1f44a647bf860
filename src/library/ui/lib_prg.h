#pragma once
// `Lib_PRG`, the program library window: the 16 categories at the left with their counts and
// the move arrow, the library grid of the shown category, and a bank grid at the right from
// which programs are added and into which library rows are written. It shows
// `AppState::library.program` and turns clicks, drags and menu choices into the library's
// engine calls; it is hidden, not unloaded, when closed, and writes its list file at exit.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/global/category_lists.h"
#include "core/ui/key_router.h"
#include "library/program_library_state.h"
#include "library/library_commands.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableWidget;
class QToolButton;

namespace qorvane {

struct AppState;
class ClickLabel;
class LibraryGrid;
class Panel3D;

class Lib_PRG : public QMainWindow, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit Lib_PRG(AppState& state, QWidget* parent = nullptr);
    ~Lib_PRG() override;

    // Public operations.
    bool Load_Lib_Files(const std::string& path);
    void SortItOut(const std::vector<Bytes>& records);
    // The bank grid's selected rows into the library.
    void AddSelectionToLib();
    // The library grid's selected rows into the shown bank, from the bank grid's current row.
    void WriteSelectionPrg();
    void PasteToLib();
    // The item of the library grid's current row to category `newCat`.
    void changecategory(int newCat);
    void HighLightCat(int index);
    void Set_Bar();
    void Lib_PBnCom_Click();
    void Lib_BNList_Click(int index);
    // The window's Ctrl-key shortcuts: the shortcut router hands them over with window id 13.
    int RouterId() const override { return 13; }
    void MENUSHORT(int key) override;

    // Controls, by their names in the window.
    LibraryGrid* GridX() const { return gridX_; }
    QTableWidget* PrGrid() const { return prGrid_; }
    Panel3D* PBnCom() const { return pBnCom_; }
    QListWidget* BNList() const { return bnList_; }
    ClickLabel* CatN(int i) const;
    QLabel* CatNu(int i) const;
    QLabel* CatLabel() const { return catLabel_; }
    QWidget* Image3() const { return image3_; }
    QToolButton* SSArr() const { return ssArr_; }
    QCheckBox* SortC() const { return sortC_; }
    QCheckBox* AutoWrite() const { return autoWrite_; }
    Panel3D* mnpFile(int i) const;
    QToolButton* SSCommand1(int i) const;
    QLineEdit* ReText() const { return reText_; }
    QLabel* Stat() const { return stat_; }
    // A menu entry by its caption ("&Edit/&Copy", "&File/Load Programs &From/All RAM Banks").
    QAction* MenuEntry(const QString& path) const;
    QMenu* EditMenu() const { return editMenu_; }
    // The edit menu's entries refreshed for the grid's current row, as opening it does.
    void UpdateEditMenu();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanel();
    void BuildCategories();
    void BuildGrids();
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    void Activate();

    // Engine notices.
    void Notified(LibraryNotice notice, int value);
    void ShowShownList();
    void FillProgramLibraryRow(int row);
    void ShowCount(int category);

    // Commands.
    void RunCommand(LibraryCommand command);
    bool ChooseOpenName(std::string& name);
    bool ChooseSaveName(std::string& name);
    void New();
    void LoadLibrary();
    void Import();
    void Save();
    void SaveAs();
    void Copy();
    void Cut();
    void Delete();
    void Sort();

    // Grid events.
    void GridCellClicked(int row, int column);
    void GridCellDoubleClicked(int row, int column);
    void FinishRename();
    void BankGridClicked(int row, int column);
    void MoveArrowTo(int y);
    void MoveArrowClicked();
    void PlaceMoveArrow();
    void FillBankGrid(const std::vector<CategoryListRow>& rows);
    void RefreshBankRow(int row);

    AppState& state_;
    QWidget* panel_ = nullptr;
    QCheckBox* sortC_ = nullptr;
    QCheckBox* autoWrite_ = nullptr;
    std::array<Panel3D*, 3> mnpFile_{};
    QWidget* catColumn_ = nullptr;
    QLabel* catLabel_ = nullptr;
    std::array<ClickLabel*, 16> catN_{};
    std::array<QLabel*, 16> catNu_{};
    QWidget* image3_ = nullptr;
    QToolButton* ssArr_ = nullptr;
    LibraryGrid* gridX_ = nullptr;
    std::array<QToolButton*, 2> ssCommand1_{};
    Panel3D* pBnCom_ = nullptr;
    QListWidget* bnList_ = nullptr;
    QTableWidget* prGrid_ = nullptr;
    QLineEdit* reText_ = nullptr;
    QLabel* stat_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    std::map<QString, QAction*> entries_;

    // The rename box's item: its category and row when it opened, and the item itself, so that
    // the finish renames that item even when another category is shown meanwhile.
    bool renaming_ = false;
    int renameCategory_ = 0;
    int renameRow_ = 0;
    Bytes renameItem_;
};

}  // namespace qorvane
