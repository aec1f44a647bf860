// Effect files, copy and paste: the file's layout, what the reader accepts, and the one road by
// which a loaded or pasted effect enters a slot and reaches the instrument.
#include "effects/editor/effect_files.h"

#include <gtest/gtest.h>

#include "core/link/sysex_messages.h"
#include "effects/codec/effect_blocks.h"
#include "support/message_recorder.h"
#include "support/program_edit_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

Bytes Block(int type, char fill) {
    Bytes block = DefaultEffectBlock(type);
    for (int i = 1; i <= EffectParameterBytes; ++i) SetByte(block, i, fill + i);
    return block;
}

// The program edit rig with a program received, its sends forgotten.
struct FileRig : ProgramEditRig {
    FileRig() {
        Bytes program = instrument.memory.currentProgram;
        PutSpan(program, 17, DefaultEffectBlock(20) + MakeBytes({64, 2, 30, 40}));
        PutSpan(program, 41, DefaultEffectBlock(52));
        PutSpan(program, 61, DefaultEffectBlock(0));
        EditProgram(program);
    }
    // The current program dumps sent since the last call.
    int DumpsSent() {
        int dumps = 0;
        for (const Bytes& m : transport.Sent())
            if (m.size() == static_cast<size_t>(state.model.ProgramDumpFileSize) &&
                GetByte(m, 5) == 0x40)
                ++dumps;
        transport.ClearSent();
        return dumps;
    }
};

TEST(EffectFiles, AFileIsTheBlockAndTheCaptionInEightyCharacters) {
    const Bytes insert = Block(43, 'a') + MakeBytes({1, 2, 3, 4});
    const Bytes file = BuildEffectFile(insert, "  043 L/C/R Delay");
    ASSERT_EQ(file.size(), 100u);
    EXPECT_EQ(GetSpan(file, 1, 20), GetSpan(insert, 1, 20));  // no routing bytes
    EXPECT_EQ(GetSpan(file, 21, 80), "  043 L/C/R Delay" + std::string(63, ' '));
    EXPECT_EQ(ReadEffectFile(file), GetSpan(insert, 1, 20));
    EXPECT_EQ(GetSpan(BuildEffectFile(insert, std::string(90, 'x')), 21, 80), std::string(80, 'x'));

    // Only 100 bytes of an effect type are an effect file.
    EXPECT_FALSE(ReadEffectFile(file.substr(0, 99)).has_value());
    EXPECT_FALSE(ReadEffectFile(file + "x").has_value());
    Bytes unknown = file;
    SetByte(unknown, EffectTypeByte, 103);
    EXPECT_FALSE(ReadEffectFile(unknown).has_value());
    SetByte(unknown, EffectTypeByte, 128 + 102);  // the type is the byte modulo 128
    EXPECT_TRUE(ReadEffectFile(unknown).has_value());
}

TEST(EffectFiles, ApplyingDataSendsTheWholeProgramAndKeepsTheRouting) {
    FileRig rig;
    const Bytes block = Block(46, 'A');
    ApplyEffectData(rig.state, BuildEffectFile(block, "caption"), 0);
    EXPECT_EQ(rig.state.program.EditBuffer[SlotInsertFx], block + MakeBytes({64, 2, 30, 40}));
    EXPECT_EQ(rig.DumpsSent(), 1);
    EXPECT_EQ(rig.Theirs(), rig.Ours());
    EXPECT_EQ(GetSpan(rig.Ours(), 17, 20), block);

    // Shorter data replaces only its own bytes; the dump still leaves.
    ApplyEffectData(rig.state, "ZZ", 6);
    EXPECT_EQ(GetSpan(rig.state.program.EditBuffer[SlotMasterFx2], 1, 3),
              "ZZ" + GetSpan(DefaultEffectBlock(0), 3, 1));
    EXPECT_EQ(rig.DumpsSent(), 1);

    for (int mode : {ModeSequencer, ModeGlobal}) {
        rig.state.CurrentMode = mode;
        ApplyEffectData(rig.state, Block(20, 'q'), 5);
        EXPECT_EQ(rig.DumpsSent(), 0) << mode;
    }
}

