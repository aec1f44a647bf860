// Names as the instrument may hold them, shown in every place a window shows names at 1366x768.
// With control bytes (a blank kit's sixteen zero bytes, a name with 01, 1F, 7F or 85 in it): not
// one of those places shows a control character, which every font draws as a box. Of sixteen of
// the widest glyphs, program, combination and category names alike: every grid column, list and
// box that shows them is wide (and high) enough for the whole name in its own font.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "combination/combination_editor_control.h"
#include "core/global/global_settings.h"
#include "core/model/initial_records.h"
#include "core/ui/key_router.h"
#include "core/ui/main_window.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;

namespace shown_names_test {

// Sixteen bytes as a bank may bring them: readable letters between control bytes of both halves.
const std::string ControlName = std::string(
    "\x01"
    "Pad"
    "\x00"
    "\x1F"
    "\x7F"
    "\x85"
    " Warm Str",
    16);

bool IsControl(QChar c) {
    const char16_t u = c.unicode();
    // Tabs part menu captions from their keys and line feeds part lines: both are the windows'.
    if (u == u'\t' || u == u'\n') return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// What the texts of the windows looked at hold: texts with a control character, and whether the
// readable part of a name was among them at all (else the place showed no name to look at).
struct Scan {
    QStringList controls;
    bool nameSeen = false;
};

void Look(const QString& text, const QString& where, Scan& found) {
    if (text.contains(QStringLiteral("Pad"))) found.nameSeen = true;
    for (QChar c : text)
        if (IsControl(c)) {
            found.controls << where + QStringLiteral(": ") + text;
            return;
        }
}

// Every text the window shows or keeps for showing: captions, titles, menu entries, cells.
void Look(QWidget* window, Scan& found) {
    const QString name = QString::fromLatin1(window->metaObject()->className());
    Look(window->windowTitle(), name, found);
    for (QLabel* label : window->findChildren<QLabel*>()) Look(label->text(), name, found);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        Look(button->text(), name, found);
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) Look(box->title(), name, found);
    for (QAction* entry : window->findChildren<QAction*>()) Look(entry->text(), name, found);
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        Look(box->toPlainText(), name, found);
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model) continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                Look(model->data(model->index(r, c)).toString(), name, found);
        for (int c = 0; c < model->columnCount(); ++c)
            Look(model->headerData(c, Qt::Horizontal).toString(), name, found);
    }
}

void Click(QWidget* window, const char* control) {
    for (QWidget* widget : window->findChildren<QWidget*>(QString::fromLatin1(control)))
        if (widget->isVisible()) {
            QTest::mouseClick(widget, Qt::LeftButton);
            return;
        }
}

// Chooses entry `row` of the visible list named `list`.
void Choose(QWidget* window, const char* list, int row) {
    for (auto* widget : window->findChildren<QListWidget*>(QString::fromLatin1(list)))
        if (widget->isVisible() && row < widget->count()) {
            emit widget->itemClicked(widget->item(row));
            return;
        }
}

struct Place {
    const char* name;
    std::function<void(AppState&)> open;
    // What a musician does next in the window for the names to show (a list opened).
    std::function<void(QWidget*)> then{};
    bool modal = false;
    // False where the names are the blank kits' zero bytes, with no letters to find.
    bool lettered = true;
};

// Runs the first entry of the window's menu `menu` ("&Programs").
void RunFirstEntry(QWidget* window, const char* menu) {
    for (QMenu* found : window->findChildren<QMenu*>())
        if (found->title() == QString::fromLatin1(menu) && !found->actions().isEmpty()) {
            found->actions().first()->trigger();
            return;
        }
}

std::function<void(AppState&)> InMode(int mode, std::function<void(CoreState&)> Hooks::*hook) {
    return [mode, hook](AppState& s) {
        s.hooks.ChangeMode(s, mode);
        (s.hooks.*hook)(s);
    };
}

