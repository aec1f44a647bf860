/*
 * Turns an incoming (hi, lo) pair into the value of an effect row and describes how the window
 * should show it. ShowEffectEditType looks the row up, has EffectEditValue decode the pair by the
 * row's range, and chooses text and slider movement by the row's kind. Nothing is drawn or stored
 * here; the caller applies the result.
 */
#include "effects/editor/effect_display_writers.h"

#include "effects/codec/effect_value_formatters.h"
#include "effects/editor/effect_window.h"

namespace qorvane {

int EffectEditValue(const EffectParamDescriptor& row, int hi, int lo) {
    const EffectRange range = RangeOf(row);
    const bool beyondByte = range.minimum < -128 || range.maximum > 127;
    // An unsigned row needs hi only above 127: hi 2 with lo 44 gives 44 + 256 = 300.
    if (!range.isSigned) return beyondByte ? lo + 128 * hi : lo;
    if (!beyondByte) return hi == 0 ? lo : lo - 128;
    // Here hi counts steps of 128, with 127 as -1 and 126 as -2: hi 126 with lo 56 gives -200.
    switch (hi) {
        case 0:
            return lo;
        case 1:
            return lo + 128;
        case 127:
            return lo - 128;
        case 126:
            return lo - 256;
        default:
            // Outside every value such a row holds; the pair's own value, shown as it is.
            return (hi >= 64 ? hi - 128 : hi) * 128 + lo;
    }
}

std::optional<EffectEditShown> ShowEffectEditType(int type, int index, int hi, int lo,
                                                  bool refreshInProgress) {
    const EffectParamDescriptor* row = EffectDescriptors().FindRow(type, index);
    if (!row) return std::nullopt;
    EffectEditShown shown;
    shown.kind = RowKindOf(*row);
    shown.index = index;
    shown.value = EffectEditValue(*row, hi, lo);
    const int v = shown.value;
    switch (shown.kind) {
        case EffectRowKind::Plain:
            shown.text = FormatEffectValue(row->unitCode, v);
            shown.moveSlider = refreshInProgress;
            break;
        case EffectRowKind::WetDryBalance:
            shown.text = WetDryBalanceText(row->unitCode, v);
            shown.moveSlider = refreshInProgress;
            break;
        case EffectRowKind::WetDrySource:
            // moveSlider keeps its default of false, as the source has no slider.
            shown.text = FormatUnit_TEMPO(v);
            break;
        case EffectRowKind::WetDryAmount:
            shown.text = std::to_string(v);
            shown.moveSlider = refreshInProgress;
            break;
    }
    return shown;
}

}  // namespace qorvane
