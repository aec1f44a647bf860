// A window opened from a tool window through the control a musician uses belongs to that window
// and stays above it when the opener is clicked; when the opener closes, it passes to the main
// window and stays above that. Offscreen the owner is read from Qt; on an X11 desktop (the
// desktop stage of scripts/test.sh) also from the X server, with the stacking order the window
// manager keeps after the click.
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "app/app_state.h"
#include "core/ui/main_window.h"
#include "program/program_editor_state.h"
#include "program/program_panel_actions.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"
#include "window_tests/x11_view.h"

using namespace qorvane;
using qorvane::window_tests::ShownWindows;
using qorvane::window_tests::WiredProgram;

// Named, not anonymous: in a build that joins test files, the desktop test's helpers of the
// same names would meet these.
namespace opener_test {

using qorvane::window_tests::x11::X;
using qorvane::window_tests::x11::Id;
using qorvane::window_tests::x11::Property;
using qorvane::window_tests::x11::WindowManagerRunning;
using qorvane::window_tests::x11::StackingPlace;

bool Mapped(const QWidget* window) { return qorvane::window_tests::x11::Mapped(Id(window)); }

// `upper` is above `lower` in the window manager's stacking order.
bool Above(const QWidget* upper, const QWidget* lower) {
    const int low = StackingPlace(Id(lower));
    return low >= 0 && StackingPlace(Id(upper)) > low;
}

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What a click on a window does first: the window manager raises and activates it, and the
// program sees it active.
void Activate(QWidget* window) {
    qorvane::window_tests::x11::ActivateAsAClick(window);
    // (Qt counts a window active while its owner is: the test waits for the window itself.)
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// The window owns `owned`, for Qt and, on X11, for the window manager.
void Owns(QWidget* window, QWidget* owned, const char* what) {
    QVERIFY2(owned->windowHandle(), what);
    QVERIFY2(owned->windowHandle()->transientParent() == window->windowHandle(), what);
    if (!OnX11()) return;
    QTRY_VERIFY2(Mapped(owned), what);
    QTRY_VERIFY2(Property(Id(owned), "WM_TRANSIENT_FOR") == std::vector<uint32_t>{Id(window)},
                 what);
}

QWidget* NewWindow(const std::set<QWidget*>& before, const char* kind) {
    for (QWidget* window : ShownWindows())
        if (!before.count(window) && window->inherits(kind)) return window;
    return nullptr;
}

// An opener, the control in it that opens the window, and a control whose click opens nothing.
struct Row {
    std::function<QWidget*(AppState&)> openOpener;
    const char* control;
    const char* kind;
    std::function<void(QWidget* opener)> clickElsewhere;
};

// The window of `kind` that `open` shows.
QWidget* Opened(AppState& s, const char* kind, const std::function<void(AppState&)>& open) {
    const std::set<QWidget*> before = ShownWindows();
    open(s);
    QApplication::processEvents();
    return NewWindow(before, kind);
}

QWidget* OpenDrumKits(AppState& s) {
    s.program.ProgramOscillatorMode = OscModeDrum;
    s.selection.CurrentDrumKit = 3;  // a user kit: its keys can be edited
    return Opened(s, "qorvane::BANKS_Drm", OpenDrumKitEditor);
}

void ChooseAnotherKey(QWidget* kits) {
    auto* grid = kits->findChild<QTableWidget*>(QStringLiteral("RKGrid"));
    QVERIFY(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, window_tests::CellCentre(grid, 34, 1));
}

void ClickItsCorner(QWidget* window) {
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2));
}

const std::vector<std::pair<const char*, Row>>& Rows() {
    static const std::vector<std::pair<const char*, Row>> rows = {
        {"Drum Voice over Drum Kits",
         {OpenDrumKits, "DrmP1", "qorvane::A_Drm_Voice", ChooseAnotherKey}},
        {"Drum Library over Drum Kits",
         {OpenDrumKits, "mnpFile1", "qorvane::PhanDrm", ChooseAnotherKey}},
        {"Program Select over the Mixer",
         {[](AppState& s) {
              s.hooks.ChangeMode(s, ModeCombinationEdit);
              return Opened(s, "qorvane::Cmb_Mix",
                            [](AppState& a) { a.hooks.ShowCombinationMixerWindow(a); });
          },
          "iInst0", "qorvane::Cmb_PrgSel", ClickItsCorner}},
        {"Pattern Library over Pattern Edit",
         {[](AppState& s) {
              return Opened(s, "qorvane::BANKS_Arp",
                            [](AppState& a) { a.hooks.ShowPatternStepEditor(a); });
          },
          "mnpFile1", "qorvane::PhanArp", ClickItsCorner}},
    };
    return rows;
}

}  // namespace opener_test

class WindowOpenerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        using namespace opener_test;
        if (!OnX11()) return;
        QVERIFY(X());
        QTRY_VERIFY2_WITH_TIMEOUT(WindowManagerRunning(), "no window manager", 10000);
    }

    void init() {
        program = std::make_unique<WiredProgram>(folder.path());
        main = program->main;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        program->ShowMainWindowAlone();
    }
    void cleanup() { program.reset(); }

    void aClickInTheOpenerLeavesTheWindowAboveIt_data() {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < opener_test::Rows().size(); ++i)
            QTest::newRow(opener_test::Rows()[i].first) << int(i);
    }
    void aClickInTheOpenerLeavesTheWindowAboveIt() {
        using namespace opener_test;
        QFETCH(int, row);
        const Row& r = Rows()[size_t(row)].second;
        AppState& s = program->rig.state;
        QWidget* opener = r.openOpener(s);
        QVERIFY(opener);
        QTRY_VERIFY(!OnX11() || Mapped(opener));
        Activate(opener);

        const std::set<QWidget*> before = ShownWindows();
        window_tests::Click(opener->findChild<QWidget*>(QString::fromLatin1(r.control)));
        QApplication::processEvents();
        QWidget* window = NewWindow(before, r.kind);
        QVERIFY(window);
        Owns(opener, window, "opened");
        if (QTest::currentTestFailed()) return;

        Activate(opener);
        r.clickElsewhere(opener);
        QApplication::processEvents();
        QVERIFY(window->isVisible());
        Owns(opener, window, "after a click in the opener");
        if (QTest::currentTestFailed()) return;
        if (OnX11()) {
            QTRY_VERIFY(Above(window, opener));
            const QByteArray shots = qgetenv("QORVANE_SCREENSHOTS");
            if (!shots.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString::fromLatin1(shots) + QStringLiteral("/opener_%1.png").arg(row));
        }

        // The opener closes: the window passes to the main window and stays above it.
        QPointer<QWidget> kept = window;
        opener->close();
        QApplication::processEvents();
        QVERIFY(kept && kept->isVisible());
        Owns(main, kept, "after its opener closed");
        if (QTest::currentTestFailed()) return;
        Activate(main);
        if (OnX11()) QTRY_VERIFY(Above(kept, main));
    }

  private:
    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
    Qmain* main = nullptr;
};

QTEST_MAIN(WindowOpenerTest)
#include "window_opener_test.moc"
