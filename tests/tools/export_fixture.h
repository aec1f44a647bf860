#pragma once
// A system whose program and combination banks hold named records in every category (the GM
// bank empty, as while its factory file is not there), with the messages kept; and small readers
// that check the structure of the written exports as a sequencer would read them.
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_state.h"
#include "core/model/model_setup.h"
#include "support/message_recorder.h"

namespace qorvane {

struct ExportFixture {
    ExportFixture() {
        SetUpModel(state, "99");
        messages.Install(state);
        state.link.BankSelectMap = 1;  // the Dozi map
        for (int c = 0; c < 16; ++c) {
            state.ProgramCategoryNames[c] = PadName("PCat " + std::to_string(c));
            state.CombinationCategoryNames[c] = PadName("CCat " + std::to_string(c));
        }
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n)
                Program(b, n) = Record(444, "Prg " + std::string(1, 'A' + b) + std::to_string(n),
                                       111, (n + b) % 16);
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                Combination(b, n) =
                    Record(352, "Cmb " + std::string(1, 'A' + b) + std::to_string(n), 119, n % 16);
    }

    static Bytes Record(size_t size, const std::string& name, long categoryByte, int category) {
        Bytes record(size, '\0');
        PutSpan(record, 1, PadName(name));
        SetByte(record, categoryByte, category);
        return record;
    }
    Bytes& Program(int bank, int n) { return state.EditorMemory.ProgramStore[bank][n]; }
    Bytes& Combination(int bank, int n) { return state.EditorMemory.CombinationStore[bank][n]; }

    AppState state;
    MessageRecorder messages;
};

// The lines of a text whose every line, the last too, ends in CR LF and holds only printable
// ASCII (what the sequencers read); a fault names the first line that does not.
inline std::vector<std::string> CrLfLines(const std::string& text, std::string* fault) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            *fault = "no CR LF after: " + text.substr(start, 40);
            return lines;
        }
        const std::string line = text.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) *fault = "stray CR or LF: " + line;
        for (const char c : line)
            if (c < 0x20 || c > 0x7E) *fault = "a byte no reader takes: " + line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// Why a patch-name script is not what a sequencer reads (empty when it is): CR LF lines; every
// "[p3" entry in a bank group of "[g1]" + four "[g2]" sub-groups of 32, numbers 0..127 rising;
// no (program, MSB, LSB) twice within a mode; "[end]" the last line.
inline std::string CubaseScriptFault(const std::string& text) {
    std::string fault;
    const std::vector<std::string> lines = CrLfLines(text, &fault);
    if (!fault.empty()) return fault;
    if (lines.empty() || lines.back() != "[end]") return "no [end] last";
    std::set<std::tuple<int, int, int>> seen;
    int subGroups = 0, inSubGroup = 0, expected = 0;
    auto closeBank = [&]() -> std::string {
        if (subGroups == 0) return "";
        if (subGroups != 4 || inSubGroup != 32 || expected != 128)
            return "a bank group of " + std::to_string(subGroups) + " sub-groups ending at " +
                   std::to_string(expected);
        subGroups = 0;
        return "";
    };
    for (const std::string& line : lines) {
        if (line.rfind("[mode]", 0) == 0 || line.rfind("[g1]", 0) == 0 || line == "[end]") {
            if (std::string f = closeBank(); !f.empty()) return f;
            if (line.rfind("[mode]", 0) == 0) seen.clear();
        } else if (line.rfind("[g2]", 0) == 0) {
            if (subGroups > 0 && inSubGroup != 32) return "a sub-group of " + std::to_string(inSubGroup);
            if (subGroups == 0) expected = 0;
            ++subGroups;
            inSubGroup = 0;
        } else if (line.rfind("[p2, ", 0) == 0 || line.rfind("[p3, ", 0) == 0) {
            int program = -1, msb = -1, lsb = -1;
            if (std::sscanf(line.c_str() + 5, "%d, %d, %d]", &program, &msb, &lsb) != 3)
                return "unreadable entry: " + line;
            if (!seen.insert({program, msb, lsb}).second) return "twice: " + line;
            if (line[2] == '3') {
                if (subGroups == 0 || program != expected) return "out of order: " + line;
                ++expected;
                ++inSubGroup;
            }
        }
    }
    return "";
}

// Why an instrument file is not what a sequencer reads (empty when it is): CR LF lines; every
// "Patch[n]=" names a section under ".Patch Names"; each bank section holds 0..127 in order.
inline std::string CakewalkFileFault(const std::string& text) {
    std::string fault;
    const std::vector<std::string> lines = CrLfLines(text, &fault);
    if (!fault.empty()) return fault;
    std::map<std::string, std::vector<int>> sections;
    std::string part, section;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '.') {
            part = line;
            section.clear();
        } else if (line[0] == '[') {
            // A heading ends at its first "]": one inside would cut it short.
            if (line.find(']') != line.size() - 1) return "a heading cut short: " + line;
            section = line.substr(1, line.size() - 2);
            if (part == ".Patch Names") sections[section];
        } else if (part == ".Patch Names") {
            if (section.empty()) return "an entry outside a section: " + line;
            sections[section].push_back(std::stoi(line.substr(0, line.find('='))));
        } else if (part == ".Instrument Definitions" && line.rfind("Patch[", 0) == 0) {
            const std::string named = line.substr(line.find('=') + 1);
            if (!sections.count(named)) return "names no section: " + line;
        }
    }
    for (const auto& [name, numbers] : sections) {
        if (name.find(" Bank ") == std::string::npos) continue;
        if (numbers.size() != 128) return name + " holds " + std::to_string(numbers.size());
        for (int n = 0; n < 128; ++n)
            if (numbers[n] != n) return name + " out of order at " + std::to_string(n);
    }
    return "";
}

// The lines of a text that start with `prefix`.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

}  // namespace qorvane
