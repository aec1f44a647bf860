// The rule every window is shown by, on the offscreen screen: a window that takes its final size
// as it is shown, or later, is fitted at that size into the available area; a window belongs to
// the window that opened it, and passes on when that one closes.
#include "core/ui/window_placement.h"

#include <QWindow>
#include <QtTest>

using namespace qorvane;

namespace {

// Grows to `size` as it is shown, as windows that size themselves to their contents do.
struct GrowingWindow : QWidget {
    QSize size;
    void showEvent(QShowEvent*) override { resize(size); }
};

// The owner the window manager is told of.
QWindow* TransientOwner(QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
}

// A main window and two tool windows built as its children, as the install files build them.
struct OwnerDesk {
    OwnerDesk() {
        placement.SetMainWindow(&main);
        main.show();
        for (QWidget* tool : {&opener, &other}) {
            tool->setWindowFlag(Qt::Window, true);
            tool->resize(200, 150);
        }
        child.setWindowFlag(Qt::Window, true);
        child.resize(120, 80);
    }
    // What a click in a window does before its command runs.
    // (Qt counts a window active while its owner is: the test waits for the window itself.)
    static void Use(QWidget& window) {
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
    // `window` opened by a command of `from`.
    static void Open(QWidget& window, QWidget& from) {
        Use(from);
        window.show();
        window.raise();
    }
    WindowPlacement placement;
    QWidget main;
    QWidget opener{&main};
    QWidget other{&main};
    QWidget child{&main};
};

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void aWindowIsFittedAtItsFinalSize() {
        WindowPlacement placement;
        GrowingWindow window;
        const QRect area = AvailableArea(&window);
        window.size = QSize(area.width() * 2 / 3, area.height() * 2 / 3);
        window.resize(100, 100);
        window.move(area.right() - 150, area.bottom() - 150);
        window.show();
        QVERIFY(area.contains(window.frameGeometry()));

        // Grown later past the screen's edge: fitted again, shrunk where it is larger.
        window.resize(area.width() * 2, area.height() / 2);
        QVERIFY(area.contains(window.frameGeometry()));
        QCOMPARE(window.height(), area.height() / 2);
    }

    // Opened from a tool window, a window belongs to it; shown again from another while open,
    // to that one; when its owner closes, to the main window. A window opened from the main
    // window, or from a window it owns itself, does not change hands that way.
    void aWindowBelongsToItsOpenerAndPassesOnWhenItCloses() {
        OwnerDesk d;
        OwnerDesk::Open(d.opener, d.main);
        OwnerDesk::Open(d.other, d.main);
        QCOMPARE(TransientOwner(d.opener), d.main.windowHandle());
        OwnerDesk::Open(d.child, d.opener);
        QCOMPARE(TransientOwner(d.child), d.opener.windowHandle());

        OwnerDesk::Open(d.child, d.other);
        QCOMPARE(TransientOwner(d.child), d.other.windowHandle());
        d.other.close();
        QVERIFY(d.child.isVisible());
        QCOMPARE(TransientOwner(d.child), d.main.windowHandle());

        // The child in use raises its opener again: the opener keeps its own owner.
        d.child.hide();
        OwnerDesk::Open(d.child, d.opener);
        QCOMPARE(TransientOwner(d.child), d.opener.windowHandle());
        OwnerDesk::Open(d.opener, d.child);
        QCOMPARE(TransientOwner(d.opener), d.main.windowHandle());

        // Its opener closing while its opener's owner is shown: it passes to that one.
        QWidget grandchild(&d.main);
        grandchild.setWindowFlag(Qt::Window, true);
        OwnerDesk::Open(grandchild, d.child);
        QCOMPARE(TransientOwner(grandchild), d.child.windowHandle());
        d.child.close();
        QCOMPARE(TransientOwner(grandchild), d.opener.windowHandle());
    }

    // A window built as a child of a tool window belongs to it whoever is in use; a window its
    // caller held above another before showing it keeps that owner.
    void aChildOfAToolWindowAndAWindowGivenItsOwnerKeepThem() {
        OwnerDesk d;
        OwnerDesk::Open(d.opener, d.main);
        OwnerDesk::Open(d.other, d.main);
        QWidget own(&d.opener);
        own.setWindowFlag(Qt::Window, true);
        OwnerDesk::Open(own, d.other);
        QCOMPARE(TransientOwner(own), d.opener.windowHandle());

        QWidget given;
        given.winId();
        given.windowHandle()->setTransientParent(d.opener.windowHandle());
        OwnerDesk::Open(given, d.other);
        QCOMPARE(TransientOwner(given), d.opener.windowHandle());
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
