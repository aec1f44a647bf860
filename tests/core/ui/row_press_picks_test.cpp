// A left press on a row picks what the row names, in the whole wired program, whether or not the
// row is highlighted already: in the bank grids of the Program and Combination play modes, where
// another grid's item was picked since, and in Program Select, where another timbre or track was
// made current since. Each press picks once, and Program Select names the part its choice goes to.
// The focus arriving in a grid picks nothing: EDIT and back, Tab and Shift+Tab, a window closed
// and opened again leave the pick and what shows it as they were. It outlines the first row of a
// view that has none current, as in any list, and the keys move from there: in a bank column the
// first key picks the row it lands on, and in a list or a file dialog End goes to the last row.
// Program Select outlines the first row of each list of programs it shows for the first key.
// Every list that drops down over its window keeps a desktop's keys and clicks: it opens on the
// entry in use, Esc closes it alone, Return chooses as a click does but keeps the entry in use,
// a closed list gives the keys back, a press outside closes it (and acts where it falls beside a
// list that stays open on a click), and the rest of a double click goes nowhere. The keys' way
// into a list and back tells the instrument no mode and gives the wheel to no other control.
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "combination/program_select.h"
#include "combination/timbre_grid.h"
#include "combination/ui/cmb_prgsel.h"
#include "core/global/category_lists.h"
#include "core/shared_helpers.h"
#include "core/ui/bank_mode_window.h"
#include "core/ui/main_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_helpers.h"
#include "support/file_dialog_answers.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"
#include "window_tests/x11_view.h"

using namespace qorvane;
// Named one by one: in a build that joins test files, a whole namespace brought in here would
// meet the other files' helpers of the same names.
using qorvane::window_tests::ShownModeWindow;
using qorvane::window_tests::WiredProgram;

namespace {

// The timbre grid of the shown editor, whose value cells make a part current.
QTableWidget* PartGrid(QWidget* main) {
    for (auto* grid : main->findChildren<QTableWidget*>(QStringLiteral("PrGrid")))
        if (grid->isVisible()) return grid;
    return nullptr;
}

// Program Select, opened for the current part as the editors open it.
QTableWidget* ProgramSelectGrid(WiredProgram& p) {
    p.rig.state.hooks.ShowCombinationProgramSelect(p.rig.state);
    auto* select = p.main->findChild<Cmb_PrgSel*>();
    return select ? select->CatGrid() : nullptr;
}

// A musician's click in a window makes it the active window, which takes the keys.
bool Activate(QWidget* window) {
    window_tests::x11::ActivateAsAClick(window);
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A press on the Level cell of part 2: it becomes the current part.
void MakePartTwoCurrent(WiredProgram& p) {
    QTableWidget* grid = PartGrid(p.main);
    QVERIFY(grid);
    QVERIFY(Activate(p.main));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      window_tests::CellCentre(grid, 1, FirstTimbreRowColumn + 1));
    // The value chooser that opens over the cell changes nothing until a value is chosen.
    QApplication::processEvents();
    if (auto* chooser = p.main->findChild<ValueScroller*>()) {
        chooser->hidePopup();
        chooser->hide();
    }

}

QString ProgramSelectCaption(WiredProgram& p) {
    return p.main->findChild<Cmb_PrgSel*>()->SSTool()->text();
}

// The messages, one hexadecimal line each, as a failure shows them.
QStringList Lines(const std::vector<Bytes>& messages) {
    QStringList lines;
    for (const Bytes& m : messages) lines << QString::fromStdString(HexText(m));
    return lines;
}

Bytes Short(int status, int data1, int data2 = 0) {
    return MakeBytes({status, data1, data2});
}

Bytes SysEx(std::initializer_list<int> body) {
    Bytes message = MakeBytes({0xF0, 0x42, 0x30, 0x63});
    message += MakeBytes(body);
    return message + MakeBytes({0xF7});
}

// A program change to part `part` (page 1 + part) in `mode`: bank x 128 + number.
Bytes PartPlays(int mode, int part, int program) {
    return SysEx({0x41, mode, 0x00, 1 + part, 0x00, 0x00, program >> 7, program & 0x7F});
}

Bytes PartPlaysA007(int mode, int part) {
    return PartPlays(mode, part, 7);
}

// The rows that show a selected cell.
QList<int> SelectedRows(QTableWidget* grid) {
    QList<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row())) rows << index.row();
    return rows;
}

// The program a row of Program Select names: bank x 128 + number.
int ProgramOfRow(QTableWidget* grid, int row) {
    return grid->item(row, 3)->text().toInt() * 128 + grid->item(row, 0)->text().right(3).toInt();
}

struct PressCase {
    int mode;
    // Program Select: its caption names the part a choice goes to.
    bool programSelect;
    // Shows the window; the grid whose row `row` is pressed first and again.
    std::function<QTableWidget*(WiredProgram&)> open;
    int row;
    // Picks something else: another grid's row, or another part.
    std::function<void(WiredProgram&)> pickAnother;
    // What each of the two presses on the row sends.
    std::vector<Bytes> first, again;
    // What shows the pick once the instrument answered, and what it should read.
    std::function<QString(WiredProgram&)> shown;
    QString expected;
    // Moves the focus as a musician does without picking: through grids that have no current
    // row yet, and away from the grid and back.
    std::function<void(WiredProgram&)> wander;
};

void PressRow(QTableWidget* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, window_tests::CellCentre(grid, row, 1));
}

// Tab through the window in use and back again with Shift+Tab.
void TabAround() {
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
        for (int i = 0; i < 6; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
}

QTableWidget* BankGridOf(WiredProgram& p, int bank) {
    BankModeWindow* window = ShownModeWindow(p.main);
    return window ? window->PrGrid(bank) : nullptr;
}

// What picking `row` of `grid` sends in the case's window: the bank grids select the program or
// combination and ask the instrument for it, Program Select sends it to part 1.
std::vector<Bytes> PickOf(const PressCase& c, QTableWidget* grid, int row) {
    if (c.programSelect) return {PartPlays(c.mode, 0, ProgramOfRow(grid, row))};
    return {Short(0xB0, 0x00, 0x3F), Short(0xB0, 0x20, static_cast<BankGrid*>(grid)->Bank()),
            Short(0xC0, row), SysEx({c.first.back()[4], 0x00})};
}

// The mode window in its play mode: B016 pressed, then C005, then B016 again. Each press sends
// bank select 1 and program 16, then the request (`request`) for the current item.
PressCase ModeWindowCase(int mode, int request) {
    const std::vector<Bytes> b016{Short(0xB0, 0x00, 0x3F), Short(0xB0, 0x20, 1), Short(0xC0, 16),
                                  SysEx({request, 0x00})};
    return {mode,
            false,
            [](WiredProgram& p) { return BankGridOf(p, 1); },
            16,
            [](WiredProgram& p) {
                QTableWidget* grid = BankGridOf(p, 2);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  window_tests::CellCentre(grid, 5, 1));
            },
            b016,
            b016,
            [](WiredProgram& p) { return ShownModeWindow(p.main)->CurSndN()->text(); },
            QStringLiteral("B016"),
            // EDIT hides the grids, the focused one first, and the focus passes through those
            // after it; EDIT again shows them all, and Tab goes on through them.
            [](WiredProgram& p) {
                BankModeWindow* window = ShownModeWindow(p.main);
                QTest::mouseClick(window->SEdit(), Qt::LeftButton);
                QApplication::processEvents();
                QCOMPARE(window->CurSndN()->text(), QStringLiteral("B016"));
                QTest::mouseClick(window->SEdit(), Qt::LeftButton);
                QApplication::processEvents();
                TabAround();
            }};
}

