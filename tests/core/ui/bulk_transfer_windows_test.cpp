// The bulk transfer windows against the simulated instrument: their controls start the engine,
// they show what it does, and they go when it ends their job. Timer ticks are driven by hand.
#include "core/ui/bulk_transfer_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/link/bulk_transmit.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/ui/drum_kit_transfer_window.h"
#include "core/ui/list_transmit_window.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/receive_window.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/transmit_window.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

using namespace qorvane;

namespace {

// Positions count from 1 here: the span starts at the fifth byte and its length of size - 5 leaves
// out the last byte too. A nine-byte request thus gives bytes 5 to 8, the four values the tests
// compare. The size is made signed before the subtraction, so it cannot wrap round to a huge
// count.
Bytes Body(const Bytes& m) {
    return GetSpan(m, 5, static_cast<long>(m.size()) - 5);
}

// Saves a picture of the window when QORVANE_SCREENSHOTS names a folder.
void Snapshot(QWidget* window, const QString& name) {
    QString folder = qEnvironmentVariable("QORVANE_SCREENSHOTS");
    if (folder.isEmpty()) return;
    // grab() renders the widget itself, so other windows covering it do not matter. The folder
    // must exist already, as save() creates none; the .png ending chooses the format.
    window->grab().save(folder + "/" + name + ".png");
}

// `name` must be the object name of a Panel3D somewhere below `window`, because the result of the
// search is used directly.
QString PanelText(QWidget* window, const QString& name) {
    return window->findChild<Panel3D*>(name)->Caption();
}

}  // namespace

