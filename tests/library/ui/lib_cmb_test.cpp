// The combination library window with the simulated instrument: a click on an item fills the
// summary, a timbre's label opens its program's menu only once it has a caption, "Arrg" and Audit
// hand the bundle to the Arranger and the test locations window, the bank list's categories.
#include "library/ui/lib_cmb.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "combination/combination_bundle.h"
#include "combination/ui/prop_cmb.h"
#include "core/global/clipboards.h"
#include "core/shared_helpers.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/panel_3d.h"
#include "library/combination_library.h"
#include "library/ui/library_grid.h"
#include "support/combination_bank_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// Joins the simulated instrument, the editor state and the pictures that the windows are built
// from. Each test makes its own rig before its windows, so the rig outlives them and nothing filed
// in one test reaches the next.
struct LibraryRig : CombinationBankRig {
    LibraryRig() {
        ConnectCombinationBundles(state);
        // Gives the editor the same four banks of 128 programs as the instrument, so a timbre's
        // program reads the same from either side.
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.ProgramStore[b][n] = instrument.memory.programs[b][n];
        for (int c = 0; c < 16; ++c)
            state.ProgramCategoryNames[c] = PadName("Prog Cat " + std::to_string(c));
        pictures.LoadSwitchPictures();
    }
    // Bank A's combination n filed under category `category`; the item filed.
    Bytes File(int n, int category) {
        // The category is stored at position 119 of the combination record. It has to be written
        // before the combination is added, because the item is then looked up in that category's
        // list.
        SetByte(Ours(0, n), 119, category);
        AddSelectionToLib(state, CombinationKind, {{0, n}});
        const LibraryItemList& list = state.library.combination.CombinationLibrary[category];
        // At counts from 1, so At(Count()) is the item just added at the end. The bundle is
        // returned by value and stays valid when more items are filed.
        return *list.At(list.Count());
    }
    Pictures pictures;
};

}  // namespace

