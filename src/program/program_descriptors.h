#pragma once
// The Program parameter descriptor tables: every parameter of the oscillator page bound to the
// ParamPage and parameter number that a ParameterChange carries, and the inverse index that
// takes a looped-back or received change straight to its control. Built once at start-up and
// read-only afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

struct ParameterDescriptor {
    std::string name;
    int16_t minimum = 0;
    int16_t maximum = 0;
    int page = 0;       // in the oscillator table always the page of oscillator 1 (2..14)
    int parameter = 0;  // within the page
};

struct ProgramDescriptorTables {
    static constexpr int OscillatorDescriptorCount = 175;
    static constexpr int MaxParameter = 25;  // parameter numbers 0..25
    static constexpr int MaxPage = 27;       // oscillator pages 2..27

    std::vector<ParameterDescriptor> OscillatorParameterMap;        // 0..174
    std::vector<ParameterDescriptor> CommonParameterDescriptors;    // page 0
    std::vector<ParameterDescriptor> PitchEgParameterDescriptors;   // page 1
    std::vector<ParameterDescriptor> ArpeggioParameterDescriptors;  // pages 28 and 29
    // [parameter 0..25][page 0..27]: the control index of that address on the oscillator page;
    // cells that no descriptor names hold 0.
    std::array<std::array<int16_t, MaxPage + 1>, MaxParameter + 1> OscillatorControlIndex{};
};

// Fills the four descriptor tables and OscillatorControlIndex of the state.
void BuildProgramDescriptorTables(AppState& state);

// The control index of a change to (page, parameter); 0 outside the table, like an unnamed cell.
int OscillatorControlFor(const ProgramDescriptorTables& tables, int parameter, int page);

// The address a control of the oscillator page sends for the oscillator in view (0 or 1):
// the descriptor's page plus 13 for oscillator 2, and its parameter. False for an unknown index.
bool OscillatorControlAddress(const ProgramDescriptorTables& tables, int controlIndex,
                              int oscillator, int& page, int& parameter);

}  // namespace qorvane
