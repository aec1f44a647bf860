#include "core/refresh_guard.h"

#include "app/app_state.h"

namespace qorvane {

RefreshGuard::RefreshGuard(AppState& state) : flag_(state.RefreshInProgress), saved_(flag_) {
    flag_ = true;
}

}  // namespace qorvane
