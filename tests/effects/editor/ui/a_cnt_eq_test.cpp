// The Master EQ window: its sliders send the EQ of the mode with immediate sound, it follows
// every change through the loopback or from the instrument, and a move the mode cannot store
// goes back.
#include "effects/editor/ui/a_cnt_eq.h"

#include "core/link/receive_dispatcher.h"
#include "core/model/name_tables.h"
#include "program/ui/detail_window_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Drives the real Master EQ window against a simulated instrument. The rig hands over a program
// with known EQ bytes, forgets the messages so far, and opens the window only when a test asks, so
// that a test can change the mode first. A test then moves a slider, clicks a text or triggers a
// menu item, and checks the bytes sent, the edit buffer and what the controls show. Reading
// r.Sent() also empties the record, so each check sees just what happened since the one before.
struct EqRig : DetailWindowRig {
    EqRig() {
        // gains -6 dB, 0, 18 dB; 1000 Hz, 1300 Hz, 20000 Hz; Q 1; sources Off, Tempo; channel
        Bytes program = rig.Theirs();
        // These ten bytes, put at byte 85 counted from 1, become the SlotMasterEq section that the
        // tests read back.
        PutSpan(program, 85, MakeBytes({0xF4, 0, 36, 49, 10, 195, 5, 0, 31, 0}));
        rig.EditProgram(program);
        rig.transport.ClearSent();
    }
    A_Cnt_EQ* Open() {
        window.show();
        return &window;
    }
    // The cast gives null for a control that is not a Slider. The index is left out for a single
    // control such as KQ; the gains and frequencies take 0 to 2.
    Slider* SliderOf(const std::string& name, int index = -1) {
        return qobject_cast<Slider*>(window.Control(name, index));
    }
    // A member is built before the constructor's body runs, so the window exists before the
    // program above arrives. It also goes before the base's rig, whose state it was given.
    A_Cnt_EQ window{rig.state, nullptr};
};

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds a new EqRig, so no mode or EQ
// value carries over.
class ACntEqTest : public QObject {
    Q_OBJECT
  private slots:
    void opensWithTheProgramsEq() {
        EqRig r;
        QVERIFY(r.Sent().empty());
        r.Open();
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Master EQ"));
        QCOMPARE(TextOf(r.window.Control("PGain", 0)), QStringLiteral("-6.0 dB "));
        QCOMPARE(r.SliderOf("KGain", 0)->Value(), -12);
        QCOMPARE(TextOf(r.window.Control("PFrq", 0)), QStringLiteral("1000 Hz "));
        QCOMPARE(TextOf(r.window.Control("PFrq", 2)), QStringLiteral("20000 Hz "));
        QCOMPARE(r.SliderOf("KFrq", 2)->Value(), 195);
        QCOMPARE(TextOf(r.window.Control("PQ")), QStringLiteral("1"));
        QCOMPARE(TextOf(r.window.Control("PMv", 1)), QStringLiteral("Tempo"));
        QVERIFY(r.window.Control("qSdc")->isHidden());  // no control channel in Program edit
        QVERIFY(r.Sent().empty());                      // opening in an edit mode sends nothing
        SaveShot(&r.window, QStringLiteral("a_cnt_eq_program"));
    }

