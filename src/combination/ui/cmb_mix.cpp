/*
 * Builds and paints the mixing desk shared by the combination and sequencer mixers, with its
 * places derived from the family's number of parts. The constructor fixes the bus heights, then
 * builds the strips, effects and EQ as children of one scrolling desk widget. Moves of the mixer's
 * knobs and sliders leave through ChangeMix as a kind, an index and a value; changes come back
 * through ControlChanged, which offers them to the EQ rows before the base class. SetBusLines and
 * SetIFXLines store a route and ask for a repaint, and PaintDesk later draws buses, routes and
 * chain from that stored state, beneath the controls.
 */
#include "combination/ui/cmb_mix.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/knob.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/page_wheel.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "effects/editor/effect_window_edits.h"
#include "effects/editor/ui/master_eq_rows.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// The desk's places, in pixels. Strips stand side by side from the left; their routes drop from
// the strips' foot to the buses below them; the insert effect, the master effects and the EQ
// follow to the right of the strips. A strip shows a whole category and program name in two
// lines each.
constexpr int StripFoot = 458;
constexpr int LrBusY = 478;
constexpr int IfxBusTop = 494;   // IFX 1..5, 12 apart
constexpr int OutputTop = 562;   // outputs 1..4, 14 apart
// The lowest output line lies at 562 + 3 * 14 = 604 and its number is drawn from a baseline at
// 608, so a further bus or a wider spacing needs a taller desk.
constexpr int DeskHeight = 616;
constexpr int InsertWidth = 150;
// Holds two master effect boxes of 132 pixels with a gap of 32 between them, in which PaintDesk
// draws the chain's arrow.
constexpr int MasterWidth = 296;

// The rules pick widgets by their dynamic "role" property, and Qt writes the namespace's "::" as
// "--" in a style sheet. A role set after a widget has been styled does not restyle it by itself,
// so the build methods set roles before the window is shown.
constexpr const char* DeskStyle = R"(
qorvane--Panel3D { padding: 0 2px; font-size: 10px; }
qorvane--Panel3D[role="value"] { background: #0a1026; color: #8fe9ff; font-weight: normal;
                                  border: 1px solid #34427a; border-radius: 3px;
                                  font-family: "DejaVu Sans Mono", monospace; }
qorvane--Panel3D[role="info"] { background: #c9d3e0; color: #132238; font-weight: normal; }
QLabel[role="caption"] { font-size: 10px; }
QLabel[role="name"] { background: #0a1026; color: #8fe9ff; border: 1px solid #34427a;
                      border-radius: 3px; font-size: 10px; padding: 0 2px; }
QLabel[role="value"] { background: #0a1026; color: #8fe9ff; border: 1px solid #34427a;
                       border-radius: 3px; padding: 0 4px;
                       font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="button"] { font-size: 10px; padding: 1px 2px; }
QLabel[role="eqvalue"] { background: #0a1026; color: #8fe9ff; border: 1px solid #34427a;
                         border-radius: 3px; padding: 0 3px; }
#EQFrame { background: #232e5a; border: 1px solid #3c4d8f; border-radius: 5px; }
)";

// A strip's width for a desk of `parts` strips. The song's sixteen are narrower, so that all of
// them stand side by side on a screen 1366 pixels wide; the effects follow as the desk scrolls.
int StripWidth(int parts) {
    // Sixteen strips end at 8 + 16 * 83 = 1336 pixels, inside 1366; eight wide ones end at 8 + 8 *
    // 96 = 776.
    return parts > 8 ? 83 : 96;
}

// The width of the controls inside a strip.
int StripInner(int parts) {
    // Gives 75 pixels for the song and 88 for eight parts. The strip's frame is 4 pixels wider
    // than this, which leaves 2 on either side of the controls.
    return StripWidth(parts) - 8;
}

// `t` may also equal `parts`: that gives the place just past the last strip, which StripsEnd
// relies on.
int StripLeft(int parts, int t) {
    return 8 + StripWidth(parts) * t;
}

