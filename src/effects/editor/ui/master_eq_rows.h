#pragma once
// The master EQ's seven rows, each a caption, a value text and a slider: the three gains
// (`PGain`/`KGain`), the three frequencies (`PFrq`/`KFrq`) and the mid Q (`PQ`/`KQ`). The Master
// EQ window and the Mixers show the same rows; they read what the engine's `UpdateEQ` reads and
// the notifications say, and a slider the user moves sends its EQ parameter (or, in a mode that
// keeps no edit, goes back to the stored value).
#include <QWidget>
#include <string>

#include "core/editor_events.h"

namespace qorvane {

struct AppState;
class ClickLabel;

class MasterEqRows : public QWidget {
    Q_OBJECT
  public:
    static constexpr int RowHeight = 22;
    static constexpr int Width = 276;

    // `valueRole` is the style role of the value texts.
    MasterEqRows(AppState& state, const char* valueRole, QWidget* parent);

    // `UpdateEQ`: the texts always, the sliders only while a refresh runs. False, with nothing
    // changed, when the mode has no master EQ to show.
    bool Refill();
    // A notification naming one of the rows' controls: captions always, sliders only while a
    // refresh runs. False for a control that is not one of the rows'.
    bool ShowChange(const ControlChange& change);

    QWidget* Control(const std::string& name, int index = -1) const;

  signals:
    // The value text of a row was clicked (the Master EQ window cycles the slider).
    void ValueClicked(QWidget* slider);

  private:
    void AddRow(int row, const char* caption, const std::string& value, const std::string& slider,
                int index, int minimum, int maximum, int parameter);
    void SliderMoved(int parameter, int value);

    AppState& state_;
    const char* valueRole_;
};

}  // namespace qorvane
