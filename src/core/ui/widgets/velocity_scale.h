#pragma once
// A vertical velocity scale from 127 at the top to 1 at the bottom, with a top and a bottom
// marker and the band between them: the velocity zone of a multisample or a timbre. The scale
// reports the mouse; the window decides what a drag sends and moves the markers when the
// change comes back.
#include <QWidget>

namespace qorvane {

class VelocityScale : public QWidget {
    Q_OBJECT
  public:
    explicit VelocityScale(QWidget* parent = nullptr);

    // Pixels per velocity step.
    double VeloStep() const;
    // Places the markers: the top marker's top edge at VeloStep x (127 - top), the bottom
    // marker's at VeloStep x (127 - bottom).
    void SetMarkers(int top, int bottom);
    int TopValue() const { return top_; }
    int BottomValue() const { return bottom_; }
    int MarkerTop(int marker) const;  // 1 top, 0 bottom
    static constexpr int MarkerHeight = 7;
    // The marker under a height: 1 top, 0 bottom, -1 none (the top marker wins where both are).
    int MarkerAt(int y) const;

    void ShowDragLine(int y);
    void HideDragLine();
    bool DragLineShown() const { return dragLine_ >= 0; }

    QSize sizeHint() const override { return {38, 140}; }
    QSize minimumSizeHint() const override { return {28, 70}; }

  signals:
    void MousePressed(QPoint position);
    void MouseMoved(QPoint position, Qt::MouseButtons buttons);
    void MouseReleased(QPoint position);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    int top_ = 127;
    int bottom_ = 1;
    int dragLine_ = -1;
};

}  // namespace qorvane
