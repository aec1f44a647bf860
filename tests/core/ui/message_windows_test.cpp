/*
 * Exercises the message and question boxes twice over: built directly and clicked, then asked for
 * through the engine's functions once InstallMessageWindows has connected them. A modal question
 * holds its caller until it is answered, so each test hands AnswerNextModal the reply before it
 * asks. Answers come back as numbers, -1 for the first button, 1 for the second of three and 0 for
 * cancelling, or as the enums of the save and exit questions.
 */
#include "core/ui/message_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/app_state.h"
#include "core/shell/messages.h"
#include "support/file_dialog_answers.h"

class MessageWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void escAnswersCancelEvenWithoutACancelButton() {
        // With both switches off neither Cancel nor the check box shows, yet Esc must still leave
        // 0, the answer of Cancel, and not the -1 of OK.
        qorvane::MsOK window(QStringLiteral("Proceed?"), false, false);
        window.show();
        QVERIFY(!window.cmdCancel->isVisible());
        QVERIFY(!window.DoNotSh->isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(window.YesNoAnswer(), 0);
        QVERIFY(!window.isVisible());
    }

    void enterAnswersOk() {
        qorvane::MsOK window(QStringLiteral("Proceed?"), true, true);
        window.show();
        QVERIFY(window.cmdCancel->isVisible());
        QVERIFY(window.DoNotSh->isVisible());
        QVERIFY(window.cmdOK->isDefault());
        QTest::keyClick(window.cmdOK, Qt::Key_Return);
        QCOMPARE(window.YesNoAnswer(), -1);
        // -1 here means that the box was left unmarked, so the question is to be asked again; a
        // mark turns it into 0.
        QCOMPARE(window.ConfirmAskAgain(), -1);
    }

    void theCheckMarkIsReportedAlsoAfterCancel() {
        qorvane::MsOK window(QStringLiteral("Send Loaded bank to "), true, true);
        window.show();
        // The mark and the answer are separate results: cancelling gives 0 for the question, and
        // the mark still gives 0 for asking again.
        window.DoNotSh->setChecked(true);
        QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
        QCOMPARE(window.YesNoAnswer(), 0);
        QCOMPARE(window.ConfirmAskAgain(), 0);
    }

