/*
 * Writes program and combination records byte by byte into the editor memory, asks PROP_PRG to
 * show one program, and reads back its labels, switch states and combination list. A record has to
 * be in place before ShowProgramProperties is called, since that call fills the window. A click on
 * the used-in button then lists the combinations that refer to the program. Expected effect and
 * multisample names come from the same state's tables, so they hold whatever texts those tables
 * carry.
 */
#include "program/ui/prop_prg.h"

#include <QListWidget>

#include "core/model/initial_records.h"
#include "core/ui/widgets/panel_3d.h"
#include "detail_window_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// The pairs are (position, value) and are written last, over the initial program and the name, so
// a test states just the bytes it cares about; a position given twice keeps the later value.
Bytes Program(const std::string& name, const std::vector<std::pair<int, int>>& bytes) {
    Bytes r = MakeInitialProgram();
    PutSpan(r, 1, PadName(name));
    for (const auto& [at, value] : bytes) SetByte(r, at, value);
    return r;
}

// A combination whose timbres play these programs (bank, number).
Bytes Combination(const std::string& name, const std::vector<std::pair<int, int>>& timbres) {
    Bytes r(352, '\0');
    PutSpan(r, 1, PadName(name));
    // A zeroed timbre would refer to bank 0, number 0, which is a real slot, so the timbres a test
    // leaves out are first sent elsewhere.
    for (int t = 0; t < 8; ++t) SetByte(r, 130 + 28 * t, 9);  // bank 9: no program of ours
    for (size_t t = 0; t < timbres.size(); ++t) {
        // Timbres lie 28 bytes apart with the number before the bank, the reverse of the pair's
        // order: timbre index 2 has its number at 185 and its bank at 186.
        SetByte(r, 129 + 28 * static_cast<int>(t), timbres[t].second);
        SetByte(r, 130 + 28 * static_cast<int>(t), timbres[t].first);
    }
    return r;
}

QString Text(PROP_PRG& w, const char* name, int index = -1) {
    return TextOf(w.Label(name, index));
}

}  // namespace

class PropPrgTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheSummaryOfABankEntry() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        // DOUBLE; ROM multisample 261 high on oscillator 1; category 7; IFX 1 type 16 on;
        // MFX 1 type 52 off, MFX 2 type 35h on; arpeggiator on at 128 with pattern 3.
        s.EditorMemory.ProgramStore[1][12] = Program("Glass Pad", {{109, 1},
                                                                   {135, 0x01},
                                                                   {136, 0x05},
                                                                   {137, 0},
                                                                   {111, 0x17},
                                                                   {33, 16},
                                                                   {34, 0x40},
                                                                   {57, 52},
                                                                   {58, 0},
                                                                   {77, 0x35},
                                                                   {78, 0x40},
                                                                   {97, 128},
                                                                   {98, 1},
                                                                   {99, 3},
                                                                   {100, 0}});
        PROP_PRG window(s, r.pictures);
        window.ShowProgramProperties(s.EditorMemory, 1, 12, 0);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Glass Pad          ") + QString::fromStdString(s.model.ModelName));
        QCOMPARE(Text(window, "PrgPNo"), QStringLiteral("B:012"));
        QCOMPARE(Text(window, "PrgPname"), QStringLiteral("Glass Pad       "));
        // Byte 111 holds 0x17, and just its low digit, 7, counts as the category.
        QCOMPARE(Text(window, "PrgPCat"), QStringLiteral("Category 7"));
        QCOMPARE(Text(window, "ParV", 0),
                 QString::fromStdString(s.names.EffectTypeNames[16] + " "));
        // 0x40 at position 34 is the on bit of the first insert effect; position 58 holds 0, so
        // switch 5 below is off.
        QCOMPARE(window.SwitchState("ParS", 0), 1);
        QCOMPARE(Text(window, "ParV", 5),
                 QString::fromStdString(s.names.EffectTypeNames[52] + " "));
        QCOMPARE(window.SwitchState("ParS", 5), 0);
        // 0x35 is 53 in decimal, hence entry 53.
        QCOMPARE(Text(window, "ParV", 6),
                 QString::fromStdString(s.names.EffectTypeNames[53] + " "));
        QCOMPARE(window.SwitchState("ParS", 6), 1);
        QCOMPARE(Text(window, "ParV", 98), QStringLiteral("ArpPatternName(3) "));
        QCOMPARE(window.SwitchState("ArpS", 0), 1);
        QCOMPARE(Text(window, "bpm"), QStringLiteral("128 bpm"));
        QCOMPARE(Text(window, "ParV", 10), QStringLiteral("DOUBLE "));
        // The number spans two bytes: 0x01 at 135 and 0x05 at 136 give 1 * 256 + 5 = 261.
        QCOMPARE(Text(window, "VoiceH", 0),
                 QString::fromStdString(" ROM:" + s.names.MultisampleNames[0][261] + " "));
        for (const char* v : {"VoiceH", "VoiceL"})
            for (int o = 0; o < 2; ++o) QVERIFY(window.Label(v, o)->isVisible());
        QVERIFY(!window.Label("ParV", 1)->isVisible());  // one insert effect on this model
        QVERIFY(window.UsedInCombinations()->isVisible());
        QCOMPARE(window.UsedInCombinations()->Caption(),
                 QStringLiteral("B:012 - used in Combinations"));
        QVERIFY(!window.CombinationList()->isVisible());
        QCOMPARE(Text(window, "InCmb"), QString());
        SaveShot(&window, QStringLiteral("prop_prg"));
    }

    void listsTheCombinationsThatUseTheProgram() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        s.EditorMemory.ProgramStore[1][12] = Program("Glass Pad", {});
        // Timbres 1 and 3 play B:012 and timbre 2 plays bank 0, number 0, so this combination must
        // give one row naming channels 1 and 3.
        s.EditorMemory.CombinationStore[1][12] =
            Combination("Big Stack", {{1, 12}, {0, 0}, {1, 12}});
        s.EditorMemory.CombinationStore[2][100] = Combination("Layer", {{0, 0}, {1, 12}});
        // Same number, other bank: it must not be listed, which keeps the count at 2.
        s.EditorMemory.CombinationStore[0][5] = Combination("Other", {{0, 12}});
        PROP_PRG window(s, r.pictures);
        window.ShowProgramProperties(s.EditorMemory, 1, 12, 0);
        QTest::mouseClick(window.UsedInCombinations(), Qt::LeftButton);
        QVERIFY(window.CombinationList()->isVisible());
        QCOMPARE(window.CombinationList()->count(), 2);
        QCOMPARE(window.CombinationList()->item(0)->text(),
                 QStringLiteral("B:012 Big Stack        Chn . 1 . 3"));
        QCOMPARE(window.CombinationList()->item(1)->text(),
                 QStringLiteral("C:100 Layer            Chn . 2"));
        QCOMPARE(Text(window, "InCmb"), QStringLiteral("2"));
        SaveShot(&window, QStringLiteral("prop_prg_combinations"));

        // Another program: the list goes until asked for again.
        s.EditorMemory.ProgramStore[0][5] = Program("Solo", {});
        window.ShowProgramProperties(s.EditorMemory, 0, 5, 0);
        QVERIFY(!window.CombinationList()->isVisible());
        QCOMPARE(Text(window, "InCmb"), QString());
    }

    void theProgramBeingEditedAndEveryFieldAnew() {
        DetailWindowRig r;
        AppState& s = r.rig.state;
        PROP_PRG window(s, r.pictures);
        s.EditorMemory.ProgramStore[0][1] =
            Program("Double", {{109, 1}, {289, 0}, {290, 9}, {291, 0}});
        // Oscillator 2 gets a multisample name here so that the check for a blank label further
        // down proves that it was cleared.
        window.ShowProgramProperties(s.EditorMemory, 0, 1, 0);
        QVERIFY(!Text(window, "VoiceH", 1).trimmed().isEmpty());

        // The current program, a DRUM one: only the drum kit shows, nothing of the one before.
        s.EditorMemory.CurrentProgramRecord =
            Program("Kit", {{109, 2}, {135, 0}, {136, 4}, {137, 0}, {289, 0}, {290, 9}});
        // Bank -1 asks for CurrentProgramRecord instead of a store entry; it shows no bank letter
        // and no used-in button.
        window.ShowProgramProperties(s.EditorMemory, -1, 0, 0);
        QCOMPARE(Text(window, "PrgPNo"), QStringLiteral(":000"));
        QVERIFY(!window.UsedInCombinations()->isVisible());
        QCOMPARE(Text(window, "VoiceH", 0), QStringLiteral("DrumKitName(4) "));
        // Positions 289 and 290 still hold multisample 9, but a DRUM program shows just its kit,
        // so oscillator 2's label goes blank.
        QCOMPARE(Text(window, "VoiceH", 1), QStringLiteral(" "));
        QVERIFY(window.Label("VoiceH", 0)->isVisible());
        QVERIFY(!window.Label("VoiceL", 0)->isVisible());
        QVERIFY(!window.Label("VoiceH", 1)->isVisible());

        // A record too short to be a program shows nothing.
        s.EditorMemory.ProgramStore[0][2] = Bytes(110, '\0');
        window.ShowProgramProperties(s.EditorMemory, 0, 2, 0);
        // The 110-byte record leaves the window as it was, so the kit program's name still stands.
        QCOMPARE(Text(window, "PrgPname"), QStringLiteral("Kit             "));

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(PropPrgTest)
#include "prop_prg_test.moc"
