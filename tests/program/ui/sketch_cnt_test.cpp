/*
 * Builds SketchCnt labels under different states and compares their pictures with freshly rendered
 * logos; the state is set before each label is constructed.
 */
#include "program/ui/sketch_cnt.h"

#include <QtTest>

#include "app/app_state.h"
#include "core/ui/pictures.h"

using namespace qorvane;

class SketchCntTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheLogoOfThePresentation() {
        AppState state;
        SetUpModel(state, "99");
        const QImage du = Pictures::Render(QStringLiteral(":/pictures/logo_du.svg")).toImage();
        const QImage vu =
            Pictures::Render(QStringLiteral(":/pictures/logo_zodovo_vu.svg")).toImage();
        QCOMPARE(SketchCnt(state).pixmap().toImage(), du);
        state.DuBuildFlag = false;
        SketchCnt model(state);
        QCOMPARE(model.pixmap().toImage(), vu);
        QVERIFY(!model.mask().isEmpty());
        // The flag is still false here, so the missing picture is owed to the model code alone.
        state.model.ModelCode = 81;
        QVERIFY(SketchCnt(state).pixmap().isNull());
    }
};

QTEST_MAIN(SketchCntTest)
#include "sketch_cnt_test.moc"
