#include "drums_arp/user_bank_files.h"

#include "core/files/file_reader.h"
#include "core/files/sysex_file_header.h"
#include "core/link/seven_bit_packing.h"

namespace qorvane {

std::optional<Bytes> ReadUserBankFile(const std::string& path, long rawSize, long sysExSize,
                                      int function, std::initializer_list<int> kinds) {
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {rawSize, sysExSize});
    if (!file) return std::nullopt;
    if (static_cast<long>(file->size()) == rawSize && rawSize != sysExSize) return file;
    const Bytes& f = *file;
    bool kindTaken = false;
    for (int k : kinds) kindTaken = kindTaken || GetByte(f, 6) == k;
    if (!HasFamilySysExHeader(f, function) || !kindTaken || GetByte(f, sysExSize) != 0xF7)
        return std::nullopt;
    const Bytes packed = GetSpan(f, 9, sysExSize - 9);
    for (char c : packed)
        if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
    Bytes data;
    DeCodeDoziLargeData(packed, data);
    if (static_cast<long>(data.size()) != rawSize) return std::nullopt;
    return data;
}

}  // namespace qorvane