const std::vector<Place>& Places() {
    static const std::vector<Place> places = {
        {"Program play grids", [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramPlay); }},
        {"Program bank and category list",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramEdit); },
         [](QWidget* w) {
             Click(w, "PBnCom");
             Choose(w, "BNList", 5 + 1 + 2);  // a category
         }},
        {"Combination timbre grid",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeCombinationEdit); }},
        {"Combination flow", InMode(ModeCombinationEdit, &Hooks::ShowCombinationFlowWindow)},
        {"Combination mixer", InMode(ModeCombinationEdit, &Hooks::ShowCombinationMixerWindow)},
        {"Program select", InMode(ModeCombinationEdit, &Hooks::ShowCombinationProgramSelect)},
        {"Sequencer grid", [](AppState& s) { s.hooks.ChangeMode(s, ModeSequencer); }},
        {"Sequencer flow", InMode(ModeSequencer, &Hooks::ShowSequencerFlowWindow)},
        {"Sequencer mixer", InMode(ModeSequencer, &Hooks::ShowSequencerMixerWindow)},
        {"Program library bank list", [](AppState& s) { s.hooks.ShowProgramLibrary(s); },
         [](QWidget* w) {
             Click(w, "PBnCom");
             Choose(w, "BNList", 1);
         }},
        {"Combination library", [](AppState& s) { s.hooks.ShowCombinationLibrary(s); },
         [](QWidget* w) {
             Click(w, "PBnCom");
             Choose(w, "BNList", 0);
         }},
        {"Effect library", [](AppState& s) { s.hooks.ShowEffectLibrary(s); },
         [](QWidget* w) { Click(w, "BnCom_0"); }},
        {"Drum kits", [](AppState& s) { s.hooks.ShowDrumKitWindow(s); }, {}, false, false},
        {"Genetics", [](AppState& s) { s.hooks.ShowGenetics(s); }},
        {"Patch View", [](AppState& s) { s.hooks.ShowPatchView(s); },
         [](QWidget* w) { RunFirstEntry(w, "&Programs"); }},
        {"Global settings", [](AppState& s) { s.hooks.ShowGlobalSettings(s); }},
        {"Write", InMode(ModeProgramEdit, &Hooks::ShowWriteWindow), {}, true},
    };
    return places;
}

// Sixteen of the widest glyphs a name can hold, in the application's font.
std::string WidestName() {
    const QFontMetricsF metrics(QApplication::font());
    char widest = 'W';
    for (char c = 0x20; c < 0x7F; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) >
            metrics.horizontalAdvance(QLatin1Char(widest)))
            widest = c;
    return std::string(16, widest);
}

// The places of one window that show names: grids (their name columns), lists and boxes, found
// by the start of their object names among the shown widgets.
struct Shows {
    const char* objects;
    std::vector<int> columns;  // a grid's name columns; none for a list or a box
};

struct NamePlace {
    const char* name;
    std::function<void(AppState&)> open;
    std::function<void(QWidget*)> then{};
    std::vector<Shows> shows;
};

// A combination whose eight timbres play programs carried with it, all named `name`, for the
// Arranger to show.
Bytes ArrangerBundle(const std::string& name) {
    Bytes record = MakeInitialCombination();
    PutSpan(record, 1, name);
    Bytes bundle = record;
    for (int t = 0; t < 8; ++t) {
        Bytes program = MakeInitialProgram();
        PutSpan(program, 1, name);
        bundle += MakeBundleBlock(t, program);
    }
    return bundle;
}

