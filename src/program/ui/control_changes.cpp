/*
 * Applies one ControlChange to a Qt widget according to its kind and reports whether the change
 * was dealt with, so that the caller has to handle itself just the kinds answered with false.
 */
#include "program/ui/control_changes.h"

#include <QLabel>
#include <QStyle>
#include <QWidget>

#include "core/ui/window_helpers.h"

namespace qorvane {

bool ShowCommonControlChange(QWidget* w, const ControlChange& c) {
    using K = ControlChange::Kind;
    switch (c.kind) {
        case K::Caption:
            // A caption for a widget that is not a QLabel changes nothing, yet still counts as
            // handled.
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(NameText(c.text));
            return true;
        case K::Enabled:
            w->setEnabled(c.value != 0);
            return true;
        case K::Visible:
            w->setVisible(c.value != 0);
            return true;
        case K::Highlight:
            // The style sheets colour a highlighted control by this property.
            w->setProperty("highlight", c.value != 0);
            // Qt does not match property selectors again when a dynamic property changes, so
            // without this pair the old colours would stay.
            w->style()->unpolish(w);
            w->style()->polish(w);
            return true;
        case K::Tag:
            w->setProperty("tag", NameText(c.text));
            return true;
        case K::ToolTip:
            w->setToolTip(NameText(c.text));
            return true;
        case K::Value:
        case K::Picture:
        case K::Cell:
        case K::Call:
            return false;
    }
    return false;
}

}  // namespace qorvane
