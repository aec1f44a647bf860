// The effect library window offscreen: listing a bank and dragging it into the library by the
// "Multi Effects:" caption, the two grids' hold on the Edit menu, the destination menu, and the
// "Play Computer Keyboard " box.
#include "library/ui/phan_fx.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/key_router.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/panel_3d.h"
#include "effects/codec/effect_blocks.h"
#include "library/effect_library.h"
#include "support/quiet_keyboard_host.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// A program whose name and effect system say where it stands.
Bytes Program(int bank, int n) {
    // PutSpan counts positions from 1, so the 16-character name fills bytes 1 to 16 and the effect
    // system starts at 17. For bank 1 and n 100 the name is "Prog B100".
    Bytes record(444, '\x02');
    PutSpan(record, 1, PadName("Prog " + std::string(1, static_cast<char>('A' + bank)) +
                               std::to_string(n)));
    // The first effect type follows the program number and the third runs seven ahead of it, while
    // the middle one stays 52. The modulo keeps both below 90: program 127 gets types 37 and 44.
    PutSpan(record, 17,
            DefaultEffectBlock(n % 90) + MakeBytes({64, 1, 2, 3}) + DefaultEffectBlock(52) +
                DefaultEffectBlock((n + 7) % 90) + MakeBytes({1, 0, 0, 0}));
    return record;
}

// A library entry is 148 bytes: the label padded to 80, then 68 zero bytes.
Bytes LibraryEntry(const std::string& label) {
    return PadName(label, 80) + Bytes(68, '\0');
}

struct Fixture {
    Fixture() {
        // The type names are needed for the effect labels, which show a number together with its
        // name.
        BuildEffectTypeNames(state.names);
        for (int bank = 0; bank < 5; ++bank)
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(n)] =
                    Program(bank, n);
        state.library.EffectLibrary.Entries = {LibraryEntry("First"), LibraryEntry("Second"),
                                               LibraryEntry("Third")};
    }
    AppState state;
};

// Plays a whole drag into a viewport, the enter event first and then the drop. It takes ownership
// of the data, so a caller must pass a heap object and not use it afterwards.
void Drop(QWidget* viewport, QMimeData* data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The events only point at the data and do not own it, so it is freed here, after both have
    // been handled.
    delete data;
}

// Hands the grid a focus event directly, so that its handler runs whatever widget the offscreen
// platform holds focused.
void Focus(QWidget* grid) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(grid, &in);
}

// Keeps the status byte of each short message; an empty list means that no key has played.
struct NoteHost : QuietKeyboardHost {
    void SendShortMessage(int status, int, int) override { notes.push_back(status); }
    std::vector<int> notes;
};

}  // namespace

