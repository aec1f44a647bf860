/*
 * Simulated key, mouse and setter calls drive the slider, knob and panel, and QSignalSpy counts
 * the signals they raise. Each test builds its own widget, so the counts start at zero and then
 * add up through the test.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/ui/knob.h"
#include "core/ui/panel_3d.h"
#include "core/ui/slider.h"

using namespace qorvane;

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void sliderRaisesChangeForEveryNewValue() {
        HSlider s;
        s.SetMin(-30);
        s.SetMax(30);
        QSignalSpy change(&s, &Slider::Change);
        s.SetValue(-28);
        s.SetValue(-28);  // same value: no second event
        s.SetValue(99);   // clamped to the maximum
        QCOMPARE(change.count(), 2);
        QCOMPARE(change.at(1).at(0).toInt(), 30);
        s.SetTickCount(13);
        // Ticks stand at both ends of the range, so 13 ticks leave 12 gaps: (30 - -30) / 12 = 5.
        QCOMPARE(s.tickInterval(), 5);
    }

    void knobFollowsKeysWithinItsRange() {
        Knob k;
        k.SetMax(3);
        QSignalSpy change(&k, &Knob::Change);
        QSignalSpy scroll(&k, &Knob::Scroll);
        // Three presses reach the maximum of 3; the two after that change nothing and raise
        // neither signal.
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
        // x = 200 lies outside the 60-pixel-wide panel, so the release lifts the frame again
        // without a click.
        QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(click.count(), 1);
        QCOMPARE(p.frameShadow(), QFrame::Raised);
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
