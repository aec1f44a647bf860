// The Snapshots window: its grid follows the list, the first close only hides it, function
// keys take and show snapshots only in the program modes, and the rename box keeps its typing.
#include "tools/ui/snap.h"

#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "core/global/clipboards.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/key_router.h"
#include "core/ui/window_shell.h"
#include "support/program_bank_rig.h"
#include "support/quiet_keyboard_host.h"
#include "tools/snapshots.h"

using namespace qorvane;

// Named, not anonymous: the test class's rig holds the host, and a class that the other test files
// joined into its unit see must hold no type of this file's alone.
namespace snap_test {

// A keyboard player host that hands the function keys to the hooks, as the main window does,
// and records the notes it plays.
struct SnapHost : QuietKeyboardHost {
    // The host reads the mode and calls the hooks through this reference, so changes a test makes
    // to the state take effect at once.
    explicit SnapHost(AppState& s) : state(s) {}
    // Just the status byte is kept, which is enough to tell whether anything was played at all.
    void SendShortMessage(int status, int, int) override { notes.push_back(status); }
    void TakeSnapshot() override { Hooks::Call(state.hooks.TakeSnapshot, state); }
    void ShowSnapshots() override { Hooks::Call(state.hooks.ShowSnapshotsWindow, state); }
    void MenuShort(int windowId, int key) override { KeyRouter::MenuShort(windowId, key); }
    int CurrentMode() override { return state.CurrentMode; }
    AppState& state;
    std::vector<int> notes;
};

}  // namespace snap_test

namespace {

// The loaded window, shown or hidden, or null. A closed one can stay among the top-level widgets
// until its deferred delete runs, so those marked "unloaded" are passed over.
SNAP* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<SNAP*>(w); s && !s->property("unloaded").toBool()) return s;
    return nullptr;
}

// A missing cell reads as an empty string, so a comparison fails with a message instead of
// crashing on a null item.
QString Cell(SNAP* w, int row, int column) {
    QTableWidgetItem* item = w->SnGrid->item(row, column);
    return item ? item->text() : QString();
}

// Deferred deletes wait for the event loop, which a running test does not return to, so they are
// carried out here.
void FinishClosing() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// The rig joins the snapshot window, its state and the key handling, and its helpers act through
// the same hooks that the program calls.
class SnapTest : public QObject {
    Q_OBJECT

    struct Rig {
        Rig() {
            // Puts the window's hooks into the state; Snap and Open below depend on them. The beep
            // is replaced by nothing to keep the tests quiet.
            InstallSnapshotsWindow(bank.state, shell);
            bank.state.CurrentMode = ModeProgramEdit;
            bank.state.hooks.Beep = [](CoreState&) {};
        }
        // The hide-on-close flag is cleared first, as otherwise close() might only hide the
        // window. The deletion is then finished here, while the shell and the state still exist,
        // because the members go after this body.
        ~Rig() {
            if (SNAP* w = Window()) {
                s().tools.snapshots.SnapshotsWindowHideOnClose = 0;
                w->close();
            }
            FinishClosing();
        }
        AppState& s() { return bank.state; }
        // A snapshot takes its name from the edit buffer, so the padded name is written there
        // before the hook runs.
        void Snap(const std::string& name) {
            s().program.EditBuffer[SlotName] = PadName(name);
            Hooks::Call(s().hooks.TakeSnapshot, s());
        }
        SNAP* Open() {
            Hooks::Call(s().hooks.ShowSnapshotsWindow, s());
            return Window();
        }
        // The order matters: shell and host refer to the bank's state, the player to the host and
        // the router to the player. Each is built after what it uses and destroyed before it.
        ProgramBankRig bank;
        WindowShell shell{bank.state};
        snap_test::SnapHost host{bank.state};
        KeyboardPlayer player{host};
        KeyRouter router{player};
    };

