#pragma once
// Cmb_Common, the "Common" window of the combination (and, in Sequencer mode, of the song):
// scale, the two assignable switches, the four assignable knobs and the realtime-control
// setting of the common section, and an Edit menu over the headings that copies, pastes,
// compares and initialises the combination's common section. Its edits go out as page-0
// changes by the mode in force; it shows what comes back.
#include "program/ui/program_detail_window.h"

class QMenu;
class QAction;

namespace qorvane {

class Cmb_Common : public ProgramDetailWindow {
    Q_OBJECT
  public:
    Cmb_Common(AppState& state, const Pictures& pictures, DetailWindowServices services,
               QWidget* parent = nullptr);

    void UpDateMe() override;

    // The Edit menu with its entries enabled as the state allows; popped up by every heading.
    QMenu* EditMenu();
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuCom = nullptr;
    QAction* mnuInit = nullptr;

    void ValueClicked(int element, QPoint globalPos) override;

  protected:
    void Activate() override;
    void SendSlider(int page, int index, int value) override;
    void HeadingClicked(QPoint globalPos) override;
    void SwitchClicked(int element) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QMenu* edit_ = nullptr;
};

}  // namespace qorvane
