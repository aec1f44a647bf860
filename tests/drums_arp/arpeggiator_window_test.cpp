/*
 * The arpeggiator window's logic runs here without a window, against a link rig that records what
 * is sent and a recorder that answers questions. Edits are routed by the current mode and the
 * selected arpeggiator, and the view values are read back from the same state. Pattern commands
 * work on the shared pattern store: copy, paste and bank loading check their input before they
 * change it. The closing journey joins receiving, editing and transmitting, and compares the store
 * with the simulated instrument after each transfer.
 */
#include "drums_arp/arpeggiator_window.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "drums_arp/arp_pattern_record.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// Each user pattern starts as the initial record, so a difference found later comes from the
// test's own steps. The recorder is installed before any command can ask a question.
struct ArpeggiatorWindowEngine : ::testing::Test {
    ArpeggiatorWindowEngine() {
        AppState& s = rig.state;
        ConnectArpPatterns(s);
        messages.Install(s);
        for (int n = 0; n <= s.model.LastUserPattern; ++n) Stored(n) = MakeInitialPattern();
    }
    Bytes& Stored(int n) {
        return rig.state.EditorMemory.PatternStore[static_cast<size_t>(5 + n)];
    }
    // Every program or combination parameter change sent, as (mode, page, parameter, value).
    std::vector<std::tuple<int, int, int, int>> Sent() const {
        // Only 13-byte messages with function 41h are taken, so dumps are passed over. Byte
        // positions count from 1, and the value joins two 7-bit halves: 01 0C is 1 * 128 + 12 =
        // 140.
        std::vector<std::tuple<int, int, int, int>> out;
        for (const Bytes& m : rig.transport.Sent())
            if (m.size() == 13 && GetByte(m, 5) == 0x41)
                out.emplace_back(GetByte(m, 6), GetByte(m, 8), GetByte(m, 10),
                                 GetByte(m, 11) * 128 + GetByte(m, 12));
        return out;
    }
    LinkRig rig;
    MessageRecorder messages;
};

