#include "combination/ui/cmb_flow.h"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "app/app_state.h"
#include "core/refresh_guard.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// The diagram's fixed places, in pixels; the rest follows from the number of rows.
constexpr int RowTop = 34;
// A row's value columns, each under its head and wide enough for it ("Send 1") and for "127"
// in the display face.
struct ValueColumn {
    const char* head;
    const char* name;
    int kind;
    int x;
    int width;
};
constexpr ValueColumn ValueColumns[] = {{"Level", "iLev", 1, 226, 40},
                                        {"Pan", "iPan", 2, 268, 40},
                                        {"Send 1", "iSend1", 9, 310, 48},
                                        {"Send 2", "iSend2", 10, 360, 48}};
// Where a row's line leaves its value labels.
constexpr int RowLineStart = ValueColumns[3].x + ValueColumns[3].width + 2;
constexpr int BusLabelX = 470;
// Where the send buses leave: under the middle of the send columns.
constexpr int SendBusX(int k) {
    return ValueColumns[2 + k].x + ValueColumns[2 + k].width / 2;
}
constexpr int FirstDropX = 530;    // the first row's drop line; each next one a step right
constexpr int LrBusX = 880;
constexpr int WindowWidth = 940;

}  // namespace

SignalFlowWindow::SignalFlowWindow(AppState& state, TimbreFamily family, const Pictures& pictures,
                                   bool escCloses, QWidget* parent)
    : RoutingWindow(state, family, family.views.flow, pictures, escCloses, parent),
      routes_(static_cast<size_t>(family.Parts())) {
    const int parts = family_.Parts();
    rowStep_ = parts > 8 ? 23 : 25;
    rowsEnd_ = RowTop + rowStep_ * parts;
    dropStep_ = parts > 8 ? 4 : 6;
    insertBoxX_ = FirstDropX + dropStep_ * parts + 42;
    insertLineX_ = insertBoxX_ + 180;
    masterTop_ = rowsEnd_ + 186;

    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EditorPanelStyle(QStringLiteral("SignalFlowWindow")) +
                  QStringLiteral("QLineEdit { background: #0a1026; color: #8fe9ff; }"));
    setFixedSize(WindowWidth, rowsEnd_ + 286);

    layout_.lrBusX = LrBusX;
    for (int s = 0; s < 5; ++s) layout_.ifxBusY[static_cast<size_t>(s)] = rowsEnd_ + 12 + 12 * s;
    for (int o = 0; o < 4; ++o) layout_.outputY[static_cast<size_t>(o)] = rowsEnd_ + 102 + 14 * o;

    // Each head over its column, centred; the program's at its names' left.
    const auto head = [this](const char* text, QRect place, Qt::Alignment align) {
        auto* caption = new QLabel(QString::fromLatin1(text), this);
        caption->setProperty("role", "caption");
        caption->setAlignment(align | Qt::AlignVCenter);
        caption->setGeometry(place);
    };
    head("Program", QRect(12, 8, 200, 18), Qt::AlignLeft);
    for (const ValueColumn& c : ValueColumns)
        head(c.head, QRect(c.x, 8, c.width, 18), Qt::AlignHCenter);
    head("BUS", QRect(BusLabelX, 8, 44, 18), Qt::AlignHCenter);
    for (int t = 0; t < parts; ++t) {
        const int top = RowTop + rowStep_ * t;
        // " A000  " and the name, in the names' face.
        ShowNameBox(*AddProgramName(t, this, QRect(10, top, 210, 20), "display"), 7);
        for (const ValueColumn& c : ValueColumns)
            AddValue(c.name, t, c.kind, QRect(c.x, top, c.width, 20));
        AddValue("iBus", t, 11, QRect(BusLabelX, top, 44, 20));
        SetBusLines(t, 1);
    }

    // IFX 1: its type, switch, pan, sends and output bus.
    const int insertY = layout_.ifxBusY[0];
    ClickLabel* type = AddLabel("iIFX", 0, this, QRect(insertBoxX_ + 6, insertY - 10, 150, 20),
                                "display");
    type->setCursor(Qt::PointingHandCursor);
    connect(type, &ClickLabel::Click, this, [this] { OpenEffect(0); });
    AddEffectSwitch(0, this, QPoint(insertBoxX_ + 6, insertY + 16));
    AddValue("iPanIFX1", 0, 105, QRect(insertBoxX_ + 50, insertY + 16, 40, 20));
    AddValue("iSendI1", 0, 107, QRect(insertBoxX_ + 92, insertY + 16, 38, 20));
    AddValue("iSendI2", 0, 108, QRect(insertBoxX_ + 131, insertY + 16, 38, 20));
    AddValue("iBusIFX", 0, 106, QRect(insertLineX_ - 30, insertY + 40, 44, 20));
    SetIFXLines(0, 0);

    // The master effects with their returns, and the chain between them.
    for (int k = 0; k < 2; ++k) {
        const int slot = FirstMasterEffectSlot + k;
        const int left = 240 + 230 * k;
        ClickLabel* mfx = AddLabel("iIFX", slot, this, QRect(left + 40, masterTop_, 170, 20),
                                   "display");
        mfx->setCursor(Qt::PointingHandCursor);
        connect(mfx, &ClickLabel::Click, this, [this, slot] { OpenEffect(slot); });
        AddEffectSwitch(slot, this, QPoint(left + 4, masterTop_));
        auto* caption = new QLabel(k == 0 ? QStringLiteral("Return 1") : QStringLiteral("Return 2"),
                                   this);
        caption->setProperty("role", "caption");
        caption->move(left + 40, masterTop_ + 26);
        AddValue("iReturn", k, 204 + k, QRect(left + 110, masterTop_ + 24, 34, 20));
    }
    auto* chain = new QLabel(QStringLiteral("Chain"), this);
    chain->setProperty("role", "caption");
    chain->move(720, masterTop_ - 22);
    AddChainSwitch(this, QPoint(720, masterTop_));
    // The Signal Flow's chain controls edit also while the chain is off.
    AddChainDirection(this, QRect(760, masterTop_, 44, 20), false);
    AddValue("iChainSig", -1, 308, QRect(720, masterTop_ + 24, 80, 20));
    AddValue("iChainLev", -1, 309, QRect(806, masterTop_ + 24, 34, 20));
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
}

