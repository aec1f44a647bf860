// The effects window's controls send one change per value the user reaches, and every edited
// value comes back into the window through the loopback, with its unit.
#include <QComboBox>
#include <QMenu>

#include "core/ui/widgets/switch_image.h"
#include "effect_window_rig.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_decoder.h"
#include "effects/editor/effect_window_edits.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// The value of parameter `index` in a slot's block of the edit buffer.
int StoredValue(const EffectWindowRig& r, int bufferSlot, int index) {
    const Bytes& block = r.rig.state.program.EditBuffer[bufferSlot];
    return ReadEffectParam(block, *EffectDescriptors().FindRow(EffectTypeOf(block), index));
}

QComboBox* Picker(TRI_MFX* window) {
    return qobject_cast<QComboBox*>(window->Control("Scroller"));
}

void DoubleClick(QWidget* w) {
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, 4));
}

}  // namespace

class TriMfxEditsTest : public QObject {
    Q_OBJECT
  private slots:
    void aDragSendsEachValueOnceAndTheWindowFollowsTheLoopback() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        Slider* depth = SliderOf(window->Control("MFXS", 12));  // "Depth", 0..100
        depth->SetValue(40);                                    // as the user set it
        r.Sent();

        depth->setSliderDown(true);
        for (int v : {41, 42, 43}) depth->setSliderPosition(v);
        depth->setSliderDown(false);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 12, 41), r.rig.Change(31, 12, 42),
                                               r.rig.Change(31, 12, 43)}));
        QCOMPARE(StoredValue(r, SlotInsertFx, 12), 43);
        QCOMPARE(TextOf(window->Control("MFXV", 12)), QStringLiteral("43"));
        QCOMPARE(depth->Value(), 43);

        // A change made on the instrument moves the slider at the queue's tick, nothing back.
        const QString before = TextOf(window->Control("MFXV", 0));
        r.rig.instrument.ChangeProgramParameter(31, 0, 140);  // "Delay Time"
        r.rig.Pump();
        QCOMPARE(TextOf(window->Control("MFXV", 0)), before);
        DrainParameterQueues(r.rig.state);
        QCOMPARE(TextOf(window->Control("MFXV", 0)), QStringLiteral("50.00 mS"));
        QCOMPARE(SliderOf(window->Control("MFXS", 0))->Value(), 140);
        QVERIFY(r.Sent().empty());

        // A value beyond the row's range shows its own text; the slider stops at its end.
        r.InstrumentChanges(31, 12, 120);
        QCOMPARE(TextOf(window->Control("MFXV", 12)), QStringLiteral("120"));
        QCOMPARE(depth->Value(), 100);
        QVERIFY(r.Sent().empty());

        // Closed, only the block changes; the next opening shows it.
        QTest::keyClick(window, Qt::Key_Escape);
        FinishClosing();
        r.InstrumentChanges(31, 12, 7);
        QCOMPARE(StoredValue(r, SlotInsertFx, 12), 7);
        window = r.Open(0);
        QCOMPARE(TextOf(window->Control("MFXV", 12)), QStringLiteral("7"));
        QVERIFY(r.Sent().empty());
    }

    void theWetDryGroupSendsItsTaggedParameters() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        SliderOf(window->Control("WFXH"))->SetValue(-25);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 15, -25)}));
        QCOMPARE(TextOf(window->Control("WFXP")), QStringLiteral("-25:75"));
        SliderOf(window->Control("WFXS"))->SetValue(-50);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 17, -50)}));
        QCOMPARE(TextOf(window->Control("WFXV")), QStringLiteral("-50"));

        // The source panel opens the shared menu for this slot's source row.
        Click(window->Control("WFXL"));
        QMenu* sources = r.menus.Menu(PopupMenuKind::Tempo);
        QVERIFY(sources->isVisible());
        Choose(r.menus, PopupMenuKind::Tempo, 31);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 16, 31)}));
        QCOMPARE(TextOf(window->Control("WFXL")), QStringLiteral("Tempo"));
    }

    void valueTextsCycleTheirSliders() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        for (int expected : {63, 127, 0}) {
            Click(window->Control("InsertV", 0));
            QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(30, 4, expected)}));
            QCOMPARE(TextOf(window->Control("InsertV", 0)), QString::number(expected));
        }
        // On a 0..1 slider the centre is the minimum: a double-click at 0 stays at 0.
        r.InstrumentChanges(31, 1, 0);
        DoubleClick(window->Control("MFXV", 1));
        QVERIFY(r.Sent().empty());
        QCOMPARE(SliderOf(window->Control("MFXS", 1))->Value(), 0);
        r.InstrumentChanges(31, 1, 1);
        DoubleClick(window->Control("MFXV", 1));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 1, 0)}));
    }

    void thePickerStepsTheSliderOfTheValueText() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(2));
        TRI_MFX* window = r.Open(0);
        QVERIFY(QTest::qWaitForWindowActive(window));
        r.InstrumentChanges(31, 4, -28);  // "Pre L EQ Gain", -30..30
        Click(window->Control("MFXV", 4));
        QComboBox* picker = Picker(window);
        QVERIFY(picker->hasFocus());
        QCOMPARE(picker->currentText(), QStringLiteral("-28"));
        QVERIFY(r.Sent().empty());  // filling the picker sends nothing
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 4, -27)}));
        QCOMPARE(SliderOf(window->Control("MFXS", 4))->Value(), -27);

        // A double-click cycles the slider and leaves the picker on the new value.
        DoubleClick(window->Control("MFXV", 4));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(31, 4, -30)}));
        QVERIFY(picker->hasFocus());
        QCOMPARE(picker->currentText(), QStringLiteral("-30"));

        // Losing the focus hides it.
        window->Control("FXList")->setFocus();
        QVERIFY(!picker->isVisible());
    }

    void switchesChainAndControlChannel() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        r.EditSlot(MasterFx2RecordStart, DefaultEffectBlock(52));
        TRI_MFX* insert = r.Open(0);
        auto* onOff = qobject_cast<SwitchImage*>(insert->Control("S_Ci"));
        const int was = onOff->State();
        Click(onOff);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(30, 1, 1 - was)}));
        QCOMPARE(onOff->State(), 1 - was);
        Click(insert->Control("InsChain"));
        QVERIFY(r.Sent().empty());

        TRI_MFX* mfx2 = r.Open(6);
        const QString tag = qobject_cast<SwitchImage*>(mfx2->Control("CHainON"))->Tag();
        Click(mfx2->Control("CHainON"));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(32, 6, tag == "1" ? 0 : 1)}));
        Click(mfx2->Control("ChainDir"));
        auto* chainMenu = mfx2->findChild<QMenu*>(QStringLiteral("mnuChain"));
        QVERIFY(chainMenu->isVisible());
        chainMenu->actions().at(1)->trigger();
        chainMenu->hide();
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(32, 7, 1)}));
        QCOMPARE(TextOf(mfx2->Control("ChainDir")), QStringLiteral("MFX 2 -> MFX 1"));

        // No control channel in Program edit; in Combination edit and Sequencer the MFX 2
        // window's channel goes to the master effect page, parameter 11.
        QVERIFY(mfx2->Control("MidiCnt")->isHidden());
        const std::pair<int, int> modes[] = {{ModeCombinationEdit, 14}, {ModeSequencer, 56}};
        for (const auto& [mode, page] : modes) {
            r.rig.state.CurrentMode = mode;
            r.rig.InMode(mode);
            mfx2->hide();
            mfx2->show();  // activated in the mode
            QVERIFY(!mfx2->Control("MidiCnt")->isHidden());
            Click(mfx2->Control("MidiCnt"));
            QMenu* channels = r.menus.Menu(PopupMenuKind::MidiCnt);
            QVERIFY(!channels->actions().at(17)->isVisible());  // "All Routed": slot 0 only
            Choose(r.menus, PopupMenuKind::MidiCnt, 9);
            QCOMPARE(r.Sent(),
                     (std::vector<Bytes>{BuildParameterChange(r.rig.state.model.SysExHeader, mode,
                                                              page, 11, SplitParamValue(9))}));
        }
        insert->hide();
        insert->show();
        Click(insert->Control("MidiCnt"));
        QVERIFY(r.menus.Menu(PopupMenuKind::MidiCnt)->actions().at(17)->isVisible());
        r.menus.Menu(PopupMenuKind::MidiCnt)->hide();
    }

    void screenshotAfterEditsOfEveryRowKind() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        r.InstrumentChanges(31, 0, 140);   // wide row
        r.InstrumentChanges(31, 2, -100);  // signed row
        r.InstrumentChanges(31, 8, 39);    // "MIDI"
        r.InstrumentChanges(31, 15, -25);  // wet/dry balance
        r.InstrumentChanges(31, 16, 31);   // source
        r.InstrumentChanges(31, 17, -50);  // amount
        QCOMPARE(TextOf(window->Control("MFXV", 8)), QStringLiteral("MIDI"));
        SaveShot(window, QStringLiteral("tri_mfx_edits_20"));
    }
};

QTEST_MAIN(TriMfxEditsTest)
#include "tri_mfx_edits_test.moc"
