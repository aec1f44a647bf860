#include "drums_arp/ui/a_drm_voice.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include "core/ui/widgets/panel_3d.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_voice_window.h"
#include "program/program_editor_state.h"
#include "support/drum_kit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;
using Change = DrumKitRig::SentChange;

namespace {

int RowOf(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

// The chooser for key 36 of user kit 3 in a drum program, nothing sent yet.
struct Chooser {
    Chooser() {
        AppState& s = rig.state;
        s.program.ProgramOscillatorMode = OscModeDrum;
        s.selection.CurrentDrumKit = 3;
        s.drums.CurrentDrumKey = 36;
        window = std::make_unique<A_Drm_Voice>(s);
        window->ShowMe();
    }
    DrumKitRig rig;
    std::unique_ptr<A_Drm_Voice> window;
};

}  // namespace

class ADrmVoiceTest : public QObject {
    Q_OBJECT
  private slots:
    // The same sample chosen in either order sends its number: the bank first, then the number.
    void anEntrySendsItsNumberInEitherOrder() {
        for (auto [order, text] : {std::pair{0, "101 Tom 1-Hi"}, std::pair{1, "Tom 1-Hi [101 ]"}}) {
            Chooser t;
            t.window->FillList(order);
            QListWidget* list = t.window->OscList();
            const int row = RowOf(list, QString::fromLatin1(text));
            QVERIFY2(row >= 0, text);
            emit list->itemClicked(list->item(row));
            QCOMPARE(t.rig.SentDrumChanges(),
                     (std::vector<Change>{{3, 36, 0, 0}, {3, 36, 1, 101}}));
            QCOMPARE(t.window->Desc()->text(), QString::fromLatin1(text) + " ");
        }
    }

    // RAM sample 1200 for the low half: parameter 11 with bank 1, then 12 with 09 30.
    void aRamSampleForTheLowHalf() {
        Chooser t;
        t.rig.state.drums.DrumVoiceTarget = 12;
        Click(t.window->SSRec(1));
        QListWidget* list = t.window->OscList();
        int row = -1;
        for (int i = 0; i < list->count() && row < 0; ++i)
            if (DrumVoiceEntryNumber(list->item(i)->text().toStdString()) == 1200) row = i;
        QVERIFY(row >= 0);
        emit list->itemClicked(list->item(row));
        const auto& sent = t.rig.transport.Sent();
        QCOMPARE(sent.size(), size_t{2});
        QCOMPARE(GetSpan(sent[0], 9, 3), MakeBytes({11, 0, 1}));
        QCOMPARE(GetSpan(sent[1], 9, 3), MakeBytes({12, 0x09, 0x30}));
    }

    // " Instrument" (the categories of the ROM bank) follows the buttons.
    void onlyRomOffersTheCategories() {
        Chooser t;
        Panel3D* instrument = t.window->SSRec(4);
        Click(t.window->SSRec(2));
        t.window->SortMenu()->hide();
        QVERIFY(!instrument->isEnabled());
        Click(t.window->SSRec(0));
        QVERIFY(instrument->isEnabled());
        Click(t.window->SSRec(1));
        QVERIFY(!instrument->isEnabled());
        Click(t.window->SSRec(0));
        QVERIFY(instrument->isEnabled());
    }

    // A category chosen in A to Z order puts the list in number order first and finds its
    // first sample there.
    void aCategoryListsByNumber() {
        Chooser t;
        t.window->FillList(1);
        QVERIFY(t.window->MnuSortN(1)->isChecked());
        t.window->MnuINS(2)->trigger();
        QVERIFY(t.window->MnuSortN(0)->isChecked());
        QVERIFY(!t.rig.state.drums.DrumVoiceAlphabetical);
        const int row = DrumVoiceCategoryRow(t.rig.state, 2);
        QCOMPARE(t.window->OscList()->item(row)->text(), QStringLiteral("101 Tom 1-Hi"));
        QVERIFY(t.rig.transport.Sent().empty());
    }

    // Nothing is chosen for a GM kit, and a program that plays no drums closes the chooser.
    void gmKitsAndNonDrumProgramsChooseNothing() {
        Chooser t;
        t.rig.state.selection.CurrentDrumKit = 25;
        QListWidget* list = t.window->OscList();
        emit list->itemClicked(list->item(5));
        QVERIFY(t.rig.transport.Sent().empty());
        t.window->hide();
        t.rig.state.program.ProgramOscillatorMode = OscModeSingle;
        t.window->ShowMe();
        QVERIFY(!t.window->isVisible());
    }

    // Shown again while open, for another key's other half (a click on its sample label in the
    // key editor), it names that key and half and no longer shows the sample chosen for the
    // first; so is a key chosen in Drum Kits while it is open.
    void shownAgainItNamesTheNewKeyAndHalf() {
        Chooser t;
        AppState& s = t.rig.state;
        QListWidget* list = t.window->OscList();
        emit list->itemClicked(list->item(5));
        QVERIFY(!t.window->Desc()->text().isEmpty());
        s.drums.CurrentDrumKey = 34;
        s.drums.DrumVoiceTarget = 12;
        t.window->ShowMe();
        QCOMPARE(t.window->windowTitle(), QStringLiteral("Drum Voice A#1 [LOW]"));
        QVERIFY(t.window->Desc()->text().isEmpty());

        SelectDrumKey(s, 0);
        QCOMPARE(t.window->windowTitle(), QStringLiteral("Drum Voice C-1 [LOW]"));
    }

    void screenshot() {
        Chooser t;
        QCOMPARE(t.window->windowTitle(), QStringLiteral("Drum Voice C2 [HIGH]"));
        if (qEnvironmentVariableIsSet("QORVANE_SCREENSHOTS"))
            t.window->grab().save(qEnvironmentVariable("QORVANE_SCREENSHOTS") + "/a_drm_voice.png");
    }
};

QTEST_MAIN(ADrmVoiceTest)
#include "a_drm_voice_test.moc"
