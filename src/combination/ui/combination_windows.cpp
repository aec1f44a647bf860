#include "combination/ui/combination_windows.h"

#include <QApplication>
#include <QPointer>
#include <memory>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/combination_editor_control.h"
#include "combination/combination_properties.h"
#include "combination/program_select.h"
#include "combination/ui/banks_cmb.h"
#include "combination/ui/cmb_common.h"
#include "combination/ui/cmb_flow.h"
#include "combination/ui/cmb_mix.h"
#include "combination/ui/cmb_prgsel.h"
#include "combination/ui/prop_cmb.h"
#include "combination/ui/seq_zones.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// A window made at its first showing by `make`, owned by the main window, unloaded when closed
// (it keeps nothing of its own) and made again at the next showing. `prepare` runs on the window
// before it is shown.
template <typename Window, typename Make>
std::function<void(CoreState&)> ShowOnDemand(AppState& state, WindowShell& shell, const char* name,
                                             Make make, std::function<void(Window&)> prepare = {}) {
    auto window = std::make_shared<QPointer<Window>>();
    return [&state, &shell, window, name, make, prepare](CoreState&) {
        if (!*window) {
            *window = make(state);
            (*window)->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow(name, *window);
        }
        if (prepare) prepare(**window);
        (*window)->showNormal();
        (*window)->raise();
        (*window)->activateWindow();
    };
}

template <typename Window>
std::function<void(CoreState&)> ShowOnDemand(AppState& state, WindowShell& shell,
                                             const char* name) {
    return ShowOnDemand<Window>(
        state, shell, name, [&shell](AppState& s) { return new Window(s, shell.MainWindow()); });
}

}  // namespace

BANKS_Cmb* CombinationWindow(AppState& state, WindowShell& shell) {
    return shell.ModeWindow<BANKS_Cmb>("BANKS_Cmb", [&] {
        return new BANKS_Cmb(state, shell.MainWindow(), &shell.SharedPictures());
    });
}

Cmb_PrgSel* ProgramSelectWindow(AppState& state, WindowShell& shell) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Cmb_PrgSel*>(widget)) return window;
    auto* window = new Cmb_PrgSel(state, shell.MainWindow());
    // Esc or the close box unload it; the next opening loads it again on bank A.
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    shell.RegisterWindow("Cmb_PrgSel", window);
    return window;
}

void InstallCombinationWindows(AppState& state, WindowShell& shell) {
    state.hooks.ShowCombinationModeWindow = WithAppState(
        state, [&shell](AppState& s, int mode) { CombinationWindow(s, shell)->Me_show(mode); });
    auto menus = [&shell]() -> MENUS* {
        Qmain* main = shell.MainWindow();
        return main ? &main->Menus() : nullptr;
    };
    state.hooks.ShowCombinationCommonWindow =
        ShowOnDemand<Cmb_Common>(state, shell, "Cmb_Common", [&shell, menus](AppState& s) {
            DetailWindowServices services;
            services.menus = menus;
            return new Cmb_Common(s, shell.SharedPictures(), services, shell.MainWindow());
        });
    // The combination control draws these once they are shown.
    state.hooks.ShowCombinationFlowWindow =
        ShowOnDemand<Cmb_Flow>(state, shell, "Cmb_Flow", [&shell](AppState& s) {
            return new Cmb_Flow(s, shell.SharedPictures(), shell.MainWindow());
        });
    state.hooks.ShowCombinationMixerWindow =
        ShowOnDemand<Cmb_Mix>(state, shell, "Cmb_Mix", [&shell, menus](AppState& s) {
            return new Cmb_Mix(s, shell.SharedPictures(), menus, shell.MainWindow());
        });
    // Program Select for the current timbre or track, and its channel pop-up.
    state.hooks.ShowCombinationProgramSelect = WithAppState(state, [&shell](AppState& s) {
        ProgramSelectWindow(s, shell)->ShowMe(ProgramSelectCurrentPart, shell.MainWindow());
    });
    state.hooks.PopupCombinationTimbreMenu =
        WithAppState(state, [&shell](AppState& s, int x, int y) {
            ProgramSelectWindow(s, shell)->PopupChannelMenu(QPoint(x, y));
        });
    // The combination properties window: made at its first showing, unloaded by Esc or its close
    // box; while shown it follows the current combination and every selection.
    auto properties = std::make_shared<QPointer<PROP_CMB>>();
    state.hooks.ShowCombinationProperties = WithAppState(
        state,
        [&shell, properties](AppState& s, SynthMemory& memory, int bank, int number, int kind) {
            // An entry that is not a whole combination opens nothing.
            if (!CombinationPropertiesData(s, memory, bank, number)) return;
            if (!*properties) {
                *properties = new PROP_CMB(s, shell.SharedPictures(), shell.MainWindow());
                (*properties)->setAttribute(Qt::WA_DeleteOnClose, true);
                shell.RegisterWindow("PROP_CMB", *properties);
            }
            (*properties)->ShowCombinationProperties(memory, bank, number, kind);
        });
    state.hooks.CombinationPropertiesShown = [properties](const CoreState&) {
        return *properties && (*properties)->isVisible();
    };
    state.hooks.RefreshCombinationProperties = [properties](CoreState& s) {
        if (*properties && (*properties)->isVisible())
            (*properties)->ShowCombinationProperties(s.EditorMemory, -1, 0, 0);
    };
    // The song's are drawn here, as their opener asks for them.
    state.hooks.ShowSequencerFlowWindow = ShowOnDemand<Seq_Flow>(
        state, shell, "Seq_Flow",
        [&shell](AppState& s) {
            return new Seq_Flow(s, shell.SharedPictures(), shell.MainWindow());
        },
        [&state](Seq_Flow&) { UpdateSEQFlow(state); });
    state.hooks.ShowSequencerMixerWindow = ShowOnDemand<Seq_Mix>(
        state, shell, "Seq_Mix",
        [&shell, menus](AppState& s) {
            return new Seq_Mix(s, shell.SharedPictures(), menus, shell.MainWindow());
        },
        [&state](Seq_Mix& window) {
            window.move(0, 0);
            UpdateSeq_Mixer(state);
        });
    state.hooks.ShowSequencerKeyZones = ShowOnDemand<SeqKZ>(state, shell, "SeqKZ");
    state.hooks.ShowSequencerVelocityZones = ShowOnDemand<SeqVL>(state, shell, "SeqVL");
}

}  // namespace qorvane
