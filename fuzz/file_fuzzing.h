#pragma once
// What the file fuzz targets share. The system's files are recognised by their exact length, so
// arbitrary bytes would almost never reach a reader's decoding: the targets shape the fuzzed
// bytes into a file of one of the accepted lengths (or one byte off either side), in raw form or
// in System Exclusive form, and write it into a program folder of their own.
#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "core/bytes.h"
#include "core/link/seven_bit_packing.h"
#include "support/temp_folder.h"

namespace qorvane::fuzzing {

// The fuzzed bytes after the first `skip` bytes, which choose what a run does.
inline Bytes Rest(const uint8_t* data, size_t size, size_t skip) {
    return size > skip ? Bytes(reinterpret_cast<const char*>(data + skip), size - skip) : Bytes();
}

// The fuzzed bytes after the choice bytes, repeated to `size` bytes (zeros when there are none).
inline Bytes Tile(const Bytes& seed, long size) {
    Bytes out(static_cast<size_t>(size < 0 ? 0 : size), '\0');
    if (seed.empty()) return out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = seed[i % seed.size()];
    return out;
}

// The length one byte short, exact or one byte long, by `choice`.
inline long Near(long size, uint8_t choice) {
    return size + static_cast<long>(choice % 3) - 1;
}

// A block of `rawSize` bytes as a file: raw, packed in System Exclusive form behind `header`
// bytes with a final F7, or fuzzed bytes of the System Exclusive length (whose packing need not
// be sound); each of them exact or one byte off, by `choice`.
inline Bytes BlockFile(const Bytes& seed, long rawSize, int header, uint8_t choice) {
    const long exact = choice / 3 % 3 == 1 ? 0 : static_cast<long>(choice % 3) - 1;
    switch (choice / 3 % 3) {
        case 0:
            return Tile(seed, rawSize + exact);
        case 1: {
            Bytes file = Tile(seed, header);
            file += EnCodeDoziLargeData(Tile(seed, rawSize));
            file += static_cast<char>(0xF7);
            return file;
        }
        default:
            return Tile(
                seed,
                header + static_cast<long>(PackedLength(static_cast<size_t>(rawSize))) + 1 + exact);
    }
}

// One program folder for the whole run; each input writes its files anew.
inline const TempFolder& Folder() {
    static const TempFolder folder;
    return folder;
}

// What one input runs on: a fresh system whose program folder is the run's folder.
struct FileRun {
    FileRun() { state.ProgramFolder = folder.path(); }
    const TempFolder& folder = Folder();
    AppState state;
};

}  // namespace qorvane::fuzzing