TEST(EffectFiles, CopyThenPasteIntoAnotherSlot) {
    FileRig rig;
    EXPECT_FALSE(EffectPasteAvailable(rig.state));
    PasteEffect(rig.state, 6);
    EXPECT_EQ(rig.DumpsSent(), 0);

    const Bytes mfx1 = rig.state.program.EditBuffer[SlotMasterFx1];
    CopyEffect(rig.state, 5, "  052 Reverb Hall");
    EXPECT_EQ(rig.state.clipboards.EffectClipboard.record,
              BuildEffectFile(mfx1, "  052 Reverb Hall"));
    PasteEffect(rig.state, 6);
    EXPECT_EQ(rig.state.program.EditBuffer[SlotMasterFx2], mfx1);
    EXPECT_EQ(rig.DumpsSent(), 1);
    EXPECT_EQ(rig.Theirs(), rig.Ours());

    // Pasting into the insert slot keeps its routing.
    PasteEffect(rig.state, 0);
    EXPECT_EQ(rig.state.program.EditBuffer[SlotInsertFx], mfx1 + MakeBytes({64, 2, 30, 40}));
    rig.DumpsSent();

    // A copy made in Sequencer mode is empty: pasting it changes no byte, the dump still leaves;
    // pasting in Sequencer mode sends nothing.
    rig.state.CurrentMode = ModeSequencer;
    CopyEffect(rig.state, 0, "caption");
    EXPECT_TRUE(EffectPasteAvailable(rig.state));
    PasteEffect(rig.state, 0);
    EXPECT_EQ(rig.DumpsSent(), 0);
    rig.state.CurrentMode = ModeProgramEdit;
    const Bytes before = rig.Ours();
    PasteEffect(rig.state, 5);
    EXPECT_EQ(rig.Ours(), before);
    EXPECT_EQ(rig.DumpsSent(), 1);
}

TEST(EffectFiles, SaveAndLoadThroughFiles) {
    FileRig rig;
    MessageRecorder messages;
    messages.Install(rig.state);
    TempFolder folder;
    const std::string path = folder.File("delay.mfx");
    ASSERT_TRUE(SaveEffectFile(rig.state, 0, "  020 Stereo Flanger", path));
    const Bytes saved = folder.Get("delay.mfx");
    ASSERT_EQ(saved.size(), 100u);
    EXPECT_EQ(GetSpan(saved, 1, 20), DefaultEffectBlock(20));

    // Loaded into MFX 2: the block alone, sent as the whole program.
    EXPECT_EQ(LoadEffectFile(rig.state, 6, path), EffectFileLoad::Applied);
    EXPECT_EQ(rig.state.program.EditBuffer[SlotMasterFx2], DefaultEffectBlock(20));
    EXPECT_EQ(rig.DumpsSent(), 1);
    EXPECT_EQ(rig.Theirs(), rig.Ours());

    folder.Put("short.mfx", saved.substr(0, 99));
    folder.Put("long.mfx", saved + "x");
    Bytes unknown = saved;
    SetByte(unknown, 17, 103);
    folder.Put("unknown.mfx", unknown);
    const struct {
        const char* name;
        const char* why;
    } refused[] = {{"short.mfx", "is not loaded: 99 bytes; an effect file has 100."},
                   {"long.mfx", "is not loaded: 101 bytes; an effect file has 100."},
                   {"unknown.mfx", "is not loaded: it holds no known effect type."},
                   {"missing.mfx", "cannot be read."}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LoadEffectFile(rig.state, 6, folder.File(r.name)), EffectFileLoad::NotAnEffectFile);
        EXPECT_EQ(EffectFileRefusal(folder.File(r.name)),
                  "The file " + folder.File(r.name) + " " + r.why);
    }
    EXPECT_EQ(rig.DumpsSent(), 0);

    // A write that fails is told once and leaves nothing.
    EXPECT_FALSE(SaveEffectFile(rig.state, 0, "x", folder.File("no/such/folder.mfx")));
    EXPECT_EQ(messages.messages.size(), 1u);
    rig.state.CurrentMode = ModeGlobal;
    EXPECT_FALSE(EffectFileOfSlot(rig.state, 0, "x").has_value());
}

}  // namespace
}  // namespace qorvane
