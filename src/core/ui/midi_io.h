#pragma once
// The MIDI set-up window `MIDI_IO`: the musician picks the instrument's ports and the keyboard
// controller's, opens or releases them, sets the bank map and the pass-through options,
// identifies the instrument and tests that System Exclusive travels both ways. It is loaded
// hidden at start-up (its load fills the device lists), shown and hidden, and never unloaded
// before exit; each time it opens it lists the ports present again, keeping the chosen ones
// chosen. Everything it does goes through the MIDI set-up engine (core/link/midi_setup.h);
// its timers run while that engine's flags say so.
#include <QDialog>

#include "core/ui/key_router.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace qorvane {

struct CoreState;
struct MidiDeviceChoice;
struct MidiDeviceLists;

class MIDI_IO : public QDialog, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit MIDI_IO(CoreState& state, QWidget* parent = nullptr);
    ~MIDI_IO() override;

    // Keys go to the keyboard note player; with a modifier to the shortcut router as window 0,
    // which has no shortcuts of its own.
    int RouterId() const override { return 0; }

    // Every activation: a device inquiry, the bank map and the global channel shown.
    void Activate();
    // Redraws what the engine holds: caption, channel, bank map, check boxes, timers.
    void Refresh();

    // The timers' ticks (also called by hand in tests).
    void TestTimerTick();
    void CAPTimerTick();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cbi = nullptr;
    QLabel* Label2_0 = nullptr;
    QComboBox* cbo_0 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cbk = nullptr;
    QCheckBox* ChKbd = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* LocalCheck = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* okwc = nullptr;
    QPushButton* cex2 = nullptr;
    QPushButton* Gtt = nullptr;
    QPushButton* SSTest = nullptr;
    QLabel* qGd_0 = nullptr;
    QPushButton* BankM = nullptr;
    QLabel* qGd_36 = nullptr;
    QLabel* GLOBAL_LABEL = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* DevIn = nullptr;
    QPushButton* welcl = nullptr;

    QTimer* CAPTimer = nullptr;
    QTimer* TestTimer = nullptr;
    QTimer* BFOTmr = nullptr;
    QTimer* BFMTmr = nullptr;
    QTimer* BFSTmr = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Load();
    void ShowDevices(const MidiDeviceLists& lists);
    MidiDeviceChoice Choice() const;
    void SetButtonColours(const char* enable, const char* disable);

    CoreState& state_;
};

}  // namespace qorvane
