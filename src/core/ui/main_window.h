#pragma once
#include <QMainWindow>

namespace qorvane {

struct AppState;

// The main window `Qmain`: the musician's home, from which every mode and tool window opens.
// It is loaded hidden during start-up, shown at the end of the splash stages, and closing it by
// any means is the exit of the system.
class Qmain : public QMainWindow {
    Q_OBJECT
  public:
    explicit Qmain(AppState& state, QWidget* parent = nullptr);

    // Copies the window's top, left, width and height, in twips, into the settings.
    void StorePlacement();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Load();

    AppState& state_;
};

}  // namespace qorvane
