// The rule every window is shown by, on the offscreen screen: a window that takes its final size
// as it is shown, or later, is fitted at that size into the available area.
#include "core/ui/window_placement.h"

#include <QtTest>

using namespace qorvane;

namespace {

// Grows to `size` as it is shown, as windows that size themselves to their contents do.
struct GrowingWindow : QWidget {
    QSize size;
    void showEvent(QShowEvent*) override { resize(size); }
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
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