// Where the insert effect's strip may start.
int StripsEnd(int parts) {
    return StripLeft(parts, parts);
}

// The parent owns the label. It is returned so that the caller can name it or replace the
// "caption" role with "title".
QLabel* Caption(const QString& text, QWidget* parent, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "caption");
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

// The frame goes to the bottom of its siblings' stack, so it stays behind the controls whichever
// of them is created first.
QFrame* Box(QWidget* parent, QRect place, const char* name = "Strip") {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    frame->lower();
    return frame;
}

}  // namespace

// The desk `APIC`: it draws the buses, the routes and the chain under its controls.
class MixerWindow::DeskArea : public QWidget {
  public:
    // Holds a reference to the window that owns it, so it must not outlive that window. As a
    // nested class it may call the private PaintDesk.
    DeskArea(const MixerWindow& window, QWidget* parent) : QWidget(parent), window_(window) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        window_.PaintDesk(p);
    }

  private:
    const MixerWindow& window_;
};

// The order matters: `routes_` has its full size, `layout_` its heights and `desk_` exists before
// BuildStrip runs, because that ends in SetBusLines, which uses all three.
MixerWindow::MixerWindow(AppState& state, TimbreFamily family, const Pictures& pictures,
                         std::function<MENUS*()> menus, QWidget* parent)
    : RoutingWindow(state, family, family.views.mixer, pictures, true, parent),
      menus_(std::move(menus)),
      routes_(static_cast<size_t>(family.Parts())) {
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground, true);
    // The desk's rules come after the shared panel style, so they win where both match with equal
    // weight.
    setStyleSheet(EditorPanelStyle(QStringLiteral("MixerWindow")) + QString::fromLatin1(DeskStyle));

    // The insert buses come to lie at 494, 506, 518, 530 and 542, the outputs at 562, 576, 590 and
    // 604. StripBusRoute reads these heights and PaintDesk draws the same ones, so lines and
    // routes meet.
    layout_.lrBusY = LrBusY;
    for (int s = 0; s < 5; ++s) layout_.ifxBusY[static_cast<size_t>(s)] = IfxBusTop + 12 * s;
    for (int o = 0; o < 4; ++o) layout_.outputY[static_cast<size_t>(o)] = OutputTop + 14 * o;

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The wheel scrolls the desk, sideways where it is wider than the screen; a knob or fader
    // takes it only once clicked.
    ScrollPageByWheel(scroll_);
    // Created without a parent; `setWidget` below hands it to the scroll area, which then owns it.
    desk_ = new DeskArea(*this, nullptr);
    desk_->setObjectName(QStringLiteral("APIC"));
    // The size is fixed because the scroll area keeps its widget's own size and scrolls over it.
    // Eight parts give 776 + 10 + 150 + 10 + 296 + 8 = 1250 pixels, sixteen give 1810.
    desk_->setFixedSize(StripsEnd(family_.Parts()) + 10 + InsertWidth + 10 + MasterWidth + 8,
                        DeskHeight);
    // The knobs draw in the desk's colours.
    QPalette knobs = desk_->palette();
    knobs.setColor(QPalette::Mid, QColor("#3a4676"));
    knobs.setColor(QPalette::Highlight, QColor("#35d0ff"));
    knobs.setColor(QPalette::Button, QColor("#c9d3e0"));
    knobs.setColor(QPalette::Light, QColor("#ffffff"));
    knobs.setColor(QPalette::ButtonText, QColor("#0a1026"));
    desk_->setPalette(knobs);

    for (int t = 0; t < family_.Parts(); ++t) BuildStrip(t);
    BuildInsert();
    BuildMasterEffects();
    BuildEq();
    // These follow BuildMasterEffects because that creates the chain's switch, direction, signal
    // and level controls.
    SetChainValue(0);
    SetChainOn(0);

    scroll_->setWidget(desk_);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll_);
    // As large as the desk, within the screen; the scroll bars show the rest. A desk wider than
    // the screen is given the height of its scroll bar too, so that its foot is not cut.
    QSize size = desk_->size() + QSize(4, 4);
    // Without a primary screen the window keeps the whole desk's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize() - QSize(16, 48);
        // This test must come before the size is cut to the room, since afterwards the width could
        // no longer exceed it. On a room of 1350 by 720 the song's 1814 by 620 first grows by the
        // scroll bar's height and is then cut to 1350 wide.
        if (size.width() > room.width())
            size.rheight() += scroll_->horizontalScrollBar()->sizeHint().height();
        size = size.boundedTo(room);
    }
    resize(size);
}

