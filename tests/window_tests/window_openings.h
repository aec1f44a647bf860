#pragma once
// Every window the program has, opened through its real hook: the table that the window tests
// on the offscreen screen and those on a real X11 desktop both go through.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <QMenu>
#include <QTableView>
#include <QMenuBar>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/link/sysex_messages.h"
#include "core/ui/bank_mode_window.h"
#include "core/ui/key_router.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/combination_send_rig.h"
#include "support/program_bank_rig.h"
#include "window_tests/x11_view.h"

namespace qorvane::window_tests {

// A musician's act in a window: what choosing a menu entry or clicking a control does.
using Act = std::function<void(QWidget* window)>;

struct Opening {
    const char* window;
    // The hook behind the window's opener; none for a window only its opener shows.
    std::function<void(AppState&)> open;
    bool modal = false;
    // The way a musician opens it: `act` in the window of the row `from` (the main window
    // when none; a mode window counts as the main window, which holds it).
    const char* from = nullptr;
    Act act;
    // The class of the window opened, where the act shows another beside it.
    const char* kind = nullptr;
    // A mode window, held inside the main window, and the mode it puts the program in.
    bool held = false;
    int mode = -1;
    // Its own way out (a button, an image or a menu entry), where it has one, and whether Esc
    // closes it.
    Act exit{};
    bool esc = true;
};

// The caption without its "&" marks and the shortcut shown after a tab.
inline QString Plain(const QString& caption) {
    return QString(caption).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed();
}

// The entry at `path` ("File/Patch Viewer": menu titles and the caption, without "&" marks)
// among the menus of `actions`, which are at `above`.
inline QAction* EntryAt(const QList<QAction*>& actions, const QString& above,
                        const QString& path) {
    for (QAction* entry : actions) {
        const QString here = above + Plain(entry->text());
        if (entry->menu()) {
            if (QAction* inner = EntryAt(entry->menu()->actions(), here + "/", path))
                return inner;
        } else if (!entry->isSeparator() && (here == path || here.endsWith("/" + path))) {
            return entry;
        }
    }
    return nullptr;
}

// The window's entry at `path`, in its menu bar or a menu one of its buttons pops up.
inline QAction* EntryAt(QWidget* window, const QString& path) {
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (KeyWindow(bar) == window)
            if (QAction* entry = EntryAt(bar->actions(), QString(), path)) return entry;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QWidget* holder = menu->parentWidget();
        if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder)) continue;
        if (KeyWindow(holder) == window)
            if (QAction* entry = EntryAt(menu->actions(), Plain(menu->title()) + "/", path))
                return entry;
    }
    return nullptr;
}

// Choosing the entry at `path` (see EntryAt).
inline Act Choose(const char* path) {
    return [path](QWidget* window) {
        QAction* entry = EntryAt(window, QString::fromLatin1(path));
        QVERIFY2(entry, path);
        QVERIFY2(entry->isEnabled(), path);
        RunMenuEntry(*entry);
    };
}

// The shown control of the window named `name` (its object name, else its text).
inline QWidget* ControlIn(QWidget* window, const QString& name) {
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->objectName() == name && control->isVisible()) return control;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->isVisible() && control->property("text").toString() == name) return control;
    return nullptr;
}