// Program Select for the current part in `mode`: A007 pressed for part 1, part 2 made current,
// A007 pressed again, now for part 2, which the editor then shows playing it.
PressCase ProgramSelectCase(int mode) {
    return {mode,
            true,
            ProgramSelectGrid,
            7,
            MakePartTwoCurrent,
            {PartPlaysA007(mode, 0)},
            {PartPlaysA007(mode, 1)},
            [](WiredProgram& p) {
                QTableWidget* grid = PartGrid(p.main);
                return grid->item(1, 1)->text().trimmed() + ":" +
                       grid->item(1, 2)->text().trimmed();
            },
            QStringLiteral("A:007"),
            // Another bank's programs, then Tab through the window; closed and opened again.
            [](WiredProgram& p) {
                auto* select = p.main->findChild<Cmb_PrgSel*>();
                // The bank list opens with the focus on the bank the grid shows, highlighted, and
                // chooses nothing: the grid keeps the programs it showed.
                QListWidget* banks = select->BNList();
                const auto pressBank = [banks](int row) {
                    QTest::mouseClick(banks->viewport(), Qt::LeftButton, {},
                                      banks->visualItemRect(banks->item(row)).center());
                };
                const auto shownProgram = [select] { return select->CatGrid()->item(7, 0)->text(); };
                // Opened again after a double click chose bank B and closed it.
                for (const int bank : {0, 1}) {
                    QTest::mouseClick(select->PBnCom(), Qt::LeftButton);
                    QVERIFY(banks->hasFocus());
                    QCOMPARE(banks->currentRow(), bank);
                    QCOMPARE(banks->selectedItems(), QList{banks->item(bank)});
                    QCOMPARE(shownProgram(), QString(QChar('A' + bank)) + QStringLiteral("007"));
                    pressBank(1);
                    QCOMPARE(shownProgram(), QStringLiteral("B007"));
                    QTest::mouseDClick(banks->viewport(), Qt::LeftButton, {},
                                       banks->visualItemRect(banks->item(1)).center());
                    QVERIFY(!banks->isVisible());
                }
                // A press on another bank chooses it; a press on the panel with the list open
                // closes it, as a drop-down list's button does, and the next opens it.
                QTest::mouseClick(select->PBnCom(), Qt::LeftButton);
                pressBank(0);
                QCOMPARE(shownProgram(), QStringLiteral("A007"));
                QTest::mouseClick(select->PBnCom(), Qt::LeftButton);
                QVERIFY(!banks->isVisible());
                QTest::mouseClick(select->PBnCom(), Qt::LeftButton);
                QVERIFY(banks->isVisible());
                pressBank(1);
                QApplication::processEvents();
                TabAround();
                // Closed, it is unloaded; the next opening loads it again.
                const QPointer<Cmb_PrgSel> closed = select;
                select->close();
                QTRY_VERIFY(!closed);
                QTableWidget* again = ProgramSelectGrid(p);
                QVERIFY(again && again->isVisible());
                QVERIFY(Activate(again->window()));
                TabAround();
            }};
}

// A list of a modal window that picks nothing, the act that opens the window, and the list's
// last row.
struct PlainList {
    const char* name;
    window_tests::Act open;
    QRegularExpression list;
    int lastRow;
};

const std::vector<PlainList>& PlainLists() {
    static const std::vector<PlainList> lists = {
        {"Write window", window_tests::Press("Write"), QRegularExpression("^Combo1$"), 127},
        // A folder of six files; the file list is a tree in Qt's detail view.
        {"Save All Dirodu Data's file dialog", window_tests::Choose("File/Save All Dirodu Data"),
         QRegularExpression("^(listView|treeView)$"), 5},
    };
    return lists;
}

// What the window shows, but for `apart` and what lies in it: each shown widget where it stands
// in the window, and its text.
QStringList Showing(QWidget* window, QWidget* apart) {
    QStringList shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w != apart && !apart->isAncestorOf(w)) {
            const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
            shown << QStringLiteral("%1 (%2,%3 %4x%5) %6")
                         .arg(w->objectName())
                         .arg(at.x())
                         .arg(at.y())
                         .arg(at.width())
                         .arg(at.height())
                         .arg(w->property("text").toString());
        }
    return shown;
}

// What the grids and lists of the window show, but for `apart`: the rows each has, its first
// row and its current row.
QStringList ViewsShowing(QWidget* window, QWidget* apart) {
    QStringList shown;
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || view == apart || apart->isAncestorOf(view)) continue;
        const QAbstractItemModel* model = view->model();
        QString rows = QStringLiteral("%1 (%2 rows)").arg(view->objectName()).arg(model->rowCount());
        for (int row : {0, view->currentIndex().row()})
            for (int c = 0; row >= 0 && c < model->columnCount(); ++c)
                rows += " | " + model->index(row, c).data().toString();
        shown << rows;
    }
    return shown;
}

const std::vector<std::pair<const char*, PressCase>>& Cases() {
    static const std::vector<std::pair<const char*, PressCase>> cases = {
        {"Program mode", ModeWindowCase(ModeProgramPlay, 0x10)},
        {"Combination mode", ModeWindowCase(ModeCombinationPlay, 0x19)},
        {"Program Select for a timbre", ProgramSelectCase(ModeCombinationEdit)},
        {"Program Select for a track", ProgramSelectCase(ModeSequencer)},
    };
    return cases;
}

}  // namespace

class RowPressPicksTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { Start(folder.path()); }
    void cleanup() { program.reset(); }

    void aPressOnTheHighlightedRowPicksItAgain_data() {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < Cases().size(); ++i)
            QTest::newRow(Cases()[i].first) << static_cast<int>(i);
    }
    void aPressOnTheHighlightedRowPicksItAgain() {
        QFETCH(int, row);
        const PressCase& c = Cases()[size_t(row)].second;
        AppState& s = program->rig.state;
        auto& transport = program->rig.transport;
        QTableWidget* grid = Open(c);
        QVERIFY(grid && grid->isVisible());
        const auto press = [grid, pressed = c.row] { PressRow(grid, pressed); };

        transport.ClearSent();
        press();
        QCOMPARE(Lines(transport.Sent()), Lines(c.first));
        c.pickAnother(*program);
        program->rig.Pump();
        QCOMPARE(grid->currentRow(), c.row);
        if (c.programSelect) QCOMPARE(ProgramSelectCaption(*program), QStringLiteral(" Inst. 2"));
        transport.ClearSent();
        press();
        QCOMPARE(Lines(transport.Sent()), Lines(c.again));
        program->rig.Pump();
        QCOMPARE(c.shown(*program), c.expected);
        if (c.programSelect)
            QCOMPARE(
                ProgramSelectCaption(*program),
                " Inst. 2-A007: " + NameText(GetProgramName(s.EditorMemory.ProgramStore[0][7])));
    }

    // A press picks; then the focus moves around and into grids with no current row, which sends
    // no bank select, program change or request, and leaves the pick shown and highlighted.
    void theFocusArrivingPicksNothing_data() { aPressOnTheHighlightedRowPicksItAgain_data(); }
    void theFocusArrivingPicksNothing() {
        QFETCH(int, row);
        const PressCase& c = Cases()[size_t(row)].second;
        QTableWidget* grid = Open(c);
        QVERIFY(grid && grid->isVisible());
        c.pickAnother(*program);
        PressRow(grid, c.row);
        program->rig.Pump();
        QCOMPARE(c.shown(*program), c.expected);
        // Keys reach the focus only in the active window.
        QVERIFY(Activate(grid->window()));

        program->rig.transport.ClearSent();
        c.wander(*program);
        program->rig.Pump();
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        QCOMPARE(c.shown(*program), c.expected);
        if (!c.programSelect) QCOMPARE(grid->currentRow(), c.row);
    }

    // After a press in column A, each Tab takes the focus to the next column, which outlines its
    // first row and sends nothing; the first key there moves from that row and picks the row it
    // lands on, once: Page Down a page on, End the last row, Home the row outlined.
    // The Combination window has a column fewer to tab into.
    void aKeyAfterTabMovesFromTheOutlinedRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Program mode") << 0
                                      << QList<int>{Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home};
        QTest::newRow("Combination mode") << 1 << QList<int>{Qt::Key_PageDown, Qt::Key_End};
    }
    void aKeyAfterTabMovesFromTheOutlinedRow() {
        QFETCH(int, row);
        QFETCH(QList<int>, keys);
        const PressCase& c = Cases()[size_t(row)].second;
        const int request = c.first.back()[4];
        Open(c);
        QTableWidget* columnA = BankGridOf(*program, 0);
        PressRow(columnA, 5);
        program->rig.Pump();
        QVERIFY(Activate(columnA->window()));
        QString shown = QStringLiteral("A005");
        for (int key : keys) {
            program->rig.transport.ClearSent();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* grid = qobject_cast<BankGrid*>(QApplication::focusWidget());
            QVERIFY(grid);
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(grid->selectedItems().isEmpty());
            QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
            QCOMPARE(ShownModeWindow(program->main)->CurSndN()->text(), shown);

            QTest::keyClick(grid, Qt::Key(key));
            const int landed = grid->currentRow();
            if (key == Qt::Key_PageDown) QVERIFY2(landed > 1 && landed < 127, "a page on");
            if (key == Qt::Key_End) QCOMPARE(landed, 127);
            if (key == Qt::Key_Home) QCOMPARE(landed, 0);
            QCOMPARE(Lines(SentBesidesModeChanges()),
                     Lines({Short(0xB0, 0x00, 0x3F), Short(0xB0, 0x20, grid->Bank()),
                            Short(0xC0, landed), SysEx({request, 0x00})}));
            program->rig.Pump();
            shown = QString(QChar('A' + grid->Bank())) + QString::asprintf("%03d", landed);
            QCOMPARE(ShownModeWindow(program->main)->CurSndN()->text(), shown);
        }
    }

    // Every key that lands on a row leaves that row highlighted, whichever cell it lands on (Home
    // lands on a bank column's location cell, which is never highlighted itself). Each case
    // starts from row 001, pressed; a key onto another row picks it once, and a key that leaves
    // the current row where it is (Home on row 000) sends nothing and keeps the highlight.
    void aKeyLeavesTheRowItLandsOnHighlighted_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("keys");
        // The row each key lands on; -1 for a row a page above the row before.
        QTest::addColumn<QList<int>>("landed");
        const struct {
            const char* name;
            QList<int> keys, landed;
        } steps[] = {
            {"Home", {Qt::Key_Home}, {0}},
            {"Home twice", {Qt::Key_Home, Qt::Key_Home}, {0, 0}},
            {"Up, Home", {Qt::Key_Up, Qt::Key_Home}, {0, 0}},
            {"End", {Qt::Key_End}, {127}},
            {"End, Page Up", {Qt::Key_End, Qt::Key_PageUp}, {127, -1}},
            {"Up", {Qt::Key_Up}, {0}},
        };
        for (int i : {0, 1, 2})
            for (const auto& s : steps)
                QTest::addRow("%s, %s", Cases()[size_t(i)].first, s.name)
                    << i << s.keys << s.landed;
    }
    void aKeyLeavesTheRowItLandsOnHighlighted() {
        QFETCH(int, row);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, landed);
        const PressCase& c = Cases()[size_t(row)].second;
        QTableWidget* grid = Open(c);
        QVERIFY(grid);
        PressRow(grid, 1);
        program->rig.Pump();
        for (int i = 0; i < keys.size(); ++i) {
            const int before = grid->currentRow();
            program->rig.transport.ClearSent();
            QTest::keyClick(grid, Qt::Key(keys[i]));
            const int now = grid->currentRow();
            if (landed[i] >= 0)
                QCOMPARE(now, landed[i]);
            else
                QVERIFY2(now > 0 && now < before - 1, "a page above");
            // The landed row is highlighted, and it alone.
            QVERIFY(grid->selectionModel()->isSelected(grid->model()->index(now, 1)));
            QCOMPARE(SelectedRows(grid), QList<int>{now});
            QCOMPARE(Lines(SentBesidesModeChanges()),
                     now == before ? QStringList() : Lines(PickOf(c, grid, now)));
            program->rig.Pump();
        }
    }

    // A list that picks nothing keeps Qt's keys, in the program's windows and in Qt's dialogs:
    // the focus arriving by Tab outlines the first row without selecting it, and End goes from
    // there to the last row.
    void aListTabbedIntoOutlinesItsFirstRow_data() {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < PlainLists().size(); ++i)
            QTest::newRow(PlainLists()[i].name) << static_cast<int>(i);
    }
    void aListTabbedIntoOutlinesItsFirstRow() {
        QFETCH(int, row);
        const PlainList& c = PlainLists()[size_t(row)];
        AppState& s = program->rig.state;
        // A folder of six files.
        s.StartFolder = folder.filePath(QStringLiteral("six")).toStdString();
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("six")));
        for (int i = 0; i < 6; ++i) {
            QFile file(QString::fromStdString(s.StartFolder) + QStringLiteral("/all%1.tle").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        bool looked = false;
        int landed = -1;
        const QRegularExpression listName = c.list;
        const int lastRow = c.lastRow;
        AnswerNextModal([&](QWidget* modal) {
            program->looking = true;
            const auto done = qScopeGuard([&] {
                modal->close();
                program->looking = false;
            });
            QVERIFY(Activate(modal));
            QAbstractItemView* view = nullptr;
            for (auto* shown : modal->findChildren<QAbstractItemView*>(listName))
                if (shown->isVisible()) view = shown;
            QVERIFY(view);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), lastRow + 1);
            for (int i = 0; i < 20 && !view->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(view->hasFocus());
            QCOMPARE(view->currentIndex().row(), 0);
            QVERIFY(!view->selectionModel()->isSelected(view->currentIndex()));
            QTest::keyClick(view, Qt::Key_End);
            landed = view->currentIndex().row();
            looked = true;
        });
        c.open(program->main);
        QVERIFY(looked);
        QCOMPARE(landed, c.lastRow);
    }

    // In a grid whose cells pick (the Drum Kits keys, the timbre rows), Tab moves the focus on:
    // it neither steps to the next cell nor selects or sounds anything.
    void tabLeavesAGridOfPickingCellsAsItIs_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Drum Kits") << "Drum kits";
        QTest::newRow("Combination editor") << "Combination mode";
    }
    void tabLeavesAGridOfPickingCellsAsItIs() {
        QFETCH(QString, window);
        const window_tests::Opening& opening = window_tests::OpeningOf(window.toLatin1().constData());
        const std::vector<QWidget*> opened = program->Open(opening, program->OpenerOf(opening));
        QWidget* shown = opening.held ? window_tests::HeldModeWindow(program->main) : opened.front();
        QTableWidget* grid = opening.held ? PartGrid(program->main)
                                          : shown->findChild<QTableWidget*>(QStringLiteral("RKGrid"));
        QVERIFY(grid);
        // The key or part in use: a cell the press made current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          window_tests::CellCentre(grid, 1, opening.held ? FirstTimbreRowColumn : 2));
        QApplication::processEvents();
        if (auto* chooser = program->main->findChild<ValueScroller*>()) chooser->hidePopup();
        program->rig.Pump();
        QVERIFY(Activate(shown->window()));
        grid->setFocus(Qt::TabFocusReason);
        const QModelIndex before = grid->currentIndex();
        QVERIFY(before.isValid());
        auto* rows = program->main->findChild<QListWidget*>(QStringLiteral("MXGrid"));
        const int mixerRow = rows ? rows->currentRow() : -1;

        program->rig.transport.ClearSent();
        QTest::keyClick(grid, Qt::Key_Tab);
        program->rig.Pump();
        QVERIFY(!grid->hasFocus());
        QCOMPARE(grid->currentIndex(), before);
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        if (rows) QCOMPARE(rows->currentRow(), mixerRow);
    }

    // Program Select for a timbre or a track: whenever the grid shows a list of programs (the
    // window opened, opened again, a bank or a category chosen), its first row is outlined and
    // nothing is picked. The first key moves from there and picks the row it lands on, once: End
    // the last row, Page Down a row a page on, Down row 001, Home the outlined row; the next step
    // picks the next row.
    void programSelectsFirstKeyStepsFromTheOutlinedRow_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        // The row the key lands on; -1 for a row a page on.
        QTest::addColumn<int>("landed");
        const std::pair<Qt::Key, int> keys[] = {
            {Qt::Key_End, 127}, {Qt::Key_PageDown, -1}, {Qt::Key_Down, 1}, {Qt::Key_Home, 0}};
        for (const char* before : {"opened", "bank B chosen"})
            for (auto [key, landed] : keys)
                QTest::addRow("timbre, %s, %s", before, qPrintable(QKeySequence(key).toString()))
                    << int(ModeCombinationEdit) << QString::fromLatin1(before) << int(key)
                    << landed;
        QTest::newRow("timbre, opened again, End")
            << int(ModeCombinationEdit) << "opened again" << int(Qt::Key_End) << 127;
        QTest::newRow("timbre, category chosen, Down")
            << int(ModeCombinationEdit) << "category chosen" << int(Qt::Key_Down) << 1;
        QTest::newRow("track, opened, End")
            << int(ModeSequencer) << "opened" << int(Qt::Key_End) << 127;
        QTest::newRow("track, bank B chosen, Up")
            << int(ModeSequencer) << "bank B chosen" << int(Qt::Key_Up) << 0;
    }
    void programSelectsFirstKeyStepsFromTheOutlinedRow() {
        QFETCH(int, mode);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, landed);
        Cmb_PrgSel* select = OpenProgramSelect(mode);
        QVERIFY(select);
        if (before == "opened again") {
            const QPointer<Cmb_PrgSel> closed = select;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!closed);
            select = OpenProgramSelect(mode);
            QVERIFY(select);
        } else if (before != "opened") {
            // Chosen by a double click, which closes the list.
            const bool bank = before == "bank B chosen";
            QTest::mouseClick(bank ? select->PBnCom() : select->SSPanel1(), Qt::LeftButton);
            QListWidget* list = bank ? select->BNList() : select->CatlList();
            const QPoint at =
                list->visualItemRect(list->item(bank ? 1 : LargestCategory())).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(!list->isVisible());
        }
        QTableWidget* grid = select->CatGrid();
        QVERIFY(grid->rowCount() > 2);
        if (before == "bank B chosen") QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("B000"));
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentRow(), 0);
        QVERIFY(grid->selectedItems().isEmpty());
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());

        QTest::keyClick(grid, Qt::Key(key));
        const int now = grid->currentRow();
        if (landed >= 0)
            QCOMPARE(now, landed);
        else
            QVERIFY2(now > 1 && now < 127, "a page on");
        QVERIFY(grid->selectionModel()->isRowSelected(now, {}));
        QCOMPARE(Lines(SentBesidesModeChanges()),
                 Lines({PartPlays(mode, 0, ProgramOfRow(grid, now))}));
        program->rig.transport.ClearSent();
        const bool last = now == grid->rowCount() - 1;
        QTest::keyClick(grid, last ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(Lines(SentBesidesModeChanges()),
                 Lines({PartPlays(mode, 0, ProgramOfRow(grid, now + (last ? -1 : 1)))}));
    }

    // The open bank or category list closes alone, as a drop-down list does: Esc, and a press on
    // its panel, the caption or the window's frame, leave the grid as it shows; Return shows the
    // bank or category the list highlights. The press does nothing else (its panel opens the list
    // no more), the grid then takes the keys from its outlined first row, and the window stays
    // open.
    void anOpenListClosesAloneOnAKeyOrAPressOutsideIt_data() {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<int>("steps");  // Down keys in the list, each showing its entry
        QTest::addColumn<QString>("act");  // a key, or what is pressed
        // The first location the grid then shows: bank index + 1, or -1 - category.
        QTest::addColumn<int>("shows");
        QTest::newRow("bank list, Esc") << true << 0 << "Esc" << 1;
        QTest::newRow("bank list, Down, Esc") << true << 1 << "Esc" << 2;
        QTest::newRow("bank list, Return") << true << 0 << "Return" << 1;
        QTest::newRow("bank list, Down, Down, Enter") << true << 2 << "Enter" << 3;
        QTest::newRow("category list, Esc") << false << 0 << "Esc" << 1;
        // No category is in use while the grid shows a bank: Return on the outlined first
        // category only closes the list.
        QTest::newRow("category list, Return") << false << 0 << "Return" << 1;
        QTest::newRow("category list, Down, Return") << false << 1 << "Return" << -2;
        QTest::newRow("bank list, the caption") << true << 0 << "caption" << 1;
        QTest::newRow("bank list, Down, the bank panel") << true << 1 << "bank panel" << 2;
        QTest::newRow("category list, Down, the caption") << false << 1 << "caption" << -2;
        QTest::newRow("category list, the category panel") << false << 0 << "category panel" << 1;
        // The window's frame: its window holds the pointer while the list shows, so the press
        // comes to it, outside it.
        QTest::newRow("bank list, the frame") << true << 0 << "frame" << 1;
    }
    void anOpenListClosesAloneOnAKeyOrAPressOutsideIt() {
        QFETCH(bool, bank);
        QFETCH(int, steps);
        QFETCH(QString, act);
        QFETCH(int, shows);
        Cmb_PrgSel* select = OpenProgramSelect(ModeCombinationEdit);
        QVERIFY(select);
        QTest::mouseClick(bank ? select->PBnCom() : select->SSPanel1(), Qt::LeftButton);
        QListWidget* list = bank ? select->BNList() : select->CatlList();
        QVERIFY(list->hasFocus());
        QCOMPARE(window_tests::x11::PointerGrabbed(), QGuiApplication::platformName() == "xcb");
        for (int i = 0; i < steps; ++i) QTest::keyClick(list, Qt::Key_Down);
        const std::map<QString, Qt::Key> keys = {
            {"Esc", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
        const std::map<QString, QWidget*> pressed = {{"caption", select->SSTool()},
                                                     {"bank panel", select->PBnCom()},
                                                     {"category panel", select->SSPanel1()}};
        if (keys.count(act))
            QTest::keyClick(list, keys.at(act));
        else if (act == "frame")
            QTest::mouseClick(select, Qt::LeftButton, {}, QPoint(select->width() / 2, -8));
        else
            QTest::mouseClick(pressed.at(act), Qt::LeftButton);

        QVERIFY(select->isVisible());
        QVERIFY(!select->BNList()->isVisible());
        QVERIFY(!select->CatlList()->isVisible());
        QVERIFY(!window_tests::x11::PointerGrabbed());
        QTableWidget* grid = select->CatGrid();
        QCOMPARE(QApplication::focusWidget(), grid);
        const std::vector<CategoryListRow> rows =
            shows > 0 ? ProgramBankRows(program->rig.state, shows - 1)
                      : ProgramCategoryRows(program->rig.state, -1 - shows);
        QVERIFY(rows.size() > 2);
        QCOMPARE(grid->rowCount(), int(rows.size()));
        QCOMPARE(grid->item(0, 0)->text(), NameText(rows.front().position));
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(Lines(SentBesidesModeChanges()),
                 Lines({PartPlays(ModeCombinationEdit, 0, ProgramOfRow(grid, 1))}));
    }

    // Every other list that drops down over its window closes on a press on a label or panel of
    // the window outside it (the drum kit list, which stays open on a click, on its own panel,
    // the kit's name), and the press does nothing else: the window shows what it showed
    // with the list open (the panel that opened it opens it no more, a name opens no rename box,
    // a category shows no other), and nothing is sent or opened. The press ends with its
    // release: the next press on the list's opener opens it again.
    void aPressOutsideAnOpenDropDownClosesItAlone_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("open");  // pressed in turn: the last opens the list
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("pressed");
        const QStringList bankPanel{"PBnCom"};
        // A DRUM program shows its kit's name, which opens the kit list.
        const QStringList kitName{"DRUM", "DrumName"};
        const QStringList intKits{"PBnCom0"};
        const QStringList patterns{"SSRec2"};
        const struct {
            const char* name;
            const char* window;
            QStringList open;
            const char* list;
            const char* pressed;
        } rows[] = {
            {"Program bank list, its panel", "Program mode", bankPanel, "BNList", "PBnCom"},
            {"Program bank list, the name", "Program mode", bankPanel, "BNList", "CurSndT"},
            {"Program drum kit list, the kit's name", "Program mode", kitName, "DBNList",
             "DrumName"},
            {"Combination bank list, its panel", "Combination mode", bankPanel, "BNList", "PBnCom"},
            {"Program library bank list, its panel", "Program library", bankPanel, "BNList",
             "PBnCom"},
            {"Program library bank list, a category", "Program library", bankPanel, "BNList",
             "CatN3"},
            {"Combination library bank list, its panel", "Combination library", bankPanel, "BNList",
             "PBnCom"},
            {"Drum Kits list, the other bank's panel", "Drum kits", intKits, "BNList", "PBnCom1"},
            {"Drum Kits list, the kit's name", "Drum kits", intKits, "BNList", "Desc"},
            {"Pattern list, the pattern's name", "Pattern step editor", patterns, "PatList",
             "Desc"},
            {"Pattern list, the MIDI label", "Pattern step editor", patterns, "PatList", "RecMen"},
            {"Joystick controller list, the other axis", "Joystick", {"conh"}, "con", "conv"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.window) << r.open
                                  << QString::fromLatin1(r.list) << QString::fromLatin1(r.pressed);
    }
    void aPressOutsideAnOpenDropDownClosesItAlone() {
        QFETCH(QString, window);
        QFETCH(QStringList, open);
        QFETCH(QString, list);
        QFETCH(QString, pressed);
        const auto [shown, dropDown] = OpenDropDown(window, open, list);
        QVERIFY(dropDown);
        // The press falls beside the list, not on it.
        QWidget* target = window_tests::ControlIn(shown, pressed);
        QVERIFY(target);
        QVERIFY(!QRect(dropDown->mapTo(shown, QPoint(0, 0)), dropDown->size())
                     .contains(target->mapTo(shown, QPoint(4, 4))));
        const QStringList before = Showing(shown, dropDown);
        const std::set<QWidget*> windows = window_tests::ShownWindows();
        program->rig.transport.ClearSent();

        PressControl(shown, pressed);
        QVERIFY(!dropDown->isVisible());
        QCOMPARE(Showing(shown, dropDown), before);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(window_tests::ShownWindows() == windows);
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        PressControl(shown, open.last());
        QVERIFY(dropDown->isVisible());
    }

    // A list that stays open on a click (Program Select's bank and category lists, where a click
    // shows the programs of a bank, and the drum kit list, where a click sounds the kit) leaves
    // the musician's next press to the window: the list closes and the press acts where it falls,
    // once. A press that the pointer grab brings to the list's window from another window goes on
    // to that window.
    void aPressBesideAListThatStaysOpenActsWhereItFalls_data() {
        QTest::addColumn<QString>("list");  // "bank", "category" or "kit"
        QTest::addColumn<QString>("pressed");
        QTest::newRow("bank list, Bank C, program C008") << "bank" << "program";
        QTest::newRow("bank list, Bank C, the category panel") << "bank" << "category panel";
        QTest::newRow("bank list, Bank C, the Mixer through the grab") << "bank" << "grab";
        QTest::newRow("category list, a category, the bank panel") << "category" << "bank panel";
        QTest::newRow("category list, a category, another window") << "category" << "part 2";
        QTest::newRow("drum kit list, KIT03, EDIT") << "kit" << "EDIT";
        QTest::newRow("drum kit list, KIT03, a piano key") << "kit" << "piano";
        QTest::newRow("drum kit list, KIT03, the bank panel") << "kit" << "bank panel";
    }
    void aPressBesideAListThatStaysOpenActsWhereItFalls() {
        QFETCH(QString, list);
        QFETCH(QString, pressed);
        AppState& s = program->rig.state;
        const bool kits = list == "kit";
        const auto [window, dropDown] =
            kits ? OpenDropDown("Program mode", {"DRUM", "DrumName"}, "DBNList")
                 : OpenDropDown("Combination program select",
                                {list == "bank" ? "PBnCom" : "SSPanel1"},
                                list == "bank" ? "BNList" : "CatlList");
        QVERIFY(dropDown);
        auto* select = qobject_cast<Cmb_PrgSel*>(window);
        QVERIFY(kits || select);
        // Bank C, the category with the most programs, KIT03: the list stays open.
        ClickEntry(dropDown, kits ? 3 : list == "bank" ? 2 : LargestCategory());
        QVERIFY(dropDown->isVisible());
        program->rig.transport.ClearSent();
        const std::set<QWidget*> windows = window_tests::ShownWindows();
        PianoKeyboard* keys = program->main->Piano()->PianoG();
        const int note = 60;
        // For the grab: the caption of a part in the Mixer that Program Select does not cover,
        // whose click makes Program Select choose for that part.
        QWidget* part = nullptr;
        int partIndex = 1;
        for (QWidget* mixer : window_tests::ShownWindows()) {
            if (pressed != "grab" || mixer->objectName() != "Cmb_Mix") continue;
            for (; partIndex < 8; ++partIndex) {
                part = window_tests::ControlIn(mixer, QStringLiteral("iInst%1").arg(partIndex));
                if (part && QApplication::widgetAt(part->mapToGlobal(QPoint(4, 4))) == part) break;
                part = nullptr;
            }
        }

        if (pressed == "program") {
            PressRow(select->CatGrid(), 8);
        } else if (pressed == "category panel") {
            QTest::mouseClick(select->SSPanel1(), Qt::LeftButton);
        } else if (pressed == "bank panel") {
            PressControl(window, QStringLiteral("PBnCom"));
        } else if (pressed == "part 2") {
            MakePartTwoCurrent(*program);
        } else if (pressed == "EDIT") {
            PressControl(window, QStringLiteral("SSEdit"));
        } else if (pressed == "piano") {
            QTest::mousePress(keys, Qt::LeftButton, {}, PianoKey(keys, note));
        } else {
            // The grab delivers the press to the window that holds the pointer, beyond its edges;
            // the release, the grab let go, to the window where the pointer is. Both come as the
            // window system's, through the windows, where Qt sends a release after its press.
            QVERIFY(part);
            const QPoint at = part->mapToGlobal(QPoint(4, 4));
            QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                              window->windowHandle()->mapFromGlobal(at));
            QWindow* under = part->window()->windowHandle();
            QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        }
        QVERIFY(!dropDown->isVisible());
        // The pointer is let go, unless the press opened the other list.
        QCOMPARE(window_tests::x11::PointerGrabbed(),
                 pressed.endsWith("panel") && QGuiApplication::platformName() == "xcb");
        const QStringList sent = Lines(SentBesidesModeChanges());
        if (pressed == "program") {
            QCOMPARE(select->CatGrid()->item(8, 0)->text(), QStringLiteral("C008"));
            QCOMPARE(sent, Lines({PartPlays(ModeCombinationEdit, 0, 2 * 128 + 8)}));
        } else if (pressed == "category panel") {
            QVERIFY(select->CatlList()->isVisible());
            QCOMPARE(sent, QStringList());
        } else if (pressed == "bank panel") {
            QVERIFY(window->findChild<QListWidget*>(QStringLiteral("BNList"))->isVisible());
            QCOMPARE(sent, QStringList());
        } else if (pressed == "part 2") {
            QCOMPARE(ProgramSelectTarget(s), 1);
        } else if (pressed == "grab") {
            QCOMPARE(ProgramSelectTarget(s), partIndex);
            QVERIFY(select->isVisible());
        } else if (pressed == "EDIT") {
            bool drumKits = false;
            for (QWidget* shown : window_tests::ShownWindows())
                drumKits |= !windows.count(shown) && shown->inherits("qorvane::BANKS_Drm");
            QVERIFY2(drumKits, "Drum Kits opened");
        } else {
            // The key sounds, once, and stops with the release.
            QCOMPARE(sent.size(), 1);
            const Bytes noteOn = SentBesidesModeChanges().front();
            QCOMPARE(GetByte(noteOn, 1) & 0xF0, 0x90);
            QCOMPARE(GetByte(noteOn, 2), note);
            program->rig.transport.ClearSent();
            QTest::mouseRelease(keys, Qt::LeftButton, {}, PianoKey(keys, note));
            QCOMPARE(SentBesidesModeChanges().size(), size_t(1));
        }
    }

    // The window system gives a press to the window that lies on top where it falls, inside its
    // edges; a title bar is the window manager's. While a list shows, its window holds the
    // pointer, and every press comes to it, one on another window lying over it too. Such a press
    // closes the list and goes only where the window system would have taken it: on that window's
    // title bar no control of the main window under it acts and no window opens (the drum kit's
    // EDIT lies there, which opens Drum Kits); inside that window it acts there (its controller
    // panel opens its list). Only on X11, whose server knows the title bars and the stacking.
    void aPressOnAWindowOverTheListsWindowGoesOnlyWhereTheWindowSystemTakesIt_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("the title bar of a window over the main window") << true;
        QTest::newRow("inside a window over the main window") << false;
    }
    void aPressOnAWindowOverTheListsWindowGoesOnlyWhereTheWindowSystemTakesIt() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Title bars and the stacking of windows are an X server's.");
        QFETCH(bool, titleBar);
        namespace x11 = window_tests::x11;
        DropDown kits = OpenDropDown("Program mode", {"DRUM", "DrumName"}, "DBNList");
        QVERIFY(kits.list);
        QTest::keyClick(kits.list, Qt::Key_Escape);
        QWidget* main = kits.window->window();
        QWidget* edit = window_tests::ControlIn(kits.window, QStringLiteral("SSEdit"));
        QVERIFY(edit && edit->isVisible());

        // Joystick Controls, owned by the main window and so above it, its title bar over EDIT.
        const window_tests::Opening& opening = window_tests::OpeningOf("Joystick");
        const std::vector<QWidget*> opened = program->Open(opening, program->OpenerOf(opening));
        QVERIFY(!opened.empty());
        QWidget* joystick = opened.front();
        // It opens active: the main window is activated again only after that.
        QTRY_COMPARE(QApplication::activeWindow(), joystick);
        const auto titleBarMiddle = [joystick]() -> std::optional<QPoint> {
            const std::optional<QRect> frame = x11::Frame(x11::Id(joystick));
            const QRect inside = joystick->geometry();
            if (!frame || frame->top() >= inside.top()) return std::nullopt;
            return QPoint(inside.center().x(), (frame->top() + inside.top()) / 2);
        };
        QTRY_VERIFY(titleBarMiddle());
        const QPoint target = edit->mapToGlobal(edit->rect().center());
        joystick->move(joystick->pos() + target - *titleBarMiddle());
        QTRY_COMPARE(titleBarMiddle().value_or(QPoint()), target);
        QVERIFY(Activate(main));
        QTRY_VERIFY(x11::StackingPlace(x11::Id(joystick)) > x11::StackingPlace(x11::Id(main)));
        QWidget* controllers = window_tests::ControlIn(joystick, QStringLiteral("conh"));
        auto* controllerList = joystick->findChild<QListWidget*>(QStringLiteral("con"));
        QVERIFY(controllers && controllerList && !controllerList->isVisible());

        PressControl(kits.window, QStringLiteral("DrumName"));
        QVERIFY(kits.list->isVisible());
        QVERIFY(x11::PointerGrabbed());
        const QPoint at =
            titleBar ? target : controllers->mapToGlobal(controllers->rect().center());
        QVERIFY(main->geometry().contains(at));
        const QStringList before = Showing(kits.window, kits.list);
        const std::set<QWidget*> windows = window_tests::ShownWindows();
        program->rig.Pump();
        program->rig.transport.ClearSent();
        // The grab brings the press to the main window; with the grab let go, the release goes
        // where the pointer is (on a title bar, to the window manager: here to the window below
        // it, beyond its edges, where it meets nothing).
        QTest::mousePress(main->windowHandle(), Qt::LeftButton, {},
                          main->windowHandle()->mapFromGlobal(at));
        QTest::mouseRelease(joystick->windowHandle(), Qt::LeftButton, {},
                            joystick->windowHandle()->mapFromGlobal(at));
        QApplication::processEvents();

        QVERIFY(!kits.list->isVisible());
        QCOMPARE(Showing(kits.window, kits.list), before);
        QVERIFY(window_tests::ShownWindows() == windows);
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        // The controller list that opened holds the pointer in its turn.
        QCOMPARE(controllerList->isVisible(), !titleBar);
        QCOMPARE(x11::PointerGrabbed(), !titleBar);
    }

    // Every list that drops down over its window keeps one set of keys and clicks, as a desktop's
    // drop-down list does. It opens on the entry in use, highlighted and in view. Esc closes it
    // alone: the window stays, and nothing is chosen or sent. The keys step from the entry in use
    // to another one (the lowest shown whole), and Return chooses it as a click on it does (what
    // the window shows, what is sent) and closes the list. Opened again, the list shows that entry
    // in use, and Return keeps it: nothing changes and nothing is sent. Closed by its keys, the
    // list gives them back to where they were before it opened, or to its panel, and Space there
    // opens no menu and no window. A double click on that entry chooses it as one click
    // does and closes the list: the rest of it goes nowhere, whatever lay under the list there.
    void everyDropDownListKeepsADesktopsKeysAndClicks_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("open");  // pressed in turn: the last opens the list
        QTest::addColumn<QString>("list");
        const struct {
            const char* name;
            const char* window;
            QStringList open;
            const char* list;
        } rows[] = {
            {"Program Select bank list", "Combination program select", {"PBnCom"}, "BNList"},
            {"Program Select category list", "Combination program select", {"SSPanel1"},
             "CatlList"},
            {"Program bank list", "Program mode", {"PBnCom"}, "BNList"},
            {"Program drum kit list", "Program mode", {"DRUM", "DrumName"}, "DBNList"},
            {"Combination bank list", "Combination mode", {"PBnCom"}, "BNList"},
            {"Program library bank list", "Program library", {"PBnCom"}, "BNList"},
            {"Combination library bank list", "Combination library", {"PBnCom"}, "BNList"},
            {"Drum Kits list", "Drum kits", {"PBnCom0"}, "BNList"},
            {"Pattern list", "Pattern step editor", {"SSRec2"}, "PatList"},
            {"Joystick controller list", "Joystick", {"conh"}, "con"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.window) << r.open
                                  << QString::fromLatin1(r.list);
    }
    void everyDropDownListKeepsADesktopsKeysAndClicks() {
        QFETCH(QString, window);
        QFETCH(QStringList, open);
        QFETCH(QString, list);
        // What the window shows (but for the list) once the instrument answered, and what was
        // sent.
        const auto shows = [this](const DropDown& d) {
            program->rig.Pump();
            return Showing(d.window, d.list) + ViewsShowing(d.window, d.list);
        };
        const auto outcome = [&](const DropDown& d) {
            return shows(d) + Lines(SentBesidesModeChanges());
        };

        DropDown d = OpenDropDown(window, open, list);
        QVERIFY(d.list);
        const int inUse = HighlightedRow(d.list);
        if (inUse >= 0) QVERIFY(ShowsHighlighted(d.list, inUse));
        const QStringList before = outcome(d);
        const std::set<QWidget*> windows = window_tests::ShownWindows();
        QTest::keyClick(d.list, Qt::Key_Escape);
        QVERIFY(!d.list->isVisible());
        QVERIFY(window_tests::ShownWindows() == windows);
        QVERIFY(!window_tests::x11::PointerGrabbed());
        QCOMPARE(outcome(d), before);
        CheckKeysGivenBack(d, open.last(), false);
        if (QTest::currentTestFailed()) return;

        focusBeforeList = QApplication::focusWidget();
        PressControl(d.window, open.last());
        QVERIFY(d.list->isVisible());
        QCOMPARE(HighlightedRow(d.list), inUse);
        program->rig.transport.ClearSent();
        // The lowest entry the list shows whole, but the one in use, where a double click's second
        // half would fall on what lies under the list.
        int row = -1;
        for (int r = 0; r < d.list->count(); ++r)
            if (r != inUse &&
                d.list->viewport()->rect().contains(d.list->visualItemRect(d.list->item(r))))
                row = r;
        const Qt::Key toward = row < d.list->currentRow() ? Qt::Key_Up : Qt::Key_Down;
        for (int i = 0; i < d.list->count() && d.list->currentRow() != row; ++i)
            QTest::keyClick(d.list, toward);
        QCOMPARE(d.list->currentRow(), row);
        QTest::keyClick(d.list, Qt::Key_Return);
        QVERIFY(!d.list->isVisible());
        QVERIFY(!window_tests::x11::PointerGrabbed());
        const QStringList byKeys = outcome(d);
        CheckKeysGivenBack(d, open.last(), true);
        if (QTest::currentTestFailed()) return;

        // Opened again on the entry chosen, which Return keeps.
        focusBeforeList = QApplication::focusWidget();
        PressControl(d.window, open.last());
        QVERIFY(d.list->isVisible());
        QCOMPARE(d.list->currentRow(), row);
        QVERIFY(ShowsHighlighted(d.list, row));
        const QStringList chosen = shows(d);
        program->rig.transport.ClearSent();
        QTest::keyClick(d.list, Qt::Key_Return);
        QVERIFY(!d.list->isVisible());
        QCOMPARE(shows(d), chosen);
        QCOMPARE(Lines(SentBesidesModeChanges()), QStringList());
        CheckKeysGivenBack(d, open.last(), true);
        if (QTest::currentTestFailed()) return;

        // The same entry clicked, and double clicked, each in a program started afresh.
        QTemporaryDir clickFiles, doubleClickFiles;
        Start(clickFiles.path());
        d = OpenDropDown(window, open, list);
        QVERIFY(d.list);
        ClickEntry(d.list, row);
        const QStringList byClick = outcome(d);
        QCOMPARE(byKeys, byClick);
        QVERIFY2(byClick != before, "the entry chosen shows");

        Start(doubleClickFiles.path());
        d = OpenDropDown(window, open, list);
        QVERIFY(d.list);
        DoubleClickEntry(d.list, row);
        QVERIFY(!d.list->isVisible());
        QCOMPARE(outcome(d), byClick);
    }

    // A list that drops down in a mode window's EDIT page tells the instrument nothing as it opens
    // and closes: it sends its choice alone, in the mode the choice needs. The keys were on the
    // side bank list, where a press picked an item, and an edit by a switch told the instrument
    // the edit mode since; their way back to that list, or to the panel, is no move of the
    // musician's and tells no play mode.
    void aListThatClosesSendsNothingButItsChoice_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("edit");  // a switch of the editor that edits and takes no keys
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("kits");  // its choice tells the instrument the kit to play
        QTest::addColumn<QString>("way");
        const struct {
            const char *name, *window, *edit, *panel, *list;
            bool kits;
        } lists[] = {
            {"drum kit list", "Program mode", "DRUM", "DrumName", "DBNList", true},
            {"Program bank list", "Program mode", "DRUM", "PBnCom", "BNList", false},
            {"Combination bank list", "Combination mode", "ArpS0", "PBnCom", "BNList", false},
        };
        for (const auto& l : lists)
            for (const char* way : {"Esc", "Down, Return", "double click"})
                QTest::addRow("%s, %s", l.name, way)
                    << l.window << l.edit << l.panel << l.list << l.kits << way;
    }
    void aListThatClosesSendsNothingButItsChoice() {
        QFETCH(QString, window);
        QFETCH(QString, edit);
        QFETCH(QString, panel);
        QFETCH(QString, list);
        QFETCH(bool, kits);
        QFETCH(QString, way);
        auto* shown = qobject_cast<BankModeWindow*>(OpenWindow(window));
        QVERIFY(shown);
        BankGrid* side = nullptr;
        for (int bank = 0; !side && shown->PrGrid(bank); ++bank)
            if (shown->PrGrid(bank)->isVisible()) side = shown->PrGrid(bank);
        QVERIFY(side);
        PressRow(side, 3);
        program->rig.Pump();
        PressControl(shown, edit);
        program->rig.Pump();
        QCOMPARE(QApplication::focusWidget(), side);
        program->rig.transport.ClearSent();

        PressControl(shown, panel);
        auto* dropDown = shown->findChild<QListWidget*>(list);
        QVERIFY(dropDown && dropDown->isVisible());
        QCOMPARE(Lines(program->rig.transport.Sent()), QStringList());
        const int row = dropDown->currentRow() + 1;
        CloseList(dropDown, way, row);
        QVERIFY(!dropDown->isVisible());
        program->rig.Pump();
        // A kit chosen plays in the program being edited: its oscillator 1 sample (page 2,
        // parameter 1), in Program edit, where the instrument is already.
        std::vector<Bytes> choice;
        if (kits && way != "Esc") choice = {SysEx({0x41, 0x03, 0x00, 0x02, 0x00, 0x01, 0x00, row})};
        QCOMPARE(Lines(program->rig.transport.Sent()), Lines(choice));
    }

    // After a list closes, the wheel belongs to the control that had it before the list opened,
    // and to no other. A control that held the keys without the wheel (where the window put
    // them as it opened, a drop-down a turn of the wheel gave them to) does not take it when the
    // keys come back from the list, however the list closed: a turn over it moves nothing and
    // sends nothing. Clicked before the list opened, it still takes the wheel after.
    void aListThatClosesLeavesTheWheelWhereItWas_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("open");  // pressed in turn: the last opens the list
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("control");  // holds the keys as the list opens
        const struct {
            const char* name;
            const char* window;
            QStringList open;
            const char *list, *control;
        } rows[] = {
            {"drum kit list", "Program mode", {"DRUM", "DrumName"}, "DBNList", "MidS"},
            {"Program bank list", "Program mode", {"PBnCom"}, "BNList", "MidS"},
            {"Combination bank list", "Combination mode", {"PBnCom"}, "BNList", "MidS"},
            {"Joystick controller list", "Joystick", {"conh"}, "con", "chan"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.window) << r.open
                                  << QString::fromLatin1(r.list) << QString::fromLatin1(r.control);
    }
    void aListThatClosesLeavesTheWheelWhereItWas() {
        QFETCH(QString, window);
        QFETCH(QStringList, open);
        QFETCH(QString, list);
        QFETCH(QString, control);
        QWidget* shown = OpenWindow(window);
        QVERIFY(shown);
        QWidget* keys = window_tests::ControlIn(shown->window(), control);
        QVERIFY(keys);
        auto* dropDown = qobject_cast<QComboBox*>(keys);
        // A drop-down takes the keys from a turn of the wheel over it, not the wheel.
        if (dropDown)
            for (int turn = 0; turn < 2; ++turn)
                window_tests::TurnWheel(keys, keys->rect().center());
        QCOMPARE(QApplication::focusWidget(), keys);
        for (int i = 0; i < open.size() - 1; ++i) PressControl(shown, open[i]);
        QVERIFY(!WheelMoves(keys));

        for (const bool clicked : {false, true}) {
            if (clicked) {
                QTest::mouseClick(keys, Qt::LeftButton, {}, keys->rect().center());
                // A drop-down's own list opens on the click; Esc closes it.
                if (dropDown) {
                    QTRY_VERIFY(QApplication::activePopupWidget());
                    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                    QTRY_VERIFY(!QApplication::activePopupWidget());
                    // Its window has the activation back (offscreen, only once the events of
                    // the list's closing are through).
                    QApplication::processEvents();
                    QVERIFY(Activate(shown->window()));
                }
                QCOMPARE(QApplication::focusWidget(), keys);
            }
            for (const char* way : {"Esc", "Down, Return", "double click"}) {
                PressControl(shown, open.last());
                auto* entries = shown->findChild<QListWidget*>(list);
                QVERIFY2(entries && entries->isVisible(), way);
                // The entry above the one in use: the keys led down the list, and above it are
                // banks.
                CloseList(entries, QString::fromLatin1(way), std::max(0, entries->currentRow() - 1));
                program->rig.Pump();
                QVERIFY2(!entries->isVisible(), way);
                QVERIFY2(QApplication::focusWidget() == keys, way);
                QVERIFY2(WheelMoves(keys) == clicked, way);
            }
        }
    }

  private:
    // The whole program started afresh, its files in `files`.
    void Start(const QString& files) {
        program.reset();
        program = std::make_unique<WiredProgram>(files);
        QVERIFY(QTest::qWaitForWindowExposed(program->main));
        program->ShowMainWindowAlone();
        // The combinations are the instrument's too, as after a receive.
        ProgramBankRig& rig = program->rig;
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                rig.state.EditorMemory.CombinationStore[b][n] =
                    rig.instrument.memory.combinations[b][n];
    }
    // A press on the window's control named `control`, and what it shows, done before the next
    // act, as a musician's clicks come.
    static void PressControl(QWidget* window, const QString& control) {
        const QByteArray name = control.toLatin1();
        window_tests::Press(name.constData())(window);
        QApplication::processEvents();
    }
    struct DropDown {
        QWidget* window = nullptr;
        QListWidget* list = nullptr;
    };
    // The table's `window` opened as a musician opens it, active, and its list `list` dropped down
    // by the controls `open` pressed in turn; nothing sent so far is kept. No list where it failed.
    DropDown OpenDropDown(const QString& window, const QStringList& open, const QString& list) {
        QWidget* shown = OpenWindow(window);
        if (!shown) return {};
        for (const QString& control : open) {
            focusBeforeList = QApplication::focusWidget();
            PressControl(shown, control);
        }
        auto* dropDown = shown->findChild<QListWidget*>(list);
        if (!dropDown || !dropDown->isVisible() || QTest::currentTestFailed()) return {};
        // The instrument has answered what start-up and the opening asked.
        program->rig.Pump();
        program->rig.transport.ClearSent();
        return {shown, dropDown};
    }
    // The current entry of a list where it shows highlighted, else -1.
    static int HighlightedRow(QListWidget* list) {
        const QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? list->currentRow() : -1;
    }
    // Entry `row` of a shown list is highlighted and shown whole.
    static bool ShowsHighlighted(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        return item && item->isSelected() &&
               list->viewport()->rect().contains(list->visualItemRect(item));
    }
    // The list, closed by its keys, gave them back to what had them before it opened, or to its
    // panel `panel`; with `space`, Space there opens no menu and no window (a menu that opens is
    // closed again, so that the test goes on to fail). Nothing sent so far is kept.
    void CheckKeysGivenBack(const DropDown& d, const QString& panel, bool space) {
        // A window that showed meanwhile (a transfer's progress) hands the activation back.
        QVERIFY(Activate(d.window->window()));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus == window_tests::ControlIn(d.window, panel) || focus == focusBeforeList,
                 qPrintable(focus->objectName()));
        if (!space) return;
        const std::set<QWidget*> windows = window_tests::ShownWindows();
        bool menu = false;
        QTimer::singleShot(0, [&menu] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menu = true;
                popup->close();
            }
        });
        QTest::keyClick(focus, Qt::Key_Space);
        QApplication::processEvents();
        QVERIFY2(!menu, "Space opened a menu");
        QVERIFY(window_tests::ShownWindows() == windows);
        program->rig.transport.ClearSent();
    }
    // A click on entry `row` of a shown list.
    static void ClickEntry(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // A double click on entry `row` of a shown list, as Qt delivers it: a press and a release on
    // the entry, then the double click and its release to whatever lies there by then, the list
    // or, where the first click closed it, what lay under it.
    static void DoubleClickEntry(QListWidget* list, int row) {
        const QPoint global =
            list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
        ClickEntry(list, row);
        QWidget* window = list->window();
        QWidget* under = window->childAt(window->mapFromGlobal(global));
        if (under == nullptr) under = window;
        const QPoint at = under->mapFromGlobal(global);
        QTest::mouseDClick(under, Qt::LeftButton, {}, at);
        QTest::mouseRelease(under, Qt::LeftButton, {}, at);
    }
    // A shown list closed `way`: by Esc; by Down and Return; or by a double click on entry `row`,
    // as the window system brings it (both presses and releases to the list's window, where Qt,
    // before it hands the second press to what lies there by then, gives that the keys).
    static void CloseList(QListWidget* list, const QString& way, int row) {
        if (way == "Esc") {
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (way == "Down, Return") {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QWindow* window = list->window()->windowHandle();
            const QRect entry = list->visualItemRect(list->item(row));
            QTest::mouseDClick(window, Qt::LeftButton, {},
                               window->mapFromGlobal(list->viewport()->mapToGlobal(entry.center())));
        }
        QApplication::processEvents();
    }
    // The table's `window` opened as a musician opens it, and active; the instrument has answered
    // what start-up and the opening asked. Null where it failed.
    QWidget* OpenWindow(const QString& window) {
        const window_tests::Opening& opening = window_tests::OpeningOf(qPrintable(window));
        const std::vector<QWidget*> opened = program->Open(opening, program->OpenerOf(opening));
        QWidget* shown = opening.held ? window_tests::HeldModeWindow(program->main)
                                      : (opened.empty() ? nullptr : opened.front());
        if (!shown || !Activate(shown->window())) return nullptr;
        program->rig.Pump();
        return shown;
    }
    // Whether a notch of the wheel over `control`, one way or the other, moves it or sends
    // anything.
    bool WheelMoves(QWidget* control) {
        const auto value = [control] {
            if (auto* slider = qobject_cast<Slider*>(control)) return slider->Value();
            return qobject_cast<QComboBox*>(control)->currentIndex();
        };
        program->rig.transport.ClearSent();
        for (const int notch : {120, -120}) {
            const int before = value();
            window_tests::TurnWheel(control, control->rect().center(), QPoint(0, notch));
            program->rig.Pump();
            if (value() != before || !program->rig.transport.Sent().empty()) return true;
        }
        return false;
    }
    // Where a press on `note` of the main window's piano falls, in the piano's keys.
    static QPoint PianoKey(PianoKeyboard* keys, int note) {
        const QRectF key = keys->KeyRect(note);
        return QPointF(key.center().x(), key.bottom() - 6).toPoint();
    }
    // Program Select opened for the current part in `mode`, as the editors open it, in the
    // active window; nothing sent so far is kept.
    Cmb_PrgSel* OpenProgramSelect(int mode) {
        AppState& s = program->rig.state;
        if (s.CurrentMode != mode) {
            s.hooks.ChangeMode(s, mode);
            QApplication::processEvents();
        }
        QTableWidget* grid = ProgramSelectGrid(*program);
        program->rig.Pump();
        program->rig.InMode(mode);
        if (!grid || !Activate(grid->window())) return nullptr;
        program->rig.transport.ClearSent();
        return qobject_cast<Cmb_PrgSel*>(grid->window());
    }
    // The category with the most programs.
    int LargestCategory() {
        int largest = 0;
        for (int c = 1; c < 16; ++c)
            if (ProgramCategoryRows(program->rig.state, c).size() >
                ProgramCategoryRows(program->rig.state, largest).size())
                largest = c;
        return largest;
    }
    // What was sent but the mode changes, which follow the focus between the editor and the
    // grids.
    std::vector<Bytes> SentBesidesModeChanges() {
        std::vector<Bytes> sent;
        for (const Bytes& m : program->rig.transport.Sent())
            if (!(m.size() == 7 && GetByte(m, 5) == SysExFunction::ModeChange)) sent.push_back(m);
        return sent;
    }
    // The case's grid, shown in its mode; the instrument has answered what start-up asked, and
    // plays in the mode.
    QTableWidget* Open(const PressCase& c) {
        AppState& s = program->rig.state;
        s.hooks.ChangeMode(s, c.mode);
        QApplication::processEvents();
        QTableWidget* grid = c.open(*program);
        program->rig.Pump();
        program->rig.InMode(c.mode);
        // The window manager may take a while to activate a window that opens: a musician looks
        // at it first.
        return grid && Activate(grid->window()) ? grid : nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
    // What had the keys before the last list opened.
    QPointer<QWidget> focusBeforeList;
};

QTEST_MAIN(RowPressPicksTest)
#include "row_press_picks_test.moc"
