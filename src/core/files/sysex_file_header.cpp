#include "core/files/sysex_file_header.h"

#include <cstdio>
#include <fstream>

#include "core/files/file_reader.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

constexpr size_t HeaderLength = 5;

std::string HexBytes(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

}  // namespace

bool HasFamilySysExHeader(std::string_view file, int function) {
    if (file.size() < HeaderLength) return false;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(file[i]); };
    return at(0) == 0xF0 && at(1) == 0x42 && (at(2) & 0xF0) == 0x30 && at(3) == 0x63 &&
           at(4) == function;
}

std::string ForeignSysExHeaderMessage(const std::string& path, std::string_view file,
                                      int function) {
    return "The file " + path + " is not loaded: it begins " +
           HexBytes(file.substr(0, HeaderLength)) +
           ", not the System Exclusive header of this instrument family (F0 42 3n 63 " +
           HexBytes(std::string(1, static_cast<char>(function))) + ").";
}

bool TellForeignSysExFile(AppState& state, const std::string& path, long sysExLength,
                          int function) {
    if (sysExLength <= 0 || GetFileLength(path) != sysExLength) return false;
    std::ifstream in(path, std::ios::binary);
    std::string head(HeaderLength, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(HeaderLength))) return false;
    if (HasFamilySysExHeader(head, function)) return false;
    ShowMessage(state, ForeignSysExHeaderMessage(path, head, function));
    return true;
}

}  // namespace qorvane
