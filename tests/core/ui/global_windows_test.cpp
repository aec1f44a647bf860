/*
 * Drives the global settings window and its scale and audio windows, the category menus and grids,
 * and the write window, against a simulated instrument. Edits made in the widgets go straight into
 * the global record in EditorMemory; SEND, RECEIVE and loading a file are what bring that record
 * and the instrument together. The tests therefore look at three places: the record, the messages
 * sent, and the instrument's own memory. Byte positions in records and messages count from 1.
 */
#include "core/ui/global_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "core/ui/audio_inputs_window.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/widgets/category_grid.h"
#include "core/ui/global_settings_window.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/scale_window.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "core/ui/write_window.h"
#include "core/files/working_data_files.h"
#include "support/file_dialog_answers.h"
#include "support/link_rig.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

// The system on line with the instrument, its global record the initial one, its working data
// files in a fresh folder.
struct GlobalRig : LinkRig {
    // The folder is set before the working data files are connected, so that tleglb.dat ends up in
    // the temporary folder. ApplyGlobalRecord comes last because it needs the record in place.
    GlobalRig() {
        state.ProgramFolder = folder.path();
        ConnectWorkingDataFiles(state);
        state.EditorMemory.GlobalRecord = MakeInitialGlobal();
        ApplyGlobalRecord(state, state.EditorMemory.GlobalRecord);
    }
    // This is a reference to the live record, so a test that compares before and after has to take
    // a copy first.
    const Bytes& record() const { return state.EditorMemory.GlobalRecord; }
    TempFolder folder;
};

// Matches the whole text among the menu's own entries and does not go down into submenus. The
// callers use the result without a check, so the text they pass has to exist.
QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

class GlobalWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void theCategoryMenuShowsTheNamesAsTheyAre() {
        GlobalRig rig;
        // The length is given because the text holds two zero bytes, at which a plain C string
        // would end: 3 + 2 + 4 = 9. The menu must show both as spaces.
        rig.state.CombinationCategoryNames[3] = std::string("Dub\0\0Bass", 9);
        QMenu menu;
        FillCategoryMenu(&menu, rig.state, true, "");
        QStringList shown;
        // iconText is the entry's text with the mnemonic marks removed. A name with an ampersand
        // comes out whole here only if the menu escaped it.
        for (QAction* action : menu.actions()) shown << action->iconText();
        QVERIFY2(shown.contains(QStringLiteral("Complex & SE")), qPrintable(shown.join('|')));
        QCOMPARE(shown[3], QStringLiteral("Dub  Bass"));
    }

    void showsTheRecordAndEditsOnlyTheSystemsCopy() {
        GlobalRig rig;
        A_Cnt_Glb window(rig.state, nullptr);
        window.show();
        QCOMPARE(window.GlP->Caption(), QStringLiteral("440.00 Hz"));
        QCOMPARE(window.TPv[1]->text(), QStringLiteral("4"));
        QCOMPARE(window.TPv[5]->text(), QStringLiteral("preMIDI"));
        QCOMPARE(window.TPv[7]->text(), QStringLiteral("OFF"));
        QCOMPARE(window.PrGrid->item(0, 0)->text(), QStringLiteral("001"));
        QCOMPARE(window.PrGrid->item(0, 1)->text(), QStringLiteral("Keyboard        "));
        QCOMPARE(window.CmGrid->item(15, 1)->text(), QStringLiteral("Ds/Hits         "));

        // The tuning is in cents around 440 Hz and is stored as a signed byte: -3 becomes 256 - 3
        // = 253, or 0xFD, and 440 * 2^(-3/1200) gives 439.24 Hz.
        window.GlV->SetValue(-3);
        QCOMPARE(GetByte(rig.record(), 1), 0xFD);
        QCOMPARE(window.GlP->Caption(), QStringLiteral("439.24 Hz"));
        window.TPs[0]->SetValue(-12);
        QCOMPARE(GetByte(rig.record(), 2), 0xF4);
        window.TPs[4]->SetValue(1);
        QCOMPARE(window.TPv[4]->text(), QStringLiteral("-"));
        QCOMPARE(GetByte(rig.record(), 5), 0x1A);
        // Byte 5 is shared by several switches, so a click may change just its own bit: 0x1A
        // without 0x08 is 0x12.
        Click(window.ComS[0]);
        QCOMPARE(GetByte(rig.record(), 5), 0x12);
        QCOMPARE(window.ComS[0]->property("on").toBool(), false);
        Click(window.TPv[1]);  // 3 is the centre of 0..7: to the maximum
        // The label shows one more than the byte holds, so the stored 7 reads as 8.
        QCOMPARE(GetByte(rig.record(), 3), 7);
        QCOMPARE(window.TPv[1]->text(), QStringLiteral("8"));
        Item(window.ass32, QStringLiteral("MFX SEND 2:CC#91"))->trigger();
        QCOMPARE(GetByte(rig.record(), 7), 0x0B);
        QCOMPARE(window.TPv[7]->text(), QStringLiteral("MFX SEND 2:CC#91"));
        // The tuning, still at 0xFD from the slider above, goes back to 0.
        Click(window.SSMst);
        QCOMPARE(GetByte(rig.record(), 1), 0);

        // The edits so far have changed the record alone. Neither the instrument nor the file may
        // see them before SEND.
        QVERIFY(rig.transport.Sent().empty());
        QVERIFY(!rig.folder.Exists("tleglb.dat"));

        // SEND does two things with the record: it goes out as one message, and it is saved to
        // tleglb.dat.
        Item(window.mnuMidi, QStringLiteral("SEND"))->trigger();
        QCOMPARE(rig.transport.Sent().size(), size_t{1});
        QVERIFY(rig.instrument.memory.global == rig.record());
        QVERIFY(rig.folder.Get("tleglb.dat") == rig.record());
    }

    void theMainWindowOpensTheGlobalAndWriteWindows() {
        GlobalRig rig;
        WindowShell shell(rig.state);
        shell.InstallHooks();
        GlobalWindows windows(rig.state, shell);
        windows.InstallHooks();
        rig.state.hooks.BuildProgramRecord = [](CoreState&) { return MakeInitialProgram(); };
        // The main window is loaded through a hook, so both InstallHooks calls have to come first.
        rig.state.hooks.LoadMainWindow(rig.state);
        Qmain* main = shell.MainWindow();
        main->show();

        main->findChild<QAction*>("globalPL")->trigger();
        A_Cnt_Glb* global = windows.GlobalSettingsWindow();
        QVERIFY(global && global->isVisible());
        QCOMPARE(global->parentWidget(), static_cast<QWidget*>(main));
        // Plain keys in the window play notes.
        rig.transport.ClearSent();
        QTest::keyPress(global, Qt::Key_X);
        QTest::keyRelease(global, Qt::Key_X);
        QCOMPARE(rig.transport.Sent().size(), size_t{2});
        // Press and release send one message each; the first begins with 0x90, a note-on for
        // channel 1.
        QCOMPARE(GetByte(rig.transport.Sent()[0], 1), 0x90);
        QTest::keyClick(global, Qt::Key_Escape);
        QVERIFY(!global->isVisible());
        main->findChild<QAction*>("globalPL")->trigger();
        // Escape has hidden the window without destroying it, so opening it again must give the
        // same object.
        QCOMPARE(windows.GlobalSettingsWindow(), global);

        // The write window opens as a fixed tool window with no location chosen: Enter in the
        // location list, which makes a row current as it takes the focus, writes nothing.
        QString title;
        // Starts at 0, not at the expected -1, so that the check below fails if the timer's code
        // never ran.
        int targetAfterEnter = 0;
        Qt::WindowFlags flags;
        rig.transport.ClearSent();
        // The write window is modal and blocks the trigger below, so its checks have to be queued
        // beforehand. Title and flags are copied out because the window may be gone once the
        // trigger returns.
        QTimer::singleShot(0, [&] {
            auto* write = qobject_cast<WRITE_Edit*>(QApplication::activeModalWidget());
            QVERIFY(write);
            title = write->windowTitle();
            flags = write->windowFlags();
            // Straight to the list: offscreen, the modal window is not made active.
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(write->Combo1, &focus);
            QTest::keyClick(write->Combo1, Qt::Key_Return);
            targetAfterEnter = write->TargetNumber();
            QVERIFY(write->isVisible());
            QVERIFY(write->Label2->text().isEmpty());
            write->Command1->click();
        });
        main->findChild<QAction*>("Write")->trigger();
        QCOMPARE(title, QStringLiteral("Write INITIAL PROGRAM "));
        QCOMPARE(targetAfterEnter, -1);
        // Other messages may pass here; what must not appear is one with 0x42 in second place, as
        // in F0 42, the start of the instrument's own messages.
        for (const Bytes& sent : rig.transport.Sent()) QVERIFY(GetByte(sent, 2) != 0x42);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The window is not necessarily unloaded when the modal call ends, so the check keeps the
        // event loop running until it is.
        QTRY_VERIFY(!shell.IsLoaded("WRITE_Edit"));
    }

    void aCategoryListFillsTheCallersGrid() {
        GlobalRig rig;
        Bytes program = MakeInitialProgram();
        // The low hex digit of 0x23 is 3, the category asked for below. The two copies differ in
        // nothing but their location, one in bank 1 and one in the GM bank.
        SetByte(program, 111, 0x23);
        rig.state.EditorMemory.ProgramStore[1][5] = program;
        rig.state.EditorMemory.ProgramStore[rig.state.model.GmBank()][9] = program;
        std::vector<bool> busy;
        rig.state.hooks.SetBusyPointer = [&busy](CoreState&, bool on) { busy.push_back(on); };
        QTableWidget grid(3, 2);
        grid.show();

        FillProgramCategoryGrid(rig.state, &grid, 3);

        // The grid began with three rows and two columns, so the fill has to set its own size and
        // not just write into the cells. The busy pointer must be switched on once and off once.
        QVERIFY(grid.isVisible());
        QCOMPARE(busy, (std::vector<bool>{true, false}));
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("B005"));
        QCOMPARE(grid.item(0, 1)->text(), QStringLiteral("INITIAL PROGRAM "));
        QCOMPARE(grid.item(0, 2)->text(), QStringLiteral("Strings         "));
        QCOMPARE(grid.item(0, 3)->text(), QStringLiteral("1"));
        QCOMPARE(grid.item(1, 0)->text(), QStringLiteral("GM009"));
        QCOMPARE(grid.item(1, 3)->text(), QStringLiteral("4"));

        // No combination in this rig is in category 3, so the rows left by the program list have
        // to go.
        FillCombinationCategoryGrid(rig.state, &grid, 3);
        QCOMPARE(grid.rowCount(), 0);
    }

    void aReceivedRecordRedrawsTheWindowAndWritesNothingBack() {
        GlobalRig rig;
        WindowShell shell(rig.state);
        GlobalWindows windows(rig.state, shell);
        windows.InstallHooks();
        A_Cnt_Glb& window = *windows.ShowGlobalSettings();
        QVERIFY(shell.IsLoaded("A_Cnt_Glb"));
        Bytes theirs = MakeInitialGlobal();
        SetByte(theirs, 1, 60);  // out of range: shown as +50, and kept as it came
        // Program category names take 16 bytes each from position 329, so category 0 is at 329 and
        // category 2 at 329 + 2 * 16 = 361.
        PutSpan(theirs, 329, PadName("Pianos"));
        rig.instrument.memory.global = theirs;

        Item(window.mnuMidi, QStringLiteral("RECEIVE"))->trigger();
        // The answer to RECEIVE arrives through the link, so it has to be pumped before the window
        // can show it.
        rig.Pump();

        QCOMPARE(window.GlV->Value(), 50);
        QCOMPARE(window.GlP->Caption(), QStringLiteral("452.89 Hz"));
        QCOMPARE(window.PrGrid->item(0, 1)->text(), QStringLiteral("Pianos          "));
        // Byte 1 must still be 60 although the slider stands at 50. If the redraw were taken for
        // an edit, the limited value would overwrite the received one, in the record and in the
        // file.
        QVERIFY(rig.record() == theirs);
        QVERIFY(rig.folder.Get("tleglb.dat") == theirs);
    }

    void renamingACategoryInPlace() {
        GlobalRig rig;
        A_Cnt_Glb window(rig.state, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* grid = window.PrGrid;
        QRect cell = grid->visualItemRect(grid->item(2, 1));
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(window.ReText->isVisible());
        QCOMPARE(window.ReText->text(), QStringLiteral("Bell/Mallet     "));

        window.ReText->setText(QStringLiteral("Pianos"));
        // Return commits the name: six letters are padded with ten spaces to 16, and the result
        // has to reach the record, the grid cell and the list of names together, while nothing is
        // sent.
        QTest::keyClick(window.ReText, Qt::Key_Return);

        QVERIFY(!window.ReText->isVisible());
        QCOMPARE(QString::fromStdString(GetSpan(rig.record(), 361, 16)),
                 QStringLiteral("Pianos          "));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Pianos          "));
        QCOMPARE(QString::fromStdString(rig.state.ProgramCategoryNames[2]),
                 QStringLiteral("Pianos          "));
        QVERIFY(rig.transport.Sent().empty());

        // A click on a number does not rename.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(3, 0)).center());
        QVERIFY(!window.ReText->isVisible());
    }

    void loadingAsksAgainUntilAWholeRecordIsChosen() {
        GlobalRig rig;
        Bytes saved = RandomBytes(850, 3);
        rig.folder.Put("short.gbl", Bytes(600, 's'));
        rig.folder.Put("mine.gbl", saved);
        A_Cnt_Glb window(rig.state, nullptr);
        QStringList shown;
        AnswerFileDialogs({QString::fromStdString(rig.folder.File("short.gbl")),
                           QString::fromStdString(rig.folder.File("mine.gbl"))},
                          &shown);
        // The file of 600 bytes is refused and the dialog comes again; the one of 850 is taken.
        // Unlike an edit in the window, a loaded record goes to the instrument at once.
        window.LoadGlobalSettings();
        QCOMPARE(shown.size(), 2);
        QVERIFY(rig.record() == saved);
        QVERIFY(rig.instrument.memory.global == saved);

        AnswerFileDialogs({QString()}, &shown);
        window.LoadGlobalSettings();
        QVERIFY(rig.record() == saved);
    }

    void closingOnlyHidesUntilTheExit() {
        GlobalRig rig;
        // Created with new because WA_DeleteOnClose makes Qt delete the window; on the stack it
        // would be destroyed twice. The QPointer turns null when that happens.
        auto* window = new A_Cnt_Glb(rig.state, nullptr);
        QPointer<A_Cnt_Glb> alive = window;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QCOMPARE(rig.state.shell.KeepLoadedFlags.A_Cnt_Glb, 1);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(alive);
        // With the flag at 1, closing merely hides the window. Once the flags are cleared, the
        // same close goes through and the window is deleted, which may take another turn of the
        // event loop.
        rig.state.shell.KeepLoadedFlags.ClearAll();
        window->close();
        QTRY_VERIFY(!alive);
    }

    void scaleWindowWritesTheChosenScalesNotes() {
        GlobalRig rig;
        A_Cnt_Glb window(rig.state, nullptr);
        window.OpenScaleWindow(0);
        A_Cnt_Scale* scale = window.ScaleWindow();
        QVERIFY(scale && scale->isVisible());
        QCOMPARE(scale->windowTitle(), QStringLiteral("USER SCALE OCTAVE"));
        QVERIFY(scale->HS->isVisible());
        QVERIFY(!scale->Image1[0]->isVisible());

        // In octave mode HS chooses which scale the twelve sliders edit, so slider 4 writes to a
        // position that depends on it: byte 49 for scale 3. The value -5 is stored as 256 - 5 =
        // 251, or 0xFB.
        scale->HS->SetValue(3);
        scale->VS[4]->SetValue(-5);
        QCOMPARE(GetByte(rig.record(), 49), 0xFB);
        QCOMPARE(scale->SSP[4]->Caption(), QStringLiteral("-5"));
        scale->VS[4]->SetValue(-99);
        Click(scale->SSP[4]);  // the minimum goes to the centre
        QCOMPARE(GetByte(rig.record(), 49), 0);
        scale->HS->SetValue(2);
        QCOMPARE(scale->VS[4]->Value(), 0);

        // The same window is used again for the other mode, so the scale pointer stays valid while
        // the title and the visible controls change.
        window.OpenScaleWindow(1);
        QCOMPARE(scale->windowTitle(), QStringLiteral("USER SCALE ALL"));
        QVERIFY(!scale->HS->isVisible());
        // In this mode the image clicked picks the octave. Octave 2 starts at note 24, and its
        // first note is byte 225; at one byte per note, note 127 is byte 328, the last one before
        // the category names at 329.
        Click(scale->Image1[2]);
        QCOMPARE(scale->ValueO->text(), QStringLiteral("3"));
        scale->VS[0]->SetValue(12);
        QCOMPARE(GetByte(rig.record(), 225), 12);

        // The last octave ends at note 127: its upper notes offer nothing to move.
        Click(scale->Image1[10]);
        for (int n = 8; n < 12; ++n) {
            QVERIFY(!scale->VS[n]->isEnabled());
            QVERIFY(!scale->SSP[n]->isEnabled());
        }
        QVERIFY(scale->VS[7]->isEnabled());
        Bytes before = rig.record();
        // A disabled slider can still be set from code, so the write itself has to be refused too.
        // Stored at one byte per note, this value would land in the first category name.
        scale->VS[11]->SetValue(40);
        QVERIFY(rig.record() == before);
        QVERIFY(rig.transport.Sent().empty());
    }

    void audioWindowShowsAndEditsTheInputs() {
        GlobalRig rig;
        A_Cnt_Glb window(rig.state, nullptr);
        window.OpenAudioWindow();
        A_Cnt_Audio* audio = window.AudioWindow();
        QVERIFY(audio && audio->isVisible());
        QCOMPARE(audio->windowTitle(), QStringLiteral("Audio Inputs"));
        // The controls are looked up by the byte of the record they edit, so 842 here is also the
        // position to read with GetByte.
        QCOMPARE(audio->ValueLabels.at(841)->text(), QStringLiteral("127"));
        QCOMPARE(audio->ValueLabels.at(842)->text(), QStringLiteral("L63"));
        QCOMPARE(audio->ValueLabels.at(845)->text(), QStringLiteral("OFF"));
        QCOMPARE(audio->ValueLabels.at(847)->text(), QStringLiteral("R64"));
        QCOMPARE(audio->LaV.at(846)->Value(), 127);

        // 63 is the centre of the panorama, shown as CNT. Counted from there, L63 is 0 and R64 is
        // 127.
        audio->LaH.at(842)->SetValue(63);
        QCOMPARE(GetByte(rig.record(), 842), 63);
        QCOMPARE(audio->ValueLabels.at(842)->text(), QStringLiteral("CNT"));
        Click(audio->ValueLabels.at(848));  // send 1 at 0 goes to the centre
        QCOMPARE(GetByte(rig.record(), 848), 63);
        audio->LaH.at(850)->SetValue(1);
        QCOMPARE(audio->ValueLabels.at(850)->text(), QStringLiteral("IFX1"));
        QCOMPARE(audio->LaH.at(850)->Max(), 12);
        QVERIFY(rig.transport.Sent().empty());
    }

    void writeWindowWritesTheProgramToTheChosenLocation() {
        GlobalRig rig;
        Bytes edited = RandomBytes(444, 4);
        // The name takes the first 16 bytes of a program, so the rest of the record stays random
        // and a mix-up of records would show.
        PutSpan(edited, 1, PadName("Warm Pad"));
        rig.state.hooks.BuildProgramRecord = [&edited](CoreState&) { return edited; };
        // Changes the same record that the build hook returns, so a name set here is part of the
        // next record built.
        rig.state.hooks.SetProgramEditName = [&edited](CoreState&, const Bytes& name) {
            PutSpan(edited, 1, name);
        };
        rig.state.hooks.FindCombinationsUsingProgram = [](CoreState&, const SynthMemory&, int bank,
                                                          int number) {
            // Bank plus number at the end of the text proves which location was asked for: bank 1
            // and number 5 give 6.
            return std::vector<std::string>{"001 004 Layered         Chn . 1 . 2 . " +
                                            std::to_string(bank + number)};
        };
        for (int n = 0; n < 128; ++n)
            rig.state.EditorMemory.ProgramStore[0][n] = MakeInitialProgram();
        rig.state.CurrentMode = ModeProgramEdit;
        // The current program is in the GM bank, for which the window has no button, so it has to
        // start at bank 0.
        rig.state.selection.CurrentProgramPosition = {rig.state.model.GmBank(), 3};

        WRITE_Edit window(rig.state);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Write Warm Pad        "));
        QCOMPARE(window.SSbnk.size(), size_t{4});
        QCOMPARE(window.TargetBank(), 0);
        QCOMPARE(window.Combo1->count(), 128);
        QCOMPARE(window.Combo1->item(5)->text(), QStringLiteral("A005 INITIAL PROGRAM "));
        QVERIFY(window.SSComb->isVisible());

        // Nothing chosen: nothing written.
        Click(window.Command2);
        QVERIFY(rig.transport.Sent().empty());

        Click(window.SSbnk[1]);
        QCOMPARE(window.TargetBank(), 1);
        window.Combo1->setCurrentRow(5);
        QCOMPARE(window.Label2->text(), QStringLiteral("  >>> B005 "));
        QCOMPARE(window.InCmb->text(), QStringLiteral("1"));
        // The hook's text begins with the bank as 001; the list shows it as the letter B.
        QCOMPARE(window.List1->item(0)->text(),
                 QStringLiteral("B: 004 Layered         Chn . 1 . 2 . 6"));
        window.scnam->setText(QStringLiteral("Evening Pad"));
        // Typing a new name does not change the title, which goes on naming the program as it was
        // when the window opened.
        QCOMPARE(window.windowTitle(), QStringLiteral("Write Warm Pad        "));
        window.UCSChek->setChecked(true);
        QCOMPARE(rig.state.settings.UpdateScriptSwitch, 1);

        Click(window.Command2);

        QCOMPARE(rig.transport.Sent().size(), size_t{1});
        // The location is in the last two of these bytes: 0x21 is 0x20 plus bank 1, and 0x05 is
        // the number.
        QVERIFY(GetSpan(rig.transport.Sent()[0], 5, 4) == MakeBytes({0x4C, 0x00, 0x21, 0x05}));
        QCOMPARE(QString::fromStdString(GetSpan(rig.state.EditorMemory.ProgramStore[1][5], 1, 16)),
                 QStringLiteral("Evening Pad     "));
        // Because edited took the new name through the hook, equality here shows that the name was
        // set before the record was built and written.
        QVERIFY(rig.instrument.memory.programs[1][5] == edited);
        QVERIFY(!window.isVisible());
    }

    void writeWindowForCombinationsAndOtherModes() {
        GlobalRig rig;
        rig.state.CurrentMode = ModeCombinationPlay;
        rig.state.selection.CurrentCombinationPosition = {2, 0};
        Bytes edited = PadName("Big Band") + Bytes(336, '\0');
        rig.state.hooks.BuildCombinationRecord = [&edited](CoreState&) { return edited; };
        {
            // The inner block destroys this window before the mode changes for the next one.
            WRITE_Edit window(rig.state);
            window.show();
            QCOMPARE(window.SSbnk.size(), size_t{3});
            QCOMPARE(window.TargetBank(), 2);
            QVERIFY(!window.SSComb->isVisible());
            QVERIFY(!window.List1->isVisible());
            QCOMPARE(window.scnam->text(), QStringLiteral("Big Band        "));
            window.Combo1->setCurrentRow(127);
            Click(window.Command2);
            // Built like the program message, with 0x4D in place of 0x4C: 0x22 is 0x20 plus bank
            // 2, and 0x7F is 127, the highest number.
            QVERIFY(GetSpan(rig.transport.Sent().at(0), 5, 4) ==
                    MakeBytes({0x4D, 0x00, 0x22, 0x7F}));
            QVERIFY(rig.state.EditorMemory.CombinationStore[2][127] == edited);
        }
        // This mode has nothing for the window to write, so it closes by itself, possibly after
        // show has returned.
        rig.state.CurrentMode = ModeSequencer;
        WRITE_Edit window(rig.state);
        window.show();
        QTRY_VERIFY(!window.isVisible());
    }
};

QTEST_MAIN(GlobalWindowsTest)
#include "global_windows_test.moc"
