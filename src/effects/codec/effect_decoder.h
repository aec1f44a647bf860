#pragma once
// Reading effect parameters out of a block by the rows of its type, and what one row shows in
// the effects window: its slider range, tick marks and value, or the wet/dry controls it feeds.
#include <string>
#include <string_view>
#include <vector>

#include "effects/codec/effect_descriptors.h"

namespace qorvane {

// The value of the row's parameter in the block: the fields joined from the most significant
// down, then, on a signed row, the sign modulus taken off a value above MAX.
int ReadEffectParam(std::string_view block, const EffectParamDescriptor& row);

// Which controls of the effects window a row fills. Only compact rows feed the wet/dry group;
// a wide row is always a plain row.
enum class EffectRowKind { Plain, WetDryBalance, WetDrySource, WetDryAmount };
EffectRowKind RowKindOf(const EffectParamDescriptor& row);

struct EffectRowView {
    EffectRowKind kind = EffectRowKind::Plain;
    int controlIndex = 0;
    std::string label;
    // The unit code of a plain row; the wet/dry text format of a balance row.
    std::string unitCode;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    // Plain rows: one mark per value below a span of 20, else 13. 0 on wet/dry rows.
    int tickCount = 0;
};

EffectRowView DecodeEffectParamRow(std::string_view block, const EffectParamDescriptor& row);

// Every row of the type in display order; nothing for type 0 or a number outside 1..102.
std::vector<EffectRowView> DecodeEffectParams(std::string_view block, int type);

}  // namespace qorvane
