#pragma once
// The instrument's packing of 8-bit record data into 7-bit System Exclusive bytes: every 7 data
// bytes become a top-bit byte followed by the 7 bytes with their top bit cleared; a short last
// group of r bytes becomes r + 1 bytes.
#include <cstddef>

#include "core/bytes.h"

namespace qorvane {

size_t PackedLength(size_t dataBytes);
size_t UnpackedLength(size_t packedBytes);

Bytes EnCodeDoziData(std::string_view data);
void DeCodeDoziData(std::string_view packed, Bytes& data);

// Whole banks (up to ~110 KB). Both directions run in linear time, so the large variants give
// exactly the bytes of the single-record ones; they exist as separate names because the
// callers distinguish them.
Bytes EnCodeDoziLargeData(std::string_view data);
void DeCodeDoziLargeData(std::string_view packed, Bytes& data);

}  // namespace qorvane
