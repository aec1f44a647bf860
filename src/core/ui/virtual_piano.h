#pragma once
// The virtual piano panel `VPiano` of the main window: the 128 keys played with the mouse, the
// play mode caption `PiLab`, the channel slider `MidS` with `MidP` and the velocity slider `VolS`
// with `VolP`. Notes and chords are played through the keyboard note player, which owns the
// channel, velocity, play mode and held notes.
#include <QFrame>

class QLabel;

namespace qorvane {

class KeyboardPlayer;
class PianoKeyboard;
class VSlider;

class VPiano : public QFrame {
    Q_OBJECT
  public:
    VPiano(KeyboardPlayer& player, QWidget* parent = nullptr);

    PianoKeyboard* PianoG() const { return keys_; }
    QLabel* PiLab() const { return piLab_; }
    VSlider* MidS() const { return midS_; }
    QLabel* MidP() const { return midP_; }
    VSlider* VolS() const { return volS_; }
    QLabel* VolP() const { return volP_; }

    // The caption of the play mode's popup entry ("&Key", "Major", ...).
    void SetPlayModeCaption(const QString& caption);
    // Sets the two sliders from the player's channel and velocity.
    void ShowPlayerValues();

  signals:
    // A text for the status bar's StatA.
    void Status(const QString& text);
    // The piano's popup menu of play modes should open here.
    void PlayModeMenuRequested(QPoint globalPos);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void DragOver(int note);
    void Drop();
    void Hover(int note);

    KeyboardPlayer& player_;
    PianoKeyboard* keys_;
    QLabel* piLab_;
    VSlider* midS_;
    QLabel* midP_;
    VSlider* volS_;
    QLabel* volP_;
};

}  // namespace qorvane
