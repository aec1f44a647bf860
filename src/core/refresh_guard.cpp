/*
 * Raises the refresh flag after remembering the value it had.
 */
#include "core/refresh_guard.h"

#include "core/core_state.h"

namespace qorvane {

// saved_ reads through flag_, so flag_ must stay declared first.
RefreshGuard::RefreshGuard(CoreState& state) : flag_(state.RefreshInProgress), saved_(flag_) {
    flag_ = true;
}

}  // namespace qorvane
