#pragma once
// The effect unit of a slot, the routing bytes of an insert slot, the master effect chain
// section, and the default block that replaces a slot's effect unit when its type changes.
#include <string_view>

#include "core/bytes.h"
#include "core/model/effect_slots.h"

namespace qorvane {

// EffectBlock, 1-based positions. Bytes 1..16 hold the parameters as the type's rows place them.
inline constexpr int EffectParameterBytes = 16;
inline constexpr int EffectTypeByte = 17;     // the type is this byte modulo 128
inline constexpr int EffectControlByte = 18;  // bits 0-4 channel, 6 switch, 7 insert chain
inline constexpr int EffectBlockSize = 20;    // bytes 19 and 20 are carried, never read
// An insert slot adds its routing bytes.
inline constexpr int InsertPanByte = 21;
inline constexpr int InsertBusByte = 22;
inline constexpr int InsertSend1Byte = 23;
inline constexpr int InsertSend2Byte = 24;
inline constexpr int InsertEffectBlockSize = 24;

// The control channel indexes the ControlChannelNames: 0..15 channels 1..16, 16 the global
// channel, 17 all routed.
inline constexpr int GlobalControlChannel = 16;
inline constexpr int HighestControlChannel = 17;

// MasterEffectCommon, 1-based positions.
inline constexpr int MasterEffectCommonSize = 4;
inline constexpr int MasterReturn1Byte = 1;
inline constexpr int MasterReturn2Byte = 2;
inline constexpr int MasterChainByte = 3;  // bits 0-1 output, 2 direction, 3 chain on
inline constexpr int MasterChainLevelByte = 4;

// EffectSystem: insert block with routing, MFX 1, MFX 2 and MasterEffectCommon.
inline constexpr int EffectSystemSize =
    InsertEffectBlockSize + 2 * EffectBlockSize + MasterEffectCommonSize;

// The type of the block (byte 17 modulo 128).
int EffectTypeOf(std::string_view block);

// The type's default block: its 16 default parameter bytes, the type, 50h (switch on, global
// control channel), 00, 00. Empty for a number outside 0..102.
Bytes DefaultEffectBlock(int type);

// A type change: the default block of the type over bytes 1..20 of the slot's string, which
// keeps its length (an insert slot keeps its routing bytes). A number outside 0..102 leaves the
// slot as it was and gives false.
bool WriteDefaultEffectBlock(Bytes& slotBlock, int type);

// Control byte writers; each changes only its own bits. A channel outside 0..17 changes nothing.
bool SetEffectControlChannel(Bytes& block, int channel);
int EffectControlChannel(std::string_view block);
void SetEffectSwitch(Bytes& block, bool on);
bool EffectSwitchOn(std::string_view block);
void SetInsertChain(Bytes& block, bool on);
bool InsertChainOn(std::string_view block);

// MasterEffectCommon byte 3 writers; each value is reduced to its field and the other bits of
// the byte (4-7 included) are kept.
void SetChainOutput(Bytes& common, int output);  // 0 L/R MIX, 1 L ONLY, 2 R ONLY
int ChainOutput(std::string_view common);
void SetChainDirection(Bytes& common, int direction);  // 0 MFX 1 -> MFX 2, 1 MFX 2 -> MFX 1
int ChainDirection(std::string_view common);
void SetChainOn(Bytes& common, bool on);
bool ChainOn(std::string_view common);

}  // namespace qorvane
