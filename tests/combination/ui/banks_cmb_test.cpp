// The Combination window with the simulated instrument: choosing a combination in a grid, the
// layouts of both modes, the bank and category list, exchanging two combinations by drag and
// drop, and the bank operations of its menus as the user reaches them (file dialogs answered as
// a user would).
#include "combination/ui/banks_cmb.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "combination/combination_banks.h"
#include "combination/ui/combination_windows.h"
#include "combination/ui/zodovovu_cmb.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/ui/main_window.h"
#include "core/ui/receive_window.h"
#include "core/ui/transfer_window.h"
#include "core/ui/transmit_window.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "support/combination_bank_rig.h"
#include "support/file_dialog_answers.h"
#include "support/temp_folder.h"

using namespace qorvane;

namespace {

// The row is scrolled into view first, as a point outside the viewport would hit no cell. The
// result is in viewport coordinates, so events must go to grid->viewport().
QPoint CellCentre(BankGrid* grid, int row) {
    grid->scrollToItem(grid->item(row, 1));
    return grid->visualItemRect(grid->item(row, 1)).center();
}

// A drag entering `grid` and dropped on `row`, carrying a combination cell or files.
void Drop(BankGrid* grid, int row, QMimeData& data) {
    // The three events go out in the order a real drag makes them, each handled before sendEvent
    // returns, so data need only live for this call. The drop is sent whether or not the enter was
    // accepted; the grid must therefore refuse foreign data at the drop itself.
    const QPoint at = CellCentre(grid, row);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
}

// The payload does not say which cell is dragged; StartBankDrag has to be called first to name the
// source.
void DropCell(BankGrid* grid, int row) {
    QMimeData data;
    data.setData(QString::fromLatin1(BankGrid::CombinationCellMimeType), QByteArray("0"));
    Drop(grid, row, data);
}

// The bank must hold at least 128 entries. With whole records the result is 128 * 352 = 45056
// bytes, the raw form of a bank file.
Bytes JoinBank(const std::vector<Bytes>& bank) {
    Bytes out;
    for (int n = 0; n < 128; ++n) out += bank[static_cast<size_t>(n)];
    return out;
}

// The 16 name bytes keep their trailing blanks, so a caption compared with this must be padded as
// well.
QString Name(const Bytes& record) {
    return QString::fromStdString(GetSpan(record, 1, 16));
}

}  // namespace

// Qt Test runs each private slot as one test. Each builds its own rig, so nothing carries over
// between them, and declares it before the window, so the window is destroyed while the state it
// refers to still exists.
class BanksCmbTest : public QObject {
    Q_OBJECT
  private slots:
    // Follows one selection from mouse click to received record, then switches to edit mode and
    // back in the same window, where the rule for selecting changes from one click to two.
    void choosingACombinationSelectsItAndTheEditorShowsIt() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Combi Banks"));
        // Showing the window may already have sent something; the count below must cover only the
        // click.
        rig.transport.ClearSent();

