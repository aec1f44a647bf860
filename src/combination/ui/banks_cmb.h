#pragma once
// `BANKS_Cmb` ("Combi Banks"), the window of the two Combination modes, on the bank mode frame:
// in combination edit the combination editor control stands right of the current bank's grid.
// Its own besides: the Display menu (signal flow and mixer, in combination edit only) and the
// Midi menu's row-by-row transmit of the combination's parameter list.
#include "core/ui/bank_mode_window.h"

class QScrollArea;

namespace qorvane {

struct AppState;

class Pictures;
class ZodovoVU_Cmb;

class BANKS_Cmb : public BankModeWindow {
    Q_OBJECT
  public:
    explicit BANKS_Cmb(AppState& state, QWidget* parent = nullptr,
                       const Pictures* pictures = nullptr);
    ~BANKS_Cmb() override;

    // Rewrites one name, or the 128 names of a bank, from `EditorMemory`.
    void RefreshCombinationGridRow(int bank, int number) { RefreshGridRow(bank, number); }
    void RefreshCombinationBankGrid(int bank) { RefreshBankGrid(bank); }

    // Controls, by their names in the window (the names the tests and the notifications use).
    Panel3D* CurMltT() const { return nameBox_; }
    ZodovoVU_Cmb* EditCmb() const { return editCmb_; }
    QScrollArea* EditScroll() const { return editScroll_; }
    QMenu* DisplayMenu() const { return displayMenu_; }

  protected:
    void LoadItems() override;
    void BankChosen(int bank, bool fromCategoryView) override;
    void PlaceEditor(int left, int height) override;
    void HideEditor() override;
    bool InEditor(QWidget* widget) const override;

    void AddMenusAfterEdit(QMenuBar* bar) override;
    void AddMidiEntries(QMenu* midi) override;
    void RunDisplayCommand(BankMenuCommand command) override;
    bool DisplayLetters() const override;

  private:
    void InstallHooks();
    void RemoveHooks();
    void CaptionTransmitGroups();

    // The application state the window was made with: the frame's state and the Combination
    // editor's.
    AppState& app_;
    const Pictures* pictures_ = nullptr;
    // The editor keeps its whole size and scrolls in the space beside the bank grid.
    QScrollArea* editScroll_ = nullptr;
    ZodovoVU_Cmb* editCmb_ = nullptr;
    QMenu* displayMenu_ = nullptr;
    std::vector<QAction*> transmitGroups_;
};

}  // namespace qorvane
