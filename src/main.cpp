/*
 * Builds the shared state, installs the window and MIDI hooks on it, prepares the program folder,
 * runs start-up and enters the Qt event loop. `state` is declared before the windows built on it,
 * so it is destroyed after them. The hooks go in before the folder check and start-up, which can
 * then already use them.
 */
#include <QApplication>
#include <cstdlib>

#include "core/app_state.h"
#include "core/shell/messages.h"
#include "core/shell/program_folder.h"
#include "core/shell/start_up.h"
#include "core/files/working_data_files.h"
#include "core/ui/global_windows.h"
#include "core/ui/hidden_midi_window.h"
#include "core/ui/session_end.h"
#include "core/ui/window_shell.h"
#include "program/program_editor_connection.h"
#include "program/ui/program_detail_windows.h"
#include "program/ui/program_window_install.h"

int main(int argc, char** argv) {
    qorvane::SessionEnd::BlockTerminationSignals();
    QApplication app(argc, argv);
    // The program ends only through its exit, which writes the settings and the banks.
    QApplication::setQuitOnLastWindowClosed(false);

    qorvane::AppState state;
    qorvane::WindowShell windows(state);
    windows.InstallHooks();
    qorvane::InstallMidiWindowHooks(state);
    qorvane::GlobalWindows globalWindows(state, windows);
    globalWindows.InstallHooks();
    qorvane::InstallProgramDetailWindows(state, windows);
    qorvane::InstallProgramWindow(state, windows);
    qorvane::ConnectWorkingDataFiles(state);
    qorvane::ConnectProgramEditor(state);
    // A failure here is reported but does not stop the program: start-up still runs afterwards.
    if (!qorvane::PrepareProgramFolder(state, [](const char* name) { return std::getenv(name); })) {
        qorvane::ShowMessage(state, "The program folder could not be created:" + state.NewLine +
                                        state.ProgramFolder);
    }
    // `EndSession` has two callers, this callback and `aboutToQuit` below, so it can be reached
    // more than once in a run.
    qorvane::SessionEnd sessionEnd([&windows] { windows.EndSession(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &windows,
                     [&windows] { windows.EndSession(); });

    qorvane::RunStartUp(state);
    return app.exec();
}
