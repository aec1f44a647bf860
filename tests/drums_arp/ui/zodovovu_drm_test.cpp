#include "drums_arp/ui/zodovovu_drm.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "drums_arp/drum_kit_editor.h"
#include "support/drum_kit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;
using Change = DrumKitRig::SentChange;

namespace {

constexpr int Kit = 3;

Slider* SliderOf(ZodovoVU_Drm& c, const char* name, int p) {
    return qobject_cast<Slider*>(c.Control(name, p));
}

QString Text(ZodovoVU_Drm& c, const char* name, int index = -1) {
    auto* label = qobject_cast<QLabel*>(c.Control(name, index));
    return label ? label->text() : QStringLiteral("<none>");
}

// A rig showing key 36 of user kit 3 on an enabled control, nothing sent yet.
struct ShownKit {
    ShownKit() : control(rig.state) {
        AppState& s = rig.state;
        s.settings.PianoVelocity = 100;
        s.selection.CurrentDrumKit = Kit;
        s.drums.CurrentDrumKey = 36;
        Bytes& kit = rig.Kit(Kit);
        SetByte(kit, 16 + 32 * 40 + 5, 20);   // key 40: level 20
        SetByte(kit, 16 + 32 * 40 + 25, 64);  // pan CNT
        SetByte(kit, 16 + 32 * 40 + 31, 90);  // velocity 90
        ShowDrumKit(s);
        control.setEnabled(true);
        control.resize(control.sizeHint());
        control.show();
    }
    DrumKitRig rig;
    ZodovoVU_Drm control;
};

}  // namespace

class ZodovoVUDrmTest : public QObject {
    Q_OBJECT
  private slots:
    // A drag of "Tune" sends every step once; letting the handle go (the slider's release)
    // sends nothing more. The label follows through the loopback.
    void aDragSendsEveryStepOnce() {
        ShownKit t;
        Slider* tune = SliderOf(t.control, "DrmH", 6);
        QCOMPARE(tune->Value(), 0);
        tune->setSliderDown(true);
        tune->SetValue(-1);
        tune->SetValue(-2);
        tune->setSliderDown(false);
        const auto& sent = t.rig.transport.Sent();
        QCOMPARE(sent.size(), size_t{2});
        QCOMPARE(GetSpan(sent[0], 9, 3), MakeBytes({6, 0x7F, 0x7F}));
        QCOMPARE(GetSpan(sent[1], 9, 3), MakeBytes({6, 0x7F, 0x7E}));
        QCOMPARE(Text(t.control, "DrmP", 6), QStringLiteral("-2"));
    }

    // A switch sends the other state and shows it only when the change comes back.
    void aSwitchSendsTheOtherStateAndShowsTheLoopback() {
        ShownKit t;
        QCOMPARE(t.control.SwitchState(14), 0);
        Click(t.control.Control("DrmS", 14));
        QCOMPARE(t.rig.SentDrumChanges(), (std::vector<Change>{{Kit, 36, 14, 1}}));
        QCOMPARE(t.control.SwitchState(14), 1);
        QCOMPARE(GetByte(t.rig.Key(Kit, 36), 14), 2);
    }

    // "Tune"'s value label cycles the slider through its maximum, minimum and centre, each
    // sent; "Level"'s label does nothing.
    void valueLabelsCycleTheirSliderExceptLevel() {
        ShownKit t;
        Click(t.control.Control("DrmP", 4));
        Click(t.control.Control("DrmP", 15));
        QVERIFY(t.rig.transport.Sent().empty());
        for (int i = 0; i < 3; ++i) Click(t.control.Control("DrmP", 6));
        QCOMPARE(t.rig.SentDrumChanges(),
                 (std::vector<Change>{{Kit, 36, 6, 99}, {Kit, 36, 6, -99}, {Kit, 36, 6, 0}}));
    }

    // A change made on the instrument for key 40 while 36 is shown: the control shows key 40
    // (values, note name, the key selector and the piano mark) and sends nothing back.
    void aReceivedChangeForAnotherKeySelectsIt() {
        ShownKit t;
        QCOMPARE(t.control.MarkedKey(), 36);
        t.rig.instrument.ChangeDrumParameter(Kit, 40, 7, -10);
        t.rig.Pump();
        DrainParameterQueue(t.rig.state, ParameterQueueKind::DrumKitParameterChange);
        QCOMPARE(Text(t.control, "KeyL"), QStringLiteral("E2"));
        QCOMPARE(t.control.KeyP()->value(), 40);
        QCOMPARE(t.control.MarkedKey(), 40);
        QVERIFY(t.control.PianoG()->KeyBorder(40));
        QVERIFY(!t.control.PianoG()->KeyBorder(36));
        QCOMPARE(SliderOf(t.control, "DrmV", 4)->Value(), 20);
        QCOMPARE(Text(t.control, "DrmP", 22), QStringLiteral("CNT"));
        QCOMPARE(SliderOf(t.control, "DrmV", 7)->Value(), -10);
        QCOMPARE(Text(t.control, "DrmP", 7), QStringLiteral("-10"));
        QVERIFY(t.rig.transport.Sent().empty());
    }

