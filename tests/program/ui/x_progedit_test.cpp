#include "program/ui/x_progedit.h"

#include "support/quiet_keyboard_host.h"
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "app/app_state.h"
#include "core/shell/keyboard_player.h"
#include "core/link/receive_dispatcher.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/envelope_graph_box.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/velocity_scale.h"
#include "program/program_edit_buffer.h"
#include "program/ui/zodovovu_prg.h"
#include "support/program_edit_rig.h"
#include "support/editor_recorder.h"

using namespace qorvane;
using Change = ProgramEditRig::SentChange;

namespace {

// Writes a value of a section of oscillator o (1-based position within the section).
struct ProgramWriter {
    Bytes record = Bytes(444, '\0');
    void Put(int sectionStart, int o, int pos, int value) {
        SetByte(record, sectionStart + 154 * o + pos - 1, value & 0xFF);
    }
};

// A string pad as a musician would make it: two oscillators of string multisamples, a slow
// amp envelope, a filter envelope that opens and settles, a gentle vibrato.
Bytes RealLookingProgram() {
    ProgramWriter w;
    Bytes& r = w.record;
    PutSpan(r, 1, PadName("Velvet Strings"));
    SetByte(r, 33, 16);  // IFX 1 St. Chorus, on, sends 40 and 25
    SetByte(r, 34, 0x40);
    SetByte(r, 39, 40);
    SetByte(r, 40, 25);
    SetByte(r, 57, 52);  // MFX 1 Reverb Hall, on
    SetByte(r, 58, 0x40);
    SetByte(r, 77, 50);  // MFX 2 St. BPM Delay, off
    SetByte(r, 81, 96);  // returns
    SetByte(r, 82, 48);
    SetByte(r, 98, 0);   // arpeggiator off
    SetByte(r, 99, 2);   // pattern 2
    SetByte(r, 109, 1);  // DOUBLE
    SetByte(r, 111, 6);  // category
    for (int o = 0; o < 2; ++o) {
        const int high = o == 0 ? 123 : 215, low = o == 0 ? 124 : 216;
        w.Put(135, o, 1, high / 256);
        w.Put(135, o, 2, high % 256);
        w.Put(135, o, 4, o == 0 ? 110 : 100);
        w.Put(135, o, 5, low / 256);
        w.Put(135, o, 6, low % 256);
        w.Put(135, o, 8, 96);
        w.Put(135, o, 9, o == 0 ? 0 : 12);
        w.Put(135, o, 10, 100);
        w.Put(135, o, 11, 1);
        w.Put(135, o, 12, 127);
        // LFO 1: triangle with key sync, a delayed vibrato; LFO 2: sine.
        w.Put(147, o, 1, 0x80);
        w.Put(147, o, 2, 52);
        w.Put(147, o, 4, 20);
        w.Put(147, o, 5, 35);
        w.Put(147, o, 6, (4 << 4) | 3);
        w.Put(157, o, 1, 6);
        w.Put(157, o, 2, 30);
        w.Put(157, o, 7, 4);
        w.Put(157, o, 8, 12);
        // Pitch: 8', a few cents apart, slope 1.0, portamento off with time 20.
        w.Put(167, o, 4, o == 0 ? 5 : -5);
        w.Put(167, o, 3, o == 0 ? 0 : 0xFF);
        w.Put(167, o, 7, 10);
        w.Put(167, o, 11, 3);
        w.Put(167, o, 14, 20);
        w.Put(167, o, 15, 2);
        w.Put(167, o, 16, -2);
        w.Put(167, o, 17, 12);
        w.Put(167, o, 19, 15);
        w.Put(167, o, 21, 4);
        w.Put(167, o, 22, 10);
        // Filter: LPF+RESO, trim 90, a little resonance; filter A opens with the EG.
        w.Put(191, o, 2, 90);
        w.Put(191, o, 3, 15);
        w.Put(191, o, 6, 2);
        w.Put(199, o, 1, 62);
        w.Put(199, o, 2, 30);
        w.Put(199, o, 7, 45);
        w.Put(199, o, 8, 20);
        w.Put(214, o, 1, 99);
        const int feg[] = {0, 25, 70, 40, 40, 35, 25, 45, 0};
        for (int p = 0; p < 9; ++p) w.Put(229, o, p + 1, feg[p]);
        w.Put(229, o, 10, 0x01);
        w.Put(229, o, 13, 10);
        w.Put(229, o, 14, 25);
        w.Put(247, o, 1, 36);
        w.Put(247, o, 3, 96);
        w.Put(247, o, 4, -20);
        // Amp: level, velocity, a slow swell.
        w.Put(251, o, 1, o == 0 ? 108 : 96);
        w.Put(251, o, 2, 40);
        const int aeg[] = {0, 30, 99, 40, 92, 55, 85, 48};
        for (int p = 0; p < 8; ++p) w.Put(261, o, p + 1, aeg[p]);
        w.Put(261, o, 15, 0x01);
        w.Put(261, o, 9, 10);
        w.Put(261, o, 10, -30);
        w.Put(279, o, 3, 127);
        w.Put(283, o, 2, o == 0 ? 64 : 40);
        w.Put(283, o, 5, 60);
        w.Put(283, o, 6, 30);
    }
    return r;
}

// A press, moves and a release with the left button held, as a drag delivers them.
void Drag(QWidget* w, QPoint from, std::initializer_list<QPoint> path) {
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QPoint last = from;
    for (QPoint to : path) {
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        last = to;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, last, w->mapToGlobal(last), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

using NoHost = QuietKeyboardHost;

// The page shown with a program received into it.
struct PageRig {
    explicit PageRig(bool show = true) : page(rig.state) {
        page.resize(920, 1700);
        if (show) page.show();
        rig.EditProgram(RealLookingProgram());
    }
    ProgramEditRig rig;
    X_ProgEdit page;
};

QString Caption(X_ProgEdit& page, int index) {
    return page.ParLB(index)->text();
}

}  // namespace

class XProgEditTest : public QObject {
    Q_OBJECT
  private slots:
    void aReceivedProgramIsShownOnThePage() {
        PageRig p;
        X_ProgEdit& page = p.page;
        QCOMPARE(page.ParSV(141)->Value(), 0);
        QCOMPARE(page.ParSV(143)->Value(), 99);
        QCOMPARE(page.ParSH(142)->Value(), 30);
        QCOMPARE(Caption(page, 142), QStringLiteral(" 30"));
        QCOMPARE(page.ParSH(42)->Value(), 5);
        QCOMPARE(Caption(page, 40), QStringLiteral("8'"));
        QCOMPARE(Caption(page, 45), QStringLiteral("1.0"));
        QCOMPARE(Caption(page, 27), QStringLiteral("Sine"));
        QCOMPARE(Caption(page, 35), QStringLiteral(" 1"));  // LFO 2 times 0 shows 1
        QCOMPARE(Caption(page, 22), QStringLiteral(" 4"));
        QCOMPARE(Caption(page, 63), QStringLiteral("LPF+RESO"));
        QCOMPARE(Caption(page, 129), QStringLiteral("C7"));
        QCOMPARE(page.ParSH(130)->Value(), -20);
        QCOMPARE(page.ParLed(15)->State(), 1);
        QCOMPARE(page.ParSig(155)->State(), 1);
        QCOMPARE(page.ParSig(110)->State(), 1);
        QCOMPARE(page.VelZones()[0][0], 1);
        QCOMPARE(page.VelZones()[0][1], 127);
        // The graphs follow the points of the oscillator in view.
        QCOMPARE(page.envA()->Corners().size(), size_t{6});
        QCOMPARE(page.envA()->Corners()[1], QPointF(30, 0));
        QCOMPARE(page.envA()->Corners()[5], QPointF(30 + 40 + 55 + 100 + 48, 100));
        QCOMPARE(page.EnvB()->Handles()[3], QPointF(25 + 40 + 35 + 100, 99 - 25));
        QCOMPARE(p.rig.state.program.SectionKey, 167);
    }

    void aHiddenPageIsNotRefreshed() {
        PageRig p(false);
        QCOMPARE(p.page.ParSV(143)->Value(), 0);
        QCOMPARE(p.rig.state.program.SectionKey, 0);
        p.page.show();
        p.page.RefreshOscillatorPage();
        QCOMPARE(p.page.ParSV(143)->Value(), 99);
    }

    // Each kind of control sends its exact change once per step, for the oscillator in view, and
    // the edit buffer follows through the loopback.
    void eachKindOfControlSendsItsChange() {
        PageRig p;
        X_ProgEdit& page = p.page;
        ProgramEditRig& rig = p.rig;

        Slider* decay = page.ParSH(144);  // amp EG decay time
        decay->setFocus();
        QTest::keyClick(decay, Qt::Key_Right);
        QTest::keyClick(decay, Qt::Key_Right);
        Slider* level = page.ParSV(131);  // amp level
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Down);
        QTest::mouseClick(page.ParLed(1), Qt::LeftButton);    // hi reverse on
        QTest::mouseClick(page.ParSig(111), Qt::LeftButton);  // filter EG decay by time 1: 0 -> 1
        QTest::mouseClick(page.ParLB(173), Qt::LeftButton);   // send 1 60: to the minimum
        QTest::mouseClick(page.ParLB(12), Qt::LeftButton);    // velocity caption: nothing
        rig.state.selection.CurrentOscillator = 1;
        page.RefreshOscillatorPage();
        QTest::mouseClick(page.ParLed(51), Qt::LeftButton);  // portamento of oscillator 2
        QCOMPARE(rig.SentChanges(), (std::vector<Change>{{12, 3, 41},
                                                         {12, 3, 42},
                                                         {11, 0, 107},
                                                         {2, 3, 1},
                                                         {9, 16, 1},
                                                         {14, 3, 0},
                                                         {18, 11, 1}}));
        const Bytes record = BuildProgramRecord(rig.state);
        QCOMPARE(GetByte(record, 264), 42);
        QCOMPARE(GetByte(record, 251), 107);
        QCOMPARE(GetByte(record, 135) & 0x40, 0x40);
        QCOMPARE(GetBits(record, 238, 3, 2), 1);
        QCOMPARE(GetByte(record, 287), 0);
        QCOMPARE(GetByte(record, 167 + 154 + 12) & 1, 1);
        QCOMPARE(page.ParLed(51)->State(), 1);
        QCOMPARE(Caption(page, 144), QStringLiteral(" 40"));  // oscillator 2's decay in view
    }

    void aMenuCaptionPopsItsMenuForTheParameter() {
        PageRig p;
        NoHost host;
        KeyboardPlayer player(host);
        MENUS menus(p.rig.state, player);
        p.page.SetMenus(&menus);
        p.rig.state.selection.CurrentOscillator = 1;
        QTest::mouseClick(p.page.ParLB(153), Qt::LeftButton);  // amp EG level source
        QCOMPARE(menus.Context().MenuParameterTarget.page, 25);
        QCOMPARE(menus.Context().MenuParameterTarget.parameter, 12);
        QVERIFY(menus.Menu(PopupMenuKind::AltMod)->isVisible());
        menus.Menu(PopupMenuKind::AltMod)->actions().at(4)->trigger();
        menus.Menu(PopupMenuKind::AltMod)->hide();
        QCOMPARE(p.rig.SentChanges(), (std::vector<Change>{{25, 12, 4}}));
        QCOMPARE(GetByte(BuildProgramRecord(p.rig.state), 415 + 12), 4);
    }

    // A change from the instrument moves the control and sends nothing back.
    void aChangeFromTheInstrumentMovesTheControl() {
        PageRig p;
        p.rig.instrument.ChangeProgramParameter(11, 0, 77);  // oscillator 1 amp level
        p.rig.Pump();
        DrainParameterQueues(p.rig.state);
        QCOMPARE(p.page.ParSV(131)->Value(), 77);
        QCOMPARE(Caption(p.page, 131), QStringLiteral(" 77"));
        QVERIFY(p.rig.transport.Sent().empty());
        emit p.page.ParSV(131)->Release(77);  // and letting go of it there sends nothing
        QVERIFY(p.rig.transport.Sent().empty());
    }

    // Dragging a handle sends the time and level parameters the handle stands for.
    void draggingAnEnvelopeHandleSendsItsTimeAndLevel() {
        PageRig p;
        EnvelopeGraphBox* graph = p.page.envA();
        const QPoint handle = graph->ToPixels(graph->Handles()[2]).toPoint();  // end of decay
        const QPoint to = graph->ToPixels(QPointF(30 + 55, 99 - 60)).toPoint();
        Drag(graph, handle, {to});
        QCOMPARE(p.page.DragHandle(), 2);
        const auto changes = p.rig.SentChanges();
        QCOMPARE(changes.size(), size_t{2});
        QCOMPARE(std::get<0>(changes[0]), 12);
        QCOMPARE(std::get<1>(changes[0]), 4);  // break point level
        QVERIFY(std::abs(std::get<2>(changes[0]) - 60) <= 1);
        QCOMPARE(std::get<1>(changes[1]), 3);  // decay time, from the end of the attack
        QVERIFY(std::abs(std::get<2>(changes[1]) - 55) <= 2);
        QCOMPARE(p.page.ParSV(145)->Value(), std::get<2>(changes[0]));
        QCOMPARE(graph->Handles()[2].x(), 30.0 + std::get<2>(changes[1]));  // the graph followed

        // The filter EG's sustain handle moves the sustain level only.
        p.rig.transport.ClearSent();
        EnvelopeGraphBox* filter = p.page.EnvB();
        const QPoint sustain = filter->ToPixels(filter->Handles()[3]).toPoint();
        Drag(filter, sustain, {sustain + QPoint(30, 40)});
        QCOMPARE(p.rig.SentChanges().size(), size_t{1});
        QCOMPARE(std::get<1>(p.rig.SentChanges()[0]), 6);
        QVERIFY(std::get<2>(p.rig.SentChanges()[0]) < 25);
    }

    void masterSlidersMoveTheirGroup() {
        PageRig p;
        Slider* master = p.page.HS_AEG();
        master->setSliderDown(true);
        emit master->Press();
        master->SetValue(10);  // AT 30, DT 40, ST 55, RT 48 move by 10
        master->setSliderDown(false);
        QCOMPARE(p.rig.SentChanges(),
                 (std::vector<Change>{{12, 1, 40}, {12, 3, 50}, {12, 5, 65}, {12, 7, 58}}));
        // A step by key starts from where the master stood.
        p.rig.transport.ClearSent();
        master->setFocus();
        QTest::keyClick(master, Qt::Key_Right);
        QCOMPARE(p.rig.SentChanges(),
                 (std::vector<Change>{{12, 1, 41}, {12, 3, 51}, {12, 5, 66}, {12, 7, 59}}));
        // Amp EG levels stay within 0..99.
        p.rig.transport.ClearSent();
        Slider* levels = p.page.VS_AEG();
        levels->setFocus();
        QTest::keyClick(levels, Qt::Key_Up);
        QCOMPARE(p.rig.SentChanges(), (std::vector<Change>{{12, 0, 1}, {12, 4, 93}, {12, 6, 86}}));
    }

    void draggingAVelocityMarkerSendsTheZone() {
        PageRig p;
        VelocityScale* scale = p.page.VeloScale();
        const QPoint top(scale->width() / 2, scale->MarkerTop(1) + 2);
        const QPoint middle(scale->width() / 2, static_cast<int>(scale->VeloStep() * (127 - 100)));
        Drag(scale, top, {middle, middle, QPoint(top.x(), scale->height() + 50)});
        // The top marker went to 100, then stopped at the bottom marker's value (1) below.
        const auto changes = p.rig.SentChanges();
        QVERIFY(changes.size() >= 2);
        QCOMPARE(std::get<0>(changes[0]), 2);
        QCOMPARE(std::get<1>(changes[0]), 13);
        QVERIFY(std::abs(std::get<2>(changes[0]) - 100) <= 1);
        QCOMPARE(changes.back(), Change(2, 13, 1));
        QVERIFY(!scale->DragLineShown());
        QCOMPARE(GetByte(BuildProgramRecord(p.rig.state), 146), 1);
    }

    void captionsArmTheKeyboardScrollBox() {
        PageRig p;
        QScrollBar scroll(Qt::Vertical);
        scroll.setRange(0, 700);
        scroll.setValue(31);
        p.page.SetScrollBar(&scroll);
        QTest::mousePress(p.page.FirstCaption(), Qt::LeftButton);
        QComboBox* box = p.page.ScrollBox();
        QCOMPARE(box->count(), 234);
        QCOMPARE(box->currentIndex(), 10);
        box->setCurrentIndex(20);
        QCOMPARE(scroll.value(), 60);
    }

    void sectionTopsAreWhereThePanelJumps() {
        PageRig p;
        p.page.layout()->activate();
        const auto& tops = p.rig.state.program.OscillatorPageSectionTops;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tops[static_cast<size_t>(i)], p.page.Bord(i)->y() * 15);
        QVERIFY(tops[0] > 0);
        for (int i = 1; i < 5; ++i)
            QVERIFY(tops[static_cast<size_t>(i)] > tops[static_cast<size_t>(i - 1)]);
    }

