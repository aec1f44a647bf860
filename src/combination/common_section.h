#pragma once
// The 10-byte common section of a combination or song: where each page-0 parameter 0..15 lives,
// and how the Common window shows it. The combination's and the song's common appliers and the
// Common window's refresh all go through here, so a value always shows as it is stored.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int CommonParameterCount = 16;
// The realtime-control setting: bit 7 of bytes 7 (low) and 8 (high), shown as "A".."D". The
// window sends it as parameter 15 from its slider; stored, 15 is the MOSS bus select.
inline constexpr int RealtimeControlsParameter = 14;
inline constexpr int RealtimeControlsControl = 15;

// Stores a value reduced to its parameter's field; false for a parameter outside 0..15 or a
// section too short for its byte (nothing loaded yet).
bool StoreCommonParameter(Bytes& common, int parameter, int value);
// The value of a parameter as stored.
int CommonParameterValue(const Bytes& common, int parameter);

// Shows parameter 1..14 of a common section on the Common window (14 on the controls of 15);
// 6 and 7 also set `CommonSwitchStates`. Parameters 0 (the category, shown by the mode window)
// and 15 (shown by no window) show nothing here.
void ShowCommonParameter(AppState& state, const Bytes& common, int parameter);

}  // namespace qorvane
