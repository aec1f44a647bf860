// The effects window's File, Edit and Library panels: effect files loaded and saved through the
// file dialog, copy and paste between the windows of two slots.
#include <QListWidget>
#include <QMenu>
#include <deque>

#include "effect_window_rig.h"
#include "effects/codec/effect_blocks.h"
#include "effects/editor/effect_files.h"
#include "support/temp_folder.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

// A file dialog that answers from a script: each answer a chosen path, or cancel when none is
// left. It keeps what it was asked.
struct ScriptedDialog {
    struct Asked {
        int kind;
        std::string proposed;
        std::string verb;
    };
    std::deque<std::string> answers;
    std::vector<Asked> asked;
    EffectWindows::FileDialog Dialog() {
        return [this](QWidget*, int kind, std::string& name, const std::string& verb) {
            asked.push_back({kind, name, verb});
            if (answers.empty()) return false;
            name = answers.front();
            answers.pop_front();
            return true;
        };
    }
};

QMenu* MenuOf(TRI_MFX* window, const char* name) {
    return window->findChild<QMenu*>(QString::fromLatin1(name));
}

QAction* Item(TRI_MFX* window, const char* menu, const char* item) {
    return MenuOf(window, menu)->findChild<QAction*>(QString::fromLatin1(item));
}

int DumpsIn(const std::vector<Bytes>& sent) {
    int dumps = 0;
    for (const Bytes& m : sent) dumps += m.size() == 515 && GetByte(m, 5) == 0x40 ? 1 : 0;
    return dumps;
}

}  // namespace

class TriMfxFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void saveThenLoadIntoAnotherSlot() {
        EffectWindowRig r(false);
        ScriptedDialog dialog;
        r.windows.SetFileDialog(dialog.Dialog());
        TempFolder folder;
        r.EditSlot(InsertRecordStart, DefaultEffectBlock(43) + MakeBytes({64, 1, 2, 3}));
        TRI_MFX* insert = r.Open(0);

        Click(insert->Control("mnpFile", 0));
        QVERIFY(MenuOf(insert, "mnuF")->isVisible());
        dialog.answers = {folder.File("delay.mfx")};
        Item(insert, "mnuF", "mnuSave")->trigger();
        MenuOf(insert, "mnuF")->hide();
        QCOMPARE(dialog.asked.size(), size_t(1));
        QCOMPARE(dialog.asked[0].kind, SaveEffectFileKind);
        // "  043 L/C/R Delay" holds slashes: it is offered as a plain name.
        QCOMPARE(QString::fromStdString(dialog.asked[0].proposed),
                 QStringLiteral("043 L C R Delay"));
        QCOMPARE(folder.Get("delay.mfx").size(), size_t(100));
        QVERIFY(r.Sent().empty());

        // A file of another size brings the dialog back; the effect file then goes into MFX 1.
        folder.Put("odd.mfx", Bytes(99, '\0'));
        TRI_MFX* mfx1 = r.Open(5);
        dialog.answers = {folder.File("odd.mfx"), folder.File("delay.mfx")};
        auto* types = qobject_cast<QListWidget*>(mfx1->Control("FXList"));
        types->setCurrentRow(3);  // a type highlighted before
        mfx1->MENUSHORT('o');
        QVERIFY(types->selectedItems().isEmpty());
        QCOMPARE(dialog.asked.size(), size_t(3));
        QCOMPARE(dialog.asked[1].kind, LoadEffectFileKind);
        QCOMPARE(QString::fromStdString(dialog.asked[1].proposed), QString());
        QCOMPARE(DumpsIn(r.Sent()), 1);
        QCOMPARE(Bytes(r.rig.state.program.EditBuffer[SlotMasterFx1]), DefaultEffectBlock(43));
        QCOMPARE(r.rig.Theirs(), r.rig.Ours());
        QCOMPARE(TextOf(mfx1->Control("MFXType")), QStringLiteral("  043 L/C/R Delay"));

        // A cancelled load changes nothing.
        mfx1->MENUSHORT('O');
        QVERIFY(r.Sent().empty());
    }

    void copyAndPasteBetweenWindows() {
        EffectWindowRig r(false);
        r.EditSlot(InsertRecordStart, DefaultEffectBlock(20) + MakeBytes({64, 1, 2, 3}));
        r.EditSlot(MasterFx2RecordStart, DefaultEffectBlock(52));
        TRI_MFX* insert = r.Open(0);
        TRI_MFX* mfx2 = r.Open(6);

        Click(insert->Control("mnpFile", 2));
        QVERIFY(!Item(insert, "mnuE", "mnuPaste")->isEnabled());  // nothing copied yet
        MenuOf(insert, "mnuE")->hide();

        Click(mfx2->Control("mnpFile", 2));
        Item(mfx2, "mnuE", "mnuCopy")->trigger();
        MenuOf(mfx2, "mnuE")->hide();
        QVERIFY(r.Sent().empty());

        Click(insert->Control("mnpFile", 2));
        QVERIFY(Item(insert, "mnuE", "mnuPaste")->isEnabled());
        Item(insert, "mnuE", "mnuPaste")->trigger();
        MenuOf(insert, "mnuE")->hide();
        QCOMPARE(DumpsIn(r.Sent()), 1);
        QCOMPARE(Bytes(r.rig.state.program.EditBuffer[SlotInsertFx]),
                 DefaultEffectBlock(52) + MakeBytes({64, 1, 2, 3}));
        QCOMPARE(TextOf(insert->Control("MFXType")), QStringLiteral("  052 Reverb Hall"));
        QCOMPARE(r.rig.Theirs(), r.rig.Ours());

        // The library is another subsystem's window: its panel waits for it.
        QVERIFY(!insert->Control("mnpFile", 1)->isEnabled());
        int shown = 0;
        r.rig.state.hooks.ShowEffectLibrary = [&shown](CoreState&) { ++shown; };
        insert->hide();
        r.Open(0);
        QVERIFY(insert->Control("mnpFile", 1)->isEnabled());
        Click(insert->Control("mnpFile", 1));
        QCOMPARE(shown, 1);
    }
};

QTEST_MAIN(TriMfxFilesTest)
#include "tri_mfx_files_test.moc"
