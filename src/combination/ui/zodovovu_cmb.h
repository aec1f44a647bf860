#pragma once
// The Combination editor control ZodovoVU_Cmb: the timbre grid `PrGrid` with its part labels and
// solo switches, the mixer row list `MXGrid` with the eight timbre sliders and the group slider,
// the value chooser, the insert, master effect and arpeggiator strips with the openers of the
// Common, Master EQ, effect, arpeggiator, Signal Flow and Mixer windows, and the key-zone and
// velocity-zone panel. Its controls send single parameter changes; what they show is written
// only by the engine's change notifications, after the change has come back through the
// loopback. It keeps no copy of the combination. The Combination mode window places it.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "combination/combination_editor_control.h"
#include "combination/timbre_family.h"
#include "combination/timbre_panel_actions.h"
#include "combination/zone_editor.h"
#include "core/editor_events.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/hooked_entries.h"

class QFrame;
class QGridLayout;
class QTableWidget;

namespace qorvane {

struct AppState;
class ClickFrame;
class ClickLabel;
class KeyZonePanel;
class NavigationList;
class Pictures;
class Slider;
class SwitchImage;
class ValueScroller;
class VelocityZonePanel;

class ZodovoVU_Cmb : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    // Without shared pictures the control draws its switches from pictures of its own.
    explicit ZodovoVU_Cmb(AppState& state, QWidget* parent = nullptr,
                          const Pictures* pictures = nullptr);
    ~ZodovoVU_Cmb() override;

    // The engine side: section setters, appliers, the page dispatcher and the route fills.
    CombinationEditorControl& Model() { return model_; }

    // The zone stores and the two public operations of the appliers; PartSet does nothing.
    void SetZoneLines(int which, int part, int key);
    void SetVelLines(int which, int part, int velocity);
    void PartSet(int part, int parameter, int value) { (void)part, (void)parameter, (void)value; }
    const ZoneEditor& Zones() const { return zones_; }

    // Draw and show the Signal Flow or the Mixer window.
    void ShowFlow();
    void ShowMixer();

    // A control by its name and element index (index -1 for a single control); null for a name
    // the control does not have.
    QWidget* Control(const std::string& name, int index = -1) const;
    int SwitchState(const std::string& name, int index) const;
    int CurrentRow() const { return currentRow_; }
    KeyZonePanel* KeyZones() const { return keyZones_; }
    VelocityZonePanel* VelocityZones() const { return velocityZones_; }
    ValueScroller* Scroller() const { return scroller_; }

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    // What another editor of the family (the song's, with sixteen tracks) does differently: its
    // family, its name, the windows its Signal Flow and Mixer openers show (both drawn by the
    // control once shown), and whether it has the zone panel. Without the zone panel the control
    // leaves out the combination's "Mixer" opener too: its owner adds its own openers to
    // OpenerGrid().
    struct Variant {
        TimbreFamily family;
        const char* name;
        std::function<void(CoreState&)>* showFlow;
        std::function<void(CoreState&)>* showMixer;
        bool zonePanel;
    };
    ZodovoVU_Cmb(AppState& state, Variant variant, QWidget* parent, const Pictures* pictures);
    QGridLayout* OpenerGrid() const { return openers_; }
    ClickLabel* AddOpener(const std::string& name, int index, const QString& text,
                          QWidget* parent);
    HookedEntries& Hooked() { return hooked_; }
    AppState& State() const { return state_; }

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void Build();
    QWidget* BuildGrid();
    QWidget* BuildMixer();
    QWidget* BuildEffects();
    QWidget* BuildZones();
    ClickLabel* AddLabel(const std::string& name, int index, const QString& text, const char* role,
                         QWidget* parent);
    SwitchImage* AddSwitch(const std::string& name, int index, int pictureSet, QWidget* parent);
    Slider* AddHSlider(const std::string& name, int index, int minimum, int maximum,
                       QWidget* parent);
    ClickFrame* AddFrame(const std::string& name, int index, QWidget* parent);
    void Pressable(ClickLabel* label);

    // Events.
    void CellEntered(int row, int column);
    void GridReleased(int row, int column);
    void PlacePartLabels();
    void HidePartLabels();
    void LoadSliders(int row);
    void TimbreSliderMoved(int part, int value);
    void GroupPressed();
    void GroupMoved(int value);
    void StripSliderMoved(const std::string& name, int index, int value);
    void Chosen(int value, const QString& tag);
    void OpenVelocityList(const ValueChoice& choice, const QString& tag, QWidget* label);
    void PartLabelClicked(int k, QPoint globalPos);
    void EndSolo();
    void ShowCellOnSlider(int part);

    AppState& state_;
    Variant variant_;
    TimbreFamily family_;
    CombinationEditorControl model_;
    ZoneEditor zones_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    HookedEntries hooked_;
    QTableWidget* grid_ = nullptr;
    int labelPart_ = 0;  // the part whose grid row the part labels lie over
    NavigationList* mxGrid_ = nullptr;
    ValueScroller* scroller_ = nullptr;
    KeyZonePanel* keyZones_ = nullptr;
    VelocityZonePanel* velocityZones_ = nullptr;
    QFrame* framX_ = nullptr;
    QGridLayout* openers_ = nullptr;
    int currentRow_ = 0;
    // The slider-loading flag: set while MXGrid loads the timbre sliders, so that none sends.
    bool loading_ = false;
    SoloMemory solo_;
    SliderGroupMemory group_;
};

}  // namespace qorvane
