// The Common window of the combination: it shows the common section, its controls send page-0
// changes by the mode in force and follow the loopback, and its Edit menu copies, pastes,
// compares and initialises the section, sending the whole combination each time.
#include "combination/ui/cmb_common.h"

#include <QMenu>

#include "core/link/receive_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

constexpr int CommonStart = 119;

struct CommonRig {
    CommonRig() {
        pictures.LoadSwitchPictures();
        Bytes record = rig.instrument.memory.currentCombination;
        // key C, intensity 0, SW 1 Octave Down / MOMENT / on, knobs 17 and 5, realtime "B"
        PutSpan(record, CommonStart, MakeBytes({0x03, 4, 0, 0, 195, 0, 145, 5, 130, 3}));
        rig.EditCombination(record);
        window.show();
    }
    DetailWindowServices Services() {
        DetailWindowServices s;
        s.menus = [this] { return &menus; };
        return s;
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    Slider* SliderOf(int index) { return qobject_cast<Slider*>(window.Control("ComV", index)); }
    QString Text(int index) { return TextOf(window.Control("ComP", index)); }
    QString Name(const std::vector<std::string>& names, int i) {
        return QString::fromStdString(names[static_cast<size_t>(i)]);
    }
    // The record the single dump that was sent carries.
    Bytes DumpedRecord(const std::vector<Bytes>& sent) {
        if (sent.size() != 1 || sent[0].size() < 8) return {};
        Bytes record;
        DeCodeDoziData(std::string_view(sent[0]).substr(6, sent[0].size() - 7), record);
        return record;
    }

    CombinationEditRig rig;
    Pictures pictures;
    QuietKeyboardHost host;
    KeyboardPlayer player{host};
    MENUS menus{rig.state, player};
    Cmb_Common window{rig.state, pictures, Services()};
};

}  // namespace

class CmbCommonTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCommonSection() {
        CommonRig r;
        const NameTables& n = r.rig.state.names;
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Common"));
        QCOMPARE(r.Text(1), r.Name(n.ScaleTypeNames, 4));
        QCOMPARE(r.Text(3), QStringLiteral("NORM"));
        QCOMPARE(r.Text(4), QStringLiteral("Octave Down"));
        QCOMPARE(r.Text(8), QStringLiteral("MOMENT"));
        QCOMPARE(r.SliderOf(8)->Value(), 1);
        QCOMPARE(r.window.SwitchState("ComS", 6), 1);
        QCOMPARE(r.window.SwitchState("ComS", 7), 0);
        QCOMPARE(r.Text(10), r.Name(n.KnobAssignNames, 17));
        QCOMPARE(r.Text(11), r.Name(n.KnobAssignNames, 5));
        QCOMPARE(r.Text(12), r.Name(n.KnobAssignNames, 2));  // a whole byte, shown modulo 128
        QCOMPARE(r.Text(15), QStringLiteral("B"));
        QCOMPARE(r.SliderOf(15)->Value(), 1);
        QVERIFY(r.Sent().empty());
        SaveShot(&r.window, QStringLiteral("cmb_common"));
    }

    void controlsSendByTheModeAndFollowTheLoopback() {
        CommonRig r;
        // The key's value text cycles 0, 5, 11, 0; each step is one change.
        for (int expected : {5, 11, 0}) {
            Click(r.window.Control("ComP", 2));
            QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(0, 2, expected)}));
            QCOMPARE(GetByte(r.rig.Ours(), CommonStart + 2), expected);
        }
        QCOMPARE(r.Text(2), QStringLiteral("C"));

        Click(r.window.Control("ComS", 7));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(0, 7, 1)}));
        QCOMPARE(r.window.SwitchState("ComS", 7), 1);

        // The realtime slider sends parameter 14, which the appliers keep as the letter.
        r.SliderOf(15)->SetValue(2);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(0, 14, 2)}));
        QCOMPARE(r.Text(15), QStringLiteral("C"));

        Click(r.window.Control("ComP", 11));
        Choose(r.menus, PopupMenuKind::KNAssign, 40);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(0, 11, 40)}));
        QCOMPARE(r.Text(11), r.Name(r.rig.state.names.KnobAssignNames, 40));

        // A change from the instrument moves the window and nothing goes back.
        r.rig.instrument.ChangeCombinationParameter(0, 1, 9);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(r.Text(1), r.Name(r.rig.state.names.ScaleTypeNames, 9));
        QVERIFY(r.Sent().empty());

        // In Sequencer mode the same slider sends the song's common page.
        r.rig.state.CurrentMode = ModeSequencer;
        r.rig.InMode(ModeSequencer);
        r.SliderOf(3)->SetValue(4);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x04,
                                                          0x00, 0x00, 0x00, 0x03, 0x00, 0x04,
                                                          0xF7})}));
    }

    void initializeSendsTheCombinationWithOnlyItsCommonChanged() {
        CommonRig r;
        const Bytes before = r.rig.Ours();
        QVERIFY(!r.window.EditMenu()->isEmpty());
        QVERIFY(!r.window.mnuPaste->isEnabled());
        r.window.mnuInit->trigger();
        const std::vector<Bytes> sent = r.Sent();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].size(), size_t(410));
        const Bytes dumped = r.DumpedRecord(sent);
        QCOMPARE(dumped.size(), size_t(352));
        for (int i = 1; i <= 352; ++i)
            if (i < CommonStart || i >= CommonStart + 10)
                QCOMPARE(GetByte(dumped, i), GetByte(before, i));
        QCOMPARE(GetSpan(dumped, CommonStart, 10), GetSpan(MakeInitialCombination(), CommonStart, 10));
        QCOMPARE(r.rig.Ours(), dumped);
        QCOMPARE(r.rig.Theirs(), dumped);
        QCOMPARE(r.Text(4), r.Name(r.rig.state.names.SwitchAssignNames,
                                   GetByte(dumped, CommonStart + 4) % 64));
    }

    void copyPasteAndCompareEachSendTheWholeCombination() {
        CommonRig r;
        const Bytes original = GetSpan(r.rig.Ours(), CommonStart, 10);
        QVERIFY(!r.window.EditMenu()->actions().at(1)->isEnabled());
        r.window.mnuCopy->trigger();
        QVERIFY(r.window.EditMenu()->actions().at(1)->isEnabled());
        QVERIFY(r.Sent().empty());  // Copy sends nothing

        // An edit, then Compare shows the section as it was when the window was opened, and
        // Compare again gives the edit back.
        r.SliderOf(2)->SetValue(7);
        r.Sent();
        const Bytes edited = GetSpan(r.rig.Ours(), CommonStart, 10);
        r.window.mnuCom->trigger();
        QCOMPARE(r.Sent().size(), size_t(1));
        QCOMPARE(GetSpan(r.rig.Ours(), CommonStart, 10), original);
        QCOMPARE(r.Text(2), QStringLiteral("C"));
        r.window.mnuCom->trigger();
        QCOMPARE(r.Sent().size(), size_t(1));
        QCOMPARE(GetSpan(r.rig.Ours(), CommonStart, 10), edited);

        r.window.mnuPaste->trigger();
        QCOMPARE(r.Sent().size(), size_t(1));
        QCOMPARE(GetSpan(r.rig.Ours(), CommonStart, 10), original);
        QCOMPARE(r.rig.Theirs(), r.rig.Ours());

        // In Sequencer mode only Copy is offered.
        r.rig.state.CurrentMode = ModeSequencer;
        QMenu* menu = r.window.EditMenu();
        QVERIFY(menu->actions().at(0)->isEnabled());
        QVERIFY(!r.window.mnuPaste->isEnabled());
        QVERIFY(!r.window.mnuCom->isEnabled());
        QVERIFY(!r.window.mnuInit->isEnabled());
        r.window.mnuInit->trigger();
        QVERIFY(r.Sent().empty());
    }
};

QTEST_MAIN(CmbCommonTest)
#include "cmb_common_test.moc"
