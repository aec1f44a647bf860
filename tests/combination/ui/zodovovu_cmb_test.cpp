// The Combination editor control: it shows a received combination, its controls send exact
// parameter changes and follow the loopback, solo lasts while held, and the key and velocity
// zones are dragged on the piano and the velocity strips.
#include "combination/ui/zodovovu_cmb.h"

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

#include "combination/combination_editor_state.h"
#include "combination/ui/zone_panels.h"
#include "core/link/receive_dispatcher.h"
#include "core/model/value_formatters.h"
#include "core/ui/widgets/key_zone_strip.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/widgets/velocity_scale.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

constexpr int FirstTimbre = 129;
constexpr int TimbreSize = 28;

int At(int timbre, int byte) {
    return FirstTimbre + timbre * TimbreSize + byte - 1;
}

// A combination whose timbres play named programs with levels, pans and zones of their own.
Bytes SampleCombination(const Bytes& from) {
    Bytes r = from;
    for (int t = 0; t < 8; ++t) {
        SetByte(r, At(t, 1), t);       // program t
        SetByte(r, At(t, 2), 0);       // bank A
        SetByte(r, At(t, 3), t);       // channel t + 1, status INT
        SetByte(r, At(t, 6), 90 + t);  // level
        SetByte(r, At(t, 12), 64);     // pan CNT
        SetByte(r, At(t, 8), 0);       // no transpose
        SetByte(r, At(t, 22), 72 + t); // key zone top
        SetByte(r, At(t, 23), 24 + t); // key zone bottom
        SetByte(r, At(t, 25), 127 - t);
        SetByte(r, At(t, 26), 1 + 8 * t);
    }
    SetByte(r, At(3, 22), 96);  // timbre 4: C2..C7
    SetByte(r, At(3, 23), 36);
    return r;
}

struct ControlRig {
    ControlRig() {
        const char* names[] = {"Grand Piano", "Warm Strings", "Fretless",  "Brass Stab",
                               "Choir Aahs",  "Sync Lead",    "Bell Pad", "Kit Room"};
        for (int p = 0; p < 8; ++p) {
            Bytes program = rig.state.EditorMemory.ProgramStore[0][static_cast<size_t>(p)];
            if (program.size() < 16) program.resize(444, '\0');
            PutSpan(program, 1, PadName(names[p]));
            rig.state.EditorMemory.ProgramStore[0][static_cast<size_t>(p)] = program;
        }
        for (int c = 0; c < 16; ++c)
            rig.state.ProgramCategoryNames[static_cast<size_t>(c)] = "Category " + std::to_string(c);
        rig.EditCombination(SampleCombination(rig.Theirs()));
        control.resize(1100, 720);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    Slider* SliderOf(const char* name, int index = -1) {
        return qobject_cast<Slider*>(control.Control(name, index));
    }
    QString Text(const char* name, int index = -1) { return TextOf(control.Control(name, index)); }
    QTableWidget* Grid() { return qobject_cast<QTableWidget*>(control.Control("PrGrid")); }
    void ClickCell(int row, int column) {
        QTableWidget* g = Grid();
        g->scrollToItem(g->item(row, column));
        const QRect cell = g->visualItemRect(g->item(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The instrument changes a timbre parameter; the change comes in as the user would see it.
    void FromInstrument(int page, int parameter, int value) {
        rig.instrument.ChangeCombinationParameter(page, parameter, value);
        rig.Pump();
        DrainParameterQueues(rig.state);
    }

    CombinationEditRig rig;
    Pictures pictures;
    bool picturesLoaded = (pictures.LoadSwitchPictures(), true);
    ZodovoVU_Cmb control{rig.state, nullptr, &pictures};
};

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, {});
    QApplication::sendEvent(w, &e);
}

}  // namespace

class ZodovoVUCmbTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheReceivedCombination() {
        ControlRig r;
        QTableWidget* g = r.Grid();
        QCOMPARE(g->item(3, 3)->text(), QStringLiteral("Brass Stab      "));
        QCOMPARE(g->item(3, 1)->text(), QStringLiteral("A"));
        QCOMPARE(g->item(3, 6)->text(), QStringLiteral("93"));
        QCOMPARE(g->horizontalHeaderItem(7)->text(), QStringLiteral("Pan"));
        // The sliders show the first row, the MIDI channels.
        QCOMPARE(r.SliderOf("Slid", 5)->Value(), 5);
        QCOMPARE(r.SliderOf("Slid", 5)->Max(), 16);
        QCOMPARE(r.control.KeyZones()->KeyLabel(1, 3)->text(), QStringLiteral("C7"));
        QCOMPARE(r.control.KeyZones()->KeyLabel(0, 3)->text(), QStringLiteral("C2"));
        QCOMPARE(r.control.KeyZones()->Strip(3)->TopKey(), 96);
        QCOMPARE(r.control.VelocityZones()->VelocityLabel(0, 2)->text(), QStringLiteral("17"));
        QCOMPARE(r.control.VelocityZones()->Scale(2)->TopValue(), 125);
        QVERIFY(!r.Text("ParV", 32).isEmpty());
        // Windows not built yet stay disabled under their captions.
        QVERIFY(!r.control.Control("Signal")->isEnabled());
        QVERIFY(!r.control.Control("GrpP", 2)->isEnabled());
        QVERIFY(r.Sent().empty());
        SaveShot(&r.control, QStringLiteral("zodovovu_cmb"));
    }

