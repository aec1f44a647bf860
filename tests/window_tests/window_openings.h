#pragma once
// Every window the program has, opened through its real hook: the table that the window tests
// on the offscreen screen and those on a real X11 desktop both go through.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/link/sysex_messages.h"
#include "core/ui/bank_mode_window.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/combination_send_rig.h"
#include "support/program_bank_rig.h"

namespace qorvane::window_tests {

struct Opening {
    const char* window;
    std::function<void(AppState&)> open;
    bool modal = false;
};

// A window of a mode's editor, opened with its mode in force.
inline std::function<void(AppState&)> InMode(int mode,
                                             std::function<void(CoreState&)> Hooks::*hook) {
    return [mode, hook](AppState& s) {
        s.CurrentMode = mode;
        (s.hooks.*hook)(s);
    };
}

inline const std::vector<Opening>& Openings() {
    static const std::vector<Opening> openings = {
        {"Program mode", [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramEdit); }},
        {"Combination mode", [](AppState& s) { s.hooks.ChangeMode(s, ModeCombinationEdit); }},
        {"Sequencer mode", [](AppState& s) { s.hooks.ChangeMode(s, ModeSequencer); }},
        {"MIDI set-up", [](AppState& s) { s.hooks.ShowMidiSetupWindow(s); }},
        {"Global settings", [](AppState& s) { s.hooks.ShowGlobalSettings(s); }},
        {"Continuous controls", [](AppState& s) { s.hooks.ShowControllerPanel(s); }},
        {"Controller mixer", [](AppState& s) { s.hooks.ShowControllerMixer(s); }},
        {"Joystick", [](AppState& s) { s.hooks.ShowJoystickPanel(s); }},
        {"Patch View", [](AppState& s) { s.hooks.ShowPatchView(s); }},
        {"RIV Ezidivi", [](AppState& s) { s.hooks.ShowPcgWindow(s); }},
        {"Bank Manager", [](AppState& s) { s.hooks.ShowBankManager(s, 1); }},
        {"Snapshots", [](AppState& s) { s.hooks.ShowSnapshotsWindow(s); }},
        {"Genetics", [](AppState& s) { s.hooks.ShowGenetics(s); }},
        {"Program library", [](AppState& s) { s.hooks.ShowProgramLibrary(s); }},
        {"Program phantom banks", [](AppState& s) { s.hooks.ShowProgramPhantomBanks(s); }},
        {"Combination library", [](AppState& s) { s.hooks.ShowCombinationLibrary(s); }},
        {"Combination phantom banks", [](AppState& s) { s.hooks.ShowCombinationPhantomBanks(s); }},
        {"Effect library", [](AppState& s) { s.hooks.ShowEffectLibrary(s); }},
        {"Pattern library", [](AppState& s) { s.hooks.ShowPatternLibrary(s); }},
        {"Drum sound library", [](AppState& s) { s.hooks.ShowDrumSoundLibrary(s); }},
        {"Drum map editor", [](AppState& s) { s.hooks.ShowDrumMapEditor(s); }},
        {"Drum kits", [](AppState& s) { s.hooks.ShowDrumKitWindow(s); }},
        {"Drum voice",
         [](AppState& s) {
             s.program.ProgramOscillatorMode = OscModeDrum;
             s.hooks.ShowDrumVoiceWindow(s);
         }},
        {"Arpeggiator", [](AppState& s) { s.hooks.ShowArpeggiatorWindow(s); }},
        {"Pattern step editor", [](AppState& s) { s.hooks.ShowPatternStepEditor(s); }},
        {"Master EQ", [](AppState& s) { s.hooks.ShowMasterEqWindow(s); }},
        {"Effect", [](AppState& s) { s.hooks.ShowEffectWindow(s, 0); }},
        {"Program common", [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 0); }},
        {"Program pitch EG", [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 1); }},
        {"Program output", [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 10); }},
        {"Multisample selector", [](AppState& s) { s.hooks.ShowMultisampleSelector(s); }},
        {"Parameter list", [](AppState& s) { s.hooks.ShowParameterListWindow(s); }},
        {"Combination common", InMode(ModeCombinationEdit, &Hooks::ShowCombinationCommonWindow)},
        {"Combination flow", InMode(ModeCombinationEdit, &Hooks::ShowCombinationFlowWindow)},
        {"Combination mixer", InMode(ModeCombinationEdit, &Hooks::ShowCombinationMixerWindow)},
        {"Combination program select",
         [](AppState& s) { s.hooks.ShowCombinationProgramSelect(s); }},
        {"Combination arranger", [](AppState& s) { s.hooks.ShowCombinationArranger(s, Bytes()); }},
        {"Combination defaults",
         [](AppState& s) { s.hooks.ShowCombinationDefaults(s, CombinationSendRig::Bundle()); }},
        {"Sequencer key zones", [](AppState& s) { s.hooks.ShowSequencerKeyZones(s); }},
        {"Sequencer velocity zones", [](AppState& s) { s.hooks.ShowSequencerVelocityZones(s); }},
        {"Sequencer flow", InMode(ModeSequencer, &Hooks::ShowSequencerFlowWindow)},
        {"Sequencer mixer", InMode(ModeSequencer, &Hooks::ShowSequencerMixerWindow)},
        {"Song select", [](AppState& s) { s.hooks.OpenSongSelect(s); }},
        {"Help", [](AppState& s) { s.hooks.ShowHelpPage(s, "index"); }},
        {"Receive", [](AppState& s) { s.hooks.ShowReceiveWindow(s, 35); }},
        {"Transmit", [](AppState& s) { s.hooks.ShowTransmitWindow(s, 35); }},
        {"Write", [](AppState& s) { s.hooks.ShowWriteWindow(s); }, true},
    };
    return openings;
}