// A click on the control named `name`; a toolbar's button by its entry's name.
inline Act Press(const char* name) {
    return [name](QWidget* window) {
        if (auto* entry = window->findChild<QAction*>(QString::fromLatin1(name))) {
            QVERIFY2(entry->isEnabled(), name);
            entry->trigger();
            return;
        }
        QWidget* control = ControlIn(window, QString::fromLatin1(name));
        QVERIFY2(control, name);
        QVERIFY2(control->isEnabled(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    };
}

// The acts one after another.
inline Act Then(Act first, Act second) {
    return [first, second](QWidget* window) {
        first(window);
        if (!QTest::currentTestFailed()) second(window);
    };
}

// The mode window held inside the main window's area, when one is shown.
inline QWidget* HeldModeWindow(QWidget* main) {
    for (QWidget* widget : main->findChildren<QWidget*>())
        if (!widget->isWindow() && widget->isVisible() && KeyWindow(widget) == widget)
            return widget;
    return nullptr;
}

// An act in the mode window the main window holds.
inline Act InHeld(Act act) {
    return [act](QWidget* window) {
        QWidget* held = HeldModeWindow(window->window());
        QVERIFY(held);
        act(held);
    };
}

// A window of a mode's editor, opened with its mode in force.
inline std::function<void(AppState&)> InMode(int mode,
                                             std::function<void(CoreState&)> Hooks::*hook) {
    return [mode, hook](AppState& s) {
        s.CurrentMode = mode;
        (s.hooks.*hook)(s);
    };
}

inline const std::vector<Opening>& Openings() {
    // The play mode's window, then its edit button: how a musician reaches an editor.
    const Act programEdit = Then(Press("PRGmode"), InHeld(Press("SEdit")));
    const Act combinationEdit = Then(Press("CMBmode"), InHeld(Press("SEdit")));
    // The library's "Add Current" button: the combination being edited becomes its first item.
    const Act addCurrent = Press("mnpFile_1");
    static const std::vector<Opening> openings = {
        {.window = "Program mode",
         .open = [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramEdit); },
         .act = programEdit,
         .kind = "qorvane::BANKS_Prg",
         .held = true,
         .mode = ModeProgramEdit,
         .exit = InHeld(Choose("File/Exit")),
         .esc = false},
        {.window = "Combination mode",
         .open = [](AppState& s) { s.hooks.ChangeMode(s, ModeCombinationEdit); },
         .act = combinationEdit,
         .kind = "qorvane::BANKS_Cmb",
         .held = true,
         .mode = ModeCombinationEdit,
         .exit = InHeld(Choose("File/Exit")),
         .esc = false},
        {.window = "Sequencer mode",
         .open = [](AppState& s) { s.hooks.ChangeMode(s, ModeSequencer); },
         .act = Press("SEQmode"),
         .kind = "qorvane::BANKS_Seq",
         .held = true,
         .mode = ModeSequencer,
         .exit = InHeld(Choose("File/Exit")),
         .esc = false},
        {.window = "MIDI set-up",
         .open = [](AppState& s) { s.hooks.ShowMidiSetupWindow(s); },
         .act = Choose("Midi/Midi Setup"),
         .exit = Press("welcl")},
        {.window = "Global settings",
         .open = [](AppState& s) { s.hooks.ShowGlobalSettings(s); },
         .act = Choose("Midi/Global Settings"),
         .exit = Press("SSCommand2")},
        {.window = "User scale octave",
         .open = nullptr,
         .from = "Global settings",
         .act = Press("SEdit_0")},
        {.window = "User scale all",
         .open = nullptr,
         .from = "Global settings",
         .act = Press("SEdit_1")},
        {.window = "Audio inputs",
         .open = nullptr,
         .from = "Global settings",
         .act = Press("SAudio_2")},
        {.window = "Continuous controls",
         .open = [](AppState& s) { s.hooks.ShowControllerPanel(s); },
         .act = Choose("Tools/Dirodu CC"),
         .esc = false},
        {.window = "Controller mixer",
         .open = [](AppState& s) { s.hooks.ShowControllerMixer(s); },
         .act = Choose("Tools/CC Mixer"),
         .esc = false},
        {.window = "Joystick",
         .open = [](AppState& s) { s.hooks.ShowJoystickPanel(s); },
         .act = Choose("Tools/CC Joystick"),
         .exit = Press("cex")},
        {.window = "Patch View",
         .open = [](AppState& s) { s.hooks.ShowPatchView(s); },
         .act = Choose("File/Patch Viewer"),
         .exit = Choose("File/Exit"),
         .esc = false},
        {.window = "RIV Ezidivi",
         .open = [](AppState& s) { s.hooks.ShowPcgWindow(s); },
         .act = Choose("File/RIV Ezidivi"),
         .exit = Choose("File/Exit")},
        {.window = "Bank Manager",
         .open = [](AppState& s) { s.hooks.ShowBankManager(s, 1); },
         .act = Choose("File/Dirodu Banks Manager"),
         .exit = Choose("File/Exit")},
        {.window = "Bank Manager contents",
         .open = nullptr,
         .from = "Bank Manager",
         .act = Choose("File/Property"),
         .exit = Press("OK")},
        {.window = "Snapshots",
         .open = [](AppState& s) { s.hooks.ShowSnapshotsWindow(s); },
         .from = "Program mode",
         .act = Choose("Snapshots/View Snapshots")},
        {.window = "Genetics",
         .open = [](AppState& s) { s.hooks.ShowGenetics(s); },
         .from = "Program mode",
         .act = Choose("PROGRAM GENETICS")},
        {.window = "Program library",
         .open = [](AppState& s) { s.hooks.ShowProgramLibrary(s); },
         .from = "Program mode",
         .act = Choose("File/Program Librarian"),
         .exit = Choose("File/Exit")},
        {.window = "Program phantom banks",
         .open = [](AppState& s) { s.hooks.ShowProgramPhantomBanks(s); },
         .from = "Program mode",
         .act = Choose("File/Phantom Program Banks")},
        {.window = "Program properties",
         .open = nullptr,
         .from = "Program mode",
         .act = Choose("Edit/Program Property")},
        {.window = "Combination library",
         .open = [](AppState& s) { s.hooks.ShowCombinationLibrary(s); },
         .from = "Combination mode",
         .act = Choose("File/Combination Librarian"),
         .exit = Choose("File/Exit")},
        {.window = "Combination phantom banks",
         .open = [](AppState& s) { s.hooks.ShowCombinationPhantomBanks(s); },
         .from = "Combination mode",
         .act = Choose("File/Phantom Combination Banks")},
        {.window = "Combination properties",
         .open = nullptr,
         .from = "Combination mode",
         .act = Choose("Edit/Combination Property")},
        {.window = "Effect library",
         .open = [](AppState& s) { s.hooks.ShowEffectLibrary(s); },
         .from = "Effect",
         .act = Press("mnpFile1"),
         .exit = Press("SSCommand1")},
        {.window = "Pattern library",
         .open = [](AppState& s) { s.hooks.ShowPatternLibrary(s); },
         .from = "Pattern step editor",
         .act = Press("mnpFile1"),
         .exit = Choose("File/Exit")},
        {.window = "Pattern tone map",
         .open = nullptr,
         .from = "Pattern step editor",
         .act = Press("ToneN0")},
        {.window = "Drum kits",
         .open = [](AppState& s) { s.hooks.ShowDrumKitWindow(s); },
         .from = "Program mode",
         .act = Then(Press("DRUM"), Press("SSEdit")),
         .kind = "qorvane::BANKS_Drm",
         .exit = Press("WinM2"),
         .esc = false},
        {.window = "Drum sound library",
         .open = [](AppState& s) { s.hooks.ShowDrumSoundLibrary(s); },
         .from = "Drum kits",
         .act = Press("mnpFile1"),
         .exit = Choose("File/Exit")},
        {.window = "Drum map editor",
         .open = [](AppState& s) { s.hooks.ShowDrumMapEditor(s); },
         .from = "Drum kits",
         .act = Choose("Cubase Drum Map Editor"),
         .exit = Choose("File/Exit")},
        {.window = "Drum voice",
         .open =
             [](AppState& s) {
                 s.program.ProgramOscillatorMode = OscModeDrum;
                 s.hooks.ShowDrumVoiceWindow(s);
             },
         .from = "Drum kits",
         .act = Press("DrmP1"),
         .exit = Press("Done")},
        {.window = "Arpeggiator",
         .open = [](AppState& s) { s.hooks.ShowArpeggiatorWindow(s); },
         .from = "Program mode",
         .act = Press("ParV98")},
        {.window = "Pattern step editor",
         .open = [](AppState& s) { s.hooks.ShowPatternStepEditor(s); },
         .from = "Arpeggiator",
         .act = Press("SEdit"),
         .exit = Press("WinM2"),
         .esc = false},
        {.window = "Master EQ",
         .open = [](AppState& s) { s.hooks.ShowMasterEqWindow(s); },
         .from = "Program mode",
         .act = Press("GrpBM1")},
        {.window = "Effect",
         .open = [](AppState& s) { s.hooks.ShowEffectWindow(s, 0); },
         .from = "Program mode",
         .act = Press("ParV56")},
        {.window = "Program common",
         .open = [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 0); },
         .from = "Program mode",
         .act = Press("GrpBM2")},
        {.window = "Program pitch EG",
         .open = [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 1); },
         .from = "Program mode",
         .act = Press("GrpBM3")},
        {.window = "Program output",
         .open = [](AppState& s) { s.hooks.ShowProgramDetailWindow(s, 10); },
         .from = "Program mode",
         .act = Press("VolV0")},
        {.window = "Multisample selector",
         .open = [](AppState& s) { s.hooks.ShowMultisampleSelector(s); },
         .from = "Program mode",
         .act = Press("VoiceH0"),
         .exit = Press("Done")},
        {.window = "Parameter list",
         .open = [](AppState& s) { s.hooks.ShowParameterListWindow(s); },
         .from = "Program mode",
         .act = Choose("Edit/Parameter List"),
         .esc = false},
        {.window = "Combination common",
         .open = InMode(ModeCombinationEdit, &Hooks::ShowCombinationCommonWindow),
         .from = "Combination mode",
         .act = Press("COMMON"),
         .esc = false},
        {.window = "Combination flow",
         .open = InMode(ModeCombinationEdit, &Hooks::ShowCombinationFlowWindow),
         .from = "Combination mode",
         .act = Choose("Display/Signal Flow"),
         .esc = false},
        {.window = "Combination mixer",
         .open = InMode(ModeCombinationEdit, &Hooks::ShowCombinationMixerWindow),
         .from = "Combination mode",
         .act = Choose("Display/Mixer")},
        {.window = "Combination program select",
         .open = [](AppState& s) { s.hooks.ShowCombinationProgramSelect(s); },
         .from = "Combination mixer",
         .act = Press("iInst0")},
        {.window = "Combination arranger",
         .open = [](AppState& s) { s.hooks.ShowCombinationArranger(s, Bytes()); },
         .from = "Combination library",
         .act = Then(addCurrent, [](QWidget* library) {
             // The arranger picture of the item's row.
             auto* grid = library->findChild<QTableView*>(QStringLiteral("GridX"));
             QVERIFY(grid && grid->model()->rowCount() > 0);
             const QRect cell = grid->visualRect(grid->model()->index(0, 4));
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
         }),
         .exit = Choose("Exit")},
        {.window = "Select new Combi location",
         .open = nullptr,
         .from = "Combination arranger",
         .act = Press("CNpr"),
         .exit = Press("cmdCancel")},
        {.window = "Combination defaults",
         .open =
             [](AppState& s) {
                 s.hooks.ShowCombinationDefaults(s, CombinationSendRig::Bundle());
             },
         .from = "Combination library",
         .act = Then(addCurrent, Press("! Audit Combination with  Programs")),
         .exit = Press("cmdOK_0")},
        {.window = "List transmit",
         .open = nullptr,
         .from = "Combination mode",
         .act = Choose("Midi/Transmit/Channel/All Channels"),
         .exit = Press("Command1")},
        {.window = "Sequencer key zones",
         .open = [](AppState& s) { s.hooks.ShowSequencerKeyZones(s); },
         .from = "Sequencer mode",
         .act = Press("Keyboard Zones")},
        {.window = "Sequencer velocity zones",
         .open = [](AppState& s) { s.hooks.ShowSequencerVelocityZones(s); },
         .from = "Sequencer mode",
         .act = Press("Velocity Zones")},
        {.window = "Sequencer flow",
         .open = InMode(ModeSequencer, &Hooks::ShowSequencerFlowWindow),
         .from = "Sequencer mode",
         .act = Choose("Display/Signal Flow")},
        {.window = "Sequencer mixer",
         .open = InMode(ModeSequencer, &Hooks::ShowSequencerMixerWindow),
         .from = "Sequencer mode",
         .act = Choose("Display/Mixer")},
        {.window = "Song select",
         .open = [](AppState& s) { s.hooks.OpenSongSelect(s); },
         .from = "Sequencer mode",
         .act = Press("Select"),
         .exit = Press("Command3")},
        {.window = "Song receive",
         .open = nullptr,
         .from = "Sequencer mode",
         .act = Choose("Midi/Receive Sequence Data")},
        {.window = "Help",
         .open = [](AppState& s) { s.hooks.ShowHelpPage(s, "index"); },
         .act = Choose("Help/Keyboard Assignment"),
         .esc = false},
        {.window = "Receive",
         .open = [](AppState& s) { s.hooks.ShowReceiveWindow(s, 35); },
         .act = Choose("Midi/Receive All Data")},
        {.window = "Transmit",
         .open = [](AppState& s) { s.hooks.ShowTransmitWindow(s, 35); },
         .act = Choose("Midi/Transmit All Data")},
        {.window = "Write",
         .open = [](AppState& s) { s.hooks.ShowWriteWindow(s); },
         .modal = true,
         .act = Press("Write"),
         .exit = Press("Command1")},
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

inline const Opening& OpeningOf(const char* window) {
    for (const Opening& opening : Openings())
        if (std::strcmp(opening.window, window) == 0) return opening;
    qFatal("no window %s in the table", window);
}

// The windows of `opened` that the row shows: those of its class, where it names one.
inline std::vector<QWidget*> OfKind(const Opening& opening, const std::vector<QWidget*>& opened) {
    std::vector<QWidget*> found;
    for (QWidget* window : opened)
        if (!opening.kind || window->inherits(opening.kind)) found.push_back(window);
    return found;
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

    // The window whose control opens the row's window, opened itself through its own opener:
    // the main window, the mode window it holds, or a window of its own; null when it did not
    // open.
    QWidget* OpenerOf(const Opening& opening) {
        if (!opening.from) return main;
        const Opening& from = OpeningOf(opening.from);
        QWidget* opener = OpenerOf(from);
        if (!opener) return nullptr;
        const std::vector<QWidget*> opened = Open(from, opener);
        if (from.held) return HeldModeWindow(main);
        return opened.empty() ? nullptr : opened.front();
    }
    // The row's act in its opener; the windows of the row it shows.
    std::vector<QWidget*> Open(const Opening& opening, QWidget* opener) {
        // A musician's click in a window makes it the active window first. On X11 the window
        // manager's word that it did counts too: Qt may miss a focus given while the window
        // manager holds the keys.
        QWidget* frame = opener->window();
        x11::ActivateAsAClick(frame);
        const auto active = [frame] {
            return QApplication::activeWindow() == frame ||
                   (x11::X() && x11::Property(x11::Root(), "_NET_ACTIVE_WINDOW") ==
                                    std::vector<uint32_t>{x11::Id(frame)});
        };
        if (!QTest::qWaitFor(active)) {
            const QByteArray what = QByteArray(opening.window) + ": its opener " +
                                    frame->metaObject()->className() + " never became active";
            QTest::qFail(what.constData(), __FILE__, __LINE__);
            return {};
        }
        const std::set<QWidget*> before = ShownWindows();
        opening.act(opener);
        QApplication::processEvents();
        std::vector<QWidget*> opened;
        for (QWidget* window : ShownWindows())
            if (!before.count(window)) opened.push_back(window);
        return OfKind(opening, opened);
    }

    ProgramBankRig rig;
    std::unique_ptr<WindowShell> shell;
    std::unique_ptr<SystemWiring> wiring;
    QTimer closer;
    Qmain* main = nullptr;
    bool looking = false;
};

}  // namespace qorvane::window_tests
