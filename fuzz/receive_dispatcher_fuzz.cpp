// Feeds arbitrary bytes to the receive dispatcher, as a hostile or broken MIDI input would.
// The first byte chooses the set-up (off line, writes and bundles waiting for an
// acknowledgement, the input filter bypassed as for loopback, framing); the rest is the input.
// Unframed, it is cut into messages at each F7. Framed, it becomes short messages that the
// input filter lets through (the system's header, a function byte and a few data bytes each),
// so that most runs reach the dispatcher's decisions; both run on a system built once and set
// back before each run. One framed input in sixteen instead becomes a dump of about the size it
// replaces, built by the catalogue builders around the fuzzed data, on a system of its own.
// Unframed input with a write waiting for a bundle instead reaches the instrument input's byte
// side, as a port hands bytes over, an F4h standing for a cycle that ran late (a suspected loss,
// after which only an awaited answer, at its exact length, is taken; with pending writes chosen,
// a job awaits the item its first bytes name, and with the synchronised flags, requests sent alone
// await the answers its first bytes name and a mode request is out). A damaged answer is asked
// again by the receive job's rules.
// Every run ends with the queue ticks, so the appliers see what was queued.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/app_state.h"
#include "combination/combination_editor_connection.h"
#include "core/link/bulk_receive.h"
#include "core/link/message_lengths.h"
#include "core/link/midi_ports.h"
#include "core/link/midi_setup.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "drums_arp/drum_kit_editor.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/link_rig.h"

using namespace qorvane;

