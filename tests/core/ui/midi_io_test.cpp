/*
 * Drives the MIDI set-up window against a simulated instrument, with the files in a temporary
 * folder and the messages recorded instead of shown. The tests click the window's controls, let
 * Pump carry the traffic between editor and instrument, and call the timer ticks by hand, so
 * nothing waits for real time. Requests follow that order: ask, Pump, then tick, since the tick
 * judges what has arrived by then. Results are read from the controls, the settings, the bytes
 * sent and the recorded messages.
 */
#include "core/ui/midi_io.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/app_state.h"
#include "core/link/midi_setup.h"
#include "core/link/sysex_messages.h"
#include "core/files/working_data_files.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

using qorvane::Bytes;
using qorvane::MakeBytes;

namespace {

// The system on line with a simulated instrument on channel 2, its files in a fresh folder and
// the message windows replaced by a recorder.
struct Rig {
    // The channel counts from zero: 2 appears in the window as "3" and goes out as the low half of
    // the third byte, 0x32, in the test request.
    Rig() : link(2) {
        link.state.ProgramFolder = folder.path();
        qorvane::ConnectWorkingDataFiles(link.state);
        user.Install(link.state);
    }
    qorvane::AppState& state() { return link.state; }

    // Members are destroyed in reverse order, so the folder is still there while the link and its
    // state, whose files lie in it, are taken down.
    qorvane::TempFolder folder;
    qorvane::LinkRig link;
    qorvane::MessageRecorder user;
};

}  // namespace

class MidiIoTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlHasItsCaptionAndToolTip() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());
        // What one control must show. An empty caption or tool tip is compared as such, so it
        // means that the control has none.
        struct Row {
            // The Qt object name; a control that belongs to an array carries its index in it, as
            // in "cbo(0)" or "qGd(36)".
            const char* name;
            // Null for the lists, which have no caption to compare; their tool tip is checked all
            // the same, before the row is skipped.
            const char* caption;
            const char* tip;
        };
        const Row rows[] = {
            {"Label1", "Midi Port Access", ""},
            {"Label3", "MIDI In  (Dirodu)", ""},
            {"cbi", nullptr, "Select MIDI port which will receive data from Dirodu"},
            {"Label2(0)", "MIDI Out   (Dirodu)", ""},
            {"cbo(0)", nullptr, "Select MIDI port which will transmit data to Dirodu"},
            {"Frame1", "MIDI IN (Keyboard Controller) ", ""},
            {"cbk", nullptr,
             "Select MIDI port from which Tri-Quorvix will remap keyboard data (for auditioning)"},
            {"ChKbd", "Activate", "Enable remapping of keybaord data to the Dirodu"},
            {"Check1", "Midi Channel Thru", ""},
            {"Check2", "Status",
             "Notes played will be displayed on Status Bar - Disable if you have slow interface."},
            {"LocalCheck", "Keyboard LOCAL ON-OFF",
             "If Dirodu- Global setting LOCAL is OFF use the editor to route the notes and "
             "controllers From Midi IN (Dirodu) to Midi OUT (Dirodu) "},
            {"Check3", "MOSS BOARD preset", ""},
            {"okwc", "Enable ", "Enable Tri-Quorvixr to access the MIDI port"},
            {"cex2", "Disable",
             "Release the MIDI port (for use by non-multitasking MIDI software)"},
            {"Gtt", "Poll Dirodu", "Sends a device inquiry to the Dirodu. Reply includes OS rev."},
            {"SSTest", "TEST", "Sends a MODE REQUEST to check communication."},
            {"qGd(0)", " Use BANK MAP ", ""},
            {"BankM", "GM",
             "Use to change Bank map to correspond with Dirodu's Global Bank Map setting for a "
             "proper bank switching."},
            {"qGd(36)", " Global Midi Channel ", ""},
            {"GLOBAL_LABEL", "1", ""},
            {"DevIn", "", ""},
            {"welcl", "Close", "Closes this window"},
        };
        for (const Row& row : rows) {
            auto* control = window.findChild<QWidget*>(QString::fromLatin1(row.name));
            QVERIFY2(control, row.name);
            QCOMPARE(control->toolTip(), QString::fromLatin1(row.tip));
            if (!row.caption) continue;
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(control)) caption = label->text();
            // QAbstractButton covers the push buttons and the check boxes alike. The three casts
            // exclude each other, so one of them at most fills the caption, and a control of
            // another kind fails unless its expected caption is empty.
            if (auto* button = qobject_cast<QAbstractButton*>(control)) caption = button->text();
            if (auto* frame = qobject_cast<QGroupBox*>(control)) caption = frame->title();
            QCOMPARE(caption, QString::fromLatin1(row.caption));
        }
        QCOMPARE(window.windowTitle(), QStringLiteral(" Midi Setup "));
        QCOMPARE(window.Label4->text(),
                 QStringLiteral("IMPORTANT:\n Global Settings [Page: 2.1 MIDI] must be set to: "
                                "PRG=v and  EXC=v"));
        QCOMPARE(window.CAPTimer->interval(), 2000);
        QCOMPARE(window.TestTimer->interval(), 500);
        // Building the window must start none of them: each waits for its own occasion, as the
        // test button does for TestTimer.
        for (QTimer* timer :
             {window.CAPTimer, window.TestTimer, window.BFOTmr, window.BFMTmr, window.BFSTmr})
            QVERIFY(!timer->isActive());
        QCOMPARE(window.BFSTmr->interval(), 200);
    }

    void loadListsTheDevicesAndChoosesTheSavedOnesWithoutActing() {
        Rig rig;
        // The saved numbers are rows of the device lists, counted from zero: input 1 is "Memory In
        // B" and output 1 is "Memory Out", after "Default Output" in row 0.
        rig.state().settings.SysExInputDevice = 1;
        rig.state().settings.OutputDevice = 1;
        rig.state().settings.KeyboardInputActivate = 1;
        rig.state().settings.MossBoardPresent = 1;
        // Selecting a row or checking a box in code can raise the same Qt signals as the user's
        // hand, so the count proves that loading the saved values does not open the ports.
        int opened = 0;
        rig.state().hooks.OpenMidiPorts = [&](qorvane::CoreState&) { ++opened; };

        qorvane::MIDI_IO window(rig.state());
        QCOMPARE(window.cbi->count(), 2);
        QCOMPARE(window.cbk->count(), 2);
        QCOMPARE(window.cbo_0->itemText(0), QStringLiteral("Default Output"));
        QCOMPARE(window.cbi->currentText(), QStringLiteral("Memory In B"));
        QCOMPARE(window.cbk->currentIndex(), 0);
        QCOMPARE(window.cbo_0->currentText(), QStringLiteral("Memory Out"));
        QVERIFY(window.ChKbd->isChecked());
        QVERIFY(window.Check3->isChecked());
        QVERIFY(!window.LocalCheck->isChecked());
        QCOMPARE(opened, 0);
        QVERIFY(rig.user.messages.empty());
    }

    // Ports that appear while the program runs (an instrument switched on) are listed when the
    // window opens again. The chosen ports stay chosen where the new ones put them, and the
    // settings follow them; one that has gone is chosen no more. Nothing is opened or told.
    void openedAgainItListsThePortsPresentKeepingTheChosenOnes() {
        Rig rig;
        rig.state().settings.SysExInputDevice = 1;
        rig.state().settings.OutputDevice = 1;
        int opened = 0;
        rig.state().hooks.OpenMidiPorts = [&](qorvane::CoreState&) { ++opened; };
        qorvane::MIDI_IO window(rig.state());
        // Shown and hidden once, so that the show after the change of ports is a second opening of
        // the same window and not its first.
        window.show();
        window.hide();
        QCOMPARE(window.cbk->currentText(), QStringLiteral("Memory In A"));

        // "Memory In B" keeps row 1, "Memory In A" is gone, and "Memory Out" moves from row 1 to
        // row 2 behind the new output. The saved output number must therefore become 2, or it
        // would point to "Instrument Out".
        rig.link.transport.SetDeviceNames({"Instrument In", "Memory In B"},
                                          {"Default Output", "Instrument Out", "Memory Out"});
        window.show();
        const auto items = [](const QComboBox* list) {
            QStringList out;
            for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
            return out;
        };
        QCOMPARE(items(window.cbi), (QStringList{"Instrument In", "Memory In B"}));
        QCOMPARE(items(window.cbk), items(window.cbi));
        QCOMPARE(items(window.cbo_0),
                 (QStringList{"Default Output", "Instrument Out", "Memory Out"}));
        QCOMPARE(window.cbi->currentText(), QStringLiteral("Memory In B"));
        // -1 is a combo box's "nothing selected". Keeping the old row 0 would have chosen
        // "Instrument In" for the keyboard without anyone asking for it.
        QCOMPARE(window.cbk->currentIndex(), -1);
        QCOMPARE(window.cbo_0->currentText(), QStringLiteral("Memory Out"));
        QCOMPARE(rig.state().settings.SysExInputDevice, 1);
        QCOMPARE(rig.state().settings.OutputDevice, 2);
        QCOMPARE(opened, 0);
        QVERIFY(rig.user.messages.empty());

        // The new port can be chosen and enabled.
        window.cbi->setCurrentIndex(0);
        // Choosing the new port and pressing Enable open the ports once between them, and by then
        // the setting has followed the choice to row 0.
        QTest::mouseClick(window.okwc, Qt::LeftButton);
        QCOMPARE(rig.state().settings.SysExInputDevice, 0);
        QCOMPARE(opened, 1);
    }

    void identifyThenTestShowsTheCaptionAndTheAnswer() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());

        // Before the instrument has been identified the test button only tells the user something:
        // one message is recorded and nothing goes out.
        QTest::mouseClick(window.SSTest, Qt::LeftButton);
        QCOMPARE(rig.user.messages.size(), size_t{1});
        QVERIFY(rig.link.transport.Sent().empty());

        // Activate starts the identification, but the title stays "Midi Setup" until Pump has
        // brought the reply with model and versions.
        window.Activate();
        QCOMPARE(window.windowTitle(), QStringLiteral("Midi Setup"));
        rig.link.Pump();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("DOZI ZODOVO VU  61  / System 01-1 / Version 01-3"));
        QCOMPARE(window.GLOBAL_LABEL->text(), QStringLiteral("3"));
        // The instrument's global data came along in the same exchange and is already in its
        // working file, byte for byte.
        QCOMPARE(rig.folder.Get("tleglb.dat"), rig.link.instrument.memory.global);

        // Drops the traffic of the identification, so that the comparison below sees the test
        // request alone.
        rig.link.transport.ClearSent();
        QTest::mouseClick(window.SSTest, Qt::LeftButton);
        QCOMPARE(rig.link.transport.Sent(),
                 std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x32, 0x63, 0x12, 0xF7})});
        QVERIFY(window.TestTimer->isActive());
        rig.link.Pump();
        // Stands in for the timer's 500 ms: the tick finds the reply that Pump delivered, reports
        // success and stops the timer.
        window.TestTimerTick();
        QVERIFY(!window.TestTimer->isActive());
        QCOMPARE(rig.user.messages.back(),
                 std::string("MIDI COMMUNICATION AND GLOBAL SETTINGS OK!"));
    }

    // The global channel is the instrument's: the field shows what its answer to the poll
    // says, and follows a channel changed on the instrument once "Poll Dirodu" asks again.
    void theGlobalChannelComesFromTheInstrumentsAnswer() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());
        window.Activate();
        rig.link.Pump();
        QCOMPARE(window.GLOBAL_LABEL->text(), QStringLiteral("3"));

        // Set to channel 10 on the instrument: the test's request goes unanswered ...
        rig.link.instrument.SetChannel(9);
        QTest::mouseClick(window.SSTest, Qt::LeftButton);
        // The request still carries channel 2, so no answer comes back, and the tick that follows
        // has to report the failure.
        rig.link.Pump();
        window.TestTimerTick();
        // rfind with position 0 tests only the start of the text, so the rest of the message may
        // change without breaking this.
        QCOMPARE(rig.user.messages.front().rfind("Check: Exclusive Filter settings:", 0), 0u);
        // ... until "Poll Dirodu" takes the new channel.
        rig.user.messages.clear();
        // The poll gets through although editor and instrument disagree about the channel at this
        // moment; otherwise the new one could never be learnt.
        QTest::mouseClick(window.Gtt, Qt::LeftButton);
        rig.link.Pump();
        QCOMPARE(window.GLOBAL_LABEL->text(), QStringLiteral("10"));
        QTest::mouseClick(window.SSTest, Qt::LeftButton);
        rig.link.Pump();
        window.TestTimerTick();
        // The whole list is compared: the poll itself must have added no message, and the test no
        // more than this one.
        QCOMPARE(rig.user.messages,
                 std::vector<std::string>{"MIDI COMMUNICATION AND GLOBAL SETTINGS OK!"});
    }

    void bankMapButtonTakesTurnsAndIsSaved() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());
        // The map starts at 0, "GM"; a click makes it 1, "Dozi", and the next one 0 again. The
        // settings file exists after the first click, so the choice is saved at once and not at
        // the exit.
        QTest::mouseClick(window.BankM, Qt::LeftButton);
        QCOMPARE(window.BankM->text(), QStringLiteral("Dozi"));
        QCOMPARE(rig.state().link.BankSelectMap, 1);
        QVERIFY(rig.folder.Exists("qorvane.ini"));
        QTest::mouseClick(window.BankM, Qt::LeftButton);
        QCOMPARE(window.BankM->text(), QStringLiteral("GM"));
        QCOMPARE(rig.state().link.BankSelectMap, 0);
    }

    void activateSilencesTheNotesThenReopensThePorts() {
        Rig rig;
        // All three hooks write to one list because the order between them matters, which separate
        // counters would not show.
        std::vector<std::string> calls;
        rig.state().hooks.KeyboardPlayerKeyDown = [&](qorvane::CoreState&, int key) {
            calls.push_back("key " + std::to_string(key));
        };
        rig.state().hooks.OpenMidiPorts = [&](qorvane::CoreState& s) {
            calls.push_back("open " + std::to_string(s.settings.KeyboardInputActivate));
        };
        rig.state().hooks.CloseMidiPorts = [&](qorvane::CoreState&) { calls.push_back("close"); };
        qorvane::MIDI_IO window(rig.state());

        QTest::mouseClick(window.ChKbd, Qt::LeftButton);
        QTest::mouseClick(window.cex2, Qt::LeftButton);
        // The key call comes before the ports are reopened, while the old ones are still in use,
        // and the setting is already 1 when the open hook reads it. The Disable button then closes
        // them without a second key call.
        QCOMPARE(calls, (std::vector<std::string>{"key 32", "open 1", "close"}));
        QVERIFY(window.cex2->styleSheet().contains(QStringLiteral("#c00000")));
        QVERIFY(window.okwc->styleSheet().contains(QStringLiteral("#000000")));
        QTest::mouseClick(window.okwc, Qt::LeftButton);
        QVERIFY(window.okwc->styleSheet().contains(QStringLiteral("#008000")));
        // Still "open 1": closing the ports did not clear the keyboard's activation, so Enable
        // brings it back as it was.
        QCOMPARE(calls.back(), std::string("open 1"));

        // The ports could not open the keyboard input: the box unchecks and nothing is sent.
        size_t before = calls.size();
        // Calls the hook the window has put into the state, as the code that opens the ports
        // would. Had the uncheck been treated as a click, more calls would have joined the list.
        rig.state().hooks.KeyboardActivateUnchecked(rig.state());
        QVERIFY(!window.ChKbd->isChecked());
        QCOMPARE(calls.size(), before);
    }

    void theAcknowledgementTimerRunsWhileTheEngineWaits() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());
        // The engine knows nothing of the window's timer, yet this call must set it going; the
        // tick then stops it, since no acknowledgement is awaited.
        qorvane::StartAcknowledgementTimer(rig.state());
        QVERIFY(window.CAPTimer->isActive());
        window.CAPTimerTick();  // nothing pending: no question
        QVERIFY(!window.CAPTimer->isActive());
        QVERIFY(rig.user.questions.empty());
    }

    void escAndCloseOnlyHide() {
        Rig rig;
        qorvane::MIDI_IO window(rig.state());
        // Each of the three ways is followed by a new show or a look at a control, which works
        // only if the window was hidden and not taken down.
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        window.show();
        QTest::mouseClick(window.welcl, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        window.show();
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(window.ChKbd);  // still loaded
    }
};

QTEST_MAIN(MidiIoTest)
#include "midi_io_test.moc"
