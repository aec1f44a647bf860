/*
 * Stores one panel's text in the shared state, then signals the window through a hook.
 */
#include "core/shell/status_bar.h"

#include "core/core_state.h"

namespace qorvane {

void SetStatusText(CoreState& state, StatusPanel panel, const std::string& text) {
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
    // Comes last so that the hook finds the new text; an unchanged text signals too.
    Hooks::Call(state.hooks.StatusBarChanged, state);
}

}  // namespace qorvane