namespace {

// Keeps the appliers' reads from being optimised away.
volatile int Kept = 0;

// Any function byte, data of about the size it replaces (exact, one short or one long).
Bytes FramedDump(const Bytes& header, const Bytes& input) {
    static const long sizes[] = {444, 352, 850, 4112, 320, 56832, 45056, 98688, 69120};
    uint8_t kind = GetByte(input, 1), address = GetByte(input, 2), number = GetByte(input, 3);
    long size = sizes[kind % 9] + static_cast<long>(kind / 9 % 3) - 1;
    Bytes data(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < data.size() && input.size() > 3; ++i)
        data[i] = input[3 + i % (input.size() - 3)];
    switch (kind % 9) {
        case 0:
            return address & 1 ? BuildCurrentProgramDump(header, data)
                               : BuildProgramDump(header, address, number, data);
        case 1:
            return address & 1 ? BuildCurrentCombiDump(header, data)
                               : BuildCombiDump(header, address % 32, number, data);
        case 2:
            return BuildGlobalDump(header, data);
        case 3:
            return BuildDrumKitDump(header, address, data);
        case 4:
            return BuildArpPatternDump(header, address * 128 + number, data);
        case 5:
            return BuildProgramBankDump(header, address % 32, data);
        case 6:
            return BuildCombiBankDump(header, address % 32, data);
        case 7:
            return BuildAllDrumKitsDump(header, data);
        default:
            return BuildAllArpPatternsDump(header, data);
    }
}

// Short framed messages: each piece of the input, cut at every F7 or after 12 bytes, behind the
// system's header (F0 42 3n 63) and closed by F7. Its first byte is the function byte.
std::vector<Bytes> ShortMessages(const Bytes& header, const Bytes& input) {
    std::vector<Bytes> messages;
    Bytes body;
    auto close = [&]() {
        if (body.empty()) return;
        Bytes message = header + body;
        message += static_cast<char>(0xF7);
        messages.push_back(std::move(message));
        body.clear();
    };
    for (char c : input) {
        if (static_cast<uint8_t>(c) == 0xF7) {
            close();
            continue;
        }
        body += static_cast<char>(c & 0x7F);
        if (body.size() == 12) close();
    }
    close();
    return messages;
}

// A receive job waits for the answer to the request the first bytes of `input` name.
void AwaitAnItem(CoreState& state, const Bytes& input) {
    using namespace RequestCode;
    static const int kinds[] = {Program,     -Program,      Combi,          -Combi, OneDrumKit,
                                AllDrumKits, OneArpPattern, AllArpPatterns, Global};
    ReceiveJobState& r = state.bulk.receive;
    AwaitedAnswer& a = r.Awaited;
    r.WindowOpen = true;
    a.Waiting = true;
    a.Kind = kinds[GetByte(input, 1) % 9];
    a.Bank = GetByte(input, 2) % 4;
    a.Number = GetByte(input, 3) % 128;
    a.ExpectedBytes = AnswerLength(state, a.Kind < 0 ? -a.Kind : a.Kind, a.Kind < 0);
}

// Requests sent outside a job await the answers the first bytes of `input` name, and a mode
// request is out.
void AwaitAlone(CoreState& state, const Bytes& input) {
    using namespace RequestCode;
    static const int codes[] = {CurrentProgram, CurrentCombi, Global,       OneDrumKit,
                                OneArpPattern,  Program,      Combi,        AllDrumKits,
                                AllArpPatterns, Mode,         SequencerData};
    for (long i = 1; i + 2 <= 6; i += 3)
        AwaitSingleAnswer(state, codes[GetByte(input, i) % 11], GetByte(input, i + 1) % 4,
                          GetByte(input, i + 2));
    state.link.ModeAnswersAwaited.fresh = 1;
    // Requests left behind: answers owed to asks before a later pick's select, a request asked
    // twice, and picks whose request is due.
    const int picks = GetByte(input, 7);
    if (picks & 4) {
        for (int n = picks / 8 % 4 + 1; n > 0; --n) {
            AwaitSingleAnswer(state, CurrentProgram, 0, 0);
            PickSelectSent(state, CurrentProgram, {}, ModeProgramPlay);
        }
        AwaitSingleAnswer(state, CurrentProgram, 0, 0);
    }
    if (picks & 32) AwaitSingleAnswer(state, Global, 0, 0);
    if (picks & 1) RequestCurrentItem(state, CurrentProgram);
    if (picks & 2) RequestCurrentItem(state, CurrentCombi);
}

// Building the whole system takes far longer than dispatching a few short messages, so every
// path but the whole dump keeps one rig and, before each run, sets back what the dispatcher changes
// that steers its later decisions: the link's waits and queues, the transfers, the MIDI set-up,
// the selections, the channel and the model.
LinkRig& KeptRig() {
    static LinkRig rig;
    AppState& s = rig.state;
    MidiTransport* transport = s.link.Transport;
    s.link = LinkState{};
    s.link.Transport = transport;
    s.bulk = BulkTransferState{};
    s.midiSetup = MidiSetupState{};
    s.status = StatusBarText{};
    s.selection = CurrentSelections{};
    s.RefreshInProgress = false;
    if (s.GlobalChannel != 0 || s.model.ModelCode != 99) {
        s.GlobalChannel = 0;
        SetUpModel(s, "99");
    }
    return rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t options = data[0];
    const Bytes input(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool wholeDump = (options & 8) && GetByte(input, 1) % 16 == 15;
    const bool shortMessages = (options & 8) && !wholeDump;
    std::optional<LinkRig> fresh;
    if (wholeDump) fresh.emplace();
    LinkRig& rig = wholeDump ? *fresh : KeptRig();
    AppState& state = rig.state;

    state.OffLineFlag = options & 1;
    if (options & 2) {
        state.link.PendingProgramWrite = {true, GetByte(input, 1) % 24 - 1, GetByte(input, 2)};
        state.link.PendingCombinationWrite = {true, GetByte(input, 3) % 24 - 1, GetByte(input, 4)};
    }
    state.link.bundle.waiting = options & 4;
    state.link.SyncToInstrumentFlag = options & 16;
    state.link.ListTransmitSyncFlag = options & 16;
    state.CurrentMode = options >> 5;
    // Appliers that read their whole body, so a short one would show.
    int sink = 0;
    auto read = [&sink](CoreState&, const Bytes& body) {
        for (long i = 1; i <= static_cast<long>(body.size()); ++i) sink += GetByte(body, i);
    };
    state.hooks.UpdateProgramVU = read;
    state.hooks.ApplyArpParameterChange = read;
    state.hooks.LoadProgramSections = read;
    // The combination editor itself: its appliers take every received change and dump.
    ConnectCombinationEditor(state);
    // The song editor's applier, on the default song.
    ConnectSongEditor(state);
    if (state.song.EditBuffer.timbres.empty()) SetCurrentSong(state, MakeDefaultSong());
    // The identity reader, the communication test's answer and the acknowledgement time-out.
    InstallMidiSetupHooks(state);
    // A damaged answer that something awaits is asked again (once the line is quiet, which it
    // never is within a run).
    state.hooks.AskAgainForDamagedAnswer = AskAgainForDamagedAnswer;
    // The drum applier itself, over whole kits, so that fuzzed changes reach the records.
    ConnectDrumKitEditor(state);
    for (int k = 0; k <= state.model.LastUserKit + state.model.GmDrumKitCount; ++k)
        state.EditorMemory.DrumKitStore[static_cast<size_t>(k)] = Bytes(4112, '\0');
    state.selection.CurrentDrumKit = options % 33;

    if (wholeDump) {
        ReceiveDispatcher(state, FramedDump(state.model.SysExHeader, input.substr(1)));
    } else if (!shortMessages && !(options & 64) && (options & 4)) {
        if (options & 2) AwaitAnItem(state, input);
        if (options & 16) AwaitAlone(state, input);
        size_t start = 0;
        for (size_t i = 0; i <= input.size(); ++i) {
            if (i < input.size() && static_cast<uint8_t>(input[i]) != 0xF4) continue;
            rig.transport.DeliverBytes(MidiInput::Instrument, input.substr(start, i - start));
            if (i < input.size()) rig.transport.DeliverSuspectedGap(MidiInput::Instrument);
            start = i + 1;
        }
        MidiInXMessagesArrived(state);
    } else {
        std::vector<Bytes> messages;
        if (shortMessages) {
            messages = ShortMessages(state.model.SysExHeader, input);
        } else {
            size_t start = 0;
            for (size_t i = 0; i < input.size(); ++i) {
                if (static_cast<uint8_t>(input[i]) != 0xF7 && i + 1 != input.size()) continue;
                messages.push_back(input.substr(start, i + 1 - start));
                start = i + 1;
            }
        }
        for (const Bytes& message : messages) {
            if (options & 64)
                ReceiveDispatcher(state, message);  // as loopback would, past the input filter
            else
                ReceiveFromInstrument(state, message);
        }
    }
    rig.Pump();
    DrainParameterQueues(state);
    if (state.RefreshInProgress) __builtin_trap();  // the flag must never be left set
    // A request due goes once nothing of it is awaited, where its mode stands: none is left
    // behind that could go.
    if (std::none_of(state.bulk.Requests.begin(), state.bulk.Requests.end(),
                     [](const SingleRequest& q) { return q.Awaited(); }) &&
        !SingleRequestsSettled(state))
        __builtin_trap();
    Kept = sink;
    return 0;
}
