// Names as the instrument may hold them, with control bytes (a blank kit's sixteen zero bytes, a
// name with 01, 1F, 7F or 85 in it), shown in every place a window shows names: not one of those
// places shows a control character, which every font draws as a box.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "core/ui/key_router.h"
#include "core/ui/main_window.h"
#include "window_tests/window_openings.h"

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
    std::function<void(QWidget*)> then;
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

}  // namespace shown_names_test

class ShownNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        system = std::make_unique<window_tests::WiredProgram>(folder.path());
        main = system->main;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        system->ShowMainWindowAlone();
        // The windows that show names are made at their first use, after this.
        AppState& s = system->rig.state;
        const std::string& name = shown_names_test::ControlName;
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

  private:
    QTemporaryDir folder;
    std::unique_ptr<window_tests::WiredProgram> system;
    Qmain* main = nullptr;
};

QTEST_MAIN(ShownNamesTest)
#include "shown_names_test.moc"
