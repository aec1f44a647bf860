#pragma once
// The "Transmitting..." window `TRM_Z`: a small modal progress window shown while an exchange
// of two bank entries (or a combination with its programs) is written element by element, each
// element after the instrument acknowledged the one before. The acknowledgement handling moves
// its bar and closes it. Esc, Enter or the window's close button end the wait; so does the
// instrument staying silent for `NoAnswerMilliseconds`. Either way the waiting second write is
// dropped and the user told, so that no later acknowledgement can fire it.
#include <QDialog>

class QProgressBar;
class QTimer;

namespace qorvane {

struct CoreState;

class TRM_Z : public QDialog {
    Q_OBJECT
  public:
    static constexpr int NoAnswerMilliseconds = 4000;

    explicit TRM_Z(CoreState& state, QWidget* parent = nullptr);
    ~TRM_Z() override;

    // Shows the window modally (without blocking the caller) with the bar at `percent`, for an
    // exchange: this window becomes the one the exchange's hooks close.
    void Start(int percent);
    // For the write of a combination with its programs: the bar at `value` of `maximum`; the
    // acknowledgement timer of the MIDI set-up watches the instrument, not this window's.
    void ShowProgress(int value, int maximum);
    // The acknowledgement came and the last element went out: 100, then close.
    void Finish();
    // Closed without completing (the engine has already dropped the waiting write).
    void Abort();
    // The instrument has not answered: ends the wait as refused by silence.
    void GiveUp();

    QProgressBar* Bar() const { return bar_; }
    QTimer* NoAnswerTimer() const { return timer_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void CloseQuietly();

    CoreState& state_;
    QProgressBar* bar_ = nullptr;
    QTimer* timer_ = nullptr;
    bool closing_ = false;
};

}  // namespace qorvane
