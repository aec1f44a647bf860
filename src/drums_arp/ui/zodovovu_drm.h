#pragma once
// The drum key editor control ZodovoVU_Drm: the 32 parameters of the current key of the current
// drum kit as sliders, switches and value labels, a key selector over an 88-key piano and an
// audition pad. Its controls send single drum parameter changes; what they show is written only
// by the engine's change notifications, after a change has come back through the loopback. It
// keeps no copy of the kit.
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/editor_events.h"

class QScrollBar;

namespace qorvane {

struct AppState;
class ClickLabel;
class PianoKeyboard;
class Pictures;
class Slider;
class SwitchImage;

class ZodovoVU_Drm : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    // Without shared pictures the control draws its switches from pictures of its own.
    explicit ZodovoVU_Drm(AppState& state, QWidget* parent = nullptr,
                          const Pictures* pictures = nullptr);
    ~ZodovoVU_Drm() override;

    // A control by its name and element index (-1 for a single control); null for a name the
    // control does not have.
    QWidget* Control(const std::string& name, int index = -1) const;
    // The state a switch shows (0 off, 1 on).
    int SwitchState(int parameter) const;
    PianoKeyboard* PianoG() const { return piano_; }
    QScrollBar* KeyP() const { return keyP_; }
    // The piano key that carries the mark (100 until a key in 21..108 is shown).
    int MarkedKey() const { return markedKey_; }

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  signals:
    // The user chose a key on the key selector or the piano (it is current and shown already).
    void KeyChosen(int key);
    // The exit image: back to the Program window.
    void ExitRequested();

  private:
    void Build();
    QWidget* BuildHalf(bool high);
    QWidget* BuildCommon();
    QWidget* BuildKeyRow();
    ClickLabel* AddValueLabel(int parameter, QWidget* parent);
    Slider* AddSlider(int parameter, QWidget* parent);
    SwitchImage* AddSwitch(int parameter, QWidget* parent);
    QWidget* SliderBox(int parameter, QWidget* parent);
    QWidget* SwitchRow(int parameter, QWidget* parent);
    void MarkKey(int key);
    void KeySelectorMoved(int key);

    AppState& state_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    PianoKeyboard* piano_ = nullptr;
    QScrollBar* keyP_ = nullptr;
    int markedKey_ = 100;
    bool pianoPressed_ = false;
};

}  // namespace qorvane
