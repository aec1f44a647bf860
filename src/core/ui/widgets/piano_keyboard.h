#pragma once
// The 128 keys of the virtual piano, one per MIDI note (the piano keys `PianoG` 0..127), drawn
// from the shared white and black key pictures. A key whose note sounds gets a border. The keys
// drag themselves: pressing the left button on a key starts a drag, and every key the pointer
// enters while the button is held is dragged over. A keyboard may show a part of the notes (the
// drum editor's 88 keys), given once when it is made; it should begin and end on white keys.
#include <QPixmap>
#include <QWidget>
#include <bitset>
#include <vector>

namespace qorvane {

class PianoKeyboard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int KeyCount = 128;

    explicit PianoKeyboard(QWidget* parent = nullptr);

    // The notes drawn, from `lowest` to `highest` (0..127 unless set).
    void SetNoteRange(int lowest, int highest);
    int LowestNote() const { return lowest_; }
    int HighestNote() const { return highest_; }

    void SetKeyBorder(int note, bool on);
    bool KeyBorder(int note) const;
    // The note under a point of the widget, or -1.
    int NoteAt(QPointF point) const;
    // Where a key is drawn (black keys lie over the white ones).
    QRectF KeyRect(int note) const;
    // The left edges of the keys drawn, lowest note first, ascending: what a strip laid under
    // the keyboard measures positions against.
    std::vector<double> KeyLeftEdges() const;
    static bool IsBlackKey(int note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The left button went down on a key, or the pointer entered another key while it is held.
    void KeyDragOver(int note);
    // The left button was released: the drag has ended, over a key or not.
    void KeyDrop();
    // The pointer moves over a key with no button held.
    void KeyHover(int note);
    void KeyRightPress(int note, QPoint globalPos);
    // The right button went up over a key.
    void KeyRightRelease(int note);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    double WhiteKeyWidth() const;
    int WhiteKeyCount() const;
    bool InRange(int note) const { return note >= lowest_ && note <= highest_; }
    void RenderPictures();

    std::bitset<KeyCount> borders_;
    bool dragging_ = false;
    int dragKey_ = -1;
    int lowest_ = 0;
    int highest_ = KeyCount - 1;
    QPixmap whitePicture_, blackPicture_;
};

}  // namespace qorvane
