/*
 * Answers the editor's window hooks by creating each window when it is first needed and reusing it
 * while it lives. The getters test a QPointer, which turns null when its window is destroyed, so a
 * window deleted on closing is simply built again at the next request. Services hands the detail
 * windows callbacks instead of objects, and these look up the menus and the selector at the moment
 * of a click.
 */
#include "program/ui/program_detail_windows.h"

#include "app/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "program/ui/a_snd_voice.h"
#include "program/ui/prg_common.h"
#include "program/ui/prg_out.h"
#include "program/ui/prg_pitch_eg.h"
#include "program/ui/prop_prg.h"

namespace qorvane {

ProgramDetailWindows::ProgramDetailWindows(AppState& state, WindowShell& shell, QObject* parent)
    : QObject(parent), state_(state), shell_(shell) {}

// The main window may be null when this runs, so the menus are resolved on each call. The
// callbacks capture this object, which therefore has to outlive the windows holding them.
DetailWindowServices ProgramDetailWindows::Services() {
    DetailWindowServices services;
    services.menus = [this]() -> MENUS* {
        Qmain* main = shell_.MainWindow();
        return main ? &main->Menus() : nullptr;
    };
    services.popupSectionEditMenu = [this](QPoint pos) { Selector()->PopupSectionEditMenu(pos); };
    return services;
}

// With deleteOnClose a closed window is destroyed and its QPointer cleared; without it, closing
// merely hides the window and keeps its state.
void ProgramDetailWindows::Adopt(QWidget* window, const char* name, bool deleteOnClose) {
    window->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    shell_.RegisterWindow(name, window);
}

Prg_Common* ProgramDetailWindows::Common() {
    if (!common_) {
        common_ = new Prg_Common(state_, shell_.SharedPictures(), Services(), shell_.MainWindow());
        Adopt(common_, "Prg_Common", true);
    }
    return common_;
}

Prg_PitchEG* ProgramDetailWindows::PitchEG() {
    if (!pitchEg_) {
        pitchEg_ =
            new Prg_PitchEG(state_, shell_.SharedPictures(), Services(), shell_.MainWindow());
        Adopt(pitchEg_, "Prg_PitchEG", true);
    }
    return pitchEg_;
}

Prg_Out* ProgramDetailWindows::Output() {
    if (!output_) {
        output_ = new Prg_Out(state_, shell_.SharedPictures(), Services(), shell_.MainWindow());
        Adopt(output_, "Prg_Out", true);
    }
    return output_;
}

// Unlike the other windows, this one survives being closed, so later calls get the same object
// back.
A_Snd_Voice* ProgramDetailWindows::Selector() {
    if (!selector_) {
        selector_ = new A_Snd_Voice(state_, shell_.MainWindow());
        Adopt(selector_, "A_Snd_Voice", false);
    }
    return selector_;
}

// PropertiesShown tests only whether this window exists, which works because closing deletes it.
// Calling this getter just to look would create the window and make that answer true.
PROP_PRG* ProgramDetailWindows::Properties() {
    if (!properties_) {
        properties_ = new PROP_PRG(state_, shell_.SharedPictures(), shell_.MainWindow());
        Adopt(properties_, "PROP_PRG", true);
    }
    return properties_;
}

void ProgramDetailWindows::ShowProgramDetailWindow(int subEditor) {
    ProgramDetailWindow* window = nullptr;
    switch (subEditor) {
        case 0:
            window = Common();
            break;
        case 1:
            window = PitchEG();
            break;
        case 10:
            window = Output();
            break;
        default:
            return;
    }
    // The previous window is hidden, not closed, so it stays alive. With Common open, 10 hides it
    // and shows Output; a following 0 brings back the same Common, which redraws in its showEvent.
    // An unknown number has returned above and leaves everything as it was.
    if (lastDetail_ && lastDetail_ != window && lastDetail_->isVisible()) lastDetail_->hide();
    lastDetail_ = window;
    // Also restores a minimized window, which raise and activateWindow alone would not do.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void ProgramDetailWindows::ShowMultisampleSelector() {
    Selector()->ShowMe();
}

void ProgramDetailWindows::ShowProgramProperties(SynthMemory& memory, int bank, int number,
                                                 int callerKind) {
    Properties()->ShowProgramProperties(memory, bank, number, callerKind);
}

void ProgramDetailWindows::InstallHooks() {
    Hooks& h = state_.hooks;
    h.ShowProgramDetailWindow = [this](CoreState&, int n) { ShowProgramDetailWindow(n); };
    h.ShowMultisampleSelector = [this](CoreState&) { ShowMultisampleSelector(); };
    h.ShowProgramProperties = [this](CoreState&, SynthMemory& memory, int bank, int number,
                                     int kind) {
        ShowProgramProperties(memory, bank, number, kind);
    };
    h.ProgramPropertiesShown = [this](const CoreState&) { return PropertiesShown(); };
    h.RefreshProgramProperties = [this](CoreState& s) {
        // The test comes first because ShowProgramProperties would otherwise create and open the
        // window on a mere refresh. Bank -1 selects the current program record instead of a stored
        // one.
        if (PropertiesShown()) ShowProgramProperties(s.EditorMemory, -1, 0, 0);
    };
}

void InstallProgramDetailWindows(AppState& state, WindowShell& shell) {
    // The shell becomes the QObject parent and so deletes the owner; the hooks use it until then.
    auto* windows = new ProgramDetailWindows(state, shell, &shell);
    windows->InstallHooks();
}

}  // namespace qorvane
