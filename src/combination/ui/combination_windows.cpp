#include "combination/ui/combination_windows.h"

#include <QApplication>
#include <QPointer>
#include <memory>

#include "combination/ui/banks_cmb.h"
#include "combination/ui/cmb_common.h"
#include "combination/ui/cmb_flow.h"
#include "combination/ui/seq_zones.h"
#include "core/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"

namespace qorvane {

namespace {

// A window made at its first showing, owned by the main window, unloaded by Esc (it keeps
// nothing of its own) and made again at the next showing.
template <typename Window>
std::function<void(AppState&)> ShowOnDemand(WindowShell& shell, const char* name) {
    auto window = std::make_shared<QPointer<Window>>();
    return [&shell, window, name](AppState& s) {
        if (!*window) {
            *window = new Window(s, shell.MainWindow());
            (*window)->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow(name, *window);
        }
        (*window)->showNormal();
        (*window)->raise();
        (*window)->activateWindow();
    };
}

}  // namespace

BANKS_Cmb* CombinationWindow(AppState& state, WindowShell& shell) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<BANKS_Cmb*>(widget)) return window;
    auto* window = new BANKS_Cmb(state, shell.MainWindow(), &shell.SharedPictures());
    shell.RegisterWindow("BANKS_Cmb", window);
    return window;
}

void InstallCombinationWindows(AppState& state, WindowShell& shell) {
    state.hooks.ShowCombinationModeWindow = [&shell](AppState& s, int mode) {
        CombinationWindow(s, shell)->Me_show(mode);
    };
    auto common = std::make_shared<QPointer<Cmb_Common>>();
    state.hooks.ShowCombinationCommonWindow = [&shell, common](AppState& s) {
        if (!*common) {
            DetailWindowServices services;
            services.menus = [&shell]() -> MENUS* {
                Qmain* main = shell.MainWindow();
                return main ? &main->Menus() : nullptr;
            };
            *common = new Cmb_Common(s, shell.SharedPictures(), services, shell.MainWindow());
            // Closing unloads it; the next opening makes a new one.
            (*common)->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow("Cmb_Common", *common);
        }
        (*common)->showNormal();
        (*common)->raise();
        (*common)->activateWindow();
    };
    auto flow = std::make_shared<QPointer<Cmb_Flow>>();
    state.hooks.ShowCombinationFlowWindow = [&shell, flow](AppState& s) {
        if (!*flow) {
            *flow = new Cmb_Flow(s, shell.SharedPictures(), shell.MainWindow());
            // Closing unloads it; the control draws the next one when it shows it.
            (*flow)->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow("Cmb_Flow", *flow);
        }
        (*flow)->showNormal();
        (*flow)->raise();
        (*flow)->activateWindow();
    };
    state.hooks.ShowSequencerKeyZones = ShowOnDemand<SeqKZ>(shell, "SeqKZ");
    state.hooks.ShowSequencerVelocityZones = ShowOnDemand<SeqVL>(shell, "SeqVL");
}

}  // namespace qorvane
