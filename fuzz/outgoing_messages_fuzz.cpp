// Whatever the system is given — an edit with any values and addresses, a pasted drum key, a
// pasted effect block, a received record (then sent back whole, pasted from or transmitted row by
// row through the parameter list) — every System Exclusive message handed to the transport is
// whole: F0, bytes below 80h, F7. The first input byte chooses the action and the mode; the rest
// gives its arguments or data. Values that an edit takes from pasted or received data are held
// inside their ranges before they are sent, so those actions may not even need the last check
// before the transport: for them no message may be refused as a fault either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/app_state.h"
#include "combination/combination_editor_connection.h"
#include "core/link/outgoing_sysex.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/model/name_tables.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/drum_kit_editor.h"
#include "effects/editor/effect_files.h"
#include "paramlist/parameter_list_connection.h"
#include "paramlist/timbre_editor_lists.h"
#include "program/program_descriptors.h"
#include "program/program_editor_connection.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/link_rig.h"

using namespace qorvane;

namespace {

// The whole system once, with every editor joined; each run sets back what steers it.
LinkRig& KeptRig() {
    static LinkRig* rig = [] {
        auto* r = new LinkRig;
        AppState& s = r->state;
        BuildProgramNameTables(s.names);
        BuildProgramDescriptorTables(s);
        ConnectProgramEditor(s);
        ConnectCombinationEditor(s);
        ConnectSongEditor(s);
        ConnectDrumKitEditor(s);
        ConnectArpPatterns(s);
        ConnectParameterLists(s);
        if (!s.hooks.ArpPatternName)
            s.hooks.ArpPatternName = [](const CoreState&, int p) { return std::to_string(p); };
        if (!s.hooks.DrumKitName)
            s.hooks.DrumKitName = [](const CoreState&, int k) { return std::to_string(k); };
        BuildSequencerParameterList(s);
        SetCurrentSong(s, MakeDefaultSong());
        for (int k = 0; k <= s.model.LastUserKit + s.model.GmDrumKitCount; ++k)
            s.EditorMemory.DrumKitStore[static_cast<size_t>(k)] = Bytes(4112, '\0');
        return r;
    }();
    AppState& s = rig->state;
    MidiTransport* transport = s.link.Transport;
    s.link = LinkState{};
    s.link.Transport = transport;
    s.bulk = BulkTransferState{};
    s.RefreshInProgress = false;
    s.OffLineFlag = false;
    rig->transport.ClearSent();
    return *rig;
}

int Int(const Bytes& in, long at) {
    return static_cast<int16_t>(GetByte(in, at) << 8 | GetByte(in, at + 1));
}

// The data at `from` repeated or cut to `size` bytes.
Bytes Data(const Bytes& in, long from, size_t size) {
    Bytes data(size, '\0');
    const Bytes source = in.substr(std::min(in.size(), static_cast<size_t>(from - 1)));
    for (size_t i = 0; i < size && !source.empty(); ++i) data[i] = source[i % source.size()];
    return data;
}

void TransmitWholeList(LinkRig& rig) {
    OpenListTransmitWindow(rig.state, -1, 0);
    ListTransmitOk(rig.state, false);
    for (int tick = 0; tick < 5000 && rig.state.bulk.listWindow.WindowOpen; ++tick)
        ListTransmitTick(rig.state);
    CloseListTransmitWindow(rig.state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    LinkRig& rig = KeptRig();
    AppState& s = rig.state;
    const int action = data[0] % 8;
    static const int modes[] = {ModeProgramEdit, ModeCombinationEdit, ModeSequencer};
    s.CurrentMode = modes[data[0] / 8 % 3];
    const Bytes in(reinterpret_cast<const char*>(data + 1), size - 1);
    const Bytes& h = s.model.SysExHeader;
    bool valuesOnly = true;  // the action's addresses are the system's own

    switch (action) {
        case 0:  // an edit of any address and value
            valuesOnly = false;
            SendParameterValue(s, Int(in, 1), Int(in, 3), Int(in, 5), Int(in, 7));
            SendDrumKitParameterChange(s, Int(in, 9), Int(in, 11), Int(in, 13), Int(in, 15));
            SendArpParameterChange(s, Int(in, 29), Int(in, 17), Int(in, 19), Int(in, 21),
                                   Int(in, 23), Int(in, 25), Int(in, 27));
            break;
        case 1:  // the key editor's controls, any value
            s.selection.CurrentDrumKit = GetByte(in, 1) % 24;
            s.drums.CurrentDrumKey = GetByte(in, 2) % 128;
            SendDrumKeyParameter(s, GetByte(in, 3) % 32, Int(in, 4));
            break;
        case 2:  // a pasted drum key of any bytes
            s.selection.CurrentDrumKit = GetByte(in, 1) % 24;
            s.drums.CurrentDrumKey = GetByte(in, 2) % 128;
            PasteDrumKey(s, Data(in, 3, 32));
            break;
        case 3:  // a pasted effect block of any bytes
            ApplyEffectData(s, Data(in, 2, 20), GetByte(in, 1) % 7);
            break;
        case 4:  // a received program, sent back whole and transmitted row by row
            ReceiveDispatcher(s, BuildCurrentProgramDump(h, Data(in, 1, 444)));
            s.CurrentMode = ModeProgramEdit;
            SendProgramEditBuffer(s);
            TransmitWholeList(rig);
            break;
        case 5:  // a received combination, the same
            ReceiveDispatcher(s, BuildCurrentCombiDump(h, Data(in, 1, 352)));
            s.CurrentMode = ModeCombinationEdit;
            SendCombinationEditBuffer(s);
            TransmitWholeList(rig);
            break;
        case 6:  // a song of any bytes, transmitted row by row
            SetCurrentSong(s, Data(in, 1, SongSectionsSize));
            s.CurrentMode = ModeSequencer;
            TransmitWholeList(rig);
            break;
        default: {  // a received kit, its keys pasted into another kit
            const int kit = GetByte(in, 1) % 24;
            ReceiveDispatcher(s, BuildDrumKitDump(h, kit, Data(in, 3, 4112)));
            s.selection.CurrentDrumKit = (kit + 1) % 24;
            for (int key = 0; key < 128; key += 1 + GetByte(in, 2) % 16) {
                s.drums.CurrentDrumKey = key;
                const Bytes& received = s.EditorMemory.DrumKitStore[static_cast<size_t>(kit)];
                PasteDrumKey(s, GetSpan(received, 17 + 32 * key, 32));
            }
            break;
        }
    }
    rig.Pump();
    DrainParameterQueues(s);

    for (const Bytes& m : rig.transport.Sent())
        if (GetByte(m, 1) == 0xF0 && UnsendableSysExReason(m)) __builtin_trap();
    if (valuesOnly && s.link.UnsentFaultyMessages != 0) __builtin_trap();
    return 0;
}
