#pragma once
// The splash window `intr`: shows the model and the version while its 200 ms timer finishes
// start-up in stages, then gives way to the main window at the eighth tick.
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace qorvane {

struct CoreState;

class intr : public QWidget {
    Q_OBJECT
  public:
    explicit intr(CoreState& state, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // legal notice, at the bottom
    QLabel* ModelLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* Image1 = nullptr;  // the first logo (without the DU flag)
    QLabel* Image2 = nullptr;  // the second logo (the DU variant)

    // The stage timer; tests stop it and drive the ticks by hand.
    QTimer& StageTimer() { return timer_; }

  public slots:
    // One tick of the stage timer.
    void Tick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    CoreState& state_;
    QTimer timer_;
    int counter_ = 0;
    QPixmap background_;
};

}  // namespace qorvane
