/*
 * Each direction sizes its result with the matching length function, then fills it through a raw
 * pointer with no bounds check, so the length formulas and the loops must change together.
 */
#include "core/link/seven_bit_packing.h"

namespace qorvane {

size_t PackedLength(size_t n) {
    return 8 * (n / 7) + (n % 7 ? n % 7 + 1 : 0);
}

size_t UnpackedLength(size_t m) {
    // A lone last byte is a top-bit byte with no data and adds nothing: 9 packed bytes give 7, 12
    // give 7 + 3 = 10.
    return 7 * (m / 8) + (m % 8 >= 2 ? m % 8 - 1 : 0);
}

Bytes EnCodeDoziData(std::string_view data) {
    Bytes out(PackedLength(data.size()), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    char* o = out.data();
    size_t n = data.size();
    for (size_t i = 0; i < n; i += 7) {
        size_t r = n - i < 7 ? n - i : 7;
        unsigned top = 0;
        // Bit j holds the top bit of byte j, so 80h 01h 80h gives 05h.
        for (size_t j = 0; j < r; ++j) top |= static_cast<unsigned>(in[i + j] >> 7) << j;
        *o++ = static_cast<char>(top);
        for (size_t j = 0; j < r; ++j) *o++ = static_cast<char>(in[i + j] & 0x7F);
    }
    return out;
}

void DeCodeDoziData(std::string_view packed, Bytes& data) {
    // `packed` must not view `data`, which is overwritten here before the loop reads.
    data.assign(UnpackedLength(packed.size()), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(packed.data());
    char* o = data.data();
    size_t m = packed.size();
    for (size_t i = 0; i + 1 < m; i += 8) {
        size_t r = m - i - 1 < 7 ? m - i - 1 : 7;
        unsigned top = in[i];
        for (size_t j = 0; j < r; ++j)
            *o++ = static_cast<char>((in[i + 1 + j] + (((top >> j) & 1u) << 7)) & 0xFF);
    }
}

Bytes EnCodeDoziLargeData(std::string_view data) { return EnCodeDoziData(data); }

void DeCodeDoziLargeData(std::string_view packed, Bytes& data) { DeCodeDoziData(packed, data); }

}  // namespace qorvane
