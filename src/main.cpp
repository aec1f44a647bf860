#include <QApplication>

#include "core/app_state.h"
#include "core/model/model_setup.h"
#include "core/ui/main_window.h"

int main(int argc, char** argv) {
    // The pictures live in the window library, a static library: register them explicitly.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    qorvane::AppState state;
    qorvane::SetUpModel(state, "99");
    qorvane::Qmain window(state);
    window.show();
    return app.exec();
}
