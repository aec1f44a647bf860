/*
 * Opens the drum map editor and the Cakewalk export from the menus of the Drum Kits and Drum Voice
 * windows, with the hooks installed as in the application. ExportsRig installs the windows and
 * exports, fills a kit and then asks for the Drum Kits window, whose entries the tests trigger by
 * name. Editors are counted over the whole application, so a test that leaves one open deletes it
 * before it ends.
 */
#include "tools/ui/drum_map_install.h"

#include <QAction>
#include <QTableWidget>
#include <QtTest>

#include "core/ui/window_shell.h"
#include "drums_arp/ui/a_drm_voice.h"
#include "drums_arp/ui/banks_drm.h"
#include "drums_arp/ui/drum_windows_install.h"
#include "support/drum_kit_rig.h"
#include "support/file_dialog_answers.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "tools/drum_map_fixture.h"
#include "program/program_editor_state.h"
#include "tools/ui/cub_drm_map.h"

using namespace qorvane;

namespace {

// The Drum Kits window and the drum map exports through their real wiring, over the fixture kit.
struct ExportsRig {
    // The shell is built on the rig's state, so rig must stay declared before it. Both installs
    // come before the Drum Kits window is asked for, so its entries find their hooks in place.
    ExportsRig() : shell(rig.state) {
        recorder.Install(rig.state);
        InstallDrumWindows(rig.state, shell);
        InstallDrumMapExports(rig.state, shell);
        FillDrumMapKit(rig.state);
        kits = DrumKitsWindow(rig.state, shell);
    }
    void Trigger(const std::string& entry) {
        QAction* action = kits->Entry(entry);
        QVERIFY2(action, entry.c_str());
        action->trigger();
    }
    DrumKitRig rig;
    WindowShell shell;
    MessageRecorder recorder;
    BANKS_Drm* kits = nullptr;
};

// Hidden editors are left out, so one that is closed but not yet deleted does not count.
int ShownEditors() {
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CubDrmMap*>(widget); window && window->isVisible()) ++shown;
    return shown;
}

}  // namespace

class DrumMapInstallTest : public QObject {
    Q_OBJECT
  private slots:
    // "Cubase Drum Map Editor" shows the one editor; closing it unloads it with its map.
    void theEditorOpensOnceAndItsMapGoesWithIt() {
        ExportsRig t;
        t.Trigger("mnuCDME");
        t.Trigger("mnuCDME");
        QCOMPARE(ShownEditors(), 1);
        // With an editor already open, this gives back that window and not a second one, so the
        // map below is made in the editor the menu opened.
        CubDrmMap* editor = DrumMapEditorWindow(t.rig.state, t.shell);
        editor->MenuEntry("&Create Cubase Drum Map/Drum Map Expanded")->trigger();
        QCOMPARE(editor->Grid()->rowCount(), 128);
        QPointer<CubDrmMap> closed = editor;
        editor->close();
        // The map's rows are gone as soon as close returns, but the window itself is deleted
        // later. The next check therefore keeps running the event loop until the pointer turns
        // null.
        QVERIFY(t.rig.state.tools.drumMap.rows.empty());
        QTRY_VERIFY(closed.isNull());
        t.Trigger("mnuCDME");
        QCOMPARE(ShownEditors(), 1);
        // The new editor starts with no map, so nothing of the 128 rows has been carried over.
        QCOMPARE(DrumMapEditorWindow(t.rig.state, t.shell)->Grid()->rowCount(), 0);
        // The window uses the rig's state, so it has to go before the rig does.
        delete DrumMapEditorWindow(t.rig.state, t.shell);
    }

    // The Drum Voice window's "&File" menu opens the same editor.
    void theDrumVoiceWindowOpensTheEditor() {
        ExportsRig t;
        t.rig.state.program.ProgramOscillatorMode = OscModeDrum;
        t.rig.state.hooks.ShowDrumVoiceWindow(t.rig.state);
        A_Drm_Voice* voice = nullptr;
        // The hook returns nothing, so the window it opened is looked up by its type.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<A_Drm_Voice*>(widget)) voice = window;
        QVERIFY(voice && voice->isVisible());
        QAction* entry = voice->MenuEntry(QStringLiteral("&File/Cubase Drum Map Editor"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QCOMPARE(ShownEditors(), 1);
        delete DrumMapEditorWindow(t.rig.state, t.shell);
    }

    // "Make Cakewalk Drum Map" proposes the kit's name as a plain file name and writes the
    // note names whole; a cancelled dialog writes nothing.
    void theCakewalkDrumMapIsWrittenWhereTheUserChooses() {
        TempFolder folder;
        ExportsRig t;
        t.rig.state.StartFolder = folder.path();
        QStringList titles;
        // An empty file name is what a cancelled dialog returns.
        AnswerFileDialogs({QString()}, &titles);
        t.Trigger("mnuCDM");
        QVERIFY(folder.Entries().empty());

        // The same title list is passed again and keeps its first entry, so two titles are
        // expected after the second run.
        AnswerFileDialogs({QString::fromStdString(folder.File("rock.ins"))}, &titles);
        t.Trigger("mnuCDM");
        QCOMPARE(titles, QStringList({QStringLiteral("Save Cakewalk Ins File"),
                                      QStringLiteral("Save Cakewalk Ins File")}));
        const std::string text = folder.Get("rock.ins");
        // The slash in the kit's name must survive in the section heading, though a plain file
        // name could not hold it. The search starts with a line break, so the heading has to begin
        // a line of its own, with entry 0 directly below.
        QVERIFY(text.find("\r\n[Dirodu 003 Rock/Kit Drums]\r\n0=" + DrumSampleName(t.rig.state, 127) +
                          "\r\n") != std::string::npos);
        QVERIFY(t.recorder.messages.empty());
    }
};

QTEST_MAIN(DrumMapInstallTest)
#include "drum_map_install_test.moc"
