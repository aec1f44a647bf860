// Every window the program has, opened through its real hook on a 1366x768 screen: each opens
// wholly inside the screen's available area, owned by the main window or by its opener, and each
// shortcut its menus show runs that entry, and no entry of another window, when pressed there,
// whatever control has the focus.
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextEdit>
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

using namespace qorvane;

namespace {

// The offscreen screen of a small laptop, set before the application starts. The file is this
// process's own: the other window tests of the subsystem run in parallel from the same program.
void UseSmallScreen() {
    static QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qorvane-screen-XXXXXX.json"));
    if (file.open()) {
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                       "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toUtf8());
}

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
    for (QWidget* menus : WindowMenus(window)) EntriesShowingKeys(menus->actions(), found);
    return found;
}

QKeyCombination ShownKey(const QAction& entry) {
    if (!entry.shortcut().isEmpty()) return entry.shortcut()[0];
    const QString text = entry.text().section(QLatin1Char('\t'), 1).trimmed();
    const QKeySequence key(text, QKeySequence::PortableText);
    return key.isEmpty() ? QKeyCombination() : key[0];
}

// The controls a key may be pressed in: the window itself and the first shown, enabled control of
// each kind that takes the focus.
std::vector<QWidget*> Targets(QWidget* window) {
    std::vector<QWidget*> targets{window};
    std::set<QByteArray> kinds;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
            !control->isEnabled() || control->focusProxy() || KeyWindow(control) != window)
            continue;
        if (kinds.insert(control->metaObject()->className()).second) targets.push_back(control);
    }
    return targets;
}

// A text box keeps the keys it edits with.
bool KeepsKey(QWidget* control, QKeyCombination key) {
    const bool textBox = qobject_cast<QLineEdit*>(control) ||
                         qobject_cast<QAbstractSpinBox*>(control) ||
                         qobject_cast<QTextEdit*>(control) ||
                         qobject_cast<QPlainTextEdit*>(control) ||
                         (qobject_cast<QComboBox*>(control) &&
                          static_cast<QComboBox*>(control)->isEditable());
    if (!textBox) return false;
    const QKeyEvent pressed(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete})
        if (pressed.matches(edit)) return true;
    return false;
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
            CheckMenuKeys(window, name);
            if (QTest::currentTestFailed()) return;
        }
    }

  private:
    // Each shortcut a menu of the window shows, pressed with the window itself and with one
    // control of each kind in it holding the focus, runs that entry (nothing while it is
    // disabled) and no other entry. In a mode window held inside the main window the main
    // window's keys act too, where the mode window shows no entry of its own for them, and the
    // mode window's keys act in the main window around it.
    void CheckMenuKeys(QWidget* window, const QByteArray& name) {
        const bool held = !window->isWindow();
        const QList<QAction*> ownEntries = EntriesShowingKeys(window);
        QList<QAction*> entries = ownEntries;
        QList<QAction*> allEntries = ownEntries;
        std::vector<QWidget*> targets = Targets(window);
        std::set<int> shown;
        for (QAction* entry : ownEntries) shown.insert(ShownKey(*entry).toCombined());
        for (QAction* entry : EntriesShowingKeys(main)) {
            if (window == main) break;
            allEntries << entry;
            if (held && !shown.count(ShownKey(*entry).toCombined())) entries << entry;
        }
        if (held) {
            // The main window around it: itself and a control of its own.
            targets.push_back(main->Piano()->MidS());
            targets.push_back(main);
        }
        // The entries are watched, not run: what each does is its own window's test.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QAction* entry : allEntries) {
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            spies.push_back(std::make_unique<QSignalSpy>(entry, &QAction::triggered));
        }
        QStringList failures;
        for (QWidget* target : targets) {
            for (QAction* entry : entries) {
                const QKeyCombination key = ShownKey(*entry);
                QVERIFY2(key.key() != Qt::Key_unknown && key.key() != 0,
                         (name + " " + entry->text().toUtf8()).constData());
                if (!target->isVisible()) continue;
                if (target != target->window()) target->setFocus();
                QTest::keyClick(target, key.key(), key.keyboardModifiers());
                const bool expected = entry->isEnabled() && !KeepsKey(target, key);
                for (qsizetype i = 0; i < allEntries.size(); ++i) {
                    const int want = allEntries[i] == entry && expected ? 1 : 0;
                    if (spies[size_t(i)]->count() != want)
                        failures << QStringLiteral("%1 in %2: %3 ran %4 times")
                                        .arg(QKeySequence(key).toString(),
                                             target->metaObject()->className() +
                                                 (":" + target->objectName()),
                                             allEntries[i]->text())
                                        .arg(spies[size_t(i)]->count());
                    spies[size_t(i)]->clear();
                }
            }
        }
        QVERIFY2(failures.isEmpty(), (name + "\n" + failures.join("\n").toUtf8()).constData());
    }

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
