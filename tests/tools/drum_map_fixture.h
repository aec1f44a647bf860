#pragma once
// A current user drum kit whose keys name known samples, and a reader that checks a written .drm
// file's layout byte by byte as a sequencer would read it, without the system's own parse.
#include <set>
#include <string>

#include "app/app_state.h"
#include "drums_arp/drum_kit_record.h"
#include "tools/export_fixture.h"

namespace qorvane {

// Makes user kit `DrumMapKit` ("Rock/Kit") the current kit: key k plays ROM sample k high and
// 127 - k low; key 50's high and key 51's low sample are numbers beyond the sample names, shown
// as bare numbers.
inline constexpr int DrumMapKit = 3;
inline void FillDrumMapKit(AppState& state) {
    Bytes kit(static_cast<size_t>(state.model.DrumKitRecordSize), '\0');
    PutSpan(kit, 1, PadName("Rock/Kit"));
    state.EditorMemory.DrumKitStore[DrumMapKit] = kit;
    state.selection.CurrentDrumKit = DrumMapKit;
    auto set = [&](int key, int parameter, int number) {
        SetDrumKeyParameter(state, DrumMapKit, key, parameter, number / 128, number % 128);
    };
    for (int k = 0; k < 128; ++k) {
        set(k, 1, k == 50 ? 500 : k);
        set(k, 12, k == 51 ? 600 : 127 - k);
    }
}

// The sample name of ROM sample `number`, without its number.
inline std::string DrumSampleName(const AppState& state, int number) {
    return NameAt(state.names.DrumSampleNames, 0, number).substr(4);
}

struct DrumMapFixture : ExportFixture {
    DrumMapFixture() { FillDrumMapKit(state); }
    std::string SampleName(int number) const { return DrumSampleName(state, number); }
};

// Why a .drm image is not a drum map (empty when it is): length 30 + 25N, the header, every
// record's fields in range with an 11-character name, the order block with a permutation of the
// records, and the tail.
inline std::string DrumMapLayoutFault(const Bytes& image) {
    if (image.size() < 30) return "too short";
    const int n = GetByte(image, 6);
    if (image.size() != 30u + 25u * static_cast<size_t>(n)) return "length for N";
    const std::string tag = GetSpan(image, 1, 4);
    if ((tag != "D101" && tag != "D102") || GetSpan(image, 5, 6) != MakeBytes({0, n, 0, 0, 0, 24}))
        return "header";
    const std::set<int> codes = {0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int r = 0; r < n; ++r) {
        const Bytes rec = GetSpan(image, 11 + 24 * r, 24);
        const std::string at = "record " + std::to_string(r) + ": ";
        if (GetByte(rec, 1) > 11) return at + "port";
        if (GetByte(rec, 2) > 15) return at + "channel";
        if (GetByte(rec, 3) > 127 || GetByte(rec, 10) > 127) return at + "note";
        if (!codes.count(GetByte(rec, 4)) || !codes.count(GetByte(rec, 5))) return at + "code";
        for (int b : {6, 7, 8, 9})
            if (GetByte(rec, b) > 127) return at + "level";
        if (GetByte(rec, 12) != 0 || GetByte(rec, 24) != 0) return at + "bytes 12 and 24";
        for (char c : GetSpan(rec, 13, 11))
            if (c < 32 || c > 126) return at + "name";
    }
    const long block = 11 + 24L * n;
    if (GetSpan(image, block, 10) != "D200" + MakeBytes({0, 1, 0, 0, 0, n})) return "order block";
    std::set<int> order;
    for (int k = 0; k < n; ++k) order.insert(GetByte(image, block + 10 + k));
    if (static_cast<int>(order.size()) != n || (n > 0 && *order.rbegin() != n - 1))
        return "order is no permutation";
    if (GetSpan(image, block + 10 + n, 10) != "S000" + Bytes(6, '\0')) return "tail";
    return "";
}

}  // namespace qorvane