const std::vector<NamePlace>& NamePlaces() {
    const auto category = [](QWidget* w) {
        Click(w, "PBnCom");
        Choose(w, "BNList", 5 + 1 + 2);
    };
    static const std::vector<NamePlace> places = {
        {"Program play grids",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramPlay); },
         // A row entered: its name shows in bold.
         [](QWidget* w) {
             if (auto* grid = w->findChild<QTableWidget*>(QStringLiteral("PrGrid1")))
                 grid->setCurrentCell(5, 1);
         },
         {{"PrGrid", {1}}}},
        {"Program edit grid and boxes",
         [](AppState& s) {
             s.hooks.ChangeMode(s, ModeProgramEdit);
             s.hooks.ShowCurrentProgramName(s, WidestName());
         },
         {},
         {{"PrGrid", {1}}, {"CurSndT", {}}, {"Cat", {}}}},
        {"Program category view and bank list",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramEdit); },
         category,
         {{"CatGrid", {1, 2}}}},
        {"Program bank list",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeProgramEdit); },
         [](QWidget* w) { Click(w, "PBnCom"); },
         {{"BNList", {}}}},
        {"Combination timbre grid",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeCombinationEdit); },
         {},
         {{"PrGrid", {3, 4}}, {"PartLab3", {}}, {"PartLab4", {}}}},
        {"Sequencer timbre grid",
         [](AppState& s) { s.hooks.ChangeMode(s, ModeSequencer); },
         {},
         {{"PrGrid", {3, 4}}}},
        {"Combination mixer",
         [](AppState& s) {
             InMode(ModeCombinationEdit, &Hooks::ShowCombinationMixerWindow)(s);
             CombinationEditorControl(s).UpdateCmb_Mixer();
         },
         {},
         {{"PartCat", {}}, {"iInst", {}}}},
        {"Sequencer mixer",
         InMode(ModeSequencer, &Hooks::ShowSequencerMixerWindow),
         {},
         {{"PartCat", {}}, {"iInst", {}}}},
        {"Combination flow",
         [](AppState& s) {
             InMode(ModeCombinationEdit, &Hooks::ShowCombinationFlowWindow)(s);
             CombinationEditorControl(s).UpdateCMBFlow();
         },
         {},
         {{"iInst", {}}}},
        {"Program select",
         InMode(ModeCombinationEdit, &Hooks::ShowCombinationProgramSelect),
         {},
         {{"CatGrid", {1, 2}}}},
        {"Arranger",
         [](AppState& s) { s.hooks.ShowCombinationArranger(s, ArrangerBundle(WidestName())); },
         {},
         {{"CmbPname", {}}, {"CMBLab_", {}}, {"CHProgram_", {}}}},
        {"Program library",
         [](AppState& s) { s.hooks.ShowProgramLibrary(s); },
         [](QWidget* w) { Click(w, "PBnCom"); },
         {{"PrGrid", {1, 2}}, {"BNList", {}}, {"CatN", {}}}},
        {"Combination library",
         [](AppState& s) { s.hooks.ShowCombinationLibrary(s); },
         [](QWidget* w) { Click(w, "PBnCom"); },
         {{"PrGrid", {1, 2}}, {"BNList", {}}, {"CatN", {}}}},
        {"Global category names",
         [](AppState& s) { s.hooks.ShowGlobalSettings(s); },
         {},
         {{"PrGrid", {1}}, {"CmGrid", {1}}}},
        {"Genetics parents", [](AppState& s) { s.hooks.ShowGenetics(s); }, {}, {{"PrList_", {}}}},
        {"Bank Manager",
         [](AppState& s) {
             // The category names the document's global data bring.
             Bytes& global = s.EditorMemory.GlobalRecord;
             global.resize(
                 std::max(global.size(), size_t(GlobalByte::CombinationCategoryNames + 16 * 16)));
             for (long c = 0; c < 16; ++c)
                 for (long from :
                      {GlobalByte::ProgramCategoryNames, GlobalByte::CombinationCategoryNames})
                     PutSpan(global, from + 16 * c, WidestName());
             s.hooks.ShowBankManager(s, 1);
         },
         [](QWidget* w) {
             if (QAction* take = window_tests::EntryAt(w, "File/Load All User Banks Data"))
                 take->trigger();
         },
         // The banks' names and categories, and the category names.
         {{"TRMGrid_0", {1, 2}}, {"TRMGrid_1", {1, 2}}, {"TRMGrid_4", {1}}}},
        {"Arpeggiator patterns",
         [](AppState& s) {
             for (size_t p = 5; p < s.EditorMemory.PatternStore.size(); ++p) {
                 Bytes pattern = MakeInitialPattern();
                 PutSpan(pattern, 1, WidestName());
                 s.EditorMemory.PatternStore[p] = pattern;
             }
             s.hooks.ChangeMode(s, ModeProgramEdit);
             s.hooks.ShowArpeggiatorWindow(s);
         },
         {},
         {{"PtList", {}}}},
    };
    return places;
}

// The widget is one of `objects`: that name, or it with a number after it.
bool OneOf(const QWidget* widget, const char* objects) {
    const QString name = widget->objectName();
    const QLatin1String start(objects);
    if (!name.startsWith(start)) return false;
    for (QChar c : name.mid(start.size()))
        if (!c.isDigit()) return false;
    return true;
}

// Measures one shown widget against the whole name `name`: a grid column or list is as wide as
// its cells' own size for their texts, and a box as large as its text. Counts the cells and
// boxes that held the name; names each that cuts it.
void Measure(QWidget* widget, const Shows& shows, const QString& name, int& held,
             QStringList& cut) {
    const QString where = widget->window()->objectName() + QLatin1Char('/') + widget->objectName();
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        const QAbstractItemModel* model = view->model();
        const std::vector<int> columns =
            shows.columns.empty() ? std::vector<int>{0} : shows.columns;
        for (int c : columns) {
            int rows = 0;
            for (int r = 0; model && r < model->rowCount(); ++r)
                if (model->data(model->index(r, c)).toString().contains(name)) ++rows;
            if (rows == 0) continue;
            held += rows;
            auto* grid = qobject_cast<QTableView*>(view);
            const int width = grid ? grid->columnWidth(c) : view->viewport()->width();
            const int needed = view->sizeHintForColumn(c);
            if (needed > width)
                cut << QStringLiteral("%1 column %2: %3 of %4 pixels")
                           .arg(where)
                           .arg(c)
                           .arg(width)
                           .arg(needed);
        }
        return;
    }
    auto* box = qobject_cast<QLabel*>(widget);
    if (!box || !QString(box->text()).remove(QLatin1Char('\n')).contains(name)) return;
    ++held;
    const QSize needed = box->sizeHint();
    if (needed.width() > box->width() || needed.height() > box->height())
        cut << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6")
                   .arg(where, box->text())
                   .arg(box->width())
                   .arg(box->height())
                   .arg(needed.width())
                   .arg(needed.height());
}

}  // namespace shown_names_test

