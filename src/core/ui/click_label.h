#pragma once
// A label that can be clicked: value captions that cycle their slider or open a menu, names
// that open a window. Pressed and Released let a window draw a pressed look over it.
#include <QLabel>

namespace qorvane {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

  signals:
    void Pressed();
    void Released();
    // Released over the label after a press on it.
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool down_ = false;
    QString tag_;
};

}  // namespace qorvane
