/*
 * Loads a bank file in either of its two accepted forms and hands back one raw block. The length
 * is checked before the file is read; a dump then has to pass its frame, its kind byte and the
 * size of its unpacked data, in that order. The first check that fails ends the read with nothing
 * and, when the caller gave a string, leaves the reason there.
 */
#include "drums_arp/user_bank_files.h"

#include <cstdio>

#include "core/files/file_reader.h"
#include "core/files/sysex_file_header.h"
#include "core/link/seven_bit_packing.h"

namespace qorvane {

namespace {

std::string Hex(int byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

}  // namespace

std::optional<Bytes> ReadUserBankFile(const std::string& path, long rawSize, long sysExSize,
                                      int function, std::initializer_list<int> kinds,
                                      std::string_view what, std::string* refusal) {
    const auto refuse = [&](const std::string& why) -> std::optional<Bytes> {
        if (refusal) *refusal = "The file " + path + " is not loaded: " + why + ".";
        return std::nullopt;
    };
    if (std::string length = LengthRefusal(path, what, {rawSize, sysExSize}); !length.empty()) {
        if (refusal) *refusal = std::move(length);
        return std::nullopt;
    }
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {rawSize, sysExSize});
    if (!file) return refuse("it cannot be read");
    // Only a difference in length tells the two forms apart. Were both lengths equal, the file
    // would be treated as a dump and have to pass the frame checks.
    if (static_cast<long>(file->size()) == rawSize && rawSize != sysExSize) return file;
    const Bytes& f = *file;
    if (std::string why = SysExDumpFrameReason(f, function, 8); !why.empty()) return refuse(why);
    bool kindTaken = false;
    for (int k : kinds) kindTaken = kindTaken || GetByte(f, 6) == k;
    if (!kindTaken)
        return refuse("its dump is not one of the whole bank (byte 6 is " + Hex(GetByte(f, 6)) +
                      ")");
    // Leaves out the 8 header bytes and the closing F7: sysExSize - 9 bytes from 1-based byte 9
    // end at the last but one.
    const Bytes packed = GetSpan(f, 9, sysExSize - 9);
    Bytes data;
    DeCodeDoziLargeData(packed, data);
    if (static_cast<long>(data.size()) != rawSize)
        return refuse("its dump does not unpack to " + ByteCountText(rawSize) + " bytes");
    return data;
}

}  // namespace qorvane
