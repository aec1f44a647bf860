#pragma once
// `EffectSlot` numbers, shared by the effect codec, the instrument link's effect senders and the
// editors: 0-4 the insert effects IFX 1-5, 5 MFX 1, 6 MFX 2.

namespace qorvane {

inline constexpr int EffectSlotCount = 7;
inline constexpr int FirstMasterEffectSlot = 5;

}  // namespace qorvane
