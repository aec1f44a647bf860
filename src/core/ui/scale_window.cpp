/*
 * Shows and edits the user scales as twelve key panels, each with a slider for one note's offset.
 * `mode_` decides what selects the notes, the scale chosen on `HS` or the octave in `octave_`, and
 * `ScaleIndex` hides that choice from the rest. Choosing another scale or octave ends in
 * `FillNotes`, which loads the sliders from the state, while a slider moved by the user writes
 * back through `SetScaleNoteValue`. The flag `filling_` keeps the first path from setting off the
 * second.
 */
#include "core/ui/scale_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/global/global_audio_scales.h"
#include "core/model/value_formatters.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"

namespace qorvane {

namespace {

bool IsBlackKey(int note) {
    switch (note) {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

// In pixels. The keys stand side by side instead of overlapping, and white ones start `kBlackRise`
// lower, so both kinds keep one height: black from 0 to 210, white from 28 to 238.
constexpr int kWhiteWidth = 50, kBlackWidth = 40, kKeyHeight = 210, kBlackRise = 28, kGap = 4;

}  // namespace

A_Cnt_Scale::A_Cnt_Scale(CoreState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("A_Cnt_Scale"));

    UserOctaveLabel = new QLabel(QStringLiteral("User Octave"), this);
    HS = new HSlider(this);
    HS->setObjectName(QStringLiteral("HS"));
    HS->SetMin(0);
    HS->SetMax(UserOctaveScaleCount - 1);
    HS->SetTickCount(UserOctaveScaleCount);
    HS->setMinimumWidth(220);
    ValueO = new QLabel(this);
    ValueO->setObjectName(QStringLiteral("ValueO"));
    ValueO->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ValueO->setAlignment(Qt::AlignCenter);
    ValueO->setMinimumWidth(40);
    ValueO->setAutoFillBackground(true);
    ValueO->setBackgroundRole(QPalette::Base);

    auto* octaves = new QHBoxLayout;
    octaves->setSpacing(2);
    const QPixmap picture = Pictures::Render(QStringLiteral(":/pictures/octave.svg"));
    for (int o = 0; o < AllNotesOctaveCount; ++o) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1_%1").arg(o));
        image->setPixmap(picture);
        image->setLineWidth(2);
        image->setToolTip(QStringLiteral("%1 - %2").arg(
            QString::fromStdString(FormatNoteName(12 * o)),
            QString::fromStdString(FormatNoteName(std::min(12 * o + 11, 127)))));
        Image1[static_cast<size_t>(o)] = image;
        octaves->addWidget(image);
        OnClick(
            image, [this, o] { ChooseOctave(o); },
            [this, image](bool down) {
                if (down) image->setFrameStyle(QFrame::Box | QFrame::Plain);
            });
    }

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(UserOctaveLabel);
    top->addWidget(HS, 1);
    top->addLayout(octaves);
    top->addStretch(1);
    top->addWidget(ValueO);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(BuildKeyboard(), 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // In all-notes mode the index comes from `octave_`, so a change of the hidden slider need not
    // reload the notes.
    connect(HS, &Slider::Change, this, [this](int) {
        if (mode_ != UserOctaveScales) return;
        FillNotes();
    });
}

QWidget* A_Cnt_Scale::BuildKeyboard() {
    auto* keyboard = new QWidget(this);
    int x = 0;
    for (int n = 0; n < 12; ++n) {
        bool black = IsBlackKey(n);
        auto* panel = new Panel3D(QStringLiteral("0"), keyboard);
        panel->setObjectName(QStringLiteral("SSP_%1").arg(n));
        panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        panel->setMargin(4);
        panel->setAutoFillBackground(true);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window,
                         black ? QColor(0x2b, 0x30, 0x38) : QColor(0xfb, 0xfb, 0xfb));
        colours.setColor(QPalette::WindowText,
                         black ? QColor(0xf2, 0xf2, 0xf2) : QColor(0x20, 0x24, 0x2a));
        // A note the scale does not have stays in its place, dimmed.
        colours.setColor(QPalette::Disabled, QPalette::Window,
                         black ? QColor(0x8a, 0x8f, 0x97) : QColor(0xec, 0xee, 0xf1));
        panel->setPalette(colours);
        int width = black ? kBlackWidth : kWhiteWidth;
        panel->setGeometry(x, black ? 0 : kBlackRise, width, kKeyHeight);

        auto* slider = new VSlider(panel);
        slider->setObjectName(QStringLiteral("VS_%1").arg(n));
        slider->SetMin(-ScaleOffsetLimit);
        slider->SetMax(ScaleOffsetLimit);
        // Centred in its key: (50 - 22) / 2 = 14 pixels in on a white one, (40 - 22) / 2 = 9 on a
        // black one.
        slider->setGeometry((width - 22) / 2, 26, 22, kKeyHeight - 34);
        SSP[static_cast<size_t>(n)] = panel;
        VS[static_cast<size_t>(n)] = slider;

        auto* name = new QLabel(QString::fromStdString(FormatScaleKey(n)), keyboard);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(x, kBlackRise + kKeyHeight + 2, width, 18);
        x += width + kGap;

        // Values set by `FillNotes` or while the state is being refreshed are not edits and are
        // not stored. The caption changes only when `SetScaleNoteValue` accepts the value, so it
        // does not show an offset that was refused.
        connect(slider, &Slider::Change, this, [this, n, panel](int value) {
            if (filling_ || state_.RefreshInProgress) return;
            if (!SetScaleNoteValue(state_, mode_, ScaleIndex(), n, value)) return;
            panel->SetCaption(QString::number(value));
        });
        // A click on the panel steps the slider, whose `Change` handler stores the value, so both
        // ways of editing share one path. A note outside the scale has a disabled slider and is
        // left alone.
        connect(panel, &Panel3D::Click, this, [slider] {
            if (!slider->isEnabled()) return;
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
    }
    // The gap after the last key is taken off: 7 white and 5 black keys give 7 * 54 + 5 * 44 =
    // 598, so the width is 594. The height is 28 + 210 + 22 = 260, with the row of names.
    keyboard->setFixedSize(x - kGap, kBlackRise + kKeyHeight + 22);
    return keyboard;
}

int A_Cnt_Scale::ScaleIndex() const {
    return mode_ == UserOctaveScales ? HS->Value() : octave_;
}

// A mode other than `UserAllNotesScale` is shown as the octave scales. `mode_` must be set before
// the notes are filled, because `ScaleIndex` and `FillNotes` read it. `octave_` is kept between
// calls, so the all-notes scale comes back at the octave last chosen; an empty caption keeps the
// old title.
void A_Cnt_Scale::DisplayScale(int mode, const QString& caption) {
    mode_ = mode == UserAllNotesScale ? UserAllNotesScale : UserOctaveScales;
    bool octaves = mode_ == UserAllNotesScale;
    for (QLabel* image : Image1) image->setVisible(octaves);
    UserOctaveLabel->setVisible(!octaves);
    HS->setVisible(!octaves);
    if (octaves)
        ChooseOctave(octave_);
    else
        FillNotes();
    if (!caption.isEmpty()) setWindowTitle(caption);
    show();
    raise();
    activateWindow();
}

// An octave out of range changes nothing. `octave_` is stored before `FillNotes`, which reads it
// through `ScaleIndex`.
void A_Cnt_Scale::ChooseOctave(int octave) {
    if (octave < 0 || octave >= AllNotesOctaveCount) return;
    for (QLabel* image : Image1) image->setFrameStyle(QFrame::NoFrame);
    Image1[static_cast<size_t>(octave)]->setFrameStyle(QFrame::Box | QFrame::Plain);
    octave_ = octave;
    ValueO->setText(QString::number(octave + 1));
    FillNotes();
}

// In the octave that starts at note 120, n = 7 is note 127; n = 8 to 11 would be 128 to 131, so
// those panels are disabled, with a hidden slider and an empty caption.
void A_Cnt_Scale::FillNotes() {
    int index = ScaleIndex();
    // The octave scale chosen is shown beside its slider, counted from 1 like the octaves.
    if (mode_ == UserOctaveScales) ValueO->setText(QString::number(index + 1));
    for (int n = 0; n < 12; ++n) {
        // The all-notes scale ends at note 127: the last octave's upper notes have no place.
        bool exists = ScaleNotePosition(mode_, index, n) != 0;
        VSlider* slider = VS[static_cast<size_t>(n)];
        Panel3D* panel = SSP[static_cast<size_t>(n)];
        int value = ScaleNoteValue(state_, mode_, index, n);
        // Without the flag, a `Change` raised by `SetValue` would be taken for an edit and written
        // to the scale being loaded.
        filling_ = true;
        slider->SetValue(value);
        filling_ = false;
        slider->setEnabled(exists);
        slider->setVisible(exists);
        panel->setEnabled(exists);
        panel->SetCaption(exists ? QString::number(value) : QString());
    }
}

void A_Cnt_Scale::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void A_Cnt_Scale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSettingsBackground(this, painter);
}

}  // namespace qorvane
