#include "drums_arp/ui/banks_drm.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/link/sysex_messages.h"
#include "core/link/timed_transmit.h"
#include "core/ui/bulk_transfer_windows.h"
#include "core/ui/drum_kit_transfer_window.h"
#include "core/ui/window_shell.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/panel_3d.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/ui/drum_windows_install.h"
#include "drums_arp/ui/zodovovu_drm.h"
#include "program/program_panel_actions.h"
#include "support/drum_kit_rig.h"
#include "support/message_recorder.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

// Named, not anonymous: the test class's lambdas hold the window's rig, and a class that the other
// test files joined into its unit see must hold no type of this file's alone.
namespace banks_drm_test {

// The Drum Kits window through the real wiring, showing user kit 3, nothing sent yet.
struct KitsWindow {
    KitsWindow() : shell(rig.state) {
        AppState& s = rig.state;
        recorder.Install(s);
        s.settings.PianoVelocity = 100;
        InstallDrumWindows(s, shell);
        s.selection.CurrentDrumKit = 3;
        window = DrumKitsWindow(s, shell);
        window->resize(window->sizeHint());
        window->show();
        ShowDrumKit(s);
        rig.transport.ClearSent();
    }
    bool Sent(const Bytes& message) const {
        for (const Bytes& m : rig.transport.Sent())
            if (m == message) return true;
        return false;
    }
    std::vector<QString> ListTexts() const {
        std::vector<QString> texts;
        for (int i = 0; i < window->BNList()->count(); ++i)
            texts.push_back(window->BNList()->item(i)->text());
        return texts;
    }
    DrumKitRig rig;
    WindowShell shell;
    MessageRecorder recorder;
    BANKS_Drm* window = nullptr;
};

}  // namespace banks_drm_test

