#pragma once
// A_Snd_Voice, the multisample selector of the Program editor: picks the high or low multisample
// of an oscillator from the names of a bank (ROM, the user's names "RAM", the DU's "EX"), by
// number or alphabetically, with jumps by instrument category and a names file to load. Picking
// sends the bank and the number at once, so the instrument plays the new multisample while the
// list stays open. The window also owns the section edit menu (Compare, Copy, Paste, Initialize)
// that the Common, Pitch EG and Output Mix windows pop up.
#include <QWidget>
#include <array>

#include "core/ui/key_router.h"
#include "core/editor_events.h"

class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;

namespace qorvane {

struct AppState;
class Panel3D;

class A_Snd_Voice : public QWidget, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit A_Snd_Voice(AppState& state, QWidget* parent = nullptr);
    ~A_Snd_Voice() override;

    // Shown for the current `MultisampleSelectorTarget`, also while already open.
    void ShowMe();

    // The bank buttons: 0 "ROM", 1 "RAM", 2 "Sort", 3 " File", 4 " Instrument", 5 "EX".
    void BankButtonClicked(int button);
    // Fills the list of the bank shown by number or alphabetically.
    void FillList(bool alphabetical);
    // Picks the list's entry in `row` (as a click on it does).
    void PickRow(int row);
    // The "Inst" menu's entry k: the list scrolls to the first multisample of that category.
    void JumpToInstrument(int k);
    // Pops the section edit menu, "&Paste" offered exactly when there is something to paste
    // under the SectionKey in force.
    void PopupSectionEditMenu(QPoint globalPos);

    int BankShown() const { return bankShown_; }
    bool Alphabetical() const { return alphabetical_; }
    // The entry at the top of the list's view.
    int TopIndex() const;
    QListWidget* List() const { return oscList_; }
    QListWidget* BoardList() const { return exbList_; }
    Panel3D* Button(int i) const;
    Panel3D* Desc() const { return desc_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* SortMenu() const { return sortMenu_; }
    QMenu* InstMenu() const { return instMenu_; }

    int RouterId() const override { return 0; }
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Activate();
    void MarkChosen(int button);
    void ListClicked(QListWidgetItem* item);
    void FitColumns();

    AppState& state_;
    int bankShown_ = 0;
    bool alphabetical_ = false;
    QListWidget* oscList_ = nullptr;
    QListWidget* exbList_ = nullptr;
    Panel3D* desc_ = nullptr;
    std::array<Panel3D*, 6> buttons_{};
    QMenu* sortMenu_ = nullptr;
    QAction* byNumber_ = nullptr;
    QAction* byName_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* paste_ = nullptr;
    QMenu* instMenu_ = nullptr;
};

}  // namespace qorvane
