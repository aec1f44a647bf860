/*
 * Drives the patch list window through its menu entries, boxes and buttons, and reads the results
 * back from its text box, the settings, the messages and the files written. Each test builds an
 * export fixture, whose state the window works on, and then the window. Files go to a temporary
 * folder. The settings steer both sides: the grouping and stored paths decide what the window
 * shows and whether it asks for a file, and a chosen path is stored back. Printing goes to a PDF
 * file through the window's own printer object, so no real printer is needed.
 */
#include "tools/ui/patch_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "support/file_dialog_answers.h"
#include "support/temp_folder.h"
#include "tools/export_fixture.h"

using namespace qorvane;

namespace {

// A text that ends in a line break yields one empty string at the end, and an empty text yields a
// list of one empty string, so callers counting lines must allow for it.
QStringList TextLines(const PatchView& window) {
    return window.Text1()->toPlainText().split('\n');
}

// The path is written with the "&" marks of the menu captions. A missing entry fails the test, but
// QVERIFY2 returns just from this helper: the calling test runs on to its next check.
void Trigger(const PatchView& window, const QString& path) {
    QAction* action = window.MenuEntry(path);
    QVERIFY2(action, qPrintable(path));
    action->trigger();
}

}  // namespace

class PatchViewTest : public QObject {
    Q_OBJECT
  private slots:
    void theGmBankListsItsProgramsAndKits() {
        ExportFixture f;
        PatchView window(f.state);
        Trigger(window, QStringLiteral("&Programs/Program Bank G&M"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Patch View - Program Bank M"));
        QStringList lines = TextLines(window);
        // Drops the empty string left by a final line break, so that the count and the last entry
        // refer to real lines.
        if (lines.last().isEmpty()) lines.removeLast();
        QCOMPARE(lines.first(), QStringLiteral("Program Bank M"));
        // Two lines of heading, then 136 entries, which makes 138. This bank counts from 001 to
        // 136, while the combination bank below starts at 000.
        QCOMPARE(lines.size(), 2 + 136);
        QVERIFY(lines[2].startsWith(QStringLiteral("001")));
        QCOMPARE(lines.last(), QStringLiteral("136  Orch Kit"));

        window.CatCheck()->setChecked(false);
        Trigger(window, QStringLiteral("&Combinations/Combi Bank &B"));
        QCOMPARE(TextLines(window)[2], QStringLiteral("000  Cmb B0          "));
        window.CatCheck()->setChecked(true);
        // The bank is listed again after the box is ticked, so that the new text is built with the
        // category added after the padded name.
        Trigger(window, QStringLiteral("&Combinations/Combi Bank &B"));
        QCOMPARE(TextLines(window)[2], QStringLiteral("000  Cmb B0              [ CCat 0 ]"));
        // The window was never shown, so isVisible() would be false for any box; isVisibleTo()
        // tells whether this one would appear with its window.
        QVERIFY(!window.Check3()->isVisibleTo(&window));
    }

    void theGroupingBoxesFollowAndSetTheGrouping() {
        ExportFixture f;
        // Set before the window is made, to show that the boxes start from the stored grouping: 1
        // ticks the second box, 0 the first.
        f.state.settings.ExportGrouping = 1;
        PatchView window(f.state);
        QVERIFY(!window.Check1()->isChecked());
        QVERIFY(window.Check2()->isChecked());
        QCOMPARE(window.LabelMP()->text(), QStringLiteral("(Using DOZI Bank Map)"));
        window.Check1()->click();
        QCOMPARE(f.state.settings.ExportGrouping, 0);
        QVERIFY(!window.Check2()->isChecked());
        // A second click unticks the box, which leaves both boxes clear while the grouping stays
        // 0. Clearing a box therefore never selects the other grouping.
        window.Check1()->click();  // cleared: nothing else changes
        QCOMPARE(f.state.settings.ExportGrouping, 0);
        QVERIFY(!window.Check2()->isChecked());
        window.Check2()->click();
        QCOMPARE(f.state.settings.ExportGrouping, 1);

        // Activation shows the grouping, the paths and the map as they are now.
        f.state.settings.ExportGrouping = 0;
        f.state.settings.CubaseScriptPath = "/somewhere/du.txt";
        // The state is changed behind the window's back, so the boxes, the tip and the map label
        // can be right only if activation reads them afresh.
        f.state.link.BankSelectMap = 0;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.Check1()->isChecked());
        QVERIFY(!window.Check2()->isChecked());
        QCOMPARE(window.Command1()->toolTip(), QStringLiteral("/somewhere/du.txt"));
        QCOMPARE(window.LabelMP()->text(), QStringLiteral("(Using GM Bank Map)"));
    }

    void theScriptButtonWritesAtOnceWithAStoredPath() {
        ExportFixture f;
        TempFolder folder;
        // With both paths stored, neither button has to ask for a file, and no dialog opens to
        // block the test.
        f.state.settings.CubaseScriptPath = folder.File("du.txt");
        f.state.settings.CakewalkFilePath = folder.File("du.ins");
        PatchView window(f.state);
        window.Command1()->click();
        // The shown text ends in the cut mark, while the file it comes from holds more than 32000
        // bytes, as checked below.
        QVERIFY(window.Text1()->toPlainText().endsWith(
            QStringLiteral("\n--------------Cut--------------")));
        QVERIFY(window.Text1()->toPlainText().startsWith(QStringLiteral("[cubase parse file]\n")));
        QCOMPARE(folder.Get("du.txt").size(), size_t(QFile(QString::fromStdString(
                                                  folder.File("du.txt"))).size()));
        QVERIFY(folder.Get("du.txt").size() > 32000);
        window.Command2()->click();
        QVERIFY(folder.Exists("du.ins"));
        // One message for each file, in the order of the clicks, so index 1 is the Cakewalk one.
        QCOMPARE(f.messages.messages.size(), size_t(2));
        QCOMPARE(QString::fromStdString(f.messages.messages[1]),
                 QStringLiteral("Cakewalk Instrument File created in: \r\n") +
                     QString::fromStdString(folder.File("du.ins")));
    }

    void withNoPathTheDialogProposesTheModelNameAndCancelWritesNothing() {
        ExportFixture f;
        TempFolder folder;
        f.state.StartFolder = folder.path();
        PatchView window(f.state);
        QString proposed, title;
        // Queued before the click, because the click does not return while the modal dialog is
        // open. The timer fires inside the dialog's own event loop, reads what it proposes and
        // rejects it. The captured locals are still alive then, as this function is waiting in the
        // click.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        window.Command1()->click();
        QCOMPARE(title, QStringLiteral("Create Cubase Patchname File"));
        QVERIFY2(proposed.endsWith(QStringLiteral("/Dozi DU.txt")), qPrintable(proposed));
        // Cancelling still leaves one message, which starts with this text, but no path is stored,
        // no file appears and the text box stays empty.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QVERIFY(f.messages.messages[0].rfind("Cubase script should be created in ", 0) == 0);
        QCOMPARE(f.state.settings.CubaseScriptPath, std::string());
        QVERIFY(folder.Entries().empty());
        QVERIFY(window.Text1()->toPlainText().isEmpty());

        // Chosen: the path is kept and the file written.
        AnswerFileDialogs({QString::fromStdString(folder.File("mine.ins"))});
        // The answer is arranged before the entry is triggered, since the dialog opens during the
        // trigger.
        Trigger(window, QStringLiteral("&File/Create Cakewalk Instrument file"));
        QCOMPARE(f.state.settings.CakewalkFilePath, folder.File("mine.ins"));
        QVERIFY(folder.Exists("mine.ins"));
        QVERIFY(window.Text1()->toPlainText().startsWith(QStringLiteral("; ---")));
    }

    void printsTheListToAPdfFile() {
        ExportFixture f;
        TempFolder folder;
        PatchView window(f.state);
        // A bank is listed first, as the print takes what the window shows.
        Trigger(window, QStringLiteral("&Programs/Program Bank &A"));
        // The window hands out its own printer, so the format and file name set here are the ones
        // the print command uses.
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        window.Printer().setOutputFileName(QString::fromStdString(folder.File("list.pdf")));
        Trigger(window, QStringLiteral("&File/&Print"));
        // A PDF file starts with "%PDF"; the check goes no further into its content.
        QVERIFY(folder.Get("list.pdf").rfind("%PDF", 0) == 0);
    }

    // With no printer ready (here: no output file) the print fails; the next one, to a file
    // chosen then, still works.
    void aFailedPrintLeavesTheNextPrintWorking() {
        ExportFixture f;
        TempFolder folder;
        PatchView window(f.state);
        Trigger(window, QStringLiteral("&Programs/Program Bank &A"));
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        // An empty name turns printing to a file off in QPrinter. The name ending in .pdf given
        // further down turns it on again.
        window.Printer().setOutputFileName(QString());
        Trigger(window, QStringLiteral("&File/&Print"));
        QCOMPARE(f.messages.messages.size(), size_t{1});
        window.Printer().setOutputFileName(QString::fromStdString(folder.File("list.pdf")));
        Trigger(window, QStringLiteral("&File/&Print"));
        QVERIFY(folder.Get("list.pdf").rfind("%PDF", 0) == 0);
        // Still the one message of the failed print: the successful one adds none.
        QCOMPARE(f.messages.messages.size(), size_t{1});
    }

    void screenshotOfAListedBank() {
        ExportFixture f;
        PatchView window(f.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Trigger(window, QStringLiteral("&Programs/Program Bank &B"));
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) {
            // Leaves the window time to paint the new list before it is grabbed.
            QTest::qWait(100);
            window.grab().save(dir + "/patch_view.png");
        }
    }
};

QTEST_MAIN(PatchViewTest)
#include "patch_view_test.moc"
