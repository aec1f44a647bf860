/*
 * Draws a line graph with square handles and reports hovers and drags on them, the drags in the
 * caller's own units. The setters store what to draw in those units and ask for a repaint;
 * painting and hit testing turn it into pixels through one mapping, and a dragged pointer goes
 * back through its inverse. A drag moves nothing here: the handle follows only once the owner
 * passes new positions to SetHandles.
 */
#include "core/ui/widgets/envelope_graph_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qorvane {

namespace {

constexpr double kMargin = 8.0;
constexpr double kHandleRadius = 5.0;
constexpr double kGrabDistance = 9.0;

}  // namespace

EnvelopeGraphBox::EnvelopeGraphBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(240, 140);
    // Qt no longer clears the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnvelopeGraphBox::SetRange(const QRectF& units) {
    range_ = units;
    update();
}

void EnvelopeGraphBox::SetGrid(std::vector<GridLine> lines) {
    grid_ = std::move(lines);
    update();
}

void EnvelopeGraphBox::SetCorners(std::vector<QPointF> corners) {
    corners_ = std::move(corners);
    update();
}

// Hover and drag are kept as indices into this list, so handles set during a drag must keep their
// order.
void EnvelopeGraphBox::SetHandles(std::vector<QPointF> handles) {
    handles_ = std::move(handles);
    update();
}

void EnvelopeGraphBox::SetFillBaseline(double y) {
    baseline_ = y;
    baselineSet_ = true;
    update();
}

void EnvelopeGraphBox::SetLineColour(const QColor& colour) {
    lineColour_ = colour;
    update();
}

QRectF EnvelopeGraphBox::Plot() const {
    return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

// The range needs a positive width and height, and its top edge maps to the plot's top. At 240
// pixels wide the plot spans x 8 to 232, so in a range from 0 to 100 the value 50 lands at 8 + 50
// * 224 / 100 = 120.
QPointF EnvelopeGraphBox::ToPixels(const QPointF& u) const {
    const QRectF p = Plot();
    if (range_.width() <= 0 || range_.height() <= 0) return p.topLeft();
    return {p.left() + (u.x() - range_.left()) * p.width() / range_.width(),
            p.top() + (u.y() - range_.top()) * p.height() / range_.height()};
}

// Nothing is clamped: at that width and range, pixel 0 gives (0 - 8) * 100 / 224, about -3.6, so a
// drag can report values outside the range.
QPointF EnvelopeGraphBox::ToUnits(const QPointF& px) const {
    const QRectF p = Plot();
    if (p.width() <= 0 || p.height() <= 0) return range_.topLeft();
    return {range_.left() + (px.x() - p.left()) * range_.width() / p.width(),
            range_.top() + (px.y() - p.top()) * range_.height() / p.height()};
}

int EnvelopeGraphBox::HandleAt(const QPointF& px) const {
    int best = -1;
    double bestDistance = kGrabDistance;
    // The last handle drawn lies on top: it wins among handles at the same place.
    for (int i = static_cast<int>(handles_.size()) - 1; i >= 0; --i) {
        const QPointF d = ToPixels(handles_[static_cast<size_t>(i)]) - px;
        // The larger offset makes the catch area a square, like the drawn handle: 8 pixels off on
        // both axes hits, exactly 9 misses.
        const double distance = std::max(std::abs(d.x()), std::abs(d.y()));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void EnvelopeGraphBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor("#161b22"));
    const QRectF plot = Plot();

    p.save();
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    for (const GridLine& g : grid_) {
        p.setPen(QPen(g.colour, 1));
        p.drawLine(QLineF(ToPixels(g.line.p1()), ToPixels(g.line.p2())));
    }
    if (corners_.size() >= 2) {
        QPainterPath path(ToPixels(corners_.front()));
        for (size_t i = 1; i < corners_.size(); ++i) path.lineTo(ToPixels(corners_[i]));
        QPainterPath area = path;
        // Only the y is used, so the x of 0 has no effect.
        const double base = ToPixels({0, baselineSet_ ? baseline_ : range_.bottom()}).y();
        area.lineTo(ToPixels(corners_.back()).x(), base);
        area.lineTo(ToPixels(corners_.front()).x(), base);
        area.closeSubpath();
        area.setFillRule(Qt::WindingFill);
        QColor tint = lineColour_;
        tint.setAlpha(38);
        p.fillPath(area, tint);
        p.setPen(QPen(lineColour_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();

    // Drawn after the clip is lifted, so a handle on the plot's edge shows whole; its 5 pixels and
    // outline fit the 8-pixel margin.
    for (size_t i = 0; i < handles_.size(); ++i) {
        const QPointF c = ToPixels(handles_[i]);
        const bool lit = static_cast<int>(i) == hovered_ || static_cast<int>(i) == dragged_;
        p.setPen(QPen(QColor("#161b22"), 1.5));
        p.setBrush(lit ? QColor("#ffffff") : QColor("#9fb3c8"));
        p.drawRect(QRectF(c.x() - kHandleRadius, c.y() - kHandleRadius, 2 * kHandleRadius,
                          2 * kHandleRadius));
    }
    p.setPen(QPen(QColor("#3a4350"), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void EnvelopeGraphBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragged_ = HandleAt(e->position());
    update();
}

void EnvelopeGraphBox::mouseMoveEvent(QMouseEvent* e) {
    if (dragged_ >= 0 && (e->buttons() & Qt::LeftButton)) {
        const QPointF u = ToUnits(e->position());
        emit HandleDragged(dragged_, u.x(), u.y());
        return;
    }
    const int over = HandleAt(e->position());
    if (over != hovered_) {
        hovered_ = over;
        update();
    }
    // Raised at every move over a handle, not only on entering it.
    if (over >= 0) emit HandleHovered(over);
}

void EnvelopeGraphBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragged_ = -1;
    update();
}

}  // namespace qorvane
