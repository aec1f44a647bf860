/*
 * Sets menu actions and widgets enabled or disabled from a predicate stored with each, starting
 * the moment an entry is added.
 */
#include "core/ui/hooked_entries.h"

#include <QAction>
#include <QWidget>

namespace qorvane {

void HookedEntries::Needs(QAction* entry, std::function<bool()> available) {
    Add(entry, std::move(available));
}

void HookedEntries::Needs(QWidget* entry, std::function<bool()> available) {
    Add(entry, std::move(available));
}

void HookedEntries::Add(QObject* entry, std::function<bool()> available) {
    entries_.emplace_back(entry, std::move(available));
    Update();
}

void HookedEntries::Update() const {
    for (const auto& [entry, available] : entries_) {
        // A deleted entry leaves a null pointer here, so both casts give null and it is skipped.
        if (auto* action = qobject_cast<QAction*>(entry.data()))
            action->setEnabled(available());
        else if (auto* widget = qobject_cast<QWidget*>(entry.data()))
            widget->setEnabled(available());
    }
}

}  // namespace qorvane
