// The Mixer window: strips, knobs and the shared bus and channel menus send their routing change,
// the loopback moves the controls without sending again, the chain's controls wait for the chain
// and the EQ shows the section of the mode. The song's variant sends on its own track pages.
#include "combination/ui/cmb_mix.h"

#include <QtTest>

#include "combination/combination_editor_control.h"
#include "core/link/effect_addressing.h"
#include "core/link/receive_dispatcher.h"
#include "core/model/value_formatters.h"
#include "core/ui/widgets/knob.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"
#include "support/song_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// The combination rig's edit, with a Mixer drawn as the combination control draws it.
struct MixRig {
    // Fills bank 0 with named programs, gives the timbres distinct values, then draws the window.
    // The tests quote these numbers, so changing a formula here means changing their expected
    // texts too.
    MixRig() {
        const char* names[] = {"Grand Piano", "Warm Strings", "Fretless",  "Brass Stab",
                               "Choir Aahs",  "Sync Lead",    "Bell Pad", "Kit Room"};
        for (int p = 0; p < 8; ++p) {
            Bytes& program = rig.state.EditorMemory.ProgramStore[0][static_cast<size_t>(p)];
            program.resize(444, '\0');
            PutSpan(program, 1, PadName(names[p]));
            // Category 2 * p: strip 1 plays program 1, whose category 2 is "Bell/Mallet" in the
            // list below.
            SetByte(program, rig.state.model.ProgramCategoryByte, p * 2);
        }
        const char* categories[] = {"Keyboard", "Organ", "Bell/Mallet", "Strings",
                                    "Vocal/Airy", "Brass", "Woodwind", "Guitar/Plucked",
                                    "Bass", "Synth Lead", "Slow Synth", "Fast Synth",
                                    "Motion Synth", "Drums", "Hits/Arpg", "SE/Others"};
        for (int c = 0; c < 16; ++c)
            rig.state.ProgramCategoryNames[static_cast<size_t>(c)] = categories[c];

        Bytes record = rig.Theirs();
        const CombinationSectionTable& sections = rig.state.model.CombinationSections;
        for (int t = 0; t < 8; ++t) {
            // Positions in a record count from 1, so at is one less than the start and at + 1 is
            // the timbre's first byte.
            const int at = sections.Timbre(t).start - 1;
            SetByte(record, at + 1, t);                          // program A00t
            SetByte(record, at + 2, 0);
            // Channels are stored from 0, so 2 shows as "Ch.3"; 0x10 lies past the sixteen
            // channels and shows as "GBL".
            SetByte(record, at + 3, t == 5 ? 0x10 : t);          // channel (5: global)
            SetByte(record, at + 6, 100 - t);                    // level
            SetByte(record, at + 12, 16 * t + 8);                // pan
            SetByte(record, at + 13, 10 * t);                    // sends
            SetByte(record, at + 14, 127 - 10 * t);
            // Strips 0, 3 and 6 get 2 (IFX1), strip 4 gets 11 (outputs 1/2), and the rest get 1
            // (L/R). Neighbours 2 and 3 therefore start on different routes.
            SetByte(record, at + 17, t % 3 == 0 ? 2 : t == 4 ? 11 : 1);  // IFX 1, 1/2 or L/R
        }
        const int ifx = sections.insertFx[0].start - 1;
        PutSpan(record, ifx + 21, MakeBytes({64, 0, 20, 40}));  // pan, L/R, sends
        SetByte(record, sections.masterFx1.start + 16, 3);
        SetByte(record, sections.masterFx2.start + 16, 5);
        PutSpan(record, sections.masterEffectCommon.start, MakeBytes({100, 90, 0x08, 70}));
        // Gains are signed bytes in half decibels: 250 - 256 = -6, which shows as -3.0 dB.
        PutSpan(record, sections.masterEq.start, MakeBytes({250, 0, 0, 0, 97, 0, 95}));
        rig.EditCombination(record);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CombinationEditorControl(rig.state).UpdateCmb_Mixer();
        // Drops whatever the setup sent, so a test sees just the messages of its own steps.
        Sent();
    }
    // Reads and empties the transport in one go. Each comparison therefore covers what was sent
    // since the previous call, and a bare call discards it.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    // An index of -1 stands for a control that has no row number, such as "PQ" or "iChainLev".
    QString Text(const char* name, int index = -1) { return TextOf(window.Control(name, index)); }
    // The cast gives null for a control of another class, so the name passed must belong to a
    // knob.
    Knob* KnobOf(const char* name, int index = -1) {
        return qobject_cast<Knob*>(window.Control(name, index));
    }
    Slider* SliderOf(const char* name, int index = -1) {
        return qobject_cast<Slider*>(window.Control(name, index));
    }

