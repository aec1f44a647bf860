// The Genetics window with the simulated instrument: picking parents, breeding, auditioning and
// writing kids, keeping them in the Top Offspring, renaming and copying kids and sending them to
// the program library.
#include "tools/ui/gene.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "support/program_bank_rig.h"
#include "support/quiet_keyboard_host.h"
#include "tools/genetics_breeding.h"

using namespace qorvane;

namespace {

// The keyboard note player of the main window, sending what it plays to the instrument.
struct PlayingHost : QuietKeyboardHost {
    // Holds a reference to the state, not a copy, so the state must outlive the host.
    explicit PlayingHost(AppState& s) : state(s) {}
    void SendShortMessage(int status, int data1, int data2) override {
        // The qualified name is needed: a plain SendShortMessage would find this three-argument
        // member first and the call would not compile.
        qorvane::SendShortMessage(state, status, data1, data2);
    }
    AppState& state;
};

// The base is built before the members, so the state exists when the host takes its reference, and
// the host is declared before the player that plays through it. Keep that order. The hook below
// captures `this`, so a rig must stay where it was built.
struct GeneticsRig : ProgramBankRig {
    GeneticsRig() : host(state), player(host) {
        // A key the window auditions goes to the player, from there to the host and so to the
        // instrument.
        state.hooks.KeyboardPlayerKeyDown = [this](CoreState&, int key) {
            player.KeyboardPlayerKeyDown(key);
        };
        // A fixed seed gives the breeding the same draws on each run.
        state.tools.genetics.Draw = MakeSeededUniformSource(11);
    }
    PlayingHost host;
    KeyboardPlayer player;
};

// Scrolls first, because the click is aimed in viewport coordinates and a row out of view would
// have its centre outside the viewport. The row must exist.
void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The row of the exclusion box grid that holds `box`.
int GridRow(QWidget* box) {
    // The box needs a parent widget. When the parent's layout is not a grid, the cast gives null
    // and the row stays -1.
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    int row = -1, column, rows, columns;
    if (grid) grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
    return row;
}

}  // namespace

