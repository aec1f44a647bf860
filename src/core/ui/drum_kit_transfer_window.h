#pragma once
// The drum kit transfer window `RPQ`.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qorvane {

struct CoreState;

// A small captionless window that is on screen while the current drum kit is requested or
// sent: the engine's `DrumKitTransferSendDatas` shows it, one 10 ms tick later the transfer
// starts, and the kit's receiver closes it once the kit has arrived or come back through the
// loopback.
class RPQ : public QWidget {
    Q_OBJECT
  public:
    explicit RPQ(CoreState& state, QWidget* parent = nullptr);

    // Shown centred on the screen, over the other windows.
    void Present();
    void Refresh();
    void Dismiss();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    CoreState& state_;
    QLabel* Label;
    QPushButton* CloseP;
    QProgressBar* pbar;
    QTimer* SendTimer;
};

}  // namespace qorvane
