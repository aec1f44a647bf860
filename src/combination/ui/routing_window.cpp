/*
 * Keeps child controls in a map keyed by name and element, and turns editor notifications into
 * changes of those controls. ControlChanged filters by view, runs the drawing operations named by
 * a Call, and applies other changes to the control the key finds. Clicks go the other way: the Add
 * helpers build a control, register it and connect it to a send or an opener. The chain's state is
 * held twice: in the tags of `ParCH` and `iChainP`, which a click toggles, and in chainOn_ and
 * chainDirection_, which SetChainOn and SetChainValue set before they repaint the drawing.
 */
#include "combination/ui/routing_window.h"

#include <QKeyEvent>
#include <QPainter>

#include "app/app_state.h"
#include "combination/timbre_panel_actions.h"
#include "core/editor_notify.h"
#include "core/link/effect_addressing.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/knob.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_helpers.h"
#include "effects/editor/effect_window.h"
#include "program/ui/control_changes.h"

namespace qorvane {

namespace {

// The master effect page's chain parameters.
constexpr int ChainOnParameter = 6;
// Sent as 0 or 1, the coding that SetChainValue turns into "1->2" or "2->1".
constexpr int ChainDirectionParameter = 7;

// Whatever is not "1" counts as off, so a tag that is still empty toggles to "1".
QString Toggled(const QString& tag) {
    return tag != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QColor RouteLineColour() {
    return {143, 233, 255};
}
QColor BusLineColour() {
    return {201, 211, 242};
}
QColor RouteMarkerColour() {
    return {255, 176, 32};
}

// Qt::Window keeps this a separate top-level window even with a parent, which then still owns it.
RoutingWindow::RoutingWindow(AppState& state, TimbreFamily family, EditorView view,
                             const Pictures& pictures, bool escCloses, QWidget* parent)
    : QWidget(parent, Qt::Window),
      state_(state),
      family_(family),
      pictures_(pictures),
      view_(view),
      escCloses_(escCloses) {
    AddEditorObserver(state_, this);
}

RoutingWindow::~RoutingWindow() {
    RemoveEditorObserver(state_, this);
}

// Index -1 adds no number: ("ParS", 5) is named "ParS5", ("iChainP", -1) stays "iChainP". The map
// holds plain pointers, the Qt parent owns the control, and a pair registered again replaces the
// earlier entry.
void RoutingWindow::Register(const std::string& name, int index, QWidget* control) {
    control->setObjectName(
        QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    controls_[{name, index}] = control;
}

QWidget* RoutingWindow::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

// ControlChanged tests the role property: captions of "info" labels are trimmed there.
ClickLabel* RoutingWindow::AddLabel(const std::string& name, int index, QWidget* parent,
                                    QRect place, const char* role) {
    auto* label = new ClickLabel(QString(), parent);
    label->setProperty("role", role);
    label->setGeometry(place);
    Register(name, index, label);
    return label;
}

ClickLabel* RoutingWindow::AddProgramName(int part, QWidget* parent, QRect place,
                                          const char* role) {
    ClickLabel* inst = AddLabel("iInst", part, parent, place, role);
    inst->setCursor(Qt::PointingHandCursor);
    connect(inst, &ClickLabel::Click, this, [this, part] {
        // Without Program Select a click would only change the current part.
        if (!state_.hooks.ShowCombinationProgramSelect) return;
        // Program Select is handed nothing but the state, so the part has to be current before it
        // opens.
        MakePartCurrent(state_, family_, part);
        state_.hooks.ShowCombinationProgramSelect(state_);
    });
    return inst;
}

SwitchImage* RoutingWindow::AddEffectSwitch(int slot, QWidget* parent, QPoint at) {
    auto* on = new SwitchImage(pictures_, PicturesMasterSwitch, parent);
    Register("ParS", slot, on);
    on->move(at);
    // The click sets no picture; ControlChanged does when a Picture change names this slot.
    connect(on, &SwitchImage::Click, this,
            [this, slot] { ToggleTimbreEffectSwitch(state_, slot); });
    return on;
}

SwitchImage* RoutingWindow::AddChainSwitch(QWidget* parent, QPoint at) {
    auto* chain = new SwitchImage(pictures_, PicturesInsertSwitch, parent);
    Register("ParCH", -1, chain);
    chain->SetTag(QStringLiteral("0"));
    chain->move(at);
    connect(chain, &SwitchImage::Click, this, [this, chain] {
        // The number sent is read back from the new tag: "0" becomes "1" and 1 goes out. chainOn_
        // stays as it is until SetChainOn is called.
        chain->SetTag(Toggled(chain->Tag()));
        SendMasterEffectParameter(state_, ChainOnParameter, chain->Tag().toInt());
    });
    return chain;
}

ClickLabel* RoutingWindow::AddChainDirection(QWidget* parent, QRect place, bool onlyWhileChainOn) {
    ClickLabel* direction = AddLabel("iChainP", -1, parent, place, "button");
    direction->setAlignment(Qt::AlignCenter);
    direction->setCursor(Qt::PointingHandCursor);
    direction->SetPressedBorder(true);
    connect(direction, &ClickLabel::Click, this, [this, direction, onlyWhileChainOn] {
        // chainOn_ is read at the click, not when the label is made, so a later SetChainOn counts.
        if (onlyWhileChainOn && !chainOn_) return;
        direction->SetTag(Toggled(direction->Tag()));
        SendMasterEffectParameter(state_, ChainDirectionParameter, direction->Tag().toInt());
    });
    return direction;
}

void RoutingWindow::OpenEffect(int slot) {
    OpenEffectWindow(state_, slot);
}

void RoutingWindow::SetChainOn(int visible) {
    chainOn_ = visible != 0;
    Drawing()->update();
}

// Needs `iChainP` registered by AddChainDirection beforehand. A value of 2 gives the tag "2" and
// leaves chainDirection_ alone; the next click then sends 1.
void RoutingWindow::SetChainValue(int direction) {
    auto* label = qobject_cast<ClickLabel*>(Control("iChainP"));
    label->SetTag(QString::number(direction));
    label->setText(direction == 0 ? QStringLiteral("1->2") : QStringLiteral("2->1"));
    if (direction == 0 || direction == 1) chainDirection_ = direction;
    Drawing()->update();
}

void RoutingWindow::DrawMarkers(QPainter& p, const BusRoute& r) {
    for (int y : r.markerY)
        p.fillRect(r.markerX, y, RouteMarkerSize, RouteMarkerSize, RouteMarkerColour());
}

void RoutingWindow::keyPressEvent(QKeyEvent* e) {
    // Without escCloses_ Esc is swallowed like the other keys.
    if (escCloses_ && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Every other key was the note player's or the router's; typed characters go nowhere.
    e->accept();
}

void RoutingWindow::ControlChanged(const ControlChange& c) {
    if (c.view != view_) return;
    // A Call names an operation and not a control, so it is settled before the lookup and ends
    // here even when no name matches.
    if (c.kind == ControlChange::Kind::Call) {
        if (c.control == "SetBusLines") SetBusLines(c.index, c.value);
        if (c.control == "SetIFXLines") SetIFXLines(c.index, c.value);
        if (c.control == "SetChainOn") SetChainOn(c.value);
        if (c.control == "SetChainValue") SetChainValue(c.value);
        return;
    }
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    // Other kinds of change on a switch fall through to the tests below.
    if (auto* image = qobject_cast<SwitchImage*>(w)) {
        if (c.kind == ControlChange::Kind::Picture) return image->SetState(c.value);
        if (c.kind == ControlChange::Kind::Tag) return image->SetTag(NameText(c.text));
    }
    // Knobs and sliders move only while a refresh runs, so moving them never sends.
    if (c.kind == ControlChange::Kind::Value) {
        if (!state_.RefreshInProgress) return;
        if (auto* slider = qobject_cast<Slider*>(w)) slider->SetValue(c.value);
        if (auto* knob = qobject_cast<Knob*>(w)) knob->SetValue(c.value);
        return;
    }
    // A name padded to sixteen characters, centred in a narrow panel, lost both its ends.
    auto* label = qobject_cast<QLabel*>(w);
    // Labels with `nameLines` get the trimmed name broken to their content width; the tooltip
    // keeps it on one line. This test comes before the general one, which would otherwise take the
    // caption.
    if (label && c.kind == ControlChange::Kind::Caption && w->property("nameLines").toBool()) {
        const QString name = NameText(c.text).trimmed();
        label->setText(NameInLines(name, label->font(), label->contentsRect().width()));
        label->setToolTip(name);
        return;
    }
    if (auto* info = qobject_cast<QLabel*>(w);
        info && c.kind == ControlChange::Kind::Caption &&
        w->property("role").toString() == QLatin1String("info")) {
        info->setText(NameText(c.text).trimmed());
        return;
    }
    ShowCommonControlChange(w, c);
}

}  // namespace qorvane
