#include "core/ui/hidden_midi_window.h"

#include <QMetaObject>

#include "core/app_state.h"
#include "core/link/midi_ports.h"

namespace qorvane {

mj::mj(AppState& state, QObject* parent) : QObject(parent), state_(state) {
    setObjectName(QStringLiteral("mj"));
    MidiTransport* transport = state_.transport;
    if (!transport) return;
    transport->SetArrivalNotifier([this](MidiInput input) { Arrived(input); });
    transport->SetErrorNotifier([this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { MidiControlError(state_, state_.midi.MidiOutX[0].Tag, text); },
            Qt::QueuedConnection);
    });
    transport->SetSentNotifier([this] {
        QMetaObject::invokeMethod(
            this, [this] { emit OutputSent(); }, Qt::QueuedConnection);
    });
}

mj::~mj() {
    if (MidiTransport* transport = state_.transport) {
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

}  // namespace qorvane
