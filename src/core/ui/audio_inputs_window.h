#pragma once
// "Audio Inputs" (`A_Cnt_Audio`): level, pan, effect sends and bus of each audio input, edited in
// the system's `GlobalRecord` only; the record reaches the instrument with the global settings'
// "SEND". The window reads the record each time it is activated.
#include <QWidget>
#include <map>

#include "core/ui/key_router.h"

class QLabel;

namespace qorvane {

struct CoreState;
class Slider;

class A_Cnt_Audio : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    // Plain keys play notes; keys with a modifier go to the shortcut router as window 0.
    int RouterId() const override { return 0; }

    A_Cnt_Audio(CoreState& state, QWidget* owner);

    // Kept for the windows that call it; the window shows the record on activation.
    void DisplayAudio(int index);

    // The sliders and value labels by the record byte they edit: `LaV` vertical (level, sends),
    // `LaH` horizontal (pan, bus select).
    std::map<long, Slider*> LaV;
    std::map<long, Slider*> LaH;
    std::map<long, QLabel*> ValueLabels;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* BuildInput(int input);
    void ShowRecord();

    CoreState& state_;
    bool filling_ = false;
};

}  // namespace qorvane
