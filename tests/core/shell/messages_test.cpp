/*
 * Checks how questions and messages travel from the core to the windows and how answers come back.
 * AskConfirmation leaves its result in two fields of state.shell, while the other two questions
 * return an enum value. MessageRecorder plays the windows: it logs each question and hands out
 * queued answers in order. With no windows installed, the questions resolve to cancel.
 */
#include "core/shell/messages.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

TEST(Messages, AQuestionNobodyCanAnswerIsCancelled) {
    AppState state;
    // Both fields start at the opposite of the expected values, so leaving them untouched would
    // fail the test.
    state.shell.YesNoAnswer = -1;
    state.shell.ConfirmAskAgain = 0;
    AskConfirmation(state, "Send Loaded bank to ", true, true, true);
    EXPECT_EQ(state.shell.YesNoAnswer, 0);
    EXPECT_EQ(state.shell.ConfirmAskAgain, -1);
    // Nothing is saved and nothing is lost.
    EXPECT_EQ(AskSaveQuestion(state, "Save Program Library? "), SaveAnswer::Cancel);
    EXPECT_EQ(AskAboutUnwrittenFiles(state, "Could not write the file x: Permission denied."),
              UnwrittenFilesAnswer::Cancel);
    ShowMessage(state, "nobody reads this");  // does nothing without a window
}

TEST(Messages, TheWindowsReceiveTheTextsAndLeaveTheirAnswers) {
    AppState state;
    MessageRecorder recorder;
    recorder.Install(state);
    // One answer is queued for two questions. The first uses it up and reads 0 in both fields; the
    // second gets the recorder's default, -1.
    recorder.answers.push_back({0, 0});
    AskConfirmation(state, "Dump all Data to ", true, true, true);
    EXPECT_EQ(state.shell.YesNoAnswer, 0);
    EXPECT_EQ(state.shell.ConfirmAskAgain, 0);
    AskConfirmation(state, "Again?", false, false, false);
    EXPECT_EQ(state.shell.YesNoAnswer, -1);
    ASSERT_EQ(recorder.questions.size(), 2u);
    EXPECT_TRUE(recorder.questions[0].modal && recorder.questions[0].showCancel &&
                recorder.questions[0].showCheckBox);
    EXPECT_FALSE(recorder.questions[1].modal || recorder.questions[1].showCancel ||
                 recorder.questions[1].showCheckBox);

    // The save question: modal, no check box, and each of its three answers by name.
    recorder.answers = {MessageRecorder::Save, MessageRecorder::DontSave, MessageRecorder::Cancel};
    EXPECT_EQ(AskSaveQuestion(state, "Save?"), SaveAnswer::Save);
    EXPECT_EQ(AskSaveQuestion(state, "Save?"), SaveAnswer::DontSave);
    EXPECT_EQ(AskSaveQuestion(state, "Save?"), SaveAnswer::Cancel);
    // The recorder's list keeps growing: entries 0 and 1 are the confirmations, 2 to 4 the save
    // questions, and 5 to 7 the ones about unwritten files.
    ASSERT_EQ(recorder.questions.size(), 5u);
    EXPECT_TRUE(recorder.questions[2].form == QuestionForm::Save && recorder.questions[2].modal &&
                !recorder.questions[2].showCheckBox);
    EXPECT_EQ(recorder.questions[0].form, QuestionForm::Confirm);

    // The exit's question about files it could not write, likewise.
    recorder.answers = {MessageRecorder::Retry, MessageRecorder::ExitAnyway,
                        MessageRecorder::Cancel};
    EXPECT_EQ(AskAboutUnwrittenFiles(state, "?"), UnwrittenFilesAnswer::Retry);
    EXPECT_EQ(AskAboutUnwrittenFiles(state, "?"), UnwrittenFilesAnswer::ExitAnyway);
    EXPECT_EQ(AskAboutUnwrittenFiles(state, "?"), UnwrittenFilesAnswer::Cancel);
    ASSERT_EQ(recorder.questions.size(), 8u);
    EXPECT_TRUE(recorder.questions[5].form == QuestionForm::UnwrittenFilesAtExit &&
                recorder.questions[5].modal && recorder.questions[5].showCancel);

    // NewLine is a carriage return and a line feed, and the text reaches the window unchanged.
    ShowMessage(state, "one" + state.NewLine + "two");
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"one\r\ntwo"});
}

}  // namespace
}  // namespace qorvane
