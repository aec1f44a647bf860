// A kit edited key by key against the simulated instrument, which applies every drum parameter
// change to its own kits from its own reading of the layout: afterwards both memories hold the
// same kit byte for byte.
#include <gtest/gtest.h>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "core/link/outgoing_sysex.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_kit_record.h"
#include "drums_arp/drum_kits_window.h"
#include "support/drum_kit_rig.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

// A key as the instrument makes it: every value inside its range, the bytes and bits that no
// parameter names clear (a paste can only tell the instrument what parameters carry).
Bytes InstrumentKey(const Bytes& noise) {
    Bytes key = noise;
    for (long b : {12, 24, 32}) SetByte(key, b, 0);
    SetByte(key, 1, GetByte(key, 1) % 2);
    SetByte(key, 13, GetByte(key, 13) % 2);
    SetByte(key, 3, GetByte(key, 3) % 16);
    SetByte(key, 15, GetByte(key, 15) % 16);
    for (long b : {2, 14}) SetByte(key, b, GetByte(key, b) & 3);
    SetByte(key, 30, GetByte(key, 30) & 15);
    for (long b : {5, 7, 17, 19}) SetByte(key, b, GetByte(key, b) % 199 - 99);
    for (long b : {6, 8, 9, 10, 11, 18, 20, 21, 22, 23}) SetByte(key, b, GetByte(key, b) % 128 - 64);
    for (long b : {25, 27, 28, 29}) SetByte(key, b, GetByte(key, b) % 128);
    SetByte(key, 26, GetByte(key, 26) % 13);
    SetByte(key, 31, 1 + GetByte(key, 31) % 127);
    return key;
}

TEST(DrumKitJourney, AnEditedKitEqualsTheInstrumentsKit) {
    DrumKitRig rig;
    AppState& s = rig.state;
    for (int kit : {3, 5}) {
        Bytes& theirs = rig.instrument.memory.kits[kit];
        for (int k = 0; k < 128; ++k)
            PutSpan(theirs, 17 + 32 * k, InstrumentKey(GetSpan(theirs, 17 + 32 * k, 32)));
    }
    s.selection.CurrentDrumKit = 3;
    SendDumpRequest(s, RequestCode::OneDrumKit, 0, 3);
    rig.Pump();
    ASSERT_EQ(rig.Kit(3), rig.instrument.memory.kits[3]);

    SelectDrumKey(s, 36);
    SendDrumKeyParameter(s, 4, -1);     // level
    SendDrumKeyParameter(s, 6, -99);    // tune
    SendDrumKeyParameter(s, 12, 1200);  // low sample number
    ClickDrumSwitch(s, 29, true);       // receive note on: off
    SendDrumKeyParameter(s, 23, 12);    // bus OFF
    SelectDrumKey(s, 38);
    PasteDrumKey(s, rig.Key(3, 36));
    SelectDrumKey(s, 40);
    // A key of another kit: other values almost everywhere.
    PasteDrumKey(s, GetSpan(rig.instrument.memory.kits[5], 17 + 32 * 77, 32));
    rig.Pump();
    const Bytes ours = rig.Kit(3);
    EXPECT_EQ(GetSpan(ours, 17 + 32 * 40, 32),
              GetSpan(rig.instrument.memory.kits[5], 17 + 32 * 77, 32));

    SendDumpRequest(s, RequestCode::OneDrumKit, 0, 3);
    rig.Pump();
    ASSERT_EQ(rig.Kit(3).size(), 4112u);
    EXPECT_EQ(rig.Kit(3), ours);
    EXPECT_EQ(rig.instrument.memory.kits[3], ours);
}

// A kit loaded from a file of random bytes holds values no control can make: key 1 has high and
// low sample numbers 47030 and 52473. Copied into another kit, each value goes out held inside
// its range, every message whole, and the kit stores what went out, as the instrument does.
TEST(DrumKitJourney, APastedKeyFromAnyFileIsStoredAsItWasSent) {
    DrumKitRig rig;
    AppState& s = rig.state;
    Bytes& theirs = rig.instrument.memory.kits[1];
    PutSpan(theirs, 17 + 32, InstrumentKey(GetSpan(theirs, 17 + 32, 32)));
    s.selection.CurrentDrumKit = 1;
    SendDumpRequest(s, RequestCode::OneDrumKit, 0, 1);
    rig.Pump();
    rig.Kit(0) = RandomBytes(4112, 62);
    PutSpan(rig.Kit(0), 17 + 32 + 2, MakeBytes({0xB7, 0xB6}));   // high sample 47030
    PutSpan(rig.Kit(0), 17 + 32 + 14, MakeBytes({0xCC, 0xF9}));  // low sample 52473
    rig.transport.ClearSent();

    s.selection.CurrentDrumKit = 0;
    SelectDrumKey(s, 1);
    CopyCurrentDrumSound(s);
    s.selection.CurrentDrumKit = 1;
    PasteCopiedDrumSound(s);
    rig.Pump();

    for (const Bytes& m : rig.transport.Sent()) EXPECT_FALSE(UnsendableSysExReason(m));
    EXPECT_EQ(s.link.UnsentFaultyMessages, 0);
    // The sample numbers went out as 7F 7F: 16383, the end of their range.
    const std::vector<Bytes>& sent = rig.transport.Sent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(GetSpan(sent[1], 6, 6), MakeBytes({1, 1, 0, 1, 0x7F, 0x7F}));
    EXPECT_EQ(GetSpan(sent[3], 6, 6), MakeBytes({1, 1, 0, 12, 0x7F, 0x7F}));
    const Bytes ours = rig.Key(1, 1);
    const Bytes instruments = GetSpan(theirs, 17 + 32, 32);
    for (int p = 0; p < DrumParameterCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(DrumKeyValue(ours, p), ClampDrumParameterValue(p, DrumKeyValue(ours, p)));
        EXPECT_EQ(DrumKeyValue(ours, p), DrumKeyValue(instruments, p));
    }
}

// A change made on the instrument waits for the next tick of the drum queue, is then applied to
// the kit, and nothing goes back.
TEST(DrumKitJourney, AChangeFromTheInstrumentIsAppliedAtTheNextTick) {
    DrumKitRig rig;
    AppState& s = rig.state;
    s.selection.CurrentDrumKit = 3;
    rig.instrument.ChangeDrumParameter(3, 50, 12, 261);
    rig.Pump();
    EXPECT_EQ(GetSpan(rig.Key(3, 50), 15, 2), MakeBytes({0, 0}));
    EXPECT_TRUE(s.link.queues.DmParTmr);

    DrainParameterQueue(s, ParameterQueueKind::DrumKitParameterChange);
    EXPECT_EQ(GetSpan(rig.Key(3, 50), 15, 2), MakeBytes({0x01, 0x05}));
    EXPECT_EQ(s.drums.CurrentDrumKey, 50);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(s.RefreshInProgress);
}

}  // namespace
}  // namespace qorvane
