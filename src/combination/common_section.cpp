#include "combination/common_section.h"

#include <array>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"

namespace qorvane {

namespace {

constexpr EditorView kCommon = EditorView::CombinationCommonWindow;

// Where each common parameter 0..15 lives in the common section: byte, highest and lowest bit.
// Parameter 14, the realtime-control setting, has two bits of its own (bit 7 of bytes 7 and 8).
struct CommonField {
    int byte, hiBit, loBit;
};
constexpr std::array<CommonField, CommonParameterCount> kCommonFields = {{
    {1, 3, 0},   // 0 category
    {2, 7, 0},   // 1 scale type
    {3, 7, 0},   // 2 scale key
    {4, 7, 0},   // 3 random intensity
    {5, 5, 0},   // 4 SW 1 assign
    {6, 5, 0},   // 5 SW 2 assign
    {5, 7, 7},   // 6 SW 1 on
    {6, 7, 7},   // 7 SW 2 on
    {5, 6, 6},   // 8 SW 1 mode
    {6, 6, 6},   // 9 SW 2 mode
    {7, 6, 0},   // 10 knob 1 assign
    {8, 6, 0},   // 11 knob 2 assign
    {9, 7, 0},   // 12 knob 3 assign
    {10, 7, 0},  // 13 knob 4 assign
    {8, 7, 7},   // 14 realtime controls (high bit; the low bit is bit 7 of byte 7)
    {1, 7, 4},   // 15 MOSS bus select
}};

}  // namespace

bool StoreCommonParameter(Bytes& common, int parameter, int value) {
    if (parameter < 0 || parameter >= CommonParameterCount) return false;
    const CommonField& f = kCommonFields[static_cast<size_t>(parameter)];
    if (f.byte > static_cast<int>(common.size())) return false;
    if (parameter == RealtimeControlsParameter) {
        SetBits(common, 7, 7, 7, value & 1);
        SetBits(common, 8, 7, 7, (value >> 1) & 1);
    } else {
        SetBits(common, f.byte, f.hiBit, f.loBit, value);
    }
    return true;
}

int CommonParameterValue(const Bytes& common, int parameter) {
    if (parameter < 0 || parameter >= CommonParameterCount) return 0;
    if (parameter == RealtimeControlsParameter)
        return GetBits(common, 7, 7, 7) + 2 * GetBits(common, 8, 7, 7);
    const CommonField& f = kCommonFields[static_cast<size_t>(parameter)];
    return GetBits(common, f.byte, f.hiBit, f.loBit);
}

void ShowCommonParameter(AppState& state, const Bytes& common, int parameter) {
    const int v = CommonParameterValue(common, parameter);
    const NameTables& names = state.names;
    switch (parameter) {
        case 1:
            return NotifyCaption(state, kCommon, "ComP", 1, NameAt(names.ScaleTypeNames, v));
        case 2:
            NotifyCaption(state, kCommon, "ComP", 2, FormatScaleKey(v));
            return NotifyValue(state, kCommon, "ComV", 2, v);
        case 3:
            NotifyCaption(state, kCommon, "ComP", 3, v == 0 ? "NORM" : PlainNumber(v));
            return NotifyValue(state, kCommon, "ComV", 3, v);
        case 4:
        case 5:
            return NotifyCaption(state, kCommon, "ComP", parameter,
                                 NameAt(names.SwitchAssignNames, v));
        case 6:
        case 7:
            state.combination.CommonSwitchStates[static_cast<size_t>(parameter)] = v;
            return NotifyPicture(state, kCommon, "ComS", parameter, PicturesMasterSwitch, v);
        case 8:
        case 9:
            NotifyCaption(state, kCommon, "ComP", parameter, FormatSwitchMode(v));
            return NotifyValue(state, kCommon, "ComV", parameter, v);
        case 10:
        case 11:
        case 12:
        case 13:
            // Knobs 3 and 4 keep a whole byte; the names cover seven bits.
            return NotifyCaption(state, kCommon, "ComP", parameter,
                                 NameAt(names.KnobAssignNames, v % 128));
        case RealtimeControlsParameter:
            NotifyCaption(state, kCommon, "ComP", RealtimeControlsControl,
                          std::string(1, static_cast<char>('A' + v)));
            return NotifyValue(state, kCommon, "ComV", RealtimeControlsControl, v);
        default:
            return;
    }
}

}  // namespace qorvane
