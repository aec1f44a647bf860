#include "core/shell/status_bar.h"

#include "app/app_state.h"

namespace qorvane {

void SetStatusText(AppState& state, StatusPanel panel, const std::string& text) {
    switch (panel) {
        case StatusPanel::A:
            state.status.StatA = text;
            break;
        case StatusPanel::B:
            state.status.StatB = text;
            break;
        case StatusPanel::C:
            state.status.StatC = text;
            break;
    }
    Hooks::Call(state.hooks.StatusBarChanged, state);
}

}  // namespace qorvane
