// The mode the instrument is told while the user moves about the edit windows of the whole wired
// program: a click on something in an editor that takes no focus tells it nothing, every way out
// of Drum Kits ends on the mode in force, told once and last, and the Program editor used while
// Drum Kits stays open tells its mode before its first parameter.
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ui/bank_mode_window.h"
#include "core/ui/main_window.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/widgets/slider.h"
#include "drums_arp/ui/banks_drm.h"
#include "window_tests/window_openings.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
// Named one by one: in a build that joins test files, a whole namespace brought in here would
// meet the other files' helpers of the same names.
using qorvane::window_tests::ReachableSliders;
using qorvane::window_tests::SentModeChanges;
using qorvane::window_tests::ShownModeWindow;
using qorvane::window_tests::WiredProgram;

namespace {

QLabel* ShownLabel(QWidget* in, const QString& text) {
    for (QLabel* label : in->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) return label;
    return nullptr;
}

}  // namespace

class EditModeMessagesTest : public QObject {
    Q_OBJECT

  public:
    // A laptop's screen, where the editors stand whole in the main window.
    static void initMain() { window_tests::UseSmallScreen(); }

  private slots:
    void init() {
        program = std::make_unique<WiredProgram>(folder.path());
        main = program->main;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        program->ShowMainWindowAlone();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
    }
    void cleanup() { program.reset(); }

