/*
 * A top-level window around a text browser that loads a help page from the program's resources and
 * brings itself to the front.
 */
#include "core/ui/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ui/resources_init.h"

namespace qorvane {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    InitResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("DU Sondrel Help"));
    browser_ = new QTextBrowser(this);
    // Links to outside addresses open in the desktop's own browser instead of this one.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::ShowPage(const QString& page) {
    // The pages are compiled into the program's resources.
    browser_->setSource(QUrl(QStringLiteral("qrc:/") + page));
    show();
    raise();
    activateWindow();
}

}  // namespace qorvane