ClickLabel* SignalFlowWindow::AddValue(const std::string& name, int index, int kind,
                                       QRect place) {
    ClickLabel* label = AddLabel(name, index, this, place, "display");
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    const bool timbreRow = kind <= 11;
    connect(label, &ClickLabel::Click, this,
            [this, label, kind, index, timbreRow] { ValueClicked(label, kind, index, timbreRow); });
    if (name != "iPan")
        connect(label, &ClickLabel::DoubleClick, this,
                [this, label] { ValueDoubleClicked(label); });
    return label;
}

int SignalFlowWindow::RowY(int row) const {
    return RowTop + rowStep_ * row + 10;
}

int SignalFlowWindow::DropX(int row) const {
    return FirstDropX + dropStep_ * row;
}

// ---- Editing in place ----

// The slider pops up beside the label for its kind, keeping the position of its last use, so
// its first move sends from there. Setting its range sends nothing.
void SignalFlowWindow::ValueClicked(ClickLabel* label, int kind, int index, bool timbreRow) {
    // The release that ends a double-click clicks as well; the text box it opened over this
    // label stays open for typing.
    if (textCnt_->isVisible() && textCnt_->geometry() == label->geometry()) return;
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

void SignalFlowWindow::ValueDoubleClicked(ClickLabel* label) {
    textCnt_->setGeometry(label->geometry());
    textCnt_->setText(label->text());
    slid_->hide();
    textCnt_->show();
    textCnt_->raise();
    textCnt_->setFocus();
    textCnt_->selectAll();
}

void SignalFlowWindow::SliderMoved(int value) {
    if (state_.RefreshInProgress) return;
    SendMixValue(state_, family_, editKind_, editIndex_, value);
}

void SignalFlowWindow::TextTyped(const QString& text) {
    if (!textCnt_->isVisible()) return;
    const int value = TypedMixValue(text.toStdString(), slid_->Min(), slid_->Max());
    if (value == slid_->Value())
        SliderMoved(value);  // the same value still goes out, as every keystroke does
    else
        slid_->SetValue(value);
}

void SignalFlowWindow::mousePressEvent(QMouseEvent* e) {
    slid_->hide();
    textCnt_->hide();
    QWidget::mousePressEvent(e);
}

// ---- Drawing ----

void SignalFlowWindow::SetBusLines(int row, int bus) {
    if (row < 0 || row >= static_cast<int>(routes_.size())) return;
    BusRoute route;
    if (!TimbreBusRoute(layout_, bus, RowY(row), BusLabelX, DropX(row), route)) return;
    routes_[static_cast<size_t>(row)] = route;
    update();
}

void SignalFlowWindow::SetIFXLines(int slot, int bus) {
    if (slot != 0) return;  // this model has one insert effect
    BusRoute route;
    if (!InsertBusRoute(layout_, bus, slot, insertLineX_, route)) return;
    insertRoute_ = route;
    update();
}

void SignalFlowWindow::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor busColour = BusLineColour();
    QPen bus(busColour, 2);
    QPen line(RouteLineColour(), 1);
    const int drops = DropX(family_.Parts());

    // The buses: L/R down the right side, the insert inputs and the four outputs across.
    p.setPen(bus);
    p.drawLine(layout_.lrBusX, RowTop, layout_.lrBusX, masterTop_ - 20);
    p.drawText(layout_.lrBusX - 8, masterTop_ - 6, QStringLiteral("L/R"));
    const int inserts = state_.model.ModelCode == 99 ? 1 : 5;
    for (int s = 0; s < 5; ++s) {
        const int y = layout_.ifxBusY[static_cast<size_t>(s)];
        p.setPen(s < inserts ? bus : QPen(busColour.darker(220), 1));
        p.drawLine(FirstDropX - 6, y, s == 0 ? insertBoxX_ : drops + 12, y);
        p.drawText(FirstDropX - 48, y + 4, QStringLiteral("IFX%1").arg(s + 1));
    }
    p.setPen(bus);
    for (int o = 0; o < 4; ++o) {
        const int y = layout_.outputY[static_cast<size_t>(o)];
        p.drawLine(FirstDropX - 6, y, layout_.lrBusX - 10, y);
        p.drawText(layout_.lrBusX + 8, y + 4, QString::number(o + 1));
    }
    // The send buses run down to the master effects.
    for (int k = 0; k < 2; ++k) {
        const int x = SendBusX(k);
        const int y = RowY(family_.Parts() - 1) + 12;
        p.setPen(QPen(busColour.darker(150), 1, Qt::DashLine));
        p.drawLine(x, y, x, masterTop_ - 8);
        p.drawLine(x, masterTop_ - 8, 280 + 230 * k, masterTop_ - 8);
        p.drawLine(280 + 230 * k, masterTop_ - 8, 280 + 230 * k, masterTop_);
    }
    // The insert effect's box.
    const int insertY = layout_.ifxBusY[0];
    p.setPen(QPen(QColor("#3c4d8f"), 1));
    p.setBrush(QColor("#232e5a"));
    p.drawRoundedRect(insertBoxX_, insertY - 16, 170, 56, 4, 4);
    p.setBrush(Qt::NoBrush);

    // Each row's route and its two markers.
    p.setPen(line);
    for (int t = 0; t < static_cast<int>(routes_.size()); ++t) {
        const BusRoute& r = routes_[static_cast<size_t>(t)];
        const int y = RowY(t);
        p.drawLine(RowLineStart, y, r.lineEndX, y);
        if (r.dropEndY != y) {
            p.drawLine(BusLabelX + 44, y, DropX(t), y);
            p.drawLine(DropX(t), y, DropX(t), r.dropEndY);
        }
        DrawMarkers(p, r);
    }
    // IFX 1's output.
    p.drawLine(insertBoxX_ + 170, insertY, insertLineX_, insertY);
    p.drawLine(insertLineX_, insertY, insertRoute_.lineEndX, insertY);
    p.drawLine(insertLineX_, insertY, insertLineX_, insertRoute_.dropEndY);
    DrawMarkers(p, insertRoute_);

    // The chain between the master effects, pointing the way it runs.
    if (ChainShown()) {
        const int y = masterTop_ + 10;
        const int from = chainDirection_ == 0 ? 450 : 470;
        const int to = chainDirection_ == 0 ? 470 : 450;
        p.setPen(QPen(RouteMarkerColour(), 2));
        p.drawLine(from - 4, y, to + 4, y);
        const int tip = to + (chainDirection_ == 0 ? 4 : -4);
        const int back = chainDirection_ == 0 ? -4 : 4;
        p.drawLine(tip, y, tip + back, y - 4);
        p.drawLine(tip, y, tip + back, y + 4);
    }
}

Cmb_Flow::Cmb_Flow(AppState& state, const Pictures& pictures, QWidget* parent)
    : SignalFlowWindow(state, CombinationFamily(state), pictures, false, parent) {
    setObjectName(QStringLiteral("Cmb_Flow"));
    setWindowTitle(QStringLiteral("Combination Signal Flow"));
}

Seq_Flow::Seq_Flow(AppState& state, const Pictures& pictures, QWidget* parent)
    : SignalFlowWindow(state, SongFamily(state), pictures, true, parent) {
    setObjectName(QStringLiteral("Seq_Flow"));
    setWindowTitle(QStringLiteral("Sequencer Signal Flow"));
}

}  // namespace qorvane