    // The questions of three answers: the save question (Save, Don't Save, Cancel) and the
    // exit's about files it could not write (Retry, Exit Anyway, Cancel). Enter gives the first
    // answer, the default with the focus, while Esc and the close box cancel, never throwing the
    // work away. The pointer is an arrow while they ask, also under a busy pointer.
    void theQuestionsOfThreeAnswersCancelOnEscAndTheCloseBox() {
        // One three-answer box with what it must show; each is asked once for every entry of ways,
        // so 2 questions times 6 ways make 12 boxes.
        struct Question {
            qorvane::QuestionForm form;
            const char* text;
            // In alphabetical order, because the captions found are sorted before the comparison.
            // The last one, "Save" or "Retry", is also the first button's caption and names the
            // question in a failure.
            QStringList captions;
            // Object name of the middle button, which differs between the two forms and is
            // therefore looked up with findChild.
            const char* second;
        };
        const Question questions[] = {
            {qorvane::QuestionForm::Save,
             "Save Program Library before exit?",
             {"Cancel", "Don't Save", "Save"},
             "cmdDontSave"},
            {qorvane::QuestionForm::UnwrittenFilesAtExit,
             "Could not write the file /full/tleprg1.dat: No space left on device.",
             {"Cancel", "Exit Anyway", "Retry"},
             "cmdExitAnyway"},
        };
        // One way to end the box and the number it must return: -1 for the first button, 1 for the
        // second, 0 for cancelling. The answer function also gets the second button's object name,
        // which only the "second" way uses.
        struct Way {
            const char* what;
            std::function<void(qorvane::MsOK*, const char* second)> answer;
            int expected;
        };
        const Way ways[] = {
            {"first",
             [](qorvane::MsOK* w, const char*) { QTest::mouseClick(w->cmdOK, Qt::LeftButton); },
             -1},
            {"Enter",
             [](qorvane::MsOK* w, const char*) { QTest::keyClick(w->cmdOK, Qt::Key_Return); }, -1},
            {"second",
             [](qorvane::MsOK* w, const char* second) {
                 QTest::mouseClick(w->findChild<QPushButton*>(second), Qt::LeftButton);
             },
             1},
            {"Cancel",
             [](qorvane::MsOK* w, const char*) { QTest::mouseClick(w->cmdCancel, Qt::LeftButton); },
             0},
            {"Esc", [](qorvane::MsOK* w, const char*) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
            {"close box", [](qorvane::MsOK* w, const char*) { w->close(); }, 0},
        };
        for (const Question& question : questions) {
            for (const Way& way : ways) {
                const QByteArray what = question.captions.last().toLatin1() + ": " + way.what;
                QStringList buttons;
                bool closeBox = false;
                bool firstIsDefault = false;
                bool arrow = false;
                // Runs while AskThreeAnswers is still waiting, the only time the buttons, the
                // flags and the pointer can be seen as the user sees them. The findings go into
                // the locals outside, because a failed QVERIFY in here leaves just the lambda.
                qorvane::AnswerNextModal([&](QWidget* modal) {
                    auto* confirm = qobject_cast<qorvane::MsOK*>(modal);
                    QVERIFY(confirm);
                    // Hidden buttons are passed over, so this has to run before the answer closes
                    // the box and hides them all.
                    for (QPushButton* button : confirm->findChildren<QPushButton*>())
                        if (button->isVisible()) buttons << button->text();
                    closeBox = confirm->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                    firstIsDefault = confirm->cmdOK->isDefault();
                    // overrideCursor() is null when no override is set, hence the test before
                    // shape() is read.
                    arrow = QApplication::overrideCursor() &&
                            QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
                    way.answer(confirm, question.second);
                });
                // Puts a busy pointer on Qt's stack of override cursors. The box must lay its
                // arrow over it and take that off again, so that the wait cursor is on top once
                // the answer is in; the restore below then leaves nothing over for the next round.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                const int answer = qorvane::AskThreeAnswers(question.text, question.form, nullptr);
                QVERIFY2(QApplication::overrideCursor()->shape() == Qt::WaitCursor, what);
                QApplication::restoreOverrideCursor();
                QVERIFY2(answer == way.expected, what);
                // findChildren returns the buttons in the order of the object tree, which need not
                // be that of the expected captions.
                buttons.sort();
                QCOMPARE(buttons, question.captions);
                QVERIFY2(closeBox && firstIsDefault && arrow, what);
            }
        }
        // The libraries ask through AskToSave, the same box.
        qorvane::AnswerNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QVERIFY(qorvane::AskToSave("Save Program Library before exit?", nullptr) ==
                qorvane::SaveAnswer::Cancel);
    }

    // Every question box, asked through the engine: Enter and Space press the button the focus
    // was moved to by Tab, Enter at once is the default, and Esc and the close box cancel.
    void eachQuestionBoxAnswersWithTheFocusedButton_data() {
        // The box column is an index into boxes; button is the object name to reach by Tab, empty
        // for no Tab at all; answer is the object name of the button whose effect is expected,
        // whichever way the box was ended.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        const char* const boxes[] = {"save question", "OK/Cancel", "OK/Cancel with check box",
                                     "exit question"};
        // Boxes 0 and 3 have three buttons and give 3 x 2 + 1 + 2 = 9 rows each; boxes 1 and 2
        // have two buttons and give 7 each, 32 rows in all.
        for (int box = 0; box < 4; ++box) {
            QStringList buttons{"cmdCancel", "cmdOK"};
            if (box == 0) buttons << "cmdDontSave";
            if (box == 3) buttons << "cmdExitAnyway";
            for (const QString& button : buttons)
                for (const char* key : {"Enter", "Space"})
                    QTest::addRow("%s: Tab to %s, %s", boxes[box], qPrintable(button), key)
                        << box << button << key << button;
            // With no button named the key goes to whatever has the focus when the box opens,
            // which shows that OK is the default without any Tab.
            QTest::addRow("%s: Enter at once", boxes[box]) << box << "" << "Enter" << "cmdOK";
            for (const char* way : {"Esc", "close box"})
                QTest::addRow("%s: %s", boxes[box], way) << box << "" << way << "cmdCancel";
        }
    }
    void eachQuestionBoxAnswersWithTheFocusedButton() {
        QFETCH(int, box);
        QFETCH(QString, button);
        QFETCH(QString, way);
        QFETCH(QString, answer);
        qorvane::AppState state;
        qorvane::InstallMessageWindows(state, nullptr);
        bool reached = true;
        qorvane::AnswerNextModal([&](QWidget* w) {
            // Qt reports a focus widget only for an active window, so the Tab steps below would
            // have nothing to start from before the activation has come through.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            if (!button.isEmpty()) {
                auto* target = w->findChild<QPushButton*>(button);
                // The Tab order is a ring, so without the limit of six steps a button that Tab
                // cannot reach would keep this loop running for ever.
                for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != target; ++tabs)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // Only noted here and verified after the box has ended: a failing QVERIFY at this
                // point would leave the lambda before any answer and the box would stay open.
                reached = QApplication::focusWidget() == target;
            }
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            if (way == "Enter") QTest::keyClick(focus, Qt::Key_Return);
            if (way == "Space") QTest::keyClick(focus, Qt::Key_Space);
            if (way == "Esc") QTest::keyClick(focus, Qt::Key_Escape);
            if (way == "close box") w->close();
            // A box still open would keep the asking call from returning and stop the whole run.
            // Closing it counts as cancelling, so a row that expects cmdOK fails with cmdCancel
            // instead.
            if (w->isVisible()) w->close();  // an answer that did not end the box
        });
        QString answered;
        if (box == 0) {
            using qorvane::SaveAnswer;
            // Each kind of question has its own answer type; all are turned into button names so
            // that one comparison at the end serves every row.
            const SaveAnswer given = qorvane::AskSaveQuestion(state, "Save Program Library? ");
            answered = given == SaveAnswer::Save       ? "cmdOK"
                       : given == SaveAnswer::DontSave ? "cmdDontSave"
                                                       : "cmdCancel";
        } else if (box == 3) {
            using qorvane::UnwrittenFilesAnswer;
            const UnwrittenFilesAnswer given = qorvane::AskAboutUnwrittenFiles(
                state, "Could not write the file x: No space left on device.");
            answered = given == UnwrittenFilesAnswer::Retry        ? "cmdOK"
                       : given == UnwrittenFilesAnswer::ExitAnyway ? "cmdExitAnyway"
                                                                   : "cmdCancel";
        } else {
            // This one returns its answer through state.shell.YesNoAnswer, and box 2 differs from
            // box 1 only in the last argument, the check box.
            qorvane::AskConfirmation(state, "Replace the bank?", true, true, box == 2);
            answered = state.shell.YesNoAnswer == -1 ? "cmdOK" : "cmdCancel";
        }
        QVERIFY2(reached, "Tab does not reach the button");
        QCOMPARE(answered, answer);
    }

    void threeLinesShowAsThreeCentredLines() {
        qorvane::AppState state;
        QString text =
            qorvane::MessageText("one" + state.NewLine + "two" + state.NewLine + "three");
        QCOMPARE(text, QStringLiteral("one\ntwo\nthree"));
        qorvane::Mesx window(text);
        window.show();
        QCOMPARE(window.Label->alignment(), Qt::AlignCenter);
        // A label lower than three line spacings would cut off part of the text even though the
        // string itself is right.
        QVERIFY(window.Label->height() >= 3 * window.Label->fontMetrics().lineSpacing());
        QCOMPARE(window.windowTitle(), QStringLiteral("DU Sondrel"));
        QVERIFY(window.cmdOK->isDefault());
    }

    void theEngineAsksThroughTheWindows() {
        qorvane::AppState state;
        qorvane::InstallMessageWindows(state, nullptr);

        QString shown;
        qorvane::AnswerNextModal([&shown](QWidget* w) {
            auto* message = qobject_cast<qorvane::Mesx*>(w);
            QVERIFY(message);
            shown = message->Label->text();
            QTest::mouseClick(message->cmdOK, Qt::LeftButton);
        });
        qorvane::ShowMessage(state, "Invalid Program bank data!");
        QCOMPARE(shown, QStringLiteral("Invalid Program bank data!"));

        qorvane::AnswerNextModal([](QWidget* w) {
            auto* confirm = qobject_cast<qorvane::MsOK*>(w);
            QVERIFY(confirm);
            confirm->DoNotSh->setChecked(true);
            QTest::mouseClick(confirm->cmdOK, Qt::LeftButton);
        });
        qorvane::AskConfirmation(state, "Dump all Data to ", true, true, true);
        QCOMPARE(state.shell.YesNoAnswer, -1);
        QCOMPARE(state.shell.ConfirmAskAgain, 0);

        // A modeless question returns at once; the answer arrives when it is given.
        state.shell.YesNoAnswer = -1;
        qorvane::AskConfirmation(state, "Later?", false, true, false);
        qorvane::MsOK* confirm = nullptr;
        // AnswerNextModal is of no use for a box that is not modal, so it is looked for among the
        // top-level windows; the visibility test passes over hidden ones.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<qorvane::MsOK*>(w); c && c->isVisible()) confirm = c;
        QVERIFY(confirm);
        QVERIFY(!confirm->isModal());
        QCOMPARE(state.shell.YesNoAnswer, -1);
        // The -1 set before the question makes this change visible: the click alone has to carry 0
        // into the state, long after AskConfirmation returned.
        QTest::mouseClick(confirm->cmdCancel, Qt::LeftButton);
        QCOMPARE(state.shell.YesNoAnswer, 0);

        // The libraries' save question is the three-answer box: Esc there is Cancel, never a
        // go-ahead without saving.
        using qorvane::SaveAnswer;
        const std::pair<SaveAnswer, std::function<void(qorvane::MsOK*)>> answers[] = {
            {SaveAnswer::DontSave,
             [](qorvane::MsOK* w) {
                 QTest::mouseClick(w->findChild<QPushButton*>("cmdDontSave"), Qt::LeftButton);
             }},
            {SaveAnswer::Cancel, [](qorvane::MsOK* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        };
        for (const auto& [expected, answer] : answers) {
            qorvane::AnswerNextModal([&answer](QWidget* w) {
                auto* box = qobject_cast<qorvane::MsOK*>(w);
                // The plain OK/Cancel box is an MsOK too, so the cast alone would not tell them
                // apart; the "cmdDontSave" button does.
                QVERIFY(box && box->findChild<QPushButton*>("cmdDontSave"));
                QCOMPARE(box->cmdOK->text(), QStringLiteral("Save"));
                answer(box);
            });
            QVERIFY(qorvane::AskSaveQuestion(state, "Save Program Library? ") == expected);
        }
    }
};

QTEST_MAIN(MessageWindowsTest)
#include "message_windows_test.moc"
