/*
 * Lays out, draws and hit-tests a piano keyboard from one table of note places. KeyRect turns that
 * table into rectangles, and the painting, NoteAt and KeyLeftEdges all measure with it, so what is
 * drawn and what answers the mouse agree. Mouse events become note signals through NoteAt; a left
 * press opens a drag that lasts until the left button goes up. The key pictures are kept for the
 * current key size, so a new widget size or note range renders them again.
 */
#include "core/ui/widgets/piano_keyboard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "core/ui/pictures.h"

namespace qorvane {

namespace {

constexpr double BlackKeyWidth = 0.62;   // of a white key
constexpr double BlackKeyHeight = 0.62;  // of the keyboard's height
const QColor BorderColour(31, 158, 138);

// Position of each of the twelve notes of an octave: the white key it is, or the white key whose
// right edge a black key straddles, and how far the black key sits off that edge.
struct OctavePlace {
    int white;
    bool black;
    // In white key widths, negative to the left.
    double offset;
};
constexpr OctavePlace OctavePlaces[12] = {
    {0, false, 0}, {0, true, -0.08}, {1, false, 0},   {1, true, 0.08},
    {2, false, 0}, {3, false, 0},    {3, true, -0.1}, {4, false, 0},
    {4, true, 0},  {5, false, 0},    {5, true, 0.1},  {6, false, 0},
};

// Counts white keys from note 0; a black key gets the index of the white key to its left, so 60
// and 61 both give 5 * 7 + 0 = 35. The note must not be negative, or the table index would be too.
int WhiteIndex(int note) {
    return note / 12 * 7 + OctavePlaces[note % 12].white;
}

// A key's place on whole pixels, so that the edges between keys stay sharp.
QRectF Crisp(QRectF r) {
    // Rounds both edges rather than the width, so that neighbours share an edge: at 14.4 wide the
    // first two keys span 0..14 and 14..29, with no gap or overlap.
    int left = qRound(r.left()), right = qRound(r.right());
    return QRectF(left, r.top(), right - left, qRound(r.bottom()) - r.top());
}

}  // namespace

PianoKeyboard::PianoKeyboard(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt then leaves the background alone, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PianoKeyboard::IsBlackKey(int note) {
    return OctavePlaces[((note % 12) + 12) % 12].black;
}

void PianoKeyboard::SetKeyBorder(int note, bool on) {
    if (note < 0 || note >= KeyCount || borders_[static_cast<size_t>(note)] == on) return;
    borders_[static_cast<size_t>(note)] = on;
    update(KeyRect(note).toAlignedRect().adjusted(-2, -2, 2, 2));
}

bool PianoKeyboard::KeyBorder(int note) const {
    return note >= 0 && note < KeyCount && borders_[static_cast<size_t>(note)];
}

void PianoKeyboard::SetNoteRange(int lowest, int highest) {
    lowest_ = qBound(0, lowest, KeyCount - 1);
    // Bounded by the new lowest_, so at least one key remains and WhiteKeyWidth never divides by
    // zero.
    highest_ = qBound(lowest_, highest, KeyCount - 1);
    updateGeometry();
    // The key width changes here without the widget's size changing, so resizeEvent cannot be
    // relied on for this.
    RenderPictures();
    update();
}

int PianoKeyboard::WhiteKeyCount() const {
    return WhiteIndex(highest_) - WhiteIndex(lowest_) + 1;
}

double PianoKeyboard::WhiteKeyWidth() const {
    return width() / double(WhiteKeyCount());
}

std::vector<double> PianoKeyboard::KeyLeftEdges() const {
    std::vector<double> edges;
    for (int note = lowest_; note <= highest_; ++note) edges.push_back(KeyRect(note).left());
    return edges;
}

QRectF PianoKeyboard::KeyRect(int note) const {
    if (note < 0 || note >= KeyCount || !InRange(note)) return {};
    double w = WhiteKeyWidth();
    const int white = WhiteIndex(note) - WhiteIndex(lowest_);
    const OctavePlace& place = OctavePlaces[note % 12];
    if (!place.black) return {white * w, 0, w, double(height())};
    // With lowest_ 60 and w 20, note 61 has its centre at (0 + 1 - 0.08) * 20 = 18.4 and, being
    // 12.4 wide, spans 12.2 to 24.6.
    double centre = (white + 1 + place.offset) * w;
    double bw = w * BlackKeyWidth;
    return {centre - bw / 2, 0, bw, height() * BlackKeyHeight};
}

int PianoKeyboard::NoteAt(QPointF point) const {
    if (!rect().contains(point.toPoint())) return -1;
    int white = static_cast<int>(point.x() / WhiteKeyWidth()) + WhiteIndex(lowest_);
    // The black keys next to this white key lie on top of it.
    int octave = white / 7;
    // Black keys go first, as they cover the white ones. With lowest_ 60 and white keys 20 wide, x
    // = 15 gives white key 35 and octave 5; near the top note 61 takes the point, while below the
    // black keys the second loop finds 60.
    for (int note = octave * 12 - 1; note <= octave * 12 + 12; ++note) {
        if (InRange(note) && IsBlackKey(note) && KeyRect(note).contains(point)) return note;
    }
    for (int note = octave * 12; note < octave * 12 + 12 && note < KeyCount; ++note) {
        if (InRange(note) && !IsBlackKey(note) && WhiteIndex(note) == white) return note;
    }
    return -1;
}

QSize PianoKeyboard::sizeHint() const {
    return {WhiteKeyCount() * 14, 104};
}
QSize PianoKeyboard::minimumSizeHint() const {
    return {WhiteKeyCount() * 8, 104};
}

void PianoKeyboard::resizeEvent(QResizeEvent* event) {
    RenderPictures();
    QWidget::resizeEvent(event);
}

void PianoKeyboard::RenderPictures() {
    qreal ratio = devicePixelRatioF();
    auto render = [ratio](const QString& path, QSizeF size) {
        // Sized in device pixels, then painted in logical ones once the ratio is set, which keeps
        // the keys sharp on a scaled screen. At least 1 x 1, since a painter cannot open on a null
        // pixmap.
        QPixmap pixmap((size * ratio).toSize().expandedTo({1, 1}));
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(ratio);
        QPainter painter(&pixmap);
        QSvgRenderer(path).render(&painter, QRectF(QPointF(0, 0), size));
        return pixmap;
    };
    double w = WhiteKeyWidth();
    whitePicture_ = render(Pictures::PianoKeyResource(0), {std::ceil(w), double(height())});
    blackPicture_ = render(Pictures::PianoKeyResource(1),
                           {std::ceil(w * BlackKeyWidth), height() * BlackKeyHeight});
}

void PianoKeyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (whitePicture_.isNull()) RenderPictures();
    auto drawBorder = [&painter](QRectF r, bool black) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = BorderColour;
        tint.setAlpha(black ? 210 : 70);
        painter.setBrush(tint);
        painter.setPen(QPen(BorderColour, 2));
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
        painter.restore();
    };
    for (int note = lowest_; note <= highest_; ++note) {
        if (IsBlackKey(note)) continue;
        QRectF r = Crisp(KeyRect(note));
        painter.drawPixmap(r, whitePicture_,
                           QRectF(QPointF(0, 0), whitePicture_.deviceIndependentSize()));
        if (borders_[static_cast<size_t>(note)]) drawBorder(r, false);
    }
    // A second pass, because a black key reaches over the white key after it, which would cover it
    // if all were painted in note order.
    for (int note = lowest_; note <= highest_; ++note) {
        if (!IsBlackKey(note)) continue;
        QRectF r = Crisp(KeyRect(note));
        painter.drawPixmap(r, blackPicture_,
                           QRectF(QPointF(0, 0), blackPicture_.deviceIndependentSize()));
        if (borders_[static_cast<size_t>(note)]) drawBorder(r, true);
    }
    // C keys carry their octave, as the note names count it (C-1 .. C9).
    QFont font = painter.font();
    // A font sized in pixels reports -1 here and keeps its size.
    if (font.pointSizeF() > 0) font.setPointSizeF(qMax(5.0, font.pointSizeF() * 0.7));
    painter.setFont(font);
    painter.setPen(QColor(120, 128, 136));
    if (WhiteKeyWidth() >= 13) {
        // Rounds up to the first C in the range: 21 gives 32 / 12 * 12 = 24, labelled C1.
        for (int note = (lowest_ + 11) / 12 * 12; note <= highest_; note += 12) {
            QRectF r = KeyRect(note).adjusted(0, 0, 0, -3);
            painter.drawText(r, Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("C%1").arg(note / 12 - 1));
        }
    }
}

void PianoKeyboard::mousePressEvent(QMouseEvent* event) {
    int note = NoteAt(event->position());
    if (event->button() == Qt::RightButton) {
        if (note >= 0) emit KeyRightPress(note, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragKey_ = note;
    if (note >= 0) emit KeyDragOver(note);
}

void PianoKeyboard::mouseMoveEvent(QMouseEvent* event) {
    int note = NoteAt(event->position());
    if (dragging_) {
        // A key is dragged over once as the pointer enters it, not again on every move inside.
        if (note != dragKey_ && note >= 0) emit KeyDragOver(note);
        // Becomes -1 off the keys, so that coming back to the same key reports it again.
        dragKey_ = note;
        return;
    }
    if (event->buttons() == Qt::NoButton && note >= 0) emit KeyHover(note);
}

void PianoKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        int note = NoteAt(event->position());
        // The key under the pointer now, which may differ from the one KeyRightPress named.
        if (note >= 0) emit KeyRightRelease(note);
        return;
    }
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    dragKey_ = -1;
    emit KeyDrop();
}

}  // namespace qorvane
