#include "core/ui/main_window.h"

#include <QIcon>

#include "core/app_state.h"

namespace qorvane {

Qmain::Qmain(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setWindowTitle(QStringLiteral("DU Sondrel"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/qorvane.svg")));
    resize(900, 560);
}

}  // namespace qorvane
