/*
 * Checks how ShowFileDialog treats the caller's name, the start folder and the MIDI inputs, and
 * what the dialog itself shows. The call blocks until the dialog ends, so the answer is prepared
 * first: either a queued path, or a zero-delay timer that fires inside the dialog's own event
 * loop, inspects the dialog and rejects it. The number passed in selects the kind of file.
 */
#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/app_state.h"
#include "core/ui/file_dialog.h"
#include "support/file_dialog_answers.h"

using namespace qorvane;

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void openRemembersTheFolderAndHoldsTheInputs() {
        QTemporaryDir dir;
        QFile file(dir.filePath("piano.t_p"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        AppState state;
        SetUpModel(state, "99");
        std::vector<bool> inputs;
        // Recording the switches in order tells more than the final state would: false and then
        // true shows that the inputs were shut off for the dialog and freed after it.
        state.hooks.EnableMidiInputs = [&](bool on) { inputs.push_back(on); };

        std::string name;
        AnswerFileDialogs({dir.filePath("piano.t_p")});
        QVERIFY(ShowFileDialog(state, nullptr, 1, name, "Open"));
        QCOMPARE(QString::fromStdString(name), dir.filePath("piano.t_p"));
        QCOMPARE(QString::fromStdString(state.StartFolder), QDir(dir.path()).absolutePath());
        QCOMPARE(inputs, (std::vector<bool>{false, true}));

        // A cancelled dialog leaves the name and the folder, and frees the inputs again.
        state.StartFolder = "/tmp";
        name = "kept.t_p";
        AnswerFileDialogs({QString()});
        QVERIFY(!ShowFileDialog(state, nullptr, 2, name, "save"));
        QCOMPARE(QString::fromStdString(name), QStringLiteral("kept.t_p"));
        QCOMPARE(QString::fromStdString(state.StartFolder), QStringLiteral("/tmp"));
        QCOMPARE(inputs.back(), true);
    }

    void saveTakesTheDefaultExtension() {
        QTemporaryDir dir;
        AppState state;
        SetUpModel(state, "99");
        std::string name;
        // The answer has no extension, so kind 6 has to add its own: strings comes back as
        // strings.tpb.
        AnswerFileDialogs({dir.filePath("strings")});
        QVERIFY(ShowFileDialog(state, nullptr, 6, name, "save"));
        QCOMPARE(QString::fromStdString(name), dir.filePath("strings.tpb"));
    }

    // The opener's style sheet stays out of the dialog, and the dialog tells a file's kind by its
    // name alone: reading contents froze the program on a file that never ends.
    void theDialogKeepsItsOwnLookAndReadsNoFile() {
        QTemporaryDir dir;
        QFile png(dir.filePath("picture.qvz"));
        QVERIFY(png.open(QIODevice::WriteOnly));
        // These eight bytes are the PNG signature, so a provider that looked inside would find an
        // image in spite of the .qvz name.
        png.write("\x89PNG\r\n\x1a\n", 8);
        png.close();
        QWidget opener;
        opener.setStyleSheet(QStringLiteral("QLabel { color: #e4ecf7; }"));
        opener.show();
        AppState state;
        SetUpModel(state, "99");
        QTimer::singleShot(0, [&dir] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // A style sheet takes effect when a widget is polished. Without this the palette
                // could still hold its default colour, and the check would pass for nothing.
                label->ensurePolished();
                QVERIFY(label->palette().color(QPalette::WindowText) != QColor("#e4ecf7"));
            }
            const QAbstractFileIconProvider* icons = dialog->iconProvider();
            QVERIFY(icons);
            // Nothing exists at missing.qvz, so equal types mean that the answer came from the
            // name.
            QCOMPARE(icons->type(QFileInfo(dir.filePath("picture.qvz"))),
                     icons->type(QFileInfo(dir.filePath("missing.qvz"))));
            // Rejecting ends the dialog's event loop and lets the blocked ShowFileDialog return
            // false.
            dialog->reject();
        });
        std::string name;
        QVERIFY(!ShowFileDialog(state, &opener, 5, name, "open"));
    }

    void titleFollowsTheKind() {
        AppState state;
        SetUpModel(state, "99");
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Load Program Bank [Dozi DU]"));
            QVERIFY(dialog->nameFilters().first().startsWith("Program Banks (*.tpb)"));
            dialog->reject();
        });
        std::string name;
        QVERIFY(!ShowFileDialog(state, nullptr, 5, name, "open"));
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
