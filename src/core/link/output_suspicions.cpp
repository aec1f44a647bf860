#include "core/link/output_suspicions.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_transport.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shell/messages.h"
#include "core/shell/status_bar.h"

namespace qorvane {
namespace {

// A long slider drag sends many changes before the output settles; the oldest of them have
// long been followed by newer ones.
constexpr size_t kMostRemembered = 512;

// `resent`: the message was sent again and the output suspected that send too.
void TellOutputTrouble(CoreState& state, const std::string& why, bool resent) {
    SetStatusText(state, StatusPanel::C, " OUT ERR");
    std::string text = state.midi.MidiOutX[0].Tag + state.NewLine + why;
    if (resent)
        text += state.NewLine +
                "The message was sent again and the same happened; please check the MIDI "
                "connection.";
    ShowMessageOnce(state, state.link.SuspicionBoxOpen, text);
}

// A mode change sent again puts the instrument back into that mode, whatever was told since,
// and a mode request sent again may bring one more answer: both go through their own senders,
// so that the mode told and the answers awaited follow. Everything else goes after its own
// mode, as when it was first sent; one sent on a channel given up since, which the instrument
// did not hear, goes as it was.
void SendAgain(CoreState& state, const Bytes& message) {
    const Bytes& header = state.model.SysExHeader;
    const int mode = GetByte(message, 6);
    if (message == BuildModeChange(header, mode)) return SendModeChange(state, mode);
    if (message == BuildDumpRequest(header, RequestCode::Mode, 0, 0, state.model.ModelCode))
        return SendModeRequest(state);
    SendAgainInItsMode(state, message);
}

}  // namespace

const char* const NoMidiSystemText = "No MIDI system was found on this computer";

void ResendSuspected(CoreState& state, const std::string& why,
                     const std::vector<Bytes>& suspected) {
    // A report that names nothing concerned short messages alone: a pick's select is sent again,
    // anything else cannot be mended here.
    if (suspected.empty()) {
        const SelectAgain select = SendSelectAgain(state);
        if (select != SelectAgain::Sent)
            TellOutputTrouble(state, why, select == SelectAgain::SentBefore);
        return;
    }
    std::vector<Bytes>& resent = state.link.ResentOnSuspicion;
    bool twice = false;
    for (const Bytes& message : suspected) {
        if (std::find(resent.begin(), resent.end(), message) != resent.end()) {
            twice = true;
            continue;
        }
        if (resent.size() >= kMostRemembered) resent.erase(resent.begin());
        resent.push_back(message);
        SendAgain(state, message);
    }
    if (twice) TellOutputTrouble(state, why, true);
}

void OutputSettled(CoreState& state) {
    // A message sent after the output's notice is still on its way: not settled yet.
    if (state.link.Transport && state.link.Transport->SendPending()) return;
    state.link.ResentOnSuspicion.clear();
    PickSelectsSettled(state);
}

void TellNoMidiSystem(CoreState& state, const std::string& why) {
    state.OffLineFlag = true;
    // One cause, one message: without a MIDI system there is no input either.
    state.midi.NoInputTold = true;
    if (state.midi.NoSystemTold) return;
    state.midi.NoSystemTold = true;
    ShowMessage(state, std::string(NoMidiSystemText) + "." + state.NewLine + why + state.NewLine +
                           "The program works off line until you choose a device in Midi "
                           "Setup (F2).");
}

}  // namespace qorvane
