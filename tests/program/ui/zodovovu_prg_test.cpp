#include "program/ui/zodovovu_prg.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "core/app_state.h"
#include "core/bytes.h"
#include "core/ui/slider.h"
#include "program/program_edit_buffer.h"
#include "support/program_recorder.h"

using namespace qorvane;

namespace {

QString Text(ZodovoVU_Prg& panel, const char* name, int index = -1) {
    auto* label = qobject_cast<QLabel*>(panel.Control(name, index));
    return label ? label->text() : QStringLiteral("<none>");
}

Bytes SampleProgram() {
    Bytes r(444, '\0');
    PutSpan(r, 1, PadName("Warm Pad"));
    SetByte(r, 33, 16);    // IFX 1: St. Chorus
    SetByte(r, 34, 0x40);  // on
    SetByte(r, 39, 40);    // send 1
    SetByte(r, 40, 20);    // send 2
    SetByte(r, 57, 52);    // MFX 1: Reverb Hall
    SetByte(r, 58, 0x40);
    SetByte(r, 81, 100);  // MFX 1 return
    SetByte(r, 109, 1);   // DOUBLE
    SetByte(r, 135, 0);   // oscillator 1 high multisample 7
    SetByte(r, 136, 7);
    SetByte(r, 138, 110);
    SetByte(r, 139, 0);
    SetByte(r, 140, 2);  // low multisample 2
    SetByte(r, 142, 90);
    SetByte(r, 251, 100);  // amp level
    SetByte(r, 284, 64);   // pan CNT
    SetByte(r, 290, 12);   // oscillator 2 high multisample 12
    SetByte(r, 292, 127);
    SetByte(r, 405, 88);
    SetByte(r, 438, 40);  // pan L24
    SetByte(r, 98, 1);    // arpeggiator on
    SetByte(r, 99, 2);    // pattern 2
    return r;
}

}  // namespace

class ZodovoVUPrgTest : public QObject {
    Q_OBJECT
  private slots:
    void aLoadedProgramShowsOnThePanel() {
        AppState state;
        testing::PrepareProgramState(state);
        ZodovoVU_Prg panel(state);
        state.RefreshInProgress = true;
        LoadProgramSections(state, SampleProgram());
        state.RefreshInProgress = false;

        QCOMPARE(Text(panel, "VoiceH", 0), QStringLiteral(" ROM:007 E.P.-FM 3 LP"));
        QCOMPARE(Text(panel, "LevHV", 0), QStringLiteral("110"));
        QCOMPARE(Text(panel, "LevLV", 0), QStringLiteral("90"));
        QCOMPARE(Text(panel, "VolV", 0), QStringLiteral("100"));
        QCOMPARE(Text(panel, "PanV", 0), QStringLiteral("CNT"));
        QCOMPARE(Text(panel, "PanV", 1), QStringLiteral("L24"));
        QCOMPARE(Text(panel, "ParV", 32), QStringLiteral("St. Chorus"));
        QCOMPARE(Text(panel, "ParV", 56), QStringLiteral("Reverb Hall"));
        QCOMPARE(Text(panel, "ParV", 80), QStringLiteral("100"));
        QCOMPARE(Text(panel, "InsertV", 1), QStringLiteral("20"));
        QCOMPARE(qobject_cast<Slider*>(panel.Control("InsertS", 0))->Value(), 40);
        QCOMPARE(Text(panel, "ParV", 98), QStringLiteral("ArpPatternName(2)"));
        QCOMPARE(panel.SwitchState("ArpS", 97), 1);
        QCOMPARE(panel.SwitchState("ParS", 33), 1);
        QCOMPARE(panel.SwitchState("ParS", 77), 0);
        QVERIFY(panel.Control("GrpBMd", 1)->property("highlight").toBool());
        QVERIFY(!panel.Control("GrpBMd", 0)->property("highlight").toBool());
        QVERIFY(panel.Control("VoiceH", 1)->isEnabled());
    }

    // A change from the instrument rewrites the panel; its own sliders are moved only by the
    // refresh and raise nothing that could send.
    void aChangeMovesThePanel() {
        AppState state;
        testing::PrepareProgramState(state);
        ZodovoVU_Prg panel(state);
        panel.show();
        state.RefreshInProgress = true;
        LoadProgramSections(state, SampleProgram());
        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 30, 0, 5, 0, 99}));
        QCOMPARE(Text(panel, "InsertV", 1), QStringLiteral("99"));
        QCOMPARE(qobject_cast<Slider*>(panel.Control("InsertS", 1))->Value(), 99);

        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 0, 0, 1, 0, 2}));  // DRUM
        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 2, 0, 1, 0, 4}));
        state.RefreshInProgress = false;
        QCOMPARE(Text(panel, "DrumName"), QStringLiteral("DrumKitName(4)"));
        QCOMPARE(Text(panel, "VoiceH", 0), QString());
        QVERIFY(panel.Control("DrumName")->isVisible());
        QVERIFY(panel.Control("SSEdit")->isVisible());
        QVERIFY(!panel.Control("LMode")->isVisible());
        QVERIFY(!panel.Control("VoiceH", 1)->isEnabled());
        QVERIFY(!panel.Control("OSCIL", 1)->isEnabled());

        panel.Model().UpdateProgramVU(MakeBytes({ModeProgramEdit, 0, 0, 0, 1, 0, 1}));
        panel.ChangeOSC(1);
        QCOMPARE(Text(panel, "LMode"), QStringLiteral("OSC 2"));
        QVERIFY(panel.Control("LMode")->isVisible());
        QVERIFY(panel.Control("OSCIL", 1)->isEnabled());
    }

    void aClosedPanelHearsNothing() {
        AppState state;
        testing::PrepareProgramState(state);
        {
            ZodovoVU_Prg panel(state);
            QCOMPARE(state.program.observers.size(), size_t{1});
        }
        QVERIFY(state.program.observers.empty());
        LoadProgramSections(state, SampleProgram());  // no panel left to tell
    }
};

QTEST_MAIN(ZodovoVUPrgTest)
#include "zodovovu_prg_test.moc"
