#pragma once
// Prg_Out, the "Output Mix" window of the Program editor: side by side for oscillator 1 and 2,
// the amp level, the high and low multisample levels, pan, its alternate modulation and the two
// effect sends of the program being edited. Every slider sends at once; which controls of the
// oscillator 2 column can be used follows the oscillator mode.
#include <optional>
#include <vector>

#include "program/ui/program_detail_window.h"

namespace qorvane {

class Prg_Out : public ProgramDetailWindow {
    Q_OBJECT
  public:
    Prg_Out(AppState& state, const Pictures& pictures, DetailWindowServices services,
            QWidget* parent = nullptr);

    void UpDateMe() override;
    // Enables the controls the oscillator mode leaves usable; nothing when the mode is the one
    // applied last.
    void SwitchMode();

    // A value text's click of column `oscillator` (0, 1), and a heading's click.
    void ValueClicked(const std::string& name, int element, QPoint globalPos);
    void OpenSectionMenu(int oscillator, QPoint globalPos);

  protected:
    void Activate() override;
    void RunViewOperation(ViewOperation op) override;

  private:
    void BuildColumn(int oscillator);

    std::optional<int> appliedMode_;
    // Every widget of the oscillator 2 column, and oscillator 1's pan and multisample levels.
    std::vector<QWidget*> column2_;
    std::vector<QWidget*> column1PanAndLevels_;
};

}  // namespace qorvane
