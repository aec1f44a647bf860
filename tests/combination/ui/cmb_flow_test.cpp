// The Signal Flow window: values edited in place send their routing change, the labels and
// routes follow the loopback, and the chain controls send whether the chain is on or off.
#include "combination/ui/cmb_flow.h"

#include <QLineEdit>
#include <QtTest>
#include <map>

#include "combination/combination_editor_control.h"
#include "core/link/effect_addressing.h"
#include "core/link/receive_dispatcher.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"
#include "support/song_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

constexpr int FirstTimbre = 129;

struct FlowRig {
    FlowRig() {
        Bytes record = rig.Theirs();
        for (int t = 0; t < 8; ++t) {
            SetByte(record, FirstTimbre + 28 * t + 5, 100 - t);  // level
            SetByte(record, FirstTimbre + 28 * t + 16, t % 3 == 0 ? 2 : 1);  // IFX 1 or L/R
        }
        rig.EditCombination(record);
        CombinationEditorControl(rig.state).UpdateCMBFlow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    void Click(const char* name, int index = -1) {
        QTest::mouseClick(window.Control(name, index), Qt::LeftButton, {}, QPoint(3, 3));
    }
    QString Text(const char* name, int index = -1) { return TextOf(window.Control(name, index)); }

    CombinationEditRig rig;
    Pictures pictures;
    bool picturesLoaded = (pictures.LoadSwitchPictures(), true);
    Cmb_Flow window{rig.state, pictures};
};

}  // namespace

class CmbFlowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCombinationsRouting() {
        FlowRig r;
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Combination Signal Flow"));
        QCOMPARE(r.Text("iLev", 3), QStringLiteral("97"));
        QCOMPARE(r.Text("iBus", 3), QStringLiteral("IFX1"));
        QCOMPARE(r.Text("iBus", 1), QStringLiteral("L/R"));
        QVERIFY(!r.Text("iIFX", 0).isEmpty());
        QVERIFY(r.Sent().empty());
        SaveShot(&r.window, QStringLiteral("cmb_flow"));
    }

    void aBusEditedInPlaceRedrawsItsRoute() {
        FlowRig r;
        r.Click("iBus", 2);
        Slider* slid = r.window.PopupSlider();
        QVERIFY(slid->isVisible());
        QCOMPARE(slid->Max(), 13);
        QVERIFY(r.Sent().empty());  // popping up sends nothing
        slid->SetValue(11);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01,
                                                          0x00, 0x03, 0x00, 0x28, 0x00, 0x0B,
                                                          0xF7})}));
        QCOMPARE(r.Text("iBus", 2), QStringLiteral("1/2"));
        const BusRoute& route = r.window.Route(2);
        QVERIFY(route.markerY[0] < route.markerY[1]);  // outputs 1 and 2 both marked
        QCOMPARE(route.dropEndY, route.markerY[1] + RouteMarkerSize);
        QVERIFY(r.window.Route(1).dropEndY != route.dropEndY);  // the others stay

        // The slider keeps its last position for the next label.
        r.Click("iLev", 4);
        QCOMPARE(slid->Value(), 11);
        QCOMPARE(slid->Max(), 127);
        QVERIFY(r.Sent().empty());
    }

    void typedValuesAreHeldToTheRange() {
        FlowRig r;
        r.Click("iLev", 0);
        // A real double-click: press, release, press, release; the last release leaves the
        // text box open.
        QWidget* level = r.window.Control("iLev", 0);
        QTest::mouseDClick(level, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(level, Qt::LeftButton, {}, QPoint(3, 3));
        QLineEdit* text = r.window.TextBox();
        QVERIFY(text->isVisible());
        r.Sent();
        text->setText(QStringLiteral("200"));
        text->setText(QString());
        text->setText(QStringLiteral("L5"));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 2, 127), r.rig.Change(1, 2, 0),
                                               r.rig.Change(1, 2, 0)}));
    }

    void chainControlsSendAlsoWithTheChainOff() {
        FlowRig r;
        SendMasterEffectParameter(r.rig.state, 6, 0);  // chain off
        r.Sent();
        QVERIFY(!r.window.ChainShown());
        auto* chain = qobject_cast<SwitchImage*>(r.window.Control("ParCH"));
        QCOMPARE(chain->Tag(), QStringLiteral("0"));
        r.Click("ParCH");
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(14, 6, 1)}));
        QVERIFY(r.window.ChainShown());
        SendMasterEffectParameter(r.rig.state, 6, 0);
        r.Sent();
        r.Click("iChainLev");
        r.window.PopupSlider()->SetValue(r.window.PopupSlider()->Value() == 5 ? 6 : 5);
        QCOMPARE(r.Sent().size(), size_t(1));

        // A direction other than 0 and 1 changes only the caption and the tag.
        r.window.SetChainValue(2);
        QCOMPARE(r.Text("iChainP"), QStringLiteral("2->1"));
        QCOMPARE(qobject_cast<ClickLabel*>(r.window.Control("iChainP"))->Tag(),
                 QStringLiteral("2"));
    }

    // A level looped back from the instrument reaches the window also while it is hidden.
    void aHiddenWindowFollowsTheInstrument() {
        FlowRig r;
        r.window.hide();
        r.rig.instrument.ChangeCombinationParameter(5, 2, 33);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(r.Text("iLev", 4), QStringLiteral("33"));
        QVERIFY(r.Sent().empty());
    }

    // A type picked in the effects window renames the insert effect on the diagram at once.
    void aNewEffectTypeShowsAtOnce() {
        FlowRig r;
        SendEffectType(r.rig.state, 0, 16);
        QCOMPARE(r.Text("iIFX", 0),
                 QString::fromStdString(r.rig.state.names.EffectTypeNames[16]));
    }

    // In the combination's flow and the song's, each column head shows whole, apart from the
    // next, over the middle of its column.
    void theColumnHeadsShowWholeOverTheirColumns() {
        FlowRig r;
        SongEditRig song;
        Seq_Flow seq(song.state, r.pictures);
        seq.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seq));
        for (SignalFlowWindow* window : {static_cast<SignalFlowWindow*>(&r.window),
                                         static_cast<SignalFlowWindow*>(&seq)}) {
            std::map<int, QLabel*> heads;  // by their left edge
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->property("role") == "caption" && label->y() < 20)
                    heads[label->x()] = label;
            QCOMPARE(heads.size(), size_t(6));
            QLabel* before = nullptr;
            for (const auto& [x, head] : heads) {
                QVERIFY2(head->fontMetrics().horizontalAdvance(head->text()) <=
                             head->contentsRect().width(),
                         qPrintable(head->text()));
                if (before) QVERIFY2(before->geometry().right() < x, qPrintable(head->text()));
                before = head;
            }
            const std::map<QString, const char*> columns{
                {"Level", "iLev"}, {"Pan", "iPan"}, {"Send 1", "iSend1"}, {"Send 2", "iSend2"}};
            for (const auto& [x, head] : heads)
                if (columns.count(head->text()))
                    QCOMPARE(head->geometry().center().x(),
                             window->Control(columns.at(head->text()), 0)->geometry().center().x());
        }
    }

    // The song's Signal Flow: sixteen rows, each route with its own markers, sending on the
    // track's page in Sequencer mode; Esc closes it.
    void theSongsFlowKeepsEachTracksRoute() {
        SongEditRig rig;
        Pictures pictures;
        pictures.LoadSwitchPictures();
        Seq_Flow window(rig.state, pictures);
        QCOMPARE(window.windowTitle(), QStringLiteral("Sequencer Signal Flow"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        UpdateSEQFlow(rig.state);
        rig.transport.ClearSent();
        std::vector<int> before;
        for (int t = 0; t < 16; ++t) before.push_back(window.Route(t).markerY[0]);

        QTest::mouseClick(window.Control("iBus", 3), Qt::LeftButton, {}, QPoint(3, 3));
        window.PopupSlider()->SetValue(10);
        QCOMPARE(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(4, 40, 10)}));
        QCOMPARE(TextOf(window.Control("iBus", 3)), QStringLiteral("4"));
        for (int t = 0; t < 16; ++t)
            if (t != 3) QCOMPARE(window.Route(t).markerY[0], before[static_cast<size_t>(t)]);
        QVERIFY(window.Route(3).markerY[0] != before[3]);
        SaveShot(&window, QStringLiteral("seq_flow"));

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(CmbFlowTest)
#include "cmb_flow_test.moc"
