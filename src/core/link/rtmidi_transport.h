#pragma once
// The MIDI transport of a Linux desktop. It uses ALSA (through RtMidi) and falls back to JACK
// (through the system's own JackTransport, which loses nothing to the server's cycles) where
// ALSA has no sequencer; the environment variable QORVANE_MIDI_API ("alsa" or "jack") forces
// one of them. Inputs pass System Exclusive and drop real-time bytes; the output sends on a
// thread of its own at cable speed (see PacedSender).
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/link/jack_transport.h"
#include "core/link/midi_stream_assembler.h"
#include "core/link/midi_transport.h"
#include "core/link/paced_sender.h"
#include "core/link/single_producer_queue.h"

class RtMidiIn;
class RtMidiOut;

namespace qorvane {

struct RtMidiTransportOptions {
    // The name the system's ports carry in the MIDI system; ports of clients whose name begins
    // with it are the system's own and are left out of the device lists.
    std::string clientName = "DU Sondrel";
    // "alsa", "jack", or empty for ALSA with JACK as the fall-back. The constructor takes it
    // from QORVANE_MIDI_API when this is empty.
    std::string api;
    // How fast the output may send; a test may raise it to shorten a long dump.
    double bytesPerSecond = kMidiCableBytesPerSecond;
    // Not owned; real time when left out.
    PacingClock* clock = nullptr;
};

class RtMidiTransport : public MidiTransport {
  public:
    explicit RtMidiTransport(RtMidiTransportOptions options = {});
    ~RtMidiTransport() override;

    RtMidiTransport(const RtMidiTransport&) = delete;
    RtMidiTransport& operator=(const RtMidiTransport&) = delete;

    // "ALSA", "JACK", or empty while no MIDI system could be reached.
    std::string ApiName();
    // The name of the output list's entry 0.
    std::string VirtualOutputName() const;

    std::string SystemError() override;
    std::vector<std::string> InputDeviceNames() override;
    std::vector<std::string> OutputDeviceNames() override;
    bool OpenInput(MidiInput input, int device, std::string& error) override;
    void CloseInput(MidiInput input) override;
    bool OpenOutput(int device, std::string& error) override;
    void CloseOutput() override;
    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void SendSysEx(const Bytes& message) override;
    bool SendPending() override;
    std::vector<ReceivedMessage> TakeReceived(MidiInput input) override;
    uint64_t BytesArrived(MidiInput input) const override;

    // Blocks until everything queued has left the port.
    void WaitUntilSent();

  private:
    struct ErrorCapture;
    struct Input;
    struct Output;

    bool EnsureApi();
    bool OpenApi(int api);
    std::vector<std::string> RealPortNames(bool inputs);
    Input& InputOf(MidiInput input);
    std::string WritePiece(const Bytes& piece);
    void Receive(Input& input, const std::vector<unsigned char>& bytes);

    RtMidiTransportOptions options_;
    std::mutex apiMutex_;
    int api_ = 0;  // an RtMidi::Api; 0 while none
    std::string apiError_;

    // Everything goes here once the JACK server is the MIDI system.
    std::unique_ptr<JackTransport> jack_;
    std::array<std::unique_ptr<Input>, 2> inputs_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<PacedSender> sender_;
};

}  // namespace qorvane
