#include "program/ui/control_changes.h"

#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace qorvane {

QString ChangeText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool ShowCommonControlChange(QWidget* w, const ControlChange& c) {
    using K = ControlChange::Kind;
    switch (c.kind) {
        case K::Caption:
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(ChangeText(c.text));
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
            w->style()->unpolish(w);
            w->style()->polish(w);
            return true;
        case K::Tag:
            w->setProperty("tag", ChangeText(c.text));
            return true;
        case K::Value:
        case K::Picture:
            return false;
    }
    return false;
}

}  // namespace qorvane
