/*
 * Checks that the dialog for opening a data file comes back after a file that does not load, and
 * ends with a loaded file or a cancel. Each test puts files into a temporary folder, sets up a
 * model and queues the dialog's answers, then calls OpenDataFile with a document, a bank index and
 * a loader. The answers must be queued before the call, which returns only when the asking is
 * over. An empty answer means cancel. Results are read from the return value, the file name, the
 * document and the titles collected.
 */
#include "library/ui/open_data_file.h"

#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include "app/app_state.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "support/file_dialog_answers.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

using namespace qorvane;

class OpenDataFileTest : public QObject {
    Q_OBJECT
  private slots:
    void aFileThatDoesNotLoadBringsTheDialogBack() {
        TempFolder folder;
        folder.Put("short.tpb", Bytes(1000, 'x'));
        // A full bank is 128 * 444 = 56832 bytes.
        Bytes bank = RandomBytes(56832, 3);
        folder.Put("good.tpb", bank);
        AppState state;
        SetUpModel(state, "99");
        SynthMemory& document = state.library.TrmDocuments[1];
        QStringList titles;
        AnswerFileDialogs({QString::fromStdString(folder.File("short.tpb")),
                           QString::fromStdString(folder.File("good.tpb"))},
                          &titles);
        std::string name;
        QVERIFY(OpenDataFile(state, nullptr, document, 2, LoadProgramBank, name));
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0], QStringLiteral("Load Program Bank [Dozi DU]"));
        QCOMPARE(QString::fromStdString(name), QString::fromStdString(folder.File("good.tpb")));
        QVERIFY(document.ProgramBankPresent[2]);
        // Program 1 is the second of the bank, so it starts at position 1 * 444 + 1 = 445, counted
        // from 1.
        QVERIFY(document.ProgramStore[2][1] == GetSpan(bank, 445, 444));
    }

    // A bank dump of another instrument is refused in one box that names its header, and the
    // dialog comes again.
    void aForeignBankDumpIsToldInOneBox() {
        TempFolder folder;
        Bytes foreign(64960, '\x01');
        PutSpan(foreign, 1, MakeBytes({0xF0, 0x41, 0x10, 0x42, 0x12}));
        SetByte(foreign, 64960, 0xF7);
        folder.Put("roland.syx", foreign);
        AppState state;
        SetUpModel(state, "99");
        std::vector<std::string> shown;
        state.hooks.ShowMessage = [&](CoreState&, const std::string& text) {
            shown.push_back(text);
        };
        // The empty second answer cancels the returning dialog; the foreign file alone would not
        // end the asking.
        AnswerFileDialogs({QString::fromStdString(folder.File("roland.syx")), QString()});
        std::string name;
        QVERIFY(!OpenDataFile(state, nullptr, state.library.TrmDocuments[1], 0, LoadProgramBank,
                              name));
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(shown[0]),
                 QString::fromStdString("The file " + folder.File("roland.syx") +
                                        " is not loaded: it begins F0 41 10 42 12, not the System "
                                        "Exclusive header of this instrument family (F0 42 3n 63 "
                                        "4C)."));
        QVERIFY(!state.library.TrmDocuments[1].ProgramBankPresent[0]);
    }

    void cancelGivesFalseAndLoadsNothing() {
        TempFolder folder;
        folder.Put("short.tle", Bytes(10, 'x'));
        AppState state;
        SetUpModel(state, "99");
        QStringList titles;
        AnswerFileDialogs({QString::fromStdString(folder.File("short.tle")), QString()}, &titles);
        std::string name = "proposed.tle";
        QVERIFY(!OpenDataFile(state, nullptr, state.library.TrmDocuments[0], 0, LoadAllData, name));
        QCOMPARE(titles.size(), 2);
        // A file that was refused must not enter the list of recent files.
        QVERIFY(state.shell.RecentFilesList.empty());
    }
};

QTEST_MAIN(OpenDataFileTest)
#include "open_data_file_test.moc"
