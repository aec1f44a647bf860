#pragma once
// The Receive window `M_REC` and the small "Receiving..." window `REC_SM`.
#include <QDialog>

#include "core/ui/transfer_progress_frame.h"

namespace qorvane {

struct CoreState;

// Runs one bulk receive job: "Start" sends the first request, the engine continues with every
// stored reply and shows its progress here. Closing it (Esc, the close box, or the engine at the
// end of the job) clears the job's flags.
class M_REC : public TransferProgressFrame {
    Q_OBJECT
  public:
    explicit M_REC(CoreState& state, QWidget* parent = nullptr);

    // Shows the engine's status text and progress.
    void Refresh() override;

  protected:
    void EndJob() override;
};

// Says "Receiving..." while the sequencer data are on their way; the receive dispatcher closes
// it when they arrive, Esc or Enter close it earlier.
class REC_SM : public QDialog {
    Q_OBJECT
  public:
    explicit REC_SM(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qorvane
