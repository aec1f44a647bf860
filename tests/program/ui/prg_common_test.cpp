/*
 * Drives the Prg_Common window against a simulated instrument and compares what it shows, what it
 * sends and what the editor's record holds. Tests that depend on particular values edit the
 * program first, then build the window from that state, work a control and read Sent(), which
 * empties the transport so that the next comparison covers the next step alone. A control's change
 * goes out and comes back to its text, while a change made on the instrument reaches the controls
 * without being sent back.
 */
#include "program/ui/prg_common.h"

#include "core/link/receive_dispatcher.h"
#include "core/model/name_tables.h"
#include "detail_window_rig.h"
#include "program/program_edit_buffer.h"

using namespace qorvane;
using namespace qorvane::testing;

// QtTest runs the private slots in the order declared. Each makes its own DetailWindowRig, so no
// setting or send carries over to the next.
class PrgCommonTest : public QObject {
    Q_OBJECT

    // A program whose common section is 5Ch: MONO, legato, priority High, single trigger.
    void EditCommon(DetailWindowRig& r, const std::vector<std::pair<int, int>>& bytes) {
        // Starts from a copy of the instrument's record, so bytes not listed keep that program's
        // values; a test that depends on a starting value has to list its byte.
        Bytes record = r.rig.Theirs();
        for (const auto& [at, value] : bytes) SetByte(record, at, value);
        r.rig.EditProgram(record);
    }

  private slots:
    void showsTheCommonSectionWhenOpened() {
        DetailWindowRig r;
        EditCommon(r, {{109, 0x5C},
                       {110, 0x05},
                       {112, 3},
                       {113, 2},
                       {114, 0},
                       {115, 0x83},
                       {116, 0x45},
                       {117, 0x05},
                       {118, 0x86},
                       {119, 17},
                       {120, 30}});
        // The rig is declared before the window and so is destroyed after it, which matters
        // because the functions in Services() hold the rig's address.
        Prg_Common window(r.rig.state, r.pictures, r.Services());
        window.show();
        QCOMPARE(TextOf(window.Control("ComP", 2)), QStringLiteral("MONO"));
        QCOMPARE(window.SwitchState("ComS", 3), 1);
        // Priority lies in bits 5 and 4 of byte 109: 5Ch is 0101 1100, where those bits are 01, so
        // the slider below stands at 1.
        QCOMPARE(TextOf(window.Control("ComP", 4)), QStringLiteral("High"));
        QCOMPARE(qobject_cast<Slider*>(window.Control("ComV", 4))->Value(), 1);
        QCOMPARE(window.SwitchState("ComS", 5), 1);
        QCOMPARE(window.SwitchState("ComS", 6), 0);
        QCOMPARE(TextOf(window.Control("ComP", 7)), QStringLiteral("IFX5"));
        QCOMPARE(TextOf(window.Control("ComP", 11)), QStringLiteral("NORM"));
        QCOMPARE(TextOf(window.Control("ComP", 25)), QStringLiteral("C"));
        QCOMPARE(qobject_cast<Slider*>(window.Control("ComV", 25))->Value(), 2);
        QCOMPARE(TextOf(window.Control("ComP", 9)),
                 QString::fromStdString(r.rig.state.names.ScaleTypeNames[3]));
        QVERIFY(r.Sent().empty());  // showing sends nothing
        SaveShot(&window, QStringLiteral("prg_common"));
    }

