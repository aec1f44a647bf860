#pragma once
// Core calls its hooks with core's state. A subsystem fills a hook with an operation of its own
// on the whole application state: `WithAppState(state, operation)` hands the operation the
// application state the hook was wired with (the object core's state is part of), so no
// subsystem needs to turn core's state back into the application state.
#include <utility>

#include "app/app_state.h"

namespace qorvane {

template <typename Operation>
auto WithAppState(AppState& state, Operation operation) {
    return [&state, operation = std::move(operation)](auto&& /*core*/,
                                                      auto&&... arguments) -> decltype(auto) {
        return operation(state, std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace qorvane
