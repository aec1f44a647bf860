// Every window the program has, opened through its real hook on a 1366x768 screen: each opens
// wholly inside the screen's available area, owned by the main window or by its opener, and each
// shortcut its menus show runs that entry, and no entry of another window, when pressed there.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <set>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/model/initial_records.h"
#include "core/ui/key_router.h"
#include "core/ui/main_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/window_placement.h"
#include "core/ui/window_shell.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/combination_send_rig.h"
#include "support/program_bank_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using qorvane::window_tests::UseSmallScreen;

namespace {

struct Opening {
    const char* window;
    std::function<void(AppState&)> open;
    bool modal = false;
};

// A window of a mode's editor, opened with its mode in force.
std::function<void(AppState&)> InMode(int mode, std::function<void(AppState&)> Hooks::*hook) {
    return [mode, hook](AppState& s) {
        s.CurrentMode = mode;
        (s.hooks.*hook)(s);
    };
}

const std::vector<Opening>& Openings() {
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

std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip)
            shown.insert(widget);
    return shown;
}

// The mode window held inside the main window's area, when one is shown.
QWidget* HeldModeWindow(Qmain& main) {
    for (QWidget* widget : main.findChildren<QWidget*>())
        if (!widget->isWindow() && widget->isVisible() && KeyWindow(widget) == widget)
            return widget;
    return nullptr;
}

bool OwnedByMain(QWidget* window, Qmain& main) {
    for (QWindow* owner = window->windowHandle(); owner != nullptr;
         owner = owner->transientParent())
        if (owner == main.windowHandle()) return true;
    return false;
}

// The entries of the window's own menus that show a shortcut.
void EntriesShowingKeys(const QList<QAction*>& entries, QList<QAction*>& found) {
    for (QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible()) continue;
        if (entry->menu()) {
            EntriesShowingKeys(entry->menu()->actions(), found);
        } else if (entry->text().contains(QLatin1Char('\t')) || !entry->shortcut().isEmpty()) {
            found << entry;
        }
    }
}

QList<QAction*> EntriesShowingKeys(QWidget* window) {
    QList<QAction*> found;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (KeyWindow(bar) == window) EntriesShowingKeys(bar->actions(), found);
    return found;
}

QKeyCombination ShownKey(const QAction& entry) {
    if (!entry.shortcut().isEmpty()) return entry.shortcut()[0];
    const QString text = entry.text().section(QLatin1Char('\t'), 1).trimmed();
    const QKeySequence key(text, QKeySequence::PortableText);
    return key.isEmpty() ? QKeyCombination() : key[0];
}

}  // namespace

class EveryWindowTest : public QObject {
    Q_OBJECT
  public:
    static void initMain() { UseSmallScreen(); }

