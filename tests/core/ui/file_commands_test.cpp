/*
 * Runs the load and save commands for single files against scripted file dialogs. A test puts its
 * files into a temporary folder, queues the paths that the next dialogs return, calls the command,
 * and then compares the dialog titles, the messages and the model. The queue has to be filled
 * before the command starts, because the command opens its dialogs itself and does not return
 * until they are answered.
 */
#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include "app/app_state.h"
#include "core/link/seven_bit_packing.h"
#include "core/files/save_dispatcher.h"
#include "core/ui/file_commands.h"
#include "support/file_dialog_answers.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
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
        // The same program as a dump: 444 bytes are 63 groups of seven and a rest of three, packed
        // to 63 * 8 + 4 = 508. With six header bytes and the closing F7 the file has 515 bytes,
        // the second length the loader takes.
        folder.Put("dump.t_p", MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}) +
                                   EnCodeDoziData(program) + MakeBytes({0xF7}));
        LinkRig rig;
        MessageRecorder messages;
        messages.Install(rig.state);
        QStringList titles;
        AnswerFileDialogs({QString::fromStdString(folder.File("long.t_p")),
                       QString::fromStdString(folder.File("dump.t_p"))},
                      &titles);
        Bytes record;
        QVERIFY(LoadProgramFile(rig.state, nullptr, record));
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0], QStringLiteral("Load Single Program [Dozi DU]"));
        QVERIFY(record == program);
        // The dialog came again after one line that says why.
        QCOMPARE(messages.messages,
                 std::vector<std::string>{"The file " + folder.File("long.t_p") +
                                          " is not loaded: 445 bytes; a single program file has "
                                          "444 or 515."});
    }

    // Unlike the single program, a wrong length here ends the command after one dialog, and the
    // kit in slot 0 must still equal the copy taken before the call.
    void drumKitFileOfAWrongLengthIsToldAndNotLoaded() {
        TempFolder folder;
        folder.Put("short.t_d", Bytes(4000, 'k'));
        LinkRig rig;
        MessageRecorder messages;
        messages.Install(rig.state);
        const Bytes kit = rig.state.EditorMemory.DrumKitStore[0];
        QStringList titles;
        AnswerFileDialogs({QString::fromStdString(folder.File("short.t_d"))}, &titles);
        LoadDrumKitFile(rig.state, nullptr);
        QCOMPARE(titles.size(), 1);
        QVERIFY(rig.state.EditorMemory.DrumKitStore[0] == kit);
        QCOMPARE(messages.messages,
                 std::vector<std::string>{"The file " + folder.File("short.t_d") +
                                          " is not loaded: 4,000 bytes; a drum kit file has "
                                          "4,112."});
    }

    void cancelledSaveWritesNothing() {
        TempFolder folder;
        AppState state;
        SetUpModel(state, "99");
        state.EditorMemory.GlobalRecord = Bytes(850, 'g');
        state.EditorMemory.GlobalPresent = true;
        state.EditorMemory.GlobalFileName = folder.File("last.gbl");
        QStringList titles;
        // An empty answer stands for Cancel. The remembered name is last.gbl, so its absence
        // afterwards shows that the save did not fall back on it.
        AnswerFileDialogs({QString()}, &titles);
        std::string name;
        SaveDispatcher(state, nullptr, state.EditorMemory, 0, SaveGlobal, name);
        QCOMPARE(titles, QStringList{"Save Global Settings [Dozi DU]"});
        QVERIFY(!folder.Exists("last.gbl"));

        // An accepted name is both written to and remembered: GlobalFileName moves from last.gbl
        // to new.gbl.
        AnswerFileDialogs({QString::fromStdString(folder.File("new.gbl"))}, &titles);
        SaveDispatcher(state, nullptr, state.EditorMemory, 0, SaveGlobal, name);
        QVERIFY(folder.Get("new.gbl") == Bytes(850, 'g'));
        QCOMPARE(QString::fromStdString(state.EditorMemory.GlobalFileName),
                 QString::fromStdString(folder.File("new.gbl")));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
