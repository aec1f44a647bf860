// The Combination Arranger, the location dialog and the audition window against the simulated
// instrument: what they show, what their controls change, what they write, and how they look.
#include "combination/ui/cmb_arr.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "combination/combination_bundle.h"
#include "combination/ui/arranger_windows.h"
#include "combination/ui/cmb_cmb_sel.h"
#include "combination/ui/cmb_default.h"
#include "combination/ui/cmb_prgsel.h"
#include "core/ui/pictures.h"
#include "core/ui/transfer_window.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_shell.h"
#include "support/combination_send_rig.h"
#include "support/file_dialog_answers.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

// Renders the widget with grab, so no screen capture is involved, and saves the picture in the
// system temp folder. The name is fixed, so a later run overwrites the earlier picture.
QString Shot(QWidget& window, const QString& name) {
    const QString path = QDir::tempPath() + QStringLiteral("/") + name;
    window.grab().save(path);
    return path;
}

// Looks only at the menu's own entries, not at submenus, and needs the exact text. Callers trigger
// the result directly, so a changed menu text gives them null here.
QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

// Searches all widgets, not just top-level ones, so the window is found whether or not it has a
// parent. Hidden instances are passed over; with two visible at once the result would depend on
// Qt's widget order.
Cmb_PrgSel* ShownProgramSelect() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<Cmb_PrgSel*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Null means that no progress window is visible, which the tests use both to check that a write
// has opened one and to wait until it has gone.
TRM_Z* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TRM_Z*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Each test builds its own rig, so stores, messages and simulated memory start fresh. A test must
// finish with the windows before the rig goes out of scope, since they work on rig.state.
struct ArrangerRig {
    ArrangerRig() {
        // The stores hold the instrument's combinations and programs, as after a receive.
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                rig.state.EditorMemory.CombinationStore[b][n] =
                    rig.instrument.memory.combinations[b][n];
        // Programs have four writable banks here against three for combinations, hence the
        // different outer bounds.
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                rig.state.EditorMemory.ProgramStore[b][n] = rig.instrument.memory.programs[b][n];
        // The switch pictures, as the splash loads them.
        const_cast<Pictures&>(shell.SharedPictures()).LoadSwitchPictures();
        // The install step comes before the window is asked for, and both come after the stores
        // and pictures are filled, so the window finds its data in place.
        InstallCombinationArranger(rig.state, shell);
        window = CombinationArranger(rig.state, shell);
    }
    // Takes a snapshot of the eight tick boxes by value, so one QCOMPARE can check them all
    // together.
    std::array<bool, 8> Boxes() const {
        std::array<bool, 8> ticked{};
        for (size_t t = 0; t < 8; ++t) ticked[t] = window->Check1[t]->isChecked();
        return ticked;
    }

    // Declaration order matters: shell is built from rig.state, so rig must come first, and it is
    // then also destroyed after shell.
    CombinationSendRig rig;
    WindowShell shell{rig.state};
    CmbArr* window = nullptr;
};

}  // namespace

// Qt Test runs each private slot as a separate test function. Signals such as Click are emitted
// directly on the widgets to stand for the user's action, which exercises the connections behind
// them without mouse coordinates.
class CmbArrTest : public QObject {
    Q_OBJECT
  private slots:
    void showMeFillsTheSourceAndResetCopiesIt() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        QVERIFY(w.isVisible());
        QCOMPARE(w.CNbn->text(), QStringLiteral("A"));
        QCOMPARE(w.CNpr->text(), QStringLiteral("000"));
        QCOMPARE(w.CmbPname->text(), QStringLiteral("Arranged        "));
        // Timbre 3 of the bundle plays program 13 of bank D. The name is padded with spaces to 16
        // characters, so the trailing blanks are part of the expected text.
        QCOMPARE(w.CMBLab[3]->text(), QStringLiteral(" D:013  Prog 3          "));
        QVERIFY(w.CMBLabN[3]->text().isEmpty());

        // Every destination action waits for the destination.
        w.SetNewProgramDes(3, 1, 1);
        // With no destination yet, the rename box must stay closed even though timbre 3 has a name
        // in the source column.
        w.OpenRenameBox(3);
        QVERIFY(!w.ReText->isVisible());

