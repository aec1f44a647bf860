#include "core/ui/hidden_midi_window.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <mutex>
#include <thread>

#include "core/app_state.h"
#include "core/link/midi_ports.h"
#include "core/model/model_setup.h"
#include "core/ui/main_window.h"

namespace {

using qorvane::Bytes;
using qorvane::MidiInput;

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
    std::vector<Bytes> TakeReceived(MidiInput input) override {
        std::lock_guard lock(mutex_);
        return std::exchange(received_[input == MidiInput::Keyboard ? 1 : 0], {});
    }

    // Delivers the messages one by one on a thread of its own and waits for it.
    void DeliverFromAnotherThread(MidiInput input, std::vector<Bytes> messages) {
        std::thread([&] {
            for (Bytes& m : messages) {
                {
                    std::lock_guard lock(mutex_);
                    received_[input == MidiInput::Keyboard ? 1 : 0].push_back(std::move(m));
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
    std::vector<Bytes> received_[2];
};

}  // namespace

class HiddenMidiWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void arrivalsAreHandledOnTheWindowThreadInOrder() {
        qorvane::AppState state;
        ThreadedTransport transport;
        state.link.Transport = &transport;
        // Each dispatched message shows its size on the status bar.
        std::vector<Bytes> dispatched;
        bool onWindowThread = true;
        state.hooks.StatusBarChanged = [&](qorvane::AppState& s) {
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
        ThreadedTransport transport;
        state.link.Transport = &transport;
        std::vector<int> joystick;
        state.JoystickLoadedFlag = -1;
        state.hooks.ShowJoystickLevel = [&](qorvane::AppState&, int v) { joystick.push_back(v); };
        qorvane::mj window(state);
        transport.DeliverFromAnotherThread(MidiInput::Keyboard,
                                           {qorvane::MakeBytes({0x91, 0x3C, 0x51})});
        QCoreApplication::processEvents();
        QCOMPARE(joystick, std::vector<int>{0x51});
    }

    void keyboardNotesMoveTheMainWindowsLevelBar() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        ThreadedTransport transport;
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
        ThreadedTransport transport;
        state.link.Transport = &transport;
        std::vector<std::string> messages;
        state.hooks.ShowMessage = [&](qorvane::AppState&, const std::string& t) {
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

    void theOutputsReportStartsAHeldTransmitPause() {
        qorvane::AppState state;
        ThreadedTransport transport;
        state.link.Transport = &transport;
        int refreshed = 0;
        state.hooks.TransmitWindowChanged = [&](qorvane::AppState&) { ++refreshed; };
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
