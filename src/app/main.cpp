#include <QApplication>
#include <cstdlib>

#include "app/app_state.h"
#include "app/ui/system_wiring.h"
#include "core/shell/messages.h"
#include "core/shell/program_folder.h"
#include "core/shell/start_up.h"
#include "core/ui/program_folder_lock.h"
#include "core/ui/session_end.h"
#include "core/ui/window_shell.h"

int main(int argc, char** argv) {
    qorvane::SessionEnd::BlockTerminationSignals();
    QApplication app(argc, argv);
    // The program ends only through its exit, which writes the settings and the banks.
    QApplication::setQuitOnLastWindowClosed(false);

    qorvane::AppState state;
    qorvane::WindowShell windows(state);
    qorvane::SystemWiring wiring(state, windows);
    // Before any box: a termination signal ends a copy whose box waits for an answer too.
    qorvane::SessionEnd sessionEnd([&windows] { windows.EndSession(); });
    if (!qorvane::PrepareProgramFolder(state, [](const char* name) { return std::getenv(name); })) {
        qorvane::ShowMessage(state, "The program folder could not be created:" + state.NewLine +
                                        state.ProgramFolder);
    }
    // Before anything is read or written: a copy started on a folder another running copy holds
    // ends here.
    qorvane::ProgramFolderLock folderLock;
    if (!folderLock.Claim(state)) return EXIT_FAILURE;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &windows,
                     [&windows] { windows.EndSession(); });

    qorvane::RunStartUp(state);
    return app.exec();
}
