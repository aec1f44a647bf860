#pragma once
// What the Signal Flow and the Mixer windows share: a family's routing shown as controls found by
// the names and elements the engine's notifications use, the four drawing operations the fill and
// the appliers call on them, and the controls both carry alike (effect types that open their
// effect windows, effect switches, the chain's switch and direction, the program names that open
// Program Select). A window keeps nothing of the item: it shows what the notifications of its
// family's view say, also while hidden.
#include <QWidget>
#include <map>
#include <string>

#include "combination/mix_values.h"
#include "combination/timbre_family.h"
#include "core/editor_events.h"
#include "core/ui/key_router.h"

class QPainter;

namespace qorvane {

struct AppState;
class ClickLabel;
class Pictures;
class SwitchImage;

class RoutingWindow : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    // `view` is the family's flow or mixer view; Esc closes the window when `escCloses`.
    RoutingWindow(AppState& state, TimbreFamily family, EditorView view, const Pictures& pictures,
                  bool escCloses, QWidget* parent);
    ~RoutingWindow() override;

    // The drawing operations: a part's route for its bus select (0..13), an insert effect's
    // output for its bus (0..7), the chain shown (-1) or hidden (0) and drawn for its direction
    // (0 "1->2", 1 "2->1"; another value changes only the caption and the tag of `iChainP`).
    virtual void SetBusLines(int part, int bus) = 0;
    virtual void SetIFXLines(int slot, int bus) = 0;
    void SetChainOn(int visible);
    void SetChainValue(int direction);

    QWidget* Control(const std::string& name, int index = -1) const;
    bool ChainShown() const { return chainOn_; }
    int Parts() const { return family_.Parts(); }

    int RouterId() const override { return 0; }
    void ControlChanged(const ControlChange& change) override;

  protected:
    // The surface the routes are drawn on, repainted after a drawing operation.
    virtual QWidget* Drawing() = 0;
    void keyPressEvent(QKeyEvent* e) override;

    void Register(const std::string& name, int index, QWidget* control);
    ClickLabel* AddLabel(const std::string& name, int index, QWidget* parent, QRect place,
                         const char* role);
    // `iInst`(part): a click makes the part current and opens Program Select.
    ClickLabel* AddProgramName(int part, QWidget* parent, QRect place, const char* role);
    // `ParS`(slot): toggles the effect's switch and sends it.
    SwitchImage* AddEffectSwitch(int slot, QWidget* parent, QPoint at);
    // `ParCH`: its tag "0" or "1"; a click sends the other state and keeps it in the tag.
    SwitchImage* AddChainSwitch(QWidget* parent, QPoint at);
    // `iChainP`: a click sends the other direction and keeps it in the tag; with
    // `onlyWhileChainOn` nothing happens while the chain is off.
    ClickLabel* AddChainDirection(QWidget* parent, QRect place, bool onlyWhileChainOn);
    // Opens the effect window of a slot (the insert effect or a master effect).
    void OpenEffect(int slot);
    // The two markers of a route.
    static void DrawMarkers(QPainter& p, const BusRoute& route);

    AppState& state_;
    TimbreFamily family_;
    const Pictures& pictures_;
    int chainDirection_ = 0;

  private:
    EditorView view_;
    bool escCloses_;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    bool chainOn_ = false;
};

// The colours of the diagrams: route lines, buses and route markers.
QColor RouteLineColour();
QColor BusLineColour();
QColor RouteMarkerColour();

}  // namespace qorvane
