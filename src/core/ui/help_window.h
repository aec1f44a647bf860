#pragma once
// Shows the help pages shipped with the program, opened at the topic a window asks for.
#include <QWidget>

class QTextBrowser;

namespace qorvane {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // `page` as the engine names it: "help/keyboard.html", optionally with "#topic".
    void ShowPage(const QString& page);
    QTextBrowser* Browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace qorvane
