// The Bank Manager window offscreen: what its grids show of a document, the bank buttons, the
// rename box, the menus' captions, the pop-up's copy and paste, saving a document with a bank
// removed, recent files, a file dropped on the main window opening with its contents, the
// combination properties from a clicked row, the caption of a file opened by `OpenTRM`, and the
// working files that Transfer All to Editor writes at once, or tells in one box it could not, and
// the questions about a changed document at exit and before Load All Dirodu Data replaces it.
#include "library/ui/tri_load.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include "combination/ui/prop_cmb.h"
#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/files/working_data_files.h"
#include "core/shell/start_up.h"
#include "core/ui/message_windows.h"
#include "core/ui/splash_window.h"
#include "core/ui/pictures.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "library/all_data_file.h"
#include "library/bank_manager.h"
#include "library/pcg_import.h"
#include "library/trm_documents.h"
#include "library/ui/bank_manager_install.h"
#include "support/file_dialog_answers.h"
#include "support/in_memory_transport.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"
#include "support/trm_documents_fill.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;

namespace {

// Where QORVANE_SCREENSHOTS names a folder, the test leaves what the musician sees there.
void SaveScreenshot(const QPixmap& shot, const char* name) {
    const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
    if (!dir.isEmpty()) shot.save(dir + QLatin1Char('/') + QLatin1String(name));
}

// The system with a full document 1 whose category names are readable.
struct DocumentRig {
    DocumentRig() {
        SetUpModel(state, "99");
        messages.Install(state);
        InstallTrmDocumentHooks(state);
        SynthMemory& d = state.library.TrmDocuments[1];
        d = FilledTrmDocument(state, 77);
        for (int c = 0; c < 16; ++c) {
            PutSpan(d.GlobalRecord, 329 + 16 * c, PadName("Prog Cat " + std::to_string(c)));
            PutSpan(d.GlobalRecord, 585 + 16 * c, PadName("Combi Cat " + std::to_string(c)));
        }
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) {
                PutSpan(d.ProgramStore[b][n], 1,
                        PadName("Prog " + std::string(1, char('A' + b)) + std::to_string(n)));
                SetByte(d.ProgramStore[b][n], 111, (n + b) % 16);
            }
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n) {
                PutSpan(d.CombinationStore[b][n], 1,
                        PadName("Combi " + std::string(1, char('A' + b)) + std::to_string(n)));
                SetByte(d.CombinationStore[b][n], 119, n % 16);
            }
        for (int k = 0; k < 24; ++k) PutSpan(d.DrumKitStore[k], 1, PadName("Kit " + std::to_string(k)));
        for (int p = 0; p < 216; ++p)
            PutSpan(d.PatternStore[5 + p], 1, PadName("Arp " + std::to_string(p)));
        d.AllDataFileName = "/music/stage.tle";
    }
    SynthMemory& doc() { return state.library.TrmDocuments[1]; }
    AppState state;
    MessageRecorder messages;
};

// The next question box, answered with Cancel: what it asked and the window it stood over.
struct Question {
    QString text;
    QWidget* over = nullptr;
};
void CancelNextQuestion(Question& seen) {
    AnswerNextModal([&seen](QWidget* modal) {
        auto* confirm = qobject_cast<MsOK*>(modal);
        QVERIFY(confirm);
        seen.text = confirm->label->text();
        seen.over = confirm->parentWidget();
        confirm->cmdCancel->click();
    });
}

QString Cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void ClickRow(QTableWidget* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

}  // namespace

// Named, not anonymous: the test class's lambdas hold a session, and a class that the other test
// files joined into its unit see must hold no type of this file's alone.
namespace tri_load_test {

// The program started on an empty program folder, its main window shown, and an all-data file
// loaded into the Bank Manager's first document with Ctrl+L and the load entry.
struct BankManagerSession {
    BankManagerSession() {
        state.ProgramFolder = folder.path();
        state.link.Transport = &transport;  // ports to open: a send goes to the transmit window
        state.hooks.LoadMidiWindow = [](CoreState&) {};
        main = window_tests::StartToTheMainWindow(state, windows);
        QVERIFY(main && main->isVisible());
        QVERIFY(folder.Entries().empty());  // no working file yet

        path = files.File("stage.tle");
        files.Put("stage.tle", BuildTrmFile(state, FilledTrmDocument(state, 4242)));
        QTest::keyClick(main, Qt::Key_L, Qt::ControlModifier);
        manager = BankManagerWindow(state, windows);
        QVERIFY(manager->isVisible());
        // The load dialog the window opens a moment after it shows, here at once.
        manager->Timer1()->stop();
        AnswerFileDialogs({QString::fromStdString(path)});
        manager->MenuEntry(QStringLiteral("File/&Load from File"))->trigger();
        QCOMPARE(document().AllDataFileName, path);
    }
    const SynthMemory& document() const { return state.library.TrmDocuments[0]; }
    // File > Transfer All to Editor; the boxes it shows are read and closed, and its question
    // answered with OK or Cancel. Gives the question.
    QString TransferAll(bool send) {
        QString question;
        std::function<void(QWidget*)> answer = [&](QWidget* modal) {
            if (auto* box = qobject_cast<Mesx*>(modal)) {
                boxes << box->Label->text();
                box->cmdOK->click();
                AnswerNextModal(answer);
                return;
            }
            auto* ask = qobject_cast<MsOK*>(modal);
            QVERIFY(ask);
            question = ask->label->text();
            (send ? ask->cmdOK : ask->cmdCancel)->click();
        };
        AnswerNextModal(answer);
        manager->MenuEntry(QStringLiteral("File/Transfer All to &Editor"))->trigger();
        return question;
    }

