/*
 * Lays out seven caption, value and slider rows and ties each slider to one EQ parameter. A user's
 * move is sent to the engine; if the mode refuses it, the rows are filled again from the stored
 * section. Values travel the other way through `Refill`, which takes the whole section, and
 * `ShowChange`, which takes one control. The shared `RefreshInProgress` flag separates the two
 * directions: while it is set sliders take values and send nothing, while it is clear they send
 * and are not written to here.
 */
#include "effects/editor/ui/master_eq_rows.h"

#include <QLabel>

#include "app/app_state.h"
#include "core/refresh_guard.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/slider.h"
#include "effects/editor/master_eq.h"

namespace qorvane {

namespace {

// A negative index adds no number, so the single Q row is named "PQ" and "KQ", while band 2 gives
// "PGain2" and "KGain2".
QString ControlName(const std::string& name, int index) {
    return QString::fromStdString(name + (index >= 0 ? std::to_string(index) : ""));
}

// A row's columns, in pixels.
constexpr int CaptionWidth = 66;
// The value box ends at 66 + 72 = 138, six pixels before the slider, which ends at 144 + 124 = 268
// within the block's width of 276.
constexpr int ValueLeft = 66;
constexpr int ValueWidth = 72;
constexpr int SliderLeft = 144;
constexpr int SliderWidth = 124;

}  // namespace

// The rows are grouped by band, but the parameters by kind: gains are 0 to 2, frequencies 3 to 5
// and Q is 6. The last row, "Hi Freq", is therefore parameter 3 + 2 = 5, so a row number must not
// be used as a parameter.
MasterEqRows::MasterEqRows(AppState& state, const char* valueRole, QWidget* parent)
    : QWidget(parent), state_(state), valueRole_(valueRole) {
    setFixedSize(Width, 7 * RowHeight);
    const MasterEqSlider gain = MasterEqGainRange();
    AddRow(0, "Low Gain", "PGain", "KGain", 0, gain.minimum, gain.maximum,
           MasterEqGainParameter + 0);
    AddRow(1, "Low Freq", "PFrq", "KFrq", 0, 0, MasterEqFrequencyRange(0).maximum,
           MasterEqFrequencyParameter + 0);
    AddRow(2, "Mid Gain", "PGain", "KGain", 1, gain.minimum, gain.maximum,
           MasterEqGainParameter + 1);
    AddRow(3, "Mid Freq", "PFrq", "KFrq", 1, 0, MasterEqFrequencyRange(1).maximum,
           MasterEqFrequencyParameter + 1);
    AddRow(4, "Mid Q", "PQ", "KQ", -1, 0, MasterEqQRange().maximum, MasterEqQParameter);
    AddRow(5, "Hi Gain", "PGain", "KGain", 2, gain.minimum, gain.maximum,
           MasterEqGainParameter + 2);
    AddRow(6, "Hi Freq", "PFrq", "KFrq", 2, 0, MasterEqFrequencyRange(2).maximum,
           MasterEqFrequencyParameter + 2);
}

QWidget* MasterEqRows::Control(const std::string& name, int index) const {
    return findChild<QWidget*>(ControlName(name, index));
}

// The object names set here are the keys by which `Refill` and `ShowChange` find the controls
// later, so they must match the names used there and in the notifications.
void MasterEqRows::AddRow(int row, const char* caption, const std::string& value,
                          const std::string& slider, int index, int minimum, int maximum,
                          int parameter) {
    const int top = row * RowHeight;
    auto* title = new QLabel(QString::fromLatin1(caption), this);
    title->setObjectName(ControlName("S_EQl", row));
    title->setGeometry(0, top, CaptionWidth, RowHeight - 4);

    auto* text = new ClickLabel(QString(), this);
    text->setObjectName(ControlName(value, index));
    // A dynamic property that the style sheet's `[role="value"]` selector matches; it lets each
    // host window give the texts its own look.
    text->setProperty("role", valueRole_);
    text->setCursor(Qt::CrossCursor);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setGeometry(ValueLeft, top, ValueWidth, RowHeight - 4);

    auto* s = new HSlider(this);
    s->setObjectName(ControlName(slider, index));
    // The range is set before Change is connected, so setting up a row cannot send a parameter.
    s->SetMin(minimum);
    s->SetMax(maximum);
    s->setGeometry(SliderLeft, top, SliderWidth, RowHeight - 4);
    // Change comes on every value a drag reaches as well: one value, one message.
    connect(s, &Slider::Change, this, [this, parameter](int v) { SliderMoved(parameter, v); });
    connect(text, &ClickLabel::Click, this, [this, s] { emit ValueClicked(s); });
}

// During a refresh the value comes from the section itself, and sending it would echo it back as
// an edit.
void MasterEqRows::SliderMoved(int parameter, int value) {
    if (state_.RefreshInProgress) return;
    if (MasterEqSliderChanged(state_, parameter, value)) return;
    // The mode stores no edit: the slider goes back to what the section holds.
    RefreshGuard guard(state_);
    // Needs the guard above: `Refill` moves sliders only during a refresh, and the resulting
    // Change signals are then dropped by the first test in this method. All seven rows are
    // renewed, not just the one moved.
    Refill();
}

// The section is read before any control is touched, so a missing one leaves every row as it was.
// Outside a refresh only the texts change, which keeps a slider from being moved under the user's
// hand.
bool MasterEqRows::Refill() {
    const auto view = qorvane::UpdateEQ(state_);
    if (!view) return false;
    const bool sliders = state_.RefreshInProgress;
    for (int band = 0; band < MasterEqBands; ++band) {
        const auto b = static_cast<size_t>(band);
        qobject_cast<QLabel*>(Control("PGain", band))
            ->setText(QString::fromStdString(view->gainTexts[b]));
        qobject_cast<QLabel*>(Control("PFrq", band))
            ->setText(QString::fromStdString(view->frequencyTexts[b]));
        if (sliders) {
            qobject_cast<Slider*>(Control("KGain", band))->SetValue(view->gains[b]);
            qobject_cast<Slider*>(Control("KFrq", band))->SetValue(view->frequencies[b]);
        }
    }
    qobject_cast<QLabel*>(Control("PQ"))->setText(QString::fromStdString(view->qText));
    if (sliders) qobject_cast<Slider*>(Control("KQ"))->SetValue(view->q);
    return true;
}

// True means that the control belongs to the rows, not that it changed: a value for "KGain0"
// outside a refresh is ignored and still returns true. The caller relies on this to stop looking
// elsewhere.
bool MasterEqRows::ShowChange(const ControlChange& c) {
    QWidget* w = Control(c.control, c.index);
    if (!w) return false;
    if (auto* slider = qobject_cast<Slider*>(w)) {
        if (c.kind == ControlChange::Kind::Value && state_.RefreshInProgress)
            slider->SetValue(c.value);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (c.kind == ControlChange::Kind::Caption) label->setText(QString::fromStdString(c.text));
    }
    return true;
}

}  // namespace qorvane
