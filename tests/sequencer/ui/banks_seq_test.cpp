// The Sequencer mode window with the real start-up wiring and the simulated instrument: the first
// switch to the mode, its menus, hiding instead of closing, the song control's solo and openers,
// a song received, found by name and edited, and a change made on the instrument.
#include "sequencer/ui/banks_seq.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/ui/system_wiring.h"
#include "combination/timbre_grid.h"
#include "combination/ui/cmb_mix.h"
#include "core/link/receive_dispatcher.h"
#include "core/model/name_tables.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_shell.h"
#include "program/ui/detail_window_rig.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "sequencer/song_select.h"
#include "sequencer/ui/song_sel.h"
#include "sequencer/ui/zodovovu_seq.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

constexpr int LevelRow = 1;  // the mixer row of the level (parameter 2)

Bytes NamedSong(const std::string& name, int level) {
    Bytes song = GetSpan(MakeDefaultSong(), 1, SongSectionsSize);
    PutSpan(song, 1, PadName(name));
    for (int t = 0; t < 16; ++t) SetByte(song, 129 + 28 * t + 5, level + t);
    return song;
}

// A shown window, or the shown mode window held inside the main window.
template <typename Window>
Window* Shown() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && !window->isHidden())
            return window;
    return nullptr;
}

// The program as it starts, joined to the instrument, switched to the sequencer mode.
struct SequencerRig {
    SequencerRig() {
        BuildProgramNameTables(rig.state.names);
        // As the model set-up does at start-up, once the wiring is in place.
        Hooks::Call(rig.state.hooks.BuildSequencerParameterList, rig.state);
        messages.Install(rig.state);
        Hooks::Call(rig.state.hooks.LoadSwitchPictures, rig.state);
        Hooks::Call(rig.state.hooks.LoadMainWindow, rig.state);
        // The mode window lives inside the main window (as on any run but the first, whose MIDI
        // set-up window would ask the instrument who it is).
        rig.state.settings.MidiSetupShownFlag = 1;
        Hooks::Call(rig.state.hooks.ShowMainWindow, rig.state);
        rig.state.hooks.ChangeMode(rig.state, ModeSequencer);
        rig.transport.ClearSent();
        window = Shown<BANKS_Seq>();
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    Bytes Change(int page, int parameter, int value) const {
        return BuildParameterChange(rig.state.model.SysExHeader, ModeSequencer, page, parameter,
                                    SplitParamValue(value));
    }
    ZodovoVU_Seq* Editor() const { return window->Editor(); }
    QTableWidget* Grid() const { return qobject_cast<QTableWidget*>(Editor()->Control("PrGrid")); }
    Slider* Track(int t) const { return qobject_cast<Slider*>(Editor()->Control("Slid", t)); }
    void ShowRow(int row) const {
        qobject_cast<QListWidget*>(Editor()->Control("MXGrid"))->setCurrentRow(row);
    }

    LinkRig rig;
    MessageRecorder messages;
    WindowShell windows{rig.state};
    SystemWiring wiring{rig.state, windows};
    BANKS_Seq* window = nullptr;
};

}  // namespace

class BanksSeqTest : public QObject {
    Q_OBJECT
  private slots:
    void theFirstSwitchShowsTheNewSongAndTheTransmitEntries() {
        SequencerRig r;
        QVERIFY(r.window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(r.window));
        QCOMPARE(r.window->windowTitle(), QStringLiteral("Sequencer Setup"));
        QCOMPARE(r.window->CurMltT()->Caption(), QStringLiteral("NEW SONG        "));
        QVERIFY(r.window->CurMltT()->isVisible());
        QCOMPARE(r.Grid()->rowCount(), 16);
        QCOMPARE(r.Grid()->item(15, 0)->text(), QStringLiteral("16"));
        QCOMPARE(r.Grid()->item(0, 6)->text(), QStringLiteral("100"));
        const QStringList groups{"ARPEGGIO SETTINGS",
                                 "ARPEGGIO A",
                                 "ARPEGGIO B",
                                 "COMMON PARAMETERS",
                                 "MASTER FX 1 PARAMETERS",
                                 "MASTER FX 1",
                                 "MASTER FX 2 PARAMETERS",
                                 "MASTER FX 2",
                                 "MFX ROUTING",
                                 "MASTER EQ",
                                 "IFX 1 PARAMETERS",
                                 "INSERT FX 1"};
        for (int k = 0; k < 12; ++k) {
            QAction* entry = r.window->MenuEntry(QStringLiteral("&Midi/&Transmit/Group %1").arg(k));
            QVERIFY(entry != nullptr);
            QCOMPARE(entry->text(), groups[k]);
            QVERIFY(entry->isEnabled());
        }
        for (int t = 1; t <= 16; ++t)
            QVERIFY(
                r.window->MenuEntry(QStringLiteral("&Midi/&Transmit/Channel/Channel %1").arg(t)));
        // Every row of the track grid is in view: none is cut off at the bottom.
        const QRect last = r.Grid()->visualItemRect(r.Grid()->item(15, 0));
        QVERIFY(last.bottom() <= r.Grid()->viewport()->height());
        QVERIFY(r.Sent().empty());
        SaveShot(r.window, QStringLiteral("banks_seq"));
    }

