#include "core/ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "core/app_state.h"
#include "core/start_up.h"
#include "core/ui/resources_init.h"

namespace qorvane {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

Qmain::Qmain(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    InitResources();
    setObjectName(QStringLiteral("Qmain"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/qorvane.svg")));
    Load();
}

void Qmain::Load() {
    // Nearly the whole screen; the position is left to the window system, and the placement
    // saved in the settings is not applied.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize size = screen->size();
        resize(size.width() - qRound(240 / kTwipsPerPixel),
               size.height() - qRound(1000 / kTwipsPerPixel));
    } else {
        resize(900, 560);
    }
    if (state_.DuBuildFlag) setWindowTitle(QStringLiteral("DU-Quorvix"));
    // The application title is the caption that stays.
    setWindowTitle(QStringLiteral("DU Sondrel"));
}

void Qmain::StorePlacement() {
    QRect frame = frameGeometry();
    state_.settings.MainWindowTop = frame.top() * kTwipsPerPixel;
    state_.settings.MainWindowLeft = frame.left() * kTwipsPerPixel;
    state_.settings.MainWindowWidth = frame.width() * kTwipsPerPixel;
    state_.settings.MainWindowHeight = frame.height() * kTwipsPerPixel;
}

void Qmain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) MainWindowActivate(state_);
}

void Qmain::closeEvent(QCloseEvent* event) {
    // The exit never cancels; windows closed during it do not start it again.
    RunExit(state_);
    event->accept();
}

}  // namespace qorvane