    // The key selector and the piano choose the key: shown, nothing sent.
    void theKeySelectorAndThePianoChooseTheKey() {
        ShownKit t;
        QSignalSpy chosen(&t.control, &ZodovoVU_Drm::KeyChosen);
        t.control.KeyP()->setValue(40);
        QCOMPARE(t.rig.state.drums.CurrentDrumKey, 40);
        QCOMPARE(SliderOf(t.control, "DrmV", 31)->Value(), 90);
        PianoKeyboard* piano = t.control.PianoG();
        QTest::mousePress(piano, Qt::LeftButton, {}, piano->KeyRect(60).center().toPoint());
        QTest::mouseRelease(piano, Qt::LeftButton, {}, piano->KeyRect(60).center().toPoint());
        QCOMPARE(t.rig.state.drums.CurrentDrumKey, 60);
        QCOMPARE(Text(t.control, "KeyL"), QStringLiteral("C4"));
        QCOMPARE(chosen.count(), 2);
        QVERIFY(t.rig.transport.Sent().empty());
    }

    // While disabled (a GM kit) none of the controls reacts.
    void aDisabledControlSendsNothing() {
        ShownKit t;
        t.control.setEnabled(false);
        Click(t.control.Control("DrmS", 2));
        Click(t.control.Control("DrmP", 6));
        Click(t.control.Control("BeatMe"));
        Slider* level = SliderOf(t.control, "DrmV", 4);
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Up);
        PianoKeyboard* piano = t.control.PianoG();
        QTest::mouseClick(piano, Qt::LeftButton, {}, piano->KeyRect(60).center().toPoint());
        QVERIFY(t.rig.transport.Sent().empty());
        QVERIFY(t.rig.instrument.shortMessages.empty());
        QCOMPARE(t.rig.state.drums.CurrentDrumKey, 36);
    }

    // The audition pad plays the key shifted by whole octaves; a note below 0 is not sent. The
    // right button's release over a piano key sends that key's note-off.
    void theAuditionPadPlaysShiftedNotes() {
        ShownKit t;
        SliderOf(t.control, "HSlider1", -1)->SetValue(-2);
        QCOMPARE(t.rig.state.program.DrumAuditionOctave, -2);
        SelectDrumKey(t.rig.state, 20);
        QTest::mousePress(t.control.Control("BeatMe"), Qt::LeftButton);
        SelectDrumKey(t.rig.state, 36);
        QTest::mousePress(t.control.Control("BeatMe"), Qt::LeftButton);
        PianoKeyboard* piano = t.control.PianoG();
        QTest::mouseRelease(piano, Qt::RightButton, {}, piano->KeyRect(48).center().toPoint());
        QCOMPARE(t.rig.instrument.shortMessages,
                 (std::vector<Bytes>{MakeBytes({0x90, 12, 100}), MakeBytes({0x80, 48, 100})}));
    }

    void screenshot() {
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("QORVANE_SCREENSHOTS names no folder");
        ShownKit t;
        // A snare on key 38: a dry snare over a room snare, a little tuned and panned.
        Bytes key(32, '\0');
        const int values[][2] = {{1, 41}, {12, 52}, {4, 12}, {5, -3}, {6, 25}, {7, -10},
                                 {8, 20}, {9, 5},   {15, -8}, {17, -40}, {22, 70}, {23, 1},
                                 {24, 40}, {25, 90}, {26, 2},  {31, 127}, {3, 1},  {29, 1}};
        for (const auto& v : values) {
            SendDrumKitParameterChange(t.rig.state, Kit, 38, v[0], v[1]);
        }
        SelectDrumKey(t.rig.state, 38);
        t.control.resize(t.control.sizeHint());
        t.control.grab().save(dir + "/zodovovu_drm.png");
    }
};

QTEST_MAIN(ZodovoVUDrmTest)
#include "zodovovu_drm_test.moc"
