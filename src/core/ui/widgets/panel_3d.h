#pragma once
// A raised panel with a caption that can be clicked like a button; it looks pressed (sunken)
// while the mouse button is down on it.
#include <QLabel>

namespace qorvane {

class Panel3D : public QLabel {
    Q_OBJECT
public:
    explicit Panel3D(const QString& caption = {}, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString tag_;
};

}  // namespace qorvane
