/*
 * Checks the Output Mix window, which puts the output settings of two oscillators side by side.
 * EditOutput gives the two columns different values, so a control wired to the wrong column shows
 * up. Sliders, value texts and the source menu send on the page of their oscillator, and the
 * returning change updates the texts. The oscillator mode switches controls off and on while the
 * window is open, and the headings set the section key of their column and open the shared section
 * menu.
 */
#include "program/ui/prg_out.h"

#include "core/link/receive_dispatcher.h"
#include "detail_window_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Oscillator 1: amp 100, levels 110 and 90, pan 0, source 4, intensity 9Dh, sends 11 and 12;
// oscillator 2: amp 80, levels 70 and 60, pan 64, source 2, intensity 63h, sends 40 and 41.
void EditOutput(DetailWindowRig& r, int oscillatorMode) {
    Bytes record = r.rig.Theirs();
    // Oscillator 2's bytes lie 154 above oscillator 1's: 251 and 405, 138 and 292, 284 and 438.
    // Byte 109 carries the mode (0 single, 1 double, 2 drum) and is overwritten whole, so its
    // other fields become 0.
    const std::pair<int, int> bytes[] = {{109, oscillatorMode},
                                         {251, 100},
                                         {138, 110},
                                         {142, 90},
                                         {284, 0},
                                         {285, 4},
                                         {286, 0x9D},
                                         {287, 11},
                                         {288, 12},
                                         {405, 80},
                                         {292, 70},
                                         {296, 60},
                                         {438, 64},
                                         {439, 2},
                                         {440, 0x63},
                                         {441, 40},
                                         {442, 41}};
    for (const auto& [at, value] : bytes) SetByte(record, at, value);
    r.rig.EditProgram(record);
}

// The name and element must be those of a slider: qobject_cast gives null for other widgets, and
// the callers use the result at once.
Slider* SliderOf(Prg_Out& w, const char* name, int element) {
    return qobject_cast<Slider*>(w.Control(name, element));
}

}  // namespace

// Control names tell the column: La, L0 and TP belong to oscillator 1, Lb, L1 and TB to oscillator
// 2. A slider's element number is also its parameter number on the page.
class PrgOutTest : public QObject {
    Q_OBJECT
  private slots:
    void showsBothOscillators() {
        DetailWindowRig r;
        EditOutput(r, 1);
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Output Mix"));
        QCOMPARE(TextOf(window.Control("LaP", 0)), QStringLiteral("100"));
        QCOMPARE(SliderOf(window, "L0V", 4)->Value(), 110);
        QCOMPARE(TextOf(window.Control("L0P", 9)), QStringLiteral("90"));
        // Pan 0 reads RND and 64 reads CNT; other values count away from 64, so 40 is L24 and 65
        // is R1.
        QCOMPARE(TextOf(window.Control("TPv", 0)), QStringLiteral("RND"));
        QCOMPARE(TextOf(window.Control("TPv", 1)),
                 QString::fromStdString(r.rig.state.names.AltModSourceNames[4]));
        QCOMPARE(TextOf(window.Control("TPv", 2)), QStringLiteral("-99"));
        QCOMPARE(SliderOf(window, "TPs", 2)->Value(), -99);
        QCOMPARE(SliderOf(window, "TPh", 4)->Value(), 12);
        QCOMPARE(TextOf(window.Control("LbP", 0)), QStringLiteral("80"));
        QCOMPARE(TextOf(window.Control("TBv", 0)), QStringLiteral("CNT"));
        QCOMPARE(TextOf(window.Control("TBv", 2)), QStringLiteral("99"));
        QCOMPARE(SliderOf(window, "TBh", 3)->Value(), 40);
        QVERIFY(window.Control("TBs", 0)->isEnabled());
        QCOMPARE(r.rig.state.program.SectionKey, 283);
        QVERIFY(r.Sent().empty());
        SaveShot(&window, QStringLiteral("prg_out"));
    }