QWidget* MixerWindow::Desk() const {
    return desk_;
}

// The routes are drawn in the desk's coordinates, which scroll, so the desk is the drawing here
// and not the window.
QWidget* MixerWindow::Drawing() {
    return desk_;
}

// The EQ's controls belong to MasterEqRows and are not registered with this window, so a name the
// base class does not find is looked up there. Until BuildEq has run the answer for such a name is
// null.
QWidget* MixerWindow::Control(const std::string& name, int index) const {
    if (QWidget* w = RoutingWindow::Control(name, index)) return w;
    return eqRows_ ? eqRows_->Control(name, index) : nullptr;
}

// ---- Building the desk ----

void MixerWindow::BuildStrip(int t) {
    // Builds one part's controls from top to bottom. Values inside the strip are placed from `x`
    // and `inner`, so both strip widths share this code; the heights are the same for both.
    const int parts = family_.Parts();
    const int inner = StripInner(parts);
    const int left = StripLeft(parts, t);
    const int x = left + 2;
    // The middle of the strip's frame: for eight parts 88 / 2 + 2 = 46 pixels into a frame of 92.
    // SetBusLines uses the same sum, so the route drops from below the fader; change both
    // together.
    const int centre = left + inner / 2 + 2;
    Box(desk_, QRect(left, 4, StripWidth(parts) - 4, StripFoot - 4));
    const bool song = family_.Parts() > 8;
    QLabel* title = Caption(song ? QStringLiteral("Track %1").arg(t + 1)
                                 : QStringLiteral("Chn. %1").arg(t + 1),
                            desk_, QRect(x, 7, inner, 16));
    Register("PartTr", t, title);
    title->setProperty("role", "title");

    // This helper captures by reference, which holds because it is called only while BuildStrip
    // runs. The handlers connected below run much later and so copy what they need.
    auto panel = [&](const std::string& name, QRect place, const char* role) {
        auto* p = new Panel3D(QString(), desk_);
        p->setProperty("role", role);
        p->setAlignment(Qt::AlignCenter);
        p->setGeometry(place);
        Register(name, t, p);
        return p;
    };
    panel("PartBn", QRect(x, 26, inner, 18), "info");
    // The category and the program name, in two lines each where a whole one is wider.
    Panel3D* category = panel("PartCat", QRect(x, 46, inner, 30), "info");
    ShowNameBox(*category);
    category->setProperty("nameLines", true);
    ClickLabel* inst = AddProgramName(t, desk_, QRect(x, 78, inner, 32), "name");
    ShowNameBox(*inst);
    inst->setProperty("nameLines", true);
    inst->setAlignment(Qt::AlignCenter);
    ClickLabel* channel = AddLabel("PartCh", t, desk_, QRect(x + 8, 114, inner - 16, 18), "button");
    channel->setAlignment(Qt::AlignCenter);
    channel->setCursor(Qt::PointingHandCursor);
    connect(channel, &ClickLabel::Click, this,
            [this, t, channel] { PopupShared(PopupMenuKind::MixCh, t, channel); });

    // One handler serves several knobs: `kind` tells ChangeMix which value moved and `t` whose it
    // is. Here 2 goes with pan and 9 and 10 with the two sends, while the sliders below use 1 for
    // level and 11 for the bus.
    auto knob = [&](const std::string& name, int kind, QRect place) {
        auto* k = new Knob(desk_);
        k->setGeometry(place);
        Register(name, t, k);
        connect(k, &Knob::Change, this, [this, kind, t](int v) { ChangeMix(kind, t, v); });
    };
    Caption(QStringLiteral("Pan"), desk_, QRect(x, 136, inner, 14))
        ->setObjectName(QStringLiteral("LabPan%1").arg(t));
    knob("iPanKn", 2, QRect(centre - 18, 150, 36, 36));
    panel("iPan", QRect(x + 12, 188, inner - 24, 16), "value");
    // Each send gets half the strip. In the song that is 75 / 2 = 37 pixels, so a knob of 30
    // starts 18 - 15 = 3 pixels into its half and still fits.
    const int half = inner / 2;
    for (int k = 0; k < 2; ++k) {
        const std::string send = k == 0 ? "iSend1" : "iSend2";
        const int sx = x + half * k;
        Caption(QStringLiteral("Send %1").arg(k + 1), desk_, QRect(sx, 208, half, 14))
            ->setObjectName(QStringLiteral("LabSend%1%2").arg(k + 1).arg(t));
        knob(send + "Kn", 9 + k, QRect(sx + half / 2 - 15, 222, 30, 30));
        panel(send, QRect(sx + 2, 254, half - 4, 16), "value");
    }
    Caption(QStringLiteral("Level"), desk_, QRect(x, 274, inner, 14))
        ->setObjectName(QStringLiteral("LabLev%1").arg(t));
    auto* level = new VSlider(desk_);
    // The range is set before the handler is connected, so a change signalled while setting it
    // cannot be sent as an edit.
    level->SetMin(0);
    level->SetMax(127);
    level->setGeometry(centre - 11, 290, 22, 104);
    Register("iLevVs", t, level);
    connect(level, &Slider::Change, this, [this, t](int v) { ChangeMix(1, t, v); });
    panel("iLev", QRect(x + 12, 398, inner - 24, 16), "value");

    Panel3D* bus = panel("iBus", QRect(x + 4, 418, inner - 8, 18), "value");
    bus->setCursor(Qt::PointingHandCursor);
    // The bus can be chosen from the shared menu here or with the slider below it.
    connect(bus, &Panel3D::Click, this,
            [this, t, bus] { PopupShared(PopupMenuKind::MixOut, t, bus); });
    auto* busSlider = new HSlider(desk_);
    busSlider->SetMin(0);
    busSlider->SetMax(13);
    busSlider->setGeometry(x + 4, 440, inner - 8, 14);
    Register("iBushs", t, busSlider);
    connect(busSlider, &Slider::Change, this, [this, t](int v) { ChangeMix(11, t, v); });
    // Gives the strip a route to draw before the first notification brings the part's real bus.
    SetBusLines(t, 1);
}

