#include "effects/codec/effect_decoder.h"

#include "core/bytes.h"

namespace qorvane {

int ReadEffectParam(std::string_view block, const EffectParamDescriptor& row) {
    int value = 0;
    for (const EffectBitField& f : row.fields)
        value = (value << f.Width()) + GetBits(block, f.position, f.high, f.low);
    EffectRange range = RangeOf(row);
    if (range.isSigned && value > range.maximum) value -= row.signModulus;
    return value;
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

    if (!row.wide && row.label == "WL") {
        view.kind = EffectRowKind::WetDryBalance;
    } else if (!row.wide && row.label == "WS") {
        view.kind = EffectRowKind::WetDrySource;
    } else if (!row.wide && row.label == "WA") {
        view.kind = EffectRowKind::WetDryAmount;
    } else {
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
