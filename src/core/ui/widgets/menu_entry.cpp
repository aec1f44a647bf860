/*
 * Builds menu entries with display-only shortcuts and spells out their paths.
 */
#include "core/ui/widgets/menu_entry.h"

#include <QAction>
#include <QMenu>

namespace qorvane {

QAction* AddMenuEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      QObject* context, std::function<void()> run) {
    // QMenu shows the text after a tab in its shortcut column.
    QAction* action =
        menu->addAction(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
    QObject::connect(action, &QAction::triggered, context, std::move(run));
    return action;
}

QString MenuEntryPath(const QMenu* menu, const QString& caption) {
    QString path = caption;
    // Titles are prepended while climbing; a parent that is no QMenu ends the walk.
    for (const QMenu* m = menu; m != nullptr; m = qobject_cast<const QMenu*>(m->parentWidget()))
        path = m->title() + QLatin1Char('/') + path;
    return path;
}

}  // namespace qorvane
