/*
 * Shows and edits the key range and velocity range of each part in two panels built alike, one
 * with horizontal strips under a piano and one with vertical scales. Mouse events on a strip or
 * scale run through press, move and release handlers, which start, feed and end a drag in the
 * ZoneEditor given to the panel. The drag handlers move only the guide line and the cursor. The
 * value labels and zone markers are rewritten when a change notification for the panel's own view
 * arrives and the ZoneEditor accepts the value. Each panel registers as an observer at the end of
 * construction and unregisters in its destructor.
 */
#include "combination/ui/zone_panels.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/value_formatters.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/key_zone_strip.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/velocity_scale.h"
#include "core/ui/window_helpers.h"
#include "core/zone_geometry.h"
#include "program/ui/control_changes.h"

namespace qorvane {

namespace {

// Takes a label the caller has already created and returns it, so creation and setup fit in one
// expression. Callers pass only the horizontal alignment, as vertical centring is added here.
QLabel* ValueLabel(QLabel* label, const QString& objectName, Qt::Alignment alignment) {
    label->setObjectName(objectName);
    label->setProperty("role", "zone");
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Parts count from 0 in the code but from 1 on screen: part 0 shows "1" while its object name
// stays LabNo0.
QLabel* NumberLabel(QWidget* parent, int part) {
    auto* label = new QLabel(QString::number(part + 1), parent);
    label->setObjectName(QStringLiteral("LabNo%1").arg(part));
    label->setProperty("role", "letter");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A Call of a zone end on the panel's view: the end (0 bottom, 1 top) it sets, or -1.
int ZoneCallEnd(const ControlChange& c, EditorView view, const char* bottom, const char* top) {
    // Both the view and the kind must match before the control name counts. The -1 lets callers
    // test for `end >= 0`, since the bottom end is itself 0.
    if (c.view != view || c.kind != ControlChange::Kind::Call) return -1;
    if (c.control == bottom) return ZoneBottom;
    if (c.control == top) return ZoneTop;
    return -1;
}

}  // namespace

// ---- Key zones ----

KeyZonePanel::KeyZonePanel(AppState& state, ZoneEditor& zones, EditorView view, bool numbered,
                           QWidget* parent)
    : QWidget(parent), state_(state), zones_(zones), view_(view) {
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    // With numbers the columns are number 0, low 1, strip 2, high 3; without them everything moves
    // one to the left. Row 0 holds the piano, so part p sits in row p + 1.
    const int first = numbered ? 1 : 0;
    piano_ = new PianoKeyboard(this);
    piano_->setObjectName(QStringLiteral("PianoG"));
    piano_->setFixedHeight(46);
    g->addWidget(piano_, 0, first + 1);
    for (int p = 0; p < zones_.Parts(); ++p) {
        if (numbered) g->addWidget(NumberLabel(this, p), p + 1, 0);
        auto* low = ValueLabel(new QLabel(this), QStringLiteral("TKLv%1").arg(p), Qt::AlignRight);
        auto* high = ValueLabel(new QLabel(this), QStringLiteral("TKUv%1").arg(p), Qt::AlignLeft);
        low->setMinimumWidth(34);
        high->setMinimumWidth(34);
        auto* strip = new KeyZoneStrip(this);
        strip->setObjectName(QStringLiteral("PianoScale%1").arg(p));
        strip->setFixedHeight(numbered ? 13 : 11);
        connect(strip, &KeyZoneStrip::MousePressed, this, [this, p](QPoint at) { Pressed(p, at); });
        connect(strip, &KeyZoneStrip::MouseMoved, this,
                [this, p](QPoint at, Qt::MouseButtons b) { Moved(p, at, b); });
        connect(strip, &KeyZoneStrip::MouseReleased, this, [this] { Released(); });
        g->addWidget(low, p + 1, first);
        g->addWidget(strip, p + 1, first + 1);
        g->addWidget(high, p + 1, first + 2);
        low_.push_back(low);
        high_.push_back(high);
        strips_.push_back(strip);
        // What was last set, until the appliers set more.
        const ZoneEnds z = zones_.KeyZone(p);
        low->setText(NameText(FormatNoteName(z[ZoneBottom])));
        high->setText(NameText(FormatNoteName(z[ZoneTop])));
        // Has to follow the push_back calls above, because ShowZone finds the strip through
        // `strips_`.
        ShowZone(p);
    }
    // Piano and strips share this column, so they take the spare width together and stay lined up.
    g->setColumnStretch(first + 1, 1);
    // The guide line is in no layout; Pressed and Moved place it by hand in panel coordinates. It
    // lets mouse events through to the strip below.
    pgLine_ = new QFrame(this);
    pgLine_->setObjectName(QStringLiteral("PGLine"));
    pgLine_->setFixedWidth(1);
    pgLine_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    pgLine_->hide();
    // Registered last, since a notification writes to the labels and strips built above.
    AddEditorObserver(state_, this);
}

KeyZonePanel::~KeyZonePanel() {
    RemoveEditorObserver(state_, this);
}

KeyZoneStrip* KeyZonePanel::Strip(int part) const {
    return part >= 0 && part < static_cast<int>(strips_.size()) ? strips_[static_cast<size_t>(part)]
                                                                : nullptr;
}

QLabel* KeyZonePanel::KeyLabel(int which, int part) const {
    if (part < 0 || part >= static_cast<int>(low_.size())) return nullptr;
    // Any end other than ZoneTop gives the low label.
    return (which == ZoneTop ? high_ : low_)[static_cast<size_t>(part)];
}

void KeyZonePanel::SetZoneLines(int which, int part, int key) {
    // A refused value leaves the display untouched. The lookups below are not checked for null, so
    // acceptance has to mean that the part exists here.
    if (!zones_.SetZoneLines(which, part, key)) return;
    KeyLabel(which, part)->setText(NameText(FormatNoteName(key)));
    ShowZone(part);
}

void KeyZonePanel::ShowZone(int part) {
    const ZoneEnds z = zones_.KeyZone(part);
    strips_[static_cast<size_t>(part)]->SetZone(z[ZoneBottom], z[ZoneTop]);
}

// The strips measure against the piano's key edges, moved into their own coordinates.
void KeyZonePanel::SpreadKeyEdges() {
    std::vector<double> edges = piano_->KeyLeftEdges();
    for (KeyZoneStrip* strip : strips_) {
        std::vector<double> own = edges;
        const double shift = piano_->x() - strip->x();
        // Example: with the piano at x 40 and a strip at x 38 the shift is 2, so a key edge at 100
        // on the piano becomes 102 on the strip.
        for (double& e : own) e += shift;
        strip->SetKeyEdges(std::move(own));
    }
}

void KeyZonePanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Forces the layout to place the children now; otherwise the edges would be measured from
    // positions that precede the resize.
    layout()->activate();
    SpreadKeyEdges();
}

void KeyZonePanel::Pressed(int part, QPoint at) {
    KeyZoneStrip* strip = Strip(part);
    // A press may come before any edges were spread, and the handle and key lookups depend on
    // them.
    if (strip->KeyEdges().empty()) SpreadKeyEdges();
    zones_.StartDrag(ZoneKind::Key, part, strip->HandleAt(at.x()));
    if (!zones_.Dragging(ZoneKind::Key)) return;
    strip->setCursor(Qt::SizeHorCursor);
    const int top = piano_->y();
    // Adding the strip's x turns the pointer position into panel coordinates: strip at 60, pointer
    // at 25, line at 85. The line runs from the top of the piano to the bottom of the last strip.
    pgLine_->setGeometry(strip->x() + at.x(), top, 1, strips_.back()->geometry().bottom() - top);
    pgLine_->show();
    pgLine_->raise();
}

void KeyZonePanel::Moved(int part, QPoint at, Qt::MouseButtons buttons) {
    KeyZoneStrip* strip = Strip(part);
    // Without the left button this is only hovering, and the cursor shows whether a handle lies
    // under the pointer.
    if (!(buttons & Qt::LeftButton)) {
        strip->setCursor(strip->HandleAt(at.x()) >= 0 ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (!zones_.Dragging(ZoneKind::Key)) return;
    const int key = KeyAtPosition(strip->KeyEdges(), at.x());
    const QRectF keyRect = piano_->KeyRect(key);
    // The line jumps to the middle of the key instead of following the pointer: piano at 40, key
    // left 70 and width 8 give 40 + 74 = 114.
    pgLine_->move(piano_->x() + static_cast<int>(keyRect.left() + keyRect.width() / 2),
                  pgLine_->y());
    zones_.DragTo(state_, ZoneKind::Key, key);
}

void KeyZonePanel::Released() {
    // Also runs after a press that began no drag, when the line is already hidden.
    pgLine_->hide();
    zones_.EndDrag();
}

void KeyZonePanel::ControlChanged(const ControlChange& c) {
    // The change's index is the part and its value is the key.
    const int end = ZoneCallEnd(c, view_, "LimL", "LimU");
    if (end >= 0) SetZoneLines(end, c.index, c.value);
}

// ---- Velocity zones ----

VelocityZonePanel::VelocityZonePanel(AppState& state, ZoneEditor& zones, EditorView view,
                                     bool numbered, QWidget* parent)
    : QWidget(parent), state_(state), zones_(zones), view_(view) {
    // Here each part is a column: high value, scale, low value and, if numbered, the part number
    // from top to bottom.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    for (int p = 0; p < zones_.Parts(); ++p) {
        auto* high = new ClickLabel(QString(), this);
        auto* low = new ClickLabel(QString(), this);
        ValueLabel(high, QStringLiteral("TVUv%1").arg(p), Qt::AlignHCenter);
        ValueLabel(low, QStringLiteral("TVLv%1").arg(p), Qt::AlignHCenter);
        for (ClickLabel* label : {high, low}) {
            label->setCursor(Qt::PointingHandCursor);
            label->setMinimumWidth(26);
        }
        // The panel opens no list itself. It passes on the choice from the ZoneEditor, a tag
        // telling bottom ("vb") from top ("vt"), and the clicked label.
        connect(low, &ClickLabel::Click, this, [this, p, low] {
            emit ValueListRequested(zones_.OpenVelocityList(p, ZoneBottom), QStringLiteral("vb"),
                                    low);
        });
        connect(high, &ClickLabel::Click, this, [this, p, high] {
            emit ValueListRequested(zones_.OpenVelocityList(p, ZoneTop), QStringLiteral("vt"),
                                    high);
        });
        auto* scale = new VelocityScale(this);
        scale->setObjectName(QStringLiteral("VeloScale%1").arg(p));
        connect(scale, &VelocityScale::MousePressed, this, [this, p](QPoint at) { Pressed(p, at); });
        connect(scale, &VelocityScale::MouseMoved, this,
                [this, p](QPoint at, Qt::MouseButtons b) { Moved(p, at, b); });
        connect(scale, &VelocityScale::MouseReleased, this, [this, p] { Released(p); });
        g->addWidget(high, 0, p, Qt::AlignHCenter);
        g->addWidget(scale, 1, p, Qt::AlignHCenter);
        g->addWidget(low, 2, p, Qt::AlignHCenter);
        if (numbered) g->addWidget(NumberLabel(this, p), 3, p);
        g->setColumnStretch(p, 1);
        high_.push_back(high);
        low_.push_back(low);
        scales_.push_back(scale);
        const ZoneEnds z = zones_.VelocityZone(p);
        low->setText(QString::number(z[ZoneBottom]));
        high->setText(QString::number(z[ZoneTop]));
        // SetMarkers takes the top end first, the reverse of the bottom, top order of SetZone on
        // the key strips.
        scale->SetMarkers(z[ZoneTop], z[ZoneBottom]);
    }
    g->setRowStretch(1, 1);
    AddEditorObserver(state_, this);
}

VelocityZonePanel::~VelocityZonePanel() {
    RemoveEditorObserver(state_, this);
}

VelocityScale* VelocityZonePanel::Scale(int part) const {
    return part >= 0 && part < static_cast<int>(scales_.size()) ? scales_[static_cast<size_t>(part)]
                                                                : nullptr;
}

ClickLabel* VelocityZonePanel::VelocityLabel(int which, int part) const {
    if (part < 0 || part >= static_cast<int>(low_.size())) return nullptr;
    return (which == ZoneTop ? high_ : low_)[static_cast<size_t>(part)];
}

void VelocityZonePanel::SetVelLines(int which, int part, int velocity) {
    // As with the key zones, only an accepted value reaches the label, and both markers are then
    // redrawn from the stored zone.
    if (!zones_.SetVelLines(which, part, velocity)) return;
    VelocityLabel(which, part)->setText(QString::number(velocity));
    const ZoneEnds z = zones_.VelocityZone(part);
    scales_[static_cast<size_t>(part)]->SetMarkers(z[ZoneTop], z[ZoneBottom]);
}

void VelocityZonePanel::Pressed(int part, QPoint at) {
    VelocityScale* scale = Scale(part);
    zones_.StartDrag(ZoneKind::Velocity, part, scale->MarkerAt(at.y()));
    if (!zones_.Dragging(ZoneKind::Velocity)) return;
    scale->setCursor(Qt::SizeVerCursor);
    // The scale draws its own drag line, so the y needs no conversion to panel coordinates.
    scale->ShowDragLine(at.y());
}

void VelocityZonePanel::Moved(int part, QPoint at, Qt::MouseButtons buttons) {
    VelocityScale* scale = Scale(part);
    // The drag pauses while the pointer is left of the panel's edge: with the scale at x 30, a
    // pointer at -31 gives -1 and sends nothing. There is no such limit on the right.
    if (buttons & Qt::LeftButton && zones_.Dragging(ZoneKind::Velocity) &&
        at.x() + scale->x() >= 0) {
        scale->ShowDragLine(at.y());
        zones_.DragTo(state_, ZoneKind::Velocity,
                      VelocityAtHeight(at.y(), scale->VeloStep()));
    }
    // Reached during a drag as well as while hovering, so the cursor depends on the marker under
    // the pointer in both cases.
    scale->setCursor(scale->MarkerAt(at.y()) >= 0 ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

// Needs the part because every scale has its own drag line, whereas the key panel shares one.
void VelocityZonePanel::Released(int part) {
    Scale(part)->HideDragLine();
    zones_.EndDrag();
}

void VelocityZonePanel::ControlChanged(const ControlChange& c) {
    const int end = ZoneCallEnd(c, view_, "VimB", "VimT");
    if (end >= 0) SetVelLines(end, c.index, c.value);
}

}  // namespace qorvane
