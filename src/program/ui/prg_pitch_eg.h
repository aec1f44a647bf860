#pragma once
// Prg_PitchEG, the "Pitch  EG" window of the Program editor: the pitch envelope of the program
// being edited as a graph with draggable handles, its level and time sliders with a master for
// each group, and the three alternate modulations with their intensities and three-state
// switches. Every edit is sent as a parameter of page 1; the window shows what comes back.
#include <array>

#include "program/ui/program_detail_window.h"

namespace qorvane {

class EnvelopeGraphBox;

class Prg_PitchEG : public ProgramDetailWindow {
    Q_OBJECT
  public:
    Prg_PitchEG(AppState& state, const Pictures& pictures, DetailWindowServices services,
                QWidget* parent = nullptr);

    void UpDateMe() override;
    // Redraws the graph from PitchEgGraphPoints, then places the handles (Lab_Cor).
    void PEGenvelope();
    void Lab_Cor();

    EnvelopeGraphBox* Graph() const { return graph_; }
    // A value text's click, a handle dragged to (x, y) of the graph, a master pressed.
    void ValueClicked(int element, QPoint globalPos) override;
    void HandleDragged(int handle, double x, double y);
    void MasterPressed(bool times, bool rightButton);
    void OpenSectionMenu(QPoint globalPos);

  protected:
    void Activate() override;
    void RunViewOperation(ViewOperation op) override;
    void WindowClicked(QPoint globalPos) override { OpenSectionMenu(globalPos); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MasterMoved(bool times, int value);
    Slider* Member(int parameter) const;

    EnvelopeGraphBox* graph_ = nullptr;
    Slider* timeMaster_ = nullptr;   // HSlider1
    Slider* levelMaster_ = nullptr;  // VSlider1
    int pegDragHandle_ = -1;
    std::array<int, 6> pegMasterBase_{};
    std::array<int, 2> pegMasterReference_{};  // [0 levels, 1 times]
};

}  // namespace qorvane
