#pragma once
// The phantom banks windows: `Phan_PRG` ("Program Phantom Banks") and `Phan_CMB` ("Combination
// Phantom Banks"), one window over one base that differ only by their kind. The bank list
// `Combo1` at the left, the grid of the shown bank's 128 entries, the File, Edit and Sort menus
// as popups of the panel buttons, the Auto write box and the status bar with the bank's file.
// Every command is a call of the phantom banks' engine, after which the shown bank is redrawn.
// The window is hidden, not unloaded, when closed, so the banks' labels and files stay.
#include "library/phantom_banks.h"
#include "library/ui/library_window_frame.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class LibraryGrid;

class PhantomBanksWindow : public LibraryWindowFrame {
    Q_OBJECT
  public:
    PhantomBanksWindow(AppState& state, PhantomKind kind, QWidget* parent = nullptr);

    PhantomKind Kind() const { return kind_; }
    int CurrentBank() const { return bank_; }
    // The grid's current entry (0..127), -1 when none.
    int CurrentEntry() const;

    // Public operations.
    void ShowPhantomBank(int bank);
    void changecategory(int newCat);
    void DropRecords(const std::vector<Bytes>& records);
    // Ctrl letters: "o" load, "s" save, "c" copy, "v" paste, "n" rename, Delete delete.
    void MENUSHORT(int key) override;

    // Controls, by their names in the window.
    LibraryGrid* Grid() const { return grid_; }
    QListWidget* Combo1() const { return combo1_; }
    QCheckBox* AutoWrite() const { return autoWrite_; }
    QLineEdit* RenText() const { return RenameBox(); }
    QLabel* StatBar() const { return StatusLabel(); }
    void UpdateEditMenu() override;
    void Rename();

  protected:
    bool KeptLoaded() const override;
    bool OfferUnsavedChanges() override;
    void Unload() override;
    void Activate() override;

  private:
    void BuildPanel();
    void BuildMenus();
    void RedrawBank();
    void RedrawRow(int entry);
    void GridClicked(int row, int column);
    void LoadBankData();
    void SaveBankData();
    void Copy();
    void Paste();
    void Delete();
    void SortByByte(long position);
    void ShowStatus();

    const PhantomKind kind_;
    int bank_ = 0;
    bool gridBusy_ = false;

    QCheckBox* autoWrite_ = nullptr;
    QListWidget* combo1_ = nullptr;
    LibraryGrid* grid_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    QAction* copyEntry_ = nullptr;
    QAction* pasteEntry_ = nullptr;
    QAction* renameEntryAction_ = nullptr;
    QAction* topOffspringEntry_ = nullptr;
};

// Phan_PRG: the program phantom banks, router id 17.
class Phan_PRG : public PhantomBanksWindow {
    Q_OBJECT
  public:
    explicit Phan_PRG(AppState& state, QWidget* parent = nullptr)
        : PhantomBanksWindow(state, PhantomKind::Program, parent) {}
    int RouterId() const override { return 17; }
};

// Phan_CMB: the combination phantom banks, router id 15.
class Phan_CMB : public PhantomBanksWindow {
    Q_OBJECT
  public:
    explicit Phan_CMB(AppState& state, QWidget* parent = nullptr)
        : PhantomBanksWindow(state, PhantomKind::Combination, parent) {}
    int RouterId() const override { return 15; }
};

}  // namespace qorvane