  private slots:
    void init() {
        rig = std::make_unique<ProgramBankRig>();
        AppState& s = rig->state;
        // Windows that keep files (the joystick panel's joycnt.ini) keep them out of the way.
        s.ProgramFolder = folder.path().toStdString();
        SetCurrentSong(s, MakeDefaultSong());
        shell = std::make_unique<WindowShell>(s);
        wiring = std::make_unique<SystemWiring>(s, *shell);
        s.hooks.LoadMainWindow(s);
        s.hooks.ShowMainWindow(s);
        main = shell->MainWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // The MIDI set-up window opens by itself the first time: each row starts from the main
        // window alone.
        for (QWidget* window : ShownWindows())
            if (window != main) window->hide();
        // Nothing a window opens on its own (a file dialog, a message) may hold the test up.
        closer = std::make_unique<QTimer>();
        QObject::connect(closer.get(), &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || checkingModal) return;
            const QByteArray kind = modal->metaObject()->className();
            if (kind == "QFileDialog" || kind == "Mesx" || kind == "MsOK") modal->close();
        });
        closer->start(200);
    }
    void cleanup() {
        closer.reset();
        wiring.reset();
        shell.reset();
        rig.reset();
    }

    void everyWindowOpensOnScreenOwnedAndAnswersItsMenuKeys_data() {
        QTest::addColumn<int>("row");
        for (size_t row = 0; row < Openings().size(); ++row)
            QTest::newRow(Openings()[row].window) << int(row);
    }
    void everyWindowOpensOnScreenOwnedAndAnswersItsMenuKeys() {
        QFETCH(int, row);
        const Opening& opening = Openings()[size_t(row)];
        AppState& s = rig->state;
        const QRect area = AvailableArea(main);
        QCOMPARE(area.size(), QSize(1366, 768));
        const std::set<QWidget*> before = ShownWindows();

        if (opening.modal) {
            // A modal window is looked at while it waits for its answer.
            bool looked = false;
            QTimer::singleShot(0, [&] {
                checkingModal = true;
                QWidget* window = QApplication::activeModalWidget();
                QVERIFY(window);
                QVERIFY2(area.contains(window->frameGeometry()), opening.window);
                QVERIFY2(OwnedByMain(window, *main), opening.window);
                looked = true;
                checkingModal = false;
                window->close();
            });
            opening.open(s);
            QVERIFY(looked);
            return;
        }
        opening.open(s);
        QApplication::processEvents();

        std::vector<QWidget*> opened;
        for (QWidget* window : ShownWindows())
            if (!before.count(window)) opened.push_back(window);
        if (QWidget* held = HeldModeWindow(*main)) {
            // A mode window fills the main window's area: the toolbar above and the piano below
            // stay in view, and the main window stays on the screen around it.
            QVERIFY(area.contains(main->frameGeometry()));
            QVERIFY(main->Piano()->isVisible());
            // (A mode window larger than the area scrolls in it: what is seen of it counts.)
            const QRect seen = held->visibleRegion().boundingRect();
            const QRect inMain(held->mapTo(main, seen.topLeft()), seen.size());
            QVERIFY(inMain.bottom() < main->Piano()->mapTo(main, QPoint(0, 0)).y());
            QVERIFY(main->findChild<QToolBar*>()->isVisible());
            opened.push_back(held);
        }
        QVERIFY2(!opened.empty(), opening.window);

        for (QWidget* window : opened) {
            const QByteArray name =
                QByteArray(opening.window) + " / " + window->metaObject()->className();
            if (window->isWindow()) {
                QVERIFY2(area.contains(window->frameGeometry()), name.constData());
                QVERIFY2(OwnedByMain(window, *main), name.constData());
            }
            window->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window->window()));

            const QList<QAction*> mainEntries = EntriesShowingKeys(main);
            for (QAction* entry : EntriesShowingKeys(window)) {
                const QKeyCombination key = ShownKey(*entry);
                QVERIFY2(key.key() != Qt::Key_unknown && key.key() != 0,
                         (name + " " + entry->text().toUtf8()).constData());
                // The entry is watched, not run: what it does is its own window's test.
                QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
                QSignalSpy ran(entry, &QAction::triggered);
                std::vector<std::unique_ptr<QSignalSpy>> others;
                for (QAction* other : mainEntries)
                    if (other != entry) {
                        QObject::disconnect(other, &QAction::triggered, nullptr, nullptr);
                        others.push_back(std::make_unique<QSignalSpy>(other, &QAction::triggered));
                    }
                QTest::keyClick(window, key.key(), key.keyboardModifiers());
                QVERIFY2(ran.count() == (entry->isEnabled() ? 1 : 0),
                         (name + " " + entry->text().toUtf8()).constData());
                for (const auto& other : others)
                    QVERIFY2(other->isEmpty(), (name + " " + entry->text().toUtf8()).constData());
            }
        }
    }

  private:
    QTemporaryDir folder;
    std::unique_ptr<ProgramBankRig> rig;
    std::unique_ptr<WindowShell> shell;
    std::unique_ptr<SystemWiring> wiring;
    std::unique_ptr<QTimer> closer;
    Qmain* main = nullptr;
    static inline bool checkingModal = false;
};

QTEST_MAIN(EveryWindowTest)
#include "every_window_test.moc"
