/*
 * Drives the ZodovoVU_Prg panel from both sides: records and single changes go into the program
 * state and must show on its controls, while clicks and keys on the controls must send the exact
 * parameter changes. Tests that need no link use a bare AppState; the others use ProgramEditRig,
 * whose loopback brings a sent change back so that panel and edit buffer follow. Hooks that record
 * the call stand in for the windows the buttons open. A panel is registered with the state as an
 * editor observer for as long as it lives, so the state has to outlive it.
 */
#include "program/ui/zodovovu_prg.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/bytes.h"
#include "core/editor_notify.h"
#include "core/link/receive_dispatcher.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "program/program_edit_buffer.h"
#include "support/editor_recorder.h"
#include "support/message_recorder.h"
#include "support/program_edit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;
using Change = ProgramEditRig::SentChange;

namespace {

// A missing control, or one that is no label, gives the placeholder text, since qobject_cast
// yields null for both; a wrong name thus fails the comparison instead of crashing the test.
QString Text(ZodovoVU_Prg& panel, const char* name, int index = -1) {
    auto* label = qobject_cast<QLabel*>(panel.Control(name, index));
    return label ? label->text() : QStringLiteral("<none>");
}

// The name and index must belong to a Slider; anything else yields null, which the callers
// dereference at once.
Slider* SliderOf(ZodovoVU_Prg& panel, const char* name, int index) {
    return qobject_cast<Slider*>(panel.Control(name, index));
}

// Oscillator 2's bytes lie 154 after oscillator 1's: high multisample 136 and 290, amp level 251
// and 405, pan 284 and 438. Multisample numbers take two bytes, the high one first, so 0 at 135
// and 7 at 136 make 7.
Bytes SampleProgram() {
    Bytes r(444, '\0');
    PutSpan(r, 1, PadName("Warm Pad"));
    SetByte(r, 33, 16);    // IFX 1: St. Chorus
    SetByte(r, 34, 0x40);  // on
    SetByte(r, 39, 40);    // send 1
    SetByte(r, 40, 20);    // send 2
    SetByte(r, 57, 52);    // MFX 1: Reverb Hall
    SetByte(r, 58, 0x40);
    SetByte(r, 81, 100);  // MFX 1 return
    SetByte(r, 109, 1);   // DOUBLE
    SetByte(r, 135, 0);   // oscillator 1 high multisample 7
    SetByte(r, 136, 7);
    SetByte(r, 138, 110);
    SetByte(r, 139, 0);
    SetByte(r, 140, 2);  // low multisample 2
    SetByte(r, 142, 90);
    SetByte(r, 251, 100);  // amp level
    SetByte(r, 284, 64);   // pan CNT
    SetByte(r, 290, 12);   // oscillator 2 high multisample 12
    SetByte(r, 292, 127);
    SetByte(r, 405, 88);
    SetByte(r, 438, 40);  // pan L24
    SetByte(r, 98, 1);    // arpeggiator on
    SetByte(r, 99, 2);    // pattern 2
    return r;
}

}  // namespace

class ZodovoVUPrgTest : public QObject {
    Q_OBJECT
  private slots:
    void aLoadedProgramShowsOnThePanel() {
        AppState state;
        testing::PrepareProgramState(state);
        // The panel exists before the load, so the texts below must have followed the load and
        // cannot come from its construction.
        ZodovoVU_Prg panel(state);
        state.RefreshInProgress = true;
        LoadProgramSections(state, SampleProgram());
        state.RefreshInProgress = false;

        QCOMPARE(Text(panel, "VoiceH", 0), QStringLiteral(" ROM:007 E.P.-FM 3 LP"));
        QCOMPARE(Text(panel, "LevHV", 0), QStringLiteral("110"));
        QCOMPARE(Text(panel, "LevLV", 0), QStringLiteral("90"));
        QCOMPARE(Text(panel, "VolV", 0), QStringLiteral("100"));
        QCOMPARE(Text(panel, "PanV", 0), QStringLiteral("CNT"));
        // Pan counts from the centre at 64: 64 - 40 = 24 steps to the left.
        QCOMPARE(Text(panel, "PanV", 1), QStringLiteral("L24"));
        // The ParV, ParS and ArpS indexes used here are one less than the record position: the
        // type at 33 is ParV 32, its switch at 34 is ParS 33, the arpeggiator switch at 98 is ArpS
        // 97.
        QCOMPARE(Text(panel, "ParV", 32), QStringLiteral("St. Chorus"));
        QCOMPARE(Text(panel, "ParV", 56), QStringLiteral("Reverb Hall"));
        QCOMPARE(Text(panel, "ParV", 80), QStringLiteral("100"));
        QCOMPARE(Text(panel, "InsertV", 1), QStringLiteral("20"));
        QCOMPARE(SliderOf(panel, "InsertS", 0)->Value(), 40);
        QCOMPARE(Text(panel, "ParV", 98), QStringLiteral("ArpPatternName(2)"));
        QCOMPARE(panel.SwitchState("ArpS", 97), 1);
        QCOMPARE(panel.SwitchState("ParS", 33), 1);
        QCOMPARE(panel.SwitchState("ParS", 77), 0);
        QVERIFY(panel.Control("GrpBMd", 1)->property("highlight").toBool());
        QVERIFY(!panel.Control("GrpBMd", 0)->property("highlight").toBool());
        QVERIFY(panel.Control("VoiceH", 1)->isEnabled());
    }