    // The order of the members matters: they are built from the top down and destroyed from the
    // bottom up. The rig comes first because the menus and the window work on its state, and so
    // outlives them.
    CombinationEditRig rig;
    Pictures pictures;
    // The comma expression loads the pictures while the members are being initialised, before the
    // window below is constructed. In the constructor's body it would run after the window was
    // built.
    bool picturesLoaded = (pictures.LoadSwitchPictures(), true);
    QuietHost host;
    KeyboardPlayer player{host};
    MENUS menus{rig.state, player};
    // The lambda captures this, so a MixRig must stay where it was built; a copy's window would
    // still ask the first rig for its menus.
    Cmb_Mix window{rig.state, pictures, [this] { return &menus; }};
};

}  // namespace

// Qt Test runs the private slots as separate tests. Each builds its own rig, so no edit carries
// over from one to the next.
class CmbMixTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCombinationAsADesk() {
        MixRig r;
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Combination Mixer"));
        // Strip 3 was given 100 - 3 = 97; the label and the fader must agree on it.
        QCOMPARE(r.Text("iLev", 3), QStringLiteral("97"));
        QCOMPARE(r.Text("iInst", 1).trimmed(), QStringLiteral("Warm Strings"));
        QCOMPARE(r.Text("PartCat", 1), QStringLiteral("Bell/Mallet"));
        QCOMPARE(r.SliderOf("iLevVs", 3)->Value(), 97);
        QCOMPARE(r.Text("iBus", 3), QStringLiteral("IFX1"));
        QCOMPARE(r.Text("PartCh", 2), QStringLiteral("Ch.3"));
        QCOMPARE(r.Text("PartCh", 5), QStringLiteral("GBL"));
        QCOMPARE(r.Text("PartBn", 7), QStringLiteral("A007"));
        QVERIFY(!r.Text("iIFX", 0).isEmpty());
        // The EQ of the mode: 250 is -6 half decibels, 97 the highest mid frequency, 95 Q 10.
        QCOMPARE(r.Text("PGain", 0), QStringLiteral("-3.0 dB "));
        // The slider holds the raw half decibels, while its text shows them halved.
        QCOMPARE(r.SliderOf("KGain", 0)->Value(), -6);
        QCOMPARE(r.Text("PFrq", 1), QStringLiteral("10000 Hz "));
        QCOMPARE(r.Text("PQ"), QStringLiteral("10"));
        QVERIFY(r.Sent().empty());
        SaveShot(r.window.Desk(), QStringLiteral("cmb_mix"));
    }

    void theSharedMenusSendBusAndChannel() {
        MixRig r;
        Click(r.window.Control("iBus", 3));  // pops mnuMixOut with the strip in its tag
        Choose(r.menus, PopupMenuKind::MixOut, 11);  // "OUT 1 / 2"
        // Strips count from 0 and pages from 1, so strip 3 sends on page 4; parameter 40 is the
        // bus.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(4, 40, 11)}));
        QCOMPARE(r.Text("iBus", 3), QStringLiteral("1/2"));
        const BusRoute& route = r.window.Route(3);
        QVERIFY(route.markerY[0] < route.markerY[1]);  // outputs 1 and 2 both marked
        // With two outputs marked, the line down from the strip ends at the far edge of the second
        // marker.
        QCOMPARE(route.dropEndY, route.markerY[1] + RouteMarkerSize);
        QVERIFY(r.window.Route(2).dropEndY != route.dropEndY);  // the others stay

        Click(r.window.Control("PartCh", 0));
        Choose(r.menus, PopupMenuKind::MixCh, 16);  // "Global Chn"
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(1, 4, 16)}));
        QCOMPARE(r.Text("PartCh", 0), QStringLiteral("GBL"));
        // Chosen without a new click: the menu still belongs to strip 0 from the click above.
        // Value 9 shows as "Ch.10".
        Choose(r.menus, PopupMenuKind::MixCh, 9);
        QCOMPARE(r.Text("PartCh", 0), QStringLiteral("Ch.10"));
    }

    // A knob turned sends once; the loopback moves it and its text without another message.
    void knobsAndFadersSendOnce() {
        MixRig r;
        // The new values differ from those the rig set (this pan was 16 * 1 + 8 = 24), because a
        // control set to the value it already has may report no change.
        r.KnobOf("iPanKn", 1)->SetValue(1);
        r.SliderOf("iLevVs", 6)->SetValue(12);
        r.KnobOf("iSendI1Kn", 0)->SetValue(77);
        r.KnobOf("iReturnKn", 1)->SetValue(5);
        // Exactly four messages in the order of the edits. A control that sent again when its own
        // change came back would make the list longer.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(2, 1, 1), r.rig.Change(7, 2, 12),
                                               r.rig.Change(12, 4, 77), r.rig.Change(14, 5, 5)}));
        QCOMPARE(r.Text("iPan", 1), QString::fromStdString(FormatPanValue(1)));
        QCOMPARE(r.Text("iLev", 6), QStringLiteral("12"));
        QCOMPARE(r.Text("iSendI1", 0), QStringLiteral("77"));
        QCOMPARE(r.Text("iReturn", 1), QStringLiteral("5"));

        // From the instrument: the knob follows, nothing goes back.
        r.rig.instrument.ChangeCombinationParameter(3, 41, 90);
        // Pump brings the message over, and draining the queues applies it to the window; the
        // control is read only after both. Page 3 is strip 2.
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(r.KnobOf("iSend1Kn", 2)->Value(), 90);
        QCOMPARE(r.Text("iSend1", 2), QStringLiteral("90"));
        QVERIFY(r.Sent().empty());
    }

    void chainControlsWaitForTheChain() {
        MixRig r;
        // Switching the chain off sends a message of its own, which the next line discards so the
        // silence below can be checked.
        SendMasterEffectParameter(r.rig.state, 6, 0);  // chain off
        r.Sent();
        Knob* level = r.KnobOf("iChainLevKn");
        // Picks whichever of 40 and 41 is not the present value, so the knob really moves and the
        // missing message is due to the chain being off.
        level->SetValue(level->Value() == 40 ? 41 : 40);
        r.SliderOf("iChainSigSv")->SetValue(2);
        Click(r.window.Control("iChainP"));
        QVERIFY(r.Sent().empty());

        Click(r.window.Control("ParCH"));
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(14, 6, 1)}));
        QVERIFY(r.window.ChainShown());
        // The same knob now sends. 64 is neither 40 nor 41, so it is a change wherever the knob
        // was left.
        level->SetValue(64);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(14, 9, 64)}));
        QCOMPARE(r.Text("iChainLev"), QStringLiteral("64"));

        // The insert chain switch has nothing to send in an edit mode.
        Click(r.window.Control("ParChJ", 0));
        QVERIFY(r.Sent().empty());
    }

    void eqSlidersSendTheirParameter() {
        MixRig r;
        r.SliderOf("KFrq", 2)->SetValue(100);
        // -4 half decibels show as -2.0 dB; negative gains are set on the slider as they are,
        // without the byte form.
        r.SliderOf("KGain", 1)->SetValue(-4);
        QCOMPARE(r.Sent().size(), size_t(2));
        QCOMPARE(r.Text("PFrq", 2), QStringLiteral("10500 Hz "));
        QCOMPARE(r.Text("PGain", 1), QStringLiteral("-2.0 dB "));
    }

    // The song's Mixer: sixteen strips, each with its own route, sending on the track's page.
    void theSongMixerSendsOnTrackPages() {
        SongEditRig rig;
        Pictures pictures;
        pictures.LoadSwitchPictures();
        // This test pops up no menu, so the window is given a provider that returns null; the bus
        // is set by its slider instead.
        Seq_Mix window(rig.state, pictures, [] { return nullptr; });
        QCOMPARE(window.windowTitle(), QStringLiteral("Sequencer Mixer"));
        window.show();
        UpdateSeq_Mixer(rig.state);
        rig.transport.ClearSent();
        QCOMPARE(window.Parts(), 16);
        QCOMPARE(TextOf(window.Control("PartTr", 15)), QStringLiteral("Track 16"));
        // The drop ends are noted after the first drawing, so the loop below can tell that only
        // the edited track's route moved.
        std::vector<int> before;
        for (int t = 0; t < 16; ++t) before.push_back(window.Route(t).dropEndY);

        // Track 3 sends on page 4. Bus value 9 shows as output "3".
        qobject_cast<Slider*>(window.Control("iBushs", 3))->SetValue(9);
        QCOMPARE(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(4, 40, 9)}));
        QCOMPARE(TextOf(window.Control("iBus", 3)), QStringLiteral("3"));
        for (int t = 0; t < 16; ++t)
            if (t != 3) QCOMPARE(window.Route(t).dropEndY, before[static_cast<size_t>(t)]);
        QVERIFY(window.Route(3).dropEndY != before[3]);
        rig.transport.ClearSent();
        // The last track, 15, checks the upper end of the page range: page 16.
        qobject_cast<Knob*>(window.Control("iPanKn", 15))->SetValue(10);
        QCOMPARE(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(16, 1, 10)}));
        SaveShot(window.Desk(), QStringLiteral("seq_mix"));
    }
};

// Supplies main. The .moc file included below is needed because a class with Q_OBJECT is declared
// in a .cpp file.
QTEST_MAIN(CmbMixTest)
#include "cmb_mix_test.moc"
