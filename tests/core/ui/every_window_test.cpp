// Every window the program has, opened through its real hook on a 1366x768 screen: each opens
// wholly inside the screen's available area, owned by the main window or by its opener, and each
// shortcut its menus show runs that entry, and no entry of another window, when pressed there,
// whatever control has the focus.
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <set>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/model/initial_records.h"
#include "core/ui/key_router.h"
#include "core/ui/main_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/window_placement.h"
#include "core/ui/window_shell.h"
#include "program/program_editor_state.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/combination_send_rig.h"
#include "support/program_bank_rig.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
// Named one by one: in a build that joins test files, a whole namespace brought in here would
// meet the other files' helpers of the same names.
using qorvane::window_tests::AddOpeningRows;
using qorvane::window_tests::HeldModeWindow;
using qorvane::window_tests::Opening;
using qorvane::window_tests::Openings;
using qorvane::window_tests::ShownWindows;
using qorvane::window_tests::WiredProgram;

namespace {

bool OwnedByMain(QWidget* window, Qmain& main) {
    for (QWindow* owner = window->windowHandle(); owner != nullptr;
         owner = owner->transientParent())
        if (owner == main.windowHandle()) return true;
    return false;
}

// The entries of the window's own menus that show a shortcut.
void EntriesShowingKeys(const QList<QAction*>& entries, QList<QAction*>& found) {
    for (QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible()) continue;
        if (entry->menu()) {
            EntriesShowingKeys(entry->menu()->actions(), found);
        } else if (entry->text().contains(QLatin1Char('\t')) || !entry->shortcut().isEmpty()) {
            found << entry;
        }
    }
}

QList<QAction*> EntriesShowingKeys(QWidget* window) {
    QList<QAction*> found;
    for (QWidget* menus : WindowMenus(window)) EntriesShowingKeys(menus->actions(), found);
    return found;
}

QKeyCombination ShownKey(const QAction& entry) {
    if (!entry.shortcut().isEmpty()) return entry.shortcut()[0];
    const QString text = entry.text().section(QLatin1Char('\t'), 1).trimmed();
    const QKeySequence key(text, QKeySequence::PortableText);
    return key.isEmpty() ? QKeyCombination() : key[0];
}

// The controls a key may be pressed in: the window itself and the first shown, enabled control of
// each kind that takes the focus.
std::vector<QWidget*> Targets(QWidget* window) {
    std::vector<QWidget*> targets{window};
    std::set<QByteArray> kinds;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible() ||
            !control->isEnabled() || control->focusProxy() || KeyWindow(control) != window)
            continue;
        if (kinds.insert(control->metaObject()->className()).second) targets.push_back(control);
    }
    return targets;
}

// A text box keeps the keys it edits with.
bool KeepsKey(QWidget* control, QKeyCombination key) {
    const bool textBox = qobject_cast<QLineEdit*>(control) ||
                         qobject_cast<QAbstractSpinBox*>(control) ||
                         qobject_cast<QTextEdit*>(control) ||
                         qobject_cast<QPlainTextEdit*>(control) ||
                         (qobject_cast<QComboBox*>(control) &&
                          static_cast<QComboBox*>(control)->isEditable());
    if (!textBox) return false;
    const QKeyEvent pressed(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete})
        if (pressed.matches(edit)) return true;
    return false;
}

}  // namespace

class EveryWindowTest : public QObject {
    Q_OBJECT
  public:
    static void initMain() { window_tests::UseSmallScreen(); }

  private slots:
    void init() {
        program = std::make_unique<WiredProgram>(folder.path());
        main = program->main;
        QVERIFY(QTest::qWaitForWindowActive(main));
        program->ShowMainWindowAlone();
    }
    void cleanup() { program.reset(); }

