#pragma once
// An envelope drawn as lines with draggable handles on a grid. The graph works in its own units
// (the envelope's times across, its levels down, as the editors count them); the box maps them
// onto its area and reports a dragged handle's position back in those units. The envelope pages
// decide what a drag changes; the box itself changes nothing.
#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvane {

class EnvelopeGraphBox : public QWidget {
    Q_OBJECT
  public:
    struct GridLine {
        QLineF line;  // in graph units
        QColor colour;
    };

    explicit EnvelopeGraphBox(QWidget* parent = nullptr);

    // The part of the graph that the box shows: x grows to the right, y downwards.
    void SetRange(const QRectF& units);
    void SetGrid(std::vector<GridLine> lines);
    // The envelope's corners, joined by lines in order.
    void SetCorners(std::vector<QPointF> corners);
    void SetHandles(std::vector<QPointF> handles);
    // The level (in y units) down or up to which the area under the envelope is tinted; the
    // bottom of the graph unless set.
    void SetFillBaseline(double y);
    // The colour of the envelope's line (its area is tinted with it); amber unless set.
    void SetLineColour(const QColor& colour);

    const std::vector<QPointF>& Corners() const { return corners_; }
    const std::vector<QPointF>& Handles() const { return handles_; }
    QPointF ToPixels(const QPointF& units) const;
    QPointF ToUnits(const QPointF& pixels) const;
    // The handle under a point of the box; -1 for none.
    int HandleAt(const QPointF& pixels) const;

    QSize sizeHint() const override { return {460, 240}; }

  signals:
    // The mouse is over a handle.
    void HandleHovered(int index);
    // A handle is dragged to (x, y) in graph units.
    void HandleDragged(int index, double x, double y);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QRectF Plot() const;

    QRectF range_{0, 0, 100, 100};
    std::vector<GridLine> grid_;
    std::vector<QPointF> corners_;
    std::vector<QPointF> handles_;
    QColor lineColour_{0xff, 0xb0, 0x20};
    double baseline_ = 0;
    bool baselineSet_ = false;
    int dragged_ = -1;
    int hovered_ = -1;
};

}  // namespace qorvane
