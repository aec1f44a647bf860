/*
 * Loads the parameter descriptor tables from embedded tab-separated text and translates between
 * oscillator page controls and the addresses carried by parameter changes. A control index is
 * simply a row's position in the oscillator table. OscillatorControlAddress goes from that index
 * to page and parameter, and OscillatorControlFor goes back through the index built here, so
 * BuildProgramDescriptorTables must have run before either lookup is useful.
 */
#include "program/program_descriptors.h"

#include <cstdlib>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"

namespace qorvane {

namespace {

// One descriptor a line: number, name, minimum, maximum, page, parameter, separated by tabs.
std::vector<ParameterDescriptor> ReadDescriptors(std::string_view file) {
    std::vector<ParameterDescriptor> rows;
    for (const std::string& line : EmbeddedLines(file)) {
        std::vector<std::string> fields = SplitTabFields(line);
        // A line without exactly six fields is dropped, and the rows after it move up by one. The
        // number in the first field is not read, so order in the file alone decides a row's index.
        if (fields.size() != 6) continue;
        ParameterDescriptor d;
        d.name = fields[1];
        d.minimum = static_cast<int16_t>(std::atoi(fields[2].c_str()));
        d.maximum = static_cast<int16_t>(std::atoi(fields[3].c_str()));
        d.page = std::atoi(fields[4].c_str());
        d.parameter = std::atoi(fields[5].c_str());
        rows.push_back(std::move(d));
    }
    return rows;
}

}  // namespace

void BuildProgramDescriptorTables(AppState& state) {
    ProgramDescriptorTables& t = state.program.Descriptors;
    t.ArpeggioParameterDescriptors = ReadDescriptors("program/arpeggio_parameters.tsv");
    t.CommonParameterDescriptors = ReadDescriptors("program/common_parameters.tsv");
    t.PitchEgParameterDescriptors = ReadDescriptors("program/pitch_eg_parameters.tsv");
    t.OscillatorParameterMap = ReadDescriptors("program/oscillator_parameters.tsv");
    // Cleared first so that a second build leaves no cells from the earlier one.
    t.OscillatorControlIndex = {};
    for (size_t i = 0; i < t.OscillatorParameterMap.size(); ++i) {
        const ParameterDescriptor& d = t.OscillatorParameterMap[i];
        if (d.parameter < 0 || d.parameter > ProgramDescriptorTables::MaxParameter) continue;
        // Both the page and its twin 13 higher must fit, which limits the descriptor page to 14.
        // Row 30 with page 2 and parameter 5 puts 30 into [5][2] and [5][15]; if two rows name one
        // address, the later row wins.
        if (d.page < 0 || d.page + 13 > ProgramDescriptorTables::MaxPage) continue;
        auto& row = t.OscillatorControlIndex[static_cast<size_t>(d.parameter)];
        row[static_cast<size_t>(d.page)] = static_cast<int16_t>(i);
        row[static_cast<size_t>(d.page + 13)] = static_cast<int16_t>(i);
    }
}

// A result of 0 is ambiguous: it is also the index of the first control.
int OscillatorControlFor(const ProgramDescriptorTables& tables, int parameter, int page) {
    if (parameter < 0 || parameter > ProgramDescriptorTables::MaxParameter) return 0;
    if (page < 0 || page > ProgramDescriptorTables::MaxPage) return 0;
    return tables.OscillatorControlIndex[static_cast<size_t>(parameter)][static_cast<size_t>(page)];
}

bool OscillatorControlAddress(const ProgramDescriptorTables& tables, int controlIndex,
                              int oscillator, int& page, int& parameter) {
    if (controlIndex < 0 || controlIndex >= static_cast<int>(tables.OscillatorParameterMap.size()))
        return false;
    const ParameterDescriptor& d = tables.OscillatorParameterMap[static_cast<size_t>(controlIndex)];
    // The lowest bit of the oscillator counts: page 3 stays 3 for oscillator 0 and becomes 16 for
    // oscillator 1. On a false return, page and parameter keep the caller's values.
    page = d.page + 13 * (oscillator & 1);
    parameter = d.parameter;
    return true;
}

}  // namespace qorvane
