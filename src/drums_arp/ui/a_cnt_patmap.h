#pragma once
// `A_Cnt_PatMap`, the Pattern Tone Map: the twelve tone notes of the current user pattern, each
// with a slider or by a key of the 88-key keyboard for the selected tone, and the "Map To" menu
// that names tones by note or by the drums of a kit, here and in the step editor. Notes leave
// through the engine (pattern_tone_map.h) as 6Dh changes; the labels follow the loopback.
#include <QWidget>
#include <array>

#include "core/editor_events.h"
#include "core/ui/key_router.h"
#include "core/ui/show_activation.h"

class QAction;
class QMenu;

namespace qorvane {

struct AppState;
class ClickLabel;
class PianoKeyboard;
class Slider;

class A_Cnt_PatMap : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    A_Cnt_PatMap(AppState& state, QWidget* parent);
    ~A_Cnt_PatMap() override;

    // `Show_Me`: sliders and labels from the stored tones (nothing on a preset pattern).
    void Show_Me();
    // Tone t becomes the one a key assigns: its label green, the others grey.
    void SelectTone(int tone);
    int SelectedTone() const { return selected_; }

    Slider* KeySel(int tone) const { return sliders_[static_cast<size_t>(tone)]; }
    ClickLabel* ToneN(int tone) const { return labels_[static_cast<size_t>(tone)]; }
    PianoKeyboard* Piano() const { return piano_; }
    QMenu* MapMenu() const { return map_; }

    int RouterId() const override { return 0; }
    void ControlChanged(const ControlChange& change) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void ChooseSource(int source);

    AppState& state_;
    std::array<Slider*, 12> sliders_{};
    std::array<ClickLabel*, 12> labels_{};
    PianoKeyboard* piano_ = nullptr;
    QMenu* map_ = nullptr;
    int selected_ = 0;
    int pressedKey_ = -1;
    ShowActivation activation_{[this] { Show_Me(); }};
};

}  // namespace qorvane