  private slots:
    void aSnapshotTakenWhileOpenShowsDashesUntilTheNextRefill() {
        Rig r;
        r.Snap("One");
        r.Snap("Two");
        SNAP* w = r.Open();
        QVERIFY(w);
        QCOMPARE(w->SnGrid->rowCount(), 2);
        QCOMPARE(Cell(w, 0, 0), QStringLiteral("0"));
        // The newest snapshot comes first, so "Two" stands above "One".
        QCOMPARE(Cell(w, 0, 1), QStringLiteral("Two             "));

        // With the window open, the new row goes on top with dashes and the rows below keep their
        // numbers: "Two" is now in row 1 but still shows 0.
        r.Snap("Three");
        QCOMPARE(w->SnGrid->rowCount(), 3);
        QCOMPARE(Cell(w, 0, 0), QStringLiteral("---"));
        QCOMPARE(Cell(w, 0, 1), QStringLiteral("Three           "));
        QCOMPARE(Cell(w, 1, 0), QStringLiteral("0"));

        // The clipboard is filled directly, so the paste has something to bring in.
        CopyProgramToClipboard(r.s(), r.bank.Ours(0, 3), 0);
        w->MENUSHORT('V');  // a paste refills
        QCOMPARE(w->SnGrid->rowCount(), 4);
        for (int row = 0; row < 4; ++row) QCOMPARE(Cell(w, row, 0), QString::number(row));
        // "Three" has moved from row 0 to row 1, because the pasted program went in above it. The
        // numbers now match the rows again.
        QCOMPARE(Cell(w, 1, 1), QStringLiteral("Three           "));
    }

    void theFirstCloseHidesALaterOneUnloadsAndReopeningRefills() {
        Rig r;
        r.Snap("One");
        SNAP* w = r.Open();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(Window(), w);  // hidden, still loaded

        // Opening again shows the same object, since the first close did no more than hide it.
        QCOMPARE(r.Open(), w);
        w->close();
        // The second close unloads the window, and its deletion has to be carried out before the
        // lookup can find nothing.
        FinishClosing();
        QCOMPARE(Window(), nullptr);

        // Taken while no window exists: the snapshots live in the state, and the new window fills
        // itself from there, numbered without dashes.
        r.Snap("Two");
        r.Snap("Three");
        SNAP* again = r.Open();
        QVERIFY(again);
        QCOMPARE(again->SnGrid->rowCount(), 3);
        QCOMPARE(Cell(again, 0, 0), QStringLiteral("0"));
        QCOMPARE(Cell(again, 0, 1), QStringLiteral("Three           "));
        QCOMPARE(Cell(again, 2, 1), QStringLiteral("One             "));
    }

    void functionKeysActOnlyInTheProgramModes() {
        Rig r;
        SNAP* w = r.Open();
        r.s().CurrentMode = ModeCombinationEdit;
        // Hidden first, so that its visibility tells whether F8 showed it.
        w->hide();
        QTest::keyClick(w, Qt::Key_F7);
        QTest::keyClick(w, Qt::Key_F8);
        QVERIFY(r.s().tools.snapshots.SnapshotList.empty());
        QVERIFY(!w->isVisible());

        r.s().CurrentMode = ModeProgramPlay;
        // F7 takes a snapshot and F8 shows the window; the mode is the one thing changed since the
        // keys did nothing above.
        QTest::keyClick(w, Qt::Key_F7);
        QTest::keyClick(w, Qt::Key_F8);
        QCOMPARE(r.s().tools.snapshots.SnapshotList.size(), size_t(1));
        QVERIFY(w->isVisible());
        QCOMPARE(w->SnGrid->rowCount(), 1);
    }

