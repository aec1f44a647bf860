// The Arpeggiator window: its controls send the arpeggiator of the mode, it follows the loopback
// and the instrument without sending back, and its pattern menus refuse presets.
#include "drums_arp/ui/a_cnt_arp.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include "core/global/clipboards.h"
#include "core/link/receive_dispatcher.h"
#include "core/model/initial_records.h"
#include "core/model/kit_pattern_names.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "drums_arp/arp_pattern_record.h"
#include "support/combination_edit_rig.h"
#include "support/message_recorder.h"
#include "support/program_edit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// Fills the store from index 5 up, one slot for each user pattern from 0 through LastUserPattern,
// so user pattern n sits at index 5 + n and indexes 0 to 4 stay as they were. The numbered names
// let a test tell which record a caption came from.
void Prepare(AppState& s) {
    s.hooks.ArpPatternName = [](const CoreState& st, int p) { return ArpPatternName(st, p); };
    ConnectArpPatterns(s);
    for (int n = 0; n <= s.model.LastUserPattern; ++n) {
        Bytes record = MakeInitialPattern();
        PutSpan(record, 1, PadName("Pattern " + std::to_string(n)));
        s.EditorMemory.PatternStore[static_cast<size_t>(5 + n)] = record;
    }
}

// Gives null when the control isn't a Slider. The tests dereference the result unchecked, so a
// wrong name or index crashes instead of failing a comparison.
Slider* SliderOf(A_Cnt_Arp& w, int index, const char* name = "ArpV") {
    return qobject_cast<Slider*>(w.Control(name, index));
}

// Copies the messages before clearing them, so each call returns only what was sent since the last
// clear.
std::vector<Bytes> Take(LinkRig& rig) {
    std::vector<Bytes> sent = rig.transport.Sent();
    rig.transport.ClearSent();
    return sent;
}

struct ProgramArp {
    ProgramArp() {
        Prepare(rig.state);
        rig.ReceiveCurrentProgram();
        window = std::make_unique<A_Cnt_Arp>(rig.state, nullptr);
    }
    // Drops whatever was sent up to and including the showing of the window, so a test sees only
    // its own traffic. State that must hold at showing, such as the mode, is set before this call.
    A_Cnt_Arp& Open() {
        window->show();
        Take(rig);
        return *window;
    }
    ProgramEditRig rig;
    // Declared after the rig so that it is destroyed first, while the state it was built on still
    // exists.
    std::unique_ptr<A_Cnt_Arp> window;
};

}  // namespace

class ACntArpTest : public QObject {
    Q_OBJECT
  private slots:
    void aPatternChosenInProgramEditIsSentAndNamed() {
        ProgramArp r;
        A_Cnt_Arp& w = r.Open();
        QCOMPARE(TextOf(w.Control("ArpCaption")), QStringLiteral("Program Arpeggiator"));
        auto* list = qobject_cast<QListWidget*>(w.Control("PtList"));
        QCOMPARE(list->count(), 221);
        QListWidgetItem* item = list->item(130);
        // The row must be inside the viewport, or the click at its rectangle would miss it.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        // Row 130 is user pattern 125 after the 5 presets. The index travels as two 7-bit halves,
        // high first: 1 * 128 + 2 = 130.
        QCOMPARE(Take(r.rig), (std::vector<Bytes>{MakeBytes(
                                  {0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 29, 0x00, 0x00,
                                   0x01, 0x02, 0xF7})}));
        QCOMPARE(TextOf(w.Control("PtName")), QStringLiteral("125 Pattern 125     "));
        QCOMPARE(r.rig.state.selection.CurrentPattern, 130);
        SaveShot(&w, QStringLiteral("a_cnt_arp_program"));
    }

    void aChangeFromTheInstrumentMovesTheControlsAndSendsNothing() {
        ProgramArp r;
        A_Cnt_Arp& w = r.Open();
        r.rig.instrument.ChangeProgramParameter(29, 3, 77);
        r.rig.instrument.ChangeProgramParameter(29, 1, 5);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(SliderOf(w, 3)->Value(), 77);
        QCOMPARE(TextOf(w.Control("ArpP", 3)), QStringLiteral("77%"));
        // The caption isn't the raw value here: 5 reads as "4", whereas 77 above reads as "77%".
        QCOMPARE(TextOf(w.Control("ArpP", 1)), QStringLiteral("4"));
        QVERIFY(Take(r.rig).empty());
    }

