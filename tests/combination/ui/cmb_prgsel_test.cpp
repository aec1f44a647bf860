// Program Select: stepping onto a program sends it to the current timbre and captions the
// window, filling a list sends nothing, the tools' modes caption the window and hand the
// location to the tool, and the channel pop-up is captioned for the current timbre.
#include "combination/ui/cmb_prgsel.h"

#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "combination/program_select.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "core/ui/widgets/panel_3d.h"
#include "program/ui/detail_window_rig.h"
#include "support/combination_edit_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Three named programs of category 3, spread over banks 0, 1 and 4, so that one category list has
// to gather from several banks.
struct SelectRig {
    SelectRig() {
        for (int c = 0; c < 16; ++c)
            rig.state.ProgramCategoryNames[static_cast<size_t>(c)] =
                "Category " + std::to_string(c);
        Name(1, 10, "Warm Pad        ", 3);
        Name(4, 5, "GM Strings      ", 3);
        Name(0, 99, "Bright Keys     ", 3);
        rig.ReceiveCurrentCombination();
        // Built last, and therefore held by pointer: the window fills its grid on construction, so
        // the store, the category names and the current combination must be in place first.
        window = std::make_unique<Cmb_PrgSel>(rig.state);
    }
    // Puts a fresh initial program in the slot, then sets its name and category. The names above
    // are padded to 16 characters, and the grid keeps the blanks.
    void Name(int bank, int number, const std::string& name, int category) {
        Bytes program = MakeInitialProgram();
        PutSpan(program, 1, name);
        SetByte(program, rig.state.model.ProgramCategoryByte, category);
        rig.state.EditorMemory.ProgramStore[static_cast<size_t>(bank)]
                                           [static_cast<size_t>(number)] = program;
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    QString Cell(int row, int column) {
        QTableWidgetItem* item = window->CatGrid()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    // Looks at column 1, the name, where the mark of the picked program is checked. The row must
    // exist, as the item is not tested for null.
    bool Bold(int row) { return window->CatGrid()->item(row, 1)->font().bold(); }

    // Declared before the window so that it is destroyed after it; the window works on this rig's
    // state.
    CombinationEditRig rig;
    std::unique_ptr<Cmb_PrgSel> window;
};

}  // namespace

// Each test starts from a new SelectRig, so the picked bank, the current timbre and a copied
// channel are never shared between tests.
class CmbPrgSelTest : public QObject {
    Q_OBJECT
  private slots:
    void loadsOnBankAAndSendsNothing() {
        SelectRig r;
        QCOMPARE(r.window->windowTitle(), QStringLiteral("Program Select"));
        QCOMPARE(r.window->CatGrid()->rowCount(), 128);
        QCOMPARE(r.Cell(0, 0), QStringLiteral("A000"));
        QCOMPARE(r.Cell(99, 1), QStringLiteral("Bright Keys     "));
        QCOMPARE(r.Cell(99, 2), QStringLiteral("Category 3"));
        QCOMPARE(r.window->PBnCom()->Caption(), QStringLiteral("Bank A"));
        QCOMPARE(r.window->BNList()->count(), 5);
        // The first row is outlined for the first key, and not picked.
        QCOMPARE(r.window->CatGrid()->currentRow(), 0);
        QVERIFY(r.window->CatGrid()->selectedItems().isEmpty());
        QVERIFY(!r.Bold(0));
        QVERIFY(r.Sent().empty());
    }

    void steppingOntoAProgramSendsItToTheCurrentTimbre() {
        SelectRig r;
        // Set before ShowMe, whose mode 0 captions the window for the current timbre: index 2
        // reads "Inst. 3".
        r.rig.state.selection.CurrentTimbre = 2;
        r.window->ShowMe(0, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        QCOMPARE(r.window->SSTool()->text(), QStringLiteral(" Inst. 3"));
        r.window->BNList()->setCurrentRow(1);
        QCOMPARE(r.window->PBnCom()->Caption(), QStringLiteral("Bank B"));
        QVERIFY(r.Sent().empty());  // showing a bank sends nothing
        r.window->CatGrid()->setFocus();
        r.window->CatGrid()->setCurrentCell(9, 1);
        // Moving to row 9 is only preparation, so whatever it sent is dropped before the key press
        // under test.
        r.Sent();
        QTest::keyClick(r.window->CatGrid(), Qt::Key_Down);  // onto B010
        // Page 3 is timbre 2, parameter 0 is the program. The value is split into seven-bit
        // halves, 0x01 and 0x0A: 1 * 128 + 10 = 138, that is bank 1, number 10.
        QCOMPARE(r.Sent(), (std::vector<Bytes>{MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01,
                                                          0x00, 0x03, 0x00, 0x00, 0x01, 0x0A,
                                                          0xF7})}));
        QCOMPARE(r.window->SSTool()->text(), QStringLiteral(" Inst. 3-B010: Warm Pad        "));
        QVERIFY(r.Bold(10));
        QVERIFY(!r.Bold(9));  // leaving a cell removes its mark

