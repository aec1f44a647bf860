#pragma once
// The joystick panel `jsk` ("Joystick Controls"): the XY pad `Picture1` (left button: the LM
// controller on the vertical axis, right button: the RM controller on the horizontal axis), a PC
// joystick, the RM and LM sliders, pitch bend and aftertouch, all on the keyboard player's
// channel. `um` shows the keyboard input's level while the panel is loaded.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/ui/key_router.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace qorvane {

struct AppState;
class ClickLabel;
class JoystickDevice;
class Slider;
class VIndicator;

// The pad: black, 127 by 127 units, its two lines drawn from the engine's `PadLines`.
class JoystickPad : public QWidget {
    Q_OBJECT
  public:
    explicit JoystickPad(const AppState& state, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {254, 254}; }

  signals:
    // Buttons held (1 left, 2 right, 3 both) at (x, y) in pad units.
    void Moved(int buttons, double x, double y);
    void Released(int buttons);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Report(QMouseEvent* event);
    const AppState& state_;
    int held_ = 0;
};

class jsk : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    using SetChannel = std::function<void(int)>;
    using OpenJoystick = std::function<std::unique_ptr<JoystickDevice>()>;
    jsk(AppState& state, SetChannel setChannel, OpenJoystick openJoystick,
        QWidget* owner = nullptr);
    ~jsk() override;

    int RouterId() const override { return 0; }

    // The keyboard input's level (second data byte).
    void ShowLevel(int value);
    // Reads what the joystick reported since the last poll (the timer's tick).
    void PollJoystick();

    JoystickPad* Picture1 = nullptr;
    QLabel* StatA = nullptr;
    QLabel* StatB = nullptr;
    ClickLabel* conh = nullptr;
    ClickLabel* conv = nullptr;
    QListWidget* con = nullptr;
    Slider* vsbb = nullptr;
    ClickLabel* svb = nullptr;
    Slider* vsaa = nullptr;
    ClickLabel* sva = nullptr;
    Slider* vsph = nullptr;
    Slider* vsaf = nullptr;
    QComboBox* chan = nullptr;
    QPushButton* coma = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cex = nullptr;
    VIndicator* um = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* BuildAssignments();
    QWidget* BuildSliders();
    // Opens the controller list over `opener` (conh or conv).
    void OpenControllerList(ClickLabel* opener);
    void ControllerChosen(int index);
    void EnableJoystick(bool on);
    void ShowPad();

    AppState& state_;
    SetChannel setChannel_;
    OpenJoystick openJoystick_;
    std::unique_ptr<JoystickDevice> joystick_;
    QTimer* joystickTimer_ = nullptr;
    ClickLabel* listOpener_ = nullptr;
    bool loadingList_ = false;
};

}  // namespace qorvane
