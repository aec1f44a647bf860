#pragma once
// A box of controls that can itself be clicked (an oscillator strip, an effect strip): Click
// when the left button is released over it after a press on it. While the button is down a
// border is drawn around it (`SetBorder` draws it from outside too, for a caption pressed in it).
#include <QFrame>

namespace qorvane {

class ClickFrame : public QFrame {
    Q_OBJECT
  public:
    explicit ClickFrame(QWidget* parent = nullptr);
    void SetBorder(bool on);
    bool Border() const { return border_; }

  signals:
    void Pressed();
    void Released();
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    bool down_ = false;
    bool border_ = false;
};

}  // namespace qorvane
