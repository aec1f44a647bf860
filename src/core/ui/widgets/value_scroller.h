#pragma once
// The value chooser `Scroller`: a list of whole numbers that stays hidden until a window opens
// it over a control, with the present value selected; a choice raises Chosen with the number
// and the tag the list was opened with, and the list hides again, as it does when it loses the
// focus.
#include <QComboBox>
#include <vector>

namespace qorvane {

class ValueScroller : public QComboBox {
    Q_OBJECT
  public:
    explicit ValueScroller(QWidget* parent = nullptr);

    // Fills the list, selects entry `selected` (none when outside), lays the list over `place`
    // (in the parent's coordinates), shows it and, with `dropDown`, opens its entries.
    void Open(const std::vector<int>& entries, int selected, const QString& tag,
              const QRect& place, bool dropDown = true);
    QString Tag() const { return tag_; }

  signals:
    void Chosen(int value, const QString& tag);

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QString tag_;
};

}  // namespace qorvane
