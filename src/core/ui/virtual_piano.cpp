/*
 * Turns mouse actions on a piano panel into notes of the shared keyboard player. The key widget
 * reports drags, drops and hovers, which DragOver, Drop and Hover translate into playing and
 * releasing. The panel keeps no notes, channel or velocity itself: the sliders write straight into
 * the player, and ShowPlayerValues reads them back after a change made elsewhere. The menu of play
 * modes is only asked for by signal, so the owner has to open it and hand the new caption back.
 */
#include "core/ui/virtual_piano.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "core/shell/keyboard_player.h"
#include "core/model/value_formatters.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"

namespace qorvane {

namespace {

// Removes every menu mnemonic mark: "&Key" is shown as "Key".
QString DisplayCaption(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

QLabel* SmallValueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(40);
    return label;
}

}  // namespace

VPiano::VPiano(KeyboardPlayer& player, QWidget* parent) : QFrame(parent), player_(player) {
    setObjectName(QStringLiteral("VPiano"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    piLab_ = new QLabel(QStringLiteral("Key"), this);
    piLab_->setObjectName(QStringLiteral("PiLab"));
    piLab_->setToolTip(QStringLiteral("Piano Mode"));
    piLab_->setAlignment(Qt::AlignCenter);
    piLab_->setCursor(Qt::PointingHandCursor);
    piLab_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    piLab_->setMargin(3);
    piLab_->setMinimumWidth(96);

    midS_ = new VSlider(this);
    midS_->setObjectName(QStringLiteral("MidS"));
    midS_->SetMin(0);
    // Channels are held from 0 to 15 and shown from 1 to 16.
    midS_->SetMax(15);
    midS_->setToolTip(QStringLiteral("Midi Channel"));
    midP_ = SmallValueLabel(this);
    midP_->setObjectName(QStringLiteral("MidP"));
    midP_->setText(QStringLiteral("Ch. 1"));

    volS_ = new VSlider(this);
    volS_->setObjectName(QStringLiteral("VolS"));
    volS_->SetMin(0);
    volS_->SetMax(127);
    volS_->setToolTip(QStringLiteral("Note Velocity"));
    volP_ = SmallValueLabel(this);
    volP_->setObjectName(QStringLiteral("VolP"));

    keys_ = new PianoKeyboard(this);
    keys_->setObjectName(QStringLiteral("PianoG"));

    auto* controls = new QGridLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setVerticalSpacing(2);
    controls->addWidget(piLab_, 0, 0, 1, 2);
    controls->addWidget(midS_, 1, 0, Qt::AlignHCenter);
    controls->addWidget(volS_, 1, 1, Qt::AlignHCenter);
    controls->addWidget(midP_, 2, 0);
    controls->addWidget(volP_, 2, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(10);
    layout->addLayout(controls);
    layout->addWidget(keys_, 1);

    // Slider value 9 shows "Ch. 10", while the player receives 9.
    connect(midS_, &Slider::Change, this, [this](int value) {
        midP_->setText(QStringLiteral("Ch. %1").arg(value + 1));
        player_.KeyboardChannel = value;
    });
    connect(volS_, &Slider::Change, this, [this](int value) {
        volP_->setText(QString::number(value));
        player_.PianoVelocity = value;
    });
    connect(keys_, &PianoKeyboard::KeyDragOver, this, &VPiano::DragOver);
    connect(keys_, &PianoKeyboard::KeyDrop, this, &VPiano::Drop);
    connect(keys_, &PianoKeyboard::KeyHover, this, &VPiano::Hover);
    // The key widget takes its own mouse presses, so a right press on a key is passed on here;
    // which key it was does not matter.
    connect(keys_, &PianoKeyboard::KeyRightPress, this,
            [this](int, QPoint globalPos) { emit PlayModeMenuRequested(globalPos); });
    ShowPlayerValues();
}

void VPiano::SetPlayModeCaption(const QString& caption) {
    piLab_->setText(DisplayCaption(caption));
}

// Any Change this sets off writes the slider's value back to the player. The labels are written
// here too, because a slider that already has the value may report nothing, and they read the
// slider so that both agree.
void VPiano::ShowPlayerValues() {
    midS_->SetValue(player_.KeyboardChannel);
    volS_->SetValue(player_.PianoVelocity);
    midP_->setText(QStringLiteral("Ch. %1").arg(midS_->Value() + 1));
    volP_->setText(QString::number(volS_->Value()));
}

void VPiano::mousePressEvent(QMouseEvent* event) {
    // A click on the panel itself or on the play mode caption (labels pass their clicks on);
    // the value labels of the sliders are no place for the menu.
    QWidget* child = childAt(event->position().toPoint());
    // A null child means the bare panel was hit.
    if (child != nullptr && child != piLab_) return;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit PlayModeMenuRequested(event->globalPosition().toPoint());
}

// Plays the key under a drag. Repeated reports for the same key must not strike it again: with 60
// as the last held note, another 60 returns at once, while 62 goes on to be played.
void VPiano::DragOver(int note) {
    const auto& held = player_.HeldNotes;
    if (!held.empty() && held.back().note == note) return;
    // Mode 0 plays single notes and names them in the status bar; a mode above 0 plays a chord on
    // the key, without a status text.
    if (player_.PianoPlayMode > 0) {
        player_.PlayChord(note);
        return;
    }
    emit Status(QStringLiteral(" Key: ") + QString::fromStdString(FormatNoteName(note)));
    player_.PlayPianoNote(note);
}

// The end of the drag releases whatever the player still holds, single note or chord.
void VPiano::Drop() {
    player_.ReleaseHeldNotes();
}

// In single-note mode a hover ends notes that are still held, for instance when no drop was
// reported. In the chord modes held notes are left sounding.
void VPiano::Hover(int) {
    if (player_.PianoPlayMode == 0 && !player_.HeldNotes.empty()) player_.ReleaseHeldNotes();
}

}  // namespace qorvane
