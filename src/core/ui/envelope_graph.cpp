/*
 * Draws an envelope and lets the user drag its handles, converting between graph units and pixels.
 * The setters store what to draw and ask for a repaint; painting and hit testing both go through
 * ToPixel, so they agree on where a handle is. A drag only emits positions: the handle moves when
 * the listener calls SetHandles with new points.
 */
#include "core/ui/envelope_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvane {

namespace {

constexpr double Margin = 7;      // keeps the handles at the edges whole
constexpr double HandleSide = 9;  // pixels

}  // namespace

EnvelopeGraph::EnvelopeGraph(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves arrive only while a button is held and hovering would go unnoticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void EnvelopeGraph::SetGraphRange(const QRectF& range) {
    // An empty range is ignored and the old one kept, because ToPixel divides by its width and
    // height.
    if (range.width() <= 0 || range.height() <= 0) return;
    range_ = range;
    update();
}

void EnvelopeGraph::ClearGrid() {
    grid_.clear();
    update();
}

void EnvelopeGraph::AddGridLine(const QLineF& line, const QColor& color) {
    grid_.push_back({line, color});
    update();
}

void EnvelopeGraph::SetLineColor(const QColor& color) {
    lineColor_ = color;
    update();
}

void EnvelopeGraph::SetLine(const QVector<QPointF>& points) {
    line_ = points;
    update();
}

void EnvelopeGraph::SetHandles(const QVector<QPointF>& points) {
    handles_ = points;
    update();
}

QRectF EnvelopeGraph::Plot() const {
    return QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
}

// In a 420 by 150 widget the plot is 406 by 136, so with the default range (250, 50) lands on 7 +
// 250 * 406 / 500 = 210 and 7 + 50 * 136 / 100 = 75.
QPointF EnvelopeGraph::ToPixel(const QPointF& g) const {
    const QRectF plot = Plot();
    return {plot.left() + (g.x() - range_.left()) * plot.width() / range_.width(),
            plot.top() + (g.y() - range_.top()) * plot.height() / range_.height()};
}

QPointF EnvelopeGraph::ToGraph(const QPointF& pixel) const {
    const QRectF plot = Plot();
    // A widget too small for its margins has no plot to divide by. Otherwise the result is not
    // clamped: a pointer outside the plot gives values outside the range, which the listener must
    // expect.
    if (plot.width() <= 0 || plot.height() <= 0) return range_.topLeft();
    return {range_.left() + (pixel.x() - plot.left()) * range_.width() / plot.width(),
            range_.top() + (pixel.y() - plot.top()) * range_.height() / plot.height()};
}

QRectF EnvelopeGraph::HandleSquare(int i) const {
    const QPointF c = ToPixel(handles_.value(i));
    return {c.x() - HandleSide / 2, c.y() - HandleSide / 2, HandleSide, HandleSide};
}

int EnvelopeGraph::HandleAt(const QPointF& pixel) const {
    // Runs backwards so that the handle painted on top wins. The 2 pixels added on each side make
    // a 13 pixel target of the 9 pixel square.
    for (int i = HandleCount() - 1; i >= 0; --i)
        if (HandleSquare(i).adjusted(-2, -2, 2, 2).contains(pixel)) return i;
    return -1;
}

void EnvelopeGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // Cuts off grid lines that run past the range; the line and handles are drawn unclipped, so
    // they may reach into the margin.
    p.setClipRect(Plot().adjusted(-1, -1, 1, 1));
    for (const GridLine& g : grid_) {
        p.setPen(QPen(g.color, 1));
        p.drawLine(ToPixel(g.line.p1()), ToPixel(g.line.p2()));
    }
    p.setClipping(false);
    if (line_.size() >= 2) {
        QPainterPath path(ToPixel(line_.front()));
        for (int i = 1; i < line_.size(); ++i) path.lineTo(ToPixel(line_[i]));
        QPainterPath area = path;
        // Graph y runs downwards, so the range's bottom is the lower edge and the fill lies
        // beneath the line.
        area.lineTo(ToPixel({line_.back().x(), range_.bottom()}));
        area.lineTo(ToPixel({line_.front().x(), range_.bottom()}));
        area.closeSubpath();
        QColor fill = lineColor_;
        fill.setAlpha(40);
        p.fillPath(area, fill);
        p.setPen(QPen(lineColor_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    for (int i = 0; i < HandleCount(); ++i) {
        const bool hot = i == dragged_ || i == hovered_;
        p.setPen(QPen(hot ? Qt::white : lineColor_.darker(160), 1));
        p.setBrush(hot ? lineColor_ : palette().color(QPalette::Base).lighter(250));
        p.drawRect(HandleSquare(i));
    }
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void EnvelopeGraph::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragged_ = HandleAt(e->position());
    update();
}

void EnvelopeGraph::mouseMoveEvent(QMouseEvent* e) {
    // While a handle is held the hover state stays as it was, even when the pointer crosses
    // another handle.
    if (dragged_ >= 0 && (e->buttons() & Qt::LeftButton)) {
        emit HandleDragged(dragged_, ToGraph(e->position()));
        return;
    }
    const int over = HandleAt(e->position());
    setCursor(over >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
    if (over != hovered_) {
        hovered_ = over;
        update();
        if (over >= 0) emit HandleEntered(over);
    }
}

void EnvelopeGraph::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || dragged_ < 0) return;
    const int released = dragged_;
    // Cleared before the signal, so a slot that asks DraggedHandle already gets -1.
    dragged_ = -1;
    update();
    emit HandleReleased(released);
}

}  // namespace qorvane
