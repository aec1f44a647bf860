/*
 * Sizes, places and fills the small transfer windows from engine values.
 */
#include "core/ui/transfer_window_helpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/link/bulk_transfer_state.h"

namespace qorvane {

void CentreOnScreen(QWidget* window) {
    QWidget* owner = window->parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The size must be settled first, because the move is worked out from the window's own rect.
    window->adjustSize();
    QRect area = screen->availableGeometry();
    window->move(area.center() - window->rect().center());
}

void ShowProgress(QProgressBar* bar, const ProgressState& progress) {
    // Qt draws a 0..0 range as a busy bar, so Max 0 becomes 0..1, empty at Value 0.
    int max = std::max(progress.Max, 1);
    bar->setRange(0, max);
    bar->setValue(std::clamp(progress.Value, 0, max));
}

bool IsCloseKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

QString StatusCaption(const std::string& text) {
    // Only trailing blanks go: "Done  " gives "Done", and an all-blank text gives an empty
    // caption.
    size_t end = text.find_last_not_of(' ');
    return QString::fromStdString(end == std::string::npos ? std::string()
                                                           : text.substr(0, end + 1));
}

}  // namespace qorvane