// Qt Test runs each test slot between init() and cleanup(), so settings, memory and open windows
// never carry over from one test to the next. Controls are looked up by object name, which makes
// those names part of what the tests rely on. Windows are held in QPointers because they may be
// deleted while a test still refers to them.
class BulkTransferWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        rig = std::make_unique<LinkRig>();
        rig->instrument.FillMemory(3);
        owner = std::make_unique<QWidget>();
        // The lambda reads `owner` at the time of each call instead of keeping a pointer taken
        // now.
        windows = std::make_unique<BulkTransferWindows>(rig->state, [this] { return owner.get(); });
    }
    void cleanup() {
        // The reverse of the order in init(): `windows` was built on the rig's state, and deleting
        // `owner` deletes any window a test left open, so the rig has to outlive both.
        windows.reset();
        owner.reset();
        rig.reset();
    }

    void receiveStartsTheJobAndClosesAtItsEnd() {
        rig->state.bulk.receive.RecBank = 1;
        QPointer<M_REC> window = windows->ShowReceiveWindow(28);
        QCOMPARE(window->windowTitle(), QStringLiteral("Receive"));
        QVERIFY(window->findChild<QCheckBox*>("DumpType")->isChecked());
        // The request goes out within the click, while the answer waits for Pump(). That gap lets
        // the next checks see the window in the middle of its job.
        window->findChild<QPushButton*>("StartCom")->click();
        QCOMPARE(Body(rig->transport.Sent().at(0)), MakeBytes({0x1C, 0x21, 0x00, 0x00}));
        QCOMPARE(PanelText(window, "Stat"), QStringLiteral("Requesting Program Bank B"));
        QCOMPARE(window->findChild<QProgressBar*>("PBar")->maximum(), 128);
        Snapshot(window, "M_REC");

        rig->Pump();
        // Deferred deletions wait for an event loop, and none runs inside a test, so they are
        // delivered by hand; without this the QPointer would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // RecBank 1 selects the store's index 1, shown as Bank B. Program 127 is the last of the
        // 128 on the progress bar, so a match here shows that the end of the bank arrived as well.
        QVERIFY(rig->state.EditorMemory.ProgramStore[1][127] ==
                rig->instrument.memory.programs[1][127]);
    }

    void theMainWindowsHooksOpenTheWindows() {
        rig->state.hooks.ShowReceiveWindow(rig->state, 35);
        rig->state.hooks.ShowTransmitWindow(rig->state, 35);
        rig->state.hooks.ShowSongReceiveWindow(rig->state);
        QStringList open;
        // Only direct children count, as each window has many widgets of its own. The names are
        // sorted before the comparison, so the order of opening plays no part.
        for (QWidget* w : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) open << w->objectName();
        open.sort();
        QCOMPARE(open, (QStringList{"M_REC", "M_TRN", "REC_SM"}));
        QCOMPARE(rig->state.bulk.receive.ReceiveJobCode, 35);
        QCOMPARE(rig->state.bulk.transmit.TransmitJobCode, 35);
    }

    void receiveWithoutSmallDumpsAsksForWholeBanksAndEscClears() {
        QPointer<M_REC> window = windows->ShowReceiveWindow(35);
        window->findChild<QCheckBox*>("DumpType")->setChecked(false);
        window->findChild<QPushButton*>("StartCom")->click();
        QCOMPARE(Body(rig->transport.Sent().at(0)), MakeBytes({0x1C, 0x10, 0x00, 0x00}));
        // Checked before Esc as well, so that the same flag found false afterwards is known to be
        // the key's doing.
        QVERIFY(rig->state.bulk.receive.GoOnFlag);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!rig->state.bulk.receive.GoOnFlag);
        QVERIFY(!rig->state.bulk.receive.WindowOpen);
        rig->Pump();  // the bank on its way is stored, nothing more is asked for
        QCOMPARE(rig->transport.Sent().size(), size_t{1});
    }

    void transmitShowsThePausesAndPacesByItsTimer() {
        // Emptied so that the window has to fall back on its default pauses, the four values
        // compared below.
        rig->state.settings.TransmitIntervals = {};
        rig->state.EditorMemory.ProgramStore[0][0] = PadName("Soft Keys") + Bytes(428, '\0');
        rig->state.bulk.transmit.Tag = std::string("0");
        QPointer<M_TRN> window = windows->ShowTransmitWindow(76);
        QCOMPARE(window->windowTitle(), QStringLiteral("Transmit"));
        QStringList pauses;
        for (int i = 0; i < 4; ++i) pauses << PanelText(window, QStringLiteral("Tmpp_%1").arg(i));
        QCOMPARE(pauses, (QStringList{"200 mS", "150 mS", "1500 mS", "300 mS"}));
        window->findChild<HSlider*>("HScroll1_0")->SetValue(9);
        QCOMPARE(PanelText(window, "Tmpp_0"), QStringLiteral("450 mS"));
        // The first row edits the pause stored under 76, the job code the window was opened with.
        QCOMPARE(rig->state.settings.TransmitIntervals[76], 450);
        // Emitting the signal runs the connected slots at once, as a click on the panel would.
        emit window->findChild<Panel3D*>("DefPan_0")->Click();
        QCOMPARE(PanelText(window, "Tmpp_0"), QStringLiteral("200 mS"));
        QCOMPARE(window->findChild<Panel3D*>("DefPan_0")->toolTip(),
                 QStringLiteral("Set interval Default"));
        Snapshot(window, "M_TRN");

        auto* timer = window->findChild<QTimer*>("TimerTrn");
        // Output has to be held before the start; otherwise the first dump could leave at once and
        // the stopped timer could not be observed.
        rig->transport.HoldOutput(true);
        window->findChild<QPushButton*>("StartCom")->click();
        QVERIFY(!window->findChild<QCheckBox*>("DumpType")->isEnabled());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 150);

        TransmitPumpTick(rig->state);  // the timer's tick, by hand
        QCOMPARE(rig->transport.Sent().size(), size_t{1});
        QVERIFY(!timer->isActive());  // held while the dump is still leaving the port
        rig->transport.ReleaseHeldOutput();
        TransmitOutputLeft(rig->state);  // the hidden MIDI window's report
        QVERIFY(timer->isActive());
        // The first wait was 150; after a dump it is the job's own pause. 200 rather than 450 also
        // shows that the return to the default reached the running job.
        QCOMPARE(timer->interval(), 200);
        QCOMPARE(PanelText(window, "Stat"),
                 QStringLiteral("Transmitting Program: INT-A1 Soft Keys"));
        Snapshot(window, "M_TRN_running");

        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!rig->state.link.CaptureFlag);
        // Esc comes during the pause between dumps, so an empty queue means that a later tick
        // finds nothing to send.
        QVERIFY(rig->state.bulk.transmit.TransmitQueue.empty());
    }

    // An instrument that never acknowledges: the window's answer timer sends the item twice
    // more, then the job stops and the window, still open, names the item.
    void synchronisedTransmitStopsAndNamesAnItemNeverAcknowledged() {
        rig->state.EditorMemory.ProgramStore[0][0] = PadName("Soft Keys") + Bytes(428, '\0');
        rig->state.bulk.transmit.Tag = std::string("0");
        // Set before the start, so that even the first dump gets no acknowledgement.
        rig->instrument.silent = true;
        QPointer<M_TRN> window = windows->ShowTransmitWindow(76);
        window->findChild<QCheckBox*>("DumpType")->setChecked(true);
        window->findChild<QPushButton*>("StartCom")->click();
        auto* answerTimer = window->findChild<QTimer*>("AnswerTimer");
        QVERIFY(answerTimer->isActive());
        // The signal is invoked by name because QTimer keeps timeout private to itself. The calls
        // run directly, with no real waiting. The 100 ticks have to outlast the waits of all the
        // sends: one first send and two repeats make the 3 messages counted below.
        for (int tick = 0; tick < 100; ++tick) QMetaObject::invokeMethod(answerTimer, "timeout");
        rig->Pump();
        QCOMPARE(rig->transport.Sent().size(), size_t{3});
        QVERIFY(window->isVisible());
        QCOMPARE(PanelText(window, "Stat"),
                 QStringLiteral("No acknowledgement for Transmitting Program: INT-A1 Soft Keys. "
                                "Transmit stopped."));
        QCoreApplication::processEvents();
        Snapshot(window, "M_TRN_stopped");
    }

    void transmitSetIntervalsHidesAndShowsTheRows() {
        QPointer<M_TRN> window = windows->ShowTransmitWindow(35);
        QWidget* row = window->findChild<QLabel*>("Label1_3");
        QVERIFY(row->isVisible());
        int tall = window->height();
        window->findChild<QPushButton*>("Command1")->click();
        QVERIFY(!row->isVisible());
        // No events are processed after the click, so the window has to change its height within
        // the button's own handler.
        QVERIFY(window->height() < tall);
        window->findChild<QPushButton*>("Command1")->click();
        QVERIFY(row->isVisible());
    }

    void listTransmitOkDoesNothingInPlayModeAndKeepsTheSyncChoice() {
        rig->state.CurrentMode = ModeProgramPlay;
        int started = 0;
        // The hook is replaced by a counter, so OK can be judged by whether it asks for a
        // transmit, without running one.
        rig->state.hooks.StartProgramTransmit = [&](CoreState&) { ++started; };
        QPointer<TRN_SMALL> window = windows->ShowListTransmitWindow(-1, 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Transmiting...."));
        window->findChild<QCheckBox*>("Check1")->click();
        window->findChild<QPushButton*>("Command2")->click();
        QVERIFY(window->isVisible());
        QCOMPARE(started, 0);
        Snapshot(window, "TRN_SMALL");
        window->findChild<QPushButton*>("Command1")->click();  // Cancel
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        rig->state.CurrentMode = ModeProgramEdit;
        window = windows->ShowListTransmitWindow(0, 2);
        // The box was ticked in the earlier window, which was cancelled and deleted, so the choice
        // must have been kept outside that window.
        QVERIFY(window->findChild<QCheckBox*>("Check1")->isChecked());
        window->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(started, 1);
        QVERIFY(rig->state.link.ListTransmitSyncFlag);
        std::vector<int> released;
        rig->state.hooks.KeyboardPlayerKeyUp = [&](CoreState&, int key) {
            released.push_back(key);
        };
        QTest::keyPress(window, Qt::Key_Z);
        QTest::keyRelease(window, Qt::Key_Z);
        // Qt::Key_Z has the value of the character 'Z', 90. Comparing the whole list also shows
        // that the release was reported exactly once.
        QCOMPARE(released, std::vector<int>{'Z'});
        QVERIFY(window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!rig->state.link.ListTransmitSyncFlag);
    }

    // Enter on a focused Cancel cancels: the default OK would start the transmit.
    void listTransmitEnterPressesTheFocusedButton() {
        // Edit mode matters here: in play mode OK starts nothing, and the count would stay 0 even
        // if Enter had pressed the wrong button.
        rig->state.CurrentMode = ModeProgramEdit;
        int started = 0;
        rig->state.hooks.StartProgramTransmit = [&](CoreState&) { ++started; };
        QPointer<TRN_SMALL> window = windows->ShowListTransmitWindow(0, 2);
        auto* cancel = window->findChild<QPushButton*>("Command1");
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(started, 0);
        // Cancel may have deleted the window already or only hidden it until its deferred
        // deletion, so both count as closed.
        QVERIFY(!window || !window->isVisible());
    }

    void drumKitTransferShowsItselfThenRequestsAndGoesWhenTheKitArrives() {
        rig->state.selection.CurrentDrumKit = 4;
        QPointer<RPQ> window = windows->SendDatas("RDRM", 0);
        QVERIFY(window->isVisible());
        QVERIFY(window->findChild<QTimer*>("SendTimer")->isActive());
        // Nothing may be sent before the first tick: the window is shown first, and the request
        // follows from the timer.
        QVERIFY(rig->transport.Sent().empty());
        DrumKitTransferTick(rig->state);  // the 10 ms tick, by hand
        QCOMPARE(window->findChild<QLabel*>("Label")->text(),
                 QStringLiteral("Requesting Drum kit..."));
        // The third byte is the current drum kit, 4, set at the start of the test.
        QCOMPARE(Body(rig->transport.Sent().at(0)), MakeBytes({0x0D, 0x01, 0x04, 0x00}));
        Snapshot(window, "RPQ");
        rig->Pump();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    // Off line the transfers that have no menu of the bank windows are refused as theirs
    // are: the song receive, the parameter list transmit and the current drum kit's receive
    // and transmit each say so, and nothing opens or is sent.
    void offLineTheOtherTransfersSaySoAndOpenNothing() {
        MessageRecorder recorder;
        recorder.Install(rig->state);
        rig->state.OffLineFlag = true;
        rig->state.CurrentMode = ModeProgramEdit;
        Hooks& h = rig->state.hooks;
        h.ShowSongReceiveWindow(rig->state);
        h.ShowListTransmitWindow(rig->state, 0, 0);
        QVERIFY(windows->SendDatas("RDRM", 0) == nullptr);
        QVERIFY(windows->SendDatas("SDRM", 0) == nullptr);
        QCOMPARE(recorder.messages.size(), size_t(4));
        // The four calls alternate between receiving and transmitting, so even indexes expect
        // "received" and odd ones "transmitted". The count is checked first, and a failed QCOMPARE
        // leaves the test, so the indexing stays in range.
        for (size_t i = 0; i < 4; ++i)
            QVERIFY(recorder.messages[i].starts_with(
                std::string("The program is off line: nothing is ") +
                (i % 2 == 0 ? "received" : "transmitted")));
        QVERIFY(owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
        // With no timer pending, no later tick can send the refused request.
        QVERIFY(!rig->state.bulk.drumKitTransfer.SendTimer);
        QVERIFY(rig->transport.Sent().empty());
    }

    void songReceiveWindowGoesWhenTheSequencerDataArrive() {
        QPointer<REC_SM> window = windows->ShowSongReceiveWindow();
        QVERIFY(window->isVisible());
        // Its own title: an empty one is replaced by the program's name on a desktop.
        QVERIFY(!window->windowTitle().isEmpty());
        Snapshot(window, "REC_SM");
        // The test asks for the sequencer data itself; Pump() then brings the answer, whose
        // arrival closes the window.
        SendDumpRequest(rig->state, RequestCode::SequencerData, 0, 0);
        rig->Pump();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

  private:
    // Members are destroyed in reverse order of declaration, so this order gives the same sequence
    // as cleanup(): windows, owner, rig.
    std::unique_ptr<LinkRig> rig;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<BulkTransferWindows> windows;
};

// Supplies main() with an application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(BulkTransferWindowsTest)
#include "bulk_transfer_windows_test.moc"