class ShownNamesTest : public QObject {
    Q_OBJECT
  public:
    static void initMain() { window_tests::UseSmallScreen(); }

  private slots:
    void init() {
        system = std::make_unique<window_tests::WiredProgram>(folder.path());
        main = system->main;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        system->ShowMainWindowAlone();
        // The windows that show names are made at their first use, after this.
        AppState& s = system->rig.state;
        const std::string name =
            QTest::currentTestFunction() == QByteArray("everyPlaceShowsAWholeName")
                ? shown_names_test::WidestName()
                : shown_names_test::ControlName;
        auto& memory = s.EditorMemory;
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) PutSpan(memory.ProgramStore[b][n], 1, name);
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n) {
                memory.CombinationStore[b][n] = MakeInitialCombination();
                PutSpan(memory.CombinationStore[b][n], 1, name);
            }
        // Blank kits: a name of sixteen zero bytes.
        for (Bytes& kit : memory.DrumKitStore) kit = MakeBlankDrumKit();
        for (int c = 0; c < 16; ++c) {
            s.ProgramCategoryNames[c] = name;
            s.CombinationCategoryNames[c] = name;
        }
        PutSpan(memory.CurrentProgramRecord, 1, name);
    }
    void cleanup() { system.reset(); }

    void noPlaceShowsAControlCharacterOfAName_data() {
        QTest::addColumn<int>("row");
        for (size_t row = 0; row < shown_names_test::Places().size(); ++row)
            QTest::newRow(shown_names_test::Places()[row].name) << int(row);
    }
    void noPlaceShowsAControlCharacterOfAName() {
        QFETCH(int, row);
        const shown_names_test::Place& place = shown_names_test::Places()[size_t(row)];
        AppState& s = system->rig.state;
        shown_names_test::Scan found;
        if (place.modal) {
            QTimer::singleShot(0, [&] {
                system->looking = true;
                QWidget* window = QApplication::activeModalWidget();
                QVERIFY(window);
                shown_names_test::Look(window, found);
                system->looking = false;
                window->close();
            });
            place.open(s);
        } else {
            place.open(s);
            QApplication::processEvents();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible() || window == main) continue;
                if (place.then) place.then(window);
                shown_names_test::Look(window, found);
            }
            // The mode windows live inside the main window's area.
            for (QWidget* held : main->findChildren<QWidget*>())
                if (!held->isWindow() && held->isVisible() && KeyWindow(held) == held) {
                    if (place.then) place.then(held);
                    shown_names_test::Look(held, found);
                }
        }
        QVERIFY2(found.nameSeen || !place.lettered, "no name reached the place");
        QVERIFY2(found.controls.isEmpty(),
                 qPrintable(found.controls.mid(0, 5).join(QLatin1Char('\n'))));
    }

    void everyPlaceShowsAWholeName_data() {
        QTest::addColumn<int>("row");
        for (size_t row = 0; row < shown_names_test::NamePlaces().size(); ++row)
            QTest::newRow(shown_names_test::NamePlaces()[row].name) << int(row);
    }
    void everyPlaceShowsAWholeName() {
        QFETCH(int, row);
        const shown_names_test::NamePlace& place = shown_names_test::NamePlaces()[size_t(row)];
        place.open(system->rig.state);
        QApplication::processEvents();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* window : window_tests::ShownWindows()) {
            if (place.then && window != main) place.then(window);
            // On a desktop the window manager frames and places the window a moment later.
            QTRY_VERIFY2_WITH_TIMEOUT(
                screen.contains(window->frameGeometry()),
                qPrintable(window->objectName() + QStringLiteral(" leaves the screen")), 2000);
        }
        if (place.then)
            for (QWidget* held : main->findChildren<QWidget*>())
                if (!held->isWindow() && held->isVisible() && KeyWindow(held) == held)
                    place.then(held);
        QApplication::processEvents();
        const QString name = QString::fromStdString(shown_names_test::WidestName());
        QStringList cut;
        for (const shown_names_test::Shows& shows : place.shows) {
            int held = 0;
            for (QWidget* widget : QApplication::allWidgets())
                if (widget->isVisible() && shown_names_test::OneOf(widget, shows.objects))
                    shown_names_test::Measure(widget, shows, name, held, cut);
            QVERIFY2(held > 0,
                     qPrintable(QStringLiteral("no name reached ") + QLatin1String(shows.objects)));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 8).join(QLatin1Char('\n'))));
        for (QWidget* window : window_tests::ShownWindows())
            window_tests::SaveShot(
                window,
                QStringLiteral("names %1 %2").arg(QLatin1String(place.name), window->objectName()));
    }

  private:
    QTemporaryDir folder;
    std::unique_ptr<window_tests::WiredProgram> system;
    Qmain* main = nullptr;
};

QTEST_MAIN(ShownNamesTest)
#include "shown_names_test.moc"
