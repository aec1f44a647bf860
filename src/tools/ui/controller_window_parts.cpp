/*
 * Builds the pieces the controller panels share: a stretched background, a channel list and two
 * kinds of label. The list comes filled but with no entry chosen for the stored channel;
 * ShowKeyboardChannel does that, mapping the stored 0..15 onto captions that count from 1.
 */
#include "tools/ui/controller_window_parts.h"

#include <QPainter>
#include <QSignalBlocker>

#include "app/app_state.h"
#include "core/ui/pictures.h"

namespace qorvane {

void PaintControllerBackground(QWidget* window, QPainter& painter, int extraHeight) {
    // Rendered at the first paint and kept for later ones, so a repaint only scales the ready
    // pixmap.
    static const QPixmap picture =
        Pictures::Render(QStringLiteral(":/pictures/controller_background.svg"));
    if (picture.isNull()) return;
    painter.drawPixmap(QRect(0, 0, window->width(), window->height() + extraHeight), picture);
}

QComboBox* MakeChannelList(QWidget* parent, const QString& prefix) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("chan"));
    for (int n = 1; n <= 16; ++n) list->addItem(prefix + QString::number(n));
    return list;
}

void ShowKeyboardChannel(QComboBox* list, const AppState& state) {
    // Without the blocker, handlers connected to the list would take this as a choice by the user.
    const QSignalBlocker quiet(list);
    // The mask keeps the index within the 16 entries: 9 selects the caption ending in 10, and 16
    // wraps to the first.
    list->setCurrentIndex(state.settings.KeyboardChannel & 15);
}

QLabel* MakePanelLabel(const QString& text, QWidget* parent, int pointSize) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #e8ecf2; background: transparent;"));
    return label;
}

QLabel* MakeValueLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(34);
    label->setStyleSheet(QStringLiteral(
        "color: #9ff0a8; background: #101318; border: 1px solid #555c68; border-radius: 2px;"
        "font-family: monospace; padding: 1px 2px;"));
    return label;
}

}  // namespace qorvane
