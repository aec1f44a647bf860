// The pattern and drum sound library windows offscreen: the grid shows the engine's entries
// numbered from 0, closing only hides (entries, file name and caption stay), a drag in the
// number column exchanges two rows, a Send cell sends, and the Ctrl letters reach the window.
#include "library/ui/phan_libraries.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "core/shared_helpers.h"
#include "core/ui/widgets/panel_3d.h"
#include "drums_arp/drum_kit_record.h"
#include "library/drum_sound_library.h"
#include "library/flat_library.h"
#include "library/ui/library_grid.h"
#include "support/drum_kit_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

Bytes Pattern(const std::string& name) {
    Bytes record(320, '\x01');
    PutSpan(record, 1, PadName(name));
    return record;
}

QPoint CellCentre(FlatLibraryGrid* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
}

}  // namespace

class PhanLibrariesTest : public QObject {
    Q_OBJECT
  private slots:
    void closingAndOpeningAgainKeepsEntriesNameAndCaption() {
        AppState state;
        TempFolder folder;
        folder.Put("arps.ptl", Pattern("Up Down") + Pattern("Broken Chord") + Pattern("Trill"));
        auto* window = new PhanArp(state);
        QCOMPARE(window->windowTitle(), QStringLiteral("Dirodu Pattern Library"));
        QVERIFY(window->Load_Lib_Files(folder.File("arps.ptl")));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        FlatLibraryGrid* grid = window->GridX();
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->Text(1, 0), QStringLiteral("0"));
        QCOMPARE(grid->Text(3, 1).trimmed(), QStringLiteral("Trill"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                 QString::fromStdString(state.model.ModelName) + QStringLiteral(" Patterns"));
        const QString caption = window->windowTitle();
        QVERIFY(caption.endsWith(QStringLiteral("arps.ptl")));
        Picture(*window, "PhanArp.png");

        window->close();
        QVERIFY(!window->isVisible());
        window->show();
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(window->windowTitle(), caption);

        // A window made again (after the exit unloaded it) shows the same library.
        state.shell.KeepLoadedFlags.PhanArp = 0;
        window->close();
        delete window;
        PhanArp again(state);
        QCOMPARE(again.GridX()->model()->rowCount(), 3);
        QCOMPARE(again.windowTitle(), caption);
        QCOMPARE(state.library.PatternLibrary.LibraryFileName, folder.File("arps.ptl"));
    }

    void aNumberColumnDragExchangesTwoRowsAndPasteInsertsBeforeTheCurrent() {
        DrumKitRig rig;
        MessageRecorder messages;
        messages.Install(rig.state);
        PhanDrm window(rig.state);
        window.resize(620, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keys 36..41 of kit 0 added through the window's own button.
        for (int key = 41; key >= 36; --key) {
            rig.state.drums.CurrentDrumKey = key;
            emit window.mnpFile(2)->Click();
        }
        FlatLibraryGrid* grid = window.GridX();
        QCOMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(rig.state.library.DrumSoundLibrary.Entries[0],
                 MakeDrumSoundRecord(rig.state, rig.Key(0, 36)));
        FlatLibraryWindow& library = rig.state.library.DrumSoundLibrary;
        const Bytes second = library.Entries[1], fifth = library.Entries[4];
        RenameFlatLibraryEntry(rig.state, library, 2, "Second");
        RenameFlatLibraryEntry(rig.state, library, 5, "Fifth");
        library.LibraryChanged = 0;

        QWidget* viewport = grid->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(grid, 1, 0));
        QMouseEvent move(QEvent::MouseMove, CellCentre(grid, 4, 0),
                         viewport->mapToGlobal(CellCentre(grid, 4, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(window.Stat()->text().simplified(), QStringLiteral("Second <-> Fifth"));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(grid, 4, 0));
        QCOMPARE(grid->Text(2, 1).trimmed(), QStringLiteral("Fifth"));
        QCOMPARE(grid->Text(5, 1).trimmed(), QStringLiteral("Second"));
        QCOMPARE(grid->Text(2, 0), QStringLiteral("1"));
        QCOMPARE(GetSpan(library.Entries[4], 1, 32), GetSpan(second, 1, 32));
        QCOMPARE(library.LibraryChanged, 1);

        // Ctrl+C on row 3, Ctrl+V with row 2 current: a new row 2, the old one current as row 3.
        grid->SetCurrentItemRow(3);
        window.MENUSHORT('c');
        grid->SetCurrentItemRow(2);
        window.MENUSHORT('v');
        QCOMPARE(grid->model()->rowCount(), 7);
        QCOMPARE(library.Entries[1], library.Entries[3]);
        QCOMPARE(grid->CurrentItemRow(), 3);
        QCOMPARE(grid->Text(7, 0), QStringLiteral("6"));
        window.UpdateEditMenu();
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/&Paste Add"))->isEnabled());
        Picture(window, "PhanDrm.png");

        // The Send cell of a row pastes its key into the current key of the user kit, every value
        // held inside its parameter's range as it is sent.
        rig.state.selection.CurrentDrumKit = 5;
        rig.state.drums.CurrentDrumKey = 60;
        QTest::mouseClick(viewport, Qt::LeftButton, {}, CellCentre(grid, 0, 2));
        QCOMPARE(rig.Key(5, 60), ClampDrumKey(GetSpan(library.Entries[0], 1, 32)));
        QVERIFY(!rig.SentDrumChanges().empty());

        // Del through the router deletes the current row.
        grid->SetCurrentItemRow(1);
        window.MENUSHORT('.');
        QCOMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(grid->Text(1, 0), QStringLiteral("0"));
    }
};

QTEST_MAIN(PhanLibrariesTest)
#include "phan_libraries_test.moc"