    void everyWindowOpensOnScreenOwnedAndAnswersItsMenuKeys_data() {
        AddOpeningRows();
    }
    void everyWindowOpensOnScreenOwnedAndAnswersItsMenuKeys() {
        QFETCH(int, row);
        const Opening& opening = Openings()[size_t(row)];
        AppState& s = program->rig.state;
        const QRect area = AvailableArea(main);
        QCOMPARE(area.size(), QSize(1366, 768));
        // A window without a hook of its own is opened by its opener, shown first.
        QWidget* opener = opening.open ? main : program->OpenerOf(opening);
        QVERIFY2(opener, opening.window);
        const std::set<QWidget*> before = ShownWindows();

        if (opening.modal) {
            // A modal window is looked at while it waits for its answer.
            bool looked = false;
            QTimer::singleShot(0, [&] {
                program->looking = true;
                QWidget* window = QApplication::activeModalWidget();
                QVERIFY(window);
                QVERIFY2(area.contains(window->frameGeometry()), opening.window);
                QVERIFY2(OwnedByMain(window, *main), opening.window);
                looked = true;
                program->looking = false;
                window->close();
            });
            opening.open(s);
            QVERIFY(looked);
            return;
        }
        if (opening.open)
            opening.open(s);
        else
            opening.act(opener);
        QApplication::processEvents();

        std::vector<QWidget*> opened;
        for (QWidget* window : ShownWindows())
            if (!before.count(window)) opened.push_back(window);
        if (QWidget* held = HeldModeWindow(main)) {
            // A mode window fills the main window's area: the toolbar above and the piano below
            // stay in view, and the main window stays on the screen around it.
            QVERIFY(area.contains(main->frameGeometry()));
            QVERIFY(main->Piano()->isVisible());
            // (A mode window larger than the area scrolls in it: what is seen of it counts.)
            const QRect seen = held->visibleRegion().boundingRect();
            const QRect inMain(held->mapTo(main, seen.topLeft()), seen.size());
            QVERIFY(inMain.bottom() < main->Piano()->mapTo(main, QPoint(0, 0)).y());
            QVERIFY(main->findChild<QToolBar*>()->isVisible());
            opened.push_back(held);
        }
        QVERIFY2(!opened.empty(), opening.window);

        for (QWidget* window : opened) {
            const QByteArray name =
                QByteArray(opening.window) + " / " + window->metaObject()->className();
            if (window->isWindow()) {
                QVERIFY2(area.contains(window->frameGeometry()), name.constData());
                QVERIFY2(OwnedByMain(window, *main), name.constData());
            }
            window->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window->window()));
            CheckMenuKeys(window, name);
            if (QTest::currentTestFailed()) return;
        }
    }

  private:
    // Each shortcut a menu of the window shows, pressed with the window itself and with one
    // control of each kind in it holding the focus, runs that entry (nothing while it is
    // disabled) and no other entry. In a mode window held inside the main window the main
    // window's keys act too, where the mode window shows no entry of its own for them, and the
    // mode window's keys act in the main window around it.
    void CheckMenuKeys(QWidget* window, const QByteArray& name) {
        const bool held = !window->isWindow();
        const QList<QAction*> ownEntries = EntriesShowingKeys(window);
        QList<QAction*> entries = ownEntries;
        QList<QAction*> allEntries = ownEntries;
        std::vector<QWidget*> targets = Targets(window);
        std::set<int> shown;
        for (QAction* entry : ownEntries) shown.insert(ShownKey(*entry).toCombined());
        for (QAction* entry : EntriesShowingKeys(main)) {
            if (window == main) break;
            allEntries << entry;
            if (held && !shown.count(ShownKey(*entry).toCombined())) entries << entry;
        }
        if (held) {
            // The main window around it: itself and a control of its own.
            targets.push_back(main->Piano()->MidS());
            targets.push_back(main);
        }
        // The entries are watched, not run: what each does is its own window's test.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QAction* entry : allEntries) {
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            spies.push_back(std::make_unique<QSignalSpy>(entry, &QAction::triggered));
        }
        QStringList failures;
        for (QWidget* target : targets) {
            for (QAction* entry : entries) {
                const QKeyCombination key = ShownKey(*entry);
                QVERIFY2(key.key() != Qt::Key_unknown && key.key() != 0,
                         (name + " " + entry->text().toUtf8()).constData());
                if (!target->isVisible()) continue;
                if (target != target->window()) target->setFocus();
                QTest::keyClick(target, key.key(), key.keyboardModifiers());
                const bool expected = entry->isEnabled() && !KeepsKey(target, key);
                for (qsizetype i = 0; i < allEntries.size(); ++i) {
                    const int want = allEntries[i] == entry && expected ? 1 : 0;
                    if (spies[size_t(i)]->count() != want)
                        failures << QStringLiteral("%1 in %2: %3 ran %4 times")
                                        .arg(QKeySequence(key).toString(),
                                             target->metaObject()->className() +
                                                 (":" + target->objectName()),
                                             allEntries[i]->text())
                                        .arg(spies[size_t(i)]->count());
                    spies[size_t(i)]->clear();
                }
            }
        }
        QVERIFY2(failures.isEmpty(), (name + "\n" + failures.join("\n").toUtf8()).constData());
    }

    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
    Qmain* main = nullptr;
};

QTEST_MAIN(EveryWindowTest)
#include "every_window_test.moc"
