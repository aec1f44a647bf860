/*
 * Drives the multisample selector window against the simulated instrument: picking from its list,
 * jumping by category, loading names, and hiding. What it edits is set beforehand in
 * MultisampleSelectorTarget, and a pick goes out as parameter changes that also update the
 * editor's own record. The last test uses the section edit menu that this window owns, opened from
 * two other windows. Sent() hands over what was sent since it was last called, so some calls just
 * discard earlier messages, and Pump() lets the instrument process what it received before
 * Theirs() is compared.
 */
#include "program/ui/a_snd_voice.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTimer>

#include "core/model/initial_records.h"
#include "core/ui/widgets/panel_3d.h"
#include "detail_window_rig.h"
#include "program/ui/prg_common.h"
#include "program/ui/prg_out.h"
#include "support/file_dialog_answers.h"
#include "support/temp_folder.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Returns the row of the first item with exactly this text, or -1 when there is none, so callers
// check the row before using it.
int RowOf(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.front());
}

// Looks at the menu's own entries, not inside submenus, and returns null when no text matches.
// Callers use the result directly, so a renamed entry would crash the test instead of failing a
// comparison.
QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class ASndVoiceTest : public QObject {
    Q_OBJECT
  private slots:
    void picksAMultisampleOfTheBankShown() {
        DetailWindowRig r;
        A_Snd_Voice selector(r.rig.state);
        // The target is set before the window is shown because the title is made from it.
        r.rig.state.program.MultisampleSelectorTarget = {15, 6};
        selector.resize(820, 480);
        selector.show();
        QCOMPARE(selector.windowTitle(), QStringLiteral("Oscillator 2 Multisound [LOW]"));
        QCOMPARE(selector.List()->count(), 425);
        QCOMPARE(selector.List()->item(0)->text(), QStringLiteral("000 A.Piano"));
        QVERIFY(selector.Button(5)->isVisible());  // the DU's "EX"

        // The click goes to the viewport, since that is the widget that receives mouse events in a
        // Qt item view.
        QTest::mouseClick(selector.List()->viewport(), Qt::LeftButton, {},
                          selector.List()->visualItemRect(selector.List()->item(21)).center());
        // A pick sends two changes: the bank at the parameter before the target, then the
        // multisample number at the target itself.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(15, 5, 0), r.rig.Change(15, 6, 21)}));
        // Oscillator 2's fields lie 154 bytes after oscillator 1's, so the low byte of its low
        // multisample is at 140 + 154 = 294.
        QCOMPARE(GetByte(r.rig.Ours(), 294), 21);
        QCOMPARE(selector.Desc()->Caption(), selector.List()->item(21)->text() + " ");
        SaveShot(&selector, QStringLiteral("a_snd_voice"));

        // Shown again while open, for oscillator 1's high multisample: named for it, and the
        // multisample chosen for oscillator 2 no longer shown.
        r.rig.state.program.MultisampleSelectorTarget = {2, 1};
        // ShowMe has to read the target again although the window is already visible.
        selector.ShowMe();
        QCOMPARE(selector.windowTitle(), QStringLiteral("Oscillator 1 Multisound [HIGH]"));
        QVERIFY(selector.Desc()->Caption().isEmpty());
        r.rig.state.program.MultisampleSelectorTarget = {15, 6};
        selector.ShowMe();

        // Alphabetically the number comes from the brackets.
        Entry(selector.SortMenu(), QStringLiteral("Sort A - Z"))->trigger();
        QVERIFY(selector.Alphabetical());
        QVERIFY(Entry(selector.SortMenu(), QStringLiteral("Sort A - Z"))->isChecked());
        // In this order the row says nothing about the number, so the entry is looked up by its
        // text and 123 is what must be sent.
        const int row = RowOf(selector.List(), QStringLiteral("String Ens. [123 ]"));
        QVERIFY(row >= 0);
        selector.PickRow(row);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(15, 5, 0), r.rig.Change(15, 6, 123)}));

        // "RAM" sends bank value 1; names of numbers without a text pick their number.
        r.rig.state.program.MultisampleSelectorTarget = {2, 1};
        // Changing the bank also returns the list to number order, which is why row 45 is number
        // 45 below.
        selector.BankButtonClicked(1);
        QVERIFY(!selector.Alphabetical());
        QCOMPARE(selector.List()->item(45)->text(), QStringLiteral("045"));
        selector.PickRow(45);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(2, 0, 1), r.rig.Change(2, 1, 45)}));

        // The DU's "EX" bank sends bank value 127.
        selector.BankButtonClicked(5);
        QCOMPARE(selector.List()->count(), 45);
        selector.PickRow(2);
        QCOMPARE(r.Sent(), (std::vector<Bytes>{r.rig.Change(2, 0, 127), r.rig.Change(2, 1, 2)}));

        // Nothing is picked while a refresh runs.
        r.rig.state.RefreshInProgress = true;
        // The flag marks changes made while the windows are being filled; a pick at that moment
        // must not be sent as an edit.
        selector.PickRow(3);
        r.rig.state.RefreshInProgress = false;
        QVERIFY(r.Sent().empty());
    }

    void instrumentJumpsWorkOnTheRomBankOnly() {
        DetailWindowRig r;
        A_Snd_Voice selector(r.rig.state);
        // The width decides how many entries fit in a row, and the top index expected below
        // depends on it.
        selector.resize(820, 480);
        selector.show();
        QVERIFY(selector.Button(4)->isEnabled());
        // These are the banks other than ROM reached in this test; the jump button has to go off
        // for each and come back for bank 0.
        for (int b : {1, 2, 5}) {
            selector.BankButtonClicked(b);
            QVERIFY(!selector.Button(4)->isEnabled());
            selector.SortMenu()->hide();
        }
        selector.BankButtonClicked(0);
        QVERIFY(selector.Button(4)->isEnabled());

        Entry(selector.SortMenu(), QStringLiteral("Sort A - Z"))->trigger();
        // Four entries a row: the row of the category's first multisample comes to the top.
        QCOMPARE(selector.InstMenu()->actions().at(12)->text(), QStringLiteral("Syn Pad"));
        selector.InstMenu()->actions().at(12)->trigger();
        // A jump leaves the alphabetical order, as the positions it scrolls to are those of the
        // number order.
        QVERIFY(!selector.Alphabetical());
        // With four entries a row, 208 starts the row after 52 full ones, so the category's first
        // multisample is one of 208 to 211.
        QCOMPARE(selector.TopIndex(), 208);
        selector.InstMenu()->actions().at(0)->trigger();
        QCOMPARE(selector.TopIndex(), 0);
    }

    void aNamesFileFillsTheRamBank() {
        DetailWindowRig r;
        TempFolder folder;
        // The working folder is a temporary one, so the names file written below does not land in
        // a real data folder.
        r.rig.state.ProgramFolder = folder.path();
        folder.Put("mine.txt", "Warm Saw\nGlass Bell\n");
        A_Snd_Voice selector(r.rig.state);
        selector.show();
        selector.BankButtonClicked(1);
        // The answer is queued before the click, because the file dialog opens and waits inside
        // it.
        AnswerFileDialogs({QString::fromStdString(folder.File("mine.txt"))});
        selector.BankButtonClicked(3);
        // Lines are numbered from 0, so the second line of the file names multisample 001.
        QCOMPARE(selector.List()->item(1)->text(), QStringLiteral("001 Glass Bell"));
        // The names are also kept in the program folder under a fixed file name, whatever the
        // chosen file was called.
        QVERIFY(folder.Exists("mltsampl.txt"));
    }

    void hidesItselfForADrumProgram() {
        DetailWindowRig r;
        A_Snd_Voice selector(r.rig.state);
        selector.show();
        // Page 0, parameter 1 is the oscillator mode: 2 is DRUM, and 1 below is DOUBLE, for which
        // the window may be shown again.
        SendProgramParameter(r.rig.state, ModeProgramEdit, 0, 1, 2);  // DRUM hides it
        QVERIFY(!selector.isVisible());
        selector.show();  // shown for a DRUM program, it hides at once
        QVERIFY(!selector.isVisible());
        SendProgramParameter(r.rig.state, ModeProgramEdit, 0, 1, 1);
        selector.show();
        QVERIFY(selector.isVisible());
        QTest::keyClick(&selector, Qt::Key_Escape);
        QVERIFY(!selector.isVisible());
        selector.show();
        selector.close();  // closing only hides it
        QCOMPARE(r.rig.state.shell.KeepLoadedFlags.A_Snd_Voice, 1);
    }

    // The section edit menu, opened from the Output Mix and Common windows.
    void copyPasteCompareAndInitializeASection() {
        DetailWindowRig r;
        Bytes program = r.rig.Theirs();
        // These positions lie in the two output sections, bytes 283 to 288 and 437 to 442. The
        // formula gives 20 at 287 and 441, and 21 at 288 and 442.
        for (int at : {287, 288, 441, 442}) SetByte(program, at, 20 + at % 7);
        r.rig.EditProgram(program);
        A_Snd_Voice selector(r.rig.state);
        // Connects the other windows to this selector's menu. The selector is captured by
        // reference, so it is declared before them and outlives them.
        r.sectionMenu = [&](QPoint pos) { selector.PopupSectionEditMenu(pos); };
        Prg_Out output(r.rig.state, r.pictures, r.Services());
        output.show();
        // Discards what was sent up to here, so the message count after the paste covers the paste
        // alone.
        r.Sent();
        QAction* compare = selector.EditMenu()->actions().at(0);
        QAction* copy = selector.EditMenu()->actions().at(1);
        QAction* paste = selector.EditMenu()->actions().at(2);
        QAction* initialize = selector.EditMenu()->actions().at(4);
        QCOMPARE(initialize->text(), QStringLiteral("Initialize"));

        // Copy oscillator 1's output, paste it into oscillator 2's.
        const Bytes before = r.rig.Ours();
        // Clicking a section's label opens the menu and makes that section the one its commands
        // act on, so it comes before the trigger.
        Click(output.Control("GrpL", 1));
        QVERIFY(selector.EditMenu()->isVisible());
        QVERIFY(!paste->isEnabled());
        copy->trigger();
        Click(output.Control("os2L", 0));
        QVERIFY(paste->isEnabled());
        paste->trigger();
        Bytes expected = before;
        // Oscillator 2's output section starts at 283 + 154 = 437 and is six bytes long; nothing
        // outside it may change.
        PutSpan(expected, 437, GetSpan(before, 283, 6));
        QCOMPARE(r.rig.Ours(), expected);
        QCOMPARE(r.Sent().size(), size_t{1});
        r.rig.Pump();
        QCOMPARE(r.rig.Theirs(), expected);
        QCOMPARE(TextOf(output.Control("TBv", 0)), TextOf(output.Control("TPv", 0)));

        // Compare: the edit of oscillator 1's send 1 against the section as shown before it.
        const Bytes saved = r.rig.Ours();
        // Flipping the lowest bit gives a value that differs from the saved one: 20 becomes 21.
        qobject_cast<Slider*>(output.Control("TPh", 3))->SetValue(GetByte(saved, 287) ^ 1);
        r.Sent();
        const Bytes edited = r.rig.Ours();
        Click(output.Control("GrpL", 0));
        compare->trigger();
        QCOMPARE(r.rig.Ours(), saved);
        QCOMPARE(qobject_cast<Slider*>(output.Control("TPh", 3))->Value(), GetByte(saved, 287));
        // The menu is opened again before each compare. That must not take a new reference, or
        // this second compare could not bring the edit back.
        Click(output.Control("GrpL", 0));
        compare->trigger();
        QCOMPARE(r.rig.Ours(), edited);
        Click(output.Control("GrpL", 0));
        compare->trigger();
        QCOMPARE(r.rig.Ours(), saved);
        r.Sent();
        // Lets the instrument catch up with the compares, so that its copy is current before the
        // next command.
        r.rig.Pump();

        // Initialize from the Common window: the initial program's common section.
        Prg_Common common(r.rig.state, r.pictures, r.Services());
        common.show();
        Click(common.Control("GrpL", 0));
        initialize->trigger();
        // The common section is the twelve bytes from 109.
        QCOMPARE(GetSpan(r.rig.Ours(), 109, 12), GetSpan(MakeInitialProgram(), 109, 12));
        r.rig.Pump();
        QCOMPARE(GetSpan(r.rig.Theirs(), 109, 12), GetSpan(MakeInitialProgram(), 109, 12));
        QCOMPARE(TextOf(common.Control("ComP", 2)), QStringLiteral("POLY"));
        // Triggering an action from code does not close the menu that the click opened, so it is
        // hidden here.
        selector.EditMenu()->hide();
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the test class, with its Q_OBJECT, is declared in this source file and not in a header.
QTEST_MAIN(ASndVoiceTest)
#include "a_snd_voice_test.moc"
