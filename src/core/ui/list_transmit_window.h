#pragma once
// The list transmit window `TRN_SMALL`.
#include <QDialog>

#include "core/ui/transfer_progress_frame.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qorvane {

struct CoreState;

// Sends the current mode's parameter list row by row after "OK": one row each 10 ms tick of
// `Timer1`, or with "Sync to Dirodu" one row each acknowledgement. The list's own operations set
// the caption, the progress and the timer, and end the window after the last row.
class TRN_SMALL : public TransferProgressFrame {
    Q_OBJECT
  public:
    explicit TRN_SMALL(CoreState& state, QWidget* parent = nullptr);

    void Refresh() override;

  protected:
    void EndJob() override;
    // Key presses are swallowed (Esc closes); key releases go to the keyboard note player.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    QProgressBar* ProgressBar1;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QTimer* Timer1;
};

}  // namespace qorvane
