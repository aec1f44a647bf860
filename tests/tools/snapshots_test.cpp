// Snapshots of the edited program: the list's limit, paste, copy and rename, and the audition
// journey that sends a snapshot to the instrument and back into the editor.
#include "tools/snapshots.h"

#include <gtest/gtest.h>

#include "app/with_app_state.h"
#include "core/global/clipboards.h"
#include "core/shared_helpers.h"
#include "support/program_bank_rig.h"

namespace qorvane {
namespace {

// The rig comes first because state and list are references into it, and members are set up in the
// order they are declared. The Beep hook captures this fixture and counts the calls in beeps.
struct SnapshotsTest : ::testing::Test {
    ProgramBankRig rig;
    AppState& state = rig.state;
    std::vector<Bytes>& list = state.tools.snapshots.SnapshotList;
    int beeps = 0;

    SnapshotsTest() {
        state.hooks.Beep = [this](CoreState&) { ++beeps; };
    }
    // Names the edited program, then keeps it.
    void Snap(const std::string& name) {
        state.program.EditBuffer[SlotName] = PadName(name);
        // A failed ASSERT leaves only this helper, so the calling test goes on after it.
        ASSERT_TRUE(TakeSnapshot(state));
    }
    // The row is not checked here, so the list must already hold it.
    std::string NameAt(int row) { return GetProgramName(list[static_cast<size_t>(row)]); }
};

TEST_F(SnapshotsTest, ANewSnapshotLeavesTheLatest127NewestFirst) {
    for (int i = 1; i <= 130; ++i) Snap("Snap " + std::to_string(i));
    ASSERT_EQ(list.size(), 127u);
    EXPECT_EQ(NameAt(0), PadName("Snap 130"));
    // Of 130 snapshots the first three have dropped off the end: row 126 holds number 130 - 126 =
    // 4.
    EXPECT_EQ(NameAt(126), PadName("Snap 4"));
    // The beep comes for each snapshot taken, also when an old one is pushed out.
    EXPECT_EQ(beeps, 130);
    EXPECT_EQ(list[0], BuildProgramRecord(state));
}

TEST_F(SnapshotsTest, APasteMayPassTheLimitAndTheNextSnapshotTrimsAgain) {
    for (int i = 1; i <= 127; ++i) Snap("Snap " + std::to_string(i));
    ASSERT_TRUE(CopyProgramToClipboard(state, rig.Ours(1, 7), 0));
    ASSERT_TRUE(PasteSnapshot(state));
    // The paste goes on top without trimming, so 127 becomes 128.
    EXPECT_EQ(list.size(), 128u);
    EXPECT_EQ(list[0], rig.Ours(1, 7));
    Snap("After paste");
    // The new snapshot makes 129 before the cut, so the two oldest go at once and the pasted
    // record moves down to row 1.
    EXPECT_EQ(list.size(), 127u);
    EXPECT_EQ(NameAt(0), PadName("After paste"));
    EXPECT_EQ(list[1], rig.Ours(1, 7));
}

TEST_F(SnapshotsTest, RenamingKeepsSixteenCharactersAndThePlace) {
    Snap("First");
    Snap("Second");
    Snap("Third");
    const Bytes before = list[1];
    // The return value is the name as stored: twenty letters are cut to sixteen, and a short name
    // is padded to sixteen.
    EXPECT_EQ(RenameSnapshot(state, 1, "ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(NameAt(1), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(RenameSnapshot(state, 1, "Xy"), "Xy              ");
    EXPECT_EQ(NameAt(1), "Xy              ");
    // The name fills the first 16 bytes of the record, and a rename must leave the rest as it was.
    EXPECT_EQ(list[1].substr(16), before.substr(16));
    EXPECT_EQ(NameAt(0), PadName("Third"));
    EXPECT_EQ(NameAt(2), PadName("First"));
    // Three snapshots occupy rows 0 to 2, so row 3 is past the end and the answer is an empty
    // name.
    EXPECT_EQ(RenameSnapshot(state, 3, "Nobody"), "");
}

TEST_F(SnapshotsTest, PasteThenCopyOfTheTopRowGivesTheClipboardBackTheSameRecord) {
    Snap("Kept");
    ASSERT_TRUE(CopyProgramToClipboard(state, rig.Ours(2, 40), 0));
    ASSERT_TRUE(PasteSnapshot(state));
    EXPECT_EQ(list[0], rig.Ours(2, 40));
    // Something else in the clipboard, then the top row copied back.
    ASSERT_TRUE(CopyProgramToClipboard(state, rig.Ours(0, 1), 0));
    ASSERT_TRUE(CopySnapshot(state, 0));
    EXPECT_EQ(state.clipboards.ProgramClipboard.items[0], rig.Ours(2, 40));
    EXPECT_FALSE(CopySnapshot(state, 5));
}

TEST_F(SnapshotsTest, NothingToPasteOrNoProgramLoadedAddsNothing) {
    EXPECT_FALSE(PasteSnapshot(state));
    EXPECT_TRUE(list.empty());

    AppState bare;
    int bareBeeps = 0;
    bare.hooks.Beep = [&](CoreState&) { ++bareBeeps; };
    // The hook is filled so that the refusal below comes from having no program loaded and not
    // from an unset hook.
    bare.hooks.BuildProgramRecord =
        WithAppState(bare, [](AppState& s) { return BuildProgramRecord(s); });
    EXPECT_FALSE(TakeSnapshot(bare));
    EXPECT_TRUE(bare.tools.snapshots.SnapshotList.empty());
    EXPECT_EQ(bareBeeps, 0);
}

TEST_F(SnapshotsTest, AuditionSendsTheSnapshotAndTheLoopbackMakesItTheEditedProgram) {
    state.CurrentMode = ModeProgramEdit;
    Snap("Old sound");
    ASSERT_TRUE(CopyProgramToClipboard(state, rig.Ours(3, 99), 0));
    ASSERT_TRUE(PasteSnapshot(state));
    Snap("Newest");
    // Row 1 is the pasted record, because "Newest" was put above it. It is copied so that the
    // later checks do not lean on the list.
    const Bytes chosen = list[1];
    // If the edited program already matched the chosen record, the last comparison would pass
    // without any audition.
    ASSERT_NE(BuildProgramRecord(state), chosen);
    rig.transport.ClearSent();

    ASSERT_TRUE(AuditionSnapshot(state, 1));
    rig.Pump();
    int dumps = 0;
    // The size is tested first, so that byte 5 is read only from messages long enough to have it.
    // Other traffic may be sent too, but just one message may carry 0x40 there.
    for (const Bytes& m : rig.transport.Sent())
        if (m.size() > 6 && GetByte(m, 5) == 0x40) ++dumps;
    EXPECT_EQ(dumps, 1);
    EXPECT_EQ(rig.instrument.memory.currentProgram, chosen);
    EXPECT_EQ(BuildProgramRecord(state), chosen);

    // With AutoAudition off, the call must report false and send nothing at all.
    state.tools.snapshots.AutoAudition = false;
    rig.transport.ClearSent();
    EXPECT_FALSE(AuditionSnapshot(state, 0));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

}  // namespace
}  // namespace qorvane
