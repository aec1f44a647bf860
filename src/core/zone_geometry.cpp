/*
 * Converts screen positions into velocities and keys and keeps a zone's two ends in order, without
 * any state of its own.
 */
#include "core/zone_geometry.h"

#include <algorithm>
#include <cmath>

namespace qorvane {

// With steps of 2, height 5 gives 124.5 and so velocity 124.
int VelocityAtHeight(double y, double veloStep) {
    if (veloStep <= 0) return 1;
    // nearbyint follows the default rounding, to nearest with halves to even.
    const double v = std::clamp(std::nearbyint(127 - y / veloStep), 1.0, 127.0);
    return static_cast<int>(v);
}

// With edges 0, 10 and 20, x = 10 finds edge 20 as the first one beyond it, and one less is key 1.
int KeyAtPosition(const std::vector<double>& leftEdges, double x) {
    if (leftEdges.empty() || x < leftEdges.front()) return 0;
    const auto after = std::upper_bound(leftEdges.begin(), leftEdges.end(), x);
    return static_cast<int>(after - leftEdges.begin()) - 1;
}

// In a zone 20 to 60, a bottom of 70 gives 70 to 70, and a top of 10 gives 20 to 20.
void StoreVelocityZoneEnd(ZoneEnds& zone, int end, int value) {
    if (end != ZoneBottom && end != ZoneTop) return;
    zone[static_cast<size_t>(end)] = value;
    if (zone[ZoneTop] < zone[ZoneBottom]) zone[ZoneTop] = zone[ZoneBottom];
}

bool ZoneMoveRefused(const ZoneEnds& zone, int end, int value) {
    if (end == ZoneTop) return value < zone[ZoneBottom];
    if (end == ZoneBottom) return value > zone[ZoneTop];
    return true;
}

}  // namespace qorvane