inline std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip)
            shown.insert(widget);
    return shown;
}

// The modes the instrument was told since the rig's last ClearSent, in order.
inline std::vector<int> SentModeChanges(const ProgramBankRig& rig) {
    std::vector<int> modes;
    for (const Bytes& m : rig.transport.Sent())
        if (m.size() == 7 && GetByte(m, 5) == SysExFunction::ModeChange)
            modes.push_back(GetByte(m, 6));
    return modes;
}

// The shown mode window, held in the main window.
inline BankModeWindow* ShownModeWindow(QWidget* main) {
    for (BankModeWindow* window : main->findChildren<BankModeWindow*>())
        if (window->isVisible()) return window;
    return nullptr;
}

// The first `count` sliders of the mode window's editor that a user can reach.
inline std::vector<Slider*> ReachableSliders(BankModeWindow* window, size_t count) {
    std::vector<Slider*> sliders;
    for (Slider* slider : window->findChildren<Slider*>())
        if (slider->isVisible() && slider->isEnabled() && !slider->visibleRegion().isEmpty() &&
            sliders.size() < count)
            sliders.push_back(slider);
    return sliders;
}

// One row per window of the table.
inline void AddOpeningRows() {
    QTest::addColumn<int>("row");
    for (size_t row = 0; row < Openings().size(); ++row)
        QTest::newRow(Openings()[row].window) << int(row);
}

// The whole program on a rig, wired as at start-up, its main window shown. Nothing a window opens
// on its own (a file dialog, a message) may hold a test up: those are closed, except while
// `looking` is set.
struct WiredProgram {
    explicit WiredProgram(const QString& folder) {
        AppState& s = rig.state;
        // Windows that keep files (the joystick panel's joycnt.ini) keep them out of the way.
        s.ProgramFolder = folder.toStdString();
        SetCurrentSong(s, MakeDefaultSong());
        shell = std::make_unique<WindowShell>(s);
        wiring = std::make_unique<SystemWiring>(s, *shell);
        s.hooks.LoadMainWindow(s);
        s.hooks.ShowMainWindow(s);
        main = shell->MainWindow();
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || looking) return;
            const QByteArray kind = modal->metaObject()->className();
            if (kind == "QFileDialog" || kind == "Mesx" || kind == "MsOK") modal->close();
        });
        closer.start(200);
    }
    // The MIDI set-up window opens by itself the first time: each row starts from the main
    // window alone.
    void ShowMainWindowAlone() {
        for (QWidget* window : ShownWindows())
            if (window != main) window->hide();
    }

    ProgramBankRig rig;
    std::unique_ptr<WindowShell> shell;
    std::unique_ptr<SystemWiring> wiring;
    QTimer closer;
    Qmain* main = nullptr;
    bool looking = false;
};

}  // namespace qorvane::window_tests