    void eachSliderSendsOnItsPageAndFollowsTheLoopback() {
        DetailWindowRig r;
        EditOutput(r, 1);
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        struct Case {
            const char* slider;
            int element, value, page;
            const char* text;
            int byte;
        };
        // The values are one step above those of EditOutput, so SetValue is a real change in each
        // case. Oscillator 2's pages are 13 above oscillator 1's: 11 and 24, 2 and 15, 14 and 27.
        const Case cases[] = {
            {"LaV", 0, 101, 11, "LaP", 251}, {"LbV", 0, 81, 24, "LbP", 405},
            {"L0V", 4, 111, 2, "L0P", 138},  {"L1V", 9, 61, 15, "L1P", 296},
            {"TPh", 3, 12, 14, "TPv", 287},  {"TBh", 4, 42, 27, "TBv", 442},
            {"TPs", 2, -98, 14, "TPv", 286}, {"TBs", 0, 65, 27, "TBv", 438},
        };
        for (const Case& c : cases) {
            SliderOf(window, c.slider, c.element)->SetValue(c.value);
            // The whole list is compared, so a second send, such as one caused by the returning
            // change, would fail the case.
            QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(c.page, c.element, c.value)});
            // GetByte gives the unsigned byte, so a negative value is masked first: -98 & FFh is
            // 158.
            QCOMPARE(GetByte(r.rig.Ours(), c.byte), c.value & 0xFF);
        }
        QCOMPARE(TextOf(window.Control("TBv", 0)), QStringLiteral("R1"));
        QCOMPARE(TextOf(window.Control("TPv", 2)), QStringLiteral("-98"));
        QCOMPARE(TextOf(window.Control("L1P", 9)), QStringLiteral("61"));
    }

    // Repeated clicks take a slider through its lowest, middle and highest value and round again.
    // The middle is a whole number, (0 + 127) / 2 = 63 for pan, which is why that stop reads L1
    // and not CNT.
    void valueTextsCycleAndTheSourceOpensItsMenu() {
        DetailWindowRig r;
        EditOutput(r, 1);
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        // Pan 0: 63 (L1, not the centre), 127, then 0; each step sent.
        for (int expected : {63, 127, 0}) {
            Click(window.Control("TPv", 0));
            QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(14, 0, expected)});
        }
        QCOMPARE(TextOf(window.Control("TPv", 0)), QStringLiteral("RND"));
        // "Int": -99, 0, 99, -99.
        for (int expected : {0, 99, -99}) {
            Click(window.Control("TPv", 2));
            QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(14, 2, expected)});
        }
        Click(window.Control("LbP", 0));
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(24, 0, 0)});
        Click(window.Control("TBv", 4));
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(27, 4, 0)});

        Click(window.Control("TBv", 1));
        QVERIFY(r.menus.Menu(PopupMenuKind::AltMod)->isVisible());
        // The AltMod menu serves both oscillators and the Pitch EG window too, so the click before
        // it is what ties this choice to page 27, parameter 1.
        Choose(r.menus, PopupMenuKind::AltMod, 7);
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(27, 1, 7)});
        QCOMPARE(TextOf(window.Control("TBv", 1)),
                 QString::fromStdString(r.rig.state.names.AltModSourceNames[7]));
    }

    void theOscillatorModeDecidesWhatCanBeUsed() {
        DetailWindowRig r;
        EditOutput(r, 0);  // SINGLE: the whole oscillator 2 column is off at once
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        // The first entry spells out std::pair because it alone fixes the element type of the
        // list; the others are built to match it. The name doubles as the failure message.
        for (const auto& [name, element] :
             {std::pair{"LbV", 0}, {"L1V", 4}, {"TBs", 0}, {"TBv", 1}, {"TBh", 3}, {"os2L", 0}})
            QVERIFY2(!window.Control(name, element)->isEnabled(), name);
        QVERIFY(window.Control("TPs", 0)->isEnabled());

        // DRUM: oscillator 1's pan and multisample levels go too; its level, modulation and
        // sends stay.
        SendProgramParameter(r.rig.state, ModeProgramEdit, 0, 1, 2);
        r.Sent();
        for (const auto& [name, element] :
             {std::pair{"TPs", 0}, {"TPv", 0}, {"L0V", 4}, {"L0P", 9}})
            QVERIFY2(!window.Control(name, element)->isEnabled(), name);
        // TPs 0 is off but TPs 2 stays on, so controls that share a name are switched element by
        // element.
        for (const auto& [name, element] :
             {std::pair{"LaV", 0}, {"TPs", 2}, {"TPv", 1}, {"TPh", 3}, {"TPh", 4}, {"GrpL", 1}})
            QVERIFY2(window.Control(name, element)->isEnabled(), name);
        SaveShot(&window, QStringLiteral("prg_out_drum"));

        SendProgramParameter(r.rig.state, ModeProgramEdit, 0, 1, 1);  // DOUBLE
        QVERIFY(window.Control("TBs", 2)->isEnabled());
        QVERIFY(window.Control("L0V", 9)->isEnabled());
    }

    void aChangeFromTheInstrumentMovesTheControlsAndSendsNothing() {
        DetailWindowRig r;
        EditOutput(r, 1);
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        r.rig.instrument.ChangeProgramParameter(27, 0, 40);
        r.rig.instrument.ChangeProgramParameter(11, 0, 77);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(TextOf(window.Control("TBv", 0)), QStringLiteral("L24"));
        QCOMPARE(SliderOf(window, "TBs", 0)->Value(), 40);
        QCOMPARE(SliderOf(window, "LaV", 0)->Value(), 77);
        QVERIFY(r.Sent().empty());

        r.rig.state.RefreshInProgress = true;
        SliderOf(window, "TPh", 3)->SetValue(3);
        r.rig.state.RefreshInProgress = false;
        QVERIFY(r.Sent().empty());
    }

    void theHeadingsOpenTheSectionMenuOfTheirOscillator() {
        DetailWindowRig r;
        EditOutput(r, 1);
        Prg_Out window(r.rig.state, r.pictures, r.Services());
        window.show();
        // The clicks alternate between the columns so that each has to change the key: 283 from
        // the opening, then 437, 283 and 437 again.
        Click(window.Control("os2L", 2));
        QCOMPARE(r.rig.state.program.SectionKey, 437);
        Click(window.Control("GrpL", 1));
        QCOMPARE(r.rig.state.program.SectionKey, 283);
        Click(window.Control("os2L", 0));
        QCOMPARE(r.rig.state.program.SectionKey, 437);
        QCOMPARE(r.sectionMenuPopups, 3);
        // Other captions do nothing.
        Click(window.Control("os2L", 10));
        Click(window.Control("TPl", 0));
        // A click on the background opens nothing here, unlike in Prg_Common and Prg_PitchEG,
        // where it opens the section menu.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(r.sectionMenuPopups, 3);
    }
};

QTEST_MAIN(PrgOutTest)
#include "prg_out_test.moc"
