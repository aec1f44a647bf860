// The phantom banks windows: programs dropped on the grid, the rename and delete keys, Copy To
// Bank from the File menu, and a picture of each window for the eye.
#include "library/ui/phan_banks.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QtTest>

#include "core/shared_helpers.h"
#include "core/ui/window_helpers.h"
#include "library/phantom_banks.h"
#include "library/ui/library_grid.h"
#include "support/program_bank_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// Builds a blank record of either kind, 444 bytes for a program and 352 for a combination. The
// category sits at a different position in each, so PhantomCategoryByte supplies it.
Bytes Record(PhantomKind kind, const std::string& name, int category = 0) {
    Bytes record(kind == PhantomKind::Program ? 444 : 352, '\0');
    PutSpan(record, 1, PadName(name));
    SetByte(record, PhantomCategoryByte(kind), category);
    return record;
}

// Plays a drop onto the grid. The mime data only marks the drag as one of records; the records
// themselves are taken from DraggedRecords, which the caller has to fill first.
void Drop(PhantomBanksWindow& window) {
    QMimeData data;
    data.setData(QString::fromLatin1(DraggedRecordsMimeType), QByteArray("1"));
    QWidget* target = window.Grid()->viewport();
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

}  // namespace

class PhanBanksTest : public QObject {
    Q_OBJECT
  private slots:
    void threeDroppedProgramsStopBeforeAFilledEntry() {
        ProgramBankRig rig;
        // Entry 12 is filled beforehand and limits the drop. From entry 10, "One" goes to 10 and
        // "Two" to 11, while "Three" would need 12 and is left out. The grid counts rows from 1,
        // so these entries are rows 11 to 13.
        StorePhantomEntry(rig.state, PhantomKind::Program, 0, 12, Record(PhantomKind::Program, "Kept"));
        Phan_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Grid()->SetCurrentItemRow(11);  // entry 10
        rig.state.DraggedRecords = {Record(PhantomKind::Program, "One"),
                                    Record(PhantomKind::Program, "Two"),
                                    Record(PhantomKind::Program, "Three")};
        Drop(window);
        QCOMPARE(window.Grid()->Text(11, 1), QStringLiteral("One             "));
        QCOMPARE(window.Grid()->Text(12, 1), QStringLiteral("Two             "));
        QCOMPARE(window.Grid()->Text(13, 1), QStringLiteral("Kept            "));
        // The drag list is emptied even though one record found no place.
        QVERIFY(rig.state.DraggedRecords.empty());
        Picture(window, "Phan_PRG.png");
    }

    void ctrlNRenamesAndDeleteAloneChangesNothing() {
        ProgramBankRig rig;
        StorePhantomEntry(rig.state, PhantomKind::Program, 0, 0, Record(PhantomKind::Program, "Name"));
        Phan_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Grid()->SetCurrentItemRow(1);
        // Delete without Ctrl must leave the entry filled, so a stray key press cannot erase it.
        // Ctrl+Delete at the end of the test does clear it.
        QTest::keyClick(window.Grid(), Qt::Key_Delete);
        QVERIFY(FilledPhantomEntry(rig.state, PhantomKind::Program, 0, 0));
        window.MENUSHORT('n');
        QVERIFY(window.RenText()->isVisible());
        window.RenText()->setText(QStringLiteral("Renamed"));
        QTest::keyClick(window.RenText(), Qt::Key_Return);
        QCOMPARE(GetProgramName(*FilledPhantomEntry(rig.state, PhantomKind::Program, 0, 0)),
                 std::string("Renamed         "));
        QCOMPARE(window.Grid()->Text(1, 1), QStringLiteral("Renamed         "));
        window.MENUSHORT(46);  // Ctrl+Delete
        QVERIFY(!FilledPhantomEntry(rig.state, PhantomKind::Program, 0, 0));
    }

    void copyToBankRewritesTheProgramWindowsNames() {
        ProgramBankRig rig;
        int refreshed = -1;
        // The hook notes which bank is to be redrawn. The starting value -1 is no bank, so it
        // shows that no refresh was asked for.
        rig.state.hooks.RefreshProgramBankGrid = [&](CoreState&, int bank) { refreshed = bank; };
        Phan_PRG window(rig.state);
        QAction* copyToB = window.MenuEntry(QStringLiteral("&File/&Copy To Bank/Program Bank &B"));
        QVERIFY(copyToB);
        const Bytes before = rig.Ours(1, 3);
        copyToB->trigger();  // an empty phantom bank changes nothing
        QVERIFY(rig.Ours(1, 3) == before);
        QCOMPARE(refreshed, -1);
        // The entry keeps its place when copied: phantom entry 3 becomes program 3 of bank B,
        // which is bank 1 counted from 0. The whole record is replaced, not just its name.
        StorePhantomEntry(rig.state, PhantomKind::Program, 0, 3, Record(PhantomKind::Program, "New"));
        copyToB->trigger();
        QVERIFY(rig.Ours(1, 3) == Record(PhantomKind::Program, "New"));
        QCOMPARE(refreshed, 1);
    }

    void theCombinationWindowShowsCombinations() {
        ProgramBankRig rig;
        // Entry e gets category e, so row 3 of the grid, which is entry 2, has to show the name
        // given to category 2, "Strings".
        for (int e = 0; e < 6; ++e)
            StorePhantomEntry(rig.state, PhantomKind::Combination, 0, e,
                              Record(PhantomKind::Combination, "Combi " + std::to_string(e), e));
        rig.state.CombinationCategoryNames[2] = PadName("Strings");
        Phan_CMB window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Combination Phantom Banks"));
        QCOMPARE(window.Combo1()->item(0)->text(), QStringLiteral("combi Bank 000"));
        QCOMPARE(window.Grid()->Text(1, 0), QStringLiteral("C000"));
        QCOMPARE(window.Grid()->Text(3, 2), QStringLiteral("Strings"));
        // MenuEntry gives null for a path the menu does not have, so this proves that the entry is
        // absent here and not just disabled.
        QVERIFY(!window.MenuEntry(QStringLiteral("&File/From Genetics Top Offspring")));
        QVERIFY(window.MenuEntry(QStringLiteral("&File/Load &From/Combi Bank &C")));
        QVERIFY(window.AutoWrite()->isEnabled());
        Picture(window, "Phan_CMB.png");
    }
};

QTEST_MAIN(PhanBanksTest)
#include "phan_banks_test.moc"
