#pragma once
// Stands for the MIDI set-up window until that window is built: it is loaded hidden at start-up,
// opens on the first activation of the main window of a first run and is unloaded at exit.
#include <QDialog>

namespace qorvane {

class MidiSetupPlaceholder : public QDialog {
    Q_OBJECT
  public:
    explicit MidiSetupPlaceholder(QWidget* parent = nullptr);
};

}  // namespace qorvane
