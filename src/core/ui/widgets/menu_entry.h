#pragma once
// Menu entries that show their shortcut beside the caption without binding it. The keys already
// reach every window through the key router (Ctrl letters to its MENUSHORT, function keys to the
// keyboard note player), so a bound shortcut would act twice.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;

namespace qorvane {

// Adds "caption<Tab>shortcut" (or the bare caption) to menu and runs run when it is chosen, for
// as long as context lives.
QAction* AddMenuEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      QObject* context, std::function<void()> run);

// The entry's path through every menu above it, "&File/From/Bank A": how windows and their
// tests find an entry again.
QString MenuEntryPath(const QMenu* menu, const QString& caption);

}  // namespace qorvane