class LibCmbTest : public QObject {
    Q_OBJECT
  private slots:
    void arrgOpensTheArrangerWithTheBundle() {
        LibraryRig rig;
        const Bytes item = rig.File(4, 2);
        Bytes shown;
        // Stands in for the Arranger by keeping the bundle it is handed, so the test can compare
        // it with the filed item byte for byte.
        rig.state.hooks.ShowCombinationArranger = [&](CoreState&, const Bytes& bundle) {
            shown = bundle;
        };
        Lib_CMB window(rig.state, rig.pictures);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowCombinationCategory(rig.state, 2);
        LibraryGrid* grid = window.GridX();
        QCOMPARE(grid->columnCount(), 5);
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Arrg"));
        // Grid cells count from 0: row 0 is the only item filed, and column 4 is the last of the
        // five, "Arrg".
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 4));
        QVERIFY(shown == item);
        // The same click also loads the item into the window's own combination, whose name is the
        // first 16 bytes of the bundle.
        QCOMPARE(QString::fromLatin1(window.Combi_Type_LIB.Name.c_str()),
                 QString::fromLatin1(GetSpan(item, 1, 16).c_str()));
    }

    void auditSendsTheCurrentRowToTheTestLocationsWindow() {
        LibraryRig rig;
        int opened = 0;
        Bytes shown;
        Lib_CMB empty(rig.state, rig.pictures);
        // While the hook is empty the button is disabled under its caption.
        QVERIFY(!empty.mnpFile(3)->isEnabled());
        rig.state.hooks.ShowCombinationDefaults = [&](CoreState&, const Bytes& bundle) {
            ++opened;
            shown = bundle;
        };
        // The declarators run left to right, so combination 8 becomes the first item of category 6
        // and combination 9 the second.
        const Bytes first = rig.File(8, 6), second = rig.File(9, 6);
        Lib_CMB window(rig.state, rig.pictures);
        QVERIFY(window.mnpFile(3)->isEnabled());
        ShowCombinationCategory(rig.state, 7);
        window.Audit();  // an empty category: nothing
        QCOMPARE(opened, 0);
        ShowCombinationCategory(rig.state, 6);
        // Item rows count from 1 here, unlike the cells given to CellCentre, so row 2 is the
        // second item.
        window.GridX()->SetCurrentItemRow(2);
        // This window is not shown, so the button's signal is emitted directly instead of clicking
        // it with the mouse.
        emit window.mnpFile(3)->Click();
        QCOMPARE(opened, 1);
        QVERIFY(shown == second);
    }

    void anEmptyTimbreLabelOpensNoMenuAndAFilledOneCopiesItsProgram() {
        LibraryRig rig;
        const Bytes item = rig.File(12, 1);
        Lib_CMB window(rig.state, rig.pictures);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No item has been picked yet, so timbre 3's label has no caption and the click must not
        // open the menu.
        window.CMBLab_Click(3);
        QVERIFY(!window.PrgProp()->isVisible());
        ShowCombinationCategory(rig.state, 1);
        QTest::mouseClick(window.GridX()->viewport(), Qt::LeftButton, {},
                          CellCentre(window.GridX(), 0, 1));
        // The click filled the summary from the item's own programs.
        PROP_CMB* summary = window.Summary();
        QCOMPARE(summary->Label("CmbPname")->text(),
                 QString::fromLatin1(GetSpan(item, 1, 16).c_str()));
        // The expected program is cut out of the bundle itself, in the 444-byte layout, so the
        // caption is checked against what the item carries.
        const Bytes program = GetTimbreProgramFromBundle(item, 3, 444);
        QVERIFY(summary->Label("CMBLab", 3)->text().endsWith(
            QString::fromLatin1(GetSpan(program, 1, 16).c_str())));
        QTest::mouseClick(summary->Label("CMBLab", 3), Qt::LeftButton);
        QVERIFY(window.PrgProp()->isVisible());
        QCOMPARE(window.SelectedTimbre, 3);
        // Names are padded to 16 characters; the menu entry shows the name without the trailing
        // spaces.
        QCOMPARE(window.PrgProp()->actions().first()->text(),
                 QStringLiteral("Copy ") +
                     QString::fromLatin1(GetSpan(program, 1, 16).c_str()).trimmed());
        window.PrgProp()->hide();
        // The click on the label left SelectedTimbre at 3, and the copy takes that timbre's
        // program. The clipboard must then hold exactly this one program.
        window.CopyTimbreProgram();
        QVERIFY(ProgramClipboardItems(rig.state) == std::vector<Bytes>{program});
    }

    void theFirstCategoryOfTheBankListListsCategoryZero() {
        LibraryRig rig;
        // Every fourth combination of bank B goes to category 0, that is 0, 4 and so on to 124, 32
        // in all; the other 96 go to category 5.
        for (int n = 0; n < 128; ++n) SetByte(rig.Ours(1, n), 119, n % 4 == 0 ? 0 : 5);
        Lib_CMB window(rig.state, rig.pictures);
        window.show();
        window.Lib_PBnCom_Click();
        const int separator = 3;
        QCOMPARE(window.BNList()->item(separator)->text(), QStringLiteral("--------------"));
        QCOMPARE(window.BNList()->item(separator + 1)->text(), QStringLiteral("Combi Cat 0"));
        // Three entries and the separator come first, so category 0 is row 4. An offset wrong by
        // one would list another category, which the check of column 2 catches.
        window.Lib_BNList_Click(separator + 1);
        QTableWidget* bank = window.PrGrid();
        // Without this check an empty table would pass the loop below without comparing anything.
        QVERIFY(bank->rowCount() > 0);
        for (int r = 0; r < bank->rowCount(); ++r)
            QCOMPARE(bank->item(r, 2)->text(), QStringLiteral("Combi Cat 0"));
        // Only bank B was changed above, yet the first row belongs to bank A: the listing gathers
        // a category across banks.
        QCOMPARE(bank->item(0, 0)->text().left(1), QStringLiteral("A"));
    }

    void screenshotOfALibraryWithASummary() {
        LibraryRig rig;
        const char* names[] = {"Piano Strings", "Split Bass/Pad", "Big Band",   "Orchestra Hit",
                               "Drum n Keys",   "Ambient Layer",  "Rock Combo", "Dream Bells"};
        const char* categories[] = {"Keyboard", "Organ", "Bell/Mallet", "Strings", "Brass",
                                    "Wind",     "Guitar", "Bass",       "Lead",    "Pad",
                                    "Synth",    "FX",     "Hit",        "Drums",   "Split",
                                    "Layer"};
        for (int c = 0; c < 16; ++c) rig.state.CombinationCategoryNames[c] = PadName(categories[c]);
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n) {
                PutSpan(rig.Ours(b, n), 1,
                        PadName(std::string(names[(n + b) % 8]) + " " + std::to_string(n)));
                // Shifting by 5 for each bank spreads every bank over all 16 categories, eight
                // combinations in each. Bank B's combination 10 gives 10 + 5 = 15, the category
                // shown below.
                SetByte(rig.Ours(b, n), 119, (n + 5 * b) % 16);
            }
        // Must follow the loop, since items are filed under the names and categories the records
        // hold at this moment.
        LoadLibraryFromAllRamBanks(rig.state, CombinationKind);
        Lib_CMB window(rig.state, rig.pictures);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowCombinationCategory(rig.state, 15);
        QTest::mouseClick(window.GridX()->viewport(), Qt::LeftButton, {},
                          CellCentre(window.GridX(), 2, 1));
        QVERIFY(!window.Summary()->Label("CMBLab", 0)->text().isEmpty());
        // The picture is written only when this variable names a folder; otherwise the test still
        // checks that clicking the third row fills the summary.
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) window.grab().save(dir + "/lib_cmb.png");
    }
};

// Supplies main with the QApplication the windows need and runs the private slots as tests. The
// moc include that follows is required because the Q_OBJECT class is declared in a source file,
// not a header.
QTEST_MAIN(LibCmbTest)
#include "lib_cmb_test.moc"
