#pragma once
// A label that can be clicked: the value texts that cycle their slider or open a menu, the
// switch images that toggle, the headings that open a menu, the names that open a window. It
// raises Click with the point of the screen where the button went up, so a menu can pop up
// there, and it can show the single-line border that tells the user the button is down on it.
// Pressed and Released let a window lay a pressed look over it. A click on a label inside a box
// that can itself be clicked is the label's alone.
#include <QLabel>

namespace qorvane {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Draws a border around the label while the left button is down on it.
    void SetPressedBorder(bool on) { pressedBorder_ = on; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

  signals:
    // The left button went down on the label, and went up again (anywhere).
    void Pressed();
    void Released();
    // The left button went up over the label after going down on it.
    void Click(QPoint globalPos);
    // The right button went down on the label.
    void RightPress(QPoint globalPos);
    // The left button was double-clicked on the label (after Pressed; Click follows on release).
    void DoubleClick(QPoint globalPos);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    void ShowPressed(bool pressed);

    bool pressedBorder_ = false;
    bool down_ = false;
    QString tag_;
};

}  // namespace qorvane
