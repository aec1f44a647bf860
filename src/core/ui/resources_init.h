#pragma once

namespace qorvane {

// Registers the pictures and help pages compiled into the window library. A static library's
// resources are not registered by themselves; calling this more than once does no harm.
void InitResources();

}  // namespace qorvane
