#pragma once
#include <QObject>
#include <array>
#include <atomic>
#include <string>

#include "core/link/midi_transport.h"

namespace qorvane {

struct CoreState;

// Fills the hooks of the hidden MIDI window: loading it (the RtMidi transport and `mj`), opening
// and closing the ports, the inputs' enable switch, and unloading it.
void InstallMidiWindowHooks(CoreState& state);

// The hidden MIDI window `mj`, never shown. The MIDI system announces arrivals, send errors and
// a drained output on threads of its own; this turns each into an event on the window thread,
// where the engine handles it (the message-arrived handling of each input drains its whole
// queue, so one pending event per input is enough). Its 100 ms timer drives the waits for the
// answers requested outside a receive job.
class mj : public QObject {
    Q_OBJECT
  public:
    // Takes over the notifiers of `state.link.Transport`; the ports must be closed before it
    // goes.
    explicit mj(CoreState& state, QObject* parent = nullptr);
    ~mj() override;

  signals:
    // Every message queued so far has left the output port; a pause after a message counts
    // from here.
    void OutputSent();

  private:
    static constexpr int kAnswerTickMs = 100;

    void Arrived(MidiInput input);

    CoreState& state_;
    std::array<std::atomic<bool>, 2> posted_{};
};

}  // namespace qorvane
