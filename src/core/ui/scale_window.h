#pragma once
// The scale window (`A_Cnt_Scale`): the 16 user octave scales (mode 0) or the user all-notes
// scale shown octave by octave (mode 1), as twelve note panels laid out like one octave of a
// keyboard, each with its offset slider. Edits change only the system's `GlobalRecord`.
#include <QWidget>
#include <array>

#include "core/ui/key_router.h"

class QLabel;

namespace qorvane {

struct CoreState;
class HSlider;
class Panel3D;
class VSlider;

class A_Cnt_Scale : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    // Plain keys play notes; keys with a modifier go to the shortcut router as window 0.
    int RouterId() const override { return 0; }

    A_Cnt_Scale(CoreState& state, QWidget* owner);

    // Shows the scales of the mode (0 octave scales, 1 all-notes scale) with that caption.
    void DisplayScale(int mode, const QString& caption = {});
    // Mode 1: picture o gets the border, `ValueO` shows o + 1 and the notes show octave o.
    void ChooseOctave(int octave);
    int Mode() const { return mode_; }
    int Octave() const { return octave_; }

    std::array<Panel3D*, 12> SSP{};
    std::array<VSlider*, 12> VS{};
    HSlider* HS = nullptr;
    QLabel* UserOctaveLabel = nullptr;
    QLabel* ValueO = nullptr;
    std::array<QLabel*, 11> Image1{};

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* BuildKeyboard();
    void FillNotes();
    int ScaleIndex() const;

    CoreState& state_;
    int mode_ = 0;
    int octave_ = 0;
    bool filling_ = false;
};

}  // namespace qorvane