    void theRenameBoxKeepsItsTypingAndCommitsOnEnterOrLeaving() {
        Rig r;
        r.Snap("One");
        r.Snap("Two");
        SNAP* w = r.Open();
        // Row 1 is the older snapshot, "One".
        w->SnGrid->setCurrentCell(1, 1);
        w->MENUSHORT('N');
        QVERIFY(w->RenText->isVisible());
        QCOMPARE(w->RenText->text(), QStringLiteral("One             "));
        w->RenText->clear();
        QTest::keyClicks(w->RenText, QStringLiteral("zx"));
        QCOMPARE(w->RenText->text(), QStringLiteral("zx"));
        // The typed letters stayed in the box and none was played as a note.
        QVERIFY(r.host.notes.empty());
        QTest::keyClick(w->RenText, Qt::Key_Return);
        QVERIFY(!w->RenText->isVisible());
        // The committed name is padded to 16 characters, here two letters and 14 spaces, in the
        // grid and the list alike.
        QCOMPARE(Cell(w, 1, 1), QStringLiteral("zx              "));
        QCOMPARE(SnapshotName(r.s(), 1), std::string("zx              "));

        // Leaving the box commits too.
        w->SnGrid->setCurrentCell(0, 1);
        w->StartRename();
        w->RenText->setText(QStringLiteral("A name far too long to keep"));
        w->SnGrid->setFocus();
        // Emitted by hand, so that the commit does not depend on the window really having the
        // focus. The 27 characters are cut to the first 16, which end at the "l" of "long".
        emit w->RenText->editingFinished();
        QCOMPARE(Cell(w, 0, 1), QStringLiteral("A name far too l"));
        QCOMPARE(SnapshotName(r.s(), 0), std::string("A name far too l"));

        // Names are one byte a character, as the instrument keeps them.
        w->StartRename();
        w->RenText->setText(QStringLiteral("Caf\u00e9"));
        emit w->RenText->editingFinished();
        // The accented letter must become the single byte 0xE9; as UTF-8 it would take two. Four
        // characters and 12 spaces make 16.
        QCOMPARE(SnapshotName(r.s(), 0), std::string("Caf\xe9            "));
        QCOMPARE(Cell(w, 0, 1), QStringLiteral("Caf\u00e9            "));
    }

    void aClickAuditionsOnlyWithAutoAudition() {
        Rig r;
        r.Snap("One");
        r.Snap("Two");
        SNAP* w = r.Open();
        r.bank.transport.ClearSent();
        w->SnGrid->setCurrentCell(1, 0);
        // The audition box has not been touched, so it is on from the start, and the click sends
        // snapshot 1 to the instrument.
        w->GridClicked(1);
        r.bank.Pump();
        QCOMPARE(r.bank.instrument.memory.currentProgram, r.s().tools.snapshots.SnapshotList[1]);

        w->AutoAudition->setChecked(false);
        r.bank.transport.ClearSent();
        w->GridClicked(1);
        // With the box cleared, the same click sends nothing.
        QVERIFY(r.bank.transport.Sent().empty());

        // The edit menu offers what can be done.
        w->UpdateEditMenu();
        QVERIFY(w->CopyEntry->isEnabled());
        QVERIFY(!w->PasteEntry->isEnabled());
        w->MENUSHORT('V');  // nothing to paste
        QCOMPARE(w->SnGrid->rowCount(), 2);
        w->ClearSnaps();
        // The entries are refreshed by this call, so it is repeated after the list is emptied;
        // with no snapshot left there is nothing to copy.
        w->UpdateEditMenu();
        QVERIFY(!w->CopyEntry->isEnabled());
        QVERIFY(r.s().tools.snapshots.SnapshotList.empty());
    }

    void screenshot() {
        Rig r;
        for (const char* name : {"Warm Pad", "Warm Pad bright", "Pad + slow LFO", "Pad wide"})
            r.Snap(name);
        SNAP* w = r.Open();
        // Taken after the window opened, so the picture also shows a row with dashes.
        r.Snap("Pad final");
        w->SnGrid->setCurrentCell(2, 1);
        w->resize(260, 300);
        // Lets the resize and the new row take effect before the window is grabbed.
        QCoreApplication::processEvents();
        QCOMPARE(Cell(w, 0, 0), QStringLiteral("---"));
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) w->grab().save(dir + "/snap.png");
    }
};

QTEST_MAIN(SnapTest)
#include "snap_test.moc"