        w.ResetDestination();
        QCOMPARE(w.CMBLabN[3]->text(), w.CMBLab[3]->text());
        QCOMPARE(w.CmbPnameN->text(), QStringLiteral("Arranged        "));
        // The reset ticks all eight timbres, because each of them sits in a bank that can be
        // written.
        QCOMPARE(r.Boxes(), (std::array<bool, 8>{true, true, true, true, true, true, true, true}));

        // The location chosen stays; a later ShowMe brings the bank back to A only.
        w.ChangeCMB(2, 45);
        // ChangeCMB(2, 45) chose C:045. Showing a bundle again turns the bank to A but keeps the
        // number, so the result is A:045.
        w.ShowMe(CombinationSendRig::Bundle());
        QCOMPARE(w.CNbn->text(), QStringLiteral("A"));
        QCOMPARE(w.CNpr->text(), QStringLiteral("045"));
        w.ShowUsers(3);
        // Timbre 3's program, D:013, is looked up among the stored combinations; the count shown
        // must agree with the rows listed.
        QCOMPARE(w.SSComb->Caption(), QStringLiteral("D:013\nUsed in Combinations:"));
        QCOMPARE(w.InCmb->text(), QString::number(w.List1->count()));

        w.resize(w.sizeHint());
        QVERIFY(!Shot(w, QStringLiteral("cmb_arr.png")).isEmpty());
    }

    void aimedTimbresRenameTogetherAndTheGmBankIsRefused() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        w.ResetDestination();
        // The arguments are timbre, bank and number, all counted from 0, so 3 and 100 read as
        // D:100. Timbres 2 and 5 now share one location, which can hold only one program.
        w.SetNewProgramDes(2, 3, 100);
        w.SetNewProgramDes(5, 3, 100);
        // Aiming changes only the location part of the label; the timbre keeps its own program and
        // name.
        QCOMPARE(w.CMBLabN[2]->text(), QStringLiteral(" D:100  Prog 2          "));

        w.OpenRenameBox(5);
        QVERIFY(w.ReText->isVisible());
        // The box opens with the name of the timbre asked for, padding included, although timbre 2
        // shares the location.
        QCOMPARE(w.ReText->text(), QStringLiteral("Prog 5          "));
        w.ReText->setText(QStringLiteral("Twin Pad"));
        QTest::keyClick(w.ReText, Qt::Key_Return);
        QVERIFY(!w.ReText->isVisible());
        QVERIFY(w.isVisible());  // Enter finishes the rename, not the Arranger
        // The new name is padded to 16 characters and reaches both timbres, since both stand for
        // the program at D:100.
        QCOMPARE(w.CMBLabN[2]->text(), QStringLiteral(" D:100  Twin Pad        "));
        QCOMPARE(w.CMBLabN[5]->text(), QStringLiteral(" D:100  Twin Pad        "));

        // The GM bank: the refusal message, nothing changes, and a GM timbre is never ticked.
        w.SetNewProgramDes(0, 4, 1);
        QCOMPARE(r.rig.messages.messages,
                 std::vector<std::string>{"GM Bank cannot be selected to Write Programs!"});
        QCOMPARE(w.CMBLabN[0]->text(), QStringLiteral(" A:010  Prog 0          "));

        Bytes gm = CombinationSendRig::Bundle();
        // Each timbre takes 28 bytes and its bank byte is at 130 plus 28 times the timbre, so
        // timbre 6 has it at 298. Bank 4 is the GM bank.
        SetByte(gm, 130 + 28 * 6, 4);
        w.ShowMe(gm);
        w.ResetDestination();
        QVERIFY(!w.Check1[6]->isChecked());
        QVERIFY(!w.Check1[6]->isEnabled());
        // Aimed at a bank that takes programs, it can be written again.
        w.SetNewProgramDes(6, 1, 2);
        // The new bank decides this, not the source: the timbre came from GM, but B:002 can be
        // written, so its box is enabled and ticked again.
        QVERIFY(w.Check1[6]->isEnabled());
        QVERIFY(w.Check1[6]->isChecked());
        // The arrow opens Program Select in arranger mode; its choice aims the timbre.
        QVERIFY(w.ConArr[3]->isEnabled());
        emit w.ConArr[3]->Click(QPoint());
        Cmb_PrgSel* select = ShownProgramSelect();
        QVERIFY(select);
        // The mode tells the window who opened it: 4 here for timbre 3 of the Arranger, against
        // 104 for timbre 4 of the audition window.
        QCOMPARE(select->Mode(), 4);
        emit select->SetNewProgramDes(3, 1, 50);
        QCOMPARE(w.CMBLabN[3]->text(), QStringLiteral(" B:050  Prog 3          "));
        // An unticked box stays unticked through later changes.
        w.Check1[1]->setChecked(false);
        // The timbre moves to C:009, a bank that can be written, yet the tick the user removed
        // must not come back.
        w.SetNewProgramDes(1, 2, 9);
        QVERIFY(!w.Check1[1]->isChecked());
    }

    void theFileMenuSavesAndLoadsArrangements() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        TempFolder folder;
        w.ShowMe(CombinationSendRig::Bundle());
        // A copy is kept because the later ShowMe replaces the source; it is also what the saved
        // file is compared with.
        const Bytes source = r.rig.state.combination.arranger.Combi_Type_Arr.CData;
        QStringList titles;
        // The answer has to be set up before the menu entry is triggered, as the file dialog is
        // asked for during the trigger. The titles are collected for the checks below.
        AnswerFileDialogs({QString::fromStdString(folder.File("kept.tcpr"))}, &titles);
        Entry(w.FileMenu, QStringLiteral("Save Combination + Programs"))->trigger();
        const QString model = QString::fromStdString(r.rig.state.model.ModelName);
        QCOMPARE(titles, QStringList{QStringLiteral("Save Combi Arrangement [%1]").arg(model)});
        // The file is the bare source bytes between an opening and a closing tag, so any change to
        // this layout would stop earlier files from loading.
        QCOMPARE(folder.Get("kept.tcpr"), ">c_arr0000" + source + "<c_arr0000");

        // Another source, then the file loads back the first.
        Bytes other = CombinationSendRig::Bundle();
        PutSpan(other, 1, PadName("Other"));
        w.ShowMe(other);
        AnswerFileDialogs({QString::fromStdString(folder.File("kept.tcpr"))}, &titles);
        Entry(w.FileMenu, QStringLiteral("Load Combination + Programs"))->trigger();
        QCOMPARE(titles.last(), QStringLiteral("Load Combi Arrangement [%1]").arg(model));
        QCOMPARE(r.rig.state.combination.arranger.Combi_Type_Arr.CData, source);
        QCOMPARE(w.CmbPname->text(), QStringLiteral("Arranged        "));

        // A damaged file leaves the source as it was.
        folder.Put("bad.tcpr", MakeCombinationArrangement(0, Bytes(100, 'x')));
        // The tags are right but the content is only 100 bytes, too short for an arrangement. The
        // load returns false.
        QVERIFY(!w.LoadArrangement(folder.File("bad.tcpr")));
        QCOMPARE(r.rig.state.combination.arranger.Combi_Type_Arr.CData, source);
        // Exactly one message in the whole test also shows that the good save and load reported
        // nothing.
        QCOMPARE(r.rig.messages.messages.size(), size_t(1));
    }

    void writeSendsTheDestinationAndTheTickedProgramsUnderTheProgressWindow() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        w.ResetDestination();
        w.ChangeCMB(1, 33);
        // Only timbre 3 stays ticked, so the write has two elements: the combination and one
        // program.
        for (int t : {0, 1, 2, 4, 5, 6, 7}) w.Check1[static_cast<size_t>(t)]->setChecked(false);
        const InstrumentMemory before = r.rig.instrument.memory;

        emit w.mnpFile[1]->Click();
        TRM_Z* progress = ShownProgress();
        QVERIFY(progress);
        // The bar runs to 8. With two elements each answer moves it by 4, so it reads 0, then 4,
        // and the window closes after the second.
        QCOMPARE(progress->Bar()->maximum(), 8);
        QCOMPARE(progress->Bar()->value(), 0);
        r.rig.AnswerOnce();
        QCOMPARE(progress->Bar()->value(), 4);
        r.rig.AnswerOnce();
        // Closing may need a turn of the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(!progress->isVisible());

        const Dirodu_Combi_Class& d = r.rig.state.combination.arranger.Combi_Type_New;
        QCOMPARE(r.rig.instrument.memory.combinations[1][33], d.COMBI_DATA());
        // The expected memory is the earlier snapshot with only D:013 replaced. Comparing all the
        // programs therefore also proves that no unticked timbre was written.
        InstrumentMemory expected = before;
        expected.programs[3][13] = d.Program_Data(3);
        QCOMPARE(r.rig.instrument.memory.programs, expected.programs);
    }

    // A timbre aimed at an expansion bank, which this model lacks, has no dump to send: the
    // write stops there and its box says so, instead of waiting for an answer that cannot come.
    void writeStopsAtATimbreInABankTheModelLacksAndSaysWhy() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        w.ResetDestination();
        // An index past the model's own banks selects an expansion bank, which the label shows as
        // "x- A". The first nine characters cover the bank and number.
        w.SetNewProgramDes(6, r.rig.state.model.ProgramBankCount + 11, 12);
        QCOMPARE(w.CMBLabN[6]->text().left(9), QStringLiteral(" x- A:012"));
        // Timbres 6 and 7 stay ticked, so there is still an element after the one that stops the
        // write.
        for (int t = 0; t < 6; ++t) w.Check1[static_cast<size_t>(t)]->setChecked(false);
        const InstrumentMemory before = r.rig.instrument.memory;

        emit w.mnpFile[1]->Click();
        // The combination has already gone out; clearing the record leaves only what is sent after
        // its acknowledgement, which must be nothing.
        r.rig.transport.ClearSent();
        r.rig.AnswerOnce();  // the combination's acknowledgement
        QVERIFY(r.rig.transport.Sent().empty());
        QVERIFY(!r.rig.state.link.bundle.running);
        QTRY_VERIFY(!ShownProgress());
        // The message counts timbres from 1, so index 6 is called timbre 7.
        QCOMPARE(r.rig.messages.messages,
                 std::vector<std::string>{
                     "Writing the combination and its programs stopped at the program of timbre "
                     "7: it is in bank x- A, which this model does not have, so nothing was sent "
                     "for it or for the elements after it."});
        QCOMPARE(r.rig.instrument.memory.programs, before.programs);
    }

    void closingTheProgressWindowStopsTheWrite() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        w.ResetDestination();
        emit w.mnpFile[1]->Click();
        TRM_Z* progress = ShownProgress();
        QVERIFY(progress);
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(!progress->isVisible());
        QVERIFY(!r.rig.state.link.bundle.running);
        QCOMPARE(r.rig.messages.messages.size(), size_t(1));
        // The combination was sent before the window closed, so its answer still arrives. It must
        // not start the next program, which is why only one element is acknowledged.
        r.rig.AnswerOnce();
        QCOMPARE(r.rig.instrument.acknowledged, 1);  // the combination only
    }

    void theLocationDialogChoosesTheDestination() {
        ArrangerRig r;
        CmbArr& w = *r.window;
        w.ShowMe(CombinationSendRig::Bundle());
        w.ChangeCMB(0, 12);
        emit w.CNpr->Click(QPoint());
        Cmb_Cmb_Sel* dialog = w.LocationDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select new Combi location"));
        QCOMPARE(dialog->SSbnk.size(), size_t(3));
        // The dialog opens on the current destination, A:012, so row 12 is selected.
        QCOMPARE(dialog->Combo1->currentRow(), 12);
        emit dialog->SSbnk[1]->Click();
        QCOMPARE(dialog->Combo1->count(), 128);
        const std::string name =
            GetCombinationName(r.rig.state.EditorMemory.CombinationStore[1][7]);
        // Choosing a bank refills the list from the editor's stored combinations; each row shows
        // bank letter, three-digit number and name.
        QCOMPARE(dialog->Combo1->item(7)->text(),
                 QStringLiteral("B007 ") + QString::fromStdString(name));
        dialog->Combo1->setCurrentRow(7);
        QVERIFY(!Shot(*dialog, QStringLiteral("cmb_cmb_sel.png")).isEmpty());
        dialog->cmdOK->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(w.CNbn->text(), QStringLiteral("B"));
        QCOMPARE(w.CNpr->text(), QStringLiteral("007"));

        // Cancel changes nothing.
        emit w.CNbn->Click(QPoint());
        // The dialog is opened again and moved to bank C, but only OK carries a choice over, so
        // the Arranger keeps B.
        emit dialog->SSbnk[2]->Click();
        dialog->cmdCancel->click();
        QCOMPARE(w.CNbn->text(), QStringLiteral("B"));
    }

    void theAuditionSendsTheProgramsToTheTestLocations() {
        ArrangerRig r;
        const InstrumentMemory before = r.rig.instrument.memory;
        Bytes bundle = CombinationSendRig::Bundle();
        // The status byte of timbre 7 is at 131 + 28 * 7 = 327, and the status value sits from bit
        // 5 upwards, hence the factor 32.
        SetByte(bundle, 131 + 28 * 7, 1 * 32);  // timbre 7 OFF: its box starts unticked
        r.rig.state.hooks.ShowCombinationDefaults(r.rig.state, bundle);
        CmbDefault* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<CmbDefault*>(widget); w && w->isVisible()) window = w;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Set Combi - Programs Default"));
        // The eight test locations are consecutive: timbre t goes to the scroll bar's value plus
        // t, here C:120 to C:127.
        QCOMPARE(window->CMBLab[0]->text(), QStringLiteral("  C:120"));
        QCOMPARE(window->CMBLab[7]->text(), QStringLiteral("  C:127"));
        QCOMPARE(window->VScroll1->value(), 120);
        // The start can go no higher than 120, because timbre 7 then lands on 127, the last
        // program of the bank.
        QCOMPARE(window->VScroll1->maximum(), 120);
        QVERIFY(window->Check1[0]->isChecked());
        QVERIFY(!window->Check1[7]->isChecked());
        QVERIFY(!Shot(*window, QStringLiteral("cmb_default.png")).isEmpty());

        emit window->CMBLab[4]->Click(QPoint());
        Cmb_PrgSel* select = ShownProgramSelect();
        QVERIFY(select);
        QCOMPARE(select->Mode(), 104);
        emit select->SetDefault(4, 0, 9);
        QCOMPARE(window->CMBLab[4]->text(), QStringLiteral("  A:009"));
        window->SetDefault(2, 4, 0);
        // Bank 4 is GM and cannot be written, so timbre 2 keeps its location, 120 + 2.
        QCOMPARE(window->CMBLab[2]->text(), QStringLiteral("  C:122"));
        // Moving the scroll bar lays out all eight timbres again from the new start. Timbre 4
        // loses its own choice of A:009 and goes to C:104, as the loop below confirms.
        window->VScroll1->setValue(100);
        QCOMPARE(window->CMBLab[1]->text(), QStringLiteral("  C:101"));

        window->cmdOK[1]->click();
        // Pump carries the exchange with the simulated instrument through to the end, so the
        // memory can be checked afterwards.
        r.rig.Pump();
        QVERIFY(!r.rig.state.link.bundle.running);
        for (int t = 0; t < 7; ++t)
            QCOMPARE(GetSpan(r.rig.instrument.memory.programs[2][100 + t], 1, 16),
                     PadName("Prog " + std::to_string(t)));
        // Timbre 7 is unticked, so C:107 keeps the program it had.
        QCOMPARE(r.rig.instrument.memory.programs[2][107], before.programs[2][107]);
        // The instrument's current combination must point at the test copies: timbre 3 has number
        // 100 + 3 = 103 at byte 213 and bank 2, which is C, at byte 214.
        QCOMPARE(GetByte(r.rig.instrument.memory.currentCombination, 129 + 28 * 3), 103);
        QCOMPARE(GetByte(r.rig.instrument.memory.currentCombination, 130 + 28 * 3), 2);

        // A bundle shorter than a combination opens nothing.
        r.rig.state.hooks.ShowCombinationDefaults(r.rig.state, Bytes(300, 'x'));
        // Waits until no audition window is visible, which covers both the first one closing after
        // its write and the short bundle opening none.
        QTRY_VERIFY([] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* w = qobject_cast<CmbDefault*>(widget); w && w->isVisible()) return false;
            return true;
        }());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file instead of a header.
QTEST_MAIN(CmbArrTest)
#include "cmb_arr_test.moc"