// Builds the strip of insert slot 0. Its parameters use kinds of their own, from 105 to 108,
// always with index 0, so they cannot be taken for those of part 0.
void MixerWindow::BuildInsert() {
    const int left = StripsEnd(family_.Parts()) + 10;
    const int x = left + 6;
    const int inner = InsertWidth - 12;
    Box(desk_, QRect(left, 4, InsertWidth, StripFoot - 4));
    Caption(QStringLiteral("IFX 1"), desk_, QRect(x, 7, inner, 16))->setProperty("role", "title");
    auto* type = new Panel3D(QString(), desk_);
    type->setWordWrap(true);
    type->setAlignment(Qt::AlignCenter);
    type->setGeometry(x, 26, inner, 34);
    Register("iIFX", 0, type);
    type->setCursor(Qt::PointingHandCursor);
    connect(type, &Panel3D::Click, this, [this] { OpenEffect(0); });
    AddEffectSwitch(0, desk_, QPoint(x + 4, 68));
    Caption(QStringLiteral(" Off/On"), desk_, QRect(x + 26, 68, 44, 16))
        ->setObjectName(QStringLiteral("Lab0"));
    // The insert chain switch has no parameter in the edit modes: it turns its flag over and
    // sends nothing, so its picture stays.
    auto* chain = new SwitchImage(pictures_, PicturesInsertSwitch, desk_);
    chain->move(x + 80, 68);
    Register("ParChJ", 0, chain);
    // The picture is set from the stored flag once, as the window is built.
    chain->SetState(state_.effects.InsertChainFlags[0]);
    connect(chain, &SwitchImage::Click, this, [this] { ClickInsertChain(state_, 0); });
    Caption(QStringLiteral("Chain"), desk_, QRect(x + 102, 68, 36, 16));

    auto knob = [&](const std::string& name, int kind, QRect place) {
        auto* k = new Knob(desk_);
        k->setGeometry(place);
        Register(name, 0, k);
        connect(k, &Knob::Change, this, [this, kind](int v) { ChangeMix(kind, 0, v); });
    };
    auto value = [&](const std::string& name, QRect place) {
        ClickLabel* label = AddLabel(name, 0, desk_, place, "value");
        label->setAlignment(Qt::AlignCenter);
    };
    Caption(QStringLiteral("Pan"), desk_, QRect(x, 94, inner, 14));
    knob("iPanIFX1Kn", 105, QRect(x + inner / 2 - 18, 108, 36, 36));
    value("iPanIFX1", QRect(x + inner / 2 - 24, 146, 48, 16));
    Caption(QStringLiteral("Send 1 Send 2"), desk_, QRect(x, 170, inner, 14))
        ->setObjectName(QStringLiteral("Lab1"));
    for (int k = 0; k < 2; ++k) {
        const int sx = x + 20 + 60 * k;
        // The first send uses kind 107 and the second 108, so the two kinds must stay next to each
        // other.
        knob(k == 0 ? "iSendI1Kn" : "iSendI2Kn", 107 + k, QRect(sx, 186, 30, 30));
        value(k == 0 ? "iSendI1" : "iSendI2", QRect(sx - 2, 218, 34, 16));
    }
    Caption(QStringLiteral("i BUS"), desk_, QRect(x, 250, inner, 14))
        ->setObjectName(QStringLiteral("Lab7"));
    value("iBusIFX", QRect(x + inner / 2 - 24, 266, 48, 18));
    auto* bus = new HSlider(desk_);
    bus->SetMin(0);
    // The insert's bus has its own range of 0 to 7, unlike the parts' 0 to 13. SetIFXLines
    // converts it before it looks for a route.
    bus->SetMax(7);
    bus->setGeometry(x + 10, 290, inner - 20, 14);
    Register("iBusIFXhs", 0, bus);
    connect(bus, &Slider::Change, this, [this](int v) { ChangeMix(106, 0, v); });
    // A first route, so that PaintDesk has one to draw for the insert effect before any change
    // arrives.
    SetIFXLines(0, 0);
}

