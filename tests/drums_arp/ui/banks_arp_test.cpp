// The pattern step editor and the Pattern Tone Map, opened as the Arpeggiator window's "Edit"
// opens them: each control sends its one 6Dh change, the loopback and the instrument's own
// changes redraw cells, bars and captions without sending back, and the tone names follow the
// map's choice in both windows.
#include "drums_arp/ui/banks_arp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest>

#include "core/editor_notify.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/picture_grid.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/step_bars.h"
#include "core/ui/widgets/step_ruler.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_shell.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/drum_kit_record.h"
#include "core/model/kit_pattern_names.h"
#include "drums_arp/ui/a_cnt_arp.h"
#include "drums_arp/ui/a_cnt_patmap.h"
#include "support/drum_kit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

constexpr int Pattern = 12;  // user pattern 12, store index 17

// A pattern as a musician might leave it: sixteen steps of a bass line with an accent every
// beat, a legato slide, a flam and an octave jump.
Bytes BassLine() {
    Bytes r = MakeInitialPattern();
    PutSpan(r, 1, PadName("Funk Bass Walk"));
    SetByte(r, 17, 0x10 | (1 << 2));  // Type FILL, Fixed Note on
    SetByte(r, 18, 16);
    const int notes[12] = {36, 38, 40, 42, 43, 45, 47, 48, 50, 52, 55, 60};
    for (int t = 0; t < 12; ++t) SetByte(r, ArpToneNoteByte + t, notes[t]);
    const int tones[16] = {0, 7, 4, 7, 1, 7, 4, 9, 0, 11, 4, 7, 2, 7, 5, 10};
    const int pitch[16] = {0, 0, 0, 12, 0, 0, -12, 0, 0, 0, 7, 0, 0, 0, 0, 24};
    for (int s = 0; s < 48; ++s) {
        const bool played = s < 16;
        SetByte(r, ArpStepByte(s, 1), played ? pitch[s] & 0xFF : 0);
        SetByte(r, ArpStepByte(s, 2), !played ? 0 : s == 6 ? 101 : s % 4 == 3 ? 35 : 70);
        SetByte(r, ArpStepByte(s, 3), !played ? 0 : s % 4 == 0 ? 127 : s == 10 ? 128 : 80 + s);
        SetByte(r, ArpStepByte(s, 4), s == 8 ? 20 : s == 12 ? (-30 & 0xFF) : 0);
        SetByte(r, ArpStepByte(s, 5), 0);
        SetByte(r, ArpStepByte(s, 6), 0);
        if (!played) continue;
        const int t = tones[s];
        if (t < 8) SetBits(r, ArpStepByte(s, 6), t, t, 1);
        else SetBits(r, ArpStepByte(s, 5), t - 8, t - 8, 1);
        if (s % 4 == 0) SetBits(r, ArpStepByte(s, 6), 4, 4, 1);  // a fifth on every beat
    }
    return r;
}

template <typename Window>
Window* Existing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, {});
    QApplication::sendEvent(w, &e);
}
void Press(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
void DragTo(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
void Release(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The system in sequencer mode (no trip through global mode on activation), the user patterns
// stored and on the instrument alike, the step editor opened by the Arpeggiator's "Edit".
struct Opened {
    Opened() {
        AppState& s = rig.state;
        s.hooks.ArpPatternName = [](const CoreState& st, int p) { return ArpPatternName(st, p); };
        ConnectArpPatterns(s);
        for (int n = 0; n <= s.model.LastUserPattern; ++n) {
            Bytes r = n == Pattern ? BassLine() : MakeInitialPattern();
            if (n != Pattern) PutSpan(r, 1, PadName("Pattern " + std::to_string(n)));
            s.EditorMemory.PatternStore[static_cast<size_t>(5 + n)] = r;
            rig.instrument.memory.patterns[static_cast<size_t>(n)] = r;
        }
        s.selection.CurrentPattern = 5 + Pattern;
        s.CurrentMode = ModeSequencer;
        InstallArpeggiatorWindow(s, shell);
        InstallPatternStepEditor(s, shell);
        s.hooks.ShowPatternStepEditor(s);
        rig.Pump();
        editor = Existing<BANKS_Arp>();
        rig.transport.ClearSent();
    }
    ~Opened() {
        rig.state.shell.KeepLoadedFlags.BANKS_Arp = 0;
        delete Existing<A_Cnt_PatMap>();
        delete editor;
        delete Existing<A_Cnt_Arp>();
    }
    std::vector<Bytes> Take() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    Bytes& Record() { return rig.state.EditorMemory.PatternStore[5 + Pattern]; }
    // The 6Dh change of user pattern 12 as sent.
    static Bytes Change(int step, int tone, int parameter, int hi, int lo) {
        return MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x6D, 0x00, 0x00, Pattern, step, tone, 0x00,
                          parameter, hi, lo, 0xF7});
    }
    QPoint Column(int step, int y) const { return {editor->Ruler()->ColumnLeft(step) + 6, y}; }

    DrumKitRig rig;
    WindowShell shell{rig.state};
    BANKS_Arp* editor = nullptr;
};

}  // namespace

