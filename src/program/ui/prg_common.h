#pragma once
// Prg_Common, the "Common" window of the Program editor: voice assign, legato, priority, single
// trigger, hold, bus routing, scale, the two assignable switches, the four assignable knobs and
// the realtime controls setting of the program being edited. Every edit is sent as a parameter
// of page 0; the window shows what comes back.
#include "program/ui/program_detail_window.h"

class QGridLayout;

namespace qorvane {

class Prg_Common : public ProgramDetailWindow {
    Q_OBJECT
  public:
    Prg_Common(AppState& state, const Pictures& pictures, DetailWindowServices services,
               QWidget* parent = nullptr);

    void UpDateMe() override;

    // The value text's click (the menus and the slider cycling) and the window's click.
    void ValueClicked(int element, QPoint globalPos);
    void OpenSectionMenu(QPoint globalPos);

  protected:
    void WindowClicked(QPoint globalPos) override { OpenSectionMenu(globalPos); }

  private:
    QWidget* Group(QGridLayout* grid, int row, int column, int heading, const QString& title,
                   QGridLayout*& inner, int columnSpan = 1);
    void AddSliderRow(QGridLayout* g, int row, const QString& caption, int element, int max);
    void AddSwitchRow(QGridLayout* g, int row, const QString& caption, int element, int set);
    void AddMenuRow(QGridLayout* g, int row, const QString& caption, int element);
};

}  // namespace qorvane
