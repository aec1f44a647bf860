/*
 * Paints a picture with text labels and a logo over it, and carries start-up forward while it is
 * on screen. Each timeout runs `Tick`, which lets `SplashTimerTick` do its work with the window's
 * own `counter_`; once that returns true, the main window is shown through a hook and the splash
 * closes. The constructor starts the timer, but ticks arrive only while an event loop runs.
 */
#include "core/ui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "core/core_state.h"
#include "core/shell/start_up.h"
#include "core/shell/version.h"
#include "core/ui/pictures.h"

namespace qorvane {

namespace {

constexpr int kTwipsPerPixel = 15;

QLabel* MakeText(const QString& text, const QString& name, int pointSize, bool bold,
                 const QString& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    // The transparent background lets the picture drawn by `paintEvent` show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return label;
}

}  // namespace

intr::intr(CoreState& state, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state) {
    setObjectName(QStringLiteral("intr"));
    setWindowTitle(QStringLiteral("DU Sondrel"));
    // 8460 / 15 = 564 and 4245 / 15 = 283 pixels; the positions below are plain pixels within that
    // area.
    const int width = 8460 / kTwipsPerPixel;
    const int height = 4245 / kTwipsPerPixel;
    setFixedSize(width, height);

    // 1. The legal notice at the bottom, not bold.
    Label1 = MakeText(QString::fromUtf8(LegalNotice), QStringLiteral("Label1"), 8, false,
                      QStringLiteral("#aeb7c3"), this);
    Label1->setGeometry(28, 204, width - 56, 20);
    // 2. The background picture, stretched over the whole window.
    background_ =
        Pictures::Render(QStringLiteral(":/pictures/splash_background.svg"), QSize(width, height));
    // 3. The model.
    ModelLabel = MakeText(QString::fromStdString(state_.model.ModelName),
                          QStringLiteral("ModelLabel"), 26, true, QStringLiteral("#f4f6f8"), this);
    ModelLabel->setGeometry(214, 52, width - 230, 48);
    auto* title = MakeText(QStringLiteral("DU Sondrel"), QStringLiteral("TitleLabel"), 12, false,
                           QStringLiteral("#3cc6c0"), this);
    title->setGeometry(216, 100, width - 230, 24);
    // 4. The logo of the variant.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(
        Pictures::Render(QStringLiteral(":/pictures/logo_zodovo_vu.svg"), QSize(180, 72)));
    Image1->setGeometry(20, 40, 180, 72);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Pictures::Render(QStringLiteral(":/pictures/logo_du.svg"), QSize(160, 96)));
    Image2->setGeometry(32, 34, 160, 96);
    // Both logos are made, and the flag, read once here, decides which is seen; changing it later
    // does not swap them.
    Image1->setVisible(!state_.DuBuildFlag);
    Image2->setVisible(state_.DuBuildFlag);
    // 5. The version.
    VersionLabel = MakeText(QString::fromStdString(VersionText()), QStringLiteral("VersionLabel"),
                            10, false, QStringLiteral("#f0a23b"), this);
    VersionLabel->setGeometry(216, 128, width - 230, 22);
    // 6. The stage timer.
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &intr::Tick);
    timer_.start();
}

void intr::Tick() {
    // A stage may show a message box, whose event loop would run the next stages (and close the
    // splash under the box) while it waits: the timer rests until the stage is done.
    const bool running = timer_.isActive();
    // `running` is taken before the stop, so a timer that was already stopped, with the ticks
    // driven by hand, is not started again here. After the last stage the timer stays stopped.
    timer_.stop();
    if (!SplashTimerTick(state_, counter_)) {
        if (running) timer_.start();
        return;
    }
    Hooks::Call(state_.hooks.ShowMainWindow, state_);
    close();
}

void intr::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawing into `rect()` fits the picture to the window whatever its pixel density.
    painter.drawPixmap(rect(), background_);
}

void intr::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centres the frame in the part of the primary screen that the desktop leaves free; with no
    // screen the window is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace qorvane
