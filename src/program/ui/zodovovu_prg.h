#pragma once
// The Program editor control ZodovoVU_Prg: the panel above the oscillator page that shows the
// program being edited (oscillator mode, both oscillators' multisamples, levels, amp level and
// pan, the effect strips with sends and returns, the arpeggiator pattern and switch). It holds
// the engine model of the control and shows what the engine's change notifications say; it
// keeps no copy of the program.
#include <QWidget>
#include <map>
#include <string>
#include <utility>

#include "program/program_editor_control.h"
#include "program/program_editor_events.h"

class QLabel;

namespace qorvane {

struct AppState;
class Slider;
class Panel3D;

class ZodovoVU_Prg : public QWidget, public ProgramEditorObserver {
    Q_OBJECT
  public:
    explicit ZodovoVU_Prg(AppState& state, QWidget* parent = nullptr);
    ~ZodovoVU_Prg() override;

    // The engine model: section setters, caption setters, the page dispatcher.
    ProgramEditorControl& Model() { return model_; }

    // Operations the Program mode window calls.
    void ChangeBank(int bank) { model_.ChangeBank(bank); }
    void ChangeOSC(int oscillator) { model_.ChangeOSC(oscillator); }
    void VoiceHCap(int index, const QString& text) { model_.VoiceHCap(index, text.toStdString()); }

    // A control by the name and element index the editor's Parts give it (index -1 for a single
    // control); null for a name the panel does not have.
    QWidget* Control(const std::string& name, int index = -1) const;
    // The state a switch image shows (0 off, 1 on); -1 before it was first set.
    int SwitchState(const std::string& name, int index) const;

    // ProgramEditorObserver
    void ControlChanged(const ControlChange& change) override;
    void ViewOperationRequested(ProgramView view, ViewOperation op, int slot) override;

  private:
    QLabel* AddValueLabel(const std::string& name, int index, int width);
    QLabel* AddSwitch(const std::string& name, int index, int pictureSet);
    Slider* AddSlider(const std::string& name, int index);
    void ShowSwitch(QLabel* image, int pictureSet, int shown);

    AppState& state_;
    ProgramEditorControl model_;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
};

}  // namespace qorvane
