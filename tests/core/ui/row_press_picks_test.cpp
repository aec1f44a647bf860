// A left press on a row picks what the row names, in the whole wired program, whether or not the
// row is highlighted already: in the bank grids of the Program and Combination play modes, where
// another grid's item was picked since, and in Program Select, where another timbre or track was
// made current since. Each press picks once, and Program Select names the part its choice goes to.
// The focus arriving in a grid picks nothing: EDIT and back, Tab and Shift+Tab, a window closed
// and opened again leave the pick and what shows it as they were.
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "combination/timbre_grid.h"
#include "combination/ui/cmb_prgsel.h"
#include "core/shared_helpers.h"
#include "core/ui/bank_mode_window.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_helpers.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"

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

// A press on the Level cell of part 2: it becomes the current part.
void MakePartTwoCurrent(WiredProgram& p) {
    QTableWidget* grid = PartGrid(p.main);
    QVERIFY(grid);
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

// A program change to the current part (page 1 + part) in `mode`: program A007.
Bytes PartPlaysA007(int mode, int part) {
    return SysEx({0x41, mode, 0x00, 1 + part, 0x00, 0x00, 0x00, 0x07});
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

// A musician's click in a window makes it the active window, which takes the keys.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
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
                // The bank list opens with the focus and no bank chosen.
                QTest::mouseClick(select->PBnCom(), Qt::LeftButton);
                QListWidget* banks = select->BNList();
                QVERIFY(banks->hasFocus());
                QCOMPARE(banks->currentRow(), -1);
                QTest::mouseClick(banks->viewport(), Qt::LeftButton, {},
                                  banks->visualItemRect(banks->item(1)).center());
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
    void init() {
        program = std::make_unique<WiredProgram>(folder.path());
        QVERIFY(QTest::qWaitForWindowExposed(program->main));
        program->ShowMainWindowAlone();
        // The combinations are the instrument's too, as after a receive.
        ProgramBankRig& rig = program->rig;
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                rig.state.EditorMemory.CombinationStore[b][n] =
                    rig.instrument.memory.combinations[b][n];
    }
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
        const auto press = [grid, &c] { PressRow(grid, c.row); };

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
        // The mode follows the focus between the editor and the grids; nothing else is sent.
        std::vector<Bytes> sent;
        for (const Bytes& m : program->rig.transport.Sent())
            if (!(m.size() == 7 && GetByte(m, 5) == SysExFunction::ModeChange)) sent.push_back(m);
        QCOMPARE(Lines(sent), QStringList());
        QCOMPARE(c.shown(*program), c.expected);
        if (!c.programSelect) QCOMPARE(grid->currentRow(), c.row);
    }

  private:
    // The case's grid, shown in its mode; the instrument has answered what start-up asked, and
    // plays in the mode.
    QTableWidget* Open(const PressCase& c) {
        AppState& s = program->rig.state;
        s.hooks.ChangeMode(s, c.mode);
        QApplication::processEvents();
        QTableWidget* grid = c.open(*program);
        program->rig.Pump();
        program->rig.InMode(c.mode);
        return grid;
    }

    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
};

QTEST_MAIN(RowPressPicksTest)
#include "row_press_picks_test.moc"