    void theTransmitEntriesAskForTheirGroups() {
        SequencerRig r;
        std::vector<std::pair<int, int>> asked;
        r.rig.state.hooks.ShowListTransmitWindow = [&](CoreState&, int flag, int first) {
            asked.emplace_back(flag, first);
        };
        for (const char* path :
             {"&Midi/&Transmit/Channel/Channel 16", "&Midi/&Transmit/All Parameters",
              "&Midi/&Transmit/Channel/All Channels", "&Midi/&Transmit/Group 9"})
            r.window->MenuEntry(QString::fromLatin1(path))->trigger();
        QCOMPARE(asked, (std::vector<std::pair<int, int>>{{0, 65}, {-1, 0}, {-1, 50}, {0, 9}}));
    }

    void exitAndClosingOnlyHideTheWindow() {
        SequencerRig r;
        QPointer<BANKS_Seq> window = r.window;
        r.Track(0)->SetValue(5);  // the first row: track 1's MIDI channel
        r.window->MenuEntry(QStringLiteral("&File/&Exit"))->trigger();
        QVERIFY(window && !window->isVisible());
        r.rig.state.hooks.ChangeMode(r.rig.state, ModeSequencer);
        QVERIFY(window->isVisible());
        window->close();
        QVERIFY(window && !window->isVisible());
        r.rig.state.hooks.ShowSequencerModeWindow(r.rig.state, ModeSequencer);
        QVERIFY(window->isVisible());
        QCOMPARE(r.Track(0)->Value(), 5);
    }

    // Ctrl+C and Ctrl+V have no command here; Ctrl+M shows the song's mixer.
    void shortcutKeys() {
        SequencerRig r;
        r.window->MENUSHORT('C');
        r.window->MENUSHORT('v');
        QVERIFY(r.Sent().empty());
        QVERIFY(Shown<Seq_Mix>() == nullptr);
        r.window->MENUSHORT('M');
        QVERIFY(Shown<Seq_Mix>() != nullptr);
    }

