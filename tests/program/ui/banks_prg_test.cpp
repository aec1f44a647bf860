// The Program window with the simulated instrument: choosing a program in a grid, renaming,
// exchanging two programs by drag and drop, and the bank operations of its menus as the user
// reaches them (file dialogs answered as a user would).
#include "program/ui/banks_prg.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/files/working_data_files.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/ui/main_window.h"
#include "core/ui/transfer_window.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "program/program_banks.h"
#include "program/program_edit_buffer.h"
#include "core/ui/widgets/bank_grid.h"
#include "program/ui/program_window_install.h"
#include "program/ui/x_progedit.h"
#include "program/ui/zodovovu_prg.h"
#include "support/file_dialog_answers.h"
#include "support/program_bank_rig.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

QPoint CellCentre(BankGrid* grid, int row) {
    grid->scrollToItem(grid->item(row, 1));
    return grid->visualItemRect(grid->item(row, 1)).center();
}

void Drop(BankGrid* grid, int row, bool moveFirst) {
    QMimeData data;
    data.setData(QString::fromLatin1(BankGrid::ProgramCellMimeType), QByteArray("0"));
    const QPoint at = CellCentre(grid, row);
    // The drag enters the grid first: that makes it the drop target.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    if (moveFirst) {
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
}

Slider* VisibleSlider(QWidget* in) {
    for (Slider* slider : in->findChildren<Slider*>())
        if (slider->isVisible() && slider->isEnabled()) return slider;
    return nullptr;
}

Bytes JoinBank(const std::vector<Bytes>& bank) {
    Bytes out;
    for (int n = 0; n < 128; ++n) out += bank[static_cast<size_t>(n)];
    return out;
}

// The shell with the Program window installed and the main window loaded, in combination play,
// as the mode switch finds them.
void LoadProgramWindowShell(ProgramBankRig& rig, WindowShell& shell) {
    shell.InstallHooks();
    InstallProgramWindow(rig.state, shell);
    rig.state.CurrentMode = ModeCombinationPlay;
    rig.state.hooks.ShowCombinationModeWindow = [](CoreState&, int) {};
    Hooks::Call(rig.state.hooks.LoadMainWindow, rig.state);
}

}  // namespace

class BanksPrgTest : public QObject {
    Q_OBJECT
  private slots:
    void choosingAProgramSelectsItAndTheEditorShowsIt() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        rig.transport.ClearSent();

