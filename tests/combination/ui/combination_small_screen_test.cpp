// Combination edit and the windows it opens on a 1366x768 screen, opened through the real wiring:
// the editor keeps its whole size and scrolls in the main window's area rather than squashing
// its texts, each solo switch stays beside its own row, the value list is readable and as tall as
// its entries, the Mixer shows long category names whole and the Combination Library lies
// inside the screen.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "combination/combination_editor_control.h"
#include "combination/ui/banks_cmb.h"
#include "combination/ui/cmb_mix.h"
#include "combination/ui/zodovovu_cmb.h"
#include "combination/ui/zone_panels.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_placement.h"
#include "core/ui/window_shell.h"
#include "library/ui/lib_cmb.h"
#include "support/program_bank_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;

namespace {

// The grid column whose header reads `caption`.
int GridColumn(QTableWidget* grid, const QString& caption) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == caption) return c;
    return -1;
}

// A widget's place in screen coordinates, as the user sees it.
QRect OnScreen(QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

class CombinationSmallScreenTest : public QObject {
    Q_OBJECT
  public:
    static void initMain() { window_tests::UseSmallScreen(); }

  private slots:
    void init() {
        rig = std::make_unique<ProgramBankRig>();
        AppState& s = rig->state;
        s.ProgramFolder = folder.path().toStdString();
        // The longest category name the instrument has, in every timbre's grid row and strip.
        for (auto& name : s.ProgramCategoryNames) name = "Guitar/Plucked  ";
        shell = std::make_unique<WindowShell>(s);
        wiring = std::make_unique<SystemWiring>(s, *shell);
        s.hooks.LoadMainWindow(s);
        s.hooks.ShowMainWindow(s);
        main = shell->MainWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(AvailableArea(main).size(), QSize(1366, 768));
        s.hooks.ChangeMode(s, ModeCombinationEdit);
        banks = main->findChild<BANKS_Cmb*>();
        QVERIFY(banks && banks->isVisible());
        editor = banks->EditCmb();
        QVERIFY(editor->isVisible());
    }
    void cleanup() {
        wiring.reset();
        shell.reset();
        rig.reset();
    }

    void editScrollsRatherThanSquashing() {
        QScrollArea* area = banks->EditScroll();
        // The editor is taller than the room beside the bank grid: it keeps its size and scrolls.
        QVERIFY(editor->height() >= editor->minimumSizeHint().height());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QVERIFY(area->viewport()->height() < editor->height());
        // The effect type, its sends and the pattern names keep their full height.
        const std::pair<const char*, int> texts[] = {
            {"ParV", 32}, {"InsertV", 0}, {"InsertV", 1}, {"ParV", 98}, {"ParV", 108}};
        for (const auto& [name, index] : texts) {
            QWidget* text = editor->Control(name, index);
            QVERIFY2(text->height() >= text->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 %2").arg(name).arg(index)));
        }
        // Scrolled to its foot, the zone panel shows inside the area, above the piano.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QWidget* zones = editor->VelocityZones();
        QVERIFY(OnScreen(area->viewport()).contains(OnScreen(zones)));
        window_tests::SaveShot(main, QStringLiteral("combination_edit_1366x768"));
    }

    // A press beside row 3 lands on switch 3 and solos timbre 3.
    void eachSoloSwitchStaysBesideItsRow() {
        auto* grid = qobject_cast<QTableWidget*>(editor->Control("PrGrid"));
        for (int t = 0; t < 8; ++t) {
            const QRect row = grid->visualItemRect(grid->item(t, 0));
            const QPoint rowCentre = grid->viewport()->mapTo(editor, row.center());
            QWidget* solo = editor->Control("SoloS", t);
            const QPoint beside(solo->mapTo(editor, solo->rect().center()).x(), rowCentre.y());
            QCOMPARE(editor->childAt(beside), solo);
        }
        auto* third = qobject_cast<SwitchImage*>(editor->Control("SoloS", 2));
        QTest::mousePress(third, Qt::LeftButton, {}, third->rect().center());
        for (int t = 0; t < 8; ++t) QCOMPARE(editor->SwitchState("SoloS", t), t == 2 ? 1 : 0);
        QTest::mouseRelease(third, Qt::LeftButton, {}, third->rect().center());
        QCOMPARE(editor->SwitchState("SoloS", 2), 0);
    }

    // The B-msb list: light text on a dark ground, no taller than its sixteen entries.
    void theValueListIsReadableAndAsTallAsItsEntries() {
        auto* grid = qobject_cast<QTableWidget*>(editor->Control("PrGrid"));
        const int column = GridColumn(grid, QStringLiteral("B-msb"));
        QVERIFY(column >= 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          window_tests::CellCentre(grid, 0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          window_tests::CellCentre(grid, 0, column));
        ValueScroller* list = editor->Scroller();
        QTRY_VERIFY(list->view()->isVisible());
        QAbstractItemView* entries = list->view();
        QWidget* popup = entries->window();
        const int rows = entries->sizeHintForRow(0) * list->maxVisibleItems();
        QVERIFY2(popup->height() <= rows + 16, qPrintable(QString::number(popup->height())));
        const QPalette colours = entries->palette();
        const int ground = colours.color(QPalette::Base).lightness();
        const int text = colours.color(QPalette::Text).lightness();
        QVERIFY2(ground < 80 && text - ground > 120,
                 qPrintable(QStringLiteral("%1 on %2").arg(text).arg(ground)));
        window_tests::SaveShot(main, QStringLiteral("combination_value_list_1366x768"));
        list->hidePopup();
    }

    void theMixerShowsLongCategoryNamesWhole() {
        AppState& s = rig->state;
        s.hooks.ShowCombinationMixerWindow(s);
        CombinationEditorControl(s).UpdateCmb_Mixer();
        auto* mixer = qobject_cast<Cmb_Mix*>(shell->Loaded("Cmb_Mix"));
        QVERIFY(mixer && mixer->isVisible());
        QVERIFY(AvailableArea(main).contains(mixer->frameGeometry()));
        for (int t = 0; t < 8; ++t) {
            auto* panel = qobject_cast<QLabel*>(mixer->Control("PartCat", t));
            // In two lines where one is too narrow.
            QCOMPARE(panel->text().remove(QLatin1Char('\n')), QStringLiteral("Guitar/Plucked"));
            QVERIFY2(
                panel->sizeHint().width() <= panel->width() &&
                    panel->sizeHint().height() <= panel->height(),
                qPrintable(
                    QStringLiteral("%1 in %2").arg(panel->sizeHint().width()).arg(panel->width())));
        }
        window_tests::SaveShot(mixer, QStringLiteral("combination_mixer_1366x768"));
    }

    void theLibraryLiesInsideTheScreen() {
        AppState& s = rig->state;
        s.hooks.ShowCombinationLibrary(s);
        auto* library = qobject_cast<Lib_CMB*>(shell->Loaded("Lib_CMB"));
        QVERIFY(library && library->isVisible());
        const QRect area = AvailableArea(main);
        QVERIFY(area.contains(library->frameGeometry()));
        // Every part of it lies in the window, the summary at its right too.
        QVERIFY(library->width() >= library->minimumSizeHint().width());
        for (QWidget* part : library->findChildren<QWidget*>()) {
            if (!part->isVisible() || part->isWindow()) continue;
            QVERIFY2(area.contains(OnScreen(part)), qPrintable(part->objectName()));
        }
        window_tests::SaveShot(library, QStringLiteral("combination_library_1366x768"));
    }

  private:
    QTemporaryDir folder;
    std::unique_ptr<ProgramBankRig> rig;
    std::unique_ptr<WindowShell> shell;
    std::unique_ptr<SystemWiring> wiring;
    Qmain* main = nullptr;
    BANKS_Cmb* banks = nullptr;
    ZodovoVU_Cmb* editor = nullptr;
};

QTEST_MAIN(CombinationSmallScreenTest)
#include "combination_small_screen_test.moc"
