#pragma once
// The Transmit window `M_TRN`.
#include <QDialog>
#include <array>

#include "core/ui/transfer_progress_frame.h"

class QLabel;
class QPushButton;
class QTimer;

namespace qorvane {

struct CoreState;
class HSlider;
class Panel3D;

// Runs one bulk transmit job. Its four interval rows set the pause after each kind of dump;
// "Start" fills the queue and starts the pump, whose timer (`TimerTrn`) lives here and follows
// the engine's `PumpTimer`: it restarts with the pause of every message sent, and waits while
// the MIDI output is still sending that message (the hidden MIDI window reports when it is done).
class M_TRN : public TransferProgressFrame {
    Q_OBJECT
  public:
    explicit M_TRN(CoreState& state, QWidget* parent = nullptr);

    // Shows the engine's status, progress and check box state, and sets the pump timer.
    void Refresh() override;

  protected:
    void EndJob() override;

  private:
    void ToggleIntervals();

    QPushButton* Command1;
    std::array<QLabel*, 4> Label1{};
    std::array<HSlider*, 4> HScroll1{};
    std::array<Panel3D*, 4> Tmpp{};
    std::array<Panel3D*, 4> DefPan{};
    QTimer* TimerTrn;
    QWidget* intervals_;
};

}  // namespace qorvane