        r.window->ChooseBank(4);
        QCOMPARE(r.Cell(5, 0), QStringLiteral("GM005"));
        r.window->CatGrid()->setCurrentCell(5, 1);
        // Bank 4, number 5: 4 * 128 + 5 = 517. The single message also shows that changing the
        // bank before it sent nothing.
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(3, 0, 517)});
        SaveShot(r.window.get(), QStringLiteral("cmb_prgsel"));
    }

    void aCategoryListsItsProgramsOfEveryBank() {
        SelectRig r;
        QTest::mouseClick(r.window->SSPanel1(), Qt::LeftButton);
        QCOMPARE(r.window->CatlList()->count(), 16);
        QCOMPARE(r.window->CatlList()->item(3)->text(), QStringLiteral("Category 3"));
        r.window->CatlList()->setCurrentRow(3);
        // The rows run by bank and then by number, so a row is no longer the program's number.
        QCOMPARE(r.window->CatGrid()->rowCount(), 3);
        QCOMPARE(r.Cell(0, 0), QStringLiteral("A099"));
        QCOMPARE(r.Cell(1, 0), QStringLiteral("B010"));
        QCOMPARE(r.Cell(2, 0), QStringLiteral("GM005"));
        QVERIFY(r.Sent().empty());
        r.rig.state.selection.CurrentTimbre = 0;
        r.window->CatGrid()->setCurrentCell(1, 1);
        // Row 1 holds B010, so 1 * 128 + 10 = 138 is sent, not the row.
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(1, 0, 138)});

        // Bank A, shown before the category, is shown again by a press on it.
        QTest::mouseClick(r.window->PBnCom(), Qt::LeftButton);
        QListWidget* banks = r.window->BNList();
        // A real click on the viewport is used because setCurrentRow would signal nothing if Bank
        // A were still the list's current row.
        QTest::mouseClick(banks->viewport(), Qt::LeftButton, {},
                          banks->visualItemRect(banks->item(0)).center());
        QCOMPARE(r.window->CatGrid()->rowCount(), 128);
        QCOMPARE(r.Cell(99, 1), QStringLiteral("Bright Keys     "));
    }

    void theToolsModesCaptionTheWindow() {
        SelectRig r;
        // Modes other than 0 serve the tools: 6 names arranger instrument 6, and 100 stands for
        // default channel 1.
        r.window->ShowMe(6, nullptr);
        QCOMPARE(r.window->SSTool()->text(), QStringLiteral(" Arranger Inst. 6"));
        r.window->ShowMe(100, nullptr);
        QCOMPARE(r.window->SSTool()->text(), QStringLiteral(" Select default Chn. 1"));
        QSignalSpy defaults(r.window.get(), &Cmb_PrgSel::SetDefault);
        QSignalSpy arranger(r.window.get(), &Cmb_PrgSel::SetNewProgramDes);
        // The first key steps from the outlined first row, in every mode.
        QTest::keyClick(r.window->CatGrid(), Qt::Key_End);
        r.window->CatGrid()->setCurrentCell(99, 1);
        // The arguments are the target counted from 0, the bank and the number. End lands on 127,
        // the last of the 128 rows.
        QCOMPARE(defaults, (QList<QList<QVariant>>{{0, 0, 127}, {0, 0, 99}}));
        r.window->ShowMe(3, nullptr);
        r.window->ChooseBank(4);
        QTest::keyClick(r.window->CatGrid(), Qt::Key_Down);
        r.window->CatGrid()->setCurrentCell(5, 1);
        // Mode 3 reports target 2. After the bank change the outline is back on row 0, so Down
        // reports number 1.
        QCOMPARE(arranger, (QList<QList<QVariant>>{{2, 4, 1}, {2, 4, 5}}));
        // In the tools' modes a pick goes out as a signal only; the instrument gets no message.
        QVERIFY(r.Sent().empty());
    }

    void escapeClosesTheWindow() {
        SelectRig r;
        r.window->ShowMe(0, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        QTest::keyClick(r.window.get(), Qt::Key_Escape);
        // The rig owns the window, so closing must hide it and not delete it; it is still read
        // here and freed with the rig.
        QVERIFY(!r.window->isVisible());
    }

    void theChannelMenuIsCaptionedForTheCurrentTimbre() {
        SelectRig r;
        r.rig.state.selection.CurrentTimbre = 3;
        // The pop-up sets the captions, so the timbre is chosen first: index 3 gives "Channel 4".
        r.window->PopupChannelMenu(QPoint(100, 100));
        const QString copy = r.window->mnuCopyCh->text();
        QVERIFY2(copy.startsWith(QStringLiteral("&Copy Channel 4 ")), qPrintable(copy));
        QCOMPARE(r.window->mnuInitCh->text(), QStringLiteral("&Initialize Channel 4"));
        QVERIFY(!r.window->mnuPasteCh->isEnabled());
        r.window->mnuCopyCh->trigger();
        QVERIFY(r.window->mnuPasteCh->isEnabled());
        // The last seven characters of the Copy caption come back in the Paste caption, naming
        // what was copied.
        QCOMPARE(r.window->mnuPasteCh->text(), QStringLiteral("&Paste Channel ") + copy.right(7));
        r.window->ChannelMenu()->hide();
        QVERIFY(r.Sent().empty());
        // Another timbre becomes current between Copy and Paste, without a new pop-up. One message
        // must go out, and the editor's and the instrument's records must then agree.
        r.rig.state.selection.CurrentTimbre = 6;
        r.window->mnuPasteCh->trigger();
        QCOMPARE(r.Sent().size(), size_t{1});  // one current dump
        QCOMPARE(r.rig.Ours(), r.rig.Theirs());
    }
};

// Supplies main; the .moc include after it brings in the meta-object code for the class declared
// here.
QTEST_MAIN(CmbPrgSelTest)
#include "cmb_prgsel_test.moc"
