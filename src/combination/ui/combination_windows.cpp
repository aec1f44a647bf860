#include "combination/ui/combination_windows.h"

#include <QPointer>
#include <memory>

#include "combination/ui/cmb_common.h"
#include "core/app_state.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"

namespace qorvane {

void InstallCombinationWindows(AppState& state, WindowShell& shell) {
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
}

}  // namespace qorvane