    // A picture of the panel above the page with a received program, for the eye.
    void screenshot() {
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("QORVANE_SCREENSHOTS names no folder");
        ProgramEditRig rig;
        rig.state.hooks.ArpPatternName = [](const CoreState&, int) { return "P02 ALT1"; };
        QWidget column;
        column.setObjectName(QStringLiteral("EditorArea"));
        column.setStyleSheet(QStringLiteral("#EditorArea { background: #000040; }"));
        auto* v = new QVBoxLayout(&column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* panel = new ZodovoVU_Prg(rig.state, &column);
        auto* page = new X_ProgEdit(rig.state, nullptr, &column);
        v->addWidget(panel);
        v->addWidget(page);
        column.resize(920, 2000);
        column.show();
        rig.EditProgram(RealLookingProgram());
        column.resize(920, column.sizeHint().height());
        QApplication::processEvents();
        column.grab().save(dir + "/program_editor.png");
        panel->SetExpanded(false);
        column.resize(920, column.sizeHint().height());
        QApplication::processEvents();
        panel->grab().save(dir + "/program_panel_compact.png");
        panel->SetExpanded(true);
        rig.state.hooks.DrumKitName = [](const CoreState&, int k) {
            return std::to_string(k) + " (GM) STANDARD";
        };
        SendProgramParameter(rig.state, ModeProgramEdit, 0, 1, 2);  // DRUM
        SendProgramParameter(rig.state, ModeProgramEdit, 2, 1, 24);
        column.resize(920, column.sizeHint().height());
        QApplication::processEvents();
        panel->grab().save(dir + "/program_panel_drum.png");
    }
};

QTEST_MAIN(XProgEditTest)
#include "x_progedit_test.moc"
