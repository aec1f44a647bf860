/*
 * Drives a real main window with synthetic keys, clicks, drops and incoming messages, and compares
 * what comes out. What the window sends lands in an in-memory transport, and the windows it would
 * open are replaced by hooks that write a line to a list. Each test gets a new application state,
 * recorder and window, built in that order because the window works on a state whose hooks and
 * transport lead into the recorder. Tests that count messages empty the recorder first, so that
 * only the action under test is measured.
 */
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QtTest>

#include "app/app_state.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/model/model_setup.h"
#include "core/ui/main_window.h"
#include "core/ui/menus_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "support/file_dialog_answers.h"
#include "support/in_memory_transport.h"
#include "support/temp_folder.h"

using namespace qorvane;

// Named, not anonymous: the test class holds one, and a class that the other test files joined
// into its unit see must hold no type of this file's alone.
namespace main_window_controls_test {

// Records what the main window sends to the instrument and opens through the hooks.
struct Recorder {
    // The application state keeps a plain pointer to this transport, so the recorder has to
    // outlive the state's use of it.
    InMemoryTransport transport;
    QStringList calls;

    // The hooks capture this recorder by address, so it must not be moved or destroyed while the
    // state can still call them.
    void Attach(AppState& state) {
        std::string error;
        transport.OpenOutput(0, error);
        state.link.Transport = &transport;
        // The three mode hooks share one recording function. A "show mode 0" line therefore tells
        // the mode passed, not which of the three hooks ran.
        for (auto* hook :
             {&state.hooks.ShowProgramModeWindow, &state.hooks.ShowCombinationModeWindow,
              &state.hooks.ShowSequencerModeWindow})
            *hook = [this](CoreState&, int m) { calls << QStringLiteral("show mode %1").arg(m); };
        state.hooks.ShowControllerPanel = [this](CoreState&) { calls << "CntCnt"; };
        state.hooks.ShowGlobalSettings = [this](CoreState&) { calls << "A_Cnt_Glb"; };
        state.hooks.OpenDroppedFile = [this](CoreState&, const std::string& path, int kind) {
            calls << QStringLiteral("dropped %1 %2").arg(QString::fromStdString(path)).arg(kind);
        };
    }
    // The short messages sent since the last call.
    std::vector<std::array<int, 3>> Take() {
        // Only three-byte messages are returned, but the whole record is cleared, System Exclusive
        // messages included. A test that checks those must read Sent() before calling this.
        std::vector<std::array<int, 3>> shorts;
        // GetByte counts from 1, so index 1 is the status byte.
        for (const Bytes& m : transport.Sent())
            if (m.size() == 3) shorts.push_back({GetByte(m, 1), GetByte(m, 2), GetByte(m, 3)});
        transport.ClearSent();
        return shorts;
    }
};

}  // namespace main_window_controls_test

