#include "core/ui/hidden_midi_window.h"

#include <QMetaObject>
#include <QTimer>
#include <memory>

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/midi_ports.h"
#include "core/link/rtmidi_transport.h"

namespace qorvane {

mj::mj(CoreState& state, QObject* parent) : QObject(parent), state_(state) {
    setObjectName(QStringLiteral("mj"));
    // The answers the program waits for outside a receive job are asked again on this clock.
    auto* answerTimer = new QTimer(this);
    answerTimer->setInterval(kAnswerTickMs);
    connect(answerTimer, &QTimer::timeout, this,
            [this] { SingleAnswersTick(state_, kAnswerTickMs); });
    answerTimer->start();
    MidiTransport* transport = state_.link.Transport;
    if (!transport) return;
    transport->SetArrivalNotifier([this](MidiInput input) { Arrived(input); });
    transport->SetErrorNotifier([this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { MidiOutputError(state_, text); },
            Qt::QueuedConnection);
    });
    transport->SetSentNotifier([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A transmit-all pause starts once the dump before it has left the port.
                MidiOutputSent(state_);
                emit OutputSent();
            },
            Qt::QueuedConnection);
    });
}

mj::~mj() {
    if (MidiTransport* transport = state_.link.Transport) {
        transport->SetArrivalNotifier(nullptr);
        transport->SetErrorNotifier(nullptr);
        transport->SetSentNotifier(nullptr);
    }
}

void mj::Arrived(MidiInput input) {
    std::atomic<bool>& posted = posted_[input == MidiInput::Keyboard ? 1 : 0];
    if (posted.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this, input, &posted] {
            // Cleared first: what arrives during the handling posts the next event.
            posted = false;
            if (input == MidiInput::Keyboard) {
                MIDIkbdMessagesArrived(state_);
            } else {
                MidiInXMessagesArrived(state_);
            }
        },
        Qt::QueuedConnection);
}

namespace {

// What the hidden window owns for the run: the MIDI ports and the window that hears them.
struct MidiWindowHolder {
    std::unique_ptr<RtMidiTransport> transport;
    std::unique_ptr<mj> window;
};

}  // namespace

void InstallMidiWindowHooks(CoreState& state) {
    auto holder = std::make_shared<MidiWindowHolder>();
    Hooks& h = state.hooks;
    h.LoadMidiWindow = [holder](CoreState& s) {
        if (holder->window) return;
        holder->transport = std::make_unique<RtMidiTransport>();
        s.link.Transport = holder->transport.get();
        holder->window = std::make_unique<mj>(s);
    };
    h.OpenMidiPorts = [](CoreState& s) { OpenMidiPorts(s); };
    h.CloseMidiPorts = [](CoreState& s) { CloseMidiPorts(s); };
    h.EnableMidiInputs = [&state](bool enabled) { SetMidiInputsEnabled(state, enabled); };
    h.UnloadMidiWindow = [holder](CoreState& s) {
        holder->window.reset();
        if (s.link.Transport == holder->transport.get()) s.link.Transport = nullptr;
        holder->transport.reset();
    };
}

}  // namespace qorvane
