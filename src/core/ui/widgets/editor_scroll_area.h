#pragma once
// The area a mode window's editor control scrolls in where the window is smaller than the
// control (a small screen, the piano shown): the control keeps its least size, rather than
// squashing its rows and texts, and the window's menu bar and the panels above the area stay in
// view. The area scrolls by its bars and the wheel only; the wheel moves a control inside only
// once that control has the focus (`ScrollPageByWheel`). It takes no focus, which it would take
// from the control in use at every click on a caption (the edit mode windows tell the instrument
// their mode again when a control gets it back), and keys it would take for scrolling go on to
// the window, as they do beside the editor.
#include <QScrollArea>

namespace qorvane {

class EditorScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit EditorScrollArea(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace qorvane
