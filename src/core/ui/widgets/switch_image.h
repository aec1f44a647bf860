#pragma once
// A switch shown as a picture: a two-state set (off, on) or the three-state set (-1, 0, +1) of
// the shared `Pictures`. Clicking it raises Click; the window decides the new state and shows it
// when the change comes back. While the mouse button is down on it a single-line border is drawn
// around it.
#include <QLabel>

namespace qorvane {

class Pictures;

class SwitchImage : public QLabel {
    Q_OBJECT
  public:
    // The set is named by its first picture (115, 117, 119, 121, 123); ThreeStatePictureSet for
    // the three-state set.
    static constexpr int ThreeStatePictureSet = 130;

    SwitchImage(const Pictures& pictures, int pictureSet, QWidget* parent = nullptr);

    int State() const { return state_; }
    // Shows the picture of a state; a state the set has no picture for shows nothing.
    void SetState(int state);
    int PictureSet() const { return pictureSet_; }
    void SetPictureSet(int pictureSet);
    bool Pressed() const { return pressed_; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

  signals:
    void Click();
    // The left button went down on the switch, and went up again (anywhere): a switch that acts
    // only while held (solo) listens to these.
    void MouseDown();
    void MouseUp();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void ShowPicture();

    const Pictures& pictures_;
    int pictureSet_;
    int state_ = 0;
    bool pressed_ = false;
    QString tag_;
};

}  // namespace qorvane
