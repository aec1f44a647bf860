#pragma once
// Cmb_PrgSel ("Program Select"): the program chooser of the combination and song editors and of
// the combination tools. It lists the 128 programs of one bank (`PBnCom` opens the bank list
// `BNList`) or every program of one category (`SSPanel1` opens the category list `CatlList`) in
// `CatGrid`, and acts on the program the user steps onto or presses (the highlighted one again)
// by its mode (see program_select.h): mode 0 sends it to the current timbre or track, modes 1..8
// and 100..107 hand the location to the Arranger or the audition window. Each list of programs
// it shows outlines its first row for the first key and picks nothing. The two lists drop down
// over the grid and close as drop-down lists do (Esc alone, Return with the entry outlined, a
// press anywhere outside them), giving the keys back to the grid. The editor controls and the
// Signal Flow and Mixer windows open it in mode 0 through `ShowCombinationProgramSelect`; the
// tools show it with ShowMe and take the locations from the signals below.
//
// It also holds the channel pop-up `mnuEditCH` (Copy, Paste, Initialize Channel) that the
// editor controls open on their timbre or track label (`PopupCombinationTimbreMenu`).
#include <QWidget>
#include <vector>

#include "core/editor_events.h"
#include "core/ui/key_router.h"
#include "core/ui/widgets/navigation_grid.h"
#include "core/ui/widgets/navigation_list.h"

class QAction;
class QLabel;
class QMenu;

namespace qorvane {

struct AppState;
struct CategoryListRow;
class Panel3D;

class Cmb_PrgSel : public QWidget, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit Cmb_PrgSel(AppState& state, QWidget* parent = nullptr);
    ~Cmb_PrgSel() override;

    // Sets the mode (0; 1..8 an arranger timbre + 1; 100..107 a default location's timbre +
    // 100) and shows the window modeless above `owner` (the main window when null).
    void ShowMe(int mode, QWidget* owner);
    int Mode() const { return mode_; }

    // The channel pop-up, captioned for the current timbre or track, at a point of the screen.
    void PopupChannelMenu(QPoint globalPos);
    QMenu* ChannelMenu() const { return mnuEditCH_; }
    QAction* mnuCopyCh = nullptr;
    QAction* mnuPasteCh = nullptr;
    QAction* mnuInitCh = nullptr;

    // Shows bank `index` of the bank list, or the programs of category 0..15.
    void ChooseBank(int index);
    void ChooseCategory(int category);

    QLabel* SSTool() const { return ssTool_; }
    Panel3D* PBnCom() const { return pBnCom_; }
    Panel3D* SSPanel1() const { return ssPanel1_; }
    NavigationList* BNList() const { return bnList_; }
    NavigationList* CatlList() const { return catlList_; }
    QTableWidget* CatGrid() const { return catGrid_; }

    int RouterId() const override { return 0; }

    // EditorObserver: the current timbre or track changed.
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  signals:
    // The user stepped onto program `number` of `bank` in modes 1..8: the Arranger's timbre
    // 0..7 is aimed at it (`CmbArr.SetNewProgramDes`); in modes 100..107 the audition window's
    // default test location of timbre 0..7 (`CmbDefault.SetDefault`). The receiving window
    // refuses the GM bank.
    void SetNewProgramDes(int timbre, int bank, int number);
    void SetDefault(int timbre, int bank, int number);

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void BuildChannelMenu();
    void ShowBankList();
    void ShowCategoryList();
    void ShowList(NavigationList* list, Panel3D* under, int height);
    void CloseList(NavigationList* list);
    void FillGrid(const std::vector<CategoryListRow>& rows);
    void CellEntered(int row);
    void SetRowBold(int row, bool bold);
    // Captions the window for its mode; in mode 0 only where the caption names another part than
    // the one a choice goes to (a choice's caption names its part and program).
    void CaptionForMode(bool always);

    AppState& state_;
    int mode_ = 0;
    // The part the caption names in mode 0; -1 when it names none.
    int namedPart_ = -1;
    QLabel* ssTool_ = nullptr;
    Panel3D* pBnCom_ = nullptr;
    Panel3D* ssPanel1_ = nullptr;
    NavigationList* bnList_ = nullptr;
    NavigationList* catlList_ = nullptr;
    NavigationGrid* catGrid_ = nullptr;
    // What the grid shows: the programs of a bank, or of a category (the other is -1).
    int shownBank_ = -1;
    int shownCategory_ = -1;
    QMenu* mnuEditCH_ = nullptr;
};

}  // namespace qorvane