    TempFolder folder;
    TempFolder files;
    std::string path;
    AppState state;
    InMemoryTransport transport;
    WindowShell windows{state};
    SystemWiring wiring{state, windows};
    QPointer<Qmain> main;
    Tri_Load* manager = nullptr;
    QStringList boxes;  // the message boxes shown, in order
};

}  // namespace tri_load_test

class TriLoadTest : public QObject {
    Q_OBJECT
  private slots:
    void aFullDocumentFillsTheGridsAndBankDHidesTheCombinations() {
        DocumentRig rig;
        Tri_Load window(rig.state);
        window.AutoShow(1);
        QVERIFY(window.isVisible());
        SetByte(rig.doc().ProgramStore[0][9], 111, 20);
        window.FillGrid(TrmProgramGrid);
        QTableWidget* programs = window.TRMGrid(TrmProgramGrid);
        QCOMPARE(programs->rowCount(), 128);
        QCOMPARE(Cell(programs, 9, 0), QStringLiteral("009"));
        QCOMPARE(Cell(programs, 9, 1), QStringLiteral("Prog A9         "));
        QCOMPARE(Cell(programs, 9, 2), QStringLiteral("Prog Cat 4"));  // 20 modulo 16
        QCOMPARE(window.TRMGrid(TrmGlobalGrid)->rowCount(), 35);
        QCOMPARE(Cell(window.TRMGrid(TrmGlobalGrid), 19, 1), QStringLiteral("Combi Cat 0     "));
        QCOMPARE(window.TRMGrid(TrmDrumKitGrid)->rowCount(), 24);
        SaveScreenshot(window.grab(), "tri_load.png");

        window.BnComClick(2);
        window.BnComClick(3);
        QCOMPARE(window.TRMFrame(TrmProgramGrid)->title(), QStringLiteral("Program Bank D"));
        QCOMPARE(window.TRMFrame(TrmCombinationGrid)->title(), QStringLiteral("Combination Bank C"));
        QVERIFY(window.TRMGrid(TrmProgramGrid)->isVisible());
        QVERIFY(!window.TRMGrid(TrmCombinationGrid)->isVisible());
        SaveScreenshot(window.grab(), "tri_load_bank_d.png");
        window.BnComClick(1);
        QVERIFY(window.TRMGrid(TrmCombinationGrid)->isVisible());
        QCOMPARE(Cell(window.TRMGrid(TrmCombinationGrid), 3, 1), QStringLiteral("Combi B3        "));

        // A removed part keeps its grid hidden; the menus then offer nothing for it.
        rig.doc().DrumKitsPresent = false;
        window.FillGrid(TrmDrumKitGrid);
        QVERIFY(!window.TRMGrid(TrmDrumKitGrid)->isVisible());
        window.PrepareMenu(3);
        QVERIFY(!window.MenuEntry(QStringLiteral("DRM/Send"))->isEnabled());
    }

