#include "core/ui/hidden_midi_window.h"

#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <mutex>
#include <thread>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_ports.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/model_setup.h"
#include "core/ui/main_window.h"
#include "core/ui/message_windows.h"

namespace {

using qorvane::Bytes;
using qorvane::MidiInput;

}  // namespace

// Named, not anonymous: the test class's lambdas hold these transports, and a class that the other
// test files joined into its unit see must hold no type of this file's alone.
namespace hidden_midi_test {

// Receives on the MIDI system's own thread, as a real backend does.
class ThreadedTransport : public qorvane::MidiTransport {
  public:
    std::vector<std::string> InputDeviceNames() override { return {"in"}; }
    std::vector<std::string> OutputDeviceNames() override { return {"own"}; }
    bool OpenInput(MidiInput, int, std::string&) override { return true; }
    void CloseInput(MidiInput) override {}
    bool OpenOutput(int, std::string&) override { return true; }
    void CloseOutput() override {}
    void SendShortMessage(uint8_t, uint8_t, uint8_t) override {}
    void SendSysEx(const Bytes&) override {}
    std::vector<qorvane::ReceivedMessage> TakeReceived(MidiInput input) override {
        std::lock_guard lock(mutex_);
        return std::exchange(received_[input == MidiInput::Keyboard ? 1 : 0], {});
    }

    // Delivers the messages one by one on a thread of its own and waits for it.
    void DeliverFromAnotherThread(MidiInput input, std::vector<Bytes> messages) {
        std::thread([&] {
            for (Bytes& m : messages) {
                {
                    std::lock_guard lock(mutex_);
                    received_[input == MidiInput::Keyboard ? 1 : 0].push_back({std::move(m)});
                }
                NotifyArrival(input);
            }
        }).join();
    }
    void FailFromAnotherThread(const std::string& text) {
        std::thread([&] { NotifyError(text); }).join();
    }
    void SentFromAnotherThread() {
        std::thread([&] { NotifySent(); }).join();
    }

  private:
    std::mutex mutex_;
    std::vector<qorvane::ReceivedMessage> received_[2];
};

// An output that reports the next `suspectSends` System Exclusive sends as overrun. Its
// notices leave on another thread when the test lets a send settle, one send at a time, as a
// port on a cable does; a send stays pending until then.
class SuspectingTransport : public ThreadedTransport {
  public:
    void SendSysEx(const Bytes& message) override {
        std::lock_guard lock(mutex_);
        queued_.push_back(message);
        ++sends;
    }
    bool SendPending() override {
        std::lock_guard lock(mutex_);
        return !queued_.empty();
    }
    // The oldest send settles: suspected or not, then "sent". False when none is pending.
    bool SettleOne() {
        Bytes message;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) return false;
            message = std::move(queued_.front());
            queued_.erase(queued_.begin());
        }
        const bool suspect = suspectSends > 0;
        if (suspect) --suspectSends;
        std::thread([&] {
            if (suspect) NotifyError("The JACK server overran.", {message});
            NotifySent();
        }).join();
        return true;
    }
    int suspectSends = 0;
    int sends = 0;

  private:
    std::mutex mutex_;
    std::vector<Bytes> queued_;
};

}  // namespace hidden_midi_test

namespace {

// Answers the modal window that is about to open, once it is there.
void WhenModalOpens(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        if (QWidget* window = QApplication::activeModalWidget()) return answer(window);
        WhenModalOpens(answer);
    });
}

int VisibleMessageBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && qobject_cast<qorvane::Mesx*>(w) != nullptr;
    return n;
}

}  // namespace

class HiddenMidiWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void arrivalsAreHandledOnTheWindowThreadInOrder() {
        qorvane::AppState state;
        hidden_midi_test::ThreadedTransport transport;
        state.link.Transport = &transport;
        // Each dispatched message shows its size on the status bar.
        std::vector<Bytes> dispatched;
        bool onWindowThread = true;
        state.hooks.StatusBarChanged = [&](qorvane::CoreState& s) {
            onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
            if (dispatched.empty() || dispatched.back() != s.link.LastReceivedMessage) {
                dispatched.push_back(s.link.LastReceivedMessage);
            }
        };
        qorvane::mj window(state);

