/*
 * Drives the continuous controller panel, the controller mixer and the joystick panel through
 * their widgets and checks the MIDI messages that reach the simulated instrument of a LinkRig.
 * Each test builds its own rig, whose instrument gathers the messages in shortMessages; the tests
 * look at the last ones or clear the list before a new count. The level meter test runs the other
 * way, from the keyboard input to the panel. FakeJoystick stands in for the device, so that stick
 * movements come from a list held by the test.
 */
#include "tools/ui/controller_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/app_state.h"
#include "core/link/midi_ports.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/level_indicator.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "tools/controller_panels.h"
#include "tools/joystick_device.h"
#include "tools/ui/cc_cnt.h"
#include "tools/ui/cnt_cnt.h"
#include "tools/ui/jsk.h"

using namespace qorvane;

namespace {

// A joystick that reports what the test gives it.
class FakeJoystick : public JoystickDevice {
  public:
    // The list belongs to the test and must outlive the device. Because only a pointer is kept,
    // the test can fill in new events after the panel has taken the device.
    explicit FakeJoystick(std::vector<JoystickEvent>* events) : events_(events) {}
    // Both axes end at 65534, so a move to that value is the far end of the axis.
    JoystickRange Range() const override { return {65534, 65534}; }
    // The exchange hands over the events and leaves the list empty, so an event is delivered only
    // once.
    std::vector<JoystickEvent> TakeEvents() override { return std::exchange(*events_, {}); }

  private:
    std::vector<JoystickEvent>* events_;
};

}  // namespace

class ControllerWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Each step of a slider sends its controller once; the status panel shows the message.
    void aContinuousControlSendsOncePerStep() {
        LinkRig rig;
        std::vector<int> channels;
        CntCnt panel(rig.state, [&](int c) { channels.push_back(c); });
        panel.show();
        Slider* volume = panel.TPh(7);
        // Setting 98 sends the first message and the two steps send 99 and 100, which makes three,
        // the last with 0x64.
        volume->setValue(98);
        volume->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        volume->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(rig.instrument.shortMessages.size(), size_t(3));
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xB0, 0x07, 0x64}));
        QCOMPARE(panel.TPv(7)->text(), QStringLiteral("100"));
        // The status text gives the bytes in hexadecimal without leading zeros: 0x07 becomes 7.
        QCOMPARE(QString::fromStdString(rig.state.status.StatA), QStringLiteral(" B0, 7, 64"));
        // Pan is shown as a distance from the centre at 64, so 127 reads as 63 to the right.
        panel.TPh(PanController)->SetValue(127);
        QCOMPARE(panel.TPv(PanController)->text(), QStringLiteral("R63"));

        // The channel the keyboard player chose shows after its key, and nothing is sent.
        rig.instrument.shortMessages.clear();
        // The setting is changed behind the panel's back, and the combo box takes it over when the
        // key release arrives. The callback must stay silent then, or the panel would report the
        // player's own choice back to it.
        rig.state.settings.KeyboardChannel = 5;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Asterisk, Qt::KeypadModifier);
        QApplication::sendEvent(&panel, &release);
        QCOMPARE(panel.Chan()->currentIndex(), 5);
        QVERIFY(rig.instrument.shortMessages.empty());
        QVERIFY(channels.empty());
        panel.Chan()->setCurrentIndex(2);  // the user's choice goes to the player
        QCOMPARE(channels, std::vector<int>{2});
    }

    void theMixerResetsEveryPageAndEndsOnBrightness() {
        LinkRig rig;
        // The mixer is made with new because the test must delete it midway to see the shown flag
        // fall from 1 to 0.
        auto* mixer = new CC_Cnt(rig.state);
        QCOMPARE(rig.state.tools.mixer.ControllerMixerShownFlag, 1);
        mixer->show();
        mixer->Combo1->setCurrentIndex(4);  // choosing a page sends nothing
        QVERIFY(rig.instrument.shortMessages.empty());
        QCOMPARE(mixer->SSCommand1->text(), QStringLiteral("Reset AT"));
        // This page shows values relative to the centre: 0 - 64 = -64.
        QCOMPARE(mixer->InsVol[0]->text(), QStringLiteral("-64"));
        // A click on the value label moves its slider. Label 3 belongs to the fourth channel,
        // hence the status byte 0xB3, and the expected value is worked out with CycleSliderValue
        // from the minimum 0.
        QTest::mouseClick(mixer->InsVol[3], Qt::LeftButton);  // minimum to centre
        QVERIFY(rig.instrument.shortMessages.back() ==
                MakeBytes({0xB3, 73, CycleSliderValue(0, 127, 0)}));
        QCOMPARE(rig.instrument.shortMessages.size(), size_t(1));

        rig.instrument.shortMessages.clear();
        QTest::mouseClick(mixer->SSCommand2, Qt::LeftButton);
        // The 112 messages are 7 pages times 16 channels. The combo box ends at index 6, the last
        // of these pages, which also gives the window its title.
        QCOMPARE(rig.instrument.shortMessages.size(), size_t(112));
        QCOMPARE(mixer->windowTitle(), QStringLiteral("Brightness"));
        QCOMPARE(mixer->Combo1->currentIndex(), 6);
        QCOMPARE(mixer->VS[9]->Value(), 64);
        delete mixer;
        QCOMPARE(rig.state.tools.mixer.ControllerMixerShownFlag, 0);
    }

    // The level meter follows the keyboard input while the panel is loaded, through the hook
    // the real installation fills.
    void theLevelMeterFollowsTheKeyboardOnlyWhileThePanelIsLoaded() {
        LinkRig rig;
        TempFolder folder;
        // The folder must be set before the panel is shown, because the panel's joycnt.ini is
        // expected there.
        rig.state.ProgramFolder = folder.path();
        WindowShell shell(rig.state);
        ControllerWindows windows(rig.state, shell);
        // This has to come before the ShowJoystickPanel call below, which goes through a hook
        // filled here.
        windows.InstallHooks();
        std::string error;
        rig.transport.OpenInput(MidiInput::Keyboard, 1, error);
        rig.state.midi.MIDIkbd.State = 1;

        rig.state.hooks.ShowJoystickPanel(rig.state);
        // A QPointer turns null when the panel is deleted, so it can be tested safely after the
        // panel has gone.
        QPointer<jsk> panel = windows.LoadedJoystickPanel();
        QVERIFY(panel);
        // The flag is -1 while the panel is loaded and 0 afterwards, so code that tests it must
        // not compare with 1.
        QCOMPARE(rig.state.JoystickLoadedFlag, -1);
        QCOMPARE(panel->conh->text(), QStringLiteral(" RM: 0:Bank Change"));
        QVERIFY(folder.Exists("joycnt.ini"));
        // This is a note-on for note 0x3C. Its velocity, 0x55, is the value the panel must show
        // once the arrival has been handled.
        rig.transport.Deliver(MidiInput::Keyboard, MakeBytes({0x90, 0x3C, 0x55}));
        MIDIkbdMessagesArrived(rig.state);
        QCOMPARE(panel->um->Value(), 0x55);

        QTest::keyClick(panel, Qt::Key_Escape);  // Esc unloads the panel
        // Qt carries out a deferred delete only when its event is processed, and no event loop
        // runs here. Without this call the panel would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(panel.isNull());
        QCOMPARE(rig.state.JoystickLoadedFlag, 0);
        rig.transport.Deliver(MidiInput::Keyboard, MakeBytes({0x90, 0x3C, 0x20}));
        MIDIkbdMessagesArrived(rig.state);  // nobody to show it: nothing happens
    }

    void thePadAndTheJoystickSendTheAxes() {
        LinkRig rig;
        TempFolder folder;
        rig.state.ProgramFolder = folder.path();
        rig.state.settings.JoystickVerticalController = 1;
        rig.state.settings.JoystickHorizontalController = 74;
        std::vector<JoystickEvent> events;
        // The factory below captures this flag by reference, so the same panel can first fail to
        // find a joystick and later find one.
        bool present = false;
        jsk panel(
            rig.state, [](int) {},
            [&]() -> std::unique_ptr<JoystickDevice> {
                if (!present) return nullptr;
                return std::make_unique<FakeJoystick>(&events);
            });
        panel.show();

        QTest::mousePress(panel.Picture1, Qt::LeftButton, {}, QPoint(80, 54));  // y = 27 units
        // The value 100 agrees with 127 - 27, as the vertical axis counts up from the bottom of
        // the pad.
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xB0, 1, 100}));
        QCOMPARE(panel.StatA->text(), QStringLiteral("100/0"));
        QTest::mouseRelease(panel.Picture1, Qt::LeftButton, {}, QPoint(80, 54));
        // Letting go of the pad brings the vertical controller back to 0.
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xB0, 1, 0}));

        // Without a joystick the box does not stay checked.
        panel.Check1->setChecked(true);
        QVERIFY(!panel.Check1->isChecked());
        present = true;
        panel.Check1->setChecked(true);
        QVERIFY(panel.Check1->isChecked());
        // The stick goes to the far end of both axes. Horizontally that gives 127, but vertically
        // 0, since the bottom is the low end.
        events = {{JoystickEvent::Kind::ButtonDown, 1, 0, 0},
                  {JoystickEvent::Kind::Move, 0, 65534, 65534}};
        // Polling by hand handles both events at once, so the test need not wait. The horizontal
        // message goes out before the vertical one.
        panel.PollJoystick();
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xB0, 1, 0}));
        QVERIFY(rig.instrument.shortMessages[rig.instrument.shortMessages.size() - 2] ==
                MakeBytes({0xB0, 74, 127}));
        QCOMPARE(panel.StatA->text(), QStringLiteral("0/127"));

        // Pitch bend: the value, then the centre when it is let go.
        panel.vsph->SetValue(100);
        // The slider value travels in the second data byte of the pitch bend message, and the
        // first stays 0.
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xE0, 0, 100}));
        // The signal is emitted directly, as if the slider had been let go at 100. The panel must
        // answer with the centre, 64, and set the slider back to it.
        emit panel.vsph->Release(100);
        QVERIFY(rig.instrument.shortMessages.back() == MakeBytes({0xE0, 0, 64}));
        QCOMPARE(panel.vsph->Value(), 64);
    }

    // The three panels as a musician sees them, saved when QORVANE_SCREENSHOTS names a folder.
    void screenshots() {
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        // QSKIP leaves the test here, so an ordinary run writes no pictures.
        if (dir.isEmpty()) QSKIP("QORVANE_SCREENSHOTS not set");
        LinkRig rig;
        TempFolder folder;
        rig.state.ProgramFolder = folder.path();
        CntCnt panel(rig.state, [](int) {});
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.TPh(7)->SetValue(100);
        panel.grab().save(dir + "/CntCnt.png");
        CC_Cnt mixer(rig.state);
        mixer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mixer));
        mixer.grab().save(dir + "/CC_Cnt.png");
        // The factory returns an empty pointer, so the panel is shown without a joystick.
        jsk joystick(rig.state, [](int) {}, [] { return std::unique_ptr<JoystickDevice>(); });
        joystick.show();
        QVERIFY(QTest::qWaitForWindowExposed(&joystick));
        // The button is not released, because a release would bring the vertical value back to 0
        // before the picture is taken.
        QTest::mousePress(joystick.Picture1, Qt::LeftButton, {}, QPoint(80, 54));
        joystick.um->SetValue(90);
        joystick.grab().save(dir + "/jsk.png");
    }
};

QTEST_MAIN(ControllerWindowsTest)
#include "controller_windows_test.moc"
