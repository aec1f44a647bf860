/*
 * Decides whether a System Exclusive file is a well-formed dump of this instrument family, and
 * words the reason when it is not. SysExDumpFrameReason tests the header first and then the frame,
 * SysExBankFileRefusal reads the file and makes the reason a sentence, and
 * TellSysExBankFileRefusal shows it. In these three steps an empty reason means no objection.
 */
#include "core/files/sysex_file_header.h"

#include <cstdio>

#include "core/files/file_reader.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

constexpr size_t HeaderLength = 5;

std::string HexBytes(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        char hex[4];
        // Without the cast a negative char would be widened with its sign, and F7 would print as
        // FFFFFFF7, cut to fit `hex`.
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
    // The low half of the third byte is masked off, so 30 to 3F all match.
    return at(0) == 0xF0 && at(1) == 0x42 && (at(2) & 0xF0) == 0x30 && at(3) == 0x63 &&
           at(4) == function;
}

std::string ForeignSysExHeaderReason(std::string_view file, int function) {
    return "it begins " + HexBytes(file.substr(0, HeaderLength)) +
           ", not the System Exclusive header of this instrument family (F0 42 3n 63 " +
           HexBytes(std::string(1, static_cast<char>(function))) + ")";
}

std::string ForeignSysExHeaderMessage(const std::string& path, std::string_view file,
                                      int function) {
    return "The file " + path + " is not loaded: " + ForeignSysExHeaderReason(file, function) + ".";
}

std::string SysExDumpFrameReason(std::string_view file, int function, size_t headerLength) {
    if (!HasFamilySysExHeader(file, function)) return ForeignSysExHeaderReason(file, function);
    if (file.size() <= headerLength || static_cast<unsigned char>(file.back()) != 0xF7)
        return "its dump does not end with F7";
    // The bank or number after the function is data bytes as much as the packed data are.
    for (size_t i = HeaderLength; i + 1 < file.size(); ++i)
        if (static_cast<unsigned char>(file[i]) > 0x7F)
            return "its dump holds the status byte " + HexBytes(file.substr(i, 1)) + " at byte " +
                   ByteCountText(static_cast<long>(i) + 1) +
                   (i < headerLength ? ", inside its header" : ", inside its data");
    return {};
}

std::string SysExBankFileRefusal(const std::string& path, long sysExLength, int function) {
    if (sysExLength <= 0) return {};
    const std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {sysExLength});
    // A file that cannot be read at this length gets no refusal here, so an empty result does not
    // prove a good dump.
    if (!file) return {};
    // The 8 is the five header bytes and the three that stand between the function and the packed
    // bank.
    const std::string why = SysExDumpFrameReason(*file, function, 8);
    return why.empty() ? why : "The file " + path + " is not loaded: " + why + ".";
}

bool TellSysExBankFileRefusal(CoreState& state, const std::string& path, long sysExLength,
                              int function) {
    const std::string refusal = SysExBankFileRefusal(path, sysExLength, function);
    if (refusal.empty()) return false;
    ShowMessage(state, refusal);
    return true;
}

}  // namespace qorvane
