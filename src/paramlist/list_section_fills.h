#pragma once
// The decodes of the fixed rows 100..176 of the parameter lists, written once for the Program,
// Combination and Sequencer lists: each takes one section of the mode's edit buffer and writes
// the value and display text of the rows it feeds. The lists differ only in where a section
// keeps a value (given here as a layout) and in a few row numbers. A section that is empty (no
// item loaded) changes nothing; rows the list does not hold are left alone.
#include <array>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;
class ParameterList;

// Where an arpeggiator settings section keeps the tempo and the byte of the switch bits (bit 0
// the arpeggiator switch, bits 1 and 2 the run switches of arpeggiators A and B).
struct ArpSettingsLayout {
    int tempoByte = 1;
    int switchByte = 2;
};

// Rows 100..103.
void FillArpSettingsRows(ParameterList& list, const Bytes& section, ArpSettingsLayout layout);
// The 14 rows of one arpeggiator from `firstRow` (104, or 118 for arpeggiator B).
void FillArpRows(const AppState& state, ParameterList& list, const Bytes& section, int firstRow);
// Rows 132..147. The category and MOSS bus byte is `firstByte`; the others follow it in order.
void FillCommonRows(const AppState& state, ParameterList& list, const Bytes& section,
                    int firstByte, const std::array<std::string, 16>& categoryNames);
// Rows 148, 149, 151 (MFX 1, `which` 0) or 152, 153, 155 (MFX 2, `which` 1) from the block.
void FillMfxRows(const AppState& state, ParameterList& list, const Bytes& block, int which);
// Rows 150, 154 and 156..159 from the master effect common section.
void FillMfxRoutingRows(ParameterList& list, const Bytes& section);
// Rows 160..169 from the master EQ section.
void FillEqRows(const AppState& state, ParameterList& list, const Bytes& section);

// The row numbers of one insert effect's routing rows; 0 for a row that list does not have.
struct IfxRowIds {
    int type, controlChannel, onOff, chain, pan, bus, send1, send2;
};
void FillIfxRows(const AppState& state, ParameterList& list, const Bytes& block,
                 const IfxRowIds& ids);

}  // namespace qorvane
