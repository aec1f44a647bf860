/*
 * Fills three application hooks with functions that create and show the combination writing
 * windows. The Arranger is found again by searching the top-level widgets, while the audition and
 * progress windows are tracked through guarded pointers shared by the hook functions. Both windows
 * that choose programs borrow the shared Program Select window and connect its answer signal to
 * themselves. The functions keep references to the state and the shell, which must therefore
 * outlive the hooks.
 */
#include "combination/ui/arranger_windows.h"

#include <QApplication>
#include <QPointer>
#include <memory>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/ui/cmb_arr.h"
#include "combination/ui/cmb_default.h"
#include "combination/ui/cmb_prgsel.h"
#include "combination/ui/combination_windows.h"
#include "core/ui/main_window.h"
#include "core/ui/transfer_window.h"
#include "core/ui/window_shell.h"

namespace qorvane {

CmbArr* CombinationArranger(AppState& state, WindowShell& shell) {
    // Hidden windows are in this list too, so an Arranger that was only hidden is reused. The
    // search relies on the window having no parent.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CmbArr*>(widget)) return window;
    // Modeless and without an owner, as a tool window of its own.
    auto* window = new CmbArr(state, shell.SharedPictures());
    shell.RegisterWindow("CmbArr", window);
    // Its arrows open Program Select in arranger mode; the location chosen there comes back
    // while the Arranger exists.
    window->SetProgramSelectOpener([&state, &shell, window](int mode, QWidget* owner) {
        Cmb_PrgSel* select = ProgramSelectWindow(state, shell);
        // The opener runs at each request against the same two windows; without the unique
        // connection, a second request would make one choice arrive twice.
        QObject::connect(select, &Cmb_PrgSel::SetNewProgramDes, window, &CmbArr::SetNewProgramDes,
                         Qt::UniqueConnection);
        select->ShowMe(mode, owner);
    });
    return window;
}

void InstallCombinationArranger(AppState& state, WindowShell& shell) {
    state.hooks.ShowCombinationArranger =
        WithAppState(state, [&shell](AppState& s, const Bytes& bundle) {
            CombinationArranger(s, shell)->ShowMe(bundle);
        });
    // The pointer is shared because a hook function may be copied, and it turns null by itself
    // when the window is deleted, so a closed window is never touched.
    auto audition = std::make_shared<QPointer<CmbDefault>>();
    state.hooks.ShowCombinationDefaults = [&state, &shell, audition](CoreState&,
                                                                     const Bytes& bundle) {
        if (*audition) (*audition)->close();
        QWidget* owner = QApplication::activeWindow();
        // With no active window of this application, the main window becomes the owner.
        if (!owner) owner = shell.MainWindow();
        auto* window = new CmbDefault(state, owner);
        // Each showing makes a new window, so a closed one must delete itself or they would pile
        // up under the owner.
        window->setAttribute(Qt::WA_DeleteOnClose, true);
        window->SetProgramSelectOpener([&state, &shell, window](int mode, QWidget* by) {
            Cmb_PrgSel* select = ProgramSelectWindow(state, shell);
            QObject::connect(select, &Cmb_PrgSel::SetDefault, window, &CmbDefault::SetDefault,
                             Qt::UniqueConnection);
            select->ShowMe(mode, by);
        });
        *audition = window;
        shell.RegisterWindow("CmbDefault", window);
        window->ShowMe(bundle);
    };
    auto progress = std::make_shared<QPointer<TRM_Z>>();
    state.hooks.BundleSendProgressChanged = [&shell, progress](CoreState& s) {
        // The end of a run is reported through the same hook: an existing progress window is
        // aborted, and none is created just to be ended.
        if (!s.link.bundle.running) {
            if (*progress) (*progress)->Abort();
            return;
        }
        // Made at the first progress report and reused for as long as it exists.
        if (!*progress) *progress = new TRM_Z(s, shell.MainWindow());
        (*progress)->ShowProgress(s.link.bundle.progress, 8);
    };
}

}  // namespace qorvane
