#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "core/ui/window_helpers.h"

using namespace qorvane;

class WindowHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void renameBoxCoversTheCurrentCell() {
        QWidget window;
        window.resize(400, 300);
        QTableWidget grid(10, 3, &window);
        grid.setGeometry(10, 10, 380, 280);
        QLineEdit box(&window);
        box.hide();
        window.show();
        grid.setCurrentCell(4, 1);
        ShowRenameBox(&box, &grid, "Grand Piano");
        QRect cell = grid.visualRect(grid.model()->index(4, 1));
        QCOMPARE(box.geometry().size(), cell.size());
        QCOMPARE(box.pos(), grid.viewport()->mapTo(&window, cell.topLeft()));
        QCOMPARE(box.text(), QStringLiteral("Grand Piano"));
        QCOMPARE(box.property("tag").toString(), QStringLiteral("4"));
        QVERIFY(box.isVisible());
    }

    void topmostWindowKeepsItsPlaceAndSize() {
        QWidget window;
        window.setGeometry(120, 80, 300, 200);
        ShowWindowOnTop(&window);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.geometry().size(), QSize(300, 200));
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(WindowHelpersTest)
#include "window_helpers_test.moc"
