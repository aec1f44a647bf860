// A window's activation as the musician makes it, against what the X server tells the window of
// its keys: the focus events of a window manager's move (a grab that takes the keys and gives them
// back) are fed in as the server sends them, beside the activations and leavings Qt makes, in the
// orders seen on a desktop. The desktop test drives the real window manager; this one covers the
// orders a hand on the mouse cannot time.
#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QtTest>
#include <xcb/xcb.h>

#include <string>

#include "core/ui/window_activation.h"

using namespace qorvane;

// Named: a window test class that holds it (its lambdas do) may not hold a type of a file's
// own namespace in a build that joins test files.
namespace activation_test {

// A window that notes what each activation change is to the musician: "+" activated, "-" left.
class NotingWindow : public QWidget {
  public:
    std::string noted;

  protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        switch (ActivationOf(this, event)) {
            case Activation::Activated:
                noted += '+';
                break;
            case Activation::Deactivated:
                noted += '-';
                break;
            case Activation::None:
                break;
        }
    }
};

// A focus event of the X server's about `window`.
void Focus(QWidget* window, bool in, uint8_t mode, uint8_t detail = XCB_NOTIFY_DETAIL_NONLINEAR) {
    xcb_focus_in_event_t event{};
    event.response_type = in ? XCB_FOCUS_IN : XCB_FOCUS_OUT;
    event.detail = detail;
    event.event = static_cast<xcb_window_t>(window->winId());
    event.mode = mode;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event,
                                                            &result);
}

}  // namespace activation_test

class WindowActivationTest : public QObject {
    Q_OBJECT

  private slots:
    // Each step, in turn:
    //   A  Qt activates the window          L  Qt takes it as left (another window is activated)
    //   G  a grab takes its keys            U  the grab gives them back
    //   i  the keys come to it              o  the keys leave it (w: while a grab holds them)
    //   p  the focus passes under the pointer only
    //   m  a menu of its own opens          c  the menu closes
    //   H  the window is hidden             S  shown again
    //   Q  the events under way are done
    void eachChangeIsTheMusiciansOnce_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("noted");
        QTest::newRow("a press on the title bar") << "A" << "+";
        QTest::newRow("a drag of the title bar") << "A G L U A" << "+";
        QTest::newRow("the hold's leaving still on its way as the keys come back")
            << "A G U L A" << "+";
        QTest::newRow("a hold too short for Qt, then a leaving and a return")
            << "A G U o L i A" << "+-+";
        QTest::newRow("a hold too short for Qt, then the window hidden") << "A G U H" << "+-";
        QTest::newRow("focus passing under the pointer during a hold") << "A G p L U A" << "+";
        QTest::newRow("Alt+Tab away: the keys come back and leave at once")
            << "A G L U o A L" << "+-";
        QTest::newRow("another program's window in between, then a drag")
            << "A o L i A G L U A" << "+-+";
        QTest::newRow("the focus moved on before the window manager lets go")
            << "A G L w Q" << "+-";
        QTest::newRow("hidden during a hold") << "A G H" << "+-";
        QTest::newRow("shown again after a hold that never ended") << "A G H L S A L" << "+-+-";
        QTest::newRow("after a menu of its own") << "A m G c U L" << "+-";
    }
    void eachChangeIsTheMusiciansOnce() {
        QFETCH(QString, steps);
        QFETCH(QString, noted);
        activation_test::NotingWindow window;
        window.setGeometry(10, 10, 200, 100);
        QWidget other;
        other.setGeometry(300, 10, 200, 100);
        other.show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        std::unique_ptr<QMenu> menu;
        const auto activate = [](QWidget* w) {
            w->activateWindow();
            return QTest::qWaitFor([w] { return w->isActiveWindow(); });
        };
        // Whatever showing did, the row starts with another window active.
        QVERIFY(activate(&other));
        window.noted.clear();
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
                case 'A':
                    QVERIFY(activate(&window));
                    break;
                case 'L':
                    QVERIFY(activate(&other));
                    break;
                case 'G':
                    activation_test::Focus(&window, false, XCB_NOTIFY_MODE_GRAB);
                    break;
                case 'U':
                    activation_test::Focus(&window, true, XCB_NOTIFY_MODE_UNGRAB);
                    break;
                case 'i':
                    activation_test::Focus(&window, true, XCB_NOTIFY_MODE_NORMAL);
                    break;
                case 'o':
                    activation_test::Focus(&window, false, XCB_NOTIFY_MODE_NORMAL);
                    break;
                case 'w':
                    activation_test::Focus(&window, false, XCB_NOTIFY_MODE_WHILE_GRABBED);
                    break;
                case 'p':
                    activation_test::Focus(&window, false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER);
                    activation_test::Focus(&window, true, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER);
                    break;
                case 'm':
                    menu = std::make_unique<QMenu>(&window);
                    menu->addAction(QStringLiteral("Entry"));
                    menu->popup(window.mapToGlobal(QPoint(5, 5)));
                    QVERIFY(QTest::qWaitFor([&] { return menu->isVisible(); }));
                    break;
                case 'c':
                    menu->close();
                    break;
                case 'H':
                    window.hide();
                    QVERIFY(QTest::qWaitFor([&] { return !window.isActiveWindow(); }));
                    break;
                case 'S':
                    window.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&window));
                    break;
                case 'Q':
                    QCoreApplication::processEvents();
                    break;
                default:
                    break;
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromStdString(window.noted), noted);
    }
};

QTEST_MAIN(WindowActivationTest)
#include "window_activation_test.moc"