    void theRenameBoxStoresSixteenCharactersAndRefreshesTheShownBanks() {
        DocumentRig rig;
        Tri_Load window(rig.state);
        window.AutoShow(1);
        window.OpenRenameBox(TrmProgramGrid, 4);
        QVERIFY(window.RenText()->isVisible());
        QCOMPARE(window.RenText()->text(), QStringLiteral("Prog A4"));
        window.RenText()->setText(QStringLiteral("Pad"));
        QTest::keyClick(window.RenText(), Qt::Key_Return);
        QVERIFY(!window.RenText()->isVisible());
        QVERIFY(GetSpan(rig.doc().ProgramStore[0][4], 1, 16) == "Pad             ");
        QCOMPARE(Cell(window.TRMGrid(TrmProgramGrid), 4, 1), QStringLiteral("Pad             "));
        // A name of sixteen wide letters shows whole in the box: not scrolled to its end.
        PutSpan(rig.doc().ProgramStore[0][6], 1, std::string(16, 'W'));
        window.FillGrid(TrmProgramGrid);
        window.OpenRenameBox(TrmProgramGrid, 6);
        QLineEdit* box = window.RenText();
        box->grab();  // lays the text out as shown
        QCOMPARE(box->cursorPosition(), 16);
        QCOMPARE(box->cursorPositionAt(QPoint(box->contentsRect().left() + 4, box->height() / 2)),
                 0);
        QTest::keyClick(box, Qt::Key_Return);

        // Program bank D and combination bank C: a combination category renamed refreshes C.
        window.BnComClick(2);
        window.BnComClick(3);
        window.OpenRenameBox(TrmGlobalGrid, 19 + 5);
        window.RenText()->setText(QStringLiteral("Layers"));
        QTest::keyClick(window.RenText(), Qt::Key_Return);
        QCOMPARE(Cell(window.TRMGrid(TrmCombinationGrid), 5, 1), QStringLiteral("Combi C5        "));
        QCOMPARE(Cell(window.TRMGrid(TrmCombinationGrid), 5, 2), QStringLiteral("Layers"));
        QCOMPARE(Cell(window.TRMGrid(TrmGlobalGrid), 24, 1), QStringLiteral("Layers          "));
        // The headings do not open the box.
        window.OpenRenameBox(TrmGlobalGrid, 18);
        QVERIFY(!window.RenText()->isVisible());
    }

    void menusShowRecentFilesAndTheShownBanksCaptions() {
        DocumentRig rig;
        const std::string longPath = "/" + std::string(59, 'x');
        rig.state.shell.RecentFilesList = {longPath, "/short.tle"};
        Tri_Load window(rig.state);
        window.AutoShow(1);
        window.PrepareMenu(0);
        QCOMPARE(window.MenuEntry(QStringLiteral("File/recent 0"))->text(),
                 QStringLiteral("...") + QString(50, QLatin1Char('x')));
        QCOMPARE(window.MenuEntry(QStringLiteral("File/recent 1"))->text(), QStringLiteral("/short.tle"));
        QVERIFY(!window.MenuEntry(QStringLiteral("File/recent 2"))->isVisible());

        window.BnComClick(1);
        window.PrepareMenu(1);
        QCOMPARE(window.MenuEntry(QStringLiteral("PRG/Save"))->text(),
                 QStringLiteral("&Save Program Bank B As"));
        QCOMPARE(window.MenuEntry(QStringLiteral("PRG/Remove"))->text(),
                 QStringLiteral("&Remove Program Bank B"));

        // A recent file that is gone is told and leaves the list.
        window.MenuEntry(QStringLiteral("File/recent 1"))->trigger();
        QCOMPARE(rig.messages.messages.back(),
                 std::string("Cannot find /short.tle file\r\nReference will be removed."));
        QCOMPARE(rig.state.shell.RecentFilesList, std::vector<std::string>{longPath});
    }

    void thePopupCopiesAPatternOntoAnotherRow() {
        DocumentRig rig;
        Tri_Load window(rig.state);
        window.AutoShow(1);
        window.PreparePopup(TrmPatternGrid, 0);
        QCOMPARE(window.MenuEntry(QStringLiteral("Menu/&Copy"))->text(),
                 QStringLiteral("&Copy Arp 0           "));
        QVERIFY(!window.MenuEntry(QStringLiteral("Menu/&Paste"))->isEnabled());
        window.MenuEntry(QStringLiteral("Menu/&Copy"))->trigger();
        window.PreparePopup(TrmPatternGrid, 3);
        QVERIFY(window.MenuEntry(QStringLiteral("Menu/&Paste"))->isEnabled());
        window.MenuEntry(QStringLiteral("Menu/&Paste"))->trigger();
        QVERIFY(rig.doc().PatternStore[5 + 3] == rig.doc().PatternStore[5]);
        QCOMPARE(Cell(window.TRMGrid(TrmPatternGrid), 3, 1), QStringLiteral("Arp 0           "));
        QCOMPARE(window.TRMGrid(TrmPatternGrid)->currentRow(), 3);
    }

