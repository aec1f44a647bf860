/*
 * Fills the two hooks through which the rest of the program opens the sequencer mode window and
 * Song Select, making each window at its first use and reusing it afterwards.
 */
#include "sequencer/ui/sequencer_windows.h"

#include <QApplication>
#include <QPointer>
#include <memory>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "sequencer/ui/banks_seq.h"
#include "sequencer/ui/song_sel.h"

namespace qorvane {

BANKS_Seq* SequencerWindow(AppState& state, WindowShell& shell) {
    return shell.ModeWindow<BANKS_Seq>("BANKS_Seq", [&] {
        return new BANKS_Seq(state, shell.MainWindow(), &shell.SharedPictures());
    });
}

void InstallSequencerWindows(AppState& state, WindowShell& shell) {
    state.hooks.ShowSequencerModeWindow =
        WithAppState(state, [&shell](AppState& s, int) { SequencerWindow(s, shell)->Me_show(); });
    // The hook shares this slot, which therefore outlives the function. QPointer turns null when
    // the dialog is destroyed, so the next call makes a new one.
    auto dialog = std::make_shared<QPointer<Song_Sel>>();
    state.hooks.OpenSongSelect = WithAppState(state, [&shell, dialog](AppState& s) {
        // Data that arrive while the window is open continue the search that asked for them.
        if (*dialog && (*dialog)->isVisible()) {
            (*dialog)->DataArrived();
            (*dialog)->raise();
            // Reopening would reset the search and its hint.
            return;
        }
        if (!*dialog) {
            *dialog = new Song_Sel(s, shell.MainWindow());
            shell.RegisterWindow("Song_Sel", *dialog);
        }
        (*dialog)->Open();
    });
}

}  // namespace qorvane
