#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "core/app_state.h"
#include "core/link/midi_ports.h"
#include "core/link/rtmidi_transport.h"
#include "core/model/model_setup.h"
#include "core/ui/hidden_midi_window.h"
#include "core/ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qorvane::AppState state;
    qorvane::SetUpModel(state, "99");
    state.hooks.ShowMessage = [](qorvane::AppState&, const std::string& text) {
        QMessageBox::information(nullptr, QStringLiteral("DU Sondrel"),
                                 QString::fromStdString(text)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(QChar('\r'), QChar('\n')));
    };

    // The MIDI ports and the hidden window that owns them live for the whole run.
    qorvane::RtMidiTransport transport;
    state.transport = &transport;
    qorvane::mj midiWindow(state);

    qorvane::Qmain window(state);
    window.show();
    // Ports that cannot be opened are reported and the system runs on without them.
    QTimer::singleShot(0, &window, [&state] { qorvane::OpenMidiPorts(state); });
    const int result = app.exec();
    qorvane::CloseMidiPorts(state);
    return result;
}