    // Each kind of control sends its exact change once per step; the loopback redraws the panel
    // and the edit buffer follows.
    void controlsSendTheirChangeAndFollowTheLoopback() {
        ProgramEditRig rig;
        ZodovoVU_Prg panel(rig.state);
        panel.show();
        rig.EditProgram(SampleProgram());

        Click(panel.Control("GrpBMd", 2));  // DRUM
        Click(panel.Control("ParS", 57));   // MFX 1 off
        Click(panel.Control("ArpS", 97));   // arpeggiator off
        Click(panel.Control("ParS", 33));   // IFX 1 off
        Slider* send2 = SliderOf(panel, "InsertS", 1);
        send2->setFocus();
        QTest::keyClick(send2, Qt::Key_Right);  // 20 -> 21
        QTest::keyClick(send2, Qt::Key_Right);  // -> 22
        Click(panel.Control("ParV", 81));       // MFX 2 return 0: to the middle
        // Each entry is page, parameter and value, in the order of the actions above. The two key
        // presses must appear as 21 and 22, not merged into one change to 22.
        QCOMPARE(rig.SentChanges(), (std::vector<Change>{{0, 1, 2},
                                                         {32, 2, 0},
                                                         {28, 1, 0},
                                                         {30, 1, 0},
                                                         {30, 5, 21},
                                                         {30, 5, 22},
                                                         {32, 5, 63}}));
        QVERIFY(panel.Control("GrpBMd", 2)->property("highlight").toBool());
        QCOMPARE(panel.SwitchState("ParS", 57), 0);
        QCOMPARE(panel.SwitchState("ArpS", 97), 0);
        QCOMPARE(Text(panel, "InsertV", 1), QStringLiteral("22"));
        QCOMPARE(Text(panel, "ParV", 81), QStringLiteral("63"));
        const Bytes record = BuildProgramRecord(rig.state);
        QCOMPARE(GetByte(record, 109) & 3, 2);
        QCOMPARE(GetByte(record, 58), 0);
        QCOMPARE(GetByte(record, 40), 22);
        QCOMPARE(GetByte(record, 82), 63);

        // Releasing a slider at the value it last sent sends nothing more.
        rig.transport.ClearSent();
        // The 63 went out through the click on the value label, not through this slider, so the
        // panel has to know the last value sent whichever control sent it.
        emit SliderOf(panel, "TPs", 81)->Release(63);
        QVERIFY(rig.transport.Sent().empty());
    }

    // A change from the instrument moves the control and sends nothing back.
    void aChangeFromTheInstrumentMovesThePanel() {
        ProgramEditRig rig;
        rig.EditProgram(SampleProgram());
        ZodovoVU_Prg panel(rig.state);
        panel.show();
        rig.instrument.ChangeProgramParameter(30, 4, 77);  // IFX 1 send 1
        rig.instrument.ChangeProgramParameter(24, 0, 33);  // oscillator 2 amp level
        rig.Pump();
        DrainParameterQueues(rig.state);
        QCOMPARE(SliderOf(panel, "InsertS", 0)->Value(), 77);
        QCOMPARE(Text(panel, "InsertV", 0), QStringLiteral("77"));
        QCOMPARE(Text(panel, "VolV", 1), QStringLiteral("33"));
        QVERIFY(rig.transport.Sent().empty());
        // Letting go of the slider where the instrument put it sends nothing either.
        emit SliderOf(panel, "InsertS", 0)->Release(77);
        QVERIFY(rig.transport.Sent().empty());
    }

