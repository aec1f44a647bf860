#include "combination/ui/cmb_flow.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLineEdit>
#include <QPainter>

#include "combination/timbre_panel_actions.h"
#include "core/app_state.h"
#include "core/link/effect_addressing.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "effects/editor/effect_window.h"
#include "program/ui/control_changes.h"

namespace qorvane {

namespace {

// The diagram's places, in pixels.
constexpr int RowTop = 34;
constexpr int RowStep = 25;
constexpr int RowLineStart = 384;  // where a row's line leaves its value labels
constexpr int BusLabelX = 470;
constexpr int DropX = 530;         // the first row's drop line; each next one 6 to the right
constexpr int DropStep = 6;
constexpr int InsertLineX = 800;   // IFX 1's output line
constexpr int InsertBoxX = 620;
constexpr int WindowWidth = 940;
constexpr int WindowHeight = 520;
constexpr int MasterTop = 420;

const QColor LineColour(143, 233, 255);
const QColor BusColour(201, 211, 242);
const QColor MarkerColour(255, 176, 32);

}  // namespace

Cmb_Flow::Cmb_Flow(AppState& state, const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window),
      state_(state),
      family_(CombinationFamily(state)),
      pictures_(pictures),
      routes_(static_cast<size_t>(family_.Parts())) {
    setObjectName(QStringLiteral("Cmb_Flow"));
    setWindowTitle(QStringLiteral("Combination Signal Flow"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EditorPanelStyle(QStringLiteral("Cmb_Flow")) +
                  QStringLiteral("QLineEdit { background: #0a1026; color: #8fe9ff; }"));
    setFixedSize(WindowWidth, WindowHeight);

    layout_.lrBusX = 880;
    for (int s = 0; s < 5; ++s) layout_.ifxBusY[static_cast<size_t>(s)] = 246 + 12 * s;
    for (int o = 0; o < 4; ++o) layout_.outputY[static_cast<size_t>(o)] = 336 + 14 * o;

    const char* captions[] = {"Program", "Level", "Pan", "Send 1", "Send 2", "BUS"};
    const int captionX[] = {12, 228, 264, 302, 346, BusLabelX};
    for (int k = 0; k < 6; ++k) {
        auto* caption = new QLabel(QString::fromLatin1(captions[k]), this);
        caption->setProperty("role", "caption");
        caption->move(captionX[k], 10);
    }
    for (int t = 0; t < family_.Parts(); ++t) {
        const int top = RowTop + RowStep * t;
        ClickLabel* inst = AddLabel("iInst", t, QRect(10, top, 210, 20), "display");
        inst->setCursor(Qt::PointingHandCursor);
        connect(inst, &ClickLabel::Click, this, [this, t] {
            if (!state_.hooks.ShowCombinationProgramSelect) return;
            family_.currentPart = t;
            state_.hooks.ShowCombinationProgramSelect(state_);
        });
        AddValue("iLev", t, 1, QRect(226, top, 34, 20));
        AddValue("iPan", t, 2, QRect(262, top, 40, 20));
        AddValue("iSend1", t, 9, QRect(306, top, 34, 20));
        AddValue("iSend2", t, 10, QRect(346, top, 34, 20));
        AddValue("iBus", t, 11, QRect(BusLabelX, top, 44, 20));
        SetBusLines(t, 1);
    }

    // IFX 1 and, on the five-insert models, its four neighbours' inputs.
    ClickLabel* type = AddLabel("iIFX", 0, QRect(InsertBoxX + 6, 236, 150, 20), "display");
    type->setCursor(Qt::PointingHandCursor);
    connect(type, &ClickLabel::Click, this, [this] { OpenEffectWindow(state_, 0); });
    SwitchImage* ifxOn = new SwitchImage(pictures_, PicturesMasterSwitch, this);
    ifxOn->setObjectName(QStringLiteral("ParS0"));
    controls_[{"ParS", 0}] = ifxOn;
    ifxOn->move(InsertBoxX + 6, 262);
    connect(ifxOn, &SwitchImage::Click, this, [this] { ToggleTimbreEffectSwitch(state_, 0); });
    AddValue("iPanIFX1", 0, 105, QRect(InsertBoxX + 50, 262, 40, 20));
    AddValue("iSendI1", 0, 107, QRect(InsertBoxX + 94, 262, 30, 20));
    AddValue("iSendI2", 0, 108, QRect(InsertBoxX + 128, 262, 30, 20));
    AddValue("iBusIFX", 0, 106, QRect(InsertLineX - 30, 286, 44, 20));
    SetIFXLines(0, 0);

    // The master effects with their returns, and the chain between them.
    for (int k = 0; k < 2; ++k) {
        const int slot = 5 + k;
        const int left = 240 + 230 * k;
        ClickLabel* mfx = AddLabel("iIFX", slot, QRect(left + 40, MasterTop, 170, 20), "display");
        mfx->setCursor(Qt::PointingHandCursor);
        connect(mfx, &ClickLabel::Click, this, [this, slot] { OpenEffectWindow(state_, slot); });
        SwitchImage* on = new SwitchImage(pictures_, PicturesMasterSwitch, this);
        on->setObjectName(QStringLiteral("ParS%1").arg(slot));
        controls_[{"ParS", slot}] = on;
        on->move(left + 4, MasterTop);
        connect(on, &SwitchImage::Click, this,
                [this, slot] { ToggleTimbreEffectSwitch(state_, slot); });
        auto* caption = new QLabel(k == 0 ? QStringLiteral("Return 1") : QStringLiteral("Return 2"),
                                   this);
        caption->setProperty("role", "caption");
        caption->move(left + 40, MasterTop + 26);
        AddValue("iReturn", k, 204 + k, QRect(left + 110, MasterTop + 24, 34, 20));
    }
    auto* chain = new QLabel(QStringLiteral("Chain"), this);
    chain->setProperty("role", "caption");
    chain->move(720, MasterTop - 22);
    SwitchImage* chainOn = new SwitchImage(pictures_, PicturesInsertSwitch, this);
    chainOn->setObjectName(QStringLiteral("ParCH"));
    chainOn->SetTag(QStringLiteral("0"));
    controls_[{"ParCH", -1}] = chainOn;
    chainOn->move(720, MasterTop);
    connect(chainOn, &SwitchImage::Click, this, [this, chainOn] {
        const QString on = chainOn->Tag() != QLatin1String("1") ? QStringLiteral("1")
                                                                : QStringLiteral("0");
        chainOn->SetTag(on);
        SendMasterEffectParameter(state_, 6, on.toInt());
    });
    ClickLabel* direction = AddLabel("iChainP", -1, QRect(760, MasterTop, 44, 20), "button");
    direction->setAlignment(Qt::AlignCenter);
    direction->setCursor(Qt::PointingHandCursor);
    connect(direction, &ClickLabel::Click, this, [this, direction] {
        const QString next = direction->Tag() != QLatin1String("1") ? QStringLiteral("1")
                                                                    : QStringLiteral("0");
        direction->SetTag(next);
        SendMasterEffectParameter(state_, 7, next.toInt());
    });
    AddValue("iChainSig", -1, 308, QRect(720, MasterTop + 24, 80, 20));
    AddValue("iChainLev", -1, 309, QRect(806, MasterTop + 24, 34, 20));
    SetChainValue(0);
    SetChainOn(0);

    slid_ = new VSlider(this);
    slid_->setObjectName(QStringLiteral("Slid"));
    slid_->SetMin(0);
    slid_->SetMax(127);
    slid_->setFixedSize(22, 110);
    slid_->hide();
    connect(slid_, &Slider::Change, this, [this](int v) { SliderMoved(v); });
    textCnt_ = new QLineEdit(this);
    textCnt_->setObjectName(QStringLiteral("TextCnt"));
    textCnt_->hide();
    connect(textCnt_, &QLineEdit::textChanged, this, [this](const QString& t) { TextTyped(t); });
    AddEditorObserver(state_, this);
}

Cmb_Flow::~Cmb_Flow() {
    RemoveEditorObserver(state_, this);
}

ClickLabel* Cmb_Flow::AddLabel(const std::string& name, int index, QRect place, const char* role) {
    auto* label = new ClickLabel(QString(), this);
    label->setProperty("role", role);
    label->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    label->setGeometry(place);
    controls_[{name, index}] = label;
    return label;
}

ClickLabel* Cmb_Flow::AddValue(const std::string& name, int index, int kind, QRect place) {
    ClickLabel* label = AddLabel(name, index, place, "display");
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    const bool timbreRow = kind <= 11;
    connect(label, &ClickLabel::Click, this,
            [this, label, kind, index, timbreRow] { ValueClicked(label, kind, index, timbreRow); });
    if (name != "iPan")
        connect(label, &ClickLabel::DoubleClick, this, [this, label] { ValueDoubleClicked(label); });
    return label;
}

QWidget* Cmb_Flow::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

int Cmb_Flow::RowY(int row) const {
    return RowTop + RowStep * row + 10;
}

// ---- Editing in place ----

// The slider pops up beside the label for its kind, keeping the position of its last use, so
// its first move sends from there. Setting its range sends nothing.
void Cmb_Flow::ValueClicked(ClickLabel* label, int kind, int index, bool timbreRow) {
    editKind_ = kind;
    editIndex_ = index < 0 ? 0 : index;
    const MixSliderRange range = MixSliderRangeOf(kind);
    {
        RefreshGuard guard(state_);
        slid_->SetMax(range.maximum);
        slid_->SetTickCount(range.marks);
    }
    const QRect at = label->geometry();
    int top = timbreRow ? at.top() : at.top() - slid_->height() / 2;
    top = std::clamp(top, 0, height() - slid_->height());
    slid_->move(at.right() + 1, top);
    textCnt_->hide();
    slid_->show();
    slid_->raise();
    slid_->setFocus();
}

void Cmb_Flow::ValueDoubleClicked(ClickLabel* label) {
    textCnt_->setGeometry(label->geometry());
    textCnt_->setText(label->text());
    slid_->hide();
    textCnt_->show();
    textCnt_->raise();
    textCnt_->setFocus();
    textCnt_->selectAll();
}

void Cmb_Flow::SliderMoved(int value) {
    if (state_.RefreshInProgress) return;
    SendMixValue(state_, family_, editKind_, editIndex_, value);
}

void Cmb_Flow::TextTyped(const QString& text) {
    if (!textCnt_->isVisible()) return;
    const int value = TypedMixValue(text.toStdString(), slid_->Min(), slid_->Max());
    if (value == slid_->Value())
        SliderMoved(value);  // the same value still goes out, as every keystroke does
    else
        slid_->SetValue(value);
}

void Cmb_Flow::mousePressEvent(QMouseEvent* e) {
    slid_->hide();
    textCnt_->hide();
    QWidget::mousePressEvent(e);
}

void Cmb_Flow::keyPressEvent(QKeyEvent* e) {
    // Every key was the note player's or the router's; typed characters go nowhere.
    e->accept();
}

// ---- Drawing ----

void Cmb_Flow::SetBusLines(int row, int bus) {
    if (row < 0 || row >= static_cast<int>(routes_.size())) return;
    BusRoute route;
    if (!TimbreBusRoute(layout_, bus, RowY(row), BusLabelX, DropX + DropStep * row, route)) return;
    routes_[static_cast<size_t>(row)] = route;
    update();
}

void Cmb_Flow::SetIFXLines(int slot, int bus) {
    if (slot != 0) return;  // this model has one insert effect
    BusRoute route;
    if (!InsertBusRoute(layout_, bus, slot, InsertLineX, route)) return;
    insertRoute_ = route;
    update();
}

void Cmb_Flow::SetChainOn(int visible) {
    chainOn_ = visible != 0;
    update();
}

void Cmb_Flow::SetChainValue(int direction) {
    auto* label = qobject_cast<ClickLabel*>(Control("iChainP"));
    label->SetTag(QString::number(direction));
    label->setText(direction == 0 ? QStringLiteral("1->2") : QStringLiteral("2->1"));
    if (direction == 0 || direction == 1) chainDirection_ = direction;
    update();
}

void Cmb_Flow::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen bus(BusColour, 2);
    QPen line(LineColour, 1);

    // The buses: L/R down the right side, the insert inputs and the four outputs across.
    p.setPen(bus);
    p.drawLine(layout_.lrBusX, RowTop, layout_.lrBusX, 400);
    p.drawText(layout_.lrBusX - 8, 414, QStringLiteral("L/R"));
    const int inserts = state_.model.ModelCode == 99 ? 1 : 5;
    for (int s = 0; s < 5; ++s) {
        const int y = layout_.ifxBusY[static_cast<size_t>(s)];
        p.setPen(s < inserts ? bus : QPen(BusColour.darker(220), 1));
        p.drawLine(DropX - 6, y, s == 0 ? InsertBoxX : DropX + 60, y);
        p.drawText(DropX - 48, y + 4, QStringLiteral("IFX%1").arg(s + 1));
    }
    p.setPen(bus);
    for (int o = 0; o < 4; ++o) {
        const int y = layout_.outputY[static_cast<size_t>(o)];
        p.drawLine(DropX - 6, y, layout_.lrBusX - 10, y);
        p.drawText(layout_.lrBusX + 8, y + 4, QString::number(o + 1));
    }
    // The send buses run down to the master effects.
    for (int k = 0; k < 2; ++k) {
        const int x = 323 + 40 * k;
        const int y = RowY(family_.Parts() - 1) + 12;
        p.setPen(QPen(BusColour.darker(150), 1, Qt::DashLine));
        p.drawLine(x, y, x, MasterTop - 8);
        p.drawLine(x, MasterTop - 8, 280 + 230 * k, MasterTop - 8);
        p.drawLine(280 + 230 * k, MasterTop - 8, 280 + 230 * k, MasterTop);
    }
    // The insert effect's box.
    p.setPen(QPen(QColor("#3c4d8f"), 1));
    p.setBrush(QColor("#232e5a"));
    p.drawRoundedRect(InsertBoxX, 230, 170, 56, 4, 4);
    p.setBrush(Qt::NoBrush);

    // Each row's route and its two markers.
    p.setPen(line);
    for (int t = 0; t < static_cast<int>(routes_.size()); ++t) {
        const BusRoute& r = routes_[static_cast<size_t>(t)];
        const int y = RowY(t);
        const int dropX = DropX + DropStep * t;
        p.drawLine(RowLineStart, y, r.lineEndX, y);
        if (r.dropEndY != y) {
            p.drawLine(BusLabelX + 44, y, dropX, y);
            p.drawLine(dropX, y, dropX, r.dropEndY);
        }
        p.fillRect(r.markerX, r.markerY[0], RouteMarkerSize, RouteMarkerSize, MarkerColour);
        p.fillRect(r.markerX, r.markerY[1], RouteMarkerSize, RouteMarkerSize, MarkerColour);
    }
    // IFX 1's output.
    const int insertY = layout_.ifxBusY[0];
    p.drawLine(InsertBoxX + 170, insertY, InsertLineX, insertY);
    p.drawLine(InsertLineX, insertY, insertRoute_.lineEndX, insertY);
    p.drawLine(InsertLineX, insertY, InsertLineX, insertRoute_.dropEndY);
    p.fillRect(insertRoute_.markerX, insertRoute_.markerY[0], RouteMarkerSize, RouteMarkerSize,
               MarkerColour);
    p.fillRect(insertRoute_.markerX, insertRoute_.markerY[1], RouteMarkerSize, RouteMarkerSize,
               MarkerColour);

    // The chain between the master effects, pointing the way it runs.
    if (chainOn_) {
        const int y = MasterTop + 10;
        const int from = chainDirection_ == 0 ? 450 : 470;
        const int to = chainDirection_ == 0 ? 470 : 450;
        p.setPen(QPen(MarkerColour, 2));
        p.drawLine(from - 4, y, to + 4, y);
        const int tip = to + (chainDirection_ == 0 ? 4 : -4);
        const int back = chainDirection_ == 0 ? -4 : 4;
        p.drawLine(tip, y, tip + back, y - 4);
        p.drawLine(tip, y, tip + back, y + 4);
    }
}

// ---- Notifications ----

void Cmb_Flow::ControlChanged(const ControlChange& c) {
    if (c.view != family_.views.flow) return;
    if (c.kind == ControlChange::Kind::Call) {
        if (c.control == "SetBusLines") SetBusLines(c.index, c.value);
        if (c.control == "SetIFXLines") SetIFXLines(c.index, c.value);
        if (c.control == "SetChainOn") SetChainOn(c.value);
        if (c.control == "SetChainValue") SetChainValue(c.value);
        return;
    }
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    auto* image = qobject_cast<SwitchImage*>(w);
    if (image && c.kind == ControlChange::Kind::Picture)
        image->SetState(c.value);
    else if (image && c.kind == ControlChange::Kind::Tag)
        image->SetTag(ChangeText(c.text));
    else
        ShowCommonControlChange(w, c);
}

}  // namespace qorvane
