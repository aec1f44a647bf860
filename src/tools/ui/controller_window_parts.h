#pragma once
// What the controller panels and the joystick panel share: their dark background picture, the
// channel list that shows and sets the keyboard player's channel, and the labels on it.
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace qorvane {

struct AppState;

// Picture 204 stretched over the window (`extraHeight` more than its height, as the joystick
// panel draws it).
void PaintControllerBackground(QWidget* window, QPainter& painter, int extraHeight = 0);

// The channel list: one entry a channel (`prefix` + 1..16), showing `KeyboardChannel`.
QComboBox* MakeChannelList(QWidget* parent, const QString& prefix);
// Shows `KeyboardChannel` without acting on it.
void ShowKeyboardChannel(QComboBox* list, const AppState& state);

// A light label for the dark background.
QLabel* MakePanelLabel(const QString& text, QWidget* parent, int pointSize = 8);
// A sunken value box for the dark background.
QLabel* MakeValueLabel(const QString& text, QWidget* parent);

}  // namespace qorvane
