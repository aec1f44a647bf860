#pragma once
// A horizontal strip laid under a piano keyboard that shows a key zone: a bar from the bottom
// key to the top key and a handle at the left edge of each of the two keys, measured against the
// keyboard's key edges. The strip reports the mouse; the window decides what a drag sends and
// moves the handles when the change comes back. The velocity zone's counterpart is
// `VelocityScale`.
#include <QWidget>
#include <vector>

namespace qorvane {

class KeyZoneStrip : public QWidget {
    Q_OBJECT
  public:
    explicit KeyZoneStrip(QWidget* parent = nullptr);

    static constexpr int HandleWidth = 5;

    // The left edges of the keys 0..n-1 in the strip's own coordinates, ascending.
    void SetKeyEdges(std::vector<double> leftEdges);
    const std::vector<double>& KeyEdges() const { return edges_; }
    void SetZone(int bottom, int top);
    int BottomKey() const { return bottom_; }
    int TopKey() const { return top_; }
    // Where a handle's left edge lies: 0 bottom, 1 top; 0 for a key without an edge.
    double HandleLeft(int end) const;
    // The handle under a position, both edges included: 0 bottom, 1 top (the bottom wins where
    // both are), -1 none.
    int HandleAt(double x) const;

    QSize sizeHint() const override { return {400, 12}; }
    QSize minimumSizeHint() const override { return {100, 9}; }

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
    std::vector<double> edges_;
    int bottom_ = 0;
    int top_ = 0;
};

}  // namespace qorvane
