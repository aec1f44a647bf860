#pragma once
// PROP_PRG, the program properties window: the summary of one program of the editor's memory or
// of a Bank Manager document (name, location, category, effects, arpeggio, oscillator mode and
// multisamples), and on request the combinations that use it.
#include <string>

#include "program/ui/properties_window.h"

class QLabel;
class QListWidget;

namespace qorvane {

class Panel3D;

class PROP_PRG : public PropertiesWindow {
    Q_OBJECT
  public:
    PROP_PRG(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);

    // Fills the window with the program at bank and number of the memory (bank -1: its current
    // program) and shows it; a record too short to be a program shows nothing. Caller kind 0 is
    // the editor, 1 the Bank Manager.
    void ShowProgramProperties(SynthMemory& memory, int bank, int number, int callerKind);
    // Writes the summary of the record into the window.
    void FillProgramProperties(const std::string& record, int bank, int number);
    // Lists the combinations that use the program shown ("used in Combinations").
    void ListCombinations();

    int ProP_Bn = -1;
    int ProP_Pn = 0;
    int ProP_TYPE = 0;

    Panel3D* UsedInCombinations() const { return ssComb_; }
    QListWidget* CombinationList() const { return list1_; }

  private:
    QLabel* AddValue(const std::string& name, int index, int minimumWidth) {
        return AddLabel(name, index, "value", minimumWidth);
    }

    Panel3D* ssComb_ = nullptr;
    QLabel* inCmb_ = nullptr;
    QListWidget* list1_ = nullptr;
};

}  // namespace qorvane
