#pragma once
// The window of the program and combination libraries, written once over the one engine
// (category_library.h): the 16 categories at the left with their counts and the move arrow, the
// library grid of the shown category, and a bank grid at the right from which items are added
// and into which library rows are written. It shows the state of its kind and turns clicks,
// drags and menu choices into the engine's calls; it is hidden, not unloaded, when closed, and
// writes its list file at exit. `Lib_PRG` and `Lib_CMB` are this window with their kind's words
// (and the combination library's summary and arranger column).
#include <QIcon>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/global/category_lists.h"
#include "library/category_library.h"
#include "library/library_commands.h"
#include "library/ui/library_window_frame.h"

class QHBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolButton;

namespace qorvane {

struct AppState;
class ClickLabel;
class LibraryGrid;
class Panel3D;

// The words and numbers that tell the two library windows apart.
struct LibraryWindowKind {
    LibraryKind kind;
    const char* objectName;    // "Lib_PRG"
    int routerId;              // for the shortcut router
    int openFileKind;          // the file dialog kinds of Load and Save
    int saveFileKind;
    const char* itemsWord;     // "Programs": the grid header, after the model name
    const char* lowerItems;    // "programs": tool tips
    const char* addCurrent;    // the panel's " &Add Current ..." button
    const char* importEntry;   // "Import Programs"
    const char* loadFromMenu;  // "Load Programs &From"
    const char* sortTip;       // the tool tip of "Auto Sorting"
    const char* bankTip;       // the tool tip of the bank panel
    const char* cellMimeType;  // drags from the mode window's bank grid
    bool combinations;         // which category names and menu
};

class CategoryLibraryWindow : public LibraryListWindow {
    Q_OBJECT
  public:
    ~CategoryLibraryWindow() override;

    LibraryKind Kind() const { return kind_.kind; }

    // Public operations.
    bool Load_Lib_Files(const std::string& path);
    // The bank grid's selected rows into the library.
    void AddSelectionToLib();
    // The library grid's selected rows into the shown bank, from the bank grid's current row.
    void WriteSelection();
    void PasteToLib() override;
    // The item of the library grid's current row to category `newCat`.
    void changecategory(int newCat);
    void HighLightCat(int index);
    void Set_Bar();
    void Lib_PBnCom_Click();
    void Lib_BNList_Click(int index);
    // The window's Ctrl-key shortcuts: the shortcut router hands them over with the window's id.
    int RouterId() const override { return kind_.routerId; }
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
    QToolButton* SSCommand1(int i) const;
    QLineEdit* ReText() const { return RenameBox(); }
    QLabel* Stat() const { return StatusLabel(); }
    void UpdateEditMenu() override;

  protected:
    // `columns` of the library grid, the number column counted. The derived window builds what
    // it adds, then calls `Start`.
    CategoryLibraryWindow(AppState& state, const LibraryWindowKind& kind, const QStringList& columns,
                          QWidget* parent);
    // Loads the library and shows it; the end of the derived window's constructor.
    void Start();
    // A click on a library row holding a whole item, and on a bank grid row (bank, number): the
    // combination library fills its summary first.
    virtual void LibraryItemClicked(int row, int column, const Bytes& item);
    virtual void BankItemClicked(int row, int column, int bank, int number);
    // The columns beyond "Send" of a filled row.
    virtual void FillExtraColumns(int row) { (void)row; }
    // The design widths of the library grid's columns in twips, the number column first.
    virtual std::vector<int> ColumnTwips() const { return {450, 3000, 450, 510}; }
    // The panel row and the grid row, for what the derived window adds to them.
    QHBoxLayout* PanelRow() const { return panelRow_; }
    // A fourth panel button, after the others.
    void AddPanelButton(Panel3D* button);
    QHBoxLayout* BodyRow() const { return bodyRow_; }

    bool KeptLoaded() const override;
    bool OfferUnsavedChanges() override;
    void Unload() override;
    void Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanel();
    void BuildCategories();
    void BuildGrids();
    void BuildMenus();

    // Engine notices.
    void Notified(LibraryNotice notice, int value);
    void ShowShownList();
    void AppendShownRows();
    void FillLibraryRow(int row);
    void ShowCount(int category);

    // Commands.
    void New() override;
    void LoadLibrary() override;
    void Import() override;
    void Save() override;
    void SaveAs() override;
    void Copy() override;
    void Cut() override;
    void Delete() override;
    void Sort() override;

    // Grid events.
    void GridCellClicked(int row, int column);
    void GridCellDoubleClicked(int row, int column);
    void BankGridClicked(int row, int column);
    void MoveArrowTo(int y);
    void MoveArrowClicked();
    void PlaceMoveArrow();
    void FillBankGrid(const std::vector<CategoryListRow>& rows);
    void RefreshBankRow(int row);

    const LibraryWindowKind kind_;
    CategoryLibraryState& library_;
    const QIcon sendPicture_;  // drawn once: every row of a large grid shows it
    QHBoxLayout* panelRow_ = nullptr;
    QHBoxLayout* bodyRow_ = nullptr;
    QCheckBox* sortC_ = nullptr;
    QCheckBox* autoWrite_ = nullptr;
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
    QStringList gridColumns_;
};

}  // namespace qorvane
