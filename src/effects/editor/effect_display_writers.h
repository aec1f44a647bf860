#pragma once
// The display writers of the effects window: when one parameter of a slot's effect changes
// (an edit of this window, of another window, or a change from the instrument, all arriving
// through the loopback), the open window of the slot shows the new value at once without a
// rebuild. One operation serves every effect type: it looks the row up in the type's table and
// says which controls show the value and how; the window applies what it says.
#include <optional>
#include <string>

#include "effects/codec/effect_decoder.h"

namespace qorvane {

// The value a (hi, lo) pair stands for in a row, by the row's range: an unsigned row up to 127
// reads lo alone; a signed row within -128..127 reads lo, less 128 when hi is not 0; an
// unsigned row above 127 reads lo + 128 x hi; a signed row beyond -128..127 reads the pair's
// 14-bit two's complement (hi 0, 1, 127, 126). The value is never clamped to the range.
int EffectEditValue(const EffectParamDescriptor& row, int hi, int lo);

// What one edited value changes in the window.
struct EffectEditShown {
    // Which controls: a plain row its value text `MFXV`(index) and slider `MFXS`(index); the
    // balance `WFXP` and `WFXH`; the source `WFXL` (no slider); the amount `WFXV` and `WFXS`.
    EffectRowKind kind = EffectRowKind::Plain;
    int index = 0;
    int value = 0;
    // The new text (the source panel's caption); none where the row's format names no text.
    std::optional<std::string> text;
    // The slider moves only while RefreshInProgress is set, so moving it never sends; it stops
    // at its end for a value outside its range.
    bool moveSlider = false;
};

// `ShowEffectEditType000` .. `ShowEffectEditType102`: parameter `index` of `type` took the
// value (hi, lo). Nothing for a type or index without a row (type 0 included).
std::optional<EffectEditShown> ShowEffectEditType(int type, int index, int hi, int lo,
                                                  bool refreshInProgress);

}  // namespace qorvane
