#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include "core/app_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/files/save_dispatcher.h"
#include "core/ui/file_commands.h"
#include "support/file_dialog_answers.h"
#include "support/link_rig.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

using namespace qorvane;

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void programFileOfAWrongLengthAsksAgain() {
        TempFolder folder;
        Bytes program = RandomBytes(444, 5);
        folder.Put("long.t_p", Bytes(445, 'x'));
        folder.Put("dump.t_p", MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}) +
                                   EnCodeDoziData(program) + MakeBytes({0xF7}));
        LinkRig rig;
        QStringList titles;
        AnswerFileDialogs({QString::fromStdString(folder.File("long.t_p")),
                       QString::fromStdString(folder.File("dump.t_p"))},
                      &titles);
        Bytes record;
        QVERIFY(LoadProgramFile(rig.state, nullptr, record));
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0], QStringLiteral("Load Single Program [Dozi DU]"));
        QVERIFY(record == program);
    }

    void cancelledSaveWritesNothing() {
        TempFolder folder;
        AppState state;
        SetUpModel(state, "99");
        state.EditorMemory.GlobalRecord = Bytes(850, 'g');
        state.EditorMemory.GlobalPresent = true;
        state.EditorMemory.GlobalFileName = folder.File("last.gbl");
        QStringList titles;
        AnswerFileDialogs({QString()}, &titles);
        std::string name;
        SaveDispatcher(state, nullptr, state.EditorMemory, 0, SaveGlobal, name);
        QCOMPARE(titles, QStringList{"Save Global Settings [Dozi DU]"});
        QVERIFY(!folder.Exists("last.gbl"));

        AnswerFileDialogs({QString::fromStdString(folder.File("new.gbl"))}, &titles);
        SaveDispatcher(state, nullptr, state.EditorMemory, 0, SaveGlobal, name);
        QVERIFY(folder.Get("new.gbl") == Bytes(850, 'g'));
        QCOMPARE(QString::fromStdString(state.EditorMemory.GlobalFileName),
                 QString::fromStdString(folder.File("new.gbl")));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