        BankGrid* grid = window.PrGrid(2);
        QCOMPARE(grid->Label(10), QStringLiteral("C010"));
        QCOMPARE(grid->Name(10), Name(rig.Theirs(2, 10)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 10));
        const auto& sent = rig.transport.Sent();
        // The first two messages are only counted. The third is a MIDI program change to number
        // 10, and the request after it makes the instrument answer with the record.
        QCOMPARE(sent.size(), size_t(4));
        QVERIFY(sent[2] == MakeBytes({0xC0, 10, 0}));
        QVERIFY(sent[3] == MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x19, 0x00, 0xF7}));
        // The answer is taken in here; until then the editor cannot be expected to show the new
        // combination.
        rig.Pump();
        QVERIFY(BuildCombinationRecord(rig.state) == rig.Theirs(2, 10));
        QCOMPARE(window.CurMltT()->Caption(), Name(rig.Theirs(2, 10)));
        QCOMPARE(window.CurSndN()->text(), QStringLiteral("C010"));
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("Bank C"));
        QCOMPARE(grid->BoldRow(), 10);
        // The editor control shows the timbres of the combination it received.
        QVERIFY(window.EditCmb() != nullptr);

        // The current one again sends nothing.
        rig.transport.ClearSent();
        // The mouse click made bank 2, number 10 current, so this asks for what is already there
        // and must not fetch it again, which would replace the edited record.
        window.Change_Selection(2, 10);
        QVERIFY(rig.transport.Sent().empty());

        // Combination edit: one grid beside the editor; a single click selects nothing, a
        // double click selects.
        QTest::mouseClick(window.SEdit(), Qt::LeftButton);
        QCOMPARE(rig.state.CurrentMode, int(ModeCombinationEdit));
        QCOMPARE(window.SEdit()->Caption(), QStringLiteral("BANKS"));
        QVERIFY(window.EditCmb()->isVisible());
        // Bank C's grid stays because the current combination lies in it; the other banks make
        // room for the editor.
        QVERIFY(grid->isVisible() && !window.PrGrid(0)->isVisible());
        QVERIFY(!window.BnPanel(2)->isVisible() && !window.MoreB()->isVisible());
        QVERIFY(window.DisplayMenu()->menuAction()->isVisible());
        QVERIFY(window.EditScroll()->x() >= grid->width());
        // Messages from the mode switch are worked off first, so that the clicks below start from
        // a settled state.
        rig.Pump();
        rig.transport.ClearSent();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 40));
        QVERIFY(rig.state.selection.CurrentCombinationPosition.number == 10);
        // Row 40 was already clicked once above without effect, so it is the double click that
        // moves the number from 10 to 40.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 40));
        QCOMPARE(rig.state.selection.CurrentCombinationPosition.number, 40);
        rig.Pump();
        QVERIFY(BuildCombinationRecord(rig.state) == rig.Theirs(2, 40));

        QTest::mouseClick(window.SEdit(), Qt::LeftButton);
        QCOMPARE(rig.state.CurrentMode, int(ModeCombinationPlay));
        QVERIFY(!window.EditCmb()->isVisible());
        QVERIFY(!window.DisplayMenu()->menuAction()->isVisible());
    }

    void bankColumnsNarrowWidenAndScrollByWholeBanks() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int wide = window.PrGrid(0)->width();
        QTest::mouseClick(window.BnPanel(0), Qt::LeftButton);
        // The state keeps the column's width in its own units, 720 when narrow and 2355 when wide.
        // The grid's width in pixels is compared only with its earlier value.
        QCOMPARE(rig.state.combinationBanks.BankColumnWidths[0], 720);
        QVERIFY(window.PrGrid(0)->width() < wide);
        // Columns sit side by side without a gap, so bank B moves left as far as bank A shrinks.
        QCOMPARE(window.PrGrid(1)->x(), window.PrGrid(0)->width());
        QTest::mouseClick(window.BnPanel(0), Qt::LeftButton);
        QCOMPARE(rig.state.combinationBanks.BankColumnWidths[0], 2355);
        QCOMPARE(window.PrGrid(0)->width(), wide);

        // One step is all the scroll range here, and a step moves by a whole bank, which puts bank
        // B exactly at 0.
        QCOMPARE(window.MoreB()->maximum(), 1);
        window.MoreB()->setValue(1);
        QVERIFY(window.PrGrid(0)->geometry().right() < 0);  // bank A out to the left
        QCOMPARE(window.PrGrid(1)->x(), 0);
    }

    void theBankListShowsABankOrACategory() {
        CombinationBankRig rig;
        for (int n = 0; n < 128; ++n) {
            // The category is the low four bits of this byte: 0x11 % 16 = 1, while 0x02 is
            // category 2. In bank B the numbers 0, 5, up to 125 get category 1, which makes 26
            // entries.
            const int common = rig.state.model.CombinationSections.common.start;
            SetByte(rig.Ours(1, n), common, n % 5 == 0 ? 0x11 : 0x02);
        }
        // Built only after the store was changed, so its lists start from the new categories.
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationEdit);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(window.PBnCom(), Qt::LeftButton);
        QListWidget* list = window.BNList();
        QVERIFY(list->isVisible());
        // Three banks, one separator and sixteen categories. Rows 0 to 2 are therefore banks, and
        // category c is on row 4 + c.
        QCOMPARE(list->count(), 3 + 1 + 16);
        QCOMPARE(list->item(2)->text(), QStringLiteral("Bank C"));
        QCOMPARE(list->item(3)->text(), QStringLiteral("--------------"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(window.PrGrid(1)->isVisible() && !window.PrGrid(0)->isVisible());
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("Bank B"));

        // Category 1 shows its combinations like every other category.
        QTest::mouseClick(window.PBnCom(), Qt::LeftButton);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(4 + 1)).center());
        QTableWidget* view = window.CatGrid();
        QVERIFY(view->isVisible());
        QCOMPARE(window.PBnCom()->Caption(), QStringLiteral("CATEGORY"));
        int expected = 0;
        const int common = rig.state.model.CombinationSections.common.start;
        // Counted over all three banks, since a category gathers its members from everywhere; bank
        // B alone gives 26, so the total cannot be less.
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n) expected += GetByte(rig.Ours(b, n), common) % 16 == 1;
        QVERIFY(expected >= 26);
        QCOMPARE(view->rowCount(), expected);
        // Rows are found by their position text, because a category row number is not a program
        // number. B005 is in the list as 5 is a multiple of 5.
        int row = -1;
        for (int r = 0; r < view->rowCount() && row < 0; ++r)
            if (view->item(r, 0)->text() == QStringLiteral("B005")) row = r;
        QVERIFY(row >= 0);
        QVERIFY(view->toolTip().startsWith(QStringLiteral("Category: Combi Cat 1")));

        // A double click on a row selects that combination.
        rig.transport.ClearSent();
        // The signal is emitted directly, so the row need not be scrolled into view. It must be
        // turned back into bank 1, number 5, not the row number.
        view->cellDoubleClicked(row, 1);
        QCOMPARE(rig.state.selection.CurrentCombinationPosition.bank, 1);
        QCOMPARE(rig.state.selection.CurrentCombinationPosition.number, 5);
        rig.Pump();
        QVERIFY(BuildCombinationRecord(rig.state) == rig.Theirs(1, 5));
    }

    // Both changes stay in the edited record and on the window; the check at the end covers the
    // rename and the category together and expects no message.
    void renamingAndTheCategoryChangeTheEditedCombination() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationEdit);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        rig.transport.ClearSent();

        QTest::mouseClick(window.CurMltT(), Qt::LeftButton);
        QLineEdit* box = window.ReText();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("INITIAL COMBI   "));
        // Selecting everything makes the typed text replace the old name instead of being added to
        // it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Stack Pad"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        // Names fill 16 characters: the 9 typed ones are followed by 7 blanks, both in the caption
        // and in the record.
        QCOMPARE(window.CurMltT()->Caption(), QStringLiteral("Stack Pad       "));
        QVERIFY(GetSpan(BuildCombinationRecord(rig.state), 1, 16) == "Stack Pad       ");

        // The category is set through the hook, the way code outside the window does it, so the
        // window has to update its caption by itself.
        Hooks::Call(rig.state.hooks.SetCombinationCategory, rig.state, 4);
        QCOMPARE(window.Cat()->Caption(), QStringLiteral("Combi Cat 4     "));
        QVERIFY(rig.transport.Sent().empty());
    }

    void aDragExchangeSwapsBothCombinationsHereAndOnTheInstrument() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Copies, not references: the exchange overwrites both entries, and the checks need the
        // old contents.
        const Bytes c010 = rig.Ours(2, 10), a010 = rig.Ours(0, 10);

        QVERIFY(StartBankDrag(rig.state, BankItemKind::Combination, 2, 10));
        DropCell(window.PrGrid(0), 10);
        TRM_Z* progress = window.TransferWindow();
        QVERIFY(progress->isVisible());
        // The exchange stands half done until the instrument's messages are pumped, so the
        // progress window can be observed at 50 here and must be gone afterwards.
        QCOMPARE(progress->Bar()->value(), 50);
        rig.Pump();
        QVERIFY(!progress->isVisible());
        // The editor's store and the instrument's memory are compared separately, as a swap made
        // on one side only would leave them disagreeing.
        QVERIFY(rig.Ours(2, 10) == a010 && rig.Ours(0, 10) == c010);
        QVERIFY(rig.Theirs(2, 10) == a010 && rig.Theirs(0, 10) == c010);
        QCOMPARE(window.PrGrid(0)->Name(10), Name(c010));
        QCOMPARE(window.PrGrid(2)->Name(10), Name(a010));

        // A program cell dragged from the Program window is no combination: nothing happens.
        QMimeData program;
        // Only the MIME type differs from DropCell; the payload is the same "0", so it is the type
        // that must decide.
        program.setData(QString::fromLatin1(BankGrid::ProgramCellMimeType), QByteArray("0"));
        Drop(window.PrGrid(1), 3, program);
        QVERIFY(!progress->isVisible());
        QVERIFY(rig.state.status.StatB.find("Exchange") == std::string::npos);
    }

    void filesDroppedOnAGridLoadABankElseGoToTheBankManager() {
        CombinationBankRig rig;
        TempFolder folder;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A whole bank in raw form, taken from bank C so that loading it into bank B gives a
        // recognisable result. The other file's contents do not matter, since the hook below only
        // notes its path.
        folder.Put("c.tcb", JoinBank(rig.state.EditorMemory.CombinationStore[2]));
        folder.Put("all.tle", Bytes(300, 'x'));
        std::vector<std::string> opened;
        // Replacing the hook stands in for the bank manager and shows which paths are passed on to
        // it.
        rig.state.hooks.OpenDroppedFile = [&](CoreState&, const std::string& path, int) {
            opened.push_back(path);
        };
        for (const char* name : {"c.tcb", "all.tle"}) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.File(name)))});
            Drop(window.PrGrid(1), 0, data);
        }
        // The grid dropped on decides the bank, and the whole bank is replaced although the drop
        // was on row 0. The list of opened paths shows that the bank file did not go to the hook
        // too.
        QVERIFY(JoinBank(rig.state.EditorMemory.CombinationStore[1]) == folder.Get("c.tcb"));
        QCOMPARE(window.PrGrid(1)->Name(7), window.PrGrid(2)->Name(7));
        QCOMPARE(opened, std::vector<std::string>{folder.File("all.tle")});
    }

    void theMenusCopyPasteInitializeLoadAndSaveBankAndCombinationFiles() {
        CombinationBankRig rig;
        TempFolder folder;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Banks: saved raw and as a System Exclusive dump, loaded back into another bank.
        const Bytes bankA = JoinBank(rig.state.EditorMemory.CombinationStore[0]);
        // The answer has to be in place before the trigger, because the menu entry asks for the
        // file while trigger() is still running.
        AnswerFileDialogs({QString::fromStdString(folder.File("a.tcb"))});
        window.MenuEntry(QStringLiteral("Save Combination Bank/Combi Bank &A"))->trigger();
        // 128 records of 352 bytes with nothing around them.
        QCOMPARE(folder.Get("a.tcb").size(), size_t(45056));
        QVERIFY(folder.Get("a.tcb") == bankA);
        AnswerFileDialogs({QString::fromStdString(folder.File("a.syx"))});
        // The same entry as before; only the chosen file name differs, so its extension selects
        // the format.
        window.MenuEntry(QStringLiteral("Save Combination Bank/Combi Bank &A"))->trigger();
        // Packing turns each 7 bytes into 8: 45056 is 6436 groups and 4 bytes over, giving 51488 +
        // 5 = 51493, and 9 bytes of framing make 51502.
        QCOMPARE(folder.Get("a.syx").size(), size_t(51502));
        AnswerFileDialogs({QString::fromStdString(folder.File("a.syx"))});
        window.MenuEntry(QStringLiteral("Load Combination Bank To/Combi Bank &C"))->trigger();
        QVERIFY(JoinBank(rig.state.EditorMemory.CombinationStore[2]) == bankA);
        QCOMPARE(window.PrGrid(2)->Name(7), window.PrGrid(0)->Name(7));

        // A bank initialised shows INITIAL COMBI everywhere, with nothing sent.
        rig.transport.ClearSent();
        window.MenuEntry(QStringLiteral("&Initialize/Combi Bank &B"))->trigger();
        QCOMPARE(window.PrGrid(1)->Name(100), QStringLiteral("INITIAL COMBI   "));
        QVERIFY(rig.transport.Sent().empty());

        // One combination: saved as the bare 352-byte record, loaded into a cell.
        QTest::mouseClick(window.PrGrid(0)->viewport(), Qt::LeftButton, {},
                          CellCentre(window.PrGrid(0), 3));
        rig.Pump();
        const Bytes one = rig.Ours(0, 3);
        AnswerFileDialogs({QString::fromStdString(folder.File("one.syx"))});
        window.MenuEntry(QStringLiteral("Save Single Combination"))->trigger();
        // Unlike the bank, a single combination is written without packing or framing even under
        // the name .syx.
        QVERIFY(folder.Get("one.syx") == one);
        // Sets the cell that the Pop entries act on: bank B, number 60, which is not the current
        // combination.
        window.PreparePopup(1, 60);
        AnswerFileDialogs({QString::fromStdString(folder.File("one.syx"))});
        window.MenuEntry(QStringLiteral("Pop/&Load"))->trigger();
        rig.Pump();
        QVERIFY(rig.Theirs(1, 60) == one && rig.Ours(1, 60) == one);
        QCOMPARE(window.PrGrid(1)->Name(60), Name(one));

        // Copy in the pop-up, paste with Ctrl+V: a current dump, then the entry is stored.
        window.PreparePopup(2, 1);
        QCOMPARE(window.MenuEntry(QStringLiteral("Pop/&Copy"))->text(),
                 QStringLiteral("&Copy: ") + Name(rig.Ours(2, 1)));
        window.MenuEntry(QStringLiteral("Pop/&Copy"))->trigger();
        rig.transport.ClearSent();
        const Bytes theirsBefore = rig.Theirs(0, 3);
        // The shortcut pastes onto the current combination, A003 from the click above, and not
        // onto the cell of the last pop-up.
        window.MENUSHORT('V');
        QCOMPARE(rig.transport.Sent().size(), size_t(1));
        // A 352-byte record packs into 403 bytes, and 7 of framing bring it to 410.
        QCOMPARE(rig.transport.Sent()[0].size(), size_t(410));
        rig.Pump();
        // The pasted record reaches the editor and the local store, while the instrument's stored
        // entry stays as it was: the dump only replaces its current combination.
        QVERIFY(BuildCombinationRecord(rig.state) == rig.Ours(2, 1));
        QVERIFY(rig.Ours(0, 3) == rig.Ours(2, 1));
        QVERIFY(rig.Theirs(0, 3) == theirsBefore);

        // The pop-up on an empty entry offers only Paste and the property.
        int properties = 0;
        rig.state.hooks.ShowCombinationProperties = [&](CoreState&, SynthMemory&, int, int, int) {
            ++properties;
        };
        // An entry without bytes counts as empty, so there is nothing in it to copy or save.
        rig.Ours(1, 4).clear();
        window.PreparePopup(1, 4);
        // Separators are skipped because they are actions too. The property entry counts as
        // enabled only since its hook was set above.
        int enabled = 0;
        for (QAction* entry : window.PopupMenu()->actions())
            if (!entry->isSeparator() && entry->isEnabled()) ++enabled;
        QCOMPARE(enabled, 2);
        QVERIFY(window.MenuEntry(QStringLiteral("Pop/&Paste"))->isEnabled());
        QVERIFY(window.MenuEntry(QStringLiteral("Pop/C&ombination Property"))->isEnabled());
        // The clipboard still holds C001. This time the instrument's own entry changes as well, in
        // contrast to the paste onto the current combination.
        window.MenuEntry(QStringLiteral("Pop/&Paste"))->trigger();
        rig.Pump();
        QVERIFY(rig.Theirs(1, 4) == rig.Ours(2, 1));
        QCOMPARE(window.PrGrid(1)->Name(4), Name(rig.Ours(2, 1)));
    }

    void displayKeysWorkOnlyInEditAndOffLineToggles() {
        CombinationBankRig rig;
        int flows = 0;
        // The counting hooks are set before the window is built and shown, as entries whose hook
        // is empty are disabled and could not be triggered at all.
        rig.state.hooks.ShowCombinationFlowWindow = [&](CoreState&) { ++flows; };
        int lists = 0;
        rig.state.hooks.ShowParameterListWindow = [&](CoreState&) { ++lists; };
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.MENUSHORT('f');
        window.MenuEntry(QStringLiteral("Parameter List"))->trigger();
        QCOMPARE(flows, 0);
        QCOMPARE(lists, 0);
        // Both hooks have been there from the start, so the mode is the only thing that changes
        // between the two rounds.
        window.PlaceBanks(ModeCombinationEdit);
        window.MENUSHORT('F');
        window.MenuEntry(QStringLiteral("Parameter List"))->trigger();
        QCOMPARE(flows, 1);
        QCOMPARE(lists, 1);

        QAction* offLine = window.MenuEntry(QStringLiteral("OFF-LINE"));
        // Two triggers bring the flag back to this value, whichever it is at the start.
        const bool before = rig.state.OffLineFlag;
        offLine->trigger();
        QCOMPARE(rig.state.OffLineFlag, !before);
        offLine->trigger();
        QCOMPARE(rig.state.OffLineFlag, before);
    }

    // In combination edit the editor getting the focus from the grid tells the instrument to
    // edit once; moves between the editor's own controls, and an edit after them, send no
    // mode change.
    void focusMovesInsideTheEditorSendNoModeChange() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.PlaceBanks(ModeCombinationEdit);
        rig.Pump();
        std::vector<Slider*> sliders;
        // Hidden or disabled sliders cannot take the focus, so only usable ones are collected. Two
        // are needed to move between.
        for (Slider* slider : window.EditCmb()->findChildren<Slider*>())
            if (slider->isVisible() && slider->isEnabled()) sliders.push_back(slider);
        QVERIFY(sliders.size() >= 2);
        // The focus has to start outside the editor; otherwise the first move below would not be
        // an entry into it.
        window.PrGrid(0)->setFocus();
        rig.transport.ClearSent();
        sliders[0]->setFocus();
        sliders[1]->setFocus();
        sliders[0]->setFocus();
        // Setting a slider to the value it has might send nothing, so the opposite end of its
        // range is chosen: the maximum if it is at the minimum, else the minimum.
        sliders[0]->SetValue(sliders[0]->Value() == sliders[0]->Min() ? sliders[0]->Max()
                                                                      : sliders[0]->Min());
        const auto& sent = rig.transport.Sent();
        // Three focus moves and one edit make two messages: the mode change from entering the
        // editor, then the parameter change.
        QCOMPARE(sent.size(), size_t(2));
        QVERIFY(sent[0] == BuildModeChange(rig.instrument.Header(), ModeCombinationEdit));
        // Positions count from 1, so 5 is the function byte after F0, 42, 30, 63.
        QCOMPARE(GetByte(sent[1], 5), int(SysExFunction::ParameterChange));
    }

    // Off line every Receive and Transmit of the menus says so at once and sends nothing: no
    // transfer window opens, so nothing is stepped through or waited for.
    void offLineReceiveAndTransmitSaySoAndSendNothing() {
        CombinationBankRig rig;
        WindowShell shell(rig.state);
        shell.InstallHooks();
        // Installed after the shell's hooks, so that where both set the same hook the recorder's
        // stays and the texts can be read below.
        rig.messages.Install(rig.state);
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        window.MenuEntry(QStringLiteral("OFF-LINE"))->trigger();
        QVERIFY(rig.state.OffLineFlag);
        rig.transport.ClearSent();
        const std::pair<const char*, const char*> entries[] = {
            {"&Receive Bank/Combi Bank &B", "received from"},
            {"&Receive Bank/All Combination  Banks", "received from"},
            {"Receive &All Data", "received from"},
            {"&Transmit Bank/Combi Bank &B", "transmitted to"},
            {"&Transmit Bank/All Combination Banks", "transmitted to"},
            {"Transmit All &Data", "transmitted to"},
        };
        for (const auto& [path, what] : entries) {
            // Cleared for each entry, so the count of 1 proves that this entry spoke, and spoke
            // once.
            rig.messages.messages.clear();
            window.MenuEntry(QString::fromLatin1(path))->trigger();
            QCOMPARE(rig.messages.messages.size(), size_t(1));
            QVERIFY2(rig.messages.messages[0].starts_with(
                         std::string("The program is off line: nothing is ") + what),
                     path);
        }
        // Transfer windows may exist as long as they are hidden; only a visible receive or
        // transmit window fails the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || (!qobject_cast<M_REC*>(w) && !qobject_cast<M_TRN*>(w)),
                     qPrintable(w->objectName()));
        QVERIFY(rig.transport.Sent().empty());
    }

    void entriesOfWindowsNotBuiltWaitDisabledUnderTheirCaptions() {
        CombinationBankRig rig;
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        // This rig sets no hooks for these windows, and an entry without a hook would do nothing
        // when chosen, which is why it is shown disabled.
        const QString waiting[] = {"Combination Li&brarian", "P&hantom Combination Banks",
                                   "C&ombination Property", "Parameter List",
                                   "&Transmit/Channel/All Channels", "&Transmit/Channel/Channel 8", "Signal Flow",
                                   "Mixer", "&PROGRAM", "&SEQUENCER"};
        for (const QString& caption : waiting) {
            // A missing caption gives a null pointer; it is tested first so that the check fails
            // with the caption instead of crashing.
            QAction* entry = window.MenuEntry(caption);
            QVERIFY2(entry != nullptr && !entry->isEnabled(), qPrintable(caption));
        }
        for (const char* button : {"SSCommandmx", "SSCommandPh"})
            QVERIFY2(!window.findChild<QWidget*>(button)->isEnabled(), button);
        // The window's own entry needs no other window and shows that the menu is not disabled as
        // a whole.
        QVERIFY(window.MenuEntry(QStringLiteral("&COMBINATION"))->isEnabled());

        int opened = 0;
        rig.state.hooks.ShowCombinationPhantomBanks = [&opened](CoreState&) { ++opened; };
        // The hook arrived after the window was first shown. Showing it again makes it look at the
        // hooks anew and enable the button.
        window.Me_show(ModeCombinationPlay);
        auto* phantom = window.findChild<QToolButton*>("SSCommandPh");
        QVERIFY(phantom->isEnabled());
        phantom->click();
        QCOMPARE(opened, 1);
    }

    // The row-by-row transmit sends only in combination edit mode: in play mode its entries
    // wait disabled rather than open a window whose OK does nothing.
    void theParameterTransmitEntriesActOnlyInEditMode() {
        CombinationBankRig rig;
        std::vector<std::pair<int, int>> opened;
        // Both hooks are set before the window exists, so the mode alone is left to decide whether
        // the entries are enabled.
        rig.state.hooks.ShowListTransmitWindow = [&opened](CoreState&, int flag, int group) {
            opened.emplace_back(flag, group);
        };
        rig.state.hooks.StartCombinationTransmit = [](CoreState&) {};
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QMenu* midi = nullptr;
        for (QAction* action : window.menuBar()->actions())
            if (action->text() == QStringLiteral("&Midi")) midi = action->menu();
        QVERIFY(midi);
        const QString entries[] = {"&Transmit/Channel/All Channels", "&Transmit/Channel/Channel 8"};
        for (int mode : {ModeCombinationPlay, ModeCombinationEdit}) {
            rig.state.CurrentMode = mode;
            // The mode is written straight into the state, which the menu does not notice; the
            // entries are brought up to date when the menu is about to open, so that signal is
            // sent by hand.
            emit midi->aboutToShow();
            for (const QString& caption : entries)
                QVERIFY2(window.MenuEntry(caption)->isEnabled() == (mode == ModeCombinationEdit),
                         qPrintable(caption));
        }
        // The loop ends in edit mode, so the entry is enabled here and its trigger reaches the
        // hook, once, with flag 0 and group 57.
        window.MenuEntry(entries[1])->trigger();
        QCOMPARE(opened, (std::vector<std::pair<int, int>>{{0, 57}}));
    }

    void theModeSwitchShowsAndHidesTheWindowAndCtrlKeysReachIt() {
        CombinationBankRig rig;
        WindowShell shell(rig.state);
        shell.InstallHooks();
        InstallCombinationWindows(rig.state, shell);
        rig.state.CurrentMode = ModeProgramPlay;
        rig.state.hooks.ShowProgramModeWindow = [](CoreState&, int) {};
        Hooks::Call(rig.state.hooks.LoadMainWindow, rig.state);
        QVERIFY(shell.MainWindow());
        // The mode window lives inside the main window (as on any run but the first, whose MIDI
        // set-up window would open as well).
        rig.state.settings.MidiSetupShownFlag = 1;
        // The main window must be loaded and shown before the mode changes, because the mode
        // window is placed inside it.
        Hooks::Call(rig.state.hooks.ShowMainWindow, rig.state);

        rig.state.hooks.ChangeMode(rig.state, ModeCombinationPlay);
        QVERIFY(shell.IsLoaded("BANKS_Cmb"));
        BANKS_Cmb* window = CombinationWindow(rig.state, shell);
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->PrGrid(2)->isVisible());

        // Ctrl+C pressed in a grid: the grid does not use it, the window's MENUSHORT does.
        QTest::keyClick(window->PrGrid(0), Qt::Key_C, Qt::ControlModifier);
        // The filled clipboard proves that the key travelled from the grid up to the window.
        QVERIFY(CombinationClipboardFilled(rig.state));

        rig.state.hooks.ChangeMode(rig.state, ModeProgramPlay);
        QVERIFY(!window->isVisible());
        // Coming back in the other combination mode uses the same window but must bring up the
        // editor, which play mode had hidden.
        rig.state.hooks.ChangeMode(rig.state, ModeCombinationEdit);
        QVERIFY(window->isVisible() && window->EditCmb()->isVisible());
        window->close();  // closing only hides while the window keeps itself loaded
        QVERIFY(shell.IsLoaded("BANKS_Cmb"));
        // The same pointer as before: closing did not destroy the window, so its state and any
        // reference to it remain valid.
        QCOMPARE(CombinationWindow(rig.state, shell), window);
    }

    void screenshotsOfBothModes() {
        CombinationBankRig rig;
        const char* names[] = {"Piano & Pad", "Orch Strike", "Synth Stack", "Jazz Trio",
                               "Big Brass",   "Dance Split", "Ambient Air", "Rock Organ"};
        // The names vary by bank as well as by number: entry n of bank b takes names[(n + 3 * b) %
        // 8], so A004 is "Big Brass 4" and B004 is "Ambient Air 4".
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                PutSpan(rig.Ours(b, n), 1,
                        PadName(std::string(names[(n + 3 * b) % 8]) + " " + std::to_string(n)));
        // Selecting loads the record from the instrument, so it needs the new name too; otherwise
        // the caption would show the one it had before.
        rig.instrument.memory.combinations[0][4] = rig.Ours(0, 4);
        BANKS_Cmb window(rig.state);
        window.Me_show(ModeCombinationPlay);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size of a usual screen rather than the small offscreen one.
        window.showNormal();
        window.resize(1440, 900);
        window.Change_Selection(0, 4);
        rig.Pump();
        QCOMPARE(window.CurMltT()->Caption().trimmed(), QStringLiteral("Big Brass 4"));
        // Pictures are written only when this variable names a folder. Without it the test still
        // checks the selection and the caption.
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) {
            window.grab().save(dir + "/banks_cmb_play.png");
            window.PlaceBanks(ModeCombinationEdit);
            window.grab().save(dir + "/banks_cmb_edit.png");
        }
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file
// has to be included after the class because the Q_OBJECT class is declared in a source file, not
// a header.
QTEST_MAIN(BanksCmbTest)
#include "banks_cmb_test.moc"
