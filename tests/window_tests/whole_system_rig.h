#pragma once
// The whole program as a musician meets it, on the simulated instrument with filled program
// banks: every subsystem wired, the main window shown, and nothing that a window opens on its own
// (a file dialog, a message) left to hold a test up. For the tests that open windows through
// their real hooks, one after another.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/ui/system_wiring.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/program_bank_rig.h"

namespace qorvane::window_tests {

struct WholeSystemRig {
    // `prepare` changes the memory before any window is made.
    template <typename Prepare>
    explicit WholeSystemRig(Prepare prepare) {
        AppState& s = rig.state;
        // Windows that keep files (the joystick panel's joycnt.ini) keep them out of the way.
        s.ProgramFolder = folder.path().toStdString();
        SetCurrentSong(s, MakeDefaultSong());
        prepare(s);
        shell = std::make_unique<WindowShell>(s);
        wiring = std::make_unique<SystemWiring>(s, *shell);
        s.hooks.LoadMainWindow(s);
        s.hooks.ShowMainWindow(s);
        main = shell->MainWindow();
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || lookingAtModal) return;
            const QByteArray kind = modal->metaObject()->className();
            if (kind == "QFileDialog" || kind == "Mesx" || kind == "MsOK") modal->close();
        });
        closer.start(200);
    }
    WholeSystemRig() : WholeSystemRig([](AppState&) {}) {}
    ~WholeSystemRig() {
        closer.stop();
        wiring.reset();
        shell.reset();
    }

    QTemporaryDir folder;
    ProgramBankRig rig;
    std::unique_ptr<WindowShell> shell;
    std::unique_ptr<SystemWiring> wiring;
    Qmain* main = nullptr;
    QTimer closer;
    // Set while a test looks at a modal window itself: the closer leaves it alone.
    bool lookingAtModal = false;
};

}  // namespace qorvane::window_tests