class PhanFXTest : public QObject {
    Q_OBJECT
  private slots:
    void aBankDraggedByItsCaptionGoesBeforeTheCurrentRowInOrder() {
        Fixture f;
        PhanFX window(f.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dirodu MFX Library"));
        QCOMPARE(window.DestinationButton()->Caption(), QStringLiteral(" MFX SYSTEM"));

        emit window.BnCom(1)->Click();
        EffectSourceGrid* gridY = window.GridY();
        QCOMPARE(gridY->model()->rowCount(), 128);
        QCOMPARE(window.label()->text(), QStringLiteral("Effect Prog Bank B:"));
        // Text counts rows from 1 and the model from 0: row 101 here is program 100, while model
        // row 52 below is program 52.
        QVERIFY(gridY->Text(101, 0).startsWith(QStringLiteral("FXP: 100 Prog B100")));
        QCOMPARE(gridY->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Zodovo VU Effect System"));
        // A click on a row shows its three effect types.
        QTest::mouseClick(gridY->viewport(), Qt::LeftButton, {},
                          gridY->visualRect(gridY->model()->index(52, 0)).center());
        // Program 52 has first type 52 and third type 52 + 7 = 59.
        QCOMPARE(window.FXLab(0)->text(), QStringLiteral(" 052 Reverb Hall"));
        QCOMPARE(window.FXLab(2)->text(), QStringLiteral(" 059 P4EQ - Wah"));
        Picture(window, "PhanFX.png");

        // Row 2 is "Second", so the bank must land between it and "First".
        window.GridX()->SetCurrentItemRow(2);
        Drop(window.GridX()->viewport(), window.SourceDragData(true));
        // A reference to the live list, so the checks after the second drop see that drop too.
        const std::vector<Bytes>& entries = f.state.library.EffectLibrary.Entries;
        QCOMPARE(entries.size(), size_t{131});
        QCOMPARE(window.GridX()->model()->rowCount(), 131);
        QCOMPARE(GetSpan(entries[0], 1, 5), std::string("First"));
        for (size_t n = 0; n < 128; ++n)
            QCOMPARE(entries[1 + n], f.state.library.EffectSource.Entries[n]);
        // "Second" moves from index 1 to 1 + 128 = 129. It stays the current entry, now as row 130
        // counted from 1.
        QCOMPARE(GetSpan(entries[129], 1, 6), std::string("Second"));
        QCOMPARE(window.GridX()->CurrentItemRow(), 130);
        QCOMPARE(window.GridX()->Text(131, 0), QStringLiteral("130"));

        // A drag of the grid inserts its current row alone.
        gridY->SetCurrentItemRow(4);
        Drop(window.GridX()->viewport(), window.SourceDragData(false));
        QCOMPARE(entries.size(), size_t{132});
        // Row 130 was still current, so the new entry takes index 129; source row 4 is entry 3
        // counted from 0.
        QCOMPARE(entries[129], f.state.library.EffectSource.Entries[3]);
    }

    void whileTheSourceGridIsActiveOnlyCopyRunsAndPasteAddTakesTheSourceRow() {
        Fixture f;
        PhanFX window(f.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        emit window.BnCom(0)->Click();
        FlatLibraryWindow& library = f.state.library.EffectLibrary;

        // Three library rows copied ...
        Focus(window.GridX());
        QCOMPARE(f.state.library.EffectSource.SourceGridActive, 0);
        window.GridX()->SetCurrentItemRow(1);
        window.GridX()->selectionModel()->select(
            QItemSelection(window.GridX()->model()->index(0, 0), window.GridX()->model()->index(2, 2)),
            QItemSelectionModel::ClearAndSelect);
        window.MENUSHORT('c');
        QCOMPARE(library.CopiedRange.size(), size_t{3});

        // ... then the source grid takes the focus: Paste Add, Cut and Delete do nothing.
        Focus(window.GridY());
        QCOMPARE(f.state.library.EffectSource.SourceGridActive, 1);
        window.GridY()->SetCurrentItemRow(6);
        // Three copied rows are waiting, so a paste that ran would change the count checked next.
        for (int key : {'v', 'x', '.'}) window.MENUSHORT(key);
        QCOMPARE(library.Entries.size(), size_t{3});
        // The menu is not opened here, so its entries are brought up to date by hand before they
        // are read.
        window.UpdateEditMenu();
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/&Copy"))->isEnabled());
        for (const char* entry : {"&Edit/&Paste Add", "&Edit/C&ut", "&Edit/&Delete", "&Edit/Sort"})
            QVERIFY2(!window.MenuEntry(QString::fromLatin1(entry))->isEnabled(), entry);

        // One source row copied: Paste Add in the library inserts it alone.
        window.MENUSHORT('c');
        // The copy was made with the source grid active, but Paste Add runs only once the library
        // grid has the focus again.
        Focus(window.GridX());
        window.GridX()->SetCurrentItemRow(2);
        window.MENUSHORT('v');
        // One more than three: the source row has replaced the three rows copied earlier.
        QCOMPARE(library.Entries.size(), size_t{4});
        QCOMPARE(library.Entries[1], f.state.library.EffectSource.Entries[5]);
        window.UpdateEditMenu();
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/Sort"))->isEnabled());
    }

    void theDestinationMenuNamesWhatASendPutsWhere() {
        Fixture f;
        PhanFX window(f.state);
        QMenu* mfx2 = nullptr;
        for (QAction* action : window.mnuDest()->actions())
            if (action->text() == QStringLiteral("MFX 2 ->")) mfx2 = action->menu();
        // Stops the test here if the submenu was not found, before the pointer is used.
        QVERIFY(mfx2);
        mfx2->actions().at(1)->trigger();
        QCOMPARE(f.state.library.EffectSource.SendDestination, 8);
        QCOMPARE(window.DestinationButton()->Caption(), QStringLiteral(" MFX 2 -> MFX 1"));
        window.mnuDest()->actions().at(0)->trigger();
        QCOMPARE(f.state.library.EffectSource.SendDestination, 0);
        QCOMPARE(window.DestinationButton()->Caption(), QStringLiteral(" MFX SYSTEM"));
    }

    void untickingPlayComputerKeyboardStopsNotes() {
        Fixture f;
        // Host, player, router and window are declared in this order so that the window is
        // destroyed first and the host last.
        NoteHost host;
        KeyboardPlayer player{host};
        KeyRouter router{player};
        PhanFX window(f.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.Check4()->isChecked());
        QTest::keyClick(&window, Qt::Key_Z);
        // Shows that a key does reach the host, without which the empty list further down would
        // prove nothing.
        QVERIFY(!host.notes.empty());

        host.notes.clear();
        window.Check4()->setChecked(false);
        QTest::keyClick(&window, Qt::Key_Z);
        // With the box unticked, Escape must neither send a message nor close the window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(host.notes.empty());
        QVERIFY(window.isVisible());
    }

    // The question at New reads as any message box does (the window's caption style stays its
    // own), and Cancel keeps the library.
    void theQuestionAtNewIsReadableAndCancelKeepsTheLibrary() {
        Fixture f;
        PhanFX window(f.state);
        InstallMessageWindows(f.state, [&window]() -> QWidget* { return &window; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Marks the library as changed by hand, so that New has a reason to ask.
        f.state.library.EffectLibrary.LibraryChanged = 1;
        // Never shown; it only supplies the text colour that the real question must match.
        const MsOK plain(QStringLiteral("?"), true, false);
        bool asked = false;
        // Queued before New is triggered, because the trigger does not return while the modal box
        // is open; the box's own event loop runs this.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<MsOK*>(QApplication::activeModalWidget());
            QVERIFY(box && box->parentWidget() == &window);
            asked = true;
            QCOMPARE(box->label->palette().color(QPalette::WindowText),
                     plain.label->palette().color(QPalette::WindowText));
            QCOMPARE(box->label->font().bold(), false);
            // Closes the box and so lets the trigger below return.
            box->cmdCancel->click();
        });
        window.MenuEntry(QStringLiteral("&File/&New"))->trigger();
        // Fails if no box came up, since a check inside the lambda ends only the lambda.
        QVERIFY(asked);
        QCOMPARE(f.state.library.EffectLibrary.Entries.size(), size_t{3});
        QCOMPARE(window.GridX()->model()->rowCount(), 3);
        // The window's own label is bold while the box's label is not, so the style did not pass
        // to the child box.
        QVERIFY(window.label()->font().bold());
    }
};

QTEST_MAIN(PhanFXTest)
#include "phan_fx_test.moc"