namespace {

// A window with shortcuts of its own, as the mode windows have.
class ProgramLikeWindow : public QWidget, public ShortcutWindow {
  public:
    int RouterId() const override { return 3; }
    // Keeps the raw key numbers in order, so a test can see what the window was handed after a
    // shortcut.
    void MENUSHORT(int key) override { keys << key; }
    QList<int> keys;
};

// Compares the caption exactly, ampersand included: "E&xit" finds the entry and "Exit" does not.
// The result is null when nothing matches.
QAction* Entry(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

// Looks through hidden menus as well, which is how the model menu can be found and then checked
// for being hidden.
QMenu* TopMenu(Qmain& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

}  // namespace

class MainWindowControlsTest : public QObject {
    Q_OBJECT
  private:
    // The window refers to the state and the state refers to the recorder; init() and cleanup()
    // build and destroy them to suit those links.
    std::unique_ptr<AppState> app;
    std::unique_ptr<main_window_controls_test::Recorder> recorder;
    std::unique_ptr<Qmain> window;

  private slots:
    // Qt Test runs this before each test function, so no mode, channel or octave is carried from
    // one test to the next.
    void init() {
        app = std::make_unique<AppState>();
        SetUpModel(*app, "99");
        app->settings.PianoVelocity = 100;  // as every start sets it
        recorder = std::make_unique<main_window_controls_test::Recorder>();
        // The hooks go in before the window exists, because the entries that depend on them are
        // enabled according to what is set by then. Global Settings is enabled in this way without
        // a further update.
        recorder->Attach(*app);
        window = std::make_unique<Qmain>(*app);
        window->show();
        window->activateWindow();
        // Simulated shortcuts depend on which window is active, and activation is asynchronous, so
        // the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes first because it uses the state. The recorder goes last because the state's
    // hooks and transport pointer lead into it.
    void cleanup() {
        window.reset();
        app.reset();
        recorder.reset();
    }

    void menuTreeAndAccelerators() {
        // The menus are flattened into one list: a title as it stands, then its entries indented
        // by two spaces, each followed by its shortcut if it has one. Order matters in the
        // comparison.
        QStringList tree;
        for (QAction* top : window->menuBar()->actions()) {
            // Only the visibility of a whole menu is checked here; a hidden entry inside a visible
            // menu would still be listed.
            if (!top->isVisible()) continue;
            tree << top->text();
            for (QAction* action : top->menu()->actions()) {
                if (action->isSeparator()) continue;
                // The portable form spells shortcuts alike on every platform, where the native
                // form may use symbols.
                QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
                tree << QStringLiteral("  ") + action->text() +
                            (shortcut.isEmpty() ? QString() : QStringLiteral("  ") + shortcut);
            }
        }
        const QStringList expected = {"&File",
                                      "  &Load All Dirodu Data  Ctrl+L",
                                      "  &Save All Dirodu Data  Ctrl+S",
                                      "  &Dirodu Banks Manager  Ctrl+B",
                                      "  &RIV Ezidivi  Ctrl+W",
                                      "  P&atch Viewer",
                                      "  E&xit  Ctrl+Q",
                                      "&Mode",
                                      "  &PROGRAM  F3",
                                      "  &COMBINATION  F4",
                                      "  &SEQUENCER  F5",
                                      "M&idi",
                                      "  &Midi Setup  F2",
                                      "  &Global Settings  Ctrl+G",
                                      "  &Receive All Data",
                                      "  &Transmit All Data",
                                      "&Options",
                                      "  OFF-LINE Editing",
                                      "&Tools",
                                      "  &V-Piano  F6",
                                      "  &Dirodu CC  Ctrl+F6",
                                      "  CC &Joystick  Shift+F6",
                                      "  CC &Mixer",
                                      "&Help",
                                      "  &Help Contents  F1",
                                      "  On-Line Tutorial",
                                      "  Keyboard Assignment",
                                      "  Help Tips ON/OFF",
                                      "  Ver. "};
        QCOMPARE(tree, expected);

        // The model menu exists but the DU variant hides it.
        QMenu* models = TopMenu(*window, "Synth Mo&del");
        QVERIFY(models != nullptr);
        // A menu's place in the bar is shown or hidden through its menu action, the same object
        // whose visibility the loop above tests.
        QVERIFY(!models->menuAction()->isVisible());
        QCOMPARE(models->actions().size(), 6);

        QStringList buttons;
        // Buttons are compared by object name, the name by which the other tests look them up, so
        // renaming one affects those tests too.
        for (QAction* action : window->findChild<QToolBar*>("Toolbar1")->actions())
            buttons << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        QCOMPARE(buttons, (QStringList{"|", "PRGmode", "CMBmode", "SEQmode", "|", "Open", "Save",
                                       "|", "GETdump", "SENDdump", "|", "Write", "|", "globalPL",
                                       "midisetPL", "|", "joystick", "piano"}));
    }

    void entriesWaitForTheirWindows() {
        QMenu* file = TopMenu(*window, "&File");
        QMenu* midi = TopMenu(*window, "M&idi");
        // The recorder sets no hook for the bank manager or the MIDI setup, so both entries start
        // disabled. Global Settings has its hook from Attach(), and Exit is enabled without one.
        QVERIFY(!Entry(file, "&Dirodu Banks Manager")->isEnabled());
        QVERIFY(!Entry(midi, "&Midi Setup")->isEnabled());
        QVERIFY(Entry(midi, "&Global Settings")->isEnabled());
        QVERIFY(Entry(file, "E&xit")->isEnabled());
        QVERIFY(!window->findChild<QAction*>("midisetPL")->isEnabled());
        app->hooks.ShowMidiSetupWindow = [](CoreState&) {};
        // Setting a hook does not tell the window anything, so the entries are worked out again on
        // request. The toolbar button follows the same rule as its menu entry.
        window->UpdateEntryAvailability();
        QVERIFY(Entry(midi, "&Midi Setup")->isEnabled());
        QVERIFY(window->findChild<QAction*>("midisetPL")->isEnabled());
    }

    void modesWithoutAWindowCannotBeChosen() {
        app->CurrentMode = ModeProgramPlay;
        // Emptying the hooks after the window was built makes these two modes unavailable, while
        // the Program hook stays in place for contrast.
        app->hooks.ShowCombinationModeWindow = nullptr;
        app->hooks.ShowSequencerModeWindow = nullptr;
        window->UpdateEntryAvailability();
        QMenu* mode = TopMenu(*window, "&Mode");
        QVERIFY(Entry(mode, "&PROGRAM")->isEnabled());
        QVERIFY(window->findChild<QAction*>("PRGmode")->isEnabled());
        for (const char* caption : {"&COMBINATION", "&SEQUENCER"})
            QVERIFY(!Entry(mode, caption)->isEnabled());
        for (const char* button : {"CMBmode", "SEQmode"})
            QVERIFY(!window->findChild<QAction*>(button)->isEnabled());
        // F4 and F5 reach the mode switch through the keyboard player too: nothing happens.
        QTest::keyClick(window.get(), Qt::Key_F4);
        QTest::keyClick(window.get(), Qt::Key_F5);
        // The mode, the transport and the hook list are all checked, since a half-done switch
        // could leave a trace in just one of them.
        QCOMPARE(app->CurrentMode, int(ModeProgramPlay));
        QVERIFY(recorder->transport.Sent().empty());
        QVERIFY(recorder->calls.isEmpty());
    }

    void pianoKeyClickUsesTheSlidersChannelAndVelocity() {
        VPiano* piano = window->Piano();
        // The channel slider counts from 0: value 2 is shown as "Ch. 3" and gives the status bytes
        // 0x92 for note on and 0x82 for note off.
        piano->MidS()->SetValue(2);
        piano->VolS()->SetValue(90);
        QCOMPARE(piano->MidP()->text(), QStringLiteral("Ch. 3"));
        QCOMPARE(piano->VolP()->text(), QStringLiteral("90"));
        PianoKeyboard* keys = piano->PianoG();
        // A white key is hit below the black keys.
        auto at = [keys](int note) {
            // The point lies in the middle of the key and 6 pixels above its lower edge. For a
            // black key that is still inside the key itself.
            QRectF key = keys->KeyRect(note);
            return QPointF(key.center().x(), key.bottom() - 6).toPoint();
        };
        // The geometry is confirmed first, so that a wrong note in the later checks cannot come
        // from a badly aimed click.
        QCOMPARE(keys->NoteAt(at(60)), 60);
        QCOMPARE(keys->NoteAt(at(61)), 61);

        QTest::mousePress(keys, Qt::LeftButton, {}, at(60));
        QCOMPARE(recorder->Take(), (std::vector<std::array<int, 3>>{{0x92, 60, 90}}));
        QVERIFY(keys->KeyBorder(60));
        QCOMPARE(window->StatA()->text(), QStringLiteral(" Key: C4"));
        QTest::mouseRelease(keys, Qt::LeftButton, {}, at(60));
        QCOMPARE(recorder->Take(), (std::vector<std::array<int, 3>>{{0x82, 60, 0}}));
        QVERIFY(!keys->KeyBorder(60));

        // Sliding over the keys adds notes; all of them sound until the button is released.
        QTest::mousePress(keys, Qt::LeftButton, {}, at(60));
        // A move of two pixels stays on key 60 and sends nothing. Going on to 62 and back to 60
        // starts two more notes, so 60 is started twice. The release sends one note off for each
        // start, in the same order: 60, 62, 60.
        QTest::mouseMove(keys, at(60) + QPoint(0, 2));
        QTest::mouseMove(keys, at(62));
        QTest::mouseMove(keys, at(60));
        QTest::mouseRelease(keys, Qt::LeftButton, {}, at(60));
        QCOMPARE(recorder->Take(), (std::vector<std::array<int, 3>>{{0x92, 60, 90},
                                                                    {0x92, 62, 90},
                                                                    {0x92, 60, 90},
                                                                    {0x82, 60, 0},
                                                                    {0x82, 62, 0},
                                                                    {0x82, 60, 0}}));
    }

    void pianoPopupChoosesThePlayMode() {
        QMenu* chords = window->Menus().Menu(PopupMenuKind::ShowPiano);
        QTest::mouseClick(window->Piano()->PiLab(), Qt::LeftButton);
        QVERIFY(chords->isVisible());
        // The popup is hidden again so that the next check can tell whether the click on the
        // channel label opened it.
        chords->hide();
        QTest::mouseClick(window->Piano()->MidP(), Qt::LeftButton);
        QVERIFY(!chords->isVisible());
        // Choosing entry 6 changes both the player's mode and the label, without the popup being
        // opened.
        window->Menus().Choose(PopupMenuKind::ShowPiano, 6);
        QCOMPARE(window->Player().PianoPlayMode, 6);
        QCOMPARE(window->Piano()->PiLab()->text(), QStringLiteral("Minor 7"));
        // A chord sounds on the key pressed and is released with the button.
        PianoKeyboard* keys = window->Piano()->PianoG();
        QPoint c3 =
            QPointF(keys->KeyRect(48).center().x(), keys->KeyRect(48).bottom() - 6).toPoint();
        // Chord notes are added upwards from the pressed key: 48, then 48+3, 48+7 and 48+10, which
        // gives 51, 55 and 58. The small move after the press must not start the chord again.
        QTest::mousePress(keys, Qt::LeftButton, {}, c3);
        QTest::mouseMove(keys, c3 + QPoint(0, 2));
        QCOMPARE(recorder->Take(),
                 (std::vector<std::array<int, 3>>{
                     {0x90, 48, 100}, {0x90, 51, 100}, {0x90, 55, 100}, {0x90, 58, 100}}));
        QTest::mouseRelease(keys, Qt::LeftButton, {}, c3);
        // Four messages answer the four notes started, so none of the chord is left sounding.
        QCOMPARE(recorder->Take().size(), size_t(4));
        window->Menus().Choose(PopupMenuKind::ShowPiano, 0);
        QCOMPARE(window->Piano()->PiLab()->text(), QStringLiteral("Key"));
    }

    void computerKeyboardPlaysAndSilences() {
        QTest::keyPress(window.get(), Qt::Key_X);
        QTest::keyPress(window.get(), Qt::Key_X);  // a held key repeats: no second note
        QTest::keyRelease(window.get(), Qt::Key_X);
        // The two presses and one release give one note on and one note off. The velocity 100
        // comes from the setting made in init().
        QCOMPARE(recorder->Take(),
                 (std::vector<std::array<int, 3>>{{0x90, 48, 100}, {0x80, 48, 0}}));
        QCOMPARE(window->StatA()->text(), QStringLiteral("Play Chn: 1 Key: C3 Vel: 100"));

        QTest::keyClick(window.get(), Qt::Key_Y);  // octave 3
        QCOMPARE(window->Player().PianoBaseNote, 60);
        QCOMPARE(window->StatA()->text(), QStringLiteral("Octave 3"));
        // With the base note at 60, the apostrophe key plays 75, fifteen semitones above it, and Z
        // plays 59, one below it.
        QTest::keyClick(window.get(), Qt::Key_Apostrophe);
        QTest::keyClick(window.get(), Qt::Key_Z);
        QCOMPARE(recorder->Take(),
                 (std::vector<std::array<int, 3>>{
                     {0x90, 75, 100}, {0x80, 75, 0}, {0x90, 59, 100}, {0x80, 59, 0}}));

        QTest::keyClick(window.get(), Qt::Key_Asterisk, Qt::KeypadModifier);  // channel up
        QCOMPARE(window->Piano()->MidS()->Value(), 1);
        // Space silences all sixteen channels, not just the one chosen with the keypad.
        QTest::keyClick(window.get(), Qt::Key_Space);
        auto sent = recorder->Take();
        // The count is checked before the loop, which indexes the list; a failed comparison leaves
        // the function first.
        QCOMPARE(sent.size(), size_t(16));
        // Controller 0x7B is All Notes Off in the MIDI standard, sent once per channel from 0xB0
        // to 0xBF.
        for (int channel = 0; channel < 16; ++channel)
            QCOMPARE(sent[size_t(channel)], (std::array<int, 3>{0xB0 + channel, 0x7B, 0}));
    }

    void shortcutsReachTheActiveWindowsMenuShort() {
        ProgramLikeWindow program;
        program.show();
        program.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program));
        // One stroke has two effects: the main window's entry runs its hook, and the active window
        // receives the key's code in MENUSHORT. Ctrl+G below does the same with the letter G.
        QTest::keyClick(&program, Qt::Key_F6, Qt::ControlModifier);
        QCOMPARE(recorder->calls, QStringList{"CntCnt"});
        QCOMPARE(program.keys, QList<int>{117});  // arrives as the letter u
        QTest::keyClick(&program, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(recorder->calls.last(), QStringLiteral("A_Cnt_Glb"));
        QCOMPARE(program.keys.last(), int('G'));
        // Plain keys play in every window, and the function keys work there.
        QTest::keyClick(&program, Qt::Key_X);
        // Two messages are the note on and the note off of a single click.
        QCOMPARE(recorder->Take().size(), size_t(2));
        QTest::keyClick(&program, Qt::Key_F4);
        QCOMPARE(app->CurrentMode, int(ModeCombinationPlay));

        // The main window's sliders pass no window id; the main window itself passes its own.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->Piano()->MidS()->setFocus();
        QCOMPARE(window->RouterIdFor(window->Piano()->MidS()), 0);
        QCOMPARE(window->RouterIdFor(nullptr), 1);
    }

    // Ctrl+S saves all data and Ctrl+L opens Load All, as the menu shows them and as in the
    // Program and Combination windows.
    void ctrlSSavesAllDataAndCtrlLLoadsIt() {
        TempFolder folder;
        app->hooks.ShowBankManager = [this](CoreState&, int document) {
            recorder->calls << QStringLiteral("bank manager %1").arg(document);
        };
        // The stub returns fixed bytes, so the file's content shows that the save went through
        // this hook and was written unchanged.
        app->hooks.BuildTrmFile = [](CoreState&, const SynthMemory&) { return Bytes("all data"); };
        QStringList titles;
        // One answer is supplied for one expected dialog, and each dialog's title is collected, so
        // the size of the list counts the dialogs opened.
        AnswerFileDialogs({QString::fromStdString(folder.File("all.tle"))}, &titles);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(folder.Get("all.tle"), Bytes("all data"));
        QVERIFY(recorder->calls.isEmpty());
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        // Loading goes to the bank manager with document 0 instead of a file dialog, so the number
        // of titles stays at 1.
        QCOMPARE(recorder->calls, QStringList{"bank manager 0"});
        QCOMPARE(titles.size(), 1);
    }

    void modeChangesAreSentAndReceivedOnesAreNot() {
        app->CurrentMode = ModeProgramPlay;
        // Channel 2 shows up in the third byte of the mode messages below: 0x30 + 2 = 0x32.
        SetGlobalChannel(*app, 2);
        QTest::keyClick(window.get(), Qt::Key_F4);  // the menu's accelerator
        QCOMPARE(app->CurrentMode, int(ModeCombinationPlay));
        // The whole record is compared, so the switch must send exactly this one message. Its
        // sixth byte, 0x00, is the same mode number that the show hook receives.
        QCOMPARE(recorder->transport.Sent(),
                 std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x32, 0x63, 0x4E, 0x00, 0xF7})});
        QCOMPARE(recorder->calls, QStringList{"show mode 0"});
        // Toolbar button, menu entry and tooltips are separate views of the mode and must all
        // follow it.
        QVERIFY(window->findChild<QAction*>("CMBmode")->isChecked());
        QVERIFY(!window->findChild<QAction*>("PRGmode")->isChecked());
        QVERIFY(Entry(TopMenu(*window, "&Mode"), "&COMBINATION")->isChecked());
        QCOMPARE(window->findChild<QAction*>("Open")->toolTip(),
                 QStringLiteral("Load Combi Bank from Disk"));

