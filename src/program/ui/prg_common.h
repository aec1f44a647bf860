#pragma once
// Prg_Common, the "Common" window of the Program editor: voice assign, legato, priority, single
// trigger, hold, bus routing, scale, the two assignable switches, the four assignable knobs and
// the realtime controls setting of the program being edited. Every edit is sent as a parameter
// of page 0; the window shows what comes back.
#include "program/ui/program_detail_window.h"

namespace qorvane {

class Prg_Common : public ProgramDetailWindow {
    Q_OBJECT
  public:
    Prg_Common(AppState& state, const Pictures& pictures, DetailWindowServices services,
               QWidget* parent = nullptr);

    void UpDateMe() override;

    // The value text's click (the menus and the slider cycling) and the window's click.
    void ValueClicked(int element, QPoint globalPos) override;
    void OpenSectionMenu(QPoint globalPos);

  protected:
    void WindowClicked(QPoint globalPos) override { OpenSectionMenu(globalPos); }
    void HeadingClicked(QPoint globalPos) override { OpenSectionMenu(globalPos); }
    void SwitchClicked(int element) override;
};

}  // namespace qorvane
