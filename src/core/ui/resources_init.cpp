#include "core/ui/resources_init.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
static void RegisterCompiledResources() {
    Q_INIT_RESOURCE(resources);
}

namespace qorvane {

void InitResources() {
    RegisterCompiledResources();
}

}  // namespace qorvane