        BankGrid* grid = window.PrGrid(2);
        QCOMPARE(grid->Label(17), QStringLiteral("C017"));
        QCOMPARE(window.PrGrid(4)->Label(0), QStringLiteral("g001"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 17));
        const auto& sent = rig.transport.Sent();
        QCOMPARE(sent.size(), size_t(4));
        QVERIFY(sent[2] == MakeBytes({0xC0, 17, 0}));
        QVERIFY(sent[3] == MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x10, 0x00, 0xF7}));
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(2, 17));
        QCOMPARE(window.CurSndT()->Caption(),
                 QString::fromStdString(GetSpan(rig.Theirs(2, 17), 1, 16)));
        QCOMPARE(window.CurSndN()->text(), QStringLiteral("C017"));
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("Bank C"));
        QCOMPARE(grid->BoldRow(), 17);

        // The arrow keys select every program they pass.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(rig.state.selection.CurrentProgramPosition.number, 18);

        // Program edit: a single click selects nothing, a double click selects.
        window.PlaceBanks(ModeProgramEdit);
        QCOMPARE(window.SEdit()->Caption(), QStringLiteral("BANKS"));
        QVERIFY(window.EditPrg()->isVisible());
        rig.Pump();
        rig.transport.ClearSent();
        // The oscillator page taking the focus tells the instrument to edit, the grid taking it
        // to play programs; a single click selects nothing.
        window.X_PE()->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 40));
        QCOMPARE(rig.transport.Sent().size(), size_t(2));
        QVERIFY(rig.transport.Sent()[0] == BuildModeChange(rig.instrument.Header(), 3));
        QVERIFY(rig.transport.Sent()[1] == BuildModeChange(rig.instrument.Header(), 2));
        QCOMPARE(rig.state.CurrentMode, int(ModeProgramEdit));
        // Moves between the editor's own controls, across its panel and page too, send no
        // mode change; only the editor getting the focus back from the grid does.
        rig.transport.ClearSent();
        window.X_PE()->setFocus();
        QCOMPARE(rig.transport.Sent().size(), size_t(1));
        QVERIFY(rig.transport.Sent()[0] == BuildModeChange(rig.instrument.Header(), 3));
        rig.transport.ClearSent();
        Slider* pageSlider = VisibleSlider(window.X_PE());
        pageSlider->setFocus();
        VisibleSlider(window.EditPrg())->setFocus();
        pageSlider->setFocus();
        pageSlider->SetValue(pageSlider->Value() == pageSlider->Min() ? pageSlider->Max()
                                                                      : pageSlider->Min());
        QCOMPARE(rig.transport.Sent().size(), size_t(1));
        QCOMPARE(GetByte(rig.transport.Sent()[0], 5), int(SysExFunction::ParameterChange));
        QCOMPARE(rig.state.selection.CurrentProgramPosition.number, 18);
        // The grid taking the focus tells program play, and the pick made from it tells
        // nothing more: the program change finds the instrument playing programs.
        rig.transport.ClearSent();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 40));
        QCOMPARE(rig.state.selection.CurrentProgramPosition.number, 40);
        QCOMPARE(rig.TakeSent(), (std::vector<std::string>{"4E 02", "B0", "B0", "C0", "10"}));
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(2, 40));
    }

    void bankColumnsNarrowWidenAndScrollByWholeBanks() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int wide = window.PrGrid(0)->width();
        QTest::mouseClick(window.BnPanel(0), Qt::LeftButton);
        QCOMPARE(rig.state.programBanks.BankColumnWidths[0], 720);
        QVERIFY(window.PrGrid(0)->width() < wide);
        QCOMPARE(window.PrGrid(1)->x(), window.PrGrid(0)->width());
        QTest::mouseClick(window.BnPanel(0), Qt::LeftButton);
        QCOMPARE(rig.state.programBanks.BankColumnWidths[0], 2355);
        QCOMPARE(window.PrGrid(0)->width(), wide);

        QCOMPARE(window.MoreB()->maximum(), 3);
        window.MoreB()->setValue(2);
        QCOMPARE(window.PrGrid(2)->x(), 0);
        QCOMPARE(window.BnPanel(2)->x(), 0);
    }

    // Esc closes a list dropped open over the window, the bank list and the drum kit list
    // alike, and goes no further: the window stays in its mode and nothing is sent.
    void escClosesADroppedListAlone_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("bank list") << "BNList";
        QTest::newRow("drum kit list") << "DBNList";
    }
    void escClosesADroppedListAlone() {
        QFETCH(QString, list);
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramEdit);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* opener = list == QLatin1String("BNList")
                              ? static_cast<QWidget*>(window.PBnCom())
                              : window.EditPrg()->Control("DrumName");
        rig.Pump();
        rig.state.program.ProgramOscillatorMode = OscModeDrum;  // a DRUM program
        opener->show();
        rig.transport.ClearSent();
        QTest::mouseClick(opener, Qt::LeftButton, {}, QPoint(4, 4));
        auto* shown = window.findChild<QListWidget*>(list);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(QApplication::focusWidget(), shown);
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QVERIFY(window.isVisible());
        QCOMPARE(rig.state.CurrentMode, int(ModeProgramEdit));
        QVERIFY(rig.transport.Sent().empty());
    }

    void theBankListShowsABankOrACategory() {
        ProgramBankRig rig;
        for (int n = 0; n < 128; ++n) SetByte(rig.Ours(1, n), 111, n % 5 == 0 ? 0x13 : 0x01);
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramEdit);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(window.PBnCom(), Qt::LeftButton);
        QListWidget* list = window.BNList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 5 + 1 + 16);
        QCOMPARE(list->item(4)->text(), QStringLiteral("Bank GM"));
        QCOMPARE(list->item(5)->text(), QStringLiteral("--------------"));

        // A bank: its grid shows and becomes the current bank, the number stays.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        QVERIFY(window.PrGrid(3)->isVisible());
        QVERIFY(!window.PrGrid(0)->isVisible());
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("Bank D"));
        QCOMPARE(rig.state.selection.CurrentProgramPosition.bank, 3);

        // Category 3: every program whose byte 111 is 3 (mod 16), across the banks.
        QTest::mouseClick(window.PBnCom(), Qt::LeftButton);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(6 + 3)).center());
        QTableWidget* view = window.CatGrid();
        QVERIFY(view->isVisible());
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("CATEGORY"));
        int expected = 0;
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) expected += GetByte(rig.Ours(b, n), 111) % 16 == 3;
        QCOMPARE(view->rowCount(), expected);
        int row = -1;
        for (int r = 0; r < view->rowCount() && row < 0; ++r)
            if (view->item(r, 0)->text() == QStringLiteral("B005")) row = r;
        QVERIFY(row >= 0);
        QCOMPARE(view->item(row, 2)->text(), QStringLiteral("Category 3      "));
        QVERIFY(view->toolTip().startsWith(QStringLiteral("Category: Category 3")));

        // A double click on a row selects that program.
        rig.transport.ClearSent();
        view->cellDoubleClicked(row, 1);
        QCOMPARE(rig.state.selection.CurrentProgramPosition.bank, 1);
        QCOMPARE(rig.state.selection.CurrentProgramPosition.number, 5);
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(1, 5));
    }

    // The header names a location only while the editor holds what is stored there: not at
    // start (the initial program), nor once a receive stored another program there; choosing
    // the location then loads it.
    void theHeaderNamesALocationOnlyWhileTheEditorHoldsItsProgram() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.CurSndN()->text(), QString());
        QCOMPARE(window.CurSndT()->Caption(), QStringLiteral("INITIAL PROGRAM "));

        BankGrid* grid = window.PrGrid(0);
        rig.transport.ClearSent();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 0));
        QCOMPARE(rig.transport.Sent().size(), size_t(4));  // selected and asked for, though current
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(0, 0));
        QCOMPARE(window.CurSndN()->text(), QStringLiteral("A000"));

        // Bank A received with another program at A000: the grid shows it, the editor keeps its
        // program and no longer carries the label.
        PutSpan(rig.Theirs(0, 0), 1, PadName("PA000 Received"));
        const Bytes edited = BuildProgramRecord(rig.state);
        SendBankRequest(rig.state, 28, 0, 0);
        rig.Pump();
        QCOMPARE(grid->Name(0), QStringLiteral("PA000 Received  "));
        QVERIFY(BuildProgramRecord(rig.state) == edited);
        QCOMPARE(window.CurSndN()->text(), QString());
        window.Change_Selection(0, 0);  // as a click on A000 does
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(0, 0));
        QCOMPARE(window.CurSndN()->text(), QStringLiteral("A000"));
        QCOMPARE(window.CurSndT()->Caption(), QStringLiteral("PA000 Received  "));
    }

    // In program edit the category view fills the grids' area from its first showing, inside
    // the main window as a musician meets it; the bank-list button says what is shown. (On a
    // real X11 desktop the window's first resize came before its area had its height.)
    void theCategoryViewFillsTheAreaAndTheBankButtonSaysWhatIsShown() {
        ProgramBankRig rig;
        WindowShell shell(rig.state);
        LoadProgramWindowShell(rig, shell);
        rig.state.settings.MidiSetupShownFlag = 1;
        Hooks::Call(rig.state.hooks.ShowMainWindow, rig.state);
        QVERIFY(QTest::qWaitForWindowExposed(shell.MainWindow()));
        // As a musician gets there: the Program mode (F3), then its Edit button.
        rig.state.hooks.ChangeMode(rig.state, ModeProgramPlay);
        BANKS_Prg* window = ProgramWindow(rig.state, shell);
        QTest::mouseClick(window->SEdit(), Qt::LeftButton);
        QApplication::processEvents();
        QWidget* area = window->findChild<QWidget*>(QStringLiteral("BanksArea"));
        QVERIFY(area->height() > 300);

        QTest::mouseClick(window->PBnCom(), Qt::LeftButton);
        QListWidget* list = window->BNList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(6 + 2)).center());
        QApplication::processEvents();
        QTableWidget* view = window->CatGrid();
        QVERIFY(view->isVisible());
        QCOMPARE(view->geometry().top(), 0);
        QCOMPARE(view->height(), area->height());
        QCOMPARE(window->PBnCom()->Caption(), QStringLiteral("CATEGORY"));

        // The area resized: the view follows it.
        shell.MainWindow()->resize(shell.MainWindow()->width(), shell.MainWindow()->height() - 60);
        QApplication::processEvents();
        QVERIFY(view->isVisible());
        QCOMPARE(view->height(), area->height());

        // Back to the bank grids: the button names the bank shown.
        QTest::mouseClick(window->SEdit(), Qt::LeftButton);
        QCOMPARE(window->PBnCom()->Caption(), QStringLiteral("Bank A"));
        QTest::mouseClick(window->SEdit(), Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QVERIFY(window->PrGrid(0)->isVisible());
        QCOMPARE(window->PBnCom()->Caption(), QStringLiteral("Bank A"));
    }

    void renamingWritesSixteenBlankPaddedCharacters() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramEdit);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        rig.transport.ClearSent();

        QTest::mouseClick(window.CurSndT(), Qt::LeftButton);
        QLineEdit* box = window.ReText();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("INITIAL PROGRAM "));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Soft Strings"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(window.CurSndT()->Caption(), QStringLiteral("Soft Strings    "));
        QVERIFY(GetSpan(BuildProgramRecord(rig.state), 1, 16) == "Soft Strings    ");
        QVERIFY(GetSpan(rig.state.EditorMemory.CurrentProgramRecord, 1, 16) == "Soft Strings    ");

        QTest::mouseClick(window.CurSndT(), Qt::LeftButton);
        box->setText(QStringLiteral("Twenty Characters Ok"));
        window.CurSndT()->setFocus();  // leaving the box ends the rename too
        QVERIFY(GetSpan(BuildProgramRecord(rig.state), 1, 16) == "Twenty Character");

        // Esc ends a rename without a change, and the window stays.
        QTest::mouseClick(window.CurSndT(), Qt::LeftButton);
        QVERIFY(box->isVisible());
        QTest::keyClicks(box, QStringLiteral("Dropped"));
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->isVisible() && window.isVisible());
        QVERIFY(GetSpan(BuildProgramRecord(rig.state), 1, 16) == "Twenty Character");
        QVERIFY(rig.transport.Sent().empty());
    }

    void aDragExchangeSwapsBothProgramsHereAndOnTheInstrument() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Bytes a = rig.Ours(0, 5), b = rig.Ours(1, 9);
        window.MenuEntry(QStringLiteral("Enable Drag-Drop between banks"))->trigger();
        QVERIFY(rig.state.programBanks.DragDropEnabled);

        QVERIFY(StartProgramDrag(rig.state, 0, 5));
        Drop(window.PrGrid(1), 9, true);
        TRM_Z* progress = window.TransferWindow();
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->Bar()->value(), 50);
        QCOMPARE(rig.state.status.StatB, std::string());
        rig.Pump();
        QVERIFY(!progress->isVisible());
        QCOMPARE(progress->Bar()->value(), 100);
        QVERIFY(rig.Ours(0, 5) == b && rig.Ours(1, 9) == a);
        QVERIFY(rig.Theirs(0, 5) == b && rig.Theirs(1, 9) == a);
        QCOMPARE(window.PrGrid(1)->Name(9), QString::fromStdString(GetSpan(a, 1, 16)));
        QCOMPARE(window.PrGrid(0)->Name(5), QString::fromStdString(GetSpan(b, 1, 16)));

        // The instrument stays silent and the user closes the progress window: the second write
        // is dropped, the user told, and a later acknowledgement writes nothing.
        rig.instrument.silent = true;
        StartProgramDrag(rig.state, 0, 5);
        Drop(window.PrGrid(1), 9, false);
        QVERIFY(progress->isVisible());
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(!progress->isVisible());
        QVERIFY(!rig.state.link.PendingProgramWrite.pending);
        QCOMPARE(rig.messages.messages.size(), size_t(1));
        rig.instrument.silent = false;
        SendProgramDump(rig.state, rig.Ours(3, 3), 3, 3, true);
        rig.Pump();
        QVERIFY(rig.Theirs(1, 9) == a);

        // Without the option ticked a drop exchanges nothing.
        window.MenuEntry(QStringLiteral("Enable Drag-Drop between banks"))->trigger();
        StartProgramDrag(rig.state, 2, 2);
        const Bytes c = rig.Ours(2, 2);
        Drop(window.PrGrid(3), 3, true);
        QVERIFY(rig.Ours(2, 2) == c);
        QCOMPARE(rig.state.programBanks.drag.active, 0);
    }

    void theMenusCopyPasteInitializeLoadAndSaveBankAndProgramFiles() {
        ProgramBankRig rig;
        TempFolder folder;
        TempFolder working;
        rig.state.ProgramFolder = working.path();
        ConnectWorkingDataFiles(rig.state);
        BANKS_Prg window(rig.state);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Banks: saved raw and as a System Exclusive dump, loaded back into another bank.
        const Bytes bankA = JoinBank(rig.state.EditorMemory.ProgramStore[0]);
        AnswerFileDialogs({QString::fromStdString(folder.File("a.tpb"))});
        window.MenuEntry(QStringLiteral("Save Program Bank/Program Bank &A"))->trigger();
        QVERIFY(folder.Get("a.tpb") == bankA);
        AnswerFileDialogs({QString::fromStdString(folder.File("a.syx"))});
        window.MenuEntry(QStringLiteral("Save Program Bank/Program Bank &A"))->trigger();
        const Bytes syx = folder.Get("a.syx");
        QCOMPARE(syx.size(), size_t(64960));
        QVERIFY(GetSpan(syx, 1, 8) == MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C, 0x00, 0x01, 0x00}));
        QVERIFY(syx == GetSpan(syx, 1, 8) + EnCodeDoziLargeData(bankA) + MakeBytes({0xF7}));

        AnswerFileDialogs({QString::fromStdString(folder.File("a.syx"))});
        window.MenuEntry(QStringLiteral("Load Program Bank To/Program Bank &C"))->trigger();
        QVERIFY(JoinBank(rig.state.EditorMemory.ProgramStore[2]) == bankA);
        QCOMPARE(window.PrGrid(2)->Name(7), window.PrGrid(0)->Name(7));
        // The loaded bank is in its working file at once, as a bank that arrives is.
        QVERIFY(working.Get("tleprg2.dat") == bankA);
        folder.Put("short.tpb", Bytes(1000, 'x'));
        AnswerFileDialogs({QString::fromStdString(folder.File("short.tpb")),
                       QString::fromStdString(folder.File("a.tpb"))});
        window.MenuEntry(QStringLiteral("Load Program Bank To/Program Bank &D"))->trigger();
        QVERIFY(JoinBank(rig.state.EditorMemory.ProgramStore[3]) == bankA);
        QVERIFY(rig.state.EditorMemory.ProgramBankFileName == folder.File("a.tpb"));
        QVERIFY(window.MenuEntry(QStringLiteral("Load Program Bank To/Program Bank &E")) ==
                nullptr);  // no entry writes into the GM bank

        // A bank initialised shows INITIAL PROGRAM everywhere, with nothing sent.
        rig.transport.ClearSent();
        window.MenuEntry(QStringLiteral("&Initialize/Program Bank &B"))->trigger();
        QCOMPARE(window.PrGrid(1)->Name(100), QStringLiteral("INITIAL PROGRAM "));
        QVERIFY(rig.transport.Sent().empty());

        // A single program: saved raw and as a current program dump, loaded into a cell.
        QTest::mouseClick(window.PrGrid(2)->viewport(), Qt::LeftButton, {},
                          CellCentre(window.PrGrid(2), 3));
        rig.Pump();
        const Bytes program = rig.Ours(2, 3);
        AnswerFileDialogs({QString::fromStdString(folder.File("one.t_p"))});
        window.MenuEntry(QStringLiteral("Save Single Program"))->trigger();
        QVERIFY(folder.Get("one.t_p") == program);
        AnswerFileDialogs({QString::fromStdString(folder.File("one.SYX"))});
        window.MenuEntry(QStringLiteral("Save Single Program"))->trigger();
        QVERIFY(folder.Get("one.SYX") == MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}) +
                                             EnCodeDoziData(program) + MakeBytes({0xF7}));
        window.PreparePopup(3, 60);
        QVERIFY(window.MenuEntry(QStringLiteral("Pop/&Load Single Program"))->isEnabled());
        AnswerFileDialogs({QString::fromStdString(folder.File("one.SYX"))});
        window.MenuEntry(QStringLiteral("Pop/&Load Single Program"))->trigger();
        rig.Pump();
        QVERIFY(rig.Theirs(3, 60) == program);
        QCOMPARE(window.PrGrid(3)->Name(60), QString::fromStdString(GetSpan(program, 1, 16)));

        // Copy and paste through the Ctrl letters and the cell pop-up menu.
        window.PreparePopup(0, 1);
        QCOMPARE(
            window.MenuEntry(QStringLiteral("Pop/&Copy"))->text(),
            QStringLiteral("&Copy: ") + QString::fromStdString(GetSpan(rig.Ours(0, 1), 1, 16)));
        QVERIFY(!window.MenuEntry(QStringLiteral("Pop/&Paste"))->isEnabled());
        window.MenuEntry(QStringLiteral("Pop/&Copy"))->trigger();
        window.PreparePopup(3, 70);
        QVERIFY(window.MenuEntry(QStringLiteral("Pop/&Paste"))->isEnabled());
        window.MenuEntry(QStringLiteral("Pop/&Paste"))->trigger();
        rig.Pump();
        QVERIFY(rig.Theirs(3, 70) == rig.Ours(0, 1));
        QCOMPARE(window.PrGrid(3)->Name(70), window.PrGrid(0)->Name(1));

        window.PreparePopup(4, 0);  // the GM bank takes nothing
        QVERIFY(!window.MenuEntry(QStringLiteral("Pop/&Paste"))->isEnabled());
        QVERIFY(!window.MenuEntry(QStringLiteral("Pop/&Insert Initial"))->isEnabled());

        const Bytes theirsBefore = rig.Theirs(2, 3);
        window.MENUSHORT('V');  // Ctrl+V: into the editor and the current entry only
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Ours(0, 1));
        QVERIFY(rig.Ours(2, 3) == rig.Ours(0, 1));
        QVERIFY(rig.Theirs(2, 3) == theirsBefore);
        QCOMPARE(window.PrGrid(2)->Name(3), window.PrGrid(0)->Name(1));  // the grid follows
        QCOMPARE(window.CurSndN()->text(), QStringLiteral("C003"));
        window.MENUSHORT('i');  // Ctrl+I
        rig.Pump();
        QVERIFY(GetSpan(BuildProgramRecord(rig.state), 1, 16) == "INITIAL PROGRAM ");
        QVERIFY(rig.Ours(2, 3) == MakeInitialProgram());
        QCOMPARE(window.PrGrid(2)->Name(3), QStringLiteral("INITIAL PROGRAM "));
    }

    void theModeSwitchShowsLaysOutAndHidesTheWindow() {
        ProgramBankRig rig;
        WindowShell shell(rig.state);
        LoadProgramWindowShell(rig, shell);
        QVERIFY(shell.MainWindow());
        // The mode window lives inside the main window (as on any run but the first, whose MIDI
        // set-up window would open as well).
        rig.state.settings.MidiSetupShownFlag = 1;
        Hooks::Call(rig.state.hooks.ShowMainWindow, rig.state);

        rig.state.hooks.ChangeMode(rig.state, ModeProgramPlay);
        QVERIFY(shell.IsLoaded("BANKS_Prg"));
        BANKS_Prg* window = ProgramWindow(rig.state, shell);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Program"));
        QVERIFY(window->PrGrid(4)->isVisible());
        QVERIFY(!window->EditPrg()->isVisible());

        // "Edit" switches to program edit: one grid, the editor and its scroll strip.
        QTest::mouseClick(window->SEdit(), Qt::LeftButton);
        QCOMPARE(rig.state.CurrentMode, int(ModeProgramEdit));
        QVERIFY(window->EditPrg()->isVisible());
        QVERIFY(window->PrGrid(0)->isVisible());
        QVERIFY(!window->PrGrid(1)->isVisible());
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("SSSPan"))->isVisible());

        rig.state.hooks.ChangeMode(rig.state, ModeCombinationPlay);
        QVERIFY(!window->isVisible());
        QVERIFY(shell.IsLoaded("BANKS_Prg"));
        // Closing only hides while the window keeps itself loaded.
        rig.state.hooks.ChangeMode(rig.state, ModeProgramPlay);
        window->close();
        QVERIFY(shell.IsLoaded("BANKS_Prg"));
        QCOMPARE(ProgramWindow(rig.state, shell), window);
    }

    // Tab goes through the oscillator page section by section, and the page scrolls until the
    // control with the focus shows whole below the panel.
    void tabFollowsThePageAndScrollsToTheFocusedControl() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        window.resize(1280, 700);
        window.Me_show(ModeProgramEdit);
        window.ShowScrollStrip(true);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const std::vector<QWidget*>& chain = window.X_PE()->TabChain();
        QVERIFY(chain.size() > 100);
        // The view the page scrolls in, below the panel.
        QWidget* view = window.X_PE()->parentWidget();
        QCOMPARE(view->mapTo(&window, QPoint()).y(),
                 window.EditPrg()->mapTo(&window, QPoint(0, window.EditPrg()->height())).y());
        chain.front()->setFocus(Qt::TabFocusReason);
        for (size_t i = 0; i < chain.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), chain[i]);
            const QRect place(chain[i]->mapTo(view, QPoint()), chain[i]->size());
            QVERIFY2(view->rect().contains(place), qPrintable(chain[i]->objectName()));
            if (i + 1 < chain.size()) QTest::keyClick(chain[i], Qt::Key_Tab);
        }
        QVERIFY(window.findChild<QScrollBar*>(QStringLiteral("VScroll1"))->value() > 0);
        // On from the page's last control, to a control that shows.
        QTest::keyClick(chain.back(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != window.X_PE()->ScrollBox());
        QVERIFY(!window.X_PE()->isAncestorOf(QApplication::focusWidget()));
        // Back up by Shift+Tab, to the page's top.
        chain.back()->setFocus(Qt::BacktabFocusReason);
        for (size_t i = chain.size() - 1; i > 0; --i) QTest::keyClick(chain[i], Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), chain.front());
        QVERIFY(chain.front()->mapTo(view, QPoint()).y() >= 0);
    }

    void entriesOfWindowsNotBuiltWaitDisabledUnderTheirCaptions() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        const QString waiting[] = {"Program Li&brarian",
                                   "P&hantom Program Banks",
                                   "&Load All Dirodu Data",
                                   "&Save All Dirodu Data",
                                   "&Dirodu Banks Manager",
                                   "&RIV Ezidivi",
                                   "P&atch Viewer",
                                   "Add Snap Shot",
                                   "&View Snapshots",
                                   "&PROGRAM GENETICS",
                                   "Dirodu CC",
                                   "&CC Joystick",
                                   "&COMBI",
                                   "&SEQUENCER"};
        for (const QString& caption : waiting) {
            QAction* entry = window.MenuEntry(caption);
            QVERIFY2(entry != nullptr && !entry->isEnabled(), qPrintable(caption));
        }
        for (const char* button : {"SSCommandmx", "SSCommandPh", "SSnap"})
            QVERIFY2(!window.findChild<QWidget*>(button)->isEnabled(), button);
        QVERIFY(window.MenuEntry("&PROGRAM")->isEnabled());
        QVERIFY(window.MenuEntry("&Copy Program")->isEnabled());

        // A subsystem that fills its hook enables its entries and buttons.
        int opened = 0;
        rig.state.hooks.ShowProgramLibrary = [&opened](CoreState&) { ++opened; };
        rig.state.hooks.ShowSequencerModeWindow = [](CoreState&, int) {};
        window.Me_show(ModeProgramPlay);
        QVERIFY(window.MenuEntry("Program Li&brarian")->isEnabled());
        QVERIFY(window.MenuEntry("&SEQUENCER")->isEnabled());
        QVERIFY(!window.MenuEntry("&COMBI")->isEnabled());
        auto* library = window.findChild<QToolButton*>("SSCommandmx");
        QVERIFY(library->isEnabled());
        library->click();
        QCOMPARE(opened, 1);
    }

    // "Parameter List" lists the program being edited: in program play it opens the program
    // for editing first, as the edit button does.
    void theParameterListEntryListsTheEditedProgram() {
        ProgramBankRig rig;
        BANKS_Prg window(rig.state);
        QAction* entry = window.MenuEntry(QStringLiteral("Parameter List"));
        QVERIFY(entry != nullptr && !entry->isEnabled());
        std::vector<int> opened;
        rig.state.hooks.ShowParameterListWindow = [&opened](CoreState& s) {
            opened.push_back(s.CurrentMode);
        };
        window.Me_show(ModeProgramPlay);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(opened, std::vector<int>{ModeProgramEdit});
        QCOMPARE(rig.state.CurrentMode, int(ModeProgramEdit));
        entry->trigger();
        QCOMPARE(opened.size(), size_t{2});
    }

    void ctrlKeysReachTheWindowsShortcutsThroughTheRouter() {
        ProgramBankRig rig;
        Qmain main(rig.state);
        BANKS_Prg window(rig.state, &main);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PopupCopyBankEntry(rig.state, BankItemKind::Program, 0, 1);
        BankGrid* grid = window.PrGrid(2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 3));
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Theirs(2, 3));

        // Ctrl+V pressed in the grid: the grid does not use it, the window's MENUSHORT does.
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        rig.Pump();
        QVERIFY(BuildProgramRecord(rig.state) == rig.Ours(0, 1));
        QVERIFY(rig.Ours(2, 3) == rig.Ours(0, 1));

        // Ctrl+S saves all data and Ctrl+L opens Load All, here as in the main window.
        TempFolder folder;
        std::vector<int> documents;
        rig.state.hooks.ShowBankManager = [&documents](CoreState&, int d) {
            documents.push_back(d);
        };
        rig.state.hooks.BuildTrmFile = [](CoreState&, const SynthMemory&) { return Bytes("all"); };
        AnswerFileDialogs({QString::fromStdString(folder.File("all.tle"))});
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(folder.Get("all.tle"), Bytes("all"));
        QVERIFY(documents.empty());
        QTest::keyClick(grid, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(documents, std::vector<int>{0});
    }

    void screenshotWithAReceivedBank() {
        ProgramBankRig rig;
        // Readable names, as a real bank brings them.
        const char* names[] = {"Grand Piano", "Warm Pad",  "Analog Brass", "Fretless Bass",
                               "Glass Bells", "Choir Ahh", "Dyno E.Piano", "Solo Strings",
                               "Organ Perc",  "Sync Lead", "Nylon Guitar", "Big Drums"};
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                PutSpan(rig.Theirs(b, n), 1,
                        PadName(std::string(names[(n + 3 * b) % 12]) + " " + std::to_string(n)));
        BANKS_Prg window(rig.state);
        window.resize(1280, 800);
        window.Me_show(ModeProgramPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int b = 0; b < 4; ++b) SendBankRequest(rig.state, 28, b, 0);
        rig.Pump();
        QCOMPARE(window.PrGrid(1)->Name(0).trimmed(), QStringLiteral("Fretless Bass 0"));
        window.Change_Selection(0, 4);
        rig.Pump();
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) {
            window.grab().save(dir + "/banks_prg_play.png");
            window.PlaceBanks(ModeProgramEdit);
            window.grab().save(dir + "/banks_prg_edit.png");
        }
    }
};

QTEST_MAIN(BanksPrgTest)
#include "banks_prg_test.moc"
