#pragma once
#include <QMainWindow>

namespace qorvane {

struct AppState;

// The main window `Qmain`: the musician's home, from which every mode and tool window opens.
class Qmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Qmain(AppState& state, QWidget* parent = nullptr);

private:
    AppState& state_;
};

}  // namespace qorvane
