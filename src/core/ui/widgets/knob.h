#pragma once
// A rotary knob: drag up or down, turn the wheel or use the arrow keys. Same properties and
// events as the slider.
#include <QWidget>

namespace qorvane {

class Knob : public QWidget {
    Q_OBJECT
public:
    explicit Knob(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);
    void SetMax(int v);
    int Value() const { return value_; }
    void SetValue(int v);
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    QSize sizeHint() const override { return {44, 44}; }
    QSize minimumSizeHint() const override { return {28, 28}; }

signals:
    void Change(int value);
    void Scroll(int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetFromUser(int v);

    int min_ = 0, max_ = 127, value_ = 0;
    int dragStartY_ = 0, dragStartValue_ = 0;
    QString tag_;
};

}  // namespace qorvane
