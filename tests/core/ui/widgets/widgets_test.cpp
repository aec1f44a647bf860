/*
 * Drives the editor's own controls with synthetic mouse, key, wheel and help events and checks the
 * signals, geometry and text that come back. Most tests build one control on the stack, attach
 * signal spies and compare counts after each action. The wheel test differs: it opens a real
 * dialog and needs true window activation, because the rule it checks depends on how a control
 * came by its focus. Two tests are table driven, their rows coming from the slot of the same name
 * ending in _data.
 */
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <map>

#include "core/ui/widgets/click_frame.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/knob.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/page_wheel.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/velocity_scale.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void sliderRaisesChangeForEveryNewValue() {
        HSlider s;
        s.SetMin(-30);
        s.SetMax(30);
        // Attached after the range is set, so only changes made by SetValue are counted.
        QSignalSpy change(&s, &Slider::Change);
        s.SetValue(-28);
        s.SetValue(-28);  // same value: no second event
        s.SetValue(99);   // clamped to the maximum
        // The first -28 and the clamped 99 make two changes, and the second carries 30, the value
        // kept, not the 99 asked for.
        QCOMPARE(change.count(), 2);
        QCOMPARE(change.at(1).at(0).toInt(), 30);
        s.SetTickCount(13);
        // Thirteen ticks from -30 to 30 leave twelve gaps, and 60 / 12 = 5.
        QCOMPARE(s.tickInterval(), 5);
    }

    void knobFollowsKeysWithinItsRange() {
        Knob k;
        k.SetMax(3);
        QSignalSpy change(&k, &Knob::Change);
        QSignalSpy scroll(&k, &Knob::Scroll);
        // Two presses more than the range holds: the value stops at 3, and the presses at the
        // limit raise neither signal.
        for (int i = 0; i < 5; ++i) QTest::keyClick(&k, Qt::Key_Up);
        QCOMPARE(k.Value(), 3);
        QCOMPARE(change.count(), 3);
        QCOMPARE(scroll.count(), 3);
        k.SetValue(1);  // by the program: Change, no Scroll
        QCOMPARE(change.count(), 4);
        QCOMPARE(scroll.count(), 3);
    }

    void panelClicksOnlyWhenReleasedOnIt() {
        Panel3D p("EDIT");
        p.resize(60, 20);
        QSignalSpy click(&p, &Panel3D::Click);
        QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(click.count(), 1);
        QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(p.frameShadow(), QFrame::Sunken);
        // x = 200 lies outside the 60 pixel wide panel, so the count stays at 1, yet the frame
        // must still come up again.
        QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(click.count(), 1);
        QCOMPARE(p.frameShadow(), QFrame::Raised);
    }

    void switchImagesShowTheirSetAndClickOnlyWhenReleasedOnThem() {
        Pictures pictures;
        // Loaded before any image is made, since the comparisons below take their expected
        // pictures from the same set.
        pictures.LoadSwitchPictures();
        SwitchImage led(pictures, 115);
        led.SetState(1);
        QCOMPARE(led.pixmap().toImage(), pictures.TwoState(115, 1).toImage());
        SwitchImage sig(pictures, SwitchImage::ThreeStatePictureSet);
        sig.SetState(-1);
        QCOMPARE(sig.pixmap().toImage(), pictures.ThreeState(-1).toImage());
        sig.SetState(2);  // no picture for it
        // A state without a picture empties the image instead of leaving the one for -1 standing.
        QVERIFY(sig.pixmap().isNull());

        QWidget box;
        // Parents are declared before their children: the children are then destroyed first and
        // leave the parent's list, so no parent deletes an object that lives on the stack.
        ClickFrame frame(&box);
        SwitchImage inside(pictures, 117, &frame);
        ClickLabel caption(QStringLiteral("Freq."), &frame);
        caption.move(0, 30);
        QSignalSpy frameClick(&frame, &ClickFrame::Click);
        QSignalSpy imageClick(&inside, &SwitchImage::Click);
        QSignalSpy captionClick(&caption, &ClickLabel::Click);
        QTest::mousePress(&inside, Qt::LeftButton, {}, QPoint(3, 3));
        // The image reports itself pressed between press and release; the click is counted only
        // after the release.
        QVERIFY(inside.Pressed());
        QTest::mouseRelease(&inside, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(&caption, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mousePress(&inside, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(&inside, Qt::LeftButton, {}, QPoint(300, 3));  // let go elsewhere
        QCOMPARE(imageClick.count(), 1);
        QCOMPARE(captionClick.count(), 1);
        QCOMPARE(frameClick.count(), 0);  // a click of a control in it is not the box's
    }

    void velocityScalesPlaceTheirMarkers() {
        VelocityScale scale;
        scale.resize(30, 132);  // 1 pixel per step
        QCOMPARE(scale.VeloStep(), 1.0);
        scale.SetMarkers(100, 20);
        // At one pixel per step a marker's top is 127 minus its value: 100 gives 27 for marker 1,
        // and 20 gives 107 for marker 0.
        QCOMPARE(scale.MarkerTop(1), 27);
        QCOMPARE(scale.MarkerTop(0), 107);
        // Takes a height and returns the marker there: 30 is just below the top at 27, 110 just
        // below 107, and 60 falls between the two, which gives -1.
        QCOMPARE(scale.MarkerAt(30), 1);
        QCOMPARE(scale.MarkerAt(110), 0);
        QCOMPARE(scale.MarkerAt(60), -1);
    }

    void slidersTellPressAndRelease() {
        HSlider s;
        s.SetMax(10);
        QSignalSpy press(&s, &Slider::Press);
        QSignalSpy release(&s, &Slider::Release);
        // Qt's own down state stands in for the mouse, so the value can change between press and
        // release; Release then carries the value at that moment, 4.
        s.setSliderDown(true);
        s.SetValue(4);
        s.setSliderDown(false);
        QCOMPARE(press.count(), 1);
        QCOMPARE(release.count(), 1);
        QCOMPARE(release.at(0).at(0).toInt(), 4);
    }

    // A name too wide for one line of a box: broken at the last blank, "/" or "-" where both
    // lines fit, else where the first line is full.
    void namesTakeASecondLineOnlyWhereTheyMust_data() {
        // Column names and types must match the QFETCH lines of the test, which look them up by
        // name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Eleven characters fit into thirteen, so the blank is left alone although a break there
        // would be possible.
        QTest::newRow("fits") << "Grand Piano"
                              << "Grand Piano";
        // A blank is dropped at the break, while a slash stays at the end of the first line, as
        // the row further down shows.
        QTest::newRow("at the blank") << "PCAT00 2CSCJ9I2D"
                                      << "PCAT00\n2CSCJ9I2D";
        // Both the hyphen and the blank would do; the later one wins, as "Hit-Synth" takes nine
        // characters and "Brass" five.
        QTest::newRow("the last break that fits") << "Hit-Synth Brass"
                                                  << "Hit-Synth\nBrass";
        QTest::newRow("after a slash") << "Guitar/Plucked"
                                       << "Guitar/\nPlucked";
        // Sixteen letters split into 13 and 3, which counts on a font whose letters are all as
        // wide as the M measured in the test.
        QTest::newRow("no break") << "ABCDEFGHIJKLMNOP"
                                  << "ABCDEFGHIJKLM\nNOP";
    }
    void namesTakeASecondLineOnlyWhereTheyMust() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        const QFont font = NameFont(QApplication::font());
        // Thirteen characters a line.
        const int width = QFontMetrics(font).horizontalAdvance(QString(13, QLatin1Char('M')));
        QCOMPARE(NameInLines(name, font, width), shown);
    }

    // The wheel moves a control only once the user gave it the focus, inside a page or not: not
    // the focus a window hands out as it opens (a dialog opened again hands its old focus out
    // too), nor the focus a menu hands back as it closes, nor the focus the turn itself gives a
    // drop-down. A menu, from the mouse or the keyboard, leaves the wheel where it was. A list
    // outside any page is a page of its own.
    void theWheelMovesOnlyAControlTheUserFocused_data() {
        // The steps taken before the wheel turns. The test matches the start and the end of this
        // text, so "click, menu" does both in that order.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("moves");
        QTest::newRow("just opened") << "" << "slider" << false;
        QTest::newRow("clicked") << "click" << "slider" << true;
        QTest::newRow("a menu came and went") << "menu" << "slider" << false;
        QTest::newRow("clicked, then a menu") << "click, menu" << "slider" << true;
        QTest::newRow("clicked, then Alt+E, Esc, Esc") << "click, Alt+E" << "slider" << true;
        QTest::newRow("clicked, then opened again") << "click, reopen" << "slider" << false;
        // The drop-down never had the focus here; a turn over it must not count as the user's
        // choice.
        QTest::newRow("a drop-down passed") << "" << "drop-down" << false;
        QTest::newRow("a drop-down reached by Tab") << "tab" << "drop-down" << true;
        QTest::newRow("a list") << "" << "list" << true;
    }
    void theWheelMovesOnlyAControlTheUserFocused() {
        QFETCH(QString, first);
        QFETCH(QString, under);
        QFETCH(bool, moves);
        // Called before the dialog exists, so the focus handed out on opening already falls under
        // the rule.
        FollowWheelRule();
        QDialog window;
        window.resize(200, 200);
        auto* bar = new QMenuBar(&window);
        bar->setGeometry(140, 10, 60, 24);
        bar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Entry"));
        // Made before the drop-down and the list, so it gets the first focus and Tab leads from it
        // to the drop-down; checks below rely on both.
        auto* slider = new HSlider(&window);
        slider->SetMax(10);
        slider->setGeometry(10, 10, 120, 20);
        auto* dropDown = new QComboBox(&window);
        auto* list = new QListWidget(&window);
        // Forty entries are more than the 100 pixel high list can show, which gives its scroll bar
        // room to move.
        for (int n = 0; n < 40; ++n) {
            dropDown->addItem(QString::number(n));
            list->addItem(QString::number(n));
        }
        dropDown->setGeometry(10, 40, 120, 24);
        list->setGeometry(10, 70, 120, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(slider->hasFocus());

        // Stands apart from the chain below, so that a row can click first and then go through a
        // menu or a reopening.
        if (first.startsWith(QLatin1String("click")))
            QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
        if (first == QLatin1String("tab")) {
            QTest::keyClick(slider, Qt::Key_Tab);
            QVERIFY(dropDown->hasFocus());
        } else if (first.endsWith(QLatin1String("menu"))) {
            QMenu menu;
            menu.addAction(QStringLiteral("Entry"));
            // Unlike exec, popup returns at once, which lets the test close the menu itself and
            // wait for the focus to come back.
            menu.popup(window.mapToGlobal(QPoint(150, 10)));
            QTRY_VERIFY(menu.isVisible());
            menu.close();
            QTRY_VERIFY(slider->hasFocus());
        } else if (first.endsWith(QLatin1String("Alt+E"))) {
            // The menu bar keeps the focus for its keyboard navigation until the second Esc.
            QTest::keyClick(slider, Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(bar->hasFocus());
            QTest::keyClick(bar, Qt::Key_Escape);
            QTRY_VERIFY(slider->hasFocus());
        } else if (first.endsWith(QLatin1String("reopen"))) {
            // Another window in use meanwhile, so that the dialog is activated anew.
            window.hide();
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTRY_VERIFY(slider->hasFocus());
        }
        // Set after the steps above, whose clicks and keys may have moved the value. Five is
        // inside both ranges, so a turn in either direction shows; at an end, one direction would
        // look like no movement.
        slider->SetValue(5);
        dropDown->setCurrentIndex(5);
        const std::map<QString, std::function<int()>> shown = {
            {QStringLiteral("slider"), [&] { return slider->Value(); }},
            {QStringLiteral("drop-down"), [&] { return dropDown->currentIndex(); }},
            {QStringLiteral("list"), [&] { return list->verticalScrollBar()->value(); }}};
        // A list scrolls on wheel events that reach its viewport, so that is the target, not the
        // list itself.
        QWidget* target = under == QLatin1String("slider")      ? static_cast<QWidget*>(slider)
                          : under == QLatin1String("drop-down") ? dropDown
                                                                : list->viewport();
        const int before = shown.at(under)();
        window_tests::TurnWheel(target, target->rect().center());
        // Only whether the value changed matters, not the direction or the distance.
        QCOMPARE(shown.at(under)() != before, moves);
    }

    void aCutNameCellTellsTheWholeNameAsItsToolTip() {
        QTableWidget grid(1, 2);
        grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Grand Piano Wide")));
        ShowNameColumn(grid, 1);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Sends the tool tip event straight to the viewport, without waiting for a resting mouse,
        // and returns the text shown, or an empty string when no tip is visible.
        const auto hover = [&grid] {
            const QPoint at = grid.visualItemRect(grid.item(0, 1)).center();
            QHelpEvent event(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The column as ShowNameColumn leaves it holds the whole name, so there is no tip; at 40
        // pixels the name is cut and the tip appears.
        QCOMPARE(hover(), QString());
        grid.setColumnWidth(1, 40);
        QCOMPARE(hover(), QStringLiteral("Grand Piano Wide"));
        // The tool tip belongs to the application, not to the grid, so it is taken down here.
        QToolTip::hideText();
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