// Builds both master effect boxes in one loop, then the chain's box below them. The second box
// starts 296 - 132 = 164 pixels after the first.
void MixerWindow::BuildMasterEffects() {
    const int left = StripsEnd(family_.Parts()) + 10 + InsertWidth + 10;
    constexpr int boxWidth = 132;
    for (int k = 0; k < 2; ++k) {
        // Two indexes are in use: the type panel and the switch go by effect slot, sharing the
        // name "iIFX" with the insert at 0, while the return knob and its value go by `k`, 0 or 1.
        const int slot = FirstMasterEffectSlot + k;
        const int bx = left + (MasterWidth - boxWidth) * k;
        const int x = bx + 6;
        Box(desk_, QRect(bx, 4, boxWidth, 150));
        Caption(QStringLiteral("MFX %1").arg(k + 1), desk_, QRect(x, 7, boxWidth - 12, 16))
            ->setProperty("role", "title");
        auto* type = new Panel3D(QString(), desk_);
        type->setWordWrap(true);
        type->setAlignment(Qt::AlignCenter);
        type->setGeometry(x, 26, boxWidth - 12, 34);
        Register("iIFX", slot, type);
        type->setCursor(Qt::PointingHandCursor);
        connect(type, &Panel3D::Click, this, [this, slot] { OpenEffect(slot); });
        AddEffectSwitch(slot, desk_, QPoint(x + 4, 68));
        Caption(QStringLiteral(" Off/On"), desk_, QRect(x + 26, 68, 44, 16))
            ->setObjectName(QStringLiteral("Lab%1").arg(k == 0 ? 0 : 2));
        Caption(k == 0 ? QStringLiteral("Return 1") : QStringLiteral("Return 2"), desk_,
                QRect(x, 92, boxWidth - 12, 14))
            ->setObjectName(QStringLiteral("Lab%1").arg(k == 0 ? 9 : 8));
        auto* knob = new Knob(desk_);
        knob->setGeometry(x + 8, 108, 36, 36);
        Register("iReturnKn", k, knob);
        // The kind already differs between the two returns, 204 and 205; the index repeats the
        // choice as 0 or 1.
        connect(knob, &Knob::Change, this, [this, k](int v) { ChangeMix(204 + k, k, v); });
        ClickLabel* level = AddLabel("iReturn", k, desk_, QRect(x + 56, 118, 40, 16), "value");
        level->setAlignment(Qt::AlignCenter);
    }

    // The chain between them: its level and signal edit only while it is on.
    const int x = left + 6;
    Box(desk_, QRect(left, 162, MasterWidth, 80));
    Caption(QStringLiteral("Chain"), desk_, QRect(x, 166, 40, 14))
        ->setObjectName(QStringLiteral("Lab6"));
    AddChainSwitch(desk_, QPoint(x + 4, 184));
    AddChainDirection(desk_, QRect(x + 36, 182, 40, 20), true);
    ClickLabel* signal = AddLabel("iChainSig", -1, desk_, QRect(x + 84, 182, 74, 20), "value");
    signal->setAlignment(Qt::AlignCenter);
    auto* signalSlider = new HSlider(desk_);
    signalSlider->SetMin(0);
    signalSlider->SetMax(2);
    signalSlider->setGeometry(x + 166, 185, 110, 14);
    Register("iChainSigSv", -1, signalSlider);
    connect(signalSlider, &Slider::Change, this, [this](int v) {
        // The chain's state is asked at the moment of the move, so the handler can stay connected
        // while the chain goes on and off.
        if (ChainShown()) ChangeMix(308, 0, v);
    });
    Caption(QStringLiteral("Level"), desk_, QRect(x, 214, 40, 14))
        ->setObjectName(QStringLiteral("Lab5"));
    auto* level = new Knob(desk_);
    level->setGeometry(x + 40, 206, 30, 30);
    Register("iChainLevKn", -1, level);
    connect(level, &Knob::Change, this, [this](int v) {
        if (ChainShown()) ChangeMix(309, 0, v);
    });
    ClickLabel* levelText = AddLabel("iChainLev", -1, desk_, QRect(x + 84, 212, 40, 16), "value");
    levelText->setAlignment(Qt::AlignCenter);
}

