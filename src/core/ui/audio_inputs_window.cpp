/*
 * Builds the audio input window from one box of sliders for each input and keeps it in step with
 * the global record in the application state. The byte position of a value in that record ties the
 * parts together: it names the widgets, is the key of the slider and label maps, and is what the
 * read and write calls take. An edit goes from a slider's Change signal to the record and then to
 * the label. ShowRecord goes the other way on show and activation, with filling_ set so that the
 * refill is not taken for an edit.
 */
#include "core/ui/audio_inputs_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "core/core_state.h"
#include "core/global/global_audio_scales.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_activation.h"

namespace qorvane {

namespace {

const char* const kInputCaptions[] = {" AUDIO INPUT 1",   " AUDIO INPUT 2", " S/P DIF INPUT 1",
                                      " S/P DIF INPUT 2", " mLAN INPUT 1",  " mLAN INPUT 2"};

QLabel* ValueText(long position, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("LaT_%1").arg(position));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(48);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Only builds the widgets; the record's values come with the first show event.
A_Cnt_Audio::A_Cnt_Audio(CoreState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("A_Cnt_Audio"));
    setWindowTitle(QStringLiteral("Audio Inputs"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    // BuildInput takes its caption from kInputCaptions by this number, unchecked, so the count
    // must not go above the six captions there.
    for (int input = 0; input < AudioInputCount(state_); ++input)
        layout->addWidget(BuildInput(input));
    // The window follows the size its boxes need, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* A_Cnt_Audio::BuildInput(int input) {
    auto* box = new QGroupBox(QString::fromLatin1(kInputCaptions[input]), this);
    box->setObjectName(QStringLiteral("AudioInput_%1").arg(input));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    // Makes one field's slider and value label and enters both in the maps, but leaves their place
    // in the grid to the code below. It has to run before ValueLabels is asked for that position,
    // because operator[] would otherwise insert and return a null label.
    auto add = [this, box, input](int field) -> Slider* {
        long position = AudioInputByte(input, field);
        bool vertical = field != AudioPan && field != AudioBus;
        Slider* slider = vertical ? static_cast<Slider*>(new VSlider(box))
                                  : static_cast<Slider*>(new HSlider(box));
        slider->setObjectName(QStringLiteral("%1_%2").arg(vertical ? "LaV" : "LaH").arg(position));
        slider->SetMin(0);
        slider->SetMax(AudioFieldMax(field));
        // One tick for each bus choice, 0 included: a maximum of 5 would give 6 ticks.
        if (field == AudioBus) slider->SetTickCount(AudioFieldMax(field) + 1);
        (vertical ? LaV : LaH)[position] = slider;
        QLabel* label = ValueText(position, box);
        ValueLabels[position] = label;
        connect(slider, &Slider::Change, this, [this, position, field, label](int value) {
            // While ShowRecord fills the sliders or the state is being refreshed, a change is no
            // user edit and must not reach the record.
            if (filling_ || state_.RefreshInProgress) return;
            // A value that is not accepted leaves the label's text as it was.
            if (!SetAudioInputValue(state_, position, value)) return;
            label->setText(QString::fromStdString(AudioValueText(field, value)));
        });
        // A click only moves the slider; the record and the text are left to the Change handler
        // above.
        OnClick(label, [slider] {
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
        return slider;
    };

    const std::array<std::pair<int, const char*>, 3> columns = {
        {{AudioLevel, "Level"}, {AudioSend1, "Send 1"}, {AudioSend2, "Send 2"}}};
    for (int c = 0; c < 3; ++c) {
        int field = columns[static_cast<size_t>(c)].first;
        grid->addWidget(Heading(QString::fromLatin1(columns[static_cast<size_t>(c)].second), box),
                        0, c);
        Slider* slider = add(field);
        slider->setMinimumHeight(150);
        grid->addWidget(slider, 1, c, Qt::AlignHCenter);
        grid->addWidget(ValueLabels[AudioInputByte(input, field)], 2, c, Qt::AlignHCenter);
    }
    // Rows 0 to 2 hold the vertical sliders, so pan takes rows 3 and 4 and bus select 5 and 6: the
    // heading first, the slider and its value below it.
    int row = 3;
    for (auto [field, caption] : {std::pair<int, const char*>{AudioPan, "PAN"},
                                  std::pair<int, const char*>{AudioBus, "Bus Select"}}) {
        auto* heading = new QLabel(QString::fromLatin1(caption), box);
        grid->addWidget(heading, row, 0, 1, 3);
        Slider* slider = add(field);
        grid->addWidget(slider, row + 1, 0, 1, 2);
        grid->addWidget(ValueLabels[AudioInputByte(input, field)], row + 1, 2);
        row += 2;
    }
    return box;
}

void A_Cnt_Audio::DisplayAudio(int) {}

void A_Cnt_Audio::ShowRecord() {
    filling_ = true;
    for (auto* sliders : {&LaV, &LaH}) {
        for (auto& [position, slider] : *sliders) {
            int value = AudioInputValue(state_, position);
            slider->SetValue(value);
            // The Change handler returns early during the fill, so the text has to be set here.
            ValueLabels[position]->setText(
                QString::fromStdString(AudioValueText(AudioFieldOf(position), value)));
        }
    }
    filling_ = false;
}

bool A_Cnt_Audio::event(QEvent* event) {
    // Show counts as well as activation, so a window that appears without becoming active is
    // filled too.
    if (ActivationOf(this, event) == Activation::Activated || event->type() == QEvent::Show)
        ShowRecord();
    return QWidget::event(event);
}

void A_Cnt_Audio::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void A_Cnt_Audio::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSettingsBackground(this, painter);
}

}  // namespace qorvane
