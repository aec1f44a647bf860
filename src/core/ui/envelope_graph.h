#pragma once
// An envelope drawn as connected line segments over a grid, with small handles that the user
// drags. The graph has its own units: the window sets the range it shows (x from the left, y
// downwards, as the envelopes are measured), the grid lines, the line's points and the handles'
// points, all in those units. Dragging a handle reports the pointer's place in graph units; the
// window turns it into parameter changes and redraws the line when they come back.
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QVector>
#include <QWidget>

namespace qorvane {

class EnvelopeGraph : public QWidget {
    Q_OBJECT
  public:
    explicit EnvelopeGraph(QWidget* parent = nullptr);

    // The part of the graph's plane that fills the widget.
    void SetGraphRange(const QRectF& range);
    QRectF GraphRange() const { return range_; }
    void ClearGrid();
    void AddGridLine(const QLineF& line, const QColor& color);
    void SetLineColor(const QColor& color);

    void SetLine(const QVector<QPointF>& points);
    const QVector<QPointF>& Line() const { return line_; }
    void SetHandles(const QVector<QPointF>& points);
    int HandleCount() const { return static_cast<int>(handles_.size()); }
    QPointF Handle(int i) const { return handles_.value(i); }

    QPointF ToGraph(const QPointF& pixel) const;
    QPointF ToPixel(const QPointF& graph) const;
    // The handle whose square holds the pixel, the last drawn first; -1 for none.
    int HandleAt(const QPointF& pixel) const;
    int DraggedHandle() const { return dragged_; }

    QSize sizeHint() const override { return {420, 150}; }
    QSize minimumSizeHint() const override { return {200, 80}; }

  signals:
    // The pointer moved over a handle (the handle the next drag would take).
    void HandleEntered(int handle);
    // A handle held with the left button was dragged to a place of the graph.
    void HandleDragged(int handle, QPointF graphPosition);
    void HandleReleased(int handle);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QRectF Plot() const;
    QRectF HandleSquare(int i) const;

    struct GridLine {
        QLineF line;
        QColor color;
    };
    QRectF range_{0, 0, 500, 100};
    QVector<GridLine> grid_;
    QVector<QPointF> line_;
    QVector<QPointF> handles_;
    QColor lineColor_{0x35, 0xd0, 0xff};
    int dragged_ = -1;
    int hovered_ = -1;
};

}  // namespace qorvane
