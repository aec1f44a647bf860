#pragma once
// `BANKS_Prg`, the window of the two Program modes, on the bank mode frame: in program edit the
// Program editor stands right of the current bank's grid, with the oscillator page under its
// panel and the drum kit list beside it. Its own besides: the snapshot button, the Snapshots
// menu, the Genetics and drag-drop entries of the Options menu, and the read-only GM bank, which
// is listed but never written.
#include <QPointer>

#include "core/ui/bank_mode_window.h"
#include "program/program_bank_operations.h"

class QScrollBar;

namespace qorvane {

struct AppState;

class X_ProgEdit;
class ZodovoVU_Prg;

class BANKS_Prg : public BankModeWindow {
    Q_OBJECT
  public:
    explicit BANKS_Prg(AppState& state, QWidget* parent = nullptr);
    ~BANKS_Prg() override;

    // Rewrites one name, or the 128 names of a bank, from `EditorMemory`.
    void RefreshProgramGridRow(int bank, int number) { RefreshGridRow(bank, number); }
    void RefreshProgramBankGrid(int bank) { RefreshBankGrid(bank); }
    // The right-hand scroll strip of the editor pages.
    void ShowScrollStrip(bool shown);

    // Controls, by their names in the window (the names the tests and the notifications use).
    QListWidget* DBNList() const { return dbnList_; }
    Panel3D* CurSndT() const { return nameBox_; }
    ZodovoVU_Prg* EditPrg() const { return editPrg_; }
    X_ProgEdit* X_PE() const { return xPe_; }

  protected:
    void LoadItems() override;
    bool BankListAllowed() const override;
    void BankChosen(int bank, bool fromCategoryView) override;
    void PlaceEditor(int left, int height) override;
    void HideEditor() override;
    bool InEditor(QWidget* widget) const override;
    void EditorOpened() override;
    void OwnControlChanged(const ControlChange& change) override;
    void AddOwnToolButtons(QHBoxLayout* row) override;
    void AddOwnLists() override;

    void AddMenusAfterMidi(QMenuBar* bar) override;
    void AddOptionsEntries(QMenu* options) override;
    int BankOfEntry(int entry) const override;
    int MenuBankCount() const override;
    void PopupCopy(BankGridCell cell) override;
    void PopupProperty(BankGridCell cell) override;

  private:
    void BuildEditor();
    void InstallHooks();
    void RemoveHooks();
    void ScrollOscillatorPage(int value);
    // Scrolls the oscillator page until the control shows whole below the panel.
    void ScrollPageTo(QWidget* control);

    // The application state the window was made with: the frame's state and the Program editor's.
    AppState& app_;
    Panel3D* sSnap_ = nullptr;
    QListWidget* dbnList_ = nullptr;
    QWidget* editorArea_ = nullptr;
    ZodovoVU_Prg* editPrg_ = nullptr;
    QWidget* pageView_ = nullptr;  // the part of the editor below the panel the page shows in
    X_ProgEdit* xPe_ = nullptr;
    QWidget* sSSPan_ = nullptr;
    QScrollBar* vScroll1_ = nullptr;
    QAction* dragDrop_ = nullptr;

    // The layout last placed (2 program play, 3 program edit).
    int layoutMode_ = 0;
};

}  // namespace qorvane