    // A caption, a jump label or a section title clicked between two controls leaves the focus
    // where it was: the second control tells the instrument its parameter, not the mode again.
    void aCaptionClickedBetweenTwoControlsTellsNoMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Program jump label") << int(ModeProgramEdit) << QStringLiteral("PITCH");
        QTest::newRow("Program caption") << int(ModeProgramEdit) << QStringLiteral("ARP");
        QTest::newRow("Program section title") << int(ModeProgramEdit) << QStringLiteral("IFX 1");
        QTest::newRow("Combination caption") << int(ModeCombinationEdit) << QStringLiteral("Tempo");
        QTest::newRow("Combination title")
            << int(ModeCombinationEdit) << QStringLiteral("ARPEGGIATOR");
    }
    void aCaptionClickedBetweenTwoControlsTellsNoMode() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        AppState& s = program->rig.state;
        s.hooks.ChangeMode(s, mode);
        QApplication::processEvents();
        BankModeWindow* window = ShownModeWindow(main);
        QVERIFY(window);
        const std::vector<Slider*> sliders = ReachableSliders(window, 2);
        QCOMPARE(sliders.size(), size_t(2));
        QLabel* label = ShownLabel(window, caption);
        QVERIFY(label);

        QTest::mouseClick(sliders[0], Qt::LeftButton, {}, sliders[0]->rect().center());
        QCOMPARE(QApplication::focusWidget(), sliders[0]);
        program->rig.transport.ClearSent();
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QCOMPARE(QApplication::focusWidget(), sliders[0]);
        QTest::mouseClick(sliders[1], Qt::LeftButton, {}, sliders[1]->rect().center());
        QCOMPARE(QApplication::focusWidget(), sliders[1]);
        QCOMPARE(SentModeChanges(program->rig), std::vector<int>{});
        QCOMPARE(s.CurrentMode, mode);
    }

    // Drum Kits, opened from the Program editor, tells the instrument Global mode; each way out
    // puts it into the mode in force once, and nothing follows, not even when the main window is
    // active again with the focus on the editor's control it had. The main window's piano steps
    // aside while Drum Kits is open and is back after it.
    void everyWayOutOfDrumKitsEndsOnTheModeInForceOnce_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("mode");
        // The close box and Alt+F4 come from the window manager: the desktop test has them.
        QTest::newRow("EXIT") << QStringLiteral("EXIT") << int(ModeProgramEdit);
        QTest::newRow("File > Exit") << QStringLiteral("File > Exit") << int(ModeProgramEdit);
        QTest::newRow("F4, the mode switch")
            << QStringLiteral("F4") << int(ModeCombinationPlay);
        QTest::newRow("F3, the mode switch") << QStringLiteral("F3") << int(ModeProgramPlay);
    }
    void everyWayOutOfDrumKitsEndsOnTheModeInForceOnce() {
        QFETCH(QString, way);
        QFETCH(int, mode);
        AppState& s = program->rig.state;
        Slider* slider = nullptr;
        QVERIFY(main->Piano()->isVisible());
        BANKS_Drm* kits = OpenDrumKitsFromProgramEditor(slider);
        QVERIFY(kits);
        QVERIFY(!main->Piano()->isVisible());

        program->rig.transport.ClearSent();
        if (way == "EXIT") {
            QTest::mouseClick(kits->findChild<QWidget*>(QStringLiteral("WinM2")), Qt::LeftButton,
                              {}, QPoint(4, 4));
        } else if (way == "File > Exit") {
            QTest::mouseClick(kits->mnpFile(0), Qt::LeftButton, {}, QPoint(4, 4));
            QMenu* menu = kits->FileMenu();
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(kits->Entry("mnuExit")).center());
        } else {
            QTest::keyClick(kits->RKGrid(), way == "F3" ? Qt::Key_F3 : Qt::Key_F4);
        }
        QApplication::processEvents();
        QVERIFY(!kits->isVisible());
        QVERIFY(main->Piano()->isVisible());
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QApplication::processEvents();
        if (mode == ModeProgramEdit) QCOMPARE(QApplication::focusWidget(), slider);
        QCOMPARE(SentModeChanges(program->rig), std::vector<int>{mode});
        QCOMPARE(s.CurrentMode, mode);
    }

    // Drum Kits left open and the Program editor used again: the instrument, told Global mode by
    // Drum Kits, is told the edit mode once, before the slider's first parameter change.
    void aProgramSliderMovedWithDrumKitsLeftOpenTellsTheEditModeFirst() {
        Slider* slider = nullptr;
        BANKS_Drm* kits = OpenDrumKitsFromProgramEditor(slider);
        QVERIFY(kits);
        program->rig.transport.ClearSent();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QApplication::processEvents();
        QVERIFY(kits->isVisible());
        QCOMPARE(QApplication::focusWidget(), slider);
        QTest::keyClick(slider, Qt::Key_Up);
        QTest::keyClick(slider, Qt::Key_Down);
        // The modes told and the parameters sent, in order.
        std::vector<int> functions;
        for (const Bytes& m : program->rig.transport.Sent())
            if (GetByte(m, 5) == SysExFunction::ModeChange ||
                GetByte(m, 5) == SysExFunction::ParameterChange)
                functions.push_back(GetByte(m, 5));
        QVERIFY(functions.size() >= 2);
        QCOMPARE(functions[0], int(SysExFunction::ModeChange));
        QCOMPARE(functions[1], int(SysExFunction::ParameterChange));
        QCOMPARE(SentModeChanges(program->rig), std::vector<int>{int(ModeProgramEdit)});
    }

  private:
    // Program edit mode with the focus on a slider of the editor, then Drum Kits opened from it
    // and active, the instrument told Global mode last.
    BANKS_Drm* OpenDrumKitsFromProgramEditor(Slider*& slider) {
        AppState& s = program->rig.state;
        s.hooks.ChangeMode(s, ModeProgramEdit);
        QApplication::processEvents();
        BankModeWindow* programWindow = ShownModeWindow(main);
        const std::vector<Slider*> sliders =
            programWindow ? ReachableSliders(programWindow, 1) : std::vector<Slider*>{};
        auto* edit = main->findChild<QWidget*>(QStringLiteral("SSEdit"));
        if (sliders.empty() || !edit) return nullptr;
        slider = sliders[0];
        QTest::mouseClick(slider, Qt::LeftButton, {}, slider->rect().center());
        edit->show();  // shown in DRUM mode
        program->rig.transport.ClearSent();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, 4));
        BANKS_Drm* kits = main->findChild<BANKS_Drm*>();
        if (!kits || !kits->isVisible()) return nullptr;
        kits->activateWindow();
        if (!QTest::qWaitFor([&] { return kits->isActiveWindow(); })) return nullptr;
        // Its kit request has gone out.
        if (!QTest::qWaitFor([&] { return !s.bulk.drumKitTransfer.SendTimer; })) return nullptr;
        const std::vector<int> told = SentModeChanges(program->rig);
        return !told.empty() && told.back() == ModeGlobal ? kits : nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<WiredProgram> program;
    Qmain* main = nullptr;
};

QTEST_MAIN(EditModeMessagesTest)
#include "edit_mode_messages_test.moc"
