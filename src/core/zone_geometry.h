#pragma once
// The arithmetic of the zone editors: which velocity a height on a velocity strip stands for,
// which key a position along a piano stands for, and the rules by which the two ends of a zone
// stay in order. The oscillator page's velocity scale, the combination control's zone panel and
// the song's zone windows all measure and refuse the same way through here.
#include <array>
#include <vector>

namespace qorvane {

// The two ends of a key or velocity zone: [0] bottom, [1] top.
using ZoneEnds = std::array<int, 2>;
inline constexpr int ZoneBottom = 0;
inline constexpr int ZoneTop = 1;

// The velocity at height y of a strip whose steps are `veloStep` high (height 0 is 127):
// 127 - y / veloStep, rounded to the nearest whole number (halves to the even one) and held
// within 1..127, so a strip never gives velocity 0.
int VelocityAtHeight(double y, double veloStep);

// The key at position x along a piano whose keys 0..n-1 have their left edges at
// `leftEdges` (ascending): left of the first edge key 0, else the last key whose left edge is
// at or before x, so from the last key's edge on the last key (127 on a whole piano).
int KeyAtPosition(const std::vector<double>& leftEdges, double x);

// Stores one end of a velocity zone; a top that falls below the bottom becomes the bottom.
// Nothing for an end other than 0 or 1.
void StoreVelocityZoneEnd(ZoneEnds& zone, int end, int value);

// A handle dragged to `value` is refused when it would cross the zone's other end: the top
// below the bottom, the bottom above the top. An end other than 0 or 1 is always refused.
bool ZoneMoveRefused(const ZoneEnds& zone, int end, int value);

}  // namespace qorvane