    // A value cell selects its timbre and shows its row on all eight sliders; the program cells
    // change neither. Loading the sliders sends nothing.
    void gridCellsSelectTheTimbreAndTheRow() {
        ControlRig r;
        r.ClickCell(3, 7);  // timbre 4's Pan
        QCOMPARE(r.rig.state.selection.CurrentTimbre, 3);
        QCOMPARE(r.control.CurrentRow(), 2);
        for (int t = 0; t < 8; ++t) QCOMPARE(r.SliderOf("Slid", t)->Value(), 64);
        QCOMPARE(r.Text("SndP", 0), QStringLiteral("CNT"));
        QCOMPARE(r.Text("PartLab", 3), QStringLiteral("Brass Stab      "));
        QVERIFY(r.Sent().empty());
        // The chooser opened over the cell with the timbre's value selected.
        ValueScroller* chooser = r.control.Scroller();
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->Tag(), QStringLiteral("c"));
        QCOMPARE(chooser->count(), 128);
        QCOMPARE(chooser->currentIndex(), 64);
        chooser->hide();

        r.ClickCell(1, 3);  // timbre 2's Patch Name
        QCOMPARE(r.rig.state.selection.CurrentTimbre, 3);
        QCOMPARE(r.control.CurrentRow(), 2);

        // The Transpose row: its chooser lists -24..24 and opens on the entry of 0.
        r.ClickCell(3, 18);
        QCOMPARE(chooser->count(), 49);
        QCOMPARE(chooser->itemText(0), QStringLiteral("-24"));
        QCOMPARE(chooser->currentIndex(), 24);
        emit chooser->activated(26);  // +2 for timbre 4
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(4, 10, 2)}));
        QVERIFY(r.Sent().empty());
    }

    // A program picked in the Mixer makes its timbre the current part; the part labels stay
    // with the grid row they lie over and show that row's program.
    void partLabelsKeepTheirRowAfterAMixerPick() {
        ControlRig r;
        r.ClickCell(0, 7);
        r.control.Scroller()->hide();
        QCOMPARE(r.Text("PartLab", 3), QStringLiteral("Grand Piano     "));
        r.rig.state.selection.CurrentTimbre = 4;  // as the Mixer's program name does
        r.FromInstrument(5, 0, 7);                // timbre 5 now plays A:007
        QCOMPARE(r.Grid()->item(4, 3)->text().trimmed(), QStringLiteral("Kit Room"));
        QCOMPARE(r.Text("PartLab", 3), QStringLiteral("Grand Piano     "));
        r.FromInstrument(1, 0, 6);  // the labels' own row follows its changes
        QCOMPARE(r.Text("PartLab", 3), QStringLiteral("Bell Pad        "));
    }

    void slidersSendTheirTimbresPageAndFollowTheInstrument() {
        ControlRig r;
        qobject_cast<QListWidget*>(r.control.Control("MXGrid"))->setCurrentRow(1);  // Level
        QVERIFY(r.Sent().empty());
        r.SliderOf("Slid", 2)->SetValue(50);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(3, 2, 50)}));
        QCOMPARE(r.Text("SndP", 2), QStringLiteral("50"));
        QCOMPARE(GetByte(r.rig.Ours(), At(2, 6)), 50);

        // The group slider moves all eight by as much as it moved, within 0..127.
        Slider* group = r.SliderOf("VS_Group");
        emit group->Press();
        group->SetValue(group->Value() + 10);
        std::vector<Bytes> expected;
        for (int t = 0; t < 8; ++t) {
            const int before = t == 2 ? 50 : 90 + t;
            expected.push_back(r.rig.Change(t + 1, 2, std::min(127, before + 10)));
        }
        QCOMPARE(r.Sent(), expected);
        QCOMPARE(r.SliderOf("Slid", 7)->Value(), 107);

        // A change from the instrument moves its slider; nothing goes back.
        r.FromInstrument(6, 2, 11);
        QCOMPARE(r.SliderOf("Slid", 5)->Value(), 11);
        QCOMPARE(r.Text("SndP", 5), QStringLiteral("11"));
        QVERIFY(r.Sent().empty());
    }

    // Solo lasts while held, and a release away from the switch ends it too.
    void soloSilencesTheOthersWhileHeld() {
        ControlRig r;
        auto* solo = qobject_cast<SwitchImage*>(r.control.Control("SoloS", 4));
        QTest::mousePress(solo, Qt::LeftButton, {}, QPoint(3, 3));
        std::vector<Bytes> silent, back;
        for (int t = 0; t < 8; ++t) {
            if (t == 4) continue;
            silent.push_back(r.rig.Change(t + 1, 2, 0));
            back.push_back(r.rig.Change(t + 1, 2, 90 + t));
        }
        QCOMPARE(r.Sent(), silent);
        QCOMPARE(solo->State(), 1);
        QCOMPARE(r.Grid()->item(0, 6)->text(), QStringLiteral("0"));
        QTest::mouseRelease(solo, Qt::LeftButton, {}, QPoint(400, 300));
        QCOMPARE(r.Sent(), back);
        QCOMPARE(solo->State(), 0);
        QCOMPARE(r.Grid()->item(0, 6)->text(), QStringLiteral("90"));

        // After a solo and a hide and show, every switch still sits on its timbre's row.
        r.control.hide();
        r.control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.control));
        for (int t = 0; t < 8; ++t) {
            QWidget* s = r.control.Control("SoloS", t);
            const int soloY = s->mapTo(&r.control, s->rect().center()).y();
            const QRect cell = r.Grid()->visualItemRect(r.Grid()->item(t, 0));
            const int rowY = r.Grid()->viewport()->mapTo(&r.control, cell.center()).y();
            QVERIFY2(std::abs(soloY - rowY) <= 1, qPrintable(QStringLiteral("timbre %1: %2 against %3")
                                                                 .arg(t + 1)
                                                                 .arg(soloY)
                                                                 .arg(rowY)));
        }
    }

    void effectStripSendsItsRouting() {
        ControlRig r;
        r.rig.state.effects.CombinationEffectSwitches[0] = 1;
        QTest::mouseClick(r.control.Control("ParS", 33), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(12, 1, 0)}));
        QCOMPARE(r.control.SwitchState("ParS", 33), 0);
        r.SliderOf("InsertS", 1)->SetValue(33);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(12, 5, 33)}));
        QCOMPARE(r.Text("InsertV", 1), QStringLiteral("33"));
    }

    // Timbre 4's top key handle dragged onto C4: one change, and the loopback moves the handle.
    void keyZoneHandlesDragOnThePiano() {
        ControlRig r;
        KeyZonePanel* keys = r.control.KeyZones();
        KeyZoneStrip* strip = keys->Strip(3);
        const int top = static_cast<int>(strip->HandleLeft(1)) + 1;
        Mouse(strip, QEvent::MouseButtonPress, QPoint(top, 4), Qt::LeftButton);
        QVERIFY(keys->GuideLine()->isVisible());
        const int c4 = static_cast<int>(strip->KeyEdges()[60]) + 1;
        Mouse(strip, QEvent::MouseMove, QPoint(c4, 4), Qt::LeftButton);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01,
                                                          0x00, 0x04, 0x00, 0x1F, 0x00, 0x3C,
                                                          0xF7})}));
        QCOMPARE(strip->TopKey(), 60);
        QCOMPARE(keys->KeyLabel(1, 3)->text(), QStringLiteral("C4"));
        QCOMPARE(GetByte(r.rig.Ours(), At(3, 22)), 60);
        // Left of the bottom key the top handle is refused.
        Mouse(strip, QEvent::MouseMove, QPoint(2, 4), Qt::LeftButton);
        QVERIFY(r.Sent().empty());
        Mouse(strip, QEvent::MouseButtonRelease, QPoint(2, 4), Qt::NoButton);
        QVERIFY(!keys->GuideLine()->isVisible());

        // A press away from both handles drags nothing.
        Mouse(strip, QEvent::MouseButtonPress, QPoint(strip->width() - 3, 4), Qt::LeftButton);
        Mouse(strip, QEvent::MouseMove, QPoint(c4, 4), Qt::LeftButton);
        QVERIFY(r.Sent().empty());
    }

    void velocityHandlesStopAtOne() {
        ControlRig r;
        VelocityScale* scale = r.control.VelocityZones()->Scale(0);
        Mouse(scale, QEvent::MouseButtonPress, QPoint(5, scale->MarkerTop(0) + 1), Qt::LeftButton);
        Mouse(scale, QEvent::MouseMove, QPoint(5, scale->height() + 40), Qt::LeftButton);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 38, 1)}));
        Mouse(scale, QEvent::MouseButtonRelease, QPoint(5, scale->height()), Qt::NoButton);

        // The top's list offers the bottom up to 127; a choice sends it.
        QTest::mouseClick(r.control.VelocityZones()->VelocityLabel(1, 6), Qt::LeftButton, {},
                          QPoint(3, 3));
        ValueScroller* chooser = r.control.Scroller();
        QCOMPARE(chooser->Tag(), QStringLiteral("vt"));
        QCOMPARE(chooser->itemText(0), QStringLiteral("49"));
        QCOMPARE(chooser->count(), 79);
        emit chooser->activated(1);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(7, 35, 50)}));
        QCOMPARE(r.control.VelocityZones()->VelocityLabel(1, 6)->text(), QStringLiteral("50"));
    }
};

QTEST_MAIN(ZodovoVUCmbTest)
#include "zodovovu_cmb_test.moc"
