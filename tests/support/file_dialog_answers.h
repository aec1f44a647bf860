#pragma once
// For window tests: answers the file dialogs and other modal windows that the code under test is
// about to open, since a modal dialog's exec() returns only when someone answers it.
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTimer>
#include <QtTest>

namespace qorvane {

// Answers the coming file dialogs in turn with these paths (an empty one cancels); the title of
// each dialog answered is added to `titles` when given.
inline void AnswerFileDialogs(QStringList answers, QStringList* titles = nullptr) {
    QTimer::singleShot(0, [answers, titles]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (titles) titles->append(dialog->windowTitle());
        QString answer = answers.takeFirst();
        if (!answers.isEmpty()) AnswerFileDialogs(answers, titles);
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(answer);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Hands the next modal window to `answer` once it is open.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) {
            AnswerNextModal(answer);
            return;
        }
        answer(window);
    });
}

}  // namespace qorvane
