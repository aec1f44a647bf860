// The program library window with the simulated instrument: programs dragged in from the Program
// window, rows exchanged in the number column, programs moved by the arrow, the category menu's
// answer, the bank grid's arrows, the list file written when the window unloads, and the questions
// a changed library asks before a load and when the program quits.
#include "library/ui/lib_prg.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/shared_helpers.h"
#include "core/shell/start_up.h"
#include "core/ui/main_window.h"
#include "core/ui/message_windows.h"
#include "core/ui/splash_window.h"
#include "app/ui/system_wiring.h"
#include "core/ui/window_shell.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/panel_3d.h"
#include "library/category_library.h"
#include "library/program_library.h"
#include "library/ui/library_grid.h"
#include "program/program_banks.h"
#include "core/ui/widgets/bank_grid.h"
#include "support/file_dialog_answers.h"
#include "support/in_memory_transport.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// Builds a blank 444-byte program record with its name at position 1 and its category number at
// position 111. Positions in these byte helpers count from 1, so the last byte of the record is
// 444, not 443.
Bytes Program(const std::string& name, int category) {
    Bytes record(444, '\0');
    PutSpan(record, 1, PadName(name));
    SetByte(record, 111, category);
    return record;
}

// Reads the names of one category in stored order. They come back padded to sixteen characters, so
// a test has to trim them or compare against PadName.
std::vector<std::string> Names(const AppState& state, int category) {
    std::vector<std::string> names;
    for (const Bytes& item : state.library.program.ProgramLibrary[category].Items())
        names.push_back(GetProgramName(item));
    return names;
}

// Shows the category first, so that a window opened afterwards starts on it, then files the items
// one by one. Numbering from 1 makes library row n hold "Item n", which the tests rely on when
// they name rows. Each fill also leaves LibraryChanged set.
void FillCategory(AppState& state, int category, int count) {
    ShowProgramCategory(state, category);
    for (int i = 1; i <= count; ++i)
        AddProgramToLibrary(state, Program("Item " + std::to_string(i), category));
}

}  // namespace

// Each slot builds its own state, so no test depends on another having run. Two ways of counting
// rows meet here: LibraryGrid's own calls, such as SetCurrentItemRow, Text and SelectionEndRow,
// count from 1, while the QTableWidget calls and CellCentre count from 0. Columns count from 0 in
// both.
class LibPrgTest : public QObject {
    Q_OBJECT
  private slots:
    void aDragFromTheProgramWindowAddsItsProgram() {
        ProgramBankRig rig;
        // The category byte in the record decides where the dropped program is filed. With 4 here,
        // it must turn up in category 4, although the test selects no category in the window.
        SetByte(rig.Ours(1, 7), 111, 4);
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The Program window starts the drag: its record waits in the drag list.
        QVERIFY(StartProgramDrag(rig.state, 1, 7));
        QMimeData data;
        // The number is 1 * 128 + 7 = 135, bank 1 and program 7 at 128 programs a bank.
        data.setData(QString::fromLatin1(BankGrid::ProgramCellMimeType), QByteArray("135"));
        QWidget* target = window.GridX()->viewport();
        const QPoint at(20, 20);
        // The drag events are sent straight to the viewport, as a real QDrag would run its own
        // blocking loop. The enter event comes before the drop, in the order Qt delivers them to a
        // widget.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(rig.state.library.program.ProgramLibrary[4].Count(), 1);
        QVERIFY(*rig.state.library.program.ProgramLibrary[4].At(1) == rig.Ours(1, 7));
        // The drop has to empty the drag list, or a later drop would add the same record again.
        QVERIFY(rig.state.DraggedRecords.empty());
        QCOMPARE(window.CatNu(4)->text(), QStringLiteral("1"));
        QVERIFY(window.CatN(4)->font().bold());
        QVERIFY(window.Stat()->text().startsWith(QStringLiteral(" Adding: ")));
    }

