#pragma once
// Small steps that many window tests take. The window tests of a subsystem are compiled a few
// files at a time into one translation unit, so a helper two test files of a subsystem share
// lives here rather than in each file's own anonymous namespace.
#include <QByteArray>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include "core/core_state.h"
#include "core/shell/start_up.h"
#include "core/ui/main_window.h"
#include "core/ui/splash_window.h"
#include "core/ui/window_shell.h"

namespace qorvane::window_tests {

// Start-up run through to its end as the splash's timer would, at once, with no MIDI set-up
// opening by itself at the first activation: the main window, shown.
inline Qmain* StartToTheMainWindow(CoreState& state, WindowShell& windows) {
    RunStartUp(state);
    state.settings.MidiSetupShownFlag = 1;
    windows.Splash()->StageTimer().stop();
    for (int tick = 0; tick < 8; ++tick) windows.Splash()->Tick();
    return windows.MainWindow();
}

// The offscreen screen of a small laptop, 1366x768, set before the application starts (from a
// test's initMain). The file is this process's own: the other window tests of the subsystem run
// in parallel from the same program.
inline void UseSmallScreen() {
    static QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qorvane-screen-XXXXXX.json"));
    if (file.open()) {
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                       "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toUtf8());
}

// A left click near the top left corner, where every clickable label and panel takes it.
inline void Click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

// The text of a label, or "<none>" for anything else.
inline QString TextOf(QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    return label ? label->text() : QStringLiteral("<none>");
}

// The centre of a grid's cell, scrolled into view.
inline QPoint CellCentre(QTableWidget* grid, int row, int column) {
    grid->scrollToItem(grid->item(row, column));
    return grid->visualItemRect(grid->item(row, column)).center();
}

// One notch of the wheel (`angle` sideways: a tilt) at `at` on `under`, handed in as the window
// system hands it, so that it travels up until a widget takes it.
inline void TurnWheel(QWidget* under, QPoint at, QPoint angle = QPoint(0, -120)) {
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
    QApplication::processEvents();
}

// Saves a picture of the window when QORVANE_SCREENSHOTS names a folder.
inline void Picture(QWidget& window, const char* name) {
    const QByteArray folder = qgetenv("QORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) window.grab().save(QString::fromLatin1(folder) + "/" + name);
}

// A frame's caption shows whole, where the library windows' style sheet puts it: 8 pixels in,
// with 4 pixels of padding either side.
inline bool CaptionShownWhole(const QGroupBox* frame) {
    return QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 16 <= frame->width();
}

// Saves a picture of the window as <name>.png when QORVANE_SCREENSHOTS names a folder.
inline void SaveShot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("QORVANE_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + ".png");
}

}  // namespace qorvane::window_tests
