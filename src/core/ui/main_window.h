#pragma once
// The main window `Qmain`: the musician's home, from which every mode and tool window opens. It
// holds the menus, the toolbar, the status bar and the virtual piano, plays the computer keyboard
// through the keyboard note player and runs the mode switch. It is loaded hidden during start-up,
// shown at the end of the splash stages, and closing it by any means is the exit of the system.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shell/keyboard_player.h"
#include "core/shell/mode_switch.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace qorvane {

struct CoreState;
class MENUS;
class VPiano;

class Qmain : public QMainWindow,
              public ShortcutWindow,
              private KeyboardPlayerHost,
              private ModeSwitchHost {
    Q_OBJECT
  public:
    explicit Qmain(CoreState& state, QWidget* parent = nullptr);
    ~Qmain() override;

    // Copies the window's top, left, width and height, in twips, into the settings.
    void StorePlacement();

    KeyboardPlayer& Player() { return player_; }
    // The shared popup menus, created the first time they are asked for.
    MENUS& Menus();
    VPiano* Piano() const { return piano_; }
    QLabel* StatA() const { return statA_; }
    QLabel* StatB() const { return statB_; }
    QLabel* StatC() const { return statC_; }
    QProgressBar* Pbar() const { return pbar_; }

    int RouterId() const override { return 1; }
    // The window's sliders pass no window id.
    int RouterIdFor(const QWidget* focus) const override;
    // The main window's shortcut letters: l, s load and b, w, q.
    void MENUSHORT(int key) override;

    // Opens the tutorial page of a topic ("prg_lib", "prg_gen", "cmb_lib", "cmb_arr").
    void HelpOnLine(const QString& topic);
    // Starts the 1 ms timer of a parameter queue (0 `ParTmr`, 1 `ArParTmr`, 2 `DmParTmr`); its
    // tick stops it and drains the queue.
    void StartQueueTimer(int queue);
    QTimer* QueueTimer(int queue) const;
    // Enables each menu entry and toolbar button exactly while what it opens is there.
    void UpdateEntryAvailability();
    // Takes a mode window (Program, Combination, Sequencer) into the main window's area, where
    // it is shown maximised between the toolbar and the virtual piano.
    void HoldModeWindow(QWidget* window);
    // Shows the virtual piano panel when hidden, hides it when shown.
    void TogglePiano() override;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Keyboard note player.
    void SendShortMessage(int status, int data1, int data2) override;
    void ShowStatus(const std::string& text) override;
    std::string NoteName(int note) override;
    void SetPianoKeyBorder(int note, bool on) override;
    void SetPlayModeCaption(const std::string& caption) override;
    void SetChannelSlider(int channel) override;
    void ShowMidiSetup() override;
    void ShowModeByKey(int mode) override;
    void TakeSnapshot() override;
    void ShowSnapshots() override;
    void ShowJoystick() override;
    void ShowControllerPanel() override;
    void ShowGlobalSettings() override;
    void MenuShort(int windowId, int key) override;
    int CurrentMode() override;
    int GlobalChannel() override;
    // Mode switch.
    void HideWindow(const std::string& name, bool unload) override;
    void HideEffectWindows() override;
    void ShowModeWindow(int mode) override;
    bool HasModeWindow(int mode) override;
    void UpdateModeControls(int mode, const std::array<std::string, 4>& toolTips) override;
    void ShowProgramScrollStrip(bool shown) override;

    void Load();
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    QWidget* BuildHome();
    void SyncModeChecks();
    // The program, combination and sequencer entries (or buttons) wait for their mode windows.
    void NeedModeWindows(const std::array<QAction*, 3>& entries);
    // The status bar shows the texts the engine keeps in the application state.
    void ShowStatusBarTexts();

    void LoadAllData();
    void OpenBankFile();
    void SaveBankFile();
    // The save dispatcher with an empty file name: it asks for one.
    void Save(int bank, int kind);
    void GetDump();
    void SendDump();
    void ShowWriteWindow();
    void OpenTutorialPage(const std::string& address);

    CoreState& state_;
    KeyboardPlayer player_;
    std::unique_ptr<KeyRouter> router_;
    MENUS* menus_ = nullptr;
    VPiano* piano_ = nullptr;
    QWidget* fly_ = nullptr;
    QWidget* modeArea_ = nullptr;
    QLabel* statA_ = nullptr;
    QLabel* statB_ = nullptr;
    QLabel* statC_ = nullptr;
    QProgressBar* pbar_ = nullptr;
    std::array<QTimer*, 3> queueTimers_{};

    // The mode whose toolbar button is pressed and menu entry checked; -1 before the first switch.
    int checkedMode_ = -1;
    std::array<QAction*, 3> modeButtons_{};  // PRGmode, CMBmode, SEQmode
    std::array<QAction*, 3> modeEntries_{};  // &PROGRAM, &COMBINATION, &SEQUENCER
    std::array<QAction*, 4> fileButtons_{};  // Open, Save, GETdump, SENDdump
    QAction* offLineEntry_ = nullptr;
    QAction* pianoEntry_ = nullptr;
    QAction* tipsEntry_ = nullptr;
    QAction* versionEntry_ = nullptr;
    HookedEntries hooked_;
};

}  // namespace qorvane
