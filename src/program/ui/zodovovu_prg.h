#pragma once
// The Program editor control ZodovoVU_Prg: the panel above the oscillator page that shows the
// program being edited (oscillator mode, both oscillators' multisamples, levels, amp level and
// pan, the effect strips with sends and returns, the arpeggiator pattern and switch) and opens
// the detail windows. Its controls send single parameter changes; what they show is written only
// by the engine's change notifications, after the change has come back through the loopback.
// It keeps no copy of the program.
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "program/program_editor_control.h"
#include "core/editor_events.h"

class QFrame;
class QLabel;

namespace qorvane {

struct AppState;
class ClickFrame;
class ClickLabel;
class Pictures;
class Slider;
class SwitchImage;

class ZodovoVU_Prg : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    // Without shared pictures the panel draws its switches from pictures of its own.
    explicit ZodovoVU_Prg(AppState& state, QWidget* parent = nullptr,
                          const Pictures* pictures = nullptr);
    ~ZodovoVU_Prg() override;

    // The engine model: section setters, caption setters, the page dispatcher.
    ProgramEditorControl& Model() { return model_; }

    // Operations the Program mode window calls.
    void ChangeBank(int bank) { model_.ChangeBank(bank); }
    void ChangeOSC(int oscillator) { model_.ChangeOSC(oscillator); }
    void VoiceHCap(int index, const QString& text) { model_.VoiceHCap(index, text.toStdString()); }

    // What the panel reaches on the Program window: the scroll bar `VScroll1` of the oscillator
    // page and the drum kit list `DBNList`.
    void SetScrollBar(QScrollBar* vScroll1) { vScroll1_ = vScroll1; }
    void SetDrumKitList(QListWidget* list) { drumKitList_ = list; }

    // The two layouts: expanded (oscillators one above the other, the IFX 1 strip shown) and
    // compact (oscillators side by side, the IFX 1 strip hidden).
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);

    // A control by its name and element index on the panel (index -1 for a single
    // control); null for a name the panel does not have.
    QWidget* Control(const std::string& name, int index = -1) const;
    // The state a switch image shows (0 off, 1 on).
    int SwitchState(const std::string& name, int index) const;

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  signals:
    // The panel changed its height (the layout toggle): the Program window gives the editor
    // control its new extent.
    void ExtentChanged();

  private:
    void Build();
    void LayOut();
    ClickLabel* AddLabel(const std::string& name, int index, const QString& text, const char* role);
    SwitchImage* AddSwitch(const std::string& name, int index, int pictureSet);
    Slider* AddSlider(const std::string& name, int index);
    ClickFrame* AddFrame(const std::string& name, int index);
    QWidget* BuildOscillatorStrip(int oscillator);
    QWidget* BuildEffectStrip(int slot);
    QWidget* BuildBar();
    void PressedFrame(QWidget* control, QFrame* frame, int top = -1);

    // Events.
    void OscillatorClicked(int oscillator, bool throughCaption);
    void JumpTo(int button);
    void ToggleLayout();
    void DrumNameClicked();
    void EditClicked();
    void SendSliderChanged(const std::string& name, int index, int value);

    AppState& state_;
    ProgramEditorControl model_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    QPointer<QScrollBar> vScroll1_;
    QPointer<QListWidget> drumKitList_;
    QWidget* modes_ = nullptr;
    QWidget* kitRow_ = nullptr;
    QWidget* fxColumn_ = nullptr;
    QFrame* framX_ = nullptr;
    QFrame* framY_ = nullptr;
    bool expanded_ = true;
};

}  // namespace qorvane
