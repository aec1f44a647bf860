#pragma once
// The continuous-controls panel `CntCnt` ("Dirodu Continuous Controls"): fourteen vertical
// sliders and the pan slider across the top, each sending its controller on the keyboard
// player's channel, chosen in `chan`. It stays above all other windows.
#include <QWidget>
#include <functional>
#include <map>

#include "core/ui/key_router.h"

class QComboBox;
class QLabel;

namespace qorvane {

struct AppState;
class Slider;

class CntCnt : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    // `setChannel` changes the keyboard player's channel (so that the main window follows).
    CntCnt(AppState& state, std::function<void(int)> setChannel, QWidget* owner = nullptr);

    int RouterId() const override { return 0; }

    // `TPh`(c) and `TPs`(10) by controller number; `TPv`(c) its value label.
    Slider* TPh(int controller) const;
    QLabel* TPv(int controller) const;
    QComboBox* Chan() const { return chan_; }
    QLabel* StatA() const { return statA_; }

  protected:
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void AddSlider(int controller, Slider* slider, QLabel* value);

    AppState& state_;
    std::function<void(int)> setChannel_;
    std::map<int, Slider*> sliders_;
    std::map<int, QLabel*> values_;
    QComboBox* chan_ = nullptr;
    QLabel* statA_ = nullptr;
};

}  // namespace qorvane
