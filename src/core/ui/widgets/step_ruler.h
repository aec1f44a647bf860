#pragma once
// The step ruler over a row of step columns (the pattern step editor's `PianoScale`): the step
// numbers, the start marker at the first column, the end marker at the right edge of the last
// step played and the length bar between them. It reports the mouse, hovering included; the
// window decides what a drag of the end marker sends and moves the marker when the change comes
// back.
#include <QWidget>

namespace qorvane {

class StepRuler : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MarkerWidth = 7;

    explicit StepRuler(QWidget* parent = nullptr);

    // `count` columns; column c starts at first + c * pitch.
    void SetColumns(int first, int pitch, int width, int count);
    int ColumnLeft(int column) const { return first_ + column * pitch_; }
    // The end marker at the right edge of `column`; outside the columns it stays where it was.
    void SetEnd(int column);
    int End() const { return end_; }
    QRect StartMarker() const;
    QRect EndMarker() const;
    // Where the end line belongs: the right edge of the end column.
    int EndEdge() const;

  signals:
    void MousePressed(QPoint position, Qt::MouseButton button);
    void MouseMoved(QPoint position, Qt::MouseButtons buttons);
    void MouseReleased(QPoint position, Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    int first_ = 0, pitch_ = 14, width_ = 12, count_ = 48;
    int end_ = 15;
};

}  // namespace qorvane