    void aSliderSendsAndTheWindowFollowsTheLoopback() {
        EqRig r;
        r.Open();
        r.SliderOf("KQ")->SetValue(12);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00,
                                                          0x23, 0x00, 0x06, 0x00, 0x0C, 0xF7})}));
        // The message names parameter 6, while GetByte counts from 1 and finds it at byte 7. The
        // value 12 shows as 0.5 + 12 * 0.1 = 1.7.
        QCOMPARE(GetByte(r.rig.state.program.EditBuffer[SlotMasterEq], 7), 12);
        QCOMPARE(TextOf(r.window.Control("PQ")), QStringLiteral("1.7"));

        // A change from the instrument moves the slider and sends nothing back.
        r.rig.instrument.ChangeProgramParameter(35, 1, -20);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(r.SliderOf("KGain", 1)->Value(), -20);
        QCOMPARE(TextOf(r.window.Control("PGain", 1)), QStringLiteral("-10.0 dB "));
        QVERIFY(r.Sent().empty());

        // A click on a gain's value text cycles -36, 0, 36, -36, each value sent.
        r.rig.instrument.ChangeProgramParameter(35, 0, -36);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        // The gain was brought to -36 from the instrument's side, so no message of the test's own
        // precedes the clicks. Three clicks come back to -36, which closes the cycle.
        for (int expected : {0, 36, -36}) {
            Click(r.window.Control("PGain", 0));
            QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(35, 0, expected)}));
            QCOMPARE(r.SliderOf("KGain", 0)->Value(), expected);
        }
    }

    void theMenusSendSourcesAndTheChannelOnlyWhereItExists() {
        EqRig r;
        r.Open();
        Click(r.window.Control("PMv", 0));
        // Click returns with the menu still open, so the test can trigger an item itself. Calling
        // trigger() does not close a popup, hence the hide() before the next click.
        QVERIFY(r.window.SourceMenu()->isVisible());
        r.window.SourceMenu()->actions().at(5)->trigger();
        r.window.SourceMenu()->hide();
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(35, 7, 5)}));
        QCOMPARE(TextOf(r.window.Control("PMv", 0)), QStringLiteral("Note Number"));
        // Both source texts open this same menu; the one clicked last decides whether the choice
        // goes to parameter 7 or 8.
        Click(r.window.Control("PMv", 1));
        r.window.SourceMenu()->actions().at(0)->trigger();
        r.window.SourceMenu()->hide();
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(35, 8, 0)}));

        r.window.ChannelMenu()->actions().at(16)->trigger();
        QVERIFY(r.Sent().empty());  // Program edit has no EQ control channel

        r.rig.state.CurrentMode = ModeCombinationEdit;
        r.rig.InMode(ModeCombinationEdit);
        // The mode was changed directly in the state, so the window is hidden and shown again to
        // take up the channel control of the new mode.
        r.window.hide();
        r.window.show();
        QVERIFY(!r.window.Control("qSdc")->isHidden());
        QCOMPARE(r.window.ChannelMenu()->actions().at(16)->text(),
                 QStringLiteral(" Global Channel"));
        r.window.ChannelMenu()->actions().at(16)->trigger();
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00,
                                                          0x0E, 0x00, 0x0C, 0x00, 0x10, 0xF7})}));
        SaveShot(&r.window, QStringLiteral("a_cnt_eq_combination"));
    }

    void inAPlayModeAMoveSendsNothingAndGoesBack() {
        EqRig r;
        r.rig.state.CurrentMode = ModeProgramPlay;
        r.Open();
        // Opening asks the instrument for Program edit, so that the EQ sounds.
        QCOMPARE(r.Sent(),
                 (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x03, 0xF7})}));
        const Bytes eq = r.rig.state.program.EditBuffer[SlotMasterEq];
        // The slider returns to 10, the middle frequency the rig wrote, because Program play
        // cannot store the 50.
        r.SliderOf("KFrq", 1)->SetValue(50);
        QVERIFY(r.Sent().empty());
        QCOMPARE(r.SliderOf("KFrq", 1)->Value(), 10);
        QCOMPARE(Bytes(r.rig.state.program.EditBuffer[SlotMasterEq]), eq);
    }

    void escClosesAndAClosedWindowIsNotWrittenTo() {
        EqRig r;
        r.Open();
        QTest::keyClick(&r.window, Qt::Key_Escape);
        QVERIFY(!r.window.isVisible());
        r.rig.instrument.ChangeProgramParameter(35, 6, 40);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        // The hidden window keeps its old text although the change has been drained. Showing it
        // again reads the section afresh: 40 gives 0.5 + 4.0 = 4.5.
        QCOMPARE(TextOf(r.window.Control("PQ")), QStringLiteral("1"));
        r.Open();
        QCOMPARE(TextOf(r.window.Control("PQ")), QStringLiteral("4.5"));
        QCOMPARE(r.SliderOf("KQ")->Value(), 40);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ACntEqTest)
#include "a_cnt_eq_test.moc"