class BanksDrmTest : public QObject {
    Q_OBJECT
  private slots:
    // "BANK INT" twice opens and closes the list; "BANK GM" while it is open closes it, as a
    // press anywhere outside an open list does, and the next opens it filled with the GM kits.
    void theKitListButtonsOpenCloseAndRefill() {
        banks_drm_test::KitsWindow t;
        QListWidget* list = t.window->BNList();
        Click(t.window->PBnCom(0));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->item(3)->text(), QStringLiteral("003 Kit 3           "));
        Click(t.window->PBnCom(0));
        QVERIFY(!list->isVisible());
        Click(t.window->PBnCom(0));
        Click(t.window->PBnCom(1));
        QVERIFY(!list->isVisible());
        Click(t.window->PBnCom(1));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 9);
        QCOMPARE(list->item(1)->text(), QStringLiteral("25 (GM) ROOM"));
    }

    // Kit 25, the second GM kit: shown, the editor disabled, the program's drum kit parameter
    // sent with 25, nothing asked of the instrument.
    void aGmKitChosenIsShownAndPlayedButNotEdited() {
        banks_drm_test::KitsWindow t;
        AppState& s = t.rig.state;
        Click(t.window->PBnCom(1));
        QListWidget* list = t.window->BNList();
        emit list->itemClicked(list->item(1));
        QCOMPARE(s.selection.CurrentDrumKit, 25);
        QVERIFY(!list->isVisible());
        QVERIFY(!t.window->Editor()->isEnabled());
        QCOMPARE(t.window->Desc()->text(), QStringLiteral("25 (GM) ROOM"));
        QVERIFY(t.Sent(BuildParameterChange(s.model.SysExHeader, ModeProgramEdit, 2, 1,
                                            SplitParamValue(25))));
        QVERIFY(s.bulk.drumKitTransfer.Action.empty());
        QVERIFY(!s.bulk.drumKitTransfer.SendTimer);

        // A user kit is edited and asked of the instrument.
        Click(t.window->PBnCom(0));
        emit list->itemClicked(list->item(7));
        QCOMPARE(s.selection.CurrentDrumKit, 7);
        QVERIFY(t.window->Editor()->isEnabled());
        QCOMPARE(s.bulk.drumKitTransfer.Action, std::string("RDRM"));
    }

    // Opening Drum Kits from the Program editor (DRUM > EDIT) and picking a user kit in its
    // list each ask the instrument for the kit: the transfer window shows, its tick sends the
    // request, and the kit that comes back is stored and shown. Off line neither asks.
    void openingOrPickingAKitShowsTheInstrumentsKit() {
        banks_drm_test::KitsWindow t;
        AppState& s = t.rig.state;
        BulkTransferWindows transfers(s, [] { return nullptr; });
        QListWidget* list = t.window->BNList();
        const std::vector<std::pair<int, std::function<void()>>> openers = {
            {3, [&] { OpenDrumKitEditor(s); }},
            {7, [&] {
                 Click(t.window->PBnCom(0));
                 emit list->itemClicked(list->item(7));
             }},
        };
        for (const auto& [kit, open] : openers) {
            const Bytes& theirs = t.rig.instrument.memory.kits[static_cast<size_t>(kit)];
            QVERIFY(t.rig.Kit(kit) != theirs);
            t.rig.transport.ClearSent();
            open();
            QPointer<RPQ> window;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* rpq = qobject_cast<RPQ*>(w)) window = rpq;
            QVERIFY(window && window->isVisible());
            QVERIFY(window->findChild<QTimer*>("SendTimer")->isActive());
            DrumKitTransferTick(s);  // the 10 ms tick, by hand
            QCOMPARE(GetSpan(t.rig.transport.Sent().back(), 5, 4),
                     MakeBytes({0x0D, 0x01, kit, 0x00}));
            t.rig.Pump();
            QCOMPARE(t.rig.Kit(kit), theirs);
            QCOMPARE(t.window->Desc()->text(),
                     QStringLiteral("%1 ").arg(kit, 3, 10, QLatin1Char('0')) +
                         QString::fromStdString(GetSpan(theirs, 1, 16)));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window.isNull());
        }

        s.OffLineFlag = true;
        for (const auto& opener : openers) opener.second();
        QVERIFY(!s.bulk.drumKitTransfer.SendTimer);
        QVERIFY(t.recorder.messages.empty());
    }

    // The rename box stores 16 characters, padded or cut; nothing is sent.
    void renamingKeepsSixteenCharacters() {
        banks_drm_test::KitsWindow t;
        for (auto [typed, stored] : {std::pair{"Twenty Characters!!!", "Twenty Character"},
                                     std::pair{"Dry", "Dry             "}}) {
            Click(t.window->Desc());
            QLineEdit* box = t.window->ReText();
            QVERIFY(box->isVisible());
            QCOMPARE(box->text(), QStringLiteral("Kit 3           "));
            box->setText(QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(!box->isVisible());
            QCOMPARE(GetSpan(t.rig.Kit(3), 1, 16), std::string(stored));
            QCOMPARE(t.window->Desc()->text(), QStringLiteral("003 ") + QString::fromLatin1(stored));
            // Back to the first name for the next round.
            PutSpan(t.rig.Kit(3), 1, PadName("Kit 3"));
        }
        QVERIFY(t.rig.transport.Sent().empty());
    }

    // Column 4 plays the key, the other columns select it.
    void theGridPlaysAndSelectsKeys() {
        banks_drm_test::KitsWindow t;
        AppState& s = t.rig.state;
        s.program.DrumAuditionOctave = 0;
        t.window->RKGrid()->setCurrentCell(36, 4);
        QCOMPARE(t.rig.transport.Sent().size(), size_t{1});
        QCOMPARE(t.rig.transport.Sent()[0], MakeBytes({0x90 + s.settings.KeyboardChannel, 36, 100}));
        QVERIFY(s.drums.CurrentDrumKey != 36);
        t.window->RKGrid()->setCurrentCell(36, 2);
        QCOMPARE(s.drums.CurrentDrumKey, 36);
        QCOMPARE(t.rig.transport.Sent().size(), size_t{1});
    }

    // Paste kit waits for a copied kit; kit 3 pasted on kit 5 replaces it, name included, and
    // offers to send it.
    void aCopiedKitPastesWholeAndIsOfferedForSending() {
        banks_drm_test::KitsWindow t;
        AppState& s = t.rig.state;
        t.window->PrepareEditMenu();
        QVERIFY(!t.window->Entry("mnuPasteDK")->isEnabled());
        QCOMPARE(t.window->Entry("mnuCopyDK")->text(), QStringLiteral("Copy <003 Kit 3           > Drum &Kit"));
        t.window->Entry("mnuCopyDK")->trigger();
        const Bytes kit3 = t.rig.Kit(3);
        s.selection.CurrentDrumKit = 5;
        t.window->PrepareEditMenu();
        QVERIFY(t.window->Entry("mnuPasteDK")->isEnabled());
        QCOMPARE(t.window->Entry("mnuPasteDK")->text(), QStringLiteral("Paste < Kit 3> &Drum Kit"));
        t.recorder.answers.push_back({0, -1});  // Cancel: changed in the store only
        t.window->Entry("mnuPasteDK")->trigger();
        QCOMPARE(t.rig.Kit(5), kit3);
        QCOMPARE(t.window->Desc()->text(), QStringLiteral("005 Kit 3           "));
        QCOMPARE(t.recorder.questions.back().text,
                 "Send Drum Kit 005 " + PadName("Kit 3") + " to " + s.model.ModelName + "?");
        QVERIFY(s.bulk.drumKitTransfer.Action.empty());

        // "Copy From ROM Kit" 0 copies kit 24 and sends it when the user says so.
        t.window->Entry("mnuROM0")->trigger();
        QCOMPARE(t.rig.Kit(5), t.rig.Kit(24));
        QCOMPARE(t.recorder.questions.back().text,
                 "Send Drum Kit 005 " + PadName("GM Kit 24") + " to " + s.model.ModelName + "?");
        QCOMPARE(s.bulk.drumKitTransfer.Action, std::string("SDRM"));
    }

    // A GM kit without its factory record cannot be copied from; a GM kit shown is not pasted
    // over, received or sent from here.
    void gmKitsAreNotChangedFromTheMenus() {
        banks_drm_test::KitsWindow t;
        AppState& s = t.rig.state;
        t.rig.Kit(26).clear();
        t.window->PrepareEditMenu();
        QVERIFY(t.window->Entry("mnuROM0")->isEnabled());
        QVERIFY(!t.window->Entry("mnuROM2")->isEnabled());
        QCOMPARE(t.window->Entry("mnuROM2")->text(), QStringLiteral("26 (GM) POWER"));

        s.selection.CurrentDrumKit = 25;
        t.window->PrepareEditMenu();
        t.window->PrepareMidiMenu();
        for (const char* off : {"mnuRecSng", "mnuTrnSng", "mnuPaste", "mnuPasteDK", "mnuCopyDK",
                                "mnuCopyR"})
            QVERIFY2(!t.window->Entry(off)->isEnabled(), off);
        for (const char* on : {"mnuRec", "mnuTrn", "mnuCopy"})
            QVERIFY2(t.window->Entry(on)->isEnabled(), on);
        QCOMPARE(t.window->Entry("mnuTrnSng")->text(), QStringLiteral("&Transmit 25 (GM) ROOM Drum Kit"));
    }

    // What a musician sees: kit 3 with its keys, key 36 in the editor.
    void screenshot() {
        banks_drm_test::KitsWindow t;
        t.window->Editor()->setEnabled(true);
        SelectDrumKey(t.rig.state, 36);
        t.window->resize(t.window->sizeHint());
        if (qEnvironmentVariableIsSet("QORVANE_SCREENSHOTS"))
            t.window->grab().save(qEnvironmentVariable("QORVANE_SCREENSHOTS") + "/banks_drm.png");
    }
};

QTEST_MAIN(BanksDrmTest)
#include "banks_drm_test.moc"