// Each edit goes to the page of the mode (and of arpeggiator B); the play modes send nothing.
TEST_F(ArpeggiatorWindowEngine, EditsGoToTheModesPagesAndThePlayModesSendNothing) {
    AppState& s = rig.state;
    s.CurrentMode = ModeProgramEdit;
    SendArpeggioEdit(s, 3, 50);
    SendArpTempo(s, 140);
    // A click sends the opposite of the stored switch, so 1 here makes the expected value 0. The
    // other two modes start from off and send 1.
    s.program.ProgramArpSwitch = 1;
    ClickArpSwitch(s);
    s.CurrentMode = ModeCombinationEdit;
    // Arpeggiator B has its own page, 11, for its edits, but tempo and switch go to the common
    // page 9, where B's switch is parameter 3.
    s.selection.CurrentArpeggiator = 1;
    SendArpeggioEdit(s, 2, 2);
    SendArpTempo(s, 90);
    ClickArpSwitch(s);
    s.CurrentMode = ModeSequencer;
    s.selection.CurrentArpeggiator = 0;
    SendArpeggioEdit(s, 12, 100);
    SendArpTempo(s, 200);
    ClickArpSwitch(s);
    using T = std::tuple<int, int, int, int>;
    // Three edits for each mode, in the order made: arpeggio field, tempo, switch. The last group
    // is arpeggiator A again, whose switch is parameter 2 on page 51.
    EXPECT_EQ(Sent(), (std::vector<T>{{3, 29, 3, 50}, {3, 28, 0, 140}, {3, 28, 1, 0},
                                      {1, 11, 2, 2}, {1, 9, 0, 90}, {1, 9, 3, 1},
                                      {4, 52, 12, 100}, {4, 51, 0, 200}, {4, 51, 2, 1}}));
    rig.transport.ClearSent();
    for (int mode : {ModeProgramPlay, ModeCombinationPlay}) {
        s.CurrentMode = mode;
        EXPECT_FALSE(SendArpeggioEdit(s, 3, 50));
        ChooseArpPattern(s, 9);
        ClickArpSwitch(s);
    }
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(ArpeggiatorWindowEngine, TheViewReadsTheShownArpeggiator) {
    AppState& s = rig.state;
    s.CurrentMode = ModeCombinationEdit;
    s.selection.CurrentArpeggiator = 1;
    // A is all zeros, so a view that read the wrong arpeggiator would show pattern 0 instead of 7.
    s.combination.EditBuffer.arpA = Bytes(10, '\0');
    // Byte 2, 0x16, packs resolution 5 (0x14) with octave bits 2, shown as 3. The 246 is -10 as a
    // signed byte, 0x05 sets the first and third switches, and 72 and 36 are the notes C5 and C2.
    s.combination.EditBuffer.arpB = MakeBytes({7, 0x16, 101, 129, 246, 0x05, 72, 36, 127, 1});
    s.combination.EditBuffer.arpCommon = MakeBytes({120, 0x05});
    const auto v = UpdateArp(s);
    ASSERT_TRUE(v && !v->empty);
    EXPECT_EQ(v->caption, "Arpeggiator B");
    EXPECT_EQ(v->toolTip, "Arpeggiator B On/Off");
    EXPECT_EQ(v->pattern, 7);
    EXPECT_EQ(v->captions[1], "4");  // resolution 5 in bits 2-4
    EXPECT_EQ(v->captions[2], "3");
    EXPECT_EQ(v->captions[3], "STEP");
    EXPECT_EQ(v->captions[4], "STEP");
    EXPECT_EQ(v->captions[5], "-10");
    EXPECT_EQ(v->values[5], -10);
    EXPECT_EQ(v->switches, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(v->captions[10], "C5");
    EXPECT_EQ(v->captions[11], "C2");
    const auto p = UpdateArpPar(s);
    ASSERT_TRUE(p && !p->empty && !p->program);
    EXPECT_EQ(p->tempoText, "120 bmp");
    EXPECT_EQ(p->on, 1);  // run B is bit 2
    s.CurrentMode = ModeGlobal;
    // A mode without an arpeggiator gives no view at all, which is distinct from a view marked
    // empty.
    EXPECT_FALSE(UpdateArp(s));
}

TEST_F(ArpeggiatorWindowEngine, RangesAreKeptInOrder) {
    struct Case {
        int parameter, value, top, bottom;
        std::optional<std::pair<int, int>> moved;
    };
    // Parameters 10 and 11 are the top and bottom of one range, 12 and 13 of the other. Moving the
    // top to 40 under a bottom of 50 drags the bottom to 40. Equal ends are allowed, and parameter
    // 3 has no partner even where the ends given are out of order.
    const Case cases[] = {
        {10, 40, 80, 50, std::pair{11, 40}}, {10, 50, 80, 50, std::nullopt},
        {11, 90, 80, 50, std::pair{10, 90}}, {12, 10, 100, 20, std::pair{13, 10}},
        {13, 101, 100, 20, std::pair{12, 101}}, {3, 0, 0, 99, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto m = OrderArpRange(c.parameter, c.value, c.top, c.bottom);
        ASSERT_EQ(m.has_value(), c.moved.has_value()) << c.parameter;
        if (m) {
            EXPECT_EQ(std::pair(m->parameter, m->value), *c.moved);
        }
    }
}

TEST_F(ArpeggiatorWindowEngine, CopyAndPasteRefusePresetsAndPasteAsksFirst) {
    AppState& s = rig.state;
    // An empty clipboard ends the paste before any message or question.
    PasteArpPattern(s);  // nothing copied
    EXPECT_TRUE(messages.messages.empty());
    s.selection.CurrentPattern = 3;
    CopyArpPattern(s);
    EXPECT_EQ(s.clipboards.PatternClipboard.present, 0);
    s.selection.CurrentPattern = 5 + 2;
    // This mark sets pattern 2 apart from the initial record. Without it, pattern 9 would equal
    // pattern 2 even if nothing had been pasted.
    SetByte(Stored(2), 50, 0x11);
    CopyArpPattern(s);
    s.selection.CurrentPattern = 2;
    const auto before = s.EditorMemory.PatternStore;
    PasteArpPattern(s);
    EXPECT_EQ(s.EditorMemory.PatternStore, before);
    const std::string refused =
        "Current pattern is not a User Pattern!" + s.NewLine + "Select User Pattern first.";
    // One refusal comes from copying preset 3, the other from pasting onto preset 2 with a filled
    // clipboard.
    EXPECT_EQ(messages.messages, (std::vector<std::string>{refused, refused}));
    EXPECT_TRUE(rig.transport.Sent().empty());

    s.selection.CurrentPattern = 5 + 9;
    // Only the first paste is declined; the second finds no queued answer and goes ahead.
    messages.answers.push_back({0, -1});
    PasteArpPattern(s);
    EXPECT_EQ(s.EditorMemory.PatternStore, before);
    PasteArpPattern(s);
    EXPECT_EQ(Stored(9), Stored(2));
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(GetByte(rig.transport.Sent()[0], 5), SysExFunction::ArpPatternDump);
}

TEST_F(ArpeggiatorWindowEngine, APatternBankIsTakenWholeOrRefusedWhole) {
    AppState& s = rig.state;
    TempFolder folder;
    Bytes block;
    // Each pattern is filled with its own number modulo 100, which keeps the bytes below 80h and
    // makes pattern 7 recognizable as 320 sevens.
    for (int n = 0; n < 216; ++n) block += Bytes(320, static_cast<char>(n % 100));
    Bytes dump = BuildAllArpPatternsDump(s.model.SysExHeader, block);
    Bytes wrongKind = dump;
    // Each spoiled copy differs from the valid dump in one respect, so that each refusal names its
    // own reason: the kind in byte 6, a status byte within the data, or the maker in byte 2.
    SetByte(wrongKind, 6, 0x40);
    Bytes highBit = dump;
    SetByte(highBit, 500, 0x80);
    Bytes otherMaker = dump;
    PutSpan(otherMaker, 1, MakeBytes({0xF0, 0x41}));
    const std::string lengths = "; a pattern bank file has 69,120 or 79,004";
    const std::tuple<const char*, Bytes, std::string> refused[] = {
        {"short.ptb", GetSpan(block, 1, 69119), "69,119 bytes" + lengths},
        {"long.ptb", block + Bytes(1, '\0'), "69,121 bytes" + lengths},
        {"kind.ptb", wrongKind, "its dump is not one of the whole bank (byte 6 is 40)"},
        {"high.ptb", highBit, "its dump holds the status byte 80 at byte 500, inside its data"},
        {"cut.ptb", GetSpan(dump, 1, static_cast<long>(dump.size()) - 1), "79,003 bytes" + lengths},
        {"maker.ptb", otherMaker,
         "it begins F0 41 30 63 69, not the System Exclusive header of this instrument family "
         "(F0 42 3n 63 69)"},
    };
    const auto before = s.EditorMemory.PatternStore;
    for (const auto& [name, content, why] : refused) {
        // Cleared for each file, so the comparison also proves that a refusal gives exactly one
        // message.
        messages.messages.clear();
        folder.Put(name, content);
        EXPECT_FALSE(LoadPatternBankFile(s, folder.File(name))) << name;
        EXPECT_EQ(messages.messages, std::vector<std::string>{"The file " + folder.File(name) +
                                                              " is not loaded: " + why + "."})
            << name;
    }
    // Compared after all the refusals: no file may leave part of its patterns behind.
    EXPECT_EQ(s.EditorMemory.PatternStore, before);

    for (const auto& [name, content] : {std::pair{"raw.ptb", block}, std::pair{"dump.syx", dump}}) {
        folder.Put(name, content);
        ASSERT_TRUE(LoadPatternBankFile(s, folder.File(name))) << name;
        EXPECT_EQ(Stored(7), Bytes(320, 7));
        EXPECT_EQ(s.EditorMemory.PatternFileName, folder.File(name));
        // Emptied so that the second file has to fill pattern 7 itself and cannot pass on what the
        // first one left.
        Stored(7) = Bytes();
    }
}

TEST_F(ArpeggiatorWindowEngine, ALoadedBankIsSentOnlyWhenConfirmed) {
    AppState& s = rig.state;
    std::vector<int> jobs, shown;
    // The hook only notes the job number, so no transfer starts and the test can tell an opened
    // transmit window from data sent.
    s.hooks.ShowTransmitWindow = [&](CoreState&, int job) { jobs.push_back(job); };
    s.hooks.ShowArpPattern = [&](CoreState&, int n) { shown.push_back(n); };
    s.selection.CurrentPattern = 5 + 4;
    messages.answers.push_back({0, -1});
    OfferLoadedPatternBank(s);
    EXPECT_TRUE(jobs.empty());
    OfferLoadedPatternBank(s);
    EXPECT_EQ(jobs, std::vector<int>{105});
    // The pattern is shown whether or not sending is confirmed, and by its user number 4, not its
    // store index 9.
    EXPECT_EQ(shown, (std::vector<int>{4, 4}));
    EXPECT_EQ(messages.questions.back().text, "Send Loaded bank to " + s.model.ModelName + "?");
    EXPECT_TRUE(rig.transport.Sent().empty());
}

// Receive every pattern, paste onto 7, initialize 8, transmit all: the instrument then holds
// exactly what the system holds. A change made on the instrument arrives at the next tick.
TEST_F(ArpeggiatorWindowEngine, JourneyReceivePasteInitializeTransmit) {
    AppState& s = rig.state;
    InstallBulkReceiveHooks(s);
    InstallBulkTransmitHooks(s);
    rig.instrument.FillMemory(77);
    OpenReceiveWindow(s, ReceiveJob::UserPatterns);
    s.bulk.receive.SmallDumps = false;
    Start_Receive(s, ReceiveJob::UserPatterns);
    rig.Pump();
    // The store must match the instrument in full here, because the paste and the final comparison
    // build on it.
    for (int n = 0; n < 216; ++n) ASSERT_EQ(Stored(n), rig.instrument.memory.patterns[n]);

    s.selection.CurrentPattern = 5 + 3;
    CopyArpPattern(s);
    s.selection.CurrentPattern = 5 + 7;
    PasteArpPattern(s);
    s.selection.CurrentPattern = 5 + 8;
    ArpEditCommand(s, 'a');
    EXPECT_EQ(Stored(7), Stored(3));
    EXPECT_EQ(Stored(8), MakeInitialPattern());
    // The dumps went with loopback, so the instrument already has them; scramble it to prove
    // the transmit-all.
    rig.instrument.memory.patterns[7] = Bytes(320, 'x');
    rig.instrument.memory.patterns[8] = Bytes(320, 'y');

    rig.transport.ClearSent();
    OpenTransmitWindow(s, 105);
    StartTransmitCommand(s, true);
    // Pumping goes on until a round returns 0. The limit of 1000 rounds keeps a transfer that
    // never settles from hanging the test.
    for (int guard = 0; guard < 1000 && rig.Pump() > 0; ++guard) {
    }
    for (int n = 0; n < 216; ++n) ASSERT_EQ(rig.instrument.memory.patterns[n], Stored(n)) << n;

    rig.transport.ClearSent();
    rig.instrument.ChangeArpParameter(20, 5, 0, 8, 128);  // velocity "KEY"
    rig.Pump();
    // The change has arrived but waits in the queue; the store takes it only when the queue is
    // drained.
    EXPECT_NE(GetByte(Stored(20), ArpStepByte(5, 3)), 128);
    DrainParameterQueue(s, ParameterQueueKind::ArpParameterChange);
    EXPECT_EQ(GetByte(Stored(20), ArpStepByte(5, 3)), 128);
    EXPECT_EQ(Stored(20), rig.instrument.memory.patterns[20]);
    // Taking in a change from the instrument must not send it back.
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