// Places the EQ below the chain's box. The rows are a widget of their own and handle their
// controls themselves, which is why Control, ControlChanged and UpdateEQ turn to `eqRows_`.
void MixerWindow::BuildEq() {
    const int left = StripsEnd(family_.Parts()) + 10 + InsertWidth + 10;
    Box(desk_, QRect(left, 250, MasterWidth, 196), "EQFrame");
    auto* title = new QLabel(QStringLiteral(" EQ"), desk_);
    title->setObjectName(QStringLiteral("EQTitle"));
    title->setProperty("role", "title");
    title->setGeometry(left + 6, 254, 60, 16);
    eqRows_ = new MasterEqRows(state_, "eqvalue", desk_);
    eqRows_->move(left + 10, 276);
}

// ---- Sending ----

void MixerWindow::ChangeMix(int kind, int index, int value) {
    // The qualified name is needed: inside the class the plain name finds this method, which hides
    // the free function and does not take five arguments.
    qorvane::ChangeMix(state_, family_, kind, index, value);
}

// Opens a shared menu just below the widget that was clicked. Nothing happens when no menu
// provider was given or it returns null.
void MixerWindow::PopupShared(PopupMenuKind kind, int strip, QWidget* at) {
    MENUS* menus = menus_ ? menus_() : nullptr;
    if (!menus) return;
    // The tag carries the strip's number to the menu, so it must be set before the menu pops up;
    // otherwise a choice could go to the strip clicked before.
    menus->Context().Tag(kind) = std::to_string(strip);
    menus->Popup(kind, at->mapToGlobal(QPoint(0, at->height())));
}

