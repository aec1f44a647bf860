#include <QtTest>

#include "core/app_state.h"
#include "core/model/model_setup.h"
#include "core/ui/main_window.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsItsTitle() {
        qorvane::AppState state;
        qorvane::SetUpModel(state, "99");
        qorvane::Qmain window(state);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("DU Sondrel"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
