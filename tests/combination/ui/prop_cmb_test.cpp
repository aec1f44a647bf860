// The combination properties window: the summary of a combination of the editor's memory, its
// colours and switches, and an entry that is not a whole combination showing nothing.
#include "combination/ui/prop_cmb.h"

#include <QLabel>
#include <QtTest>

#include "combination/combination_test_state.h"
#include "core/ui/pictures.h"
#include "program/ui/detail_window_rig.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// Offset of the first timbre's block in a combination record; the test adds 28 for each further
// timbre, so timbre 2 starts at 157.
constexpr int TimbreStart = 129;

QString Text(PROP_CMB& window, const char* name, int index = -1) {
    QLabel* label = window.Label(name, index);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class PropCmbTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCombinationsSummary() {
        AppState state;
        PrepareCombinationState(state);
        StoreProgram(state, 0, 5, "Grand Piano", 2);
        StoreProgram(state, 1, 10, "Warm Pad", 7);
        Bytes record = MakeInitialCombination();
        PutSpan(record, 1, "Layered Keys    ");
        // Byte 0 of a timbre's block is the program number and byte 1 its bank, so timbre 1 plays
        // the program stored as 5 and timbre 2 number 10 of bank 1.
        SetByte(record, TimbreStart, 5);
        SetByte(record, TimbreStart + 28, 10);
        SetByte(record, TimbreStart + 28 + 1, 1);
        SetByte(record, TimbreStart + 28 + 2, 32);  // timbre 2 does not play
        state.EditorMemory.CombinationStore[0][17] = record;
        // Declared before the window, as is the state, so both outlive the window that is built on
        // them.
        Pictures pictures;
        pictures.LoadSwitchPictures();
        PROP_CMB window(state, pictures);

        QVERIFY(window.ShowCombinationProperties(state.EditorMemory, 0, 17, 0));
        QVERIFY(window.isVisible());
        QCOMPARE(Text(window, "CmbPname"), QStringLiteral("Layered Keys    "));
        QCOMPARE(Text(window, "CMBLab", 0), QStringLiteral(" A:005  Grand Piano     "));
        // The 7 is the category given to Warm Pad above, so this label must follow timbre 2's bank
        // as well as its number.
        QCOMPARE(Text(window, "CHProgram", 1), QStringLiteral(" PrgCat7"));
        QVERIFY(window.Label("CMBLab", 0)->styleSheet().contains(QStringLiteral("#00ff00")));
        // Timbre 2 had its third byte set to 32, and gets the darker green in place of timbre 1's
        // bright one.
        QVERIFY(window.Label("CMBLab", 1)->styleSheet().contains(QStringLiteral("#008000")));
        QVERIFY(window.SwitchState("ParS", 5) >= 0);
        QVERIFY(window.SwitchState("ArpS", 2) >= 0);
        // This model shows one insert effect.
        QVERIFY(!window.Label("ParV", 1)->isVisibleTo(&window));
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("Layered Keys    ")));
        SaveShot(&window, QStringLiteral("prop_cmb"));

        // Closed first, so that the last check proves the refused call did not open the window.
        window.close();
        QVERIFY(!window.ShowCombinationProperties(state.EditorMemory, 0, 18, 0));  // empty
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(PropCmbTest)
#include "prop_cmb_test.moc"