    // A PCG file holds program bank A with 60 programs and combination bank B with one: the
    // frames and the contents window say what those banks hold, whole; Paste and Copy are off
    // past their records and say why, a paste or a copy that reaches such a row anyway is
    // refused in one box and changes nothing, a double click there opens no rename box and a
    // click with the audition ticked sends nothing, each told in one box; the rows they hold
    // take a paste and play. Every bank entry that can act on them is on: a bank loaded from
    // the editor over bank A makes it whole.
    void aShortBankSaysWhatItHoldsAndTakesNoPastePastItsRecords() {
        DocumentRig rig;
        PcgFileBuilder b;
        b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 128 * 352}, {"CBK1", 352}};
        QVERIFY(ReadPcgIntoTrmDocument(rig.state, rig.doc(), b.Global().Build()));
        Tri_Load window(rig.state);
        window.AutoShow(1);
        QGroupBox* programFrame = window.TRMFrame(TrmProgramGrid);
        QGroupBox* combinationFrame = window.TRMFrame(TrmCombinationGrid);
        QCOMPARE(programFrame->title(), QStringLiteral("Program Bank A: 60 of 128 programs"));
        QCOMPARE(combinationFrame->title(), QStringLiteral("Combination Bank A"));
        window.BnComClick(1);
        QCOMPARE(programFrame->title(), QStringLiteral("Program Bank B"));
        QCOMPARE(combinationFrame->title(),
                 QStringLiteral("Combination Bank B: 1 of 128 combinations"));
        window.MenuEntry(QStringLiteral("File/&Property"))->trigger();
        QApplication::processEvents();
        TRI_Prop* contents = window.Contents();
        QCOMPARE(contents->Label1()->text(),
                 QStringLiteral("Program Bank INT-A: 60 of 128 programs\nProgram Bank INT-B\n\n"
                                "   Global Data\n"));
        QCOMPARE(contents->Label2()->text(),
                 QStringLiteral("Combi Bank INT-A\nCombi Bank INT-B: 1 of 128 combinations\n"));
        for (QLabel* list : {contents->Label1(), contents->Label2()})
            QVERIFY2(list->width() >= list->sizeHint().width(), qPrintable(list->text()));
        window_tests::SaveShot(contents, QStringLiteral("tri_prop_short_banks"));
        contents->hide();

        // Program 5 of bank B and combination 5 of bank A, both whole banks, copied.
        QTableWidget* programs = window.TRMGrid(TrmProgramGrid);
        QAction* copy = window.MenuEntry(QStringLiteral("Menu/&Copy"));
        QAction* paste = window.MenuEntry(QStringLiteral("Menu/&Paste"));
        window.PreparePopup(TrmProgramGrid, 5);
        copy->trigger();
        const QString copied = Cell(programs, 5, 1);
        window.BnComClick(0);
        window.PreparePopup(TrmCombinationGrid, 5);
        copy->trigger();
        QVERIFY(window_tests::CaptionShownWhole(programFrame));
        window_tests::SaveShot(&window, QStringLiteral("tri_load_short_bank"));

        window.PreparePopup(TrmProgramGrid, 103);
        QVERIFY(!paste->isEnabled());
        const QString why = QStringLiteral(" (holds only %1: nothing can be pasted after %2)");
        QVERIFY2(paste->text().endsWith(why.arg(QStringLiteral("60 programs"), QStringLiteral("059"))),
                 qPrintable(paste->text()));
        QVERIFY(!copy->isEnabled());
        QCOMPARE(copy->text(),
                 QStringLiteral("&Copy (holds only 60 programs: nothing can be copied after 059)"));
        programs->scrollToItem(programs->item(103, 1));
        programs->setCurrentCell(103, 1);
        window.PopupMenu()->popup(programs->viewport()->mapToGlobal(
            programs->visualItemRect(programs->item(103, 1)).center()));
        QApplication::processEvents();
        window_tests::SaveShot(window.PopupMenu(), QStringLiteral("tri_load_short_bank_popup"));
        window_tests::SaveShot(&window, QStringLiteral("tri_load_short_bank_row_103"));
        window.PopupMenu()->hide();
        window.PreparePopup(TrmProgramGrid, 59);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(Cell(programs, 59, 1), copied);
        QVERIFY(rig.doc().ProgramStore[0][59] == rig.doc().ProgramStore[1][5]);

        // Prepared over the whole bank B, the paste reaches row 103 of bank A all the same.
        window.BnComClick(1);
        window.PreparePopup(TrmProgramGrid, 103);
        QVERIFY(paste->isEnabled());
        window.BnComClick(0);
        const SynthMemory before = rig.doc();
        const Bytes clipped = rig.state.clipboards.ProgramClipboard.items[0];
        paste->trigger();
        copy->trigger();
        QCOMPARE(rig.messages.messages,
                 (std::vector<std::string>{
                     "Program Bank A holds only 60 programs: nothing can be pasted after 059.",
                     "Program Bank A holds only 60 programs: nothing can be copied after 059."}));
        QVERIFY(rig.doc().ProgramStore == before.ProgramStore);
        QVERIFY(rig.state.clipboards.ProgramClipboard.items[0] == clipped);

        // A double click on row 103 opens no rename box; with the audition ticked, a click there
        // sends nothing and what plays stays, while row 59 plays.
        rig.messages.messages.clear();
        programs->scrollToItem(programs->item(103, 1));
        const QRect row103 = programs->visualItemRect(programs->item(103, 1));
        // As the desktop sends it: a click, then the second press as a double click.
        QTest::mouseClick(programs->viewport(), Qt::LeftButton, Qt::NoModifier, row103.center());
        QTest::mouseDClick(programs->viewport(), Qt::LeftButton, Qt::NoModifier, row103.center());
        QVERIFY(!window.RenText()->isVisible());
        InMemoryTransport transport;
        std::string error;
        QVERIFY(transport.OpenOutput(-1, error));
        rig.state.link.Transport = &transport;
        rig.state.CurrentMode = ModeProgramPlay;
        window.AutoP()->setChecked(true);
        QVERIFY(window.AutoP()->isEnabled());
        const Bytes playing = rig.state.EditorMemory.CurrentProgramRecord;
        ClickRow(programs, 103);
        QVERIFY(transport.Sent().empty());
        QVERIFY(rig.state.EditorMemory.CurrentProgramRecord == playing);
        QCOMPARE(
            rig.messages.messages,
            (std::vector<std::string>{
                "Program Bank A holds only 60 programs: nothing can be renamed after 059.",
                "Program Bank A holds only 60 programs: nothing can be auditioned after 059."}));
        programs->scrollToItem(programs->item(59, 1));
        ClickRow(programs, 59);
        QVERIFY(!transport.Sent().empty());
        QVERIFY(rig.state.EditorMemory.CurrentProgramRecord ==
                CopyTrmProgram(rig.state, rig.doc(), 0, 59));
        window.AutoP()->setChecked(false);
        rig.state.link.Transport = nullptr;
        rig.messages.messages.clear();

        window.BnComClick(1);
        QVERIFY(window_tests::CaptionShownWhole(combinationFrame));
        window.PreparePopup(TrmCombinationGrid, 1);
        QVERIFY(!paste->isEnabled());
        QVERIFY2(paste->text().endsWith(why.arg(QStringLiteral("1 combination"), QStringLiteral("000"))),
                 qPrintable(paste->text()));
        window.PreparePopup(TrmCombinationGrid, 0);
        QVERIFY(paste->isEnabled());

        window.BnComClick(0);
        window.PrepareMenu(1);
        QAction* load = window.MenuEntry(QStringLiteral("PRG/Load/Program Bank &B"));
        QVERIFY(load->isEnabled());
        QVERIFY(window.MenuEntry(QStringLiteral("PRG/Remove"))->isEnabled());
        load->trigger();
        QCOMPARE(programFrame->title(), QStringLiteral("Program Bank A"));
        window.PrepareMenu(1);
        QVERIFY(window.MenuEntry(QStringLiteral("PRG/Send To"))->isEnabled());
        window.PreparePopup(TrmProgramGrid, 103);
        QVERIFY(paste->isEnabled());
        QVERIFY(copy->isEnabled());
        QVERIFY(rig.messages.messages.empty());
    }

    void aRemovedBankIsMissingFromTheSavedFile() {
        DocumentRig rig;
        TempFolder folder;
        Tri_Load window(rig.state);
        window.AutoShow(1);
        window.BnComClick(1);
        window.MenuEntry(QStringLiteral("PRG/Remove"))->trigger();
        QVERIFY(!window.TRMGrid(TrmProgramGrid)->isVisible());
        AnswerFileDialogs({QString::fromStdString(folder.File("saved.tle"))});
        window.MenuEntry(QStringLiteral("File/&Save As..."))->trigger();
        const Bytes file = folder.Get("saved.tle");
        QVERIFY(file.size() > 50);
        QVERIFY(file.find(Bytes("PrgBank I") + char(0)) != Bytes::npos);
        QVERIFY(file.find(Bytes("PrgBank I") + char(1)) == Bytes::npos);
        QVERIFY(file.find(Bytes("PrgBank I") + char(2)) != Bytes::npos);
    }

    // A file dropped on the main window opens in the Bank Manager with its contents shown; over
    // a changed document it asks first, over the main window where it was dropped, and Cancel
    // keeps the document and opens nothing.
    void anAllDataFileDroppedOnTheMainWindowOpensWithItsContents() {
        DocumentRig rig;
        TempFolder folder;
        rig.doc().CombinationBankPresent[1] = false;
        rig.doc().PatternsPresent = false;
        folder.Put("dropped.tle", BuildTrmFile(rig.state, rig.doc()));
        WindowShell shell(rig.state);
        shell.InstallHooks();
        InstallBankManager(rig.state, shell);
        rig.state.hooks.LoadMainWindow(rig.state);
        Qmain* main = shell.MainWindow();
        // Set up before: the main window taking the focus back opens no MIDI window.
        rig.state.settings.MidiSetupShownFlag = 1;
        main->show();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.File("dropped.tle")))});
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: the application delivers drops only during a real drag.
        static_cast<QObject*>(main)->event(&drop);

        Tri_Load* window = BankManagerWindow(rig.state, shell);
        QVERIFY(window->isVisible());
        QCOMPARE(rig.state.library.CurrentTrmDocument, 0);
        QVERIFY(window->Contents()->isVisible());
        QCOMPARE(window->Contents()->Label1()->text(),
                 QStringLiteral("Program Bank INT-A\nProgram Bank INT-B\nProgram Bank INT-C\n"
                                "Program Bank INT-D\n\n   Drum Kit Bank\n   Global Data\n"));
        QCOMPARE(window->Contents()->Label2()->text(),
                 QStringLiteral("Combi Bank INT-A\nCombi Bank INT-C\n"));
        QCOMPARE(window->Contents()->Label3()->text(),
                 QString::fromStdString(folder.File("dropped.tle")));
        SaveScreenshot(window->Contents()->grab(), "tri_prop.png");
        QCOMPARE(Cell(window->TRMGrid(TrmProgramGrid), 1, 1), QStringLiteral("Prog A1         "));
        QVERIFY(rig.state.hooks.CurrentBankManagerDocument(rig.state) ==
                &rig.state.library.TrmDocuments[0]);

        window->Contents()->hide();
        window->hide();
        SynthMemory& document = rig.state.library.TrmDocuments[0];
        RemoveTrmPart(rig.state, document, TrmGlobalGrid);
        Question question;
        CancelNextQuestion(question);
        static_cast<QObject*>(main)->event(&drop);
        QCOMPARE(question.text, QStringLiteral("Save the Bank Manager document?\n") +
                                    QString::fromStdString(folder.File("dropped.tle")));
        QCOMPARE(question.over, static_cast<QWidget*>(main));
        QVERIFY(!window->isVisible());
        QVERIFY(!document.GlobalPresent && rig.state.library.TrmDocuments.Changed(0));
    }

    void showPropertyOpensTheClickedCombinationsProperties() {
        DocumentRig rig;
        Pictures pictures;
        pictures.LoadSwitchPictures();
        PROP_CMB properties(rig.state, pictures);
        int callerKind = -1;
        rig.state.hooks.ShowCombinationProperties = [&](CoreState&, SynthMemory& memory, int bank,
                                                        int number, int kind) {
            callerKind = kind;
            properties.ShowCombinationProperties(memory, bank, number, kind);
        };
        Tri_Load window(rig.state);
        window.AutoShow(1);
        window.BnComClick(1);
        QTableWidget* combinations = window.TRMGrid(TrmCombinationGrid);
        ClickRow(combinations, 3);
        QVERIFY(!properties.isVisible());

        window.AutoS()->setChecked(true);
        ClickRow(combinations, 3);
        QVERIFY(properties.isVisible());
        QCOMPARE(properties.Label("CmbPname")->text(), QStringLiteral("Combi B3        "));
        QCOMPARE(callerKind, 1);
    }

    // An all-data file loaded with Ctrl+L and taken whole by File > Transfer All to Editor is in
    // the working files before the send question is answered, whichever the answer, so that a
    // start after a crash finds the whole file and not the old banks beside its kits.
    void transferAllToEditorWritesEveryBankAtOnce_data() {
        QTest::addColumn<bool>("send");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void transferAllToEditorWritesEveryBankAtOnce() {
        QFETCH(bool, send);
        tri_load_test::BankManagerSession session;
        QVERIFY(session.manager);
        AppState& state = session.state;
        const TempFolder& folder = session.folder;
        const SynthMemory& document = session.document();
        QCOMPARE(session.TransferAll(send), QStringLiteral("Dump all Data to Dozi DU?"));
        QVERIFY(session.boxes.isEmpty());
        // OK opens the transmit window on the whole memory; the files do not wait for it.
        QCOMPARE(state.bulk.transmit.WindowOpen, send);
        for (int b = 0; b < 4; ++b)
            QVERIFY(folder.Get("tleprg" + std::to_string(b) + ".dat") ==
                    JoinTrmProgramBank(state, document, b));
        for (int b = 0; b < 3; ++b)
            QVERIFY(folder.Get("tlecmb" + std::to_string(b) + ".dat") ==
                    JoinTrmCombinationBank(state, document, b));
        QVERIFY(folder.Get("tledrk.dat") == JoinTrmDrumKits(state, document));
        QVERIFY(folder.Get("tlearp.dat") == JoinTrmPatterns(state, document));
        QVERIFY(folder.Get("tleglb.dat") == state.EditorMemory.GlobalRecord);

        // A fresh start from those files, as after a crash, holds the transferred items.
        AppState next;
        SetUpModel(next, "99");
        LoadWorkingDataFiles(next, folder.path());
        const SynthMemory& taken = next.EditorMemory;
        QVERIFY(taken.ProgramStore == state.EditorMemory.ProgramStore);
        QVERIFY(taken.CombinationStore == state.EditorMemory.CombinationStore);
        for (int b = 0; b < 4; ++b) QVERIFY(taken.ProgramStore[b] == document.ProgramStore[b]);
        for (int b = 0; b < 3; ++b)
            QVERIFY(taken.CombinationStore[b] == document.CombinationStore[b]);
        for (int k = 0; k < 24; ++k) QVERIFY(taken.DrumKitStore[k] == document.DrumKitStore[k]);
        for (int p = 5; p < 5 + 216; ++p) QVERIFY(taken.PatternStore[p] == document.PatternStore[p]);
        QVERIFY(taken.GlobalRecord == state.EditorMemory.GlobalRecord);
    }

    // On a full or a read-only program folder the transfer shows one box, before its question,
    // naming every working file, and leaves each old file whole; once the folder takes files
    // again the same transfer writes them, and a third one writes nothing.
    void transferAllToEditorOnAnUnwritableFolderTellsOneBox_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("full") << static_cast<int>(UnwritableFolder::Way::Full);
        QTest::newRow("read-only") << static_cast<int>(UnwritableFolder::Way::ReadOnly);
    }

    void transferAllToEditorOnAnUnwritableFolderTellsOneBox() {
        QFETCH(int, way);
        tri_load_test::BankManagerSession session;
        QVERIFY(session.manager);
        const TempFolder& folder = session.folder;
        const std::vector<std::string> names = {
            "tlearp.dat",  "tlecmb0.dat", "tlecmb1.dat", "tlecmb2.dat", "tledrk.dat",
            "tleglb.dat",  "tleprg0.dat", "tleprg1.dat", "tleprg2.dat", "tleprg3.dat"};
        for (const std::string& name : names) folder.Put(name, "old " + name);
        const std::vector<std::string> entries = folder.Entries();
        {
            UnwritableFolder unwritable(folder.path(), static_cast<UnwritableFolder::Way>(way));
            QCOMPARE(session.TransferAll(false), QStringLiteral("Dump all Data to Dozi DU?"));
        }
        QCOMPARE(session.boxes.size(), 1);
        for (const std::string& name : names) {
            QVERIFY2(session.boxes[0].contains(QString::fromStdString(folder.File(name) + ": ")),
                     name.c_str());
            QVERIFY(folder.Get(name) == "old " + name);
        }
        QVERIFY(folder.Entries() == entries);  // nothing left beside them

        session.TransferAll(false);
        QCOMPARE(session.boxes.size(), 1);
        QVERIFY(folder.Get("tledrk.dat") == JoinTrmDrumKits(session.state, session.document()));
        for (const std::string& name : names) folder.Put(name, "marked");
        session.TransferAll(false);
        for (const std::string& name : names) QVERIFY(folder.Get(name) == "marked");
    }

    // A name beyond ASCII is shown as written: saved as "my bank ü 日本.tle", it heads the
    // recent entries and the Contents window names it; the entries read back the same from
    // "files.log" after a restart, open the file again, and a file opened names it in the caption.
    void aFileNameBeyondAsciiIsShownAsWrittenAndReadBackFromTheRecentFiles() {
        tri_load_test::BankManagerSession session;
        const QString name = QStringLiteral("my bank ü 日本.tle");
        const std::string saved = session.files.File(name.toStdString());
        const QString shown = QString::fromStdString(saved);
        AnswerFileDialogs({shown});
        session.manager->MenuEntry(QStringLiteral("File/&Save As..."))->trigger();
        QVERIFY(session.files.Exists(name.toStdString()));
        const std::vector<std::string> recent{saved, session.path};
        QCOMPARE(session.state.shell.RecentFilesList, recent);
        auto recentEntry = [&] {
            session.manager->PrepareMenu(0);
            return session.manager->MenuEntry(QStringLiteral("File/recent 0"))->text();
        };
        QVERIFY2(recentEntry().endsWith(QLatin1Char('/') + name), qPrintable(recentEntry()));
        session.manager->MenuEntry(QStringLiteral("File/&Property"))->trigger();
        QApplication::processEvents();
        QCOMPARE(session.manager->Contents()->Label3()->text(), shown);
        window_tests::SaveShot(session.manager->Contents(), QStringLiteral("tri_prop_wide_name"));
        session.manager->Contents()->hide();

        session.state.shell.RecentFilesList.clear();
        ReadRecentFiles(session.state);
        QCOMPARE(session.state.shell.RecentFilesList, recent);
        QVERIFY2(recentEntry().endsWith(QLatin1Char('/') + name), qPrintable(recentEntry()));
        session.state.library.TrmDocuments[0].AllDataFileName.clear();
        session.manager->MenuEntry(QStringLiteral("File/recent 0"))->trigger();
        QCOMPARE(session.document().AllDataFileName, saved);

        AnswerFileDialogs({shown});
        session.manager->OpenTRM();
        QCOMPARE(session.manager->windowTitle(), QStringLiteral("Dirodu Bank Manager -") + shown);
        QVERIFY2(session.boxes.isEmpty(), qPrintable(session.boxes.join(QLatin1Char('\n'))));
    }

    // Quitting with a document changed since it was read asks "Save" / "Don't Save" / "Cancel",
    // naming its file; Cancel keeps the program running with the document as it was, and Save
    // writes it whole where the save dialog says before the program ends. A document read and
    // not changed asks nothing.
    void quittingWithAChangedDocumentOffersToSaveIt() {
        tri_load_test::BankManagerSession session;
        bool terminated = false;
        session.state.hooks.TerminateProgram = [&](CoreState&) { terminated = true; };
        Tri_Load* manager = session.manager;
        manager->PreparePopup(TrmPatternGrid, 0);
        manager->MenuEntry(QStringLiteral("Menu/&Copy"))->trigger();
        QVERIFY(!session.state.library.TrmDocuments.Changed(0));
        manager->PreparePopup(TrmPatternGrid, 3);
        manager->MenuEntry(QStringLiteral("Menu/&Paste"))->trigger();
        const SynthMemory pasted = session.document();
        QVERIFY(pasted.PatternStore[5 + 3] == pasted.PatternStore[5]);
        // Opened by Load All Dirodu Data, the window holds the program until it is closed.
        manager->close();

        Question question;
        CancelNextQuestion(question);
        session.main->close();
        QVERIFY(!terminated && !session.state.shell.ExitStarted);
        QVERIFY(session.main && session.main->isVisible());
        QCOMPARE(question.text, QStringLiteral("Save the Bank Manager document before exit?\n") +
                                    QString::fromStdString(session.path));
        QVERIFY(session.document().PatternStore == pasted.PatternStore);
        QVERIFY(session.state.library.TrmDocuments.Changed(0));

        const std::string saved = session.files.File("saved.tle");
        AnswerNextModal([&](QWidget* modal) {
            auto* confirm = qobject_cast<MsOK*>(modal);
            QVERIFY(confirm);
            AnswerFileDialogs({QString::fromStdString(saved)});
            confirm->cmdOK->click();
        });
        session.main->close();
        QVERIFY(terminated);
        // The header holds the time of writing, which may be a second on.
        QVERIFY(session.files.Get("saved.tle").substr(TrmHeaderLength) ==
                BuildTrmFile(session.state, pasted).substr(TrmHeaderLength));
    }

    // Load All Dirodu Data over a changed document empties nothing until a file has been read:
    // the window shows the document as it is, the load asks first, over the Bank Manager, and
    // after "Don't Save" a cancelled dialog leaves the document, its name and its changed mark, so
    // that the exit still asks.
    void loadAllDataOverAChangedDocumentKeepsItUntilAFileIsRead() {
        tri_load_test::BankManagerSession session;
        Tri_Load* manager = session.manager;
        manager->PrepareMenu(1);
        manager->MenuEntry(QStringLiteral("PRG/Remove"))->trigger();
        const SynthMemory changed = session.document();
        QVERIFY(!changed.ProgramBankPresent[0] && changed.ProgramBankPresent[1]);
        auto asChanged = [&] {
            const SynthMemory& now = session.document();
            return now.ProgramBankPresent == changed.ProgramBankPresent &&
                   now.ProgramStore == changed.ProgramStore &&
                   now.AllDataFileName == session.path &&
                   session.state.library.TrmDocuments.Changed(0);
        };
        manager->close();

        QTest::keyClick(session.main, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(manager->isVisible());
        QVERIFY(asChanged());
        manager->Timer1()->stop();
        QString question;
        QWidget* over = nullptr;
        AnswerNextModal([&](QWidget* modal) {
            auto* confirm = qobject_cast<MsOK*>(modal);
            QVERIFY(confirm);
            question = confirm->label->text();
            over = confirm->parentWidget();
            AnswerFileDialogs({QString()});
            confirm->findChild<QPushButton*>(QStringLiteral("cmdDontSave"))->click();
        });
        manager->MenuEntry(QStringLiteral("File/&Load from File"))->trigger();
        QCOMPARE(question, QStringLiteral("Save the Bank Manager document?\n") +
                               QString::fromStdString(session.path));
        QCOMPARE(over, static_cast<QWidget*>(manager));
        QVERIFY(!manager->isVisible());
        QVERIFY(asChanged());

        Question atExit;
        CancelNextQuestion(atExit);
        session.main->close();
        QCOMPARE(atExit.text, QStringLiteral("Save the Bank Manager document before exit?\n") +
                                  QString::fromStdString(session.path));
        QVERIFY(session.main->isVisible() && asChanged());
    }

    void openTrmNamesTheWholePathInTheCaption() {
        DocumentRig rig;
        TempFolder folder;
        const std::string path = folder.File("live.tle");
        folder.Put("live.tle", BuildTrmFile(rig.state, rig.doc()));
        Tri_Load window(rig.state);
        window.AutoShow(1);
        AnswerFileDialogs({QString::fromStdString(path)});
        window.OpenTRM();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Dirodu Bank Manager -") + QString::fromStdString(path));
    }
};

QTEST_MAIN(TriLoadTest)
#include "tri_load_test.moc"
