#pragma once
// A panel of vertical bars, one per step column, as the pattern step editor's pitch, gate,
// velocity and flam panels show them: its title drawn faintly across it, an optional middle line
// for values that grow up and down, and each bar a rectangle the window places. Steps from
// `ActiveCount` on are drawn dimmed, the marked step lighter. The panel reports the mouse; the
// window turns positions into values.
#include <QWidget>
#include <vector>

namespace qorvane {

class StepBars : public QWidget {
    Q_OBJECT
  public:
    StepBars(int count, QWidget* parent = nullptr);

    // Column i starts at first + i * pitch and is `width` wide.
    void SetColumns(int first, int pitch, int width);
    int ColumnLeft(int index) const { return first_ + index * pitch_; }
    int ColumnWidth() const { return width_; }
    int Count() const { return static_cast<int>(bars_.size()); }

    void SetTitle(const QString& title);
    void SetMiddleLine(bool on);
    void SetBar(int index, int top, int height);
    QRect Bar(int index) const;
    void SetActiveCount(int count);
    void SetMarked(int index);

  signals:
    void MousePressed(QPoint position, Qt::MouseButton button);
    void MouseMoved(QPoint position, Qt::MouseButtons buttons);
    void MouseReleased(QPoint position, Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    struct Shape {
        int top = 0;
        int height = 0;
    };
    std::vector<Shape> bars_;
    int first_ = 0, pitch_ = 14, width_ = 12;
    int active_ = 0;
    int marked_ = -1;
    bool middle_ = false;
    QString title_;
};

}  // namespace qorvane