    void oscillatorModesLayTheStripsOut() {
        AppState state;
        testing::PrepareProgramState(state);
        ZodovoVU_Prg panel(state);
        panel.show();
        state.RefreshInProgress = true;
        LoadProgramSections(state, SampleProgram());
        // In these messages the third byte is the page, the fifth the parameter and the last the
        // value: page 0, parameter 1 takes mode 2, then page 2, parameter 1 takes kit 4.
        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 0, 0, 1, 0, 2}));  // DRUM
        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 2, 0, 1, 0, 4}));
        state.RefreshInProgress = false;
        QCOMPARE(Text(panel, "DrumName"), QStringLiteral("DrumKitName(4)"));
        QCOMPARE(Text(panel, "VoiceH", 0), QString());
        QVERIFY(panel.Control("DrumName")->isVisible());
        QVERIFY(panel.Control("SSEdit")->isVisible());
        QVERIFY(!panel.Control("LMode")->isVisible());
        QVERIFY(!panel.Control("OSCIL", 1)->isEnabled());

        state.RefreshInProgress = true;
        // Back to DOUBLE, since DRUM disabled oscillator 2 and its caption is clicked next.
        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 0, 0, 1, 0, 1}));
        state.RefreshInProgress = false;
        bool refreshed = false;
        // A local observer that notes whether the oscillator page is asked to refresh; other
        // requests are ignored. Its pointer has to be set before it is registered, as the callback
        // writes through it.
        struct Page : EditorObserver {
            bool* refreshed;
            void ViewOperationRequested(EditorView v, ViewOperation op, int) override {
                if (v == EditorView::OscillatorPage && op == ViewOperation::RefreshOscillatorPage)
                    *refreshed = true;
            }
        } page;
        page.refreshed = &refreshed;
        AddEditorObserver(state, &page);
        Click(panel.Control("GrpL", 25));  // the caption of oscillator 2
        // At the end of the test this observer is destroyed before the panel and the state, so its
        // address must be out of the observer list by then.
        RemoveEditorObserver(state, &page);
        QCOMPARE(state.selection.CurrentOscillator, 1);
        QCOMPARE(Text(panel, "LMode"), QStringLiteral("OSC 2"));
        QVERIFY(refreshed);
    }

    void theDrumKitListAndTheGmKitMessage() {
        ProgramEditRig rig;
        Bytes program = SampleProgram();
        SetByte(program, 109, 2);  // DRUM with kit 25, a GM kit
        SetByte(program, 136, 25);
        rig.EditProgram(program);
        MessageRecorder messages;
        messages.Install(rig.state);
        QWidget window;
        ZodovoVU_Prg panel(rig.state, &window);
        QListWidget list(&window);
        // A child hidden explicitly stays hidden when its parent is shown; without this the list
        // would appear together with the window.
        list.hide();
        panel.SetDrumKitList(&list);
        window.resize(900, 400);
        window.show();

        Click(panel.Control("DrumName"));
        QCOMPARE(list.count(), 33);
        QCOMPARE(list.item(0)->text(), QStringLiteral("DrumKitName(0)"));
        QCOMPARE(list.item(32)->text(), QStringLiteral("DrumKitName(32)"));
        QVERIFY(list.isVisible());
        QWidget* name = panel.Control("DrumName");
        // The list is a child of the window, not of the panel, so the place just below the name is
        // worked out in window coordinates.
        QCOMPARE(list.pos(), name->mapTo(&window, QPoint(0, name->height())));

        // Choosing a kit sends it as oscillator 1's high multisample; the name follows.
        SendProgramParameter(rig.state, ModeProgramEdit, 2, 1, 3);
        QCOMPARE(Text(panel, "DrumName"), QStringLiteral("DrumKitName(3)"));
        Click(panel.Control("GrpL", 7));  // the oscillator's caption puts the list away
        QVERIFY(!list.isVisible());

        std::vector<std::string> calls;
        rig.state.hooks.EnableDrumKitEditor = [&](CoreState&, bool on) {
            calls.push_back(on ? "enabled" : "disabled");
        };
        // The kit sent above was 3; the button has to meet a ROM kit, so the current one is set by
        // hand to 25.
        rig.state.selection.CurrentDrumKit = 25;
        Click(panel.Control("SSEdit"));
        // The window around the panel (the main window, in the program) stays in view.
        QVERIFY(window.isVisible());
        QCOMPARE(messages.messages.size(), size_t{1});
        QCOMPARE(
            QString::fromStdString(messages.messages[0]),
            QStringLiteral("Current Drum Kit is ROM Drumkit!\r\nSelect User Drum Kit to edit."));
        QCOMPARE(calls, std::vector<std::string>{"disabled"});
        QVERIFY(rig.transport.Sent().size() == 1);  // only the kit chosen above
    }

    void theDrumKitListIsForDrumProgramsOnly() {
        ProgramEditRig rig;
        rig.EditProgram(SampleProgram());  // DOUBLE
        QWidget window;
        ZodovoVU_Prg panel(rig.state, &window);
        QListWidget list(&window);
        list.hide();
        panel.SetDrumKitList(&list);
        window.show();
        // Shown by hand so that the empty list is owed to the DOUBLE mode and not to a hidden
        // label that takes no click.
        panel.Control("DrumName")->show();
        Click(panel.Control("DrumName"));
        QCOMPARE(list.count(), 0);
        QVERIFY(!list.isVisible());
    }

    void buttonsOpenWindowsAndScrollThePage() {
        ProgramEditRig rig;
        rig.EditProgram(SampleProgram());
        ZodovoVU_Prg panel(rig.state);
        QScrollBar scroll(Qt::Vertical);
        scroll.setRange(0, 700);
        panel.SetScrollBar(&scroll);
        panel.show();
        std::vector<std::string> opened;
        Hooks& h = rig.state.hooks;
        // WithAppState turns a callback on AppState into one the hook can hold; the other hooks
        // get by with CoreState because they do not look into s.program, where the selector target
        // is kept.
        h.ShowMultisampleSelector = WithAppState(rig.state, [&](AppState& s) {
            opened.push_back("selector " +
                             std::to_string(s.program.MultisampleSelectorTarget.page) + "/" +
                             std::to_string(s.program.MultisampleSelectorTarget.parameter));
        });
        h.ShowProgramDetailWindow = [&](CoreState&, int n) {
            opened.push_back("page " + std::to_string(n));
        };
        h.ShowMasterEqWindow = [&](CoreState&) { opened.push_back("eq"); };
        h.ShowArpeggiatorWindow = [&](CoreState&) { opened.push_back("arp"); };
        h.ShowEffectWindow = [&](CoreState&, int slot) {
            opened.push_back("effect " + std::to_string(slot));
        };
        Click(panel.Control("VoiceL", 1));
        Click(panel.Control("VolV", 0));
        Click(panel.Control("GrpBM", 1));
        Click(panel.Control("GrpBM", 2));
        Click(panel.Control("GrpBM", 3));
        Click(panel.Control("ParV", 98));
        Click(panel.Control("ParV", 56));
        Click(panel.Control("GrpPn", 0));
        // Oscillator 2's low multisample gives page 15, thirteen above page 2 of oscillator 1.
        // Effect slots count from 0 for IFX 1, and MFX 1 is slot 5.
        QCOMPARE(opened, (std::vector<std::string>{"selector 15/6", "page 10", "eq", "page 0",
                                                   "page 1", "arp", "effect 5", "effect 0"}));
        QVERIFY(rig.transport.Sent().empty());

        rig.state.program.OscillatorPageSectionTops = {3000, 9015, 15000, 21000, 27000};
        Click(panel.Control("GrpBp", 2));
        // 300 lies inside the range of 0 to 700, so it is a computed place and not a clamped one;
        // button 0 below goes to the very top, not to the first section at 3000.
        QCOMPARE(scroll.value(), 300);
        Click(panel.Control("GrpBp", 0));
        QCOMPARE(scroll.value(), 0);
    }

    void theCompactLayoutHidesTheInsertStrip() {
        AppState state;
        testing::PrepareProgramState(state);
        ZodovoVU_Prg panel(state);
        panel.show();
        QSignalSpy extent(&panel, &ZodovoVU_Prg::ExtentChanged);
        const int expandedHeight = panel.sizeHint().height();
        Click(panel.Control("GrpBM", 0));
        QVERIFY(!panel.Expanded());
        QVERIFY(!panel.Control("GrpPn", 0)->isVisible());
        QVERIFY(!panel.Control("InsertV", 0)->isVisible());
        QVERIFY(panel.sizeHint().height() < expandedHeight);
        // One layout change gives one signal; the count is taken before the second click, which
        // expands the panel again.
        QCOMPARE(extent.count(), 1);
        Click(panel.Control("GrpBM", 0));
        QVERIFY(panel.Control("GrpPn", 0)->isVisible());
    }

    void aClosedPanelHearsNothing() {
        AppState state;
        testing::PrepareProgramState(state);
        {
            ZodovoVU_Prg panel(state);
            // The constructor registers the panel as the single observer, and the destructor at
            // the end of this block must take it off again; otherwise the load below would call a
            // destroyed object.
            QCOMPARE(state.editorEvents.observers.size(), size_t{1});
        }
        QVERIFY(state.editorEvents.observers.empty());
        LoadProgramSections(state, SampleProgram());  // no panel left to tell
    }
};

QTEST_MAIN(ZodovoVUPrgTest)
#include "zodovovu_prg_test.moc"