    void aTopKeyBelowTheBottomKeySendsTheBottomFirst() {
        ProgramArp r;
        A_Cnt_Arp& w = r.Open();
        // Sets up a range of 60 to 90. Moving the top key to 40 then crosses the bottom key, which
        // must be pulled down to 40 as well.
        SliderOf(w, 10)->SetValue(90);
        SliderOf(w, 11)->SetValue(60);
        r.rig.transport.ClearSent();
        SliderOf(w, 10)->SetValue(40);
        QCOMPARE(r.rig.SentChanges(), (std::vector<ProgramEditRig::SentChange>{
                                          {29, 11, 40}, {29, 10, 40}}));
        QCOMPARE(SliderOf(w, 11)->Value(), 40);
        QCOMPARE(TextOf(w.Control("ArpP", 11)), QStringLiteral("E2"));
    }

    void programPlaySendsNoEdit() {
        ProgramArp r;
        r.rig.state.CurrentMode = ModeProgramPlay;
        A_Cnt_Arp& w = r.Open();
        const int gate = SliderOf(w, 3)->Value();
        // Picks a value that differs from the present one, so the slider really is moved and the
        // silence afterwards means something.
        SliderOf(w, 3)->SetValue(gate == 10 ? 20 : 10);
        Click(w.Control("ArpS", 6));
        QVERIFY(Take(r.rig).empty());
        // The refused edit must also leave the slider back at its old value.
        QCOMPARE(SliderOf(w, 3)->Value(), gate);
    }

    void pasteOnAPresetShowsTheMessage() {
        ProgramArp r;
        MessageRecorder messages;
        messages.Install(r.rig.state);
        A_Cnt_Arp& w = r.Open();
        // With a pattern on the clipboard, the refusal can only come from the selected index 2,
        // which lies below the first user pattern at 5.
        CopyArpPatternToClipboard(r.rig.state, MakeInitialPattern());
        r.rig.state.selection.CurrentPattern = 2;
        // A full copy, not a reference, so the later comparison can detect a write to any slot.
        const auto before = r.rig.state.EditorMemory.PatternStore;
        QAction* paste = w.MenuEntry(QStringLiteral("&Edit/&Paste"));
        QVERIFY(paste);
        paste->trigger();
        QCOMPARE(messages.messages.size(), size_t{1});
        QCOMPARE(QString::fromStdString(messages.messages[0]),
                 QStringLiteral("Current pattern is not a User Pattern!\r\nSelect User Pattern first."));
        QVERIFY(r.rig.state.EditorMemory.PatternStore == before);
        QVERIFY(Take(r.rig).empty());
        // The step editor's entries wait for it.
        QVERIFY(!w.MenuEntry(QStringLiteral("&Edit/&Reset"))->isEnabled());
        QVERIFY(!w.Control("SEdit")->isEnabled());
    }

    void arpeggiatorBInCombinationEdit() {
        CombinationEditRig rig;
        Prepare(rig.state);
        rig.ReceiveCurrentCombination();
        // Chosen before the window is built, so the captions checked below name arpeggiator B from
        // the start.
        rig.state.selection.CurrentArpeggiator = 1;
        A_Cnt_Arp w(rig.state, nullptr);
        w.show();
        rig.transport.ClearSent();
        QCOMPARE(TextOf(w.Control("ArpCaption")), QStringLiteral("Arpeggiator B"));
        QCOMPARE(w.Control("ArpSS")->toolTip(), QStringLiteral("Arpeggiator B On/Off"));
        QVERIFY(w.Control("ACV", 0)->isHidden());
        const int octave = SliderOf(w, 2)->Value();
        // If the slider already stood at 2, setting 2 would be no change. It is moved to 0 first,
        // and that message is cleared.
        if (octave == 2) SliderOf(w, 2)->SetValue(0);
        rig.transport.ClearSent();
        SliderOf(w, 2)->SetValue(2);
        QCOMPARE(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(11, 2, 2)}));
        QCOMPARE(TextOf(w.Control("ArpP", 2)), QStringLiteral("3"));
        // The raw value 2 lands in bits 1 to 0 of byte 2 of the B record, while the caption shows
        // it as 3.
        QCOMPARE(GetBits(rig.state.combination.EditBuffer.arpB, 2, 1, 0), 2);
        SaveShot(&w, QStringLiteral("a_cnt_arp_combination"));
    }

  private:
    static void Click(QWidget* w) {
        // A failed check returns from this helper only; the calling test carries on with its next
        // line.
        QVERIFY(w != nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
    }
};

QTEST_MAIN(ACntArpTest)
#include "a_cnt_arp_test.moc"
