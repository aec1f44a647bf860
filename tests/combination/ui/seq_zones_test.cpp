// The song's zone windows: they keep the zones the song editor sets before they exist, and
// their drags and lists send in Sequencer mode on the track's page.
#include "combination/ui/seq_zones.h"

#include <QtTest>

#include "app/app_state.h"
#include "combination/combination_editor_state.h"
#include "combination/ui/zone_panels.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/key_zone_strip.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/widgets/velocity_scale.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// What the song editor's track applier does when a song loads: both ends of every track.
void LoadSongZones(AppState& state) {
    // Held until the function returns, so all 64 notifications run under it, while the clicks and
    // list choices of the tests come after its release.
    RefreshGuard guard(state);
    for (int t = 0; t < 16; ++t) {
        // Each track gets its own values, so a mix-up of tracks shows. Index 3 gets keys 21 to 72,
        // index 12 velocities 61 to 103, and the bottom stays below the top even at index 15.
        NotifyCall(state, EditorView::SequencerKeyZones, "LimL", t, 12 + 3 * t);
        NotifyCall(state, EditorView::SequencerKeyZones, "LimU", t, 60 + 4 * t);
        NotifyCall(state, EditorView::SequencerVelocityZones, "VimB", t, 1 + 5 * t);
        NotifyCall(state, EditorView::SequencerVelocityZones, "VimT", t, 127 - 2 * t);
    }
}

}  // namespace

class SeqZonesTest : public QObject {
    Q_OBJECT
  private slots:
    void keyZonesShowWhatWasSetBeforeTheWindowWasMade() {
        CombinationEditRig rig;
        rig.state.CurrentMode = ModeSequencer;
        LoadSongZones(rig.state);
        // Built only after the zones were set, so the values checked below must have been kept in
        // the state rather than in a window.
        SeqKZ window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Sequencer Keyboard Zones"));
        QCOMPARE(window.Panel()->Strip(3)->BottomKey(), 21);
        QCOMPARE(window.Panel()->Strip(3)->TopKey(), 72);
        // The first index picks the end, 1 being the top: key 72 reads as C5.
        QCOMPARE(window.Panel()->KeyLabel(1, 3)->text(), QStringLiteral("C5"));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("LabNo15")));
        // A later change moves only its own track.
        NotifyCall(rig.state, EditorView::SequencerKeyZones, "LimU", 5, 100);
        // Track index 5 goes from 80 to 100, while index 4 keeps its loaded 60 + 4 * 4 = 76.
        QCOMPARE(window.Panel()->Strip(5)->TopKey(), 100);
        QCOMPARE(window.Panel()->Strip(4)->TopKey(), 76);
        QVERIFY(rig.transport.Sent().empty());
        SaveShot(&window, QStringLiteral("seq_kz"));
    }

    void velocityListOfATrackSendsInSequencerMode() {
        CombinationEditRig rig;
        rig.state.CurrentMode = ModeSequencer;
        rig.InMode(ModeSequencer);
        LoadSongZones(rig.state);
        SeqVL window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Sequencer Velocity Zones"));
        QCOMPARE(window.Panel()->Scale(12)->BottomValue(), 61);
        QCOMPARE(window.Panel()->Scale(12)->TopValue(), 103);

        // End 0 is the bottom, hence the tag "vb" on the list that this click opens.
        QTest::mouseClick(window.Panel()->VelocityLabel(0, 12), Qt::LeftButton, {}, QPoint(3, 3));
        ValueScroller* list = window.Scroller();
        QCOMPARE(list->Tag(), QStringLiteral("vb"));
        QCOMPARE(list->count(), 103);  // "1" up to the track's top
        // Entries start at 1, so a value sits at its index plus one: the bottom of 61 is entry 60.
        QCOMPARE(list->currentIndex(), 60);
        // Emitting the signal stands in for a pick by the user; index 39 is the value 40.
        emit list->activated(39);  // 40
        // Exactly one message is expected. 0x0D is track 13, counted from one for index 12, 0x26
        // is parameter 38 and 0x28 the chosen 40.
        QCOMPARE(rig.transport.Sent(),
                 (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x04, 0x00, 0x0D,
                                                0x00, 0x26, 0x00, 0x28, 0xF7})}));
        SaveShot(&window, QStringLiteral("seq_vl"));
    }
};

// Supplies main() with the application object that widgets need; the .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SeqZonesTest)
#include "seq_zones_test.moc"
