#pragma once
// The Signal Flow window: the routing of the combination (Cmb_Flow, "Combination Signal Flow")
// drawn as a diagram. Each timbre row shows its program, level, pan, sends and bus, with a line
// to the bus it feeds; the insert effect, the master effects with their returns and the chain
// sit below. A click on a value pops up a slider beside it (a double-click a text box over it),
// which sends at once; the labels and lines change when the change comes back through the
// loopback, as the engine's notifications on the family's flow view say. It keeps nothing of
// the combination. The song's variant is the same window over the song's family.
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "combination/mix_values.h"
#include "combination/timbre_family.h"
#include "core/editor_events.h"
#include "core/ui/key_router.h"

class QLineEdit;

namespace qorvane {

struct AppState;
class ClickLabel;
class Pictures;
class Slider;
class SwitchImage;

class Cmb_Flow : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    Cmb_Flow(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);
    ~Cmb_Flow() override;

    // The drawing operations the fill and the appliers call (through Calls on the flow view).
    void SetBusLines(int row, int bus);
    void SetIFXLines(int slot, int bus);
    void SetChainOn(int visible);
    void SetChainValue(int direction);

    QWidget* Control(const std::string& name, int index = -1) const;
    Slider* PopupSlider() const { return slid_; }
    QLineEdit* TextBox() const { return textCnt_; }
    const BusRoute& Route(int row) const { return routes_[static_cast<size_t>(row)]; }
    const BusRoute& InsertRoute() const { return insertRoute_; }
    bool ChainShown() const { return chainOn_; }

    int RouterId() const override { return 0; }
    void ControlChanged(const ControlChange& change) override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    ClickLabel* AddValue(const std::string& name, int index, int kind, QRect place);
    ClickLabel* AddLabel(const std::string& name, int index, QRect place, const char* role);
    void ValueClicked(ClickLabel* label, int kind, int index, bool timbreRow);
    void ValueDoubleClicked(ClickLabel* label);
    void SliderMoved(int value);
    void TextTyped(const QString& text);
    int RowY(int row) const;

    AppState& state_;
    TimbreFamily family_;
    const Pictures& pictures_;
    std::map<std::pair<std::string, int>, QWidget*> controls_;
    Slider* slid_ = nullptr;
    QLineEdit* textCnt_ = nullptr;
    int editKind_ = 0;
    int editIndex_ = 0;
    FlowBusLayout layout_;
    std::vector<BusRoute> routes_;
    BusRoute insertRoute_;
    bool chainOn_ = false;
    int chainDirection_ = 0;
};

}  // namespace qorvane
