#pragma once
// `Lib_CMB`, the combination library window: the library window of the kind
// `LibraryKind::Combination`, showing `AppState::library.combination`, with what only it has:
// the "Arrg" column that opens the Combination Arranger with a library combination, the summary
// of the last combination clicked (its eight timbres' programs, effects and arpeggiator), the
// menu of a timbre's program (copy it, show its properties), the audition of a combination with
// its programs at the test locations, and the on-line help.
#include <QPointer>
#include <array>

#include "combination/combination_summary.h"
#include "core/ui/hooked_entries.h"
#include "library/ui/category_library_window.h"

class QMenu;

namespace qorvane {

class Pictures;
class PROP_PRG;

class Lib_CMB : public CategoryLibraryWindow {
    Q_OBJECT
  public:
    Lib_CMB(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);

    // Public operations under the combination library's names.
    void WriteSelectionCmb() { WriteSelection(); }

    // The combination the summary shows, and the timbre whose label was clicked last.
    Dirodu_Combi_Class Combi_Type_LIB;
    int SelectedTimbre = 0;

    // Controls, by their names in the window.
    Panel3D* SSHelp() const { return ssHelp_; }
    QMenu* PrgProp() const { return prgProp_; }
    // Clicks on a timbre's summary label: with a caption, the program menu pops up.
    void CMBLab_Click(int t);
    // The menu's entries: the timbre's program into the program clipboard, and its properties.
    void CopyTimbreProgram();
    void ShowTimbreProgramProperties();
    // Audit: the combination of the current row to the test locations window.
    void Audit();

  protected:
    void LibraryItemClicked(int row, int column, const Bytes& item) override;
    void BankItemClicked(int row, int column, int bank, int number) override;
    void FillExtraColumns(int row) override;
    std::vector<int> ColumnTwips() const override { return {450, 3000, 450, 510, 510}; }
    void changeEvent(QEvent* event) override;

  private:
    // The summary of a combination record or bundle; nothing for a short one.
    void ShowSummary(const Bytes& data);
    // The caption of timbre t's summary label.
    QString TimbreCaption(int t) const;

    const Pictures& pictures_;
    Panel3D* ssHelp_ = nullptr;
    QMenu* prgProp_ = nullptr;
    QAction* copyEntry_ = nullptr;
    QPointer<PROP_PRG> properties_;
    HookedEntries hooked_;
    bool summarised_ = false;
};

}  // namespace qorvane
