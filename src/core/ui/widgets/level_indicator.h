/*
 * Holds a level and its maximum for a bar that repaints on change.
 */
#pragma once
// A vertical level bar (velocity, controller level).
#include <QWidget>

namespace qorvane {

class VIndicator : public QWidget {
    Q_OBJECT
public:
    explicit VIndicator(QWidget* parent = nullptr) : QWidget(parent) {}
    int Value() const { return value_; }
    void SetValue(int v);
    int Max() const { return max_; }
    // A maximum of at least 1 keeps the bar's height calculation from dividing by zero.
    void SetMax(int v) { max_ = qMax(1, v); update(); }
    QSize sizeHint() const override { return {12, 80}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int value_ = 0, max_ = 127;
};

}  // namespace qorvane
