/*
 * Checks the helpers that turn raw name bytes into display text, lay a rename box over a grid cell
 * or a caption, and show a window on top. The box tests build a real window with the box hidden,
 * call the helper, then read the box's geometry, text and visibility. The box is a child of the
 * window and not of the grid or panel, so positions have to be mapped into the window's
 * coordinates.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "core/ui/window_helpers.h"

using namespace qorvane;

class WindowHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void nameTextShowsControlBytesAsBlanks() {
        const struct {
            // Literals holding a zero byte need an explicit length, or the string would end there.
            // An "A" after a hex escape stands in a literal of its own, because the escape would
            // otherwise take it as another hex digit.
            std::string bytes;
            QString shown;
        } cases[] = {
            {std::string(16, '\0'), QString(16, QLatin1Char(' '))},
            {std::string("Kit\0\x01\x1F\x7F", 7) + "A", QStringLiteral("Kit    A")},
            {"Pad\x80\x85\x9F"
             "A\xA0",
             QStringLiteral("Pad   A\u00A0")},                     // the upper controls
            {"Caf\xE9 Grand", QStringLiteral("Caf\u00E9 Grand")},  // one character per byte
            {"", QString()},
        };
        for (const auto& c : cases) QCOMPARE(NameText(c.bytes), c.shown);
        // Lines of names: each line so, the line ends kept as plain line feeds.
        QCOMPARE(NameLinesText(std::string("A000 Pad\x01\r\nA001 \0Bass\r\n", 23)),
                 QStringLiteral("A000 Pad \nA001  Bass\n"));
        // Text without a final line feed gets none added.
        QCOMPARE(NameLinesText("one\ntwo"), QStringLiteral("one\ntwo"));
    }

    void renameBoxCoversTheCurrentCell() {
        QWidget window;
        window.resize(400, 300);
        QTableWidget grid(10, 3, &window);
        grid.setGeometry(10, 10, 380, 280);
        QLineEdit box(&window);
        box.hide();
        window.show();
        // Row 4, column 1 is what the helper has to find by itself: it is given the grid but no
        // cell.
        grid.setCurrentCell(4, 1);
        ShowRenameBox(&box, &grid, "Grand Piano");
        QRect cell = grid.visualRect(grid.model()->index(4, 1));
        QCOMPARE(box.geometry().size(), cell.size());
        // visualRect answers in viewport coordinates, while the box's position is relative to the
        // window.
        QCOMPARE(box.pos(), grid.viewport()->mapTo(&window, cell.topLeft()));
        QCOMPARE(box.text(), QStringLiteral("Grand Piano"));
        // The tag property carries the row being renamed, here 4, as text.
        QCOMPARE(box.property("tag").toString(), QStringLiteral("4"));
        QVERIFY(box.isVisible());
    }

    void cellRenameBoxOpensOnlyOverAName() {
        QWidget window;
        window.resize(400, 300);
        QTableWidget grid(10, 3, &window);
        grid.setGeometry(10, 10, 380, 280);
        for (int c = 0; c < 3; ++c) grid.setItem(2, c, new QTableWidgetItem(QString::number(c)));
        QLineEdit box(&window);
        box.hide();
        window.show();
        // Columns 0 and 2 hold items too, so it is the column that decides, not whether the cell
        // is empty.
        for (int column : {0, 2}) {
            grid.setCurrentCell(2, column);
            QVERIFY(!ShowCellRenameBox(&grid, &box));
            QVERIFY(box.isHidden());
        }
        grid.setCurrentCell(2, 1);
        QVERIFY(ShowCellRenameBox(&grid, &box));
        QCOMPARE(box.text(), QStringLiteral("1"));
        QCOMPARE(box.property("tag").toString(), QStringLiteral("2"));
    }

    void captionRenameBoxCoversTheCaptionWithItsLastSixteenCharacters() {
        QWidget window;
        window.resize(400, 300);
        QWidget panel(&window);
        panel.setGeometry(20, 30, 300, 60);
        QLabel caption(&panel);
        caption.setGeometry(5, 6, 180, 20);
        QLineEdit box(&window);
        box.hide();
        window.show();
        // The text has 20 characters; dropping the first four, "A ca", leaves the last 16.
        ShowCaptionRenameBox(&caption, &box, QStringLiteral("A caption of twenty!"));
        QCOMPARE(box.text(), QStringLiteral("ption of twenty!"));
        // The caption's offset in its panel adds to the panel's offset in the window: 20 + 5 = 25
        // and 30 + 6 = 36.
        QCOMPARE(box.geometry(), QRect(25, 36, 180, 20));
        QVERIFY(box.isVisible());
        // Text of 16 characters or fewer is shown whole, and replaces what the box held.
        ShowCaptionRenameBox(&caption, &box, QStringLiteral("Short"));
        QCOMPARE(box.text(), QStringLiteral("Short"));
    }

    void topmostWindowKeepsItsPlaceAndSize() {
        QWidget window;
        window.setGeometry(120, 80, 300, 200);
        ShowWindowOnTop(&window);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.geometry().size(), QSize(300, 200));
        // The test never calls show() itself, so the helper has to.
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(WindowHelpersTest)
#include "window_helpers_test.moc"
