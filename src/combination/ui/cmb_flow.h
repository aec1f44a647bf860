#pragma once
// The Signal Flow window: a family's routing drawn as a diagram. Each part's row shows its
// program, level, pan, sends and bus, with a line to the bus it feeds; the insert effect, the
// master effects with their returns and the chain sit below. A click on a value pops up a slider
// beside it (a double-click a text box over it), which sends at once; the labels and lines change
// when the change comes back through the loopback, as the engine's notifications on the family's
// flow view say. `Cmb_Flow` ("Combination Signal Flow") shows the combination's eight timbres,
// `Seq_Flow` ("Sequencer Signal Flow") the song's sixteen tracks and closes on Esc.
#include <vector>

#include "combination/ui/routing_window.h"

class QLineEdit;

namespace qorvane {

class Slider;

class SignalFlowWindow : public RoutingWindow {
    Q_OBJECT
  public:
    SignalFlowWindow(AppState& state, TimbreFamily family, const Pictures& pictures,
                     bool escCloses, QWidget* parent);

    void SetBusLines(int row, int bus) override;
    void SetIFXLines(int slot, int bus) override;

    Slider* PopupSlider() const { return slid_; }
    QLineEdit* TextBox() const { return textCnt_; }
    const BusRoute& Route(int row) const { return routes_[static_cast<size_t>(row)]; }
    const BusRoute& InsertRoute() const { return insertRoute_; }

  protected:
    QWidget* Drawing() override { return this; }
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    ClickLabel* AddValue(const std::string& name, int index, int kind, QRect place);
    void ValueClicked(ClickLabel* label, int kind, int index, bool timbreRow);
    void ValueDoubleClicked(ClickLabel* label);
    void SliderMoved(int value);
    void TextTyped(const QString& text);
    int RowY(int row) const;
    int DropX(int row) const;

    // The diagram's places for the family's number of rows, in pixels.
    int rowStep_;
    int rowsEnd_;
    int dropStep_;
    int insertBoxX_;
    int insertLineX_;
    int masterTop_;

    Slider* slid_ = nullptr;
    QLineEdit* textCnt_ = nullptr;
    int editKind_ = 0;
    int editIndex_ = 0;
    FlowBusLayout layout_;
    std::vector<BusRoute> routes_;
    BusRoute insertRoute_;
};

class Cmb_Flow : public SignalFlowWindow {
    Q_OBJECT
  public:
    Cmb_Flow(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);
};

class Seq_Flow : public SignalFlowWindow {
    Q_OBJECT
  public:
    Seq_Flow(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);
};

}  // namespace qorvane