        const Bytes a = qorvane::MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x23, 0xF7});
        const Bytes b = qorvane::MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x24, 0xF7});
        const Bytes c = qorvane::MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x42, 0xF7});
        transport.DeliverFromAnotherThread(MidiInput::Instrument, {a, b, c});
        QVERIFY(dispatched.empty());  // nothing runs on the MIDI thread
        QCoreApplication::processEvents();
        QCOMPARE(dispatched, (std::vector<Bytes>{a, b, c}));
        QVERIFY(onWindowThread);
    }

    void keyboardArrivalsPassThrough() {
        qorvane::AppState state;
        hidden_midi_test::ThreadedTransport transport;
        state.link.Transport = &transport;
        std::vector<int> joystick;
        state.JoystickLoadedFlag = -1;
        state.hooks.ShowJoystickLevel = [&](qorvane::CoreState&, int v) { joystick.push_back(v); };
        qorvane::mj window(state);
        transport.DeliverFromAnotherThread(MidiInput::Keyboard,
                                           {qorvane::MakeBytes({0x91, 0x3C, 0x51})});
        QCoreApplication::processEvents();
        QCOMPARE(joystick, std::vector<int>{0x51});
    }

    void keyboardNotesMoveTheMainWindowsLevelBar() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        hidden_midi_test::ThreadedTransport transport;
        state.link.Transport = &transport;
        qorvane::Qmain main(state);
        qorvane::mj window(state);
        state.midi.NoteStatusFlag = 1;
        transport.DeliverFromAnotherThread(MidiInput::Keyboard,
                                           {qorvane::MakeBytes({0x90, 0x3C, 0x55})});
        QCoreApplication::processEvents();
        QCOMPARE(main.Pbar()->maximum(), 127);
        QCOMPARE(main.Pbar()->value(), 0x55);
        QCOMPARE(state.status.StatA, std::string("Ext. Kbd Playing Chn: 1 Note: C4"));
    }

    void sendErrorsShowTheOutputsTag() {
        qorvane::AppState state;
        hidden_midi_test::ThreadedTransport transport;
        state.link.Transport = &transport;
        std::vector<std::string> messages;
        state.hooks.ShowMessage = [&](qorvane::CoreState&, const std::string& t) {
            messages.push_back(t);
        };
        qorvane::mj window(state);
        QSignalSpy sent(&window, &qorvane::mj::OutputSent);
        transport.FailFromAnotherThread("the port has gone");
        transport.SentFromAnotherThread();
        QCoreApplication::processEvents();
        QCOMPARE(messages, std::vector<std::string>{"MIDI OUT Sysex\r\nthe port has gone"});
        QCOMPARE(sent.count(), 1);
    }

    // The window's own timer asks again for an answer awaited outside a receive job that came
    // damaged, once the line has been quiet, without a box.
    void aDamagedAnswerAwaitedAloneIsAskedAgainOnTheWindowsTimer() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        hidden_midi_test::SuspectingTransport transport;
        state.link.Transport = &transport;
        state.link.ModeTold = qorvane::ModeProgramPlay;
        state.OffLineFlag = false;
        state.hooks.AskAgainForDamagedAnswer = qorvane::AskAgainForDamagedAnswer;
        std::vector<std::string> messages;
        state.hooks.ShowMessage = [&](qorvane::CoreState&, const std::string& t) {
            messages.push_back(t);
        };
        qorvane::mj window(state);
        qorvane::SendDumpRequest(state, qorvane::RequestCode::CurrentProgram, 0, 0);
        QCOMPARE(transport.sends, 1);
        transport.DeliverFromAnotherThread(
            MidiInput::Instrument,
            {qorvane::MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00, 0x01})});
        QTRY_COMPARE_WITH_TIMEOUT(transport.sends, 2, 3000);
        QVERIFY(messages.empty());
    }

    // Outside a job a suspected message is sent again once, silently; only suspicions of the
    // second sends reach the user, in one box however many arrive while it is open.
    void suspectedSendsOutsideAJobShowAtMostOneBox() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        hidden_midi_test::SuspectingTransport transport;
        state.link.Transport = &transport;
        state.link.ModeTold = qorvane::ModeProgramEdit;  // the changes' own: no mode goes first
        qorvane::InstallMessageWindows(state, nullptr);
        auto show = state.hooks.ShowMessage;
        int boxes = 0;
        state.hooks.ShowMessage = [&](qorvane::CoreState& s, const std::string& text) {
            ++boxes;
            show(s, text);
        };
        qorvane::mj window(state);
        const auto settle = [&] {
            for (int guard = 0; guard < 50 && transport.SettleOne(); ++guard)
                QCoreApplication::processEvents();
        };

        transport.suspectSends = 100;
        int openWhileShown = 0;
        WhenModalOpens([&](QWidget* box) {
            settle();  // the other second sends are suspected while the box is open
            openWhileShown = VisibleMessageBoxes();
            box->close();
        });
        for (int change = 0; change < 3; ++change)
            qorvane::SendParameterChange(state, 3, 1, 7, 0, change);
        settle();
        QCOMPARE(transport.sends, 6);  // each sent twice, no more
        QCOMPARE(boxes, 1);
        QCOMPARE(openWhileShown, 1);
        QCOMPARE(state.status.StatC, std::string(" OUT ERR"));

        // A suspected send whose second send goes through shows nothing.
        boxes = 0;
        transport.suspectSends = 1;
        qorvane::SendParameterChange(state, 3, 1, 7, 0, 9);
        settle();
        QCOMPARE(transport.sends, 8);
        QCOMPARE(boxes, 0);
    }

    void theOutputsReportStartsAHeldTransmitPause() {
        qorvane::AppState state;
        hidden_midi_test::ThreadedTransport transport;
        state.link.Transport = &transport;
        int refreshed = 0;
        state.hooks.TransmitWindowChanged = [&](qorvane::CoreState&) { ++refreshed; };
        state.bulk.transmit.TimerTrn = {.Enabled = true, .Interval = 200, .HeldForPort = true};
        qorvane::mj window(state);
        transport.SentFromAnotherThread();
        QCoreApplication::processEvents();
        QVERIFY(!state.bulk.transmit.TimerTrn.HeldForPort);
        QCOMPARE(refreshed, 1);
    }

    void loadingTheWindowGivesTheSystemItsPortsAndUnloadingTakesThemAway() {
        qorvane::AppState state;
        qorvane::InstallMidiWindowHooks(state);
        qorvane::Hooks::Call(state.hooks.LoadMidiWindow, state);
        QVERIFY(state.link.Transport != nullptr);
        QVERIFY(state.link.Transport->OutputDeviceNames().size() >= 1);  // its own output
        qorvane::Hooks::Call(state.hooks.EnableMidiInputs, false);
        QVERIFY(!state.midi.MidiInX.Enabled && !state.midi.MIDIkbd.Enabled);
        qorvane::Hooks::Call(state.hooks.EnableMidiInputs, true);
        QVERIFY(state.midi.MidiInX.Enabled);
        qorvane::Hooks::Call(state.hooks.UnloadMidiWindow, state);
        QVERIFY(state.link.Transport == nullptr);
    }
};

QTEST_MAIN(HiddenMidiWindowTest)
#include "hidden_midi_window_test.moc"
