/*
 * Shows a small dialog saying that MIDI ports cannot be chosen yet, with a Close button that only
 * hides it.
 */
#include "core/ui/midi_setup_placeholder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvane {

MidiSetupPlaceholder::MidiSetupPlaceholder(QWidget* parent) : QDialog(parent) {
    // The same object name as the full set-up window, so a lookup by name works with either.
    setObjectName(QStringLiteral("MIDI_IO"));
    setWindowTitle(QStringLiteral(" Midi Setup "));
    auto* heading = new QLabel(QStringLiteral("Midi Port Access"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* text =
        new QLabel(QStringLiteral("Choosing the MIDI ports is not available in this version yet.\n"
                                  "The editor works off line meanwhile."),
                   this);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, hence this signal. Hiding keeps the dialog for the next opening.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(420, 150);
}

}  // namespace qorvane
