// The window table on a real X11 desktop (Xvfb at 1366x768 with a window manager, the desktop
// stage of scripts/test.sh, which runs a few windows a small screen strains at 1280x720 too), read
// from the X server's side, where the window manager's view of the windows shows. Each window is
// opened by the control a musician uses, in the window that offers it; it names that window as its
// owner (WM_TRANSIENT_FOR; the main window for the windows opened from the main window or the mode
// window it holds), its frame lies inside the work area, and a message box raised from it belongs
// to it and leaves it above the main window. Each way out it offers (its own exit, Esc, the title
// bar's close button) unmaps it and leaves the main window mapped; Esc in a window the table names
// as having no Esc exit leaves it open. On any platform but X11 the test skips.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "core/ui/file_dialog.h"
#include "core/ui/main_window.h"
#include "core/ui/message_windows.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/widgets/slider.h"
#include "drums_arp/arp_pattern_record.h"
#include "program/program_editor_state.h"
#include "support/file_dialog_answers.h"
#include "support/program_bank_rig.h"
#include "support/unwritable_folder.h"
#include "tools/drum_map_editor.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"
#include "window_tests/x11_view.h"

using namespace qorvane;
// Named one by one: in a build that joins test files, a whole namespace brought in here would
// meet the other files' helpers of the same names.
using qorvane::window_tests::AddOpeningRows;
using qorvane::window_tests::HeldModeWindow;
using qorvane::window_tests::Opening;
using qorvane::window_tests::Openings;
using qorvane::window_tests::ReachableSliders;
using qorvane::window_tests::SentModeChanges;
using qorvane::window_tests::ShownModeWindow;
using qorvane::window_tests::ShownWindows;
using qorvane::window_tests::WiredProgram;
using qorvane::window_tests::x11::X;
using qorvane::window_tests::x11::Root;
using qorvane::window_tests::x11::Id;
using qorvane::window_tests::x11::Atom;
using qorvane::window_tests::x11::Property;
using qorvane::window_tests::x11::WindowManagerRunning;
using qorvane::window_tests::x11::Mapped;
using qorvane::window_tests::x11::Frame;
using qorvane::window_tests::x11::WorkArea;
using qorvane::window_tests::x11::StackingPlace;
using qorvane::window_tests::x11::PressCloseBox;

namespace {

// ---- The program's side ----

// The windows shown now that were not before, top-level only.
std::vector<QWidget*> NewWindows(const std::set<QWidget*>& before) {
    std::vector<QWidget*> opened;
    for (QWidget* window : ShownWindows())
        if (!before.count(window)) opened.push_back(window);
    return opened;
}

// The whole of `w` shows on the screen: nothing around it in its window cuts it.
bool InView(QWidget* w) {
    const QRect whole(w->mapToGlobal(QPoint(0, 0)), w->size());
    QRect shown = whole & WorkArea();
    for (QWidget* p = w; !p->isWindow(); p = p->parentWidget())
        shown &= QRect(p->parentWidget()->mapToGlobal(QPoint(0, 0)), p->parentWidget()->size());
    return !whole.isEmpty() && shown == whole;
}

// A message sent to the instrument, named by its kind: "mode 6", "device inquiry".
QString Described(const Bytes& message) {
    if (message == BuildDeviceInquiry()) return QStringLiteral("device inquiry");
    if (message.size() < 6 || GetByte(message, 2) != 0x42) return QStringLiteral("other");
    switch (GetByte(message, 5)) {
        case SysExFunction::ModeChange:
            return QStringLiteral("mode %1").arg(GetByte(message, 6));
        case SysExFunction::ArpParameterChange:
            return QStringLiteral("arpeggio change");
        case SysExFunction::GlobalRequest:
            return QStringLiteral("global request");
        default:
            return QStringLiteral("function %1").arg(GetByte(message, 5), 2, 16, QLatin1Char('0'));
    }
}

}  // namespace

class DesktopWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 desktop with a window manager (the desktop stage)");
        QVERIFY(X());
        // The window manager may still be starting.
        QTRY_VERIFY2_WITH_TIMEOUT(WindowManagerRunning(), "no window manager", 10000);
    }

    void init() {
        program = std::make_unique<WiredProgram>(folder.path());
        main = program->main;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // A window that opened by itself is framed before it is hidden, and gone from the
        // screen before the row starts: hidden while the window manager still maps it, it may
        // stay unmapped when it is shown again.
        std::vector<QWidget*> others;
        for (QWidget* window : ShownWindows())
            if (window != main) others.push_back(window);
        for (QWidget* window : others)
            QTRY_VERIFY_WITH_TIMEOUT(Mapped(Id(window)) && Frame(Id(window)), 20000);
        program->ShowMainWindowAlone();
        for (QWidget* window : others) QTRY_VERIFY(!Mapped(Id(window)));
    }
    void cleanup() { program.reset(); }

    void everyWindowOpensFromItsOpenerOwnedOnScreenAndClosesByEachWayOut_data() {
        AddOpeningRows();
    }
    void everyWindowOpensFromItsOpenerOwnedOnScreenAndClosesByEachWayOut() {
        QFETCH(int, row);
        const Opening& opening = Openings()[size_t(row)];
        QWidget* opener = program->OpenerOf(opening);
        QVERIFY2(opener, opening.from);
        // A mode window is held inside the main window: windows it opens belong to the main
        // window.
        QWidget* owner = opener->isWindow() ? opener : main;

        if (opening.modal) {
            // The window waits for its answer inside the act: each way out is taken while it
            // waits, and one that does not close it is noted and the window closed.
            for (const char* exit : {"EXIT", "Esc", "close box"}) {
                if (std::strcmp(exit, "EXIT") == 0 && !opening.exit) continue;
                const QByteArray how = QByteArray(opening.window) + " " + exit;
                bool looked = false;
                bool closed = false;
                xcb_window_t id = 0;
                QTimer::singleShot(0, [&] {
                    program->looking = true;
                    QPointer<QWidget> window = QApplication::activeModalWidget();
                    if (window) {
                        OwnedAndOnScreen(window, owner, how);
                        looked = true;
                        id = Id(window);
                        TakeExit(window, opening, exit);
                        closed = QTest::qWaitFor([&] { return !window || !window->isVisible(); },
                                                 3000);
                        if (window) window->close();
                    }
                    program->looking = false;
                });
                opening.act(opener);
                QVERIFY2(looked, how.constData());
                QVERIFY2(closed, how.constData());
                QTRY_VERIFY2_WITH_TIMEOUT(!Mapped(id), how.constData(), 3000);
                QVERIFY2(Mapped(Id(main)), how.constData());
            }
            return;
        }

        std::vector<QWidget*> opened = program->Open(opening, opener);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(Mapped(Id(main)), opening.window);
        if (opening.held) {
            // The mode window fills the main window's area, and the main window stays on the
            // screen around it.
            QWidget* held = HeldModeWindow(main);
            QVERIFY2(held && held->inherits(opening.kind), opening.window);
            QCOMPARE(program->rig.state.CurrentMode, opening.mode);
            const QRect seen = held->visibleRegion().boundingRect();
            QVERIFY2(main->rect().contains(QRect(held->mapTo(main, seen.topLeft()), seen.size())),
                     opening.window);
            QTRY_VERIFY2(Frame(Id(main)) && WorkArea().contains(*Frame(Id(main))),
                         opening.window);
        } else {
            QCOMPARE(opened.size(), size_t(1));
        }
        QPointer<QWidget> window = opening.held ? HeldModeWindow(main) : opened.front();
        const QByteArray name =
            QByteArray(opening.window) + " / " + window->metaObject()->className();
        if (!opening.held) {
            OwnedAndOnScreen(window, owner, name);
            if (QTest::currentTestFailed()) return;
            MessageLeavesItAboveTheMainWindow(window, name);
            if (QTest::currentTestFailed()) return;
        }

        // Every way out of the window closes it and leaves the main window mapped; a held mode
        // window has only its own exit, and Esc in a window without an Esc exit leaves it open.
        for (const char* exit : {"EXIT", "Esc", "close box"}) {
            const QByteArray how = name + " " + exit;
            const bool isExit = std::strcmp(exit, "EXIT") == 0;
            const bool isEsc = std::strcmp(exit, "Esc") == 0;
            if (isExit && !opening.exit) continue;
            if (opening.held && !isExit) continue;
            if (!window || !window->isVisible()) {
                QVERIFY2(opener->isVisible(), how.constData());
                opened = program->Open(opening, opener);
                if (QTest::currentTestFailed()) return;
                window = opening.held ? HeldModeWindow(main)
                                      : (opened.size() == 1 ? opened.front() : nullptr);
                QVERIFY2(window, how.constData());
            }
            QWidget* frame = window->window();
            QTRY_VERIFY2(Mapped(Id(frame)), how.constData());
            const xcb_window_t id = Id(frame);
            TakeExit(window, opening, exit);
            if (QTest::currentTestFailed()) return;
            QApplication::processEvents();
            // A window unloaded on close is gone before it is opened again, as it is between a
            // musician's two commands.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (isEsc && !opening.esc) {
                QVERIFY2(window && window->isVisible() && Mapped(id),
                         (how + ": the table says it has no Esc exit").constData());
                qInfo("%s has no Esc exit", opening.window);
            } else if (opening.held) {
                QVERIFY2(!window || !window->isVisible(), how.constData());
            } else {
                QTRY_VERIFY2_WITH_TIMEOUT(!Mapped(id), how.constData(), 3000);
            }
            QVERIFY2(main->isVisible(), how.constData());
            QVERIFY2(Mapped(Id(main)), how.constData());
        }
        if (window) window->hide();
    }

    // The way in from the Program editor: Mode > PROGRAM > Edit, DRUM, EDIT opens Drum Kits over
    // the main window. Every way out goes back with the instrument in program edit again, told
    // once and last, also once the main window has the focus again. With an instrument that does
    // not answer, the kit request's window stays: it belongs to Drum Kits, above it, and goes
    // with it.
    void drumKitsOpenOverTheMainWindowAndLeaveItInProgramEdit_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("silent");
        for (const char* way : {"EXIT", "File > Exit", "close box"}) {
            QTest::newRow(way) << way << false;
            QTest::newRow(QByteArray(way) + ", silent instrument") << way << true;
        }
    }
    void drumKitsOpenOverTheMainWindowAndLeaveItInProgramEdit() {
        QFETCH(QString, way);
        QFETCH(bool, silent);
        AppState& s = program->rig.state;
        if (silent) program->rig.instrument.dropAnswers = 1000;
        s.hooks.ChangeMode(s, ModeProgramEdit);
        QApplication::processEvents();
        // The focus on a control of the editor, which it gets back with the main window.
        const std::vector<Slider*> sliders = ReachableSliders(ShownModeWindow(main), 1);
        QCOMPARE(sliders.size(), size_t(1));
        QTest::mouseClick(sliders[0], Qt::LeftButton, {}, sliders[0]->rect().center());
        auto* edit = main->findChild<QWidget*>(QStringLiteral("SSEdit"));
        QVERIFY(edit);
        edit->show();  // shown in DRUM mode
        const std::set<QWidget*> before = ShownWindows();
        program->rig.transport.ClearSent();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, 4));
        // The kit request's transfer window may open beside it.
        QWidget* kits = nullptr;
        for (QWidget* window : NewWindows(before))
            if (window->inherits("qorvane::BANKS_Drm")) kits = window;
        QVERIFY(kits);
        QTRY_VERIFY(Mapped(Id(kits)));
        QVERIFY(Mapped(Id(main)));
        OwnedAndOnScreen(kits, main, "Drum Kits");
        QTRY_VERIFY(kits->isActiveWindow());
        QTRY_VERIFY(!SentModeChanges(program->rig).empty() &&
                    SentModeChanges(program->rig).back() == ModeGlobal);
        QPointer<QWidget> request;
        for (QWidget* window : ShownWindows())
            if (window->inherits("qorvane::RPQ")) request = window;
        // Answered, it closes as the kit arrives.
        QTRY_VERIFY(!s.bulk.drumKitTransfer.SendTimer);
        if (!silent) program->rig.Pump();
        QCOMPARE(request && request->isVisible(), silent);
        const xcb_window_t requestId = request ? Id(request) : 0;
        if (silent) {
            OwnedAndOnScreen(request, kits, "Requesting Drum kit");
            QTRY_VERIFY(StackingPlace(requestId) > StackingPlace(Id(kits)));
        }

        program->rig.transport.ClearSent();
        if (way == "EXIT") {
            QTest::mouseClick(kits->findChild<QWidget*>(QStringLiteral("WinM2")), Qt::LeftButton,
                              {}, QPoint(4, 4));
        } else if (way == "File > Exit") {
            QTest::mouseClick(kits->findChild<QWidget*>(QStringLiteral("mnpFile0")),
                              Qt::LeftButton, {}, QPoint(4, 4));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* exit = kits->findChild<QAction*>(QStringLiteral("mnuExit"));
            QVERIFY(exit);
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
        } else {
            PressCloseBox(Id(kits));
        }
        QTRY_VERIFY(!kits->isVisible());
        QApplication::processEvents();
        QVERIFY(Mapped(Id(main)));
        if (silent) {
            QVERIFY(!request || !request->isVisible());
            QTRY_VERIFY(!Mapped(requestId));
        }
        QCOMPARE(s.CurrentMode, int(ModeProgramEdit));
        // However the window manager hands the focus on, the user's next click is on the main
        // window.
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), sliders[0]);
        QCOMPARE(SentModeChanges(program->rig), std::vector<int>{ModeProgramEdit});
    }

    // One activation of a window tells the instrument once what its activation tells it: a press
    // on its title bar or Alt+Tab, coming from the main window, and a drag of the title bar or a
    // resize by the window manager (Alt and the right button), which holds the keyboard for the
    // move, so that the window, active, loses the keys for the move and gets them back at its
    // end. Coming from another program's window, a drag is one activation too, which tells again.
    void oneActivationTellsTheInstrumentOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("fromAnotherProgram");
        // The program is put in Program play mode once the window is open.
        QTest::addColumn<bool>("playMode");
        // What one activation sends, in order.
        QTest::addColumn<QStringList>("sent");
        const QStringList global{"mode 6"};
        const QStringList pattern{"mode 6", "arpeggio change", "mode 3"};
        const QStringList setup{"device inquiry", "global request"};
        const QStringList editMode{"mode 3"};
        const auto rows = [](const char* window, QStringList gestures, const QStringList& sent,
                             bool playMode = false) {
            for (const QString& gesture : gestures)
                QTest::newRow(qPrintable(QString::fromLatin1(window) + ", " + gesture))
                    << window << gesture << false << playMode << sent;
        };
        rows("Drum kits", {"press", "drag", "resize"}, global);
        rows("Pattern step editor", {"press", "drag", "slow drag", "resize"}, pattern);
        rows("MIDI set-up", {"press", "drag", "resize", "Alt+Tab"}, setup);
        // In Program play mode, where it asks for the edit mode; it keeps its size.
        rows("Arpeggiator", {"press", "drag"}, editMode, true);
        QTest::newRow("MIDI set-up, drag, from another program")
            << "MIDI set-up" << "drag" << true << false << setup;
        QTest::newRow("Pattern step editor, drag, from another program")
            << "Pattern step editor" << "drag" << true << false << pattern;
    }
    void oneActivationTellsTheInstrumentOnce() {
        QFETCH(QString, window);
        QFETCH(QString, gesture);
        QFETCH(bool, fromAnotherProgram);
        QFETCH(bool, playMode);
        QFETCH(QStringList, sent);
        namespace x11 = window_tests::x11;
        const Opening& opening = window_tests::OpeningOf(qPrintable(window));
        AppState& s = program->rig.state;
        std::vector<QWidget*> opened;
        if (playMode) {
            // Its control in Program play mode opens it through its hook.
            s.hooks.ChangeMode(s, ModeProgramPlay);
            QApplication::processEvents();
            const std::set<QWidget*> before = ShownWindows();
            opening.open(s);
            QApplication::processEvents();
            opened = NewWindows(before);
        } else {
            QWidget* opener = program->OpenerOf(opening);
            QVERIFY(opener);
            opened = program->Open(opening, opener);
        }
        QCOMPARE(opened.size(), size_t(1));
        QWidget* target = opened.front();
        // Opened, and active for the window manager too: its opening is done.
        QTRY_VERIFY_WITH_TIMEOUT(Mapped(Id(target)) && Frame(Id(target)) &&
                                     target->isActiveWindow() &&
                                     Property(Root(), "_NET_ACTIVE_WINDOW") ==
                                         std::vector<uint32_t>{Id(target)},
                                 20000);
        program->rig.Pump();
        x11::ActivateAsAClick(main);
        QTRY_VERIFY(main->isActiveWindow());
        QApplication::processEvents();
        program->rig.Pump();
        // Another program's window, in the screen's corner away from the window's title bar,
        // clicked: the program has no active window.
        std::unique_ptr<x11::OtherProgramWindow> other;
        if (fromAnotherProgram) {
            const QRect area = WorkArea();
            other = std::make_unique<x11::OtherProgramWindow>(
                QRect(area.right() - 220, area.bottom() - 170, 200, 150));
            QVERIFY(other->Id());
            QTRY_VERIFY_WITH_TIMEOUT(Mapped(other->Id()) && Frame(other->Id()), 20000);
            QVERIFY(!Frame(other->Id())->contains(Frame(Id(target))->topLeft()));
            x11::MovePointer(Frame(other->Id())->center());
            x11::PressPointer(true);
            x11::PressPointer(false);
            QTRY_VERIFY(QApplication::activeWindow() == nullptr);
            QApplication::processEvents();
        }
        program->rig.transport.ClearSent();

        // How often the window became active: twice for a drag or a resize, so that the row
        // tests what it means to.
        int activations = 0;
        QObject counting;  // the count ends with the row, however the row ends
        connect(qApp, &QApplication::focusWindowChanged, &counting, [&](QWindow* now) {
            if (now == target->windowHandle()) ++activations;
        });
        const QRect before = *Frame(Id(target));
        const bool resize = gesture == "resize";
        // The title bar's middle, or for a resize the window's lower right quarter with Alt
        // held: the window manager moves the lower right corner, right (where the window may
        // widen) and up (Pattern Edit fills the screen's height).
        const QPoint at = resize ? before.topLeft() + QPoint(before.width() * 3 / 4,
                                                             before.height() * 3 / 4)
                                 : QPoint(before.center().x(),
                                          (before.top() + target->geometry().top()) / 2);
        const int steps = gesture == "press" || gesture == "Alt+Tab" ? 0
                          : gesture == "slow drag"                  ? 20
                                                                    : 10;
        const int pause = gesture == "slow drag" ? 100 : 60;
        const xcb_keycode_t alt = x11::KeyOf(0xffe9);  // Alt_L
        const xcb_keycode_t tab = x11::KeyOf(0xff09);  // Tab
        QVERIFY(alt != 0 && tab != 0);
        if (gesture == "Alt+Tab") {
            // To the window in use before the main window, Alt held a moment as a hand does.
            x11::PressKey(alt, true);
            x11::PressKey(tab, true);
            x11::PressKey(tab, false);
            QTest::qWait(300);
            x11::PressKey(alt, false);
        } else {
            if (resize) x11::PressKey(alt, true);
            x11::MovePointer(at);
            x11::PressPointer(true, resize ? 3 : 1);
            for (int step = 1; step <= steps; ++step) {
                QTest::qWait(pause);
                x11::MovePointer(at + (resize ? QPoint(4 * step, -3 * step)
                                              : QPoint(-10 * step, 2 * step)));
            }
            x11::PressPointer(false, resize ? 3 : 1);
            if (resize) x11::PressKey(alt, false);
        }
        // The window manager has let the pointer and the keyboard go, and the window holds the
        // keys.
        QTRY_VERIFY(!x11::PointerGrabbed());
        QTRY_VERIFY(target->isActiveWindow());
        QApplication::processEvents();
        if (resize)
            QTRY_VERIFY(Frame(Id(target))->size() != before.size());
        else
            QTRY_COMPARE(Frame(Id(target))->topLeft() != before.topLeft(), steps > 0);
        // The instrument's answers, and what the program sends on them, are in.
        program->rig.Pump();
        QApplication::processEvents();
        program->rig.Pump();
        QCOMPARE(activations, steps > 0 ? 2 : 1);
        QStringList told;
        for (const Bytes& message : program->rig.transport.Sent()) told << Described(message);
        QCOMPARE(told, sent);
    }

    // A message shown after a file dialog closes belongs to the window whose command opened the
    // dialog, though for a moment no window is active; and F7 in the Program window leaves the
    // Snapshots window above it.
    void aMessageAfterAFileDialogBelongsToTheWindowThatAsked_data() {
        QTest::addColumn<int>("row");
        for (const char* name : {"Patch View", "Program library"})
            for (size_t row = 0; row < Openings().size(); ++row)
                if (QByteArray(Openings()[row].window) == name) QTest::newRow(name) << int(row);
    }
    void aMessageAfterAFileDialogBelongsToTheWindowThatAsked() {
        QFETCH(int, row);
        AppState& s = program->rig.state;
        const std::set<QWidget*> before = ShownWindows();
        Openings()[size_t(row)].open(s);
        QApplication::processEvents();
        const std::vector<QWidget*> opened = NewWindows(before);
        QVERIFY(!opened.empty());
        QWidget* window = opened[0];
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow() &&
                    Property(Root(), "_NET_ACTIVE_WINDOW") == std::vector<uint32_t>{Id(window)});
        std::string path = folder.filePath(QStringLiteral("export.txt")).toStdString();
        ShowFileDialog(s, window, 33, path, "open");  // closed by the closer
        MessageLeavesItAboveTheMainWindow(window, "after a file dialog", false);
    }

    // The main window's close box where the exit cannot write: the exit's question belongs to
    // the main window and lies whole on the screen. Enter (Retry, the folder still read-only)
    // asks again; Esc and the question's own close box cancel, and the main window stays mapped
    // with the program running.
    void theExitQuestionBelongsToTheMainWindowAndCancels() {
        AppState& s = program->rig.state;
        bool terminated = false;
        s.hooks.TerminateProgram = [&](CoreState&) { terminated = true; };
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        UnwritableFolder readOnly(folder.path().toStdString(), UnwritableFolder::Way::ReadOnly);
        program->looking = true;
        // The ways each question asked in turn is answered.
        const QByteArray ways[] = {"Enter", "Esc", "close box"};
        int asked = 0;
        std::function<void(QWidget*)> answer = [&](QWidget* modal) {
            auto* box = qobject_cast<MsOK*>(modal);
            QVERIFY(box);
            const QByteArray how = "the exit's question, " + ways[asked];
            QTRY_VERIFY2_WITH_TIMEOUT(Mapped(Id(box)) && Frame(Id(box)), how.constData(), 20000);
            QVERIFY2(Property(Id(box), "WM_TRANSIENT_FOR") == std::vector<uint32_t>{Id(main)},
                     how.constData());
            QTRY_VERIFY2(WorkArea().contains(*Frame(Id(box))), how.constData());
            QCOMPARE(box->cmdOK->text(), QStringLiteral("Retry"));
            if (asked == 0) window_tests::SaveShot(box, QStringLiteral("exit question 1366x768"));
            const QByteArray way = ways[asked++];
            const xcb_window_t id = Id(box);
            if (asked < 3) AnswerNextModal(answer);
            if (way == "Enter") {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            } else if (way == "Esc") {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            } else {
                PressCloseBox(id);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(!Mapped(id), how.constData(), 3000);
        };
        AnswerNextModal(answer);
        for (int closes : {2, 3}) {
            PressCloseBox(Id(main));
            QTRY_VERIFY_WITH_TIMEOUT(asked == closes && !QApplication::activeModalWidget(), 20000);
            QVERIFY(main->isVisible() && Mapped(Id(main)));
            QVERIFY(!terminated && !s.shell.ExitStarted);
        }
        program->looking = false;
    }

    void snapshotsStayAboveTheProgramWindowAfterF7() {
        AppState& s = program->rig.state;
        s.hooks.ChangeMode(s, ModeProgramPlay);
        s.hooks.ShowSnapshotsWindow(s);
        QApplication::processEvents();
        QWidget* snapshots = nullptr;
        for (QWidget* window : ShownWindows())
            if (window->inherits("qorvane::SNAP")) snapshots = window;
        QVERIFY(snapshots);
        QTRY_VERIFY(Mapped(Id(snapshots)));
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QWidget* target = main->focusWidget() ? main->focusWidget() : main;
        QTest::keyClick(target, Qt::Key_F7);
        QApplication::processEvents();
        QVERIFY(Mapped(Id(snapshots)));
        QTRY_VERIFY(StackingPlace(Id(snapshots)) > StackingPlace(Id(main)));
    }

    // Sequencer mode, the piano shown and hidden: the mode window lies whole in the main
    // window's area, each of its controls comes into view as the window's own area scrolls to
    // it, and its menu bar and the song's name stay in view however far that area scrolls. Its
    // Mixer shows the sixteen tracks side by side.
    void sequencerModeReachesEachControlOnTheScreen_data() {
        QTest::addColumn<bool>("piano");
        QTest::newRow("piano shown") << true;
        QTest::newRow("piano hidden") << false;
    }
    void sequencerModeReachesEachControlOnTheScreen() {
        namespace wt = qorvane::window_tests;
        QFETCH(bool, piano);
        if (main->Piano()->isVisible() != piano) main->TogglePiano();
        const Opening& mode = wt::OpeningOf("Sequencer mode");
        program->Open(mode, main);
        QWidget* held = HeldModeWindow(main);
        QVERIFY(held && held->inherits(mode.kind));
        QTRY_VERIFY(Frame(Id(main)) && WorkArea().contains(*Frame(Id(main))));
        QVERIFY(InView(held));
        auto* area = held->findChild<QScrollArea*>(QStringLiteral("EditScroll"));
        QVERIFY(area);
        QWidget* const staying[] = {held->findChild<QMenuBar*>(), wt::ControlIn(held, "CurMltT")};
        QVERIFY(staying[0] && staying[1]);
        const auto stayed = [&] { return InView(staying[0]) && InView(staying[1]); };
        for (const char* name : {"COMMON", "SIGNAL FLOW", "MASTER EQ", "Mixer", "Keyboard Zones",
                                 "Velocity Zones", "Select", "ParV98", "ParV108"}) {
            QWidget* control = wt::ControlIn(held, QString::fromLatin1(name));
            QVERIFY2(control, name);
            // An arpeggiator pattern: its whole box.
            if (QByteArray(name).startsWith("ParV")) control = control->parentWidget();
            area->ensureWidgetVisible(control, 0, 0);
            QApplication::processEvents();
            QVERIFY2(InView(control) && stayed(), name);
        }
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->maximum());
        QApplication::processEvents();
        QVERIFY(stayed() && InView(held));
        wt::SaveShot(main, piano ? QStringLiteral("sequencer_mode_piano_1366x768")
                                 : QStringLiteral("sequencer_mode_1366x768"));

        const std::set<QWidget*> before = ShownWindows();
        wt::Choose("Display/Mixer")(held);
        QApplication::processEvents();
        QWidget* mixer = nullptr;
        for (QWidget* window : NewWindows(before))
            if (window->inherits("qorvane::Seq_Mix")) mixer = window;
        QVERIFY(mixer);
        OwnedAndOnScreen(mixer, main, "Sequencer Mixer");
        for (int t = 0; t < 16; ++t)
            for (const char* name : {"PartTr", "iSend2", "iBushs"}) {
                const QString named = QString::fromLatin1(name) + QString::number(t);
                QWidget* control = mixer->findChild<QWidget*>(named);
                QVERIFY2(control && InView(control), qPrintable(named));
            }
        wt::SaveShot(mixer, QStringLiteral("sequencer_mixer_1366x768"));
    }

    // The wheel over an editor's page scrolls the page: the sliders passing under the pointer
    // stay as they are and nothing goes to the instrument. A slider clicked first takes the
    // wheel and sends its change, and the page stays where it is.
    void theWheelScrollsTheEditorPageAndMovesOnlyTheFocusedSlider_data() {
        QTest::addColumn<QString>("mode");
        for (const char* mode : {"Sequencer mode", "Combination mode", "Program mode"})
            QTest::newRow(mode) << mode;
    }
    void theWheelScrollsTheEditorPageAndMovesOnlyTheFocusedSlider() {
        QFETCH(QString, mode);
        // With the piano shown the page is at its shortest, and scrolls in every mode.
        if (!main->Piano()->isVisible()) main->TogglePiano();
        program->Open(window_tests::OpeningOf(mode.toLatin1()), main);
        QWidget* held = HeldModeWindow(main);
        QVERIFY(held);
        QTRY_VERIFY(Frame(Id(main)));
        // The page, its bar, and the part of the screen it shows in.
        QScrollBar* bar = nullptr;
        QWidget* page = nullptr;
        QRect view;
        if (auto* area = held->findChild<QScrollArea*>(QStringLiteral("EditScroll"))) {
            bar = area->verticalScrollBar();
            page = area->widget();
            view = QRect(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
        } else {
            bar = held->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
            page = held->findChild<QWidget*>(QStringLiteral("X_PE"));
            QWidget* panel = held->findChild<QWidget*>(QStringLiteral("ZodovoVU_EditPrg"));
            QVERIFY(page && panel);
            const QPoint top = panel->mapToGlobal(QPoint(0, panel->height()));
            view = QRect(top, page->parentWidget()->mapToGlobal(
                                  QPoint(page->width(), page->parentWidget()->height())));
        }
        QVERIFY(bar && page && bar->maximum() > 0 && view.height() > 0);
        bar->setValue(0);
        QApplication::processEvents();

        // The pointer in the view where a slider passes as the page scrolls.
        const QList<Slider*> sliders = page->findChildren<Slider*>();
        const auto centreAt = [&](Slider* s, int value) {
            bar->setValue(value);
            QApplication::processEvents();
            return s->mapToGlobal(s->rect().center());
        };
        std::optional<QPoint> pointer;
        for (Slider* s : sliders) {
            const QPoint first = centreAt(s, 0);
            const QPoint last = centreAt(s, bar->maximum());
            const int y = std::clamp((first.y() + last.y()) / 2, view.top() + 1, view.bottom() - 1);
            if (!pointer && s->isVisible() && last.y() < y && y < first.y())
                pointer = QPoint(first.x(), y);
        }
        bar->setValue(0);
        QApplication::processEvents();
        QVERIFY(pointer);
        program->rig.transport.ClearSent();
        int slidersPassed = 0;
        for (int k = 0; k < 1000 && bar->value() < bar->maximum(); ++k) {
            if (qobject_cast<Slider*>(QApplication::widgetAt(*pointer))) ++slidersPassed;
            QVERIFY(Turn(*pointer));
        }
        QVERIFY(slidersPassed > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(program->rig.transport.Sent().size(), size_t(0));

        // A slider in view, at the end of the page or at its top.
        Slider* slider = nullptr;
        for (int value : {bar->maximum(), 0}) {
            bar->setValue(value);
            QApplication::processEvents();
            for (Slider* s : sliders) {
                const QRect place(s->mapToGlobal(QPoint()), s->size());
                if (!slider && s->isVisible() && view.contains(place)) slider = s;
            }
            if (slider) break;
        }
        QVERIFY(slider);
        const QPoint centre = slider->mapToGlobal(slider->rect().center());
        QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
        QVERIFY(slider->hasFocus());
        // Away from both ends, where the wheel has room to move it.
        slider->SetValue((slider->Min() + slider->Max()) / 2);
        const int value = slider->Value();
        const int scrolled = bar->value();
        program->rig.transport.ClearSent();
        QVERIFY(Turn(centre));
        QVERIFY(slider->Value() != value);
        QCOMPARE(bar->value(), scrolled);
        QVERIFY(!program->rig.transport.Sent().empty());
    }

    // Pattern Edit just opened holds a focus that no musician gave it: a notch of the wheel over
    // each of its sliders scrolls the page and sends nothing. A slider clicked takes the wheel;
    // the window closed and opened again starts over.
    void patternEditJustOpenedLetsTheWheelPassItsSliders() {
        // The user patterns as received: Type and Octave Motion 2, Fixed Note on (its Mode slider
        // in use too), Mode 1, so that a notch down would move each slider.
        AppState& s = program->rig.state;
        Bytes pattern = MakeInitialPattern();
        SetByte(pattern, ArpPatternCommonByte, 0x20 | 0x10 | 2 << 2 | 2);
        for (int n = 0; n <= s.model.LastUserPattern; ++n)
            s.EditorMemory.PatternStore.at(size_t(s.model.FirstUserPattern + n)) = pattern;
        const Opening& opening = window_tests::OpeningOf("Pattern step editor");
        QWidget* arpeggiator = program->OpenerOf(opening);
        QVERIFY(arpeggiator);
        QWidget* editor = OpenThrough(opening.window, arpeggiator);
        QVERIFY(editor);
        auto* area = editor->findChild<QScrollArea*>(QStringLiteral("PageScroll"));
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        window_tests::SaveShot(editor, QStringLiteral("pattern edit just opened ") + ScreenSize());
        std::vector<Slider*> sliders;
        for (const char* name : {"ComTV0", "ComTV1", "ComTV4"}) {
            auto* slider = editor->findChild<Slider*>(QString::fromLatin1(name));
            QVERIFY2(slider && slider->isEnabled(), name);
            sliders.push_back(slider);
        }
        const auto centre = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
        const auto notchMovesOnlyThePage = [&](Slider* slider) {
            bar->setValue(0);
            QApplication::processEvents();
            const int value = slider->Value();
            program->rig.transport.ClearSent();
            return QApplication::widgetAt(centre(slider)) == slider && Turn(centre(slider)) &&
                   slider->Value() == value && program->rig.transport.Sent().empty() &&
                   bar->value() > 0;
        };
        for (Slider* slider : sliders)
            QVERIFY2(notchMovesOnlyThePage(slider), qPrintable(slider->objectName()));

        Slider* type = sliders[0];
        bar->setValue(0);
        QApplication::processEvents();
        QTest::mouseClick(type, Qt::LeftButton, {}, type->rect().center());
        QVERIFY(type->hasFocus());
        type->SetValue(2);
        program->rig.transport.ClearSent();
        QVERIFY(Turn(centre(type)));
        QCOMPARE(type->Value(), 1);
        QVERIFY(!program->rig.transport.Sent().empty());
        QCOMPARE(bar->value(), 0);

        // Closed by its title bar, so that no click inside moves the focus first.
        PressCloseBox(Id(editor));
        QTRY_VERIFY(!Mapped(Id(editor)));
        QCOMPARE(OpenThrough(opening.window, arpeggiator), editor);
        QVERIFY(notchMovesOnlyThePage(type));
    }

    // Midi Setup closed and opened again starts with no control the user focused, as every
    // window does: the MIDI Out drop-down clicked in its last opening holds the focus again, yet
    // a notch of the wheel over it chooses no other port and sends nothing.
    void midiSetupOpenedAgainLetsTheWheelPassTheDropDownClickedBefore() {
        QWidget* setup = OpenThrough("MIDI set-up");
        QVERIFY(setup);
        auto* out = setup->findChild<QComboBox*>(QStringLiteral("cbo(0)"));
        QVERIFY(out && out->count() > 1);
        const QPoint centre = out->mapToGlobal(out->rect().center());
        QCOMPARE(QApplication::widgetAt(centre), out);
        // A notch towards the other end of the list.
        const auto notch = [out] { return QPoint(0, out->currentIndex() > 0 ? 120 : -120); };
        // Clicked, it opens its list, which Esc closes again; now it takes the wheel.
        QTest::mouseClick(out, Qt::LeftButton, {}, out->rect().center());
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget() && out->hasFocus());
        int chosen = out->currentIndex();
        QVERIFY(Turn(centre, notch()));
        QVERIFY(out->currentIndex() != chosen);

        PressCloseBox(Id(setup));
        QTRY_VERIFY(!Mapped(Id(setup)));
        QCOMPARE(OpenThrough("MIDI set-up"), setup);
        QTRY_VERIFY(out->hasFocus());
        chosen = out->currentIndex();
        program->rig.transport.ClearSent();
        QVERIFY(Turn(centre, notch()));
        QCOMPARE(out->currentIndex(), chosen);
        QVERIFY(program->rig.transport.Sent().empty());
    }

    // A menu opened from the keyboard (Alt+E; Esc closes the menu, Esc again ends the menu
    // bar's keyboard navigation) hands the focus back to the control clicked before, which keeps
    // the wheel as after a menu opened by the mouse: a notch moves it by one step and sends the
    // change, and the page stays where it is.
    void aMenuOpenedFromTheKeyboardLeavesTheWheelToTheControlClickedBefore_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("Arpeggiator, Velocity") << "Arpeggiator" << "ArpV4";
        // The first slider the pointer reaches at the top of the page.
        QTest::newRow("Program edit") << "Program mode" << "";
    }
    void aMenuOpenedFromTheKeyboardLeavesTheWheelToTheControlClickedBefore() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        const auto centre = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
        Slider* slider = nullptr;
        QScrollBar* bar = nullptr;
        if (control.isEmpty()) {
            // With the piano shown the page is at its shortest, and scrolls.
            if (!main->Piano()->isVisible()) main->TogglePiano();
            program->Open(window_tests::OpeningOf(window.toLatin1()), main);
            BankModeWindow* held = ShownModeWindow(main);
            QVERIFY(held);
            QTRY_VERIFY(Frame(Id(main)));
            bar = held->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
            QVERIFY(bar && bar->maximum() > 0);
            bar->setValue(0);
            QApplication::processEvents();
            for (Slider* s : ReachableSliders(held, 1000))
                if (!slider && QApplication::widgetAt(centre(s)) == s) slider = s;
        } else {
            QWidget* opened = OpenThrough(window.toLatin1());
            QVERIFY(opened);
            slider = opened->findChild<Slider*>(control);
        }
        QVERIFY(slider && slider->isEnabled());
        QCOMPARE(QApplication::widgetAt(centre(slider)), slider);
        QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
        QVERIFY(slider->hasFocus());
        slider->SetValue((slider->Min() + slider->Max()) / 2);
        const int value = slider->Value();

        QTest::keyClick(slider, Qt::Key_E, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu && menu->title().remove(QLatin1Char('&')) == QLatin1String("Edit"));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(slider->hasFocus());

        const int scrolled = bar ? bar->value() : 0;
        program->rig.transport.ClearSent();
        QVERIFY(Turn(centre(slider)));
        QCOMPARE(slider->Value(), value - 1);
        QVERIFY(!program->rig.transport.Sent().empty());
        if (bar) QCOMPARE(bar->value(), scrolled);
    }

    // The Sequencer Mixer on a screen narrower than its desk (1280 pixels: Track 16 is cut): the
    // wheel, turned or tilted over a track's fader or knob, scrolls the desk sideways and sends
    // nothing, on until the last track and the effects are in view.
    void theSequencerMixerScrollsSidewaysByTheWheel() {
        QWidget* mixer = OpenThrough("Sequencer mixer");
        QVERIFY(mixer);
        auto* area = mixer->findChild<QScrollArea*>(QStringLiteral("VScroll1"));
        QVERIFY(area);
        QScrollBar* across = area->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        window_tests::SaveShot(mixer, QStringLiteral("sequencer mixer ") + ScreenSize());
        const QPoint down(0, -120), tiltRight(-120, 0);
        struct Notch {
            const char* control;
            QPoint turn;
        };
        program->rig.transport.ClearSent();
        for (const Notch& notch : {Notch{"iLevVs5", down}, Notch{"iPanKn6", down},
                                   Notch{"iLevVs7", tiltRight}, Notch{"iLevVs7", tiltRight},
                                   Notch{"iLevVs7", tiltRight}}) {
            QWidget* control = mixer->findChild<QWidget*>(QString::fromLatin1(notch.control));
            QVERIFY2(control, notch.control);
            const QPoint at = control->mapToGlobal(control->rect().center());
            QVERIFY2(QApplication::widgetAt(at) == control, notch.control);
            const int before = across->value();
            QVERIFY(Turn(at, notch.turn));
            QVERIFY2(across->value() > before, notch.control);
        }
        QVERIFY(program->rig.transport.Sent().empty());

        const QPoint middle = area->viewport()->mapToGlobal(area->viewport()->rect().center());
        for (int k = 0; k < 100 && across->value() < across->maximum(); ++k)
            QVERIFY(Turn(middle));
        QCOMPARE(across->value(), across->maximum());
        QVERIFY(InView(mixer->findChild<QWidget*>(QStringLiteral("iLevVs15"))));
        QVERIFY(program->rig.transport.Sent().empty());
        window_tests::SaveShot(mixer, QStringLiteral("sequencer mixer scrolled ") + ScreenSize());
        const int end = across->value();
        QVERIFY(Turn(middle, -tiltRight));
        QVERIFY(across->value() < end);
    }

    // Esc in a cell of the Drum Map Editor ends the cell's edit: the window stays, and the cell
    // and the map show the text they had.
    void escInADrumMapCellKeepsTheWindowAndTheCellsText() {
        QWidget* editor = OpenDrumMap();
        QVERIFY(editor);
        auto* grid = editor->findChild<QTableWidget*>(QStringLiteral("Grid"));
        constexpr int Row = 3;
        constexpr int SoundColumn = 2;
        const QString before = grid->item(Row, SoundColumn)->text();
        const Bytes map = program->rig.state.tools.drumMap.tables.records.at(
            size_t(program->rig.state.tools.drumMap.rows.at(Row)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          window_tests::CellCentre(grid, Row, SoundColumn));
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box, QStringLiteral("Snare X"));
        QVERIFY(grid->item(Row, SoundColumn)->text() != before);
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!box->isVisible());
        QVERIFY(editor->isVisible() && Mapped(Id(editor)));
        QCOMPARE(grid->item(Row, SoundColumn)->text(), before);
        QCOMPARE(program->rig.state.tools.drumMap.tables.records.at(
                     size_t(program->rig.state.tools.drumMap.rows.at(Row))),
                 map);
    }

    // After name edits in the Drum Map Editor, one ended by Enter and one by Esc, a click on
    // another cell and a switch to the main window and back, the editor's keys are its own
    // again: a plain key plays its note and Esc closes the window. The keys come in through the
    // window, as the window system hands them over, to whatever has its focus.
    void aDrumMapKeepsItsKeysAfterACellEdit_data() {
        QTest::addColumn<int>("otherColumn");
        QTest::newRow("another name, still open at the switch") << int(DrumMapColumn::Sound);
        QTest::newRow("a quantize cell") << int(DrumMapColumn::Quantize);
    }
    void aDrumMapKeepsItsKeysAfterACellEdit() {
        QFETCH(int, otherColumn);
        QWidget* editor = OpenDrumMap();
        QVERIFY(editor);
        auto* grid = editor->findChild<QTableWidget*>(QStringLiteral("Grid"));
        auto* box = editor->findChild<QLineEdit*>(QStringLiteral("ReText"));
        QVERIFY(box);
        QWindow* keys = editor->windowHandle();
        const xcb_window_t id = Id(editor);
        auto& transport = program->rig.transport;
        const auto xPlaysANote = [&] {
            transport.ClearSent();
            QTest::keyClick(keys, Qt::Key_X);
            QApplication::processEvents();
            for (const Bytes& sent : transport.Sent())
                if (sent.size() == 3 && (GetByte(sent, 1) & 0xF0) == 0x90) return true;
            return false;
        };
        QVERIFY(xPlaysANote());

        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              window_tests::CellCentre(grid, 3, DrumMapColumn::Sound));
            QVERIFY(box->isVisible() && box->hasFocus());
            if (end == Qt::Key_Return)
                window_tests::SaveShot(editor, QStringLiteral("drum map name box 1366x768"));
            for (char typed : {'k', 'i', 'c', 'k'}) QTest::keyClick(keys, typed);
            QTest::keyClick(keys, end);
            QApplication::processEvents();
            QVERIFY(!box->isVisible());
            QCOMPARE(grid->item(3, DrumMapColumn::Sound)->text(), QStringLiteral("kick       "));
        }
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          window_tests::CellCentre(grid, 6, otherColumn));
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        QVERIFY(!box->isVisible());
        editor->activateWindow();
        QTRY_VERIFY(editor->isActiveWindow());
        QApplication::processEvents();

        QVERIFY(xPlaysANote());
        QTest::keyClick(keys, Qt::Key_Escape);
        QApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!Mapped(id), 3000);
    }

    // Pattern Edit, on a screen lower than it: the window lies on the screen, and each bar
    // panel, the lowest too, comes whole into view as its page scrolls to it.
    void patternEditReachesEachPanelOnTheScreen() {
        QWidget* editor = OpenThrough("Pattern step editor");
        QVERIFY(editor);
        QTRY_VERIFY(Frame(Id(editor)) && WorkArea().contains(*Frame(Id(editor))));
        auto* area = editor->findChild<QScrollArea*>(QStringLiteral("PageScroll"));
        QVERIFY(area);
        for (const char* name : {"SSTool", "ST", "SSPanelP", "SSPanelG", "SSPanelV", "SSPanelF"}) {
            QWidget* control = editor->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            area->ensureWidgetVisible(control, 0, 0);
            QApplication::processEvents();
            QVERIFY2(InView(control), name);
        }
        window_tests::SaveShot(editor,
                               QStringLiteral("pattern edit scrolled down ") + ScreenSize());
    }

    // Esc in a rename box ends the rename: its window stays open and the name as it was.
    void escInARenameBoxKeepsItsWindowAndTheName_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"Program library", "Combination library", "Bank Manager"})
            QTest::newRow(name) << name;
    }
    void escInARenameBoxKeepsItsWindowAndTheName() {
        QFETCH(QString, window);
        const bool manager = window == QLatin1String("Bank Manager");
        QWidget* shown = OpenThrough(window.toLatin1());
        QVERIFY(shown);
        // An item to rename: the library adds the item being edited, the manager the editor's
        // banks.
        (manager ? window_tests::Choose("File/Load All User Banks Data")
                 : window_tests::Press("mnpFile_1"))(shown);
        auto* grid = shown->findChild<QTableView*>(manager ? "TRMGrid_0" : "GridX");
        QVERIFY(grid && grid->model()->rowCount() > 0);
        const QModelIndex name = grid->model()->index(0, 1);
        const QString before = name.data().toString();
        // A double click: its second press comes as the double click itself.
        const QPoint at = grid->visualRect(name).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(grid->viewport(), &twice);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box && box->isVisible());
        window_tests::SaveShot(shown, QStringLiteral("rename box in ") + window);
        QTest::keyClicks(box, QStringLiteral("Renamed"));
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!box->isVisible());
        QVERIFY(shown->isVisible() && Mapped(Id(shown)));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), before);
    }

    // A click on an item of the Combination Library shows its summary and moves nothing: the
    // window fits the screen (with room to spare on a 1366 pixel one), its least width its own,
    // the arrow buttons stay between the two lists and nothing in it overlaps or is cut.
    void theCombinationLibraryKeepsItsLayoutOnAClick() {
        // As at start-up: the summary's switches show their pictures.
        AppState& s = program->rig.state;
        s.hooks.LoadSwitchPictures(s);
        QWidget* library = OpenThrough("Combination library");
        QVERIFY(library);
        auto* summary = library->findChild<QWidget*>("PROP_CMB");
        QVERIFY(summary);
        const auto layout = [library, summary] {
            QList<QRect> places{QRect(0, 0, library->minimumSizeHint().width(), library->width())};
            for (const char* name : {"GridX", "SSCommand1_0", "SSCommand1_1", "PrGrid"}) {
                auto* control = library->findChild<QWidget*>(name);
                places << QRect(control->mapTo(library, QPoint()), control->size());
            }
            places << QRect(summary->mapTo(library, QPoint()), summary->size());
            // The summary's boxes and what they hold.
            for (QWidget* inner : summary->findChildren<QWidget*>())
                if (inner->isVisible())
                    places << QRect(inner->mapTo(summary, QPoint()), inner->size());
            return places;
        };
        QApplication::processEvents();
        const QList<QRect> before = layout();
        window_tests::Press("mnpFile_1")(library);
        auto* grid = library->findChild<QTableView*>("GridX");
        QVERIFY(grid && grid->model()->rowCount() > 0);
        const QRect item = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, item.center());
        QApplication::processEvents();
        const QList<QRect> after = layout();
        window_tests::SaveShot(library,
                               QStringLiteral("combination library after a click ") + ScreenSize());
        QCOMPARE(after, before);
        QTRY_VERIFY(Frame(Id(library)));
        const int frame = Frame(Id(library))->width() - library->width();
        const int spare = WorkArea().width() >= 1366 ? 60 : 0;
        QVERIFY2(library->minimumSizeHint().width() + frame <= WorkArea().width() - spare,
                 qPrintable(QString::number(library->minimumSizeHint().width())));
        QVERIFY(library->width() >= library->minimumSizeHint().width());
        // Side by side: the library list, the arrows, the bank list, the summary.
        QVERIFY(after[1].right() < after[2].left() && after[2].right() < after[4].left());
        QVERIFY(after[1].right() < after[3].left() && after[3].right() < after[4].left());
        QVERIFY(after[4].right() < after[5].left() && after[5].right() < library->width());
        // Every box of the summary lies whole inside it, its border too.
        const QRect inside(QPoint(0, 0), after[5].size());
        for (qsizetype i = 6; i < after.size(); ++i)
            QVERIFY2(inside.contains(after[i]), qPrintable(QString::number(i)));
    }

  private:
    // One notch of the wheel at `at` on the screen (`angle` sideways: a tilt) on what lies
    // there; false where no window of the program does.
    static bool Turn(QPoint at, QPoint angle = QPoint(0, -120)) {
        QWidget* under = QApplication::widgetAt(at);
        if (!under) return false;
        window_tests::TurnWheel(under, under->mapFromGlobal(at), angle);
        return true;
    }

    static QString ScreenSize() {
        return QStringLiteral("%1x%2").arg(WorkArea().width()).arg(WorkArea().bottom() + 1);
    }

    // The row's window, opened as a musician opens it; `opener`: the window that offers it,
    // already open.
    QWidget* OpenThrough(const char* row, QWidget* opener = nullptr) {
        const Opening& opening = window_tests::OpeningOf(row);
        if (!opener) opener = program->OpenerOf(opening);
        const std::vector<QWidget*> opened =
            opener ? program->Open(opening, opener) : std::vector<QWidget*>{};
        if (opened.size() != 1) return nullptr;
        QWidget* window = opened[0];
        const bool ready = QTest::qWaitFor(
            [window] { return Mapped(Id(window)) && window->isActiveWindow(); }, 5000);
        return ready ? window : nullptr;
    }

    // The Drum Map Editor, opened as a musician opens it, showing the GM 64 note map.
    QWidget* OpenDrumMap() {
        QWidget* editor = OpenThrough("Drum map editor");
        if (!editor) return nullptr;
        for (QAction* entry : editor->findChildren<QAction*>())
            if (entry->text() == QLatin1String("Drum Map GM 64 Note")) entry->trigger();
        auto* grid = editor->findChild<QTableWidget*>(QStringLiteral("Grid"));
        return grid && grid->rowCount() > 0 ? editor : nullptr;
    }

    // The way out `exit` of the window: its own exit, Esc or the title bar's close button.
    void TakeExit(QWidget* window, const Opening& opening, const char* exit) {
        if (std::strcmp(exit, "EXIT") == 0) {
            opening.exit(window);
        } else if (std::strcmp(exit, "Esc") == 0) {
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window), opening.window);
            QWidget* target = window->focusWidget() ? window->focusWidget() : window;
            QTest::keyClick(target, Qt::Key_Escape);
        } else {
            PressCloseBox(Id(window->window()));
        }
    }

    // The window manager keeps the window owned by `owner`, and its frame inside the work area.
    void OwnedAndOnScreen(QWidget* window, QWidget* owner, const QByteArray& name) {
        const char* what = name.constData();
        QTRY_VERIFY2_WITH_TIMEOUT(Mapped(Id(window)) && Frame(Id(window)), what, 20000);
        const std::vector<uint32_t> named = Property(Id(window), "WM_TRANSIENT_FOR");
        QByteArray ownedBy = "nothing";
        for (QWidget* other : QApplication::topLevelWidgets())
            if (!named.empty() && other->testAttribute(Qt::WA_WState_Created) &&
                Id(other) == named[0])
                ownedBy = other->metaObject()->className();
        QVERIFY2(named == std::vector<uint32_t>{Id(owner)},
                 (name + " owned by " + ownedBy + ", not by its opener " +
                  owner->metaObject()->className())
                     .constData());
        const QRect area = WorkArea();
        QTRY_VERIFY2(area.contains(*Frame(Id(window))),
                     (name + " frame " + QByteArray::number(Frame(Id(window))->bottom()) +
                      " / " + QByteArray::number(area.bottom()))
                         .constData());
    }

    // A message raised from the window belongs to it; once it is closed the window is above the
    // main window in the window manager's stacking order.
    // `inUse`: the window is made the active one first, for the window manager too, as it is
    // when a command of it runs; without, the message comes while no window may be active.
    void MessageLeavesItAboveTheMainWindow(QWidget* window, const QByteArray& name,
                                           bool inUse = true) {
        const char* what = name.constData();
        if (inUse) {
            window->activateWindow();
            QTRY_VERIFY2(window->isActiveWindow() && Property(Root(), "_NET_ACTIVE_WINDOW") ==
                                                         std::vector<uint32_t>{Id(window)},
                         what);
        }
        std::vector<uint32_t> owner;
        bool boxMapped = false;
        QTimer::singleShot(0, [&] {
            program->looking = true;
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxMapped = QTest::qWaitFor([box] { return Mapped(Id(box)); });
                owner = Property(Id(box), "WM_TRANSIENT_FOR");
                box->close();
            }
            program->looking = false;
        });
        AppState& s = program->rig.state;
        s.hooks.ShowMessage(s, "A message of the window in use.");
        QVERIFY2(boxMapped, (name + ": the message never showed").constData());
        QVERIFY2(owner == std::vector<uint32_t>{Id(window)},
                 (name + " owner " + QByteArray::number(owner.empty() ? 0 : owner[0]) +
                  " window " + QByteArray::number(Id(window)) + " main " +
                  QByteArray::number(Id(main)))
                     .constData());
        QVERIFY2(Mapped(Id(main)), what);
        QTRY_VERIFY2(StackingPlace(Id(window)) > StackingPlace(Id(main)), what);
    }

    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
    Qmain* main = nullptr;
};

QTEST_MAIN(DesktopWindowTest)
#include "desktop_window_test.moc"
