/*
 * Opens effect windows over the simulated instrument and checks that a type picked by the user
 * goes out once, while changes from the instrument show up without an answer being sent. Either
 * kind of change alters the slot's block in the edit buffer, and a visible window follows it; an
 * instrument change waits in a queue until DrainParameterQueues runs. Sent() empties the record of
 * sends, so a comparison covers what went out since the previous call. Other tests cover closing
 * against hiding, keyboard routing and the windows' lifetime.
 */
#include "effects/editor/ui/tri_mfx.h"

#include <QListWidget>

#include "core/ui/widgets/switch_image.h"
#include "effect_window_rig.h"
#include "effects/codec/effect_blocks.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Scrolls first, because visualItemRect gives viewport coordinates and a row out of view would put
// the click outside. The click goes to the viewport, the child widget in which a Qt item view
// takes its mouse events.
void ClickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Asks isHidden rather than isVisible, so the answer concerns the control's own hidden state and
// not whether its window is on screen. A null control gives false as well.
bool Shown(TRI_MFX* window, const std::string& name, int index = -1) {
    QWidget* w = window->Control(name, index);
    return w != nullptr && !w->isHidden();
}

}  // namespace

class TriMfxTest : public QObject {
    Q_OBJECT
  private slots:
    void pickingATypeSendsItAndTheRowsFollowTheLoopback() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(46));
        TRI_MFX* window = r.Open(0);
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("MFX-Insert 1"));
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  046 St. Modulation Delay"));
        auto* list = qobject_cast<QListWidget*>(window->Control("FXList"));
        QCOMPARE(list->count(), 90);
        QVERIFY(Shown(window, "InsPanel") && !Shown(window, "MxChP"));
        QVERIFY(!Shown(window, "MidiCnt"));  // no control channel in Program edit
        QCOMPARE(TextOf(window->Control("InsBusV")), QStringLiteral("OFF"));
        QCOMPARE(TextOf(window->Control("InsertV", 1)), QStringLiteral("127"));
        QVERIFY(r.Sent().empty());  // opening sends nothing

        ClickItem(list, 20);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(30, 0, 20)}));
        // The new block is type 20's defaults with the routing kept behind them: pan 0, bus 7,
        // sends 0 and 127, as InsertBlock appends them.
        QCOMPARE(r.rig.state.program.EditBuffer[SlotInsertFx], InsertBlock(20));
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  020 Stereo Flanger"));
        QCOMPARE(TextOf(window->Control("MFXL", 0)), QStringLiteral("Delay Time"));
        QVERIFY(Shown(window, "MFXS", 0) && Shown(window, "MFXV", 14));
        // Parameter 15 has no ordinary row in type 20; the wet/dry slider WFXH carries it, as its
        // tag shows.
        QVERIFY(!Shown(window, "MFXL", 11) && !Shown(window, "MFXL", 15));
        QCOMPARE(SliderOf(window->Control("WFXH"))->Tag(), QStringLiteral("15"));
        QVERIFY(Shown(window, "WFXH") && Shown(window, "qSd", 0));

        // A type chosen on the instrument reaches the open window at the queue's tick.
        r.rig.instrument.ChangeProgramParameter(30, 0, 52);
        // Pump delivers the change but leaves it queued, so the old name must still stand here
        // until the queue is drained.
        r.rig.Pump();
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  020 Stereo Flanger"));
        DrainParameterQueues(r.rig.state);
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  052 Reverb Hall"));
        QCOMPARE(r.rig.state.program.EditBuffer[SlotInsertFx], InsertBlock(52));
        QVERIFY(r.Sent().empty());  // nothing goes back

        // Choosing "no effect" hides the rows, the routing and the wet/dry group.
        ClickItem(list, 0);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(30, 0, 0)}));
        QVERIFY(!Shown(window, "MFXL", 0) && !Shown(window, "InsPanel"));
        QVERIFY(!Shown(window, "WFXH") && !Shown(window, "qSd", 0) && !Shown(window, "TPl", 106));
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  000 -----"));
    }

    void aClosedWindowIsOnlyFilledAgainWhenOpened() {
        EffectWindowRig r;
        r.EditSlot(MasterFx2RecordStart, DefaultEffectBlock(52));
        TRI_MFX* window = r.Open(6);
        QCOMPARE(window->windowTitle(), QStringLiteral("MFX-2"));
        QVERIFY(Shown(window, "MxChP") && Shown(window, "MFXChL") && !Shown(window, "InsPanel"));
        // Escape clears the window's flag, but the deletion waits as a posted event. FinishClosing
        // runs it, and after that no window is held for slot 6.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(r.rig.state.EffectWindowFlags[6], 0);
        FinishClosing();
        QVERIFY(r.windows.Existing(6) == nullptr);

        // With the window closed the change reaches the edit buffer alone.
        r.InstrumentChanges(32, 1, 20);
        // Parameter 1 on page 32 is the type of MFX 2. Its block has no routing behind it, so the
        // whole of it equals type 20's defaults.
        QCOMPARE(Bytes(r.rig.state.program.EditBuffer[SlotMasterFx2]), DefaultEffectBlock(20));
        QVERIFY(r.windows.Existing(6) == nullptr);
        window = r.Open(6);
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  020 Stereo Flanger"));
        QCOMPARE(TextOf(window->Control("MFXL", 0)), QStringLiteral("Delay Time"));
        QCOMPARE(window->Slot(), 6);
        QVERIFY(r.Sent().empty());
    }

    void aDoubleClickOnTheBackgroundHidesTheWindowAtTheTop() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        window->move(window->x(), 200);
        // Below the last row of type 20 the window shows its background.
        const QPoint free(530, 470);
        // The point must hit no child control, or the double-click would go to that control
        // instead of the window.
        QVERIFY(window->childAt(free) == nullptr);
        QTest::mouseDClick(window, Qt::LeftButton, {}, free);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->y(), 0);
        QCOMPARE(r.rig.state.EffectWindowFlags[0], 0);

        // Hidden, it is not written to; the next opening shows it filled afresh.
        r.InstrumentChanges(30, 0, 46);
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  020 Stereo Flanger"));
        // Hiding keeps the window object, so opening gives the same pointer back, unlike after
        // Escape, where the window was deleted.
        QCOMPARE(r.Open(0), window);
        QVERIFY(window->isVisible());
        QCOMPARE(TextOf(window->Control("MFXType")), QStringLiteral("  046 St. Modulation Delay"));
    }

    void keysPlayNotesAndShortcutsReachTheirOwnWindow() {
        EffectWindowRig r;
        r.EditSlot(MasterFx1RecordStart, DefaultEffectBlock(52));
        // EditSlot patches the record the instrument holds now, so this second edit keeps the type
        // 52 set for MFX 1.
        r.EditSlot(MasterFx2RecordStart, DefaultEffectBlock(20));
        TRI_MFX* mfx2 = r.Open(6);
        TRI_MFX* mfx1 = r.Open(5);  // opened last

        auto* list = qobject_cast<QListWidget*>(mfx1->Control("FXList"));
        list->setFocus();
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Z);
        QTest::keyClick(list, Qt::Key_X);
        QTest::keyClick(mfx1->Control("MFXS", 0), Qt::Key_Z);
        // Z and X on the list and Z on the slider are three key clicks, and each gives a press and
        // a release: 3 x 2 = 6.
        QCOMPARE(r.host.notes.size(), size_t(6));  // three notes, on and off
        QCOMPARE(r.host.notes[0][0], 0x90);
        QCOMPARE(list->currentRow(), 3);  // the list never searched by the letters
        // The slider still has the value planned from type 52's defaults, so the Z typed on it
        // played a note without moving it.
        QCOMPARE(SliderOf(mfx1->Control("MFXS", 0))->Value(),
                 PlanEffectRows(DefaultEffectBlock(52), 52).rows[0]->slider.value);
        QVERIFY(r.Sent().empty());

        // MFX 1 was opened last, so MFX 2 has to be made active first. The recorded commands must
        // then name slot 6 and not 5.
        mfx2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mfx2));
        QTest::keyClick(mfx2, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(mfx2->Control("FXList"), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(mfx2, Qt::Key_Q, Qt::ControlModifier);  // no command
        QCOMPARE(r.commands, (std::vector<std::pair<int, EffectFileCommand>>{
                                 {6, EffectFileCommand::Copy}, {6, EffectFileCommand::Save}}));
    }

    void theRoutingFollowsTheProgramEditor() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        TRI_MFX* window = r.Open(0);
        r.InstrumentChanges(30, 2, 64);  // pan
        // The block began with pan 0; 64 is the centre and reads CNT.
        QCOMPARE(TextOf(window->Control("InsPanV")), QStringLiteral("CNT"));
        QCOMPARE(SliderOf(window->Control("InsPanS"))->Value(), 64);
        r.InstrumentChanges(30, 1, 0);  // switch off
        QCOMPARE(qobject_cast<SwitchImage*>(window->Control("S_Ci"))->State(), 0);
        QVERIFY(r.Sent().empty());
    }

    // A window left open must not outlive the state it writes into: a later window's activation
    // would reach it.
    void theWindowsGoWithTheirOwner() {
        QPointer<TRI_MFX> window;
        {
            // The rig declares its windows as the last member, so C++ destroys them first, while
            // the state, pictures and menus they use still exist. The QPointer turns null once the
            // window is deleted.
            EffectWindowRig r;
            window = r.Open(0);
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        QVERIFY(window.isNull());
    }

    void screenshots() {
        EffectWindowRig r;
        r.EditSlot(InsertRecordStart, InsertBlock(20));
        r.EditSlot(MasterFx1RecordStart, DefaultEffectBlock(52));
        SaveShot(r.Open(0), QStringLiteral("tri_mfx_ifx_20"));
        SaveShot(r.Open(5), QStringLiteral("tri_mfx_mfx1_52"));
    }
};

QTEST_MAIN(TriMfxTest)
#include "tri_mfx_test.moc"
