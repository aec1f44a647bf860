#pragma once
// The editors' slider: a range, a value, a tick-mark count and a tag. Like the instrument
// editors' sliders it raises Change whenever its value changes, by the user or by the program;
// handlers return at once while RefreshInProgress is set, so a refresh never sends.
#include <QSlider>

namespace qorvane {

class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int v) { setMinimum(v); }
    void SetMax(int v) { setMaximum(v); }
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    // Number of tick marks drawn along the slider (one per value for small ranges).
    void SetTickCount(int count);
    int TickCount() const { return tickCount_; }

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

signals:
    // The value changed (by the user or the program).
    void Change(int value);
    // The user is dragging the handle.
    void Scroll(int value);
    // The user took hold of the handle, and let it go.
    void Press();
    void Release(int value);

private:
    int tickCount_ = 0;
    QString tag_;
};

class VSlider : public Slider {
    Q_OBJECT
public:
    explicit VSlider(QWidget* parent = nullptr) : Slider(Qt::Vertical, parent) {}
};

class HSlider : public Slider {
    Q_OBJECT
public:
    explicit HSlider(QWidget* parent = nullptr) : Slider(Qt::Horizontal, parent) {}
};

}  // namespace qorvane
