/*
 * Turns the bits of an effect block into numbers and row views, driven by the descriptor rows
 * instead of code for each type. DecodeEffectParams walks the rows of a type and has each one
 * combined with its range, value and kind. The block is only read.
 */
#include "effects/codec/effect_decoder.h"

#include "core/bytes.h"

namespace qorvane {

int ReadEffectParam(std::string_view block, const EffectParamDescriptor& row) {
    int value = 0;
    // Fields of 3 bits and 1 bit holding 5 and 1 join to 5 * 2 + 1 = 11.
    for (const EffectBitField& f : row.fields)
        value = (value << f.Width()) + GetBits(block, f.position, f.high, f.low);
    EffectRange range = RangeOf(row);
    // With maximum 100 and modulus 256, a stored 246 becomes -10, while 100 stays 100.
    if (range.isSigned && value > range.maximum) value -= row.signModulus;
    return value;
}

EffectRowKind RowKindOf(const EffectParamDescriptor& row) {
    if (row.wide) return EffectRowKind::Plain;
    if (row.label == "WL") return EffectRowKind::WetDryBalance;
    if (row.label == "WS") return EffectRowKind::WetDrySource;
    if (row.label == "WA") return EffectRowKind::WetDryAmount;
    return EffectRowKind::Plain;
}

EffectRowView DecodeEffectParamRow(std::string_view block, const EffectParamDescriptor& row) {
    EffectRowView view;
    view.controlIndex = row.controlIndex;
    view.label = row.label;
    view.unitCode = row.unitCode;
    EffectRange range = RangeOf(row);
    view.minimum = range.minimum;
    view.maximum = range.maximum;
    view.value = ReadEffectParam(block, row);

    view.kind = RowKindOf(row);
    if (view.kind == EffectRowKind::Plain) {
        // A span of 19 gets 20 marks, one for each value; a span of 20 already falls back to 13.
        int span = view.maximum - view.minimum;
        view.tickCount = span < 20 ? span + 1 : 13;
    }
    return view;
}

std::vector<EffectRowView> DecodeEffectParams(std::string_view block, int type) {
    std::vector<EffectRowView> views;
    for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(type))
        views.push_back(DecodeEffectParamRow(block, row));
    return views;
}

}  // namespace qorvane
