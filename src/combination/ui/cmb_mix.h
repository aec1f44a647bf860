#pragma once
// The Mixer window: a family's routing as a mixing desk. One strip per part (program, category,
// channel, pan and send knobs, level fader, bus), the insert effect's strip, the master effects
// with their returns and chain, and the master EQ, all on one desk `APIC` that scrolls. Knobs,
// faders and the bus, channel and EQ controls send at once; the routes drop straight down from
// each strip to its bus. What it shows comes from the notifications on the family's mixer view
// (the fill when it opens, the appliers after every change) and, for the EQ, from the engine's
// `UpdateEQ` at every activation. `Cmb_Mix` ("Combination Mixer") shows the combination's eight
// timbres, `Seq_Mix` ("Sequencer Mixer") the song's sixteen tracks.
#include <functional>
#include <vector>

#include "combination/ui/routing_window.h"
#include "core/shell/popup_menus.h"
#include "core/ui/show_activation.h"

class QScrollArea;

namespace qorvane {

class MENUS;
class MasterEqRows;

class MixerWindow : public RoutingWindow {
    Q_OBJECT
  public:
    // `menus` gives the shared popup menus (`mnuMixOut`, `mnuMixCh`); null while there are none.
    MixerWindow(AppState& state, TimbreFamily family, const Pictures& pictures,
                std::function<MENUS*()> menus, QWidget* parent);

    void SetBusLines(int strip, int bus) override;
    void SetIFXLines(int slot, int bus) override;
    // The EQ section from the `CurrentMode`'s item; its sliders only while a refresh runs.
    void UpdateEQ();
    // One mixer value, as the `MixValueKind` says; nothing while a refresh runs.
    void ChangeMix(int kind, int index, int value);

    QWidget* Control(const std::string& name, int index = -1) const;
    const BusRoute& Route(int strip) const { return routes_[static_cast<size_t>(strip)]; }
    const BusRoute& InsertRoute() const { return insertRoute_; }
    // The desk with every strip and section, as it scrolls in the window.
    QWidget* Desk() const;

    void ControlChanged(const ControlChange& change) override;

  protected:
    QWidget* Drawing() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    class DeskArea;

    void BuildStrip(int t);
    void BuildInsert();
    void BuildMasterEffects();
    void BuildEq();
    void PopupShared(PopupMenuKind kind, int strip, QWidget* at);
    void PaintDesk(QPainter& p) const;

    std::function<MENUS*()> menus_;
    QScrollArea* scroll_ = nullptr;
    DeskArea* desk_ = nullptr;
    MasterEqRows* eqRows_ = nullptr;
    FlowBusLayout layout_;
    std::vector<BusRoute> routes_;
    BusRoute insertRoute_;
    ShowActivation activation_{[this] { UpdateEQ(); }};
};

class Cmb_Mix : public MixerWindow {
    Q_OBJECT
  public:
    Cmb_Mix(AppState& state, const Pictures& pictures, std::function<MENUS*()> menus,
            QWidget* parent = nullptr);
};

class Seq_Mix : public MixerWindow {
    Q_OBJECT
  public:
    Seq_Mix(AppState& state, const Pictures& pictures, std::function<MENUS*()> menus,
            QWidget* parent = nullptr);
};

}  // namespace qorvane