void MixerWindow::UpdateEQ() {
    // The guard lasts until the method returns, so the whole refill counts as a refresh and not as
    // the user's edits. `eqRows_` must exist by now, which the constructor sees to before the
    // window can be shown.
    RefreshGuard guard(state_);
    eqRows_->Refill();
}

void MixerWindow::showEvent(QShowEvent* e) {
    RoutingWindow::showEvent(e);
    // `activation_` hears of both showing and window changes, and its callback is UpdateEQ. Both
    // handlers must go on telling it, or the EQ may show old values when the window comes back to
    // the front.
    activation_.Shown();
}

void MixerWindow::changeEvent(QEvent* e) {
    RoutingWindow::changeEvent(e);
    activation_.Changed(this, e);
}

void MixerWindow::ControlChanged(const ControlChange& c) {
    // A change on the mixer view goes to the EQ rows first, and if they show it the base class
    // never sees it. Changes on other views go straight to the base class.
    if (c.view == family_.views.mixer && eqRows_->ShowChange(c)) return;
    RoutingWindow::ControlChanged(c);
}

// ---- Drawing ----

void MixerWindow::SetBusLines(int strip, int bus) {
    // The strip number may come from outside, so one without a route is ignored.
    if (strip < 0 || strip >= static_cast<int>(routes_.size())) return;
    BusRoute route;
    // For strip 2 of eight this is 8 + 2 * 96 = 200, plus 44 + 2, so the route drops at 246.
    const int x = StripLeft(family_.Parts(), strip) + StripInner(family_.Parts()) / 2 + 2;
    // When there is no route for this bus the strip keeps the one it had. The route is built in a
    // local first, so a failed call cannot leave a half-filled one behind.
    if (!StripBusRoute(layout_, bus, x, StripFoot, route)) return;
    routes_[static_cast<size_t>(strip)] = route;
    desk_->update();
}

void MixerWindow::SetIFXLines(int slot, int bus) {
    if (slot != 0) return;  // this model has one insert effect
    BusRoute route;
    // The output leaves two thirds of the way across the insert's strip, 100 pixels in, while
    // PaintDesk brings the input up at one third, 50 pixels in, so the two lines stay apart.
    const int x = StripsEnd(family_.Parts()) + 10 + InsertWidth * 2 / 3;
    if (!StripBusRoute(layout_, InsertBusAsPartBus(bus), x, StripFoot, route)) return;
    insertRoute_ = route;
    desk_->update();
}

