/*
 * Tests the Pitch EG window, whose sliders, switches, graph handles and master sliders all edit
 * one section of the program. Whichever is used, the change goes out on page 1 and the other views
 * of the same value follow. The graph runs time to the right and level downwards from 99, so level
 * v lies at y = 99 - v. A master shifts its whole group of times or levels by the distance it
 * moves, and a right-button press on the level master sets the group to one value.
 */
#include "program/ui/prg_pitch_eg.h"

#include <QMouseEvent>

#include "core/link/receive_dispatcher.h"
#include "core/ui/widgets/envelope_graph_box.h"
#include "detail_window_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Start level -99, attack 10 to 99, decay 20, release 30 to 0; modulation sources 1, 2, 3 with
// intensities 0; switches: start by level 1 at 1, the others 0.
void EditPitchEg(DetailWindowRig& r) {
    Bytes record = r.rig.Theirs();
    // The first six bytes are parameters 0 to 5 in order, but after that byte and parameter
    // numbers part: the first modulation source is byte 127 and parameter 8, its intensity byte
    // 128 and parameter 9. 9Dh is 157, as a signed byte 157 - 256 = -99.
    const int bytes[14] = {0x9D, 10, 99, 20, 30, 0, 1, 0, 2, 0, 3, 0, 0b01, 0};
    for (int i = 0; i < 14; ++i) SetByte(record, 121 + i, bytes[i]);
    r.rig.EditProgram(record);
}

Slider* SliderOf(Prg_PitchEG& w, const char* name, int element) {
    return qobject_cast<Slider*>(w.Control(name, element));
}

// Sends a whole drag as press, one move and release. The move names no button of its own but
// reports the left one as held, and the release reports none held, as Qt does for a real mouse.
// sendEvent returns once the event is handled, so the events can live on the stack and the drag is
// complete on return.
void Drag(EnvelopeGraphBox* graph, QPointF from, QPointF to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, graph->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &press);
    QMouseEvent move(QEvent::MouseMove, to, graph->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, graph->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &release);
}

}  // namespace

class PrgPitchEgTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheSectionAndDrawsTheGraph() {
        DetailWindowRig r;
        EditPitchEg(r);
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.resize(760, 560);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Pitch  EG"));
        QCOMPARE(TextOf(window.Control("TPv", 0)), QStringLiteral("-99"));
        QCOMPARE(SliderOf(window, "TPh", 0)->Value(), -99);
        QCOMPARE(SliderOf(window, "TPs", 3)->Value(), 20);
        QCOMPARE(TextOf(window.Control("TPv", 8)),
                 QString::fromStdString(r.rig.state.names.AltModSourceNames[1]));
        QCOMPARE(window.SwitchState("ComS", 14), 1);
        QCOMPARE(window.SwitchState("ComS", 15), 0);
        // Each x adds a time to the one before: attack ends at 10, decay at 10 + 20 = 30, then a
        // fixed 100 for the held part gives 130, and release ends at 130 + 30 = 160. Levels -99,
        // 99 and 0 become y 198, 0 and 99.
        const std::vector<QPointF> corners{{0, 198}, {10, 0}, {30, 99}, {130, 99}, {160, 99}};
        QCOMPARE(window.Graph()->Corners(), corners);
        // The corner at 130 has no handle, since no parameter sets the length of the held part.
        // The release handle is therefore index 3, not 4.
        QCOMPARE(window.Graph()->Handles(),
                 (std::vector<QPointF>{{0, 198}, {10, 0}, {30, 99}, {160, 99}}));
        QCOMPARE(r.rig.state.program.SectionKey, 121);
        QVERIFY(r.Sent().empty());
        SaveShot(&window, QStringLiteral("prg_pitch_eg"));
    }

    void slidersSwitchesAndMenusSendAndFollowTheLoopback() {
        DetailWindowRig r;
        EditPitchEg(r);
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.show();
        auto change = [&](int parameter, int value) { return r.rig.Change(1, parameter, value); };

        auto* decay = SliderOf(window, "TPs", 3);
        decay->setFocus();
        QTest::keyClick(decay, Qt::Key_Right);
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(3, 21)});
        QCOMPARE(TextOf(window.Control("TPv", 3)), QStringLiteral("21"));
        // Attack 10 plus decay 21 puts the corner at 31.
        QCOMPARE(window.Graph()->Corners()[2], QPointF(31, 99));

        SliderOf(window, "TPs", 9)->SetValue(-5);
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(9, -5)});
        // -5 is held as an unsigned byte, 256 - 5 = 251.
        QCOMPARE(GetByte(r.rig.Ours(), 128), 251);
        QCOMPARE(TextOf(window.Control("TPv", 9)), QStringLiteral("-5"));

        // A three-state switch at 1: -1 (sent as 127, 127), then 0.
        Click(window.Control("ComS", 14));
        Click(window.Control("ComS", 14));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{change(14, -1), change(14, 0)}));
        QCOMPARE(window.SwitchState("ComS", 14), 0);

        // The level 1 source opens the source menu; its choice is parameter 8 of page 1.
        Click(window.Control("TPv", 8));
        QVERIFY(r.menus.Menu(PopupMenuKind::AltMod)->isVisible());
        Choose(r.menus, PopupMenuKind::AltMod, 5);
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(8, 5)});
        QCOMPARE(TextOf(window.Control("TPv", 8)),
                 QString::fromStdString(r.rig.state.names.AltModSourceNames[5]));

        // The start level's value text cycles its slider: -99 to the centre 0.
        Click(window.Control("TPv", 0));
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(0, 0)});
        QCOMPARE(window.Graph()->Corners()[0], QPointF(0, 99));
    }

    void draggingAHandleSendsTheParametersItStandsFor() {
        DetailWindowRig r;
        EditPitchEg(r);
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.resize(760, 560);
        window.show();
        EnvelopeGraphBox* graph = window.Graph();
        // The attack handle to time 43, level 50.
        Drag(graph, graph->ToPixels({10, 0}), graph->ToPixels({43, 49}));
        const auto sent = r.Sent();
        QCOMPARE(sent.size(), size_t{2});
        // y 49 stands for level 99 - 49 = 50. The level goes out before the time.
        QCOMPARE(sent[0], r.rig.Change(1, 2, 50));
        QCOMPARE(sent[1], r.rig.Change(1, 1, 43));
        QCOMPARE(window.Graph()->Handles()[1], QPointF(43, 49));

        // The release handle beyond the graph: release time 99, level -99.
        const QPointF release = graph->ToPixels(window.Graph()->Handles()[3]);
        Drag(graph, release, graph->ToPixels({500, 250}));
        // Both values stop at their limits: x 500 would be a release time of 500 - 163 = 337 and
        // becomes 99, and y 250 would be level 99 - 250 = -151 and becomes -99.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 5, -99), r.rig.Change(1, 4, 99)}));
    }

    void mastersMoveTheirGroups() {
        DetailWindowRig r;
        EditPitchEg(r);  // times 10, 20, 30; levels -99, 99, 0
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.show();
        auto* times = qobject_cast<Slider*>(window.Control("HSlider1"));
        // Moved from where it stood when the window opened: every time 50 higher.
        times->SetValue(50);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 1, 60), r.rig.Change(1, 3, 70),
                                               r.rig.Change(1, 4, 80)}));

        // Pressed at 50 and moved to 30: each time 20 lower; on to 0, none below 0.
        window.MasterPressed(true, false);
        times->SetValue(30);
        QCOMPARE(SliderOf(window, "TPs", 1)->Value(), 40);
        QCOMPARE(SliderOf(window, "TPs", 3)->Value(), 50);
        QCOMPARE(GetByte(r.rig.Ours(), 125), 60);
        times->SetValue(0);
        QCOMPARE(SliderOf(window, "TPs", 1)->Value(), 10);
        QCOMPARE(SliderOf(window, "TPs", 3)->Value(), 20);
        // Drops the sends of the two moves, so that the next comparison sees those of the level
        // master alone.
        r.Sent();

        // A right-button press on the level master at 20 sets all three levels to 20.
        auto* levels = qobject_cast<Slider*>(window.Control("VSlider1"));
        // With signals on, putting the master at 20 would itself shift the three levels, before
        // the button press under test.
        levels->blockSignals(true);
        levels->SetValue(20);
        levels->blockSignals(false);
        QTest::mousePress(levels, Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseRelease(levels, Qt::RightButton, {}, QPoint(2, 2));
        // The levels stood at -99, 99 and 0. They take the master's own value, so the differences
        // between them are lost.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 0, 20), r.rig.Change(1, 2, 20),
                                               r.rig.Change(1, 5, 20)}));
        QCOMPARE(GetByte(r.rig.Ours(), 123), 20);
    }

    void aChangeFromTheInstrumentMovesTheControlsAndSendsNothing() {
        DetailWindowRig r;
        EditPitchEg(r);
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.show();
        r.rig.instrument.ChangeProgramParameter(1, 3, 44);
        r.rig.instrument.ChangeProgramParameter(1, 13, -1);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(TextOf(window.Control("TPv", 3)), QStringLiteral("44"));
        QCOMPARE(SliderOf(window, "TPs", 3)->Value(), 44);
        QCOMPARE(window.Graph()->Corners()[2], QPointF(54, 99));
        QCOMPARE(window.SwitchState("ComS", 13), -1);
        QVERIFY(r.Sent().empty());

        r.rig.state.RefreshInProgress = true;
        SliderOf(window, "TPh", 5)->SetValue(12);
        r.rig.state.RefreshInProgress = false;
        QVERIFY(r.Sent().empty());
    }

    void theWindowOpensTheSectionMenuOfThePitchEg() {
        DetailWindowRig r;
        Prg_PitchEG window(r.rig.state, r.pictures, r.Services());
        window.show();
        r.rig.state.program.SectionKey = 437;
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(r.sectionMenuPopups, 1);
        QCOMPARE(r.rig.state.program.SectionKey, 121);
    }
};

QTEST_MAIN(PrgPitchEgTest)
#include "prg_pitch_eg_test.moc"
