/*
 * Turns the bytes of stored names into text the export files can carry, and writes a finished
 * export. The name functions build on `PrintableText`. `WriteSequencerExport` writes its text as
 * given, so names must be made printable before they go into it.
 */
#include "tools/export_common.h"

#include <algorithm>
#include <filesystem>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/file_writer.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"

namespace qorvane {

const std::vector<std::string>& GmProgramShortNames() {
    static const std::vector<std::string> names = EmbeddedLines("tools/gm_program_short_names.txt");
    return names;
}

std::string PrintableText(std::string text) {
    for (char& c : text)
        if (const auto u = static_cast<unsigned char>(c); u < 0x20 || u > 0x7E) c = ' ';
    return text;
}

std::string SectionNameText(std::string text) {
    text = PrintableText(std::move(text));
    std::replace(text.begin(), text.end(), '[', '(');
    std::replace(text.begin(), text.end(), ']', ')');
    return text;
}

std::string ItemName(const Bytes& record) {
    std::string name = record.substr(0, 16);
    // `substr` gives fewer than 16 bytes for a short or empty record; the resize fills the rest
    // with blanks.
    name.resize(16, ' ');
    return PrintableText(std::move(name));
}

int ItemCategory(const Bytes& record, int categoryByte) {
    if (record.empty()) return -1;
    return GetByte(record, categoryByte) & 15;
}

void BlankZeros(std::string& text) { std::replace(text.begin(), text.end(), '\0', ' '); }

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

bool WriteSequencerExport(AppState& state, const std::string& path, const std::string& text,
                          const std::string& created, const std::string& hint) {
    // Stays empty when the path is too short, since no write is then tried, and the message has no
    // reason line.
    std::string reason;
    bool written = path.size() > 9 && ReplaceFileContents(path, text, &reason);
    if (written) {
        std::error_code error;
        // Success is read from the file itself. The `error_code` overloads do not throw, and a
        // failed `file_size` returns a huge number, which `!error` catches.
        written = std::filesystem::is_regular_file(path, error) &&
                  std::filesystem::file_size(path, error) > 0 && !error;
    }
    // A write the system refused says why.
    const std::string why = reason.empty() ? std::string()
                                           : state.NewLine + "Could not write the file " + path +
                                                 ": " + reason + ".";
    ShowMessage(state, written ? created + state.NewLine + path
                               : "Invalid Path" + state.NewLine + hint + why);
    return written;
}

}  // namespace qorvane