// Paints from stored state without changing it. The order is the stacking: background, buses,
// routes with their markers, then the chain, so routes lie over the buses they cross.
void MixerWindow::PaintDesk(QPainter& p) const {
    p.fillRect(QRect(QPoint(0, 0), desk_->size()), QColor("#1a2246"));
    const QColor busColour = BusLineColour();
    const QPen bus(busColour, 2);
    const int insertLeft = StripsEnd(family_.Parts()) + 10;
    const int insertIn = insertLeft + InsertWidth / 3;
    const int busEnd = insertLeft + InsertWidth + 4;

    // The buses across the foot of the desk, named at their right ends; IFX 1's runs up into
    // the insert effect.
    QFont small = p.font();
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(bus);
    p.drawLine(8, LrBusY, busEnd, LrBusY);
    p.drawText(busEnd + 6, LrBusY + 4, QStringLiteral("L/R"));
    // All five insert buses are drawn on both kinds of model; those beyond the model's count are
    // thinner and darker.
    const int inserts = state_.model.ModelCode == 99 ? 1 : 5;
    for (int s = 0; s < 5; ++s) {
        const int y = layout_.ifxBusY[static_cast<size_t>(s)];
        p.setPen(s < inserts ? bus : QPen(busColour.darker(220), 1));
        // The first bus stops below the insert effect, where the upward line starts; the others
        // run on to the right end.
        p.drawLine(8, y, s == 0 ? insertIn : busEnd, y);
        p.drawText(busEnd + 6, y + 4, QStringLiteral("IFX%1").arg(s + 1));
    }
    // The loop may have left the thin, dark pen set, so the normal one is restored for the arrow
    // and the outputs.
    p.setPen(bus);
    p.drawLine(insertIn, layout_.ifxBusY[0], insertIn, StripFoot);
    // The two short strokes spread downwards from the strip's foot and so form an arrowhead
    // pointing up into the insert effect.
    p.drawLine(insertIn, StripFoot, insertIn - 4, StripFoot + 6);
    p.drawLine(insertIn, StripFoot, insertIn + 4, StripFoot + 6);
    for (int o = 0; o < 4; ++o) {
        const int y = layout_.outputY[static_cast<size_t>(o)];
        p.drawLine(8, y, busEnd, y);
        p.drawText(busEnd + 6, y + 4, QString::number(o + 1));
    }

    // Each strip's route and the insert effect's output, with their markers.
    p.setPen(QPen(RouteLineColour(), 1));
    for (const BusRoute& r : routes_) {
        p.drawLine(r.lineEndX, StripFoot, r.lineEndX, r.dropEndY);
        DrawMarkers(p, r);
    }
    p.drawLine(insertRoute_.lineEndX, StripFoot, insertRoute_.lineEndX, insertRoute_.dropEndY);
    DrawMarkers(p, insertRoute_);

    // The chain between the master effects, pointing the way it runs.
    if (ChainShown()) {
        // The arrow spans the gap between the boxes. With eight parts `insertLeft` is 786, so it
        // runs between 786 + 150 + 10 + 132 = 1078 and 1078 + 296 - 264 = 1110. The 132 repeats
        // `boxWidth` in BuildMasterEffects and must change with it.
        const int from = insertLeft + InsertWidth + 10 + 132;
        const int to = from + MasterWidth - 2 * 132;
        const int y = 40;
        // Direction 0 puts the tip at the right end with its strokes going back 5 pixels to the
        // left, here from 1108 to 1103. Any other direction mirrors this, from 1080 to 1085.
        const int tip = chainDirection_ == 0 ? to - 2 : from + 2;
        const int back = chainDirection_ == 0 ? -5 : 5;
        p.setPen(QPen(RouteMarkerColour(), 2));
        p.drawLine(from + 2, y, to - 2, y);
        p.drawLine(tip, y, tip + back, y - 5);
        p.drawLine(tip, y, tip + back, y + 5);
    }
}

// The family passed to the base class decides the parts, the views and the layout; this class adds
// just the window's name and title.
Cmb_Mix::Cmb_Mix(AppState& state, const Pictures& pictures, std::function<MENUS*()> menus,
                 QWidget* parent)
    : MixerWindow(state, CombinationFamily(state), pictures, std::move(menus), parent) {
    setObjectName(QStringLiteral("Cmb_Mix"));
    setWindowTitle(QStringLiteral("Combination Mixer"));
}

// With more than eight parts the shared code takes the narrow strips and titles them "Track"
// instead of "Chn.".
Seq_Mix::Seq_Mix(AppState& state, const Pictures& pictures, std::function<MENUS*()> menus,
                 QWidget* parent)
    : MixerWindow(state, SongFamily(state), pictures, std::move(menus), parent) {
    setObjectName(QStringLiteral("Seq_Mix"));
    setWindowTitle(QStringLiteral("Sequencer Mixer"));
}

}  // namespace qorvane
