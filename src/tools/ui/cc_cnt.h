#pragma once
// The controller mixer `CC_Cnt`: one controller at a time (the page chosen in `Combo1`) on all
// 16 channels, slider i on channel i + 1. The values of every page live for the whole run in
// `ControllerMixerState`; the window only shows them. `SSCommand1` resets the page, `SSCommand2`
// every page.
#include <QWidget>
#include <array>

#include "core/ui/key_router.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qorvane {

struct AppState;
class ClickLabel;
class VSlider;

class CC_Cnt : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit CC_Cnt(AppState& state, QWidget* owner = nullptr);
    ~CC_Cnt() override;

    int RouterId() const override { return 0; }

    // Chooses page `page` (-1: none) as the list does: the sliders show its values, nothing is
    // sent.
    void ChoosePage(int page);

    std::array<VSlider*, 16> VS{};
    std::array<ClickLabel*, 16> InsVol{};
    QComboBox* Combo1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Shows the chosen page's values without sending.
    void ShowPage();

    AppState& state_;
};

}  // namespace qorvane