class BanksArpTest : public QObject {
    Q_OBJECT
  private slots:
    void theEditorOpensOnTheCurrentPatternAndAsksForIt() {
        Opened o;
        QVERIFY(o.editor && o.editor->isVisible());
        QCOMPARE(TextOf(o.editor->Control("Desc")), QStringLiteral("012 Funk Bass Walk  "));
        QCOMPARE(TextOf(o.editor->Control("ComSP", 2)), QStringLiteral("16"));
        QCOMPARE(TextOf(o.editor->Control("ComSP", 0)), QStringLiteral("FILL"));
        QCOMPARE(TextOf(o.editor->Control("ToneN", 11)), QStringLiteral("C4"));
        QCOMPARE(o.editor->ToneGrid()->CellState(7, 1), 1);
        QCOMPARE(o.editor->ToneGrid()->CellPictureSet(4, 6), PicturesLegato);
        QCOMPARE(o.editor->Ruler()->End(), 15);
        // Shown, then asked of the instrument, whose answer is the same pattern.
        QCOMPARE(o.rig.state.selection.CurrentPattern, 5 + Pattern);
        SaveShot(o.editor, QStringLiteral("banks_arp"));
    }

    // One 6Dh per control and per step: a drag across two steps of the pitch panel, above and
    // below it; the velocity panel's top; a tone cell; a rotation; the end marker far right; the
    // Type slider; the Fixed Note switch.
    void eachControlSendsItsChangeOncePerStep() {
        Opened o;
        BANKS_Arp& w = *o.editor;
        StepBars* pitch = w.Panel(StepPanel::Pitch);
        Press(pitch, o.Column(3, 40));
        DragTo(pitch, o.Column(3, -5));
        DragTo(pitch, o.Column(3, -9));  // the same value again: nothing
        DragTo(pitch, o.Column(4, pitch->height() + 3));
        Release(pitch, o.Column(4, pitch->height() + 3));
        QCOMPARE(o.Take(), (std::vector<Bytes>{Opened::Change(3, 0, 6, 0x00, 0x30),
                                               Opened::Change(4, 0, 6, 0x7F, 0x50)}));
        // The loopback drew the bars and the captions.
        QCOMPARE(pitch->Bar(3).top(), 0);
        QCOMPARE(pitch->Bar(4).top(), pitch->height() / 2);
        QCOMPARE(TextOf(w.Control("ComTP", 0)), QStringLiteral("-48"));
        QCOMPARE(TextOf(w.Control("StepNo")), QStringLiteral("5"));

        StepBars* velocity = w.Panel(StepPanel::Velocity);
        Press(velocity, o.Column(2, 50));
        DragTo(velocity, o.Column(2, 0));
        Release(velocity, o.Column(2, 0));
        QCOMPARE(o.Take(), std::vector<Bytes>{Opened::Change(2, 0, 8, 0x01, 0x00)});
        QCOMPARE(TextOf(w.Control("ComTP", 2)), QStringLiteral("KEY"));
        // Releasing selects the step's velocity in the value list, not its pitch.
        QVERIFY(w.Scroller()->isVisible());
        QCOMPARE(w.Scroller()->currentText(), QStringLiteral("128"));

        PictureGrid* grid = w.ToneGrid();
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(2, 5).center());
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->CellRect(2, 5).center());
        QCOMPARE(o.Take(), std::vector<Bytes>{Opened::Change(5, 2, 12, 0x00, 0x01)});
        QCOMPARE(grid->CellState(2, 5), 1);

        // Tone 11 sounds at step 9 only: within the 16 steps it moves to 10.
        QTest::mousePress(w.Control("MoveR", 11), Qt::LeftButton);
        QTest::mouseRelease(w.Control("MoveR", 11), Qt::LeftButton);
        QCOMPARE(o.Take(), (std::vector<Bytes>{Opened::Change(9, 11, 21, 0x00, 0x00),
                                               Opened::Change(10, 11, 21, 0x00, 0x01)}));

        StepRuler* ruler = w.Ruler();
        Press(ruler, ruler->EndMarker().center());
        DragTo(ruler, QPoint(ruler->width() + 200, 5));
        Release(ruler, QPoint(ruler->width() + 200, 5));
        QCOMPARE(o.Take(), std::vector<Bytes>{Opened::Change(0, 0, 2, 0x00, 48)});
        QCOMPARE(ruler->End(), 47);
        QCOMPARE(TextOf(w.Control("ComSP", 2)), QStringLiteral("48"));

        qobject_cast<Slider*>(w.Control("ComTV", 0))->SetValue(3);
        QTest::mouseClick(w.Control("FixN"), Qt::LeftButton);
        QCOMPARE(o.Take(), (std::vector<Bytes>{Opened::Change(0, 0, 0, 0x00, 0x03),
                                               Opened::Change(0, 0, 3, 0x00, 0x00)}));
        QCOMPARE(TextOf(w.Control("ComSP", 0)), QStringLiteral("UP+DOWN"));
        QVERIFY(!w.Control("ToneN", 0)->isEnabled());
        QCOMPARE(o.rig.instrument.memory.patterns[Pattern], o.Record());
    }

    // A change made on the instrument for another step: its captions show it and its bar moves,
    // the shown step stays, and nothing goes back.
    void aReceivedChangeRedrawsWithoutMovingTheShownStep() {
        Opened o;
        BANKS_Arp& w = *o.editor;
        w.ShowArpStepNumber(3);
        o.rig.instrument.ChangeArpParameter(Pattern, 9, 0, 7, 30);
        o.rig.Pump();
        DrainParameterQueues(o.rig.state);
        QCOMPARE(TextOf(w.Control("ComTP", 1)), QStringLiteral("30%"));
        QCOMPARE(w.Panel(StepPanel::Gate)->Bar(9).top(), 102 - 30);
        QCOMPARE(TextOf(w.Control("StepNo")), QStringLiteral("4"));
        QCOMPARE(o.rig.state.selection.ShownArpStep, 3);
        o.rig.instrument.ChangeArpParameter(Pattern, 20, 6, 16, 1);
        o.rig.Pump();
        DrainParameterQueues(o.rig.state);
        QCOMPARE(w.ToneGrid()->CellState(6, 20), 1);
        QVERIFY(o.Take().empty());
    }

    // In sequencer mode a pattern chosen in the editor's list is the song arpeggiator's, is shown
    // and asked of the instrument; a dump of any other pattern leaves the shown one alone.
    void choosingAPatternInSequencerModeShowsAndRequestsIt() {
        Opened o;
        BANKS_Arp& w = *o.editor;
        QTest::mouseClick(w.Control("SSRec2"), Qt::LeftButton);
        QListWidget* list = w.PatList();
        QVERIFY(list->isVisible());
        QListWidgetItem* item = list->item(20);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        const auto sent = o.Take();
        QCOMPARE(sent.size(), size_t{2});
        QCOMPARE(GetByte(sent[0], 5), SysExFunction::ParameterChange);
        QCOMPARE(GetByte(sent[0], 8), 52);
        QCOMPARE(sent[1], MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x34, 0x40, 0x00, 20, 0xF7}));
        QCOMPARE(TextOf(w.Control("Desc")), QStringLiteral("020 Pattern 20      "));
        QVERIFY(!list->isVisible());

        o.rig.Pump();
        Bytes other = BassLine();
        PutSpan(other, 1, PadName("Elsewhere"));
        SendArpPatternDump(o.rig.state, other, 30, true);
        QCOMPARE(TextOf(w.Control("Desc")), QStringLiteral("020 Pattern 20      "));
    }

    void renamingStoresTheNameAndSendsNothing() {
        Opened o;
        BANKS_Arp& w = *o.editor;
        QTest::mouseClick(w.Control("Desc"), Qt::LeftButton);
        auto* box = qobject_cast<QLineEdit*>(w.Control("ReText"));
        QVERIFY(box->isVisible());
        box->setText(QStringLiteral("Bass"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(GetSpan(o.Record(), 1, 16), std::string("Bass            "));
        QCOMPARE(TextOf(w.Control("Desc")), QStringLiteral("012 Bass            "));
        QCOMPARE(w.PatList()->item(Pattern)->text(), QStringLiteral("012 Bass            "));
        QVERIFY(o.Take().empty());
    }

    // The tone names show whole beside the grid, also past note 127 ("C#14", "D#20"), and the
    // rename box covers the pattern's name alone: the tool bar's controls stand apart.
    void namesShowWholeAndTheRenameBoxCoversOnlyTheName() {
        Opened o;
        BANKS_Arp& w = *o.editor;
        const int notes[] = {1, 181, 222, 231, 255};
        for (int t = 0; t < 5; ++t) SetByte(o.Record(), ArpToneNoteByte + t, notes[t]);
        for (int at = 1; at <= 16; ++at) SetByte(o.Record(), at, 'W');
        w.ShowArpPattern(Pattern);
        QCOMPARE(TextOf(w.Control("ToneN", 1)), QStringLiteral("C#14"));
        // The pattern's number and its whole name.
        auto* desc = qobject_cast<QLabel*>(w.Control("Desc"));
        QVERIFY(desc->text().endsWith(QStringLiteral("WWWWWWWWWWWWWWWW")));
        QVERIFY(desc->fontMetrics().horizontalAdvance(desc->text()) <= desc->contentsRect().width());
        const QRect grid = w.ToneGrid()->geometry();
        for (int t = 0; t < 12; ++t) {
            auto* name = qobject_cast<QLabel*>(w.Control("ToneN", t));
            QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <=
                         name->contentsRect().width(),
                     qPrintable(name->text()));
            QVERIFY(w.Control("MoveR", t)->geometry().right() < name->x());
            QVERIFY(name->x() >= 0 && name->geometry().right() < grid.left());
        }

        QWidget* bar = w.Control("Desc")->parentWidget();
        QRect before;
        for (QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            QVERIFY2(before.right() < control->x(), qPrintable(control->objectName()));
            before = control->geometry();
        }
        QVERIFY(before.right() < bar->width());
        QTest::mouseClick(w.Control("Desc"), Qt::LeftButton);
        QWidget* box = w.Control("ReText");
        QVERIFY(box->isVisible());
        const QRect common(w.Control("SSRec1")->mapTo(&w, QPoint()), w.Control("SSRec1")->size());
        QVERIFY(!box->geometry().intersects(common));
    }

    // The Tone Map: a key assigns the selected tone; "Map To" names tones by the drums of a kit
    // in both windows, and sends nothing.
    void theToneMapSetsAndNamesTones() {
        Opened o;
        QTest::mouseClick(o.editor->Control("ToneN", 0), Qt::LeftButton);
        A_Cnt_PatMap* map = Existing<A_Cnt_PatMap>();
        QVERIFY(map && map->isVisible());
        QCOMPARE(map->ToneN(0)->text(), QStringLiteral("C2"));
        QCOMPARE(map->KeySel(0)->Value(), 36);

        QTest::mousePress(map->ToneN(3), Qt::LeftButton);
        QTest::mouseRelease(map->ToneN(3), Qt::LeftButton);
        QCOMPARE(map->SelectedTone(), 3);
        PianoKeyboard* piano = map->Piano();
        QTest::mouseClick(piano, Qt::LeftButton, {}, piano->KeyRect(60).center().toPoint());
        QCOMPARE(o.Take(), std::vector<Bytes>{Opened::Change(0, 3, 5, 0x00, 60)});
        QCOMPARE(GetByte(o.Record(), 24), 60);
        QCOMPARE(map->ToneN(3)->text(), QStringLiteral("C4"));
        QCOMPARE(TextOf(o.editor->Control("ToneN", 3)), QStringLiteral("C4"));

        Bytes& kit = o.rig.Kit(0);
        SetByte(kit, 17 + 32 * 36 + 3, 101);  // key 36 plays "Tom 1-Hi"
        map->findChild<QAction*>(QStringLiteral("mnuM1"))->trigger();
        const QString drum = QString::fromStdString(
            "C2 : " + DrumKeySampleNames(o.rig.state, DrumKeyRecordOf(o.rig.state, 0, 36)));
        QCOMPARE(map->ToneN(0)->text(), drum);
        QCOMPARE(TextOf(o.editor->Control("ToneN", 0)), drum);
        QCOMPARE(o.rig.state.settings.PatternMapChoice, 1);
        QVERIFY(o.Take().empty());
        SaveShot(map, QStringLiteral("a_cnt_patmap"));
    }
};

QTEST_MAIN(BanksArpTest)
#include "banks_arp_test.moc"
