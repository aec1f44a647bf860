#include "core/zone_geometry.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

TEST(ZoneGeometry, VelocityFromHeightStaysWithinOneTo127) {
    const double step = 2.0;  // a strip 256 high
    const std::pair<double, int> cases[] = {
        {-40, 127},   // above the strip
        {0, 127},     {100.9, 77},  // 76.55 rounds up
        {253, 1},     // 0.5: half to the even neighbour would be 0, held at 1
        {256, 1},     {1000, 1},    // at and below the strip's bottom: never 0
        {5, 124},     // 124.5: halves go to the even neighbour
        {7, 124},     // 123.5: likewise
    };
    for (const auto& [y, v] : cases) EXPECT_EQ(VelocityAtHeight(y, step), v) << y;
    EXPECT_EQ(VelocityAtHeight(10, 0), 1);  // a strip without height
}

TEST(ZoneGeometry, KeyFromPositionFollowsTheKeyEdges) {
    // Left edges of C, C#, D of a piano drawn from x = 10: black keys start inside the white.
    const std::vector<double> edges = {10, 17.5, 20.5, 27.5, 31};
    EXPECT_EQ(KeyAtPosition(edges, 3), 0);  // left of the first key
    EXPECT_EQ(KeyAtPosition(edges, 10), 0);
    EXPECT_EQ(KeyAtPosition(edges, 17.4), 0);
    EXPECT_EQ(KeyAtPosition(edges, 17.5), 1);
    EXPECT_EQ(KeyAtPosition(edges, 30.9), 3);
    EXPECT_EQ(KeyAtPosition(edges, 31), 4);     // from the last key's edge on: the last key
    EXPECT_EQ(KeyAtPosition(edges, 5000), 4);
    EXPECT_EQ(KeyAtPosition({}, 12), 0);
}

TEST(ZoneGeometry, EndsStayInOrder) {
    ZoneEnds zone{36, 60};
    EXPECT_TRUE(ZoneMoveRefused(zone, ZoneBottom, 61));  // past the top
    EXPECT_FALSE(ZoneMoveRefused(zone, ZoneBottom, 60));
    EXPECT_TRUE(ZoneMoveRefused(zone, ZoneTop, 35));
    EXPECT_FALSE(ZoneMoveRefused(zone, ZoneTop, 36));
    EXPECT_TRUE(ZoneMoveRefused(zone, 2, 40));

    StoreVelocityZoneEnd(zone, ZoneTop, 20);  // below the bottom: the top becomes the bottom
    EXPECT_EQ(zone, (ZoneEnds{36, 36}));
    StoreVelocityZoneEnd(zone, ZoneBottom, 50);
    EXPECT_EQ(zone, (ZoneEnds{50, 50}));
    StoreVelocityZoneEnd(zone, 5, 1);
    EXPECT_EQ(zone, (ZoneEnds{50, 50}));
}

}  // namespace
}  // namespace qorvane