        // A click on the pressed button keeps it pressed and shows the window again.
        recorder->calls.clear();
        window->findChild<QAction*>("CMBmode")->trigger();
        QVERIFY(window->findChild<QAction*>("CMBmode")->isChecked());
        QCOMPARE(recorder->calls, QStringList{"show mode 0"});

        // The instrument switched: the system follows without answering.
        recorder->calls.clear();
        // The message from the user's own switch is dropped here; otherwise the check for an empty
        // record could not show that a received switch goes unanswered.
        recorder->transport.ClearSent();
        // The sixth byte is now 0x04, which becomes the sequencer mode and reaches the hook as
        // "show mode 4".
        ReceiveFromInstrument(*app, MakeBytes({0xF0, 0x42, 0x32, 0x63, 0x4E, 0x04, 0xF7}));
        QCOMPARE(app->CurrentMode, int(ModeSequencer));
        // The flag must be clear again once the message has been handled.
        QVERIFY(!app->RefreshInProgress);
        QCOMPARE(recorder->calls, QStringList{"show mode 4"});
        QVERIFY(recorder->transport.Sent().empty());
        QVERIFY(window->findChild<QAction*>("SEQmode")->isChecked());
        QCOMPARE(window->findChild<QAction*>("SENDdump")->toolTip(),
                 QStringLiteral("Dump Song Setup"));
    }

    void receivedChangesWaitForTheirQueueTimer() {
        QStringList applied;
        app->hooks.UpdateProgramVU = [&applied](CoreState&, const Bytes& body) {
            applied << QString::fromStdString(HexText(body));
        };
        QTimer* parTmr = window->QueueTimer(0);
        QCOMPARE(parTmr->objectName(), QStringLiteral("ParTmr"));
        QVERIFY(!parTmr->isActive());
        // Receiving only queues the change and starts the timer; the hook has not run when the
        // call returns.
        ReceiveFromInstrument(
            *app, BuildParameterChange(app->model.SysExHeader, ModeProgramEdit, 0, 9, {0, 4}));
        QVERIFY(parTmr->isActive());
        QVERIFY(applied.isEmpty());
        // The timeout signal cannot be emitted from outside QTimer, so it is invoked by name. The
        // connected code runs at once, without waiting for the interval.
        QMetaObject::invokeMethod(parTmr, "timeout");  // the tick, by hand
        // The queue held a single change, so the tick that applies it also stops the timer.
        QVERIFY(!parTmr->isActive());
        QCOMPARE(applied.size(), 1);
        // The change belongs to queue 0 alone; the next queue's timer is not running.
        QVERIFY(!window->QueueTimer(1)->isActive());
    }

    void offLineEntryFollowsTheFlag() {
        QMenu* options = TopMenu(*window, "&Options");
        QAction* offLine = Entry(options, "OFF-LINE Editing");
        offLine->trigger();
        QVERIFY(app->OffLineFlag);
        // The flag is changed behind the menu's back, so the entry's check mark is out of date
        // until the menu is about to open.
        app->OffLineFlag = false;
        // Emitting the signal by hand stands for opening the menu, the moment when the entry reads
        // the flag again.
        emit options->aboutToShow();
        QVERIFY(!offLine->isChecked());
    }

    void droppedFilesOpenOnlyTheFirst() {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/tmp/a.tle"), QUrl::fromLocalFile("/tmp/b.tle")});
        // The event keeps only a pointer to the MIME data, so the data has to live until the event
        // has been delivered.
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
        // Straight to the window: the application delivers drops only during a real drag.
        static_cast<QObject*>(window.get())->event(&drop);
        // Neither file is created by the test; the hook just records the path and the number it is
        // given.
        QCOMPARE(recorder->calls, QStringList{"dropped /tmp/a.tle 29"});
    }

    void exitShortcutLetterClosesTheWindowAndSilencesTheInstrument() {
        TempFolder folder;
        app->ProgramFolder = folder.path();
        // Clears what was sent before, so the sixteen messages counted below come from the exit
        // alone.
        recorder->Take();
        // The letter is passed in directly, so this covers the route through MENUSHORT and not the
        // menu's own Ctrl+Q accelerator.
        window->MENUSHORT('Q');
        QVERIFY(!window->isVisible());
        QVERIFY(app->shell.ExitStarted);
        auto sent = recorder->Take();
        QCOMPARE(sent.size(), size_t(16));
        // The last message is for the sixteenth channel: 0xB0 + 15 = 0xBF.
        QCOMPARE(sent.back(), (std::array<int, 3>{0xBF, 0x7B, 0}));
    }

    void channelAndVelocityLiveInTheSettings() {
        VPiano* piano = window->Piano();
        // Moving the slider writes the setting at once; there is no separate step to store it.
        piano->MidS()->SetValue(9);
        QCOMPARE(app->settings.KeyboardChannel, 9);
        // One press of keypad minus lowers the velocity by 5, from the 100 set in init() to 95.
        QTest::keyClick(window.get(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(app->settings.PianoVelocity, 95);
        QTest::keyClick(window.get(), Qt::Key_I);
        QCOMPARE(app->shell.PianoBaseNote, 84);
        // A window loaded later starts from them.
        Qmain other(*app);
        // The second window shares the state, not the first window's sliders, so the values can
        // only have come through the settings. It is destroyed at the end of the function, before
        // cleanup() removes the state.
        QCOMPARE(other.Piano()->MidS()->Value(), 9);
        QCOMPARE(other.Piano()->VolS()->Value(), 95);
    }
};

// The test class is declared in a source file, so the generated code for its Q_OBJECT macro has to
// be included after it, as done below.
QTEST_MAIN(MainWindowControlsTest)
#include "main_window_controls_test.moc"