    void eachControlSendsItsChangeAndFollowsTheLoopback() {
        DetailWindowRig r;
        EditCommon(r, {{109, 0x00}, {114, 0}, {117, 0}, {118, 0}});
        Prg_Common window(r.rig.state, r.pictures, r.Services());
        window.show();
        auto change = [&](int parameter, int value) { return r.rig.Change(0, parameter, value); };

        // A slider step by the keyboard: one change.
        auto* priority = qobject_cast<Slider*>(window.Control("ComV", 4));
        priority->setFocus();
        QTest::keyClick(priority, Qt::Key_Right);
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(4, 1)});
        QCOMPARE(TextOf(window.Control("ComP", 4)), QStringLiteral("High"));
        QCOMPARE(GetBits(r.rig.Ours(), 109, 5, 4), 1);

        // The legato image twice: on, then off.
        Click(window.Control("ComS", 3));
        QCOMPARE(window.SwitchState("ComS", 3), 1);
        Click(window.Control("ComS", 3));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{change(3, 1), change(3, 0)}));
        QCOMPARE(window.SwitchState("ComS", 3), 0);

        // "NORM" clicked: the slider to its centre, sent.
        Click(window.Control("ComP", 11));
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(11, 3)});
        QCOMPARE(TextOf(window.Control("ComP", 11)), QStringLiteral("3"));

        // The realtime controls setting cycles to its centre "B".
        Click(window.Control("ComP", 25));
        QCOMPARE(r.Sent(), std::vector<Bytes>{change(25, 1)});
        QCOMPARE(TextOf(window.Control("ComP", 25)), QStringLiteral("B"));
        // Bit 7 of byte 117 is the low bit of this setting. EditCommon cleared the byte, so value
        // 1 has to set it.
        QCOMPARE(GetBits(r.rig.Ours(), 117, 7, 7), 1);

        // The menus: scale type, switch 2 assign, knob 2 assign.
        Click(window.Control("ComP", 9));
        // Reached because the menu pops up without blocking; a menu run with exec() would keep
        // Click from returning until it was closed.
        QVERIFY(r.menus.Menu(PopupMenuKind::Scales)->isVisible());
        Choose(r.menus, PopupMenuKind::Scales, 4);
        Click(window.Control("ComP", 13));
        Choose(r.menus, PopupMenuKind::SWAssign, 2);
        Click(window.Control("ComP", 19));
        Choose(r.menus, PopupMenuKind::KNAssign, 7);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{change(9, 4), change(13, 2), change(19, 7)}));
        const NameTables& n = r.rig.state.names;
        QCOMPARE(TextOf(window.Control("ComP", 9)), QString::fromStdString(n.ScaleTypeNames[4]));
        QCOMPARE(TextOf(window.Control("ComP", 13)),
                 QString::fromStdString(n.SwitchAssignNames[2]));
        QCOMPARE(TextOf(window.Control("ComP", 19)), QString::fromStdString(n.KnobAssignNames[7]));

        // A value text without a cycle or menu does nothing.
        Click(window.Control("ComP", 2));
        QVERIFY(r.Sent().empty());
    }

    void aChangeFromTheInstrumentMovesTheControlsAndSendsNothing() {
        DetailWindowRig r;
        Prg_Common window(r.rig.state, r.pictures, r.Services());
        window.show();
        r.rig.instrument.ChangeProgramParameter(0, 7, 5);
        r.rig.instrument.ChangeProgramParameter(0, 15, 1);
        r.rig.Pump();
        // Pump carries the instrument's messages over and the drain applies the parameter changes
        // left in the queues, so the controls are read after both.
        DrainParameterQueues(r.rig.state);
        QCOMPARE(TextOf(window.Control("ComP", 7)), QStringLiteral("IFX5"));
        QCOMPARE(qobject_cast<Slider*>(window.Control("ComV", 7))->Value(), 5);
        QCOMPARE(window.SwitchState("ComS", 15), 1);
        QVERIFY(r.Sent().empty());
    }

    void aSliderMovedDuringARefreshSendsNothing() {
        DetailWindowRig r;
        Prg_Common window(r.rig.state, r.pictures, r.Services());
        window.show();
        // Outside a refresh, setting a slider from code sends just as a move by hand does, so the
        // flag is what holds the send back here.
        r.rig.state.RefreshInProgress = true;
        qobject_cast<Slider*>(window.Control("ComV", 10))->SetValue(7);
        r.rig.state.RefreshInProgress = false;
        QVERIFY(r.Sent().empty());
    }

    void headingsAndTheWindowOpenTheSectionMenu() {
        DetailWindowRig r;
        Prg_Common window(r.rig.state, r.pictures, r.Services());
        window.show();
        // 283 is the key the Output Mix window uses for oscillator 1. Planting it shows that the
        // click itself sets 109, not the opening of the window.
        r.rig.state.program.SectionKey = 283;
        Click(window.Control("GrpL", 2));
        QCOMPARE(r.sectionMenuPopups, 1);
        QCOMPARE(r.rig.state.program.SectionKey, 109);
        r.rig.state.program.SectionKey = 283;
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(r.sectionMenuPopups, 2);
        QCOMPARE(r.rig.state.program.SectionKey, 109);
        // A caption is no heading.
        Click(window.Control("ComL", 11));
        QCOMPARE(r.sectionMenuPopups, 2);

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

// QTEST_MAIN supplies a main with a QApplication, which widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(PrgCommonTest)
#include "prg_common_test.moc"