    void aNumberColumnDragFromRowTwoToSixSwapsThoseTwo() {
        ProgramBankRig rig;
        FillCategory(rig.state, 2, 8);
        // Filling the category has already set the flag. It is cleared here so that the 1 checked
        // at the end can come only from the exchange.
        rig.state.library.program.LibraryChanged = 0;
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LibraryGrid* grid = window.GridX();
        QCOMPARE(grid->rowCount(), 8);
        QWidget* viewport = grid->viewport();
        // CellCentre counts from 0, so cell (1, 0) is the number column of row 2, "Item 2". The
        // drag ends at cell (5, 0), row 6.
        QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(grid, 1, 0));
        // The move is built by hand so that it reports the left button as held down while no
        // button caused the event. Without the held button it would be plain hovering and not a
        // drag.
        QMouseEvent move(QEvent::MouseMove, CellCentre(grid, 5, 0),
                         viewport->mapToGlobal(CellCentre(grid, 5, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The status line names both partners while the button is still down, before anything is
        // exchanged. Each name fills sixteen characters, with " <-> " between them.
        QCOMPARE(window.Stat()->text(),
                 QStringLiteral(" Item 2           <-> Item 6          "));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(grid, 5, 0));
        const std::vector<std::string> names = Names(rig.state, 2);
        QCOMPARE(QString::fromStdString(names[1]).trimmed(), QStringLiteral("Item 6"));
        QCOMPARE(QString::fromStdString(names[5]).trimmed(), QStringLiteral("Item 2"));
        // Row 3 keeps its item, which tells an exchange from a move: taking row 2 out and putting
        // it back at row 6 would have shifted "Item 3" up to row 2.
        QCOMPARE(QString::fromStdString(names[2]).trimmed(), QStringLiteral("Item 3"));
        QCOMPARE(grid->Text(2, 1).trimmed(), QStringLiteral("Item 6"));
        // The number column belongs to the row and not to the item, so row 2 still reads 2 after
        // its program changed.
        QCOMPARE(grid->Text(2, 0), QStringLiteral("2"));
        QCOMPARE(rig.state.library.program.LibraryChanged, 1);
    }

    void theMoveArrowRefilesTheSelectedRows() {
        ProgramBankRig rig;
        FillCategory(rig.state, 0, 5);
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Point the arrow at category 9 along the strip.
        QWidget* strip = window.Image3();
        const QRect label = window.CatN(9)->geometry();
        // The label's position is relative to its own parent, and the click needs a position
        // inside the strip. Adding the parent's y and taking away the strip's y converts one into
        // the other, which holds as long as the parent and the strip lie in the same container.
        const QPoint onStrip(strip->width() / 2, label.center().y() + window.CatN(9)->parentWidget()->y() -
                                                     strip->y());
        QTest::mousePress(strip, Qt::LeftButton, {}, onStrip);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, onStrip);
        QCOMPARE(rig.state.library.program.MoveTargetCategory, 9);
        // Arrow and label can have different parents, so both are mapped to window coordinates
        // before they are compared. Two pixels of difference are allowed.
        QVERIFY(std::abs(window.SSArr()->mapTo(&window, QPoint(0, 0)).y() -
                         window.CatN(9)->mapTo(&window, QPoint(0, 0)).y()) <= 2);
        // Rows 2..3 selected, then the arrow clicked.
        window.GridX()->SetCurrentItemRow(2);
        // The range counts from 0, so its rows 1 to 2 are library rows 2 to 3. SetCurrentItemRow
        // comes first, because making a row current can replace the selection.
        window.GridX()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 3), true);
        QCOMPARE(window.GridX()->SelectionEndRow(), 3);
        QTest::mouseClick(window.SSArr(), Qt::LeftButton);
        // The two records keep their order in the new category, and 5 - 2 = 3 stay behind in
        // category 0.
        QCOMPARE(Names(rig.state, 9), (std::vector<std::string>{PadName("Item 2"), PadName("Item 3")}));
        QCOMPARE(rig.state.library.program.ProgramLibrary[0].Count(), 3);
        // The window follows the moved programs: it now shows category 9, so the grid has two rows
        // and not the three left in category 0.
        QCOMPARE(rig.state.library.program.ShownCategory, 9);
        QCOMPARE(window.GridX()->rowCount(), 2);
        QVERIFY(window.SortC()->isChecked());
    }

    void theCategoryMenusAnswerRefilesTheCurrentRow() {
        ProgramBankRig rig;
        FillCategory(rig.state, 1, 3);
        Lib_PRG window(rig.state);
        window.show();
        window.GridX()->SetCurrentItemRow(3);
        // Stands in for picking category 14 in the menu. It acts on the current row, here row 3.
        // Unlike the arrow, it leaves the old category on show, so the grid goes from three rows
        // to two.
        window.changecategory(14);
        QCOMPARE(Names(rig.state, 14), std::vector<std::string>{PadName("Item 3")});
        QCOMPARE(window.GridX()->rowCount(), 2);
        QCOMPARE(window.CatNu(14)->text(), QStringLiteral("1"));
    }

    void theArrowsAddFromTheBankAndWriteIntoIt() {
        ProgramBankRig rig;
        // Gives the whole bank one category, so whichever rows are added, they are filed together
        // in category 6 and can be counted there.
        for (int n = 0; n < 128; ++n) SetByte(rig.Ours(2, n), 111, 6);
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Bank C chosen in the bank list, which closes, rows 10..12 selected, added.
        window.Lib_PBnCom_Click();
        QListWidget* banks = window.BNList();
        QVERIFY(banks->isVisible());
        QCOMPARE(banks->item(5)->text(), QStringLiteral("--------------"));
        // The entry is clicked through its drawn rectangle, so the list's own mouse handling runs,
        // including the closing of the list. Item 2 is bank C because the banks count from 0.
        QTest::mouseClick(banks->viewport(), Qt::LeftButton, {},
                          banks->visualItemRect(banks->item(2)).center());
        QVERIFY(!banks->isVisible());
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("Bank C"));
        QTableWidget* bank = window.PrGrid();
        bank->setCurrentCell(10, 1);
        // Rows of the bank grid count from 0 and match the program numbers, so rows 10 to 12 are
        // programs 10 to 12, three in all.
        bank->setRangeSelected(QTableWidgetSelectionRange(10, 0, 12, 5), true);
        QTest::mouseClick(window.SSCommand1(0), Qt::LeftButton);
        QCOMPARE(rig.state.library.program.ProgramLibrary[6].Count(), 3);
        QCOMPARE(rig.state.library.program.ShownCategory, 6);
        QCOMPARE(window.GridX()->rowCount(), 3);

        // Library rows 1..2 written into bank C from row 40.
        window.GridX()->SetCurrentItemRow(1);
        // Rows 0 to 1 of the range are library rows 1 and 2, which hold the copies of bank
        // programs 10 and 11 added above.
        window.GridX()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true);
        bank->setCurrentCell(40, 1);
        // Forgets earlier traffic, so the count below covers just the two writes, one message for
        // each program.
        rig.transport.ClearSent();
        QTest::mouseClick(window.SSCommand1(1), Qt::LeftButton);
        QCOMPARE(rig.transport.Sent().size(), size_t(2));
        // The writes are still waiting in the transport until Pump delivers them. The instrument's
        // side can be compared only after that.
        rig.Pump();
        // Library row 1 came from program 10 and goes to 40, and row 2 came from 11 and goes to
        // 41. Programs 10 and 11 themselves stay as they were, so they serve as the expected
        // values.
        QVERIFY(rig.Theirs(2, 40) == rig.Ours(2, 10));
        QVERIFY(rig.Theirs(2, 41) == rig.Ours(2, 11));
        QCOMPARE(bank->item(41, 1)->text(), QString::fromLatin1(GetSpan(rig.Ours(2, 11), 1, 16).c_str()));

        // A category listing takes no writes.
        window.Lib_BNList_Click(window.BNList()->count() - 16 + 6);
        QCOMPARE(rig.state.library.program.BankGridBank, -1);
        rig.transport.ClearSent();
        QTest::mouseClick(window.SSCommand1(1), Qt::LeftButton);
        QVERIFY(rig.transport.Sent().empty());
    }

    // A load tells the window once: the grid gets every new row, numbered and named, and the
    // last one is current, as when they came one by one.
    void aLoadFillsTheShownCategoryInOnePass() {
        ProgramBankRig rig;
        FillCategory(rig.state, 4, 2);
        Lib_PRG window(rig.state);
        window.show();
        std::vector<Bytes> load;
        // Items 3 to 1200 are 1198 records. With the two already filed they give 1200 rows, and
        // row n still holds "Item n".
        for (int i = 3; i <= 1200; ++i) load.push_back(Program("Item " + std::to_string(i), 4));
        // One record of another category travels in the same load. It must raise the count of
        // category 9 without adding a row to the grid, which shows category 4.
        load.push_back(Program("Elsewhere", 9));
        SortItOut(rig.state, load);
        LibraryGrid* grid = window.GridX();
        QCOMPARE(grid->rowCount(), 1200);
        QCOMPARE(grid->Text(1200, 0), QStringLiteral("1200"));
        QCOMPARE(grid->Text(1200, 1).trimmed(), QStringLiteral("Item 1200"));
        QCOMPARE(grid->Text(2, 1).trimmed(), QStringLiteral("Item 2"));
        QCOMPARE(grid->CurrentItemRow(), 1200);
        QCOMPARE(window.CatNu(4)->text(), QStringLiteral("1200"));
        QCOMPARE(window.CatNu(9)->text(), QStringLiteral("1"));
    }

    void theEditMenuFollowsTheRowAndTheClipboard() {
        ProgramBankRig rig;
        FillCategory(rig.state, 3, 2);
        Lib_PRG window(rig.state);
        window.show();
        // Takes the current cell away, the state in which there is no row to copy. The clipboard
        // is empty too, so both entries have to be disabled.
        window.GridX()->setCurrentCell(-1, -1);
        window.UpdateEditMenu();
        QVERIFY(!window.MenuEntry(QStringLiteral("&Edit/&Copy"))->isEnabled());
        QVERIFY(!window.MenuEntry(QStringLiteral("&Edit/&Paste Add"))->isEnabled());
        window.GridX()->SetCurrentItemRow(2);
        // Copies row 2. The menu is refreshed by a direct call afterwards, since the test does not
        // open it with the mouse.
        window.MENUSHORT('c');
        window.UpdateEditMenu();
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/&Copy"))->isEnabled());
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/&Paste Add"))->isEnabled());
        // The entry is still found by its first caption although its visible text now names the
        // copied program. Code that looks an entry up must therefore use the original path.
        QVERIFY(window.MenuEntry(QStringLiteral("&Edit/&Paste Add"))
                    ->text()
                    .startsWith(QStringLiteral("&Paste Item 2")));
        QVERIFY(window.MenuEntry(QStringLiteral("&File/Load Programs &From/All RAM Banks"))
                    ->isEnabled());

        // Shift+Del, as the menu shows it, deletes the current row.
        QTest::keyClick(window.GridX(), Qt::Key_Delete, Qt::ShiftModifier);
        const std::vector<std::string> left = Names(rig.state, 3);
        QCOMPARE(left.size(), size_t(1));
        QCOMPARE(QString::fromStdString(left[0]).trimmed(), QStringLiteral("Item 1"));
    }

    void renamingInTheGridStoresSixteenCharacters() {
        ProgramBankRig rig;
        FillCategory(rig.state, 5, 2);
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LibraryGrid* grid = window.GridX();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 0));
        QVERIFY(window.ReText()->isHidden());  // not on the number column
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
        QVERIFY(window.ReText()->isVisible());
        QCOMPARE(window.ReText()->text().trimmed(), QStringLiteral("Item 2"));
        // The text has nineteen characters and a program name holds sixteen, so the last three,
        // "ser", are cut both in the record and in the grid.
        window.ReText()->setText(QStringLiteral("Renamed by the user"));
        QTest::keyClick(window.ReText(), Qt::Key_Return);
        QVERIFY(window.ReText()->isHidden());
        QCOMPARE(Names(rig.state, 5)[1], std::string("Renamed by the u"));
        QCOMPARE(grid->Text(2, 1), QStringLiteral("Renamed by the u"));
    }

    void theListFileIsWrittenWhenTheWindowUnloads() {
        ProgramBankRig rig;
        TempFolder folder;
        rig.state.ProgramFolder = folder.path();
        // The second line has no line end. Writing the list ends each line with CR LF, so the file
        // grows from 13 to 15 bytes, which shows whether it was written.
        folder.Put("tpr_lib.ini", "first\r\nsecond");
        auto* window = new Lib_PRG(rig.state);
        window->show();
        window->close();  // only hidden
        QVERIFY(window->isHidden());
        QCOMPARE(folder.Get("tpr_lib.ini"), Bytes("first\r\nsecond"));
        // While the keep-loaded flags are set, closing only hides the window and leaves the file
        // alone. Once they are cleared, the next close unloads the window and writes the list,
        // even though the window is already hidden.
        rig.state.shell.KeepLoadedFlags.ClearAll();
        window->close();
        QCOMPARE(folder.Get("tpr_lib.ini"), Bytes("first\r\nsecond\r\n"));
        // Closing does not destroy the object, so the test still owns it and deletes it after the
        // last check.
        delete window;
    }

    void screenshotOfAFilledLibrary() {
        ProgramBankRig rig;
        const char* names[] = {"Grand Piano", "Warm Pad",  "Analog Brass", "Fretless Bass",
                               "Glass Bells", "Choir Ahh", "Dyno E.Piano", "Solo Strings",
                               "Organ Perc",  "Sync Lead", "Nylon Guitar", "Big Drums"};
        const char* categories[] = {"Keyboard", "Organ",  "Bell/Mallet", "Strings",
                                    "Brass",    "Wind",   "Guitar",      "Bass",
                                    "Lead",     "Pad",    "Synth",       "FX",
                                    "Hit",      "Drums",  "Choir",       "User"};
        for (int c = 0; c < 16; ++c) rig.state.ProgramCategoryNames[c] = PadName(categories[c]);
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) {
                PutSpan(rig.Ours(b, n), 1,
                        PadName(std::string(names[(n + 3 * b) % 12]) + " " + std::to_string(n)));
                // Spreads the programs evenly: 128 / 16 = 8 programs of each category in a bank,
                // and 4 * 8 = 32 over the four banks. That is the row count expected for category
                // 9 below.
                SetByte(rig.Ours(b, n), 111, (n + 3 * b) % 16);
            }
        LoadProgramsFromAllRamBanks(rig.state);
        Lib_PRG window(rig.state);
        window.resize(980, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowProgramCategory(rig.state, 9);
        QCOMPARE(window.GridX()->rowCount(), 32);
        QCOMPARE(window.CatLabel()->text(), QStringLiteral("PAD"));
        // The picture is written only when the environment variable names a folder; otherwise the
        // test just checks the window.
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) window.grab().save(dir + "/lib_prg.png");
    }

    // Esc on the question Load Library (Ctrl+O) asks of a changed library is Cancel: no file
    // dialog opens, and the library keeps its items, its file name and its changes.
    void escOnTheSaveQuestionBeforeALoadKeepsTheLibrary() {
        ProgramBankRig rig;
        // Makes the question appear as a real modal window, which the answer below can find and
        // press Esc in.
        InstallMessageWindows(rig.state, nullptr);
        Lib_PRG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FillCategory(rig.state, 2, 2);
        rig.state.library.program.LibraryFileName = "mine.tlp";
        QString dontSave;
        bool dialogOpened = false;
        // The answer has to be arranged before the shortcut is sent, because MENUSHORT does not
        // return while the question is open.
        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<MsOK*>(modal);
            // A failed QVERIFY inside a lambda returns from the lambda alone, so the test function
            // goes on to its later checks.
            QVERIFY(box);
            if (auto* button = box->findChild<QPushButton*>("cmdDontSave"))
                dontSave = button->text();
            // Runs when events are next handled after Esc. If a file dialog did open, this notes
            // it and rejects it, so the test fails at the check below and does not hang in the
            // dialog.
            QTimer::singleShot(0, [&dialogOpened] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    dialogOpened = true;
                    dialog->reject();
                }
            });
            QTest::keyClick(box, Qt::Key_Escape);
        });
        window.MENUSHORT('o');
        QCOMPARE(dontSave, QStringLiteral("Don't Save"));
        QVERIFY(!dialogOpened);
        QCOMPARE(Names(rig.state, 2).size(), size_t{2});
        QCOMPARE(rig.state.library.program.LibraryFileName, std::string("mine.tlp"));
        QCOMPARE(rig.state.library.program.LibraryChanged, 1);
    }

    // Quitting the program with a changed library asks "Save" / "Don't Save" / "Cancel" first;
    // "Save" writes the library to its file, and the exit goes on. Cancel in the save dialog of
    // a library without a file, or on the question, keeps the program running with the library
    // as it was.
    void quittingWithAChangedLibraryOffersToSaveIt() {
        TempFolder folder;
        AppState state;
        state.ProgramFolder = folder.path();
        // Declared before the windows and the wiring, so it is destroyed after them and the link
        // stays usable while they are taken down.
        InMemoryTransport transport;  // devices to open, so start-up reports no missing port
        state.link.Transport = &transport;
        WindowShell windows(state);
        SystemWiring wiring(state, windows);
        bool terminated = false;
        // Only records that the program would end; really ending it would take the test process
        // down as well.
        state.hooks.TerminateProgram = [&](CoreState&) { terminated = true; };
        // The in-memory ports stay: this machine's own MIDI system, or its absence, is not what
        // the test is about.
        state.hooks.LoadMidiWindow = [](CoreState&) {};
        // The QPointer turns null if the window is deleted, so "main && main->isVisible()" can be
        // asked after each close without touching a dead object.
        QPointer<Qmain> main = StartToTheMainWindow(state, windows);
        QVERIFY(main && main->isVisible());

        state.hooks.ShowProgramLibrary(state);
        FillCategory(state, 2, 2);
        // Keeps the library's file image from before the cancelled exit, to compare the whole
        // content afterwards and not just the changed flag.
        const auto filled = MakeLibraryFile(state, LibraryKind::Program);
        AnswerNextModal([](QWidget* modal) {
            auto* confirm = qobject_cast<MsOK*>(modal);
            QVERIFY(confirm);
            // The library has no file name yet, so "Save" leads on to a save dialog. Its answer is
            // queued before the click, because the click opens that dialog, and the empty string
            // cancels it.
            AnswerFileDialogs({QString()});
            confirm->cmdOK->click();
        });
        main->close();
        QVERIFY(!terminated);
        QVERIFY(!state.shell.ExitStarted);
        QVERIFY(main && main->isVisible());
        QCOMPARE(state.library.program.LibraryChanged, 1);
        QVERIFY(MakeLibraryFile(state, LibraryKind::Program) == filled);

        // With a file name set, "Save" needs no dialog. A cancel that wrongly saved would
        // therefore leave mine.tlp in the folder, which the loop checks for.
        state.library.program.LibraryFileName = folder.File("mine.tlp");
        // Cancel, Esc and the close box keep the program running and the library changed, by
        // File > Exit (Ctrl+Q) and by the main window's close box alike.
        const std::pair<const char*, std::function<void(MsOK*)>> cancels[] = {
            {"Cancel", [](MsOK* w) { w->cmdCancel->click(); }},
            {"Esc", [](MsOK* w) { QTest::keyClick(w, Qt::Key_Escape); }},
            {"close box", [](MsOK* w) { w->close(); }},
        };
        for (const auto& [what, cancel] : cancels) {
            // Three ways to cancel times two ways to quit gives six rounds. Each arranges its own
            // answer, because an answer serves one modal window.
            for (const bool byMenu : {false, true}) {
                AnswerNextModal([&cancel](QWidget* modal) {
                    auto* confirm = qobject_cast<MsOK*>(modal);
                    QVERIFY(confirm);
                    cancel(confirm);
                });
                if (byMenu) {
                    main->MENUSHORT('q');
                } else {
                    main->close();
                }
                QVERIFY2(!terminated && !state.shell.ExitStarted, what);
                QVERIFY(main && main->isVisible());
                QCOMPARE(state.library.program.LibraryChanged, 1);
                QVERIFY(!folder.Exists("mine.tlp"));
            }
        }

        // The texts are copied out while the question is open and compared after the exit, when
        // the window may be gone.
        QString question, save, dontSave, cancel;
        AnswerNextModal([&](QWidget* modal) {
            auto* confirm = qobject_cast<MsOK*>(modal);
            QVERIFY(confirm);
            question = confirm->label->text();
            save = confirm->cmdOK->text();
            dontSave = confirm->findChild<QPushButton*>("cmdDontSave")->text();
            cancel = confirm->cmdCancel->text();
            const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
            if (!dir.isEmpty()) confirm->grab().save(dir + "/exit_save_question.png");
            confirm->cmdOK->click();
        });
        // Taken before the exit starts, as the exact bytes that saving has to put into the file.
        const auto filed = MakeLibraryFile(state, LibraryKind::Program);
        main->close();
        QVERIFY(terminated);
        QCOMPARE(question, QStringLiteral("Save Program Library before exit?\n") +
                               QString::fromStdString(folder.File("mine.tlp")));
        QCOMPARE(save, QStringLiteral("Save"));
        QCOMPARE(dontSave, QStringLiteral("Don't Save"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QCOMPARE(folder.Get("mine.tlp"), filed);
    }
};

// Supplies a main that creates the QApplication the widgets need and runs the private slots as
// tests. The moc file is included after it because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(LibPrgTest)
#include "lib_prg_test.moc"