    void holdingASoloSilencesTheFifteenOtherTracks() {
        SequencerRig r;
        auto* solo = qobject_cast<SwitchImage*>(r.Editor()->Control("SoloS", 3));
        QTest::mousePress(solo, Qt::LeftButton, {}, QPoint(3, 3));
        std::vector<Bytes> silent, back;
        for (int t = 0; t < 16; ++t) {
            if (t == 3) continue;
            silent.push_back(r.Change(t + 1, 2, 0));
            back.push_back(r.Change(t + 1, 2, 100));
        }
        QCOMPARE(r.Sent(), silent);
        QTest::mouseRelease(solo, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(r.Sent(), back);
    }

    // "Select" opens Song Select with the current song's name; a search without data asks first
    // and, declined, sends nothing.
    void selectOpensSongSelect() {
        SequencerRig r;
        Click(r.Editor()->Control("Zones", 2));
        auto* select = Shown<Song_Sel>();
        QVERIFY(select != nullptr);
        QVERIFY(select->isModal());
        QCOMPARE(select->windowTitle(), QStringLiteral("Song Select"));
        QCOMPARE(select->Text1()->text(), QStringLiteral("NEW SONG"));
        r.messages.answers.push_back({0, -1});
        QTest::mouseClick(select->Command1(), Qt::LeftButton);
        QCOMPARE(r.messages.questions.size(), size_t{1});
        QVERIFY(r.Sent().empty());
        QVERIFY(select->Label2()->text().startsWith(QStringLiteral("Example:")));
        SaveShot(select, QStringLiteral("song_sel"));
        QTest::mouseClick(select->Command3(), Qt::LeftButton);
        QVERIFY(!select->isVisible());
    }

    // The whole road: the sequencer data received, a song found by name and kept, then edited.
    void aReceivedSongIsFoundKeptAndEdited() {
        SequencerRig r;
        r.rig.instrument.memory.AddSong(NamedSong("Groove 1", 60));
        r.rig.instrument.memory.AddSong(NamedSong("Groove 2", 80));
        r.window->MenuEntry(QStringLiteral("&Midi/&Receive Sequence Data"))->trigger();
        QCOMPARE(r.Sent(),
                 std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x18, 0x00, 0xF7})});
        r.rig.Pump();
        auto* select = Shown<Song_Sel>();
        QVERIFY(select != nullptr);
        select->Text1()->setText(QStringLiteral("Groove 2"));
        QTest::mouseClick(select->Command1(), Qt::LeftButton);
        QCOMPARE(select->Label2()->text(), QStringLiteral("Found: Groove 2        "));
        QTest::mouseClick(select->Command2(), Qt::LeftButton);
        QVERIFY(!select->isVisible());
        QVERIFY(r.messages.messages.empty());
        QCOMPARE(r.window->CurMltT()->Caption(), QStringLiteral("Groove 2        "));
        QCOMPARE(GetSpan(BuildSongRecord(r.rig.state), 1, SongSectionsSize),
                 NamedSong("Groove 2", 80));
        QCOMPARE(r.Grid()->item(4, 6)->text(), QStringLiteral("84"));
        QVERIFY(r.Sent().empty());

        r.ShowRow(LevelRow);
        QCOMPARE(r.Track(2)->Value(), 82);
        r.Track(2)->SetValue(70);
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.Change(3, 2, 70)});
        QCOMPARE(r.Grid()->item(2, 6)->text(), QStringLiteral("70"));
    }

    // Enter in the name box searches and only that: without data held it asks for them, the
    // search goes on with what arrives, and the window stays open (no button pressed too).
    void enterInTheNameBoxOnlySearches() {
        SequencerRig r;
        r.rig.instrument.memory.AddSong(NamedSong("Groove 1", 60));
        Click(r.Editor()->Control("Zones", 2));
        auto* select = Shown<Song_Sel>();
        QVERIFY(select != nullptr);
        select->Text1()->setText(QStringLiteral("NOPE ZZ"));
        QTest::keyClick(select->Text1(), Qt::Key_Return);
        QCOMPARE(r.messages.questions.size(), size_t{1});
        r.rig.Pump();
        QVERIFY(select->isVisible());
        QCOMPARE(r.messages.messages, std::vector<std::string>{"NOPE ZZ not found!"});
        QCOMPARE(select->Text1()->text(), QStringLiteral("NOPE ZZ"));
        QCOMPARE(r.Sent().size(), size_t{1});

        select->Text1()->setText(QStringLiteral("Groove 1"));
        QTest::keyClick(select->Text1(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(select->Label2()->text(), QStringLiteral("Found: Groove 1        "));
        QVERIFY(select->isVisible());
        QTest::mouseClick(select->Command3(), Qt::LeftButton);
    }

    void aChangeOnTheInstrumentMovesTheControlAndSendsNothing() {
        SequencerRig r;
        r.ShowRow(LevelRow);
        r.rig.instrument.ChangeSongParameter(5, 2, 33);
        r.rig.Pump();
        DrainParameterQueues(r.rig.state);
        QCOMPARE(r.Track(4)->Value(), 33);
        QCOMPARE(r.Grid()->item(4, 6)->text(), QStringLiteral("33"));
        QVERIFY(r.Sent().empty());
    }
};

QTEST_MAIN(BanksSeqTest)
#include "banks_seq_test.moc"