// Each test builds its own rig before its window, so the window is destroyed first, while the
// state it works on still exists.
class GeneTest : public QObject {
    Q_OBJECT
  private slots:
    // A click on a parent is followed through its three effects: what is sent, what the instrument
    // then holds and which parent the state keeps.
    void aMommyClickAuditionsItThenTurnsEveryNoteOff() {
        GeneticsRig rig;
        GENE window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.PrList(0)->count(), 128);
        QCOMPARE(window.Kids()->count(), 0);
        // Drops whatever opening the window sent, so that the count below belongs to the click
        // alone.
        rig.transport.ClearSent();
        ClickRow(window.PrList(0), 6);
        const auto& sent = rig.transport.Sent();
        // One system exclusive message and 16 channel messages: 1 + 16 = 17.
        QCOMPARE(sent.size(), size_t(17));
        QCOMPARE(int(GetByte(sent[0], 5)), 0x40);
        // Controller 0x7B is All Notes Off, sent once on each MIDI channel, from 0xB0 0x7B 0 for
        // the first to 0xBF 0x7B 0 for the last.
        for (int ch = 0; ch < 16; ++ch) QVERIFY(sent[1 + ch] == MakeBytes({0xB0 + ch, 0x7B, 0}));
        rig.Pump();
        QVERIFY(rig.instrument.memory.currentProgram == rig.Ours(0, 6));
        QVERIFY(rig.state.tools.genetics.ParentPrograms[0] == rig.Ours(0, 6));
    }

    // With program 1 as mother and program 2 as father, the second method blends from one to the
    // other, so the first kid must still carry the mother's name.
    void aMorphRunFillsTheKidsAndTheBarReturnsToZero() {
        GeneticsRig rig;
        GENE window(rig.state);
        window.show();
        ClickRow(window.PrList(0), 1);
        ClickRow(window.PrList(1), 2);
        // The bar is back at zero when the click returns, so its peak has to be caught while the
        // run is going on. For 128 kids it is 127, as the values start at 0.
        int highest = 0;
        connect(window.PBar(), &QProgressBar::valueChanged, &window,
                [&](int value) { highest = std::max(highest, value); });
        QTest::mouseClick(window.GenR(1), Qt::LeftButton);
        QCOMPARE(window.Kids()->count(), 128);
        QCOMPARE(highest, 127);
        QCOMPARE(window.PBar()->value(), 0);
        QCOMPARE(window.Kids()->item(0)->text(),
                 QString::fromLatin1(GetProgramName(rig.Ours(0, 1)).c_str()));
    }

    void keptKidsAreNumberedAndClearingRestartsAtOne() {
        GeneticsRig rig;
        GENE window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This shortcut fills the kids without any parent being clicked. Kid 3 then bears the name
        // of program 3 of the first bank, which the first kept entry is compared with.
        window.MENUSHORT('m');
        QCOMPARE(window.Kids()->count(), 128);
        window.Kids()->setCurrentRow(3);
        QTest::mouseClick(window.SSPanel3(), Qt::LeftButton);
        QCOMPARE(window.TopList()->item(0)->text(),
                 QStringLiteral("001  ") + QString::fromLatin1(GetProgramName(rig.Ours(0, 3)).c_str()));
        // A drag of the selected kid dropped on the list keeps it too.
        window.Kids()->setCurrentRow(8);
        // The drag carries the row number as text under the program's own type, here "8", and the
        // kid's name as plain text. The events below keep a pointer to this object, so it must
        // outlive them.
        QMimeData data;
        data.setData(QString::fromLatin1(DraggedRecordsMimeType), QByteArray("8"));
        data.setText(window.Kids()->item(8)->text());
        QWidget* target = window.TopList()->viewport();
        // The drag is played by hand: an enter event, then the drop, both sent to the viewport,
        // which is where a scrolling list receives its drag events.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(window.TopList()->count(), 2);
        QVERIFY(window.TopList()->item(1)->text().startsWith(QStringLiteral("002  ")));
        window.MenuEntry(QStringLiteral("Top/Clear Top Offspring"))->trigger();
        QCOMPARE(window.TopList()->count(), 0);
        // Two entries had been kept, so a counter that clearing forgot would give 003 here. The
        // current kid is still row 8.
        QTest::mouseClick(window.SSPanel3(), Qt::LeftButton);
        QVERIFY(window.TopList()->item(0)->text().startsWith(QStringLiteral("001  ")));
    }

    void renameCopyAndTheLibraryCommands() {
        GeneticsRig rig;
        // Byte 111 decides which library list a program goes to. With n % 16, the 128 programs
        // spread evenly, 8 to a list: programs 7, 23, 39 and so on up to 119 share list 7. It is
        // set before the kids are made, so they carry it too.
        for (int n = 0; n < 128; ++n) SetByte(rig.Ours(0, n), 111, n % 16);
        GENE window(rig.state);
        window.show();
        window.MENUSHORT('m');
        window.MENUSHORT('n');
        QVERIFY(window.ReText()->isVisible());
        // The box opens with a proposed name of 16 characters, the full length of a name.
        QCOMPARE(window.ReText()->text(), QStringLiteral("INITIAL PROGRAM "));
        window.ReText()->setText(QStringLiteral("BRED"));
        QTest::mouseClick(window.OKText(), Qt::LeftButton);
        QVERIFY(window.ReText()->isHidden());
        // The test chose no row, yet kid 7 is renamed: the new name is padded and the kid's
        // three-digit number takes its last places, which keeps kids with one name apart.
        QCOMPARE(window.Kids()->item(7)->text(), QStringLiteral("BRED         007"));

        // Copying and sending to the library both work on the current kid, so the row is set
        // first.
        window.Kids()->setCurrentRow(7);
        window.MENUSHORT('c');
        QCOMPARE(QString::fromLatin1(GetProgramName(rig.state.clipboards.ProgramClipboard.items[0]).c_str()),
                 QStringLiteral("BRED         007"));
        window.MENUSHORT('v');  // nothing
        window.MENUSHORT('k');
        QCOMPARE(rig.state.library.program.ProgramLibrary[7].Count(), 1);
        window.MenuEntry(QStringLiteral("Kids/Send to Library /All kids"))->trigger();
        // List 7 already held kid 7 from the step before, and it too must count 8, not 9: sending
        // the same kid again adds no second entry.
        for (int c = 0; c < 16; ++c)
            QCOMPARE(rig.state.library.program.ProgramLibrary[c].Count(), 8);
    }

    void activationShowsAutoWriteAndRamSamplesAndSendsNothing() {
        GeneticsRig rig;
        // Bank 0, program 12 is shown as "A" and "012" in the caption.
        rig.state.selection.CurrentProgramPosition = {0, 12};
        GENE window(rig.state);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.AutoWrite()->text(), QStringLiteral("Auto write to Bn: A Pr: 012"));
        QVERIFY(window.AutoWrite()->isEnabled());
        QCOMPARE(rig.state.tools.genetics.GeneticsShownFlag, -1);

        // Another window comes first; meanwhile the option and the position change.
        QWidget other;
        // The window has to lose activation first, or activating it again would bring no event to
        // refresh it.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        rig.state.tools.genetics.RamSamplesFlag = 1;
        // In bank 4 the automatic write is not offered, while in bank 0 it was.
        rig.state.selection.CurrentProgramPosition = {4, 12};
        rig.transport.ClearSent();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.EXCLRR()->isChecked());
        QVERIFY(!window.AutoWrite()->isEnabled());
        QVERIFY(rig.transport.Sent().empty());
        // Ticking the box to match the option must not act like a user's click and change the
        // option itself.
        QCOMPARE(rig.state.tools.genetics.RamSamplesFlag, 1);
    }

    // Each method panel says what its run does; the oscillator boxes stand in two columns, the
    // caption beside the oscillator 2 box of each row.
    void theMethodPanelsAndOscillatorBoxesCarryTheirTips() {
        GeneticsRig rig;
        GENE window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const char* tips[] = {"Randomly mix parent parameters",
                              "Blend from mother to father",
                              "Randomly mix from range between parent parameters",
                              "Randomly mix from range between parent parameters",
                              "Randomly assign MFX system from Mommy to Kids",
                              "Randomly assign Arp system from Mommy to Kids"};
        // The third and fourth methods share one tip.
        for (int m = 0; m < 6; ++m) QCOMPARE(window.GenR(m)->toolTip(), QString(tips[m]));

        struct Pair {
            int osc1, osc2;
            const char* caption;
        };
        // The box numbers follow no single step: the first two pairs lie 12 apart (2 and 14, 13
        // and 25), the last two are neighbours.
        for (const Pair& p : {Pair{2, 14, "Osc Main Set"}, Pair{13, 25, "Osc Output"},
                              Pair{27, 28, "Osc Filter AG"}, Pair{29, 30, "Osc Samples"}}) {
            QCheckBox* one = window.EXCL(p.osc1);
            QCheckBox* two = window.EXCL(p.osc2);
            QCOMPARE(one->toolTip(), QStringLiteral("Osc 1"));
            QCOMPARE(two->toolTip(), QStringLiteral("Osc 2"));
            QVERIFY(one->text().isEmpty());
            QCOMPARE(two->text(), QString(p.caption));
            QCOMPARE(GridRow(one), GridRow(two));
            // Positions mean something only once the layout has run, hence the wait for the window
            // above.
            QVERIFY(one->x() < two->x());
        }
        QVERIFY(GridRow(window.EXCL(2)) != GridRow(window.EXCL(29)));  // both breed one section
        // A box that belongs to no oscillator pair carries its own caption and needs no tip.
        QCOMPARE(window.EXCL(0)->text(), QStringLiteral("Common"));
        QVERIFY(window.EXCL(0)->toolTip().isEmpty());
    }

    // Runs a mix and keeps two kids, so that the picture shows filled lists. It is saved just when
    // QORVANE_SCREENSHOTS names a folder.
    void screenshotAfterAMixRun() {
        GeneticsRig rig;
        GENE window(rig.state);
        window.resize(1000, 680);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ClickRow(window.PrList(0), 3);
        ClickRow(window.PrList(1), 20);
        QTest::mouseClick(window.GenR(0), Qt::LeftButton);
        window.Kids()->setCurrentRow(5);
        QTest::mouseClick(window.SSPanel3(), Qt::LeftButton);
        window.Kids()->setCurrentRow(17);
        QTest::mouseClick(window.SSPanel3(), Qt::LeftButton);
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) window.grab().save(dir + "/gene.png");
    }
};

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(GeneTest)
#include "gene_test.moc"
