#pragma once
// The System Exclusive message catalogue: one builder per message kind, each a pure function of
// the header (F0 42 3n 63, from the model set-up) and its arguments. Every message ends with F7.
// The senders (sysex_senders.h) put these on the wire; the simulated instrument builds its
// answers with the same functions.
#include <string>

#include "core/bytes.h"

namespace qorvane {

// Function bytes (byte 5 of every message of the instrument's own protocol).
namespace SysExFunction {
inline constexpr int IdentityReply = 0x02;  // universal reply F0 7E g 06 02 ...
inline constexpr int DrumKitRequest = 0x0D;
inline constexpr int GlobalRequest = 0x0E;
inline constexpr int CurrentProgramRequest = 0x10;
inline constexpr int WriteRequest = 0x11;
inline constexpr int ModeRequest = 0x12;
inline constexpr int SequencerDataRequest = 0x18;
inline constexpr int CurrentCombiRequest = 0x19;
inline constexpr int ProgramRequest = 0x1C;
inline constexpr int CombiRequest = 0x1D;
inline constexpr int DataLoadCompleted = 0x23;
inline constexpr int DataLoadError = 0x24;
inline constexpr int ArpPatternRequest = 0x34;
inline constexpr int CurrentProgramDump = 0x40;
inline constexpr int ParameterChange = 0x41;
inline constexpr int ModeData = 0x42;
inline constexpr int SequencerDump = 0x48;
inline constexpr int CurrentCombiDump = 0x49;
inline constexpr int ProgramDump = 0x4C;
inline constexpr int CombiDump = 0x4D;
inline constexpr int ModeChange = 0x4E;
inline constexpr int GlobalDump = 0x51;
inline constexpr int DrumKitDump = 0x52;
inline constexpr int DrumKitParameterChange = 0x53;
inline constexpr int ArpPatternDump = 0x69;
inline constexpr int ArpParameterChange = 0x6D;
}  // namespace SysExFunction

// `RequestCode`s of `SendDumpRequest`: the request's function number, or 269 (one drum kit)
// and 308 (one pattern).
namespace RequestCode {
inline constexpr int AllDrumKits = 13;
inline constexpr int Global = 14;
inline constexpr int CurrentProgram = 16;
inline constexpr int Mode = 18;
inline constexpr int SequencerData = 24;
inline constexpr int CurrentCombi = 25;
inline constexpr int Program = 28;
inline constexpr int Combi = 29;
inline constexpr int AllArpPatterns = 52;
inline constexpr int OneDrumKit = 269;
inline constexpr int OneArpPattern = 308;
}  // namespace RequestCode

// A signed parameter value as two 7-bit bytes: 14-bit two's complement split into high and low
// seven bits (200 -> 01 48, -1 -> 7F 7F, -129 -> 7E 7F). Fourteen bits carry -8192..16383: a
// value from 8192 on has the bits of a negative one, and the receiver reads them by its
// parameter (a drum sample number is unsigned). A value outside is held at the nearer end, so
// both bytes are always below 80h.
inline constexpr int MinimumParamValue = -8192;
inline constexpr int MaximumParamValue = 16383;
struct ParamValuePair {
    int hi = 0;
    int lo = 0;
    bool operator==(const ParamValuePair&) const = default;
};
ParamValuePair SplitParamValue(int value);

// 41h: mode 00 page 00 parameter hi lo (13 bytes).
Bytes BuildParameterChange(const Bytes& header, int mode, int page, int parameter,
                           ParamValuePair value);
// 6Dh: arp (n div 128) (n mod 128) step tone 00 parameter hi lo (15 bytes); n = user pattern.
Bytes BuildArpParameterChange(const Bytes& header, int arp, int pattern, int step, int tone,
                              int parameter, ParamValuePair value);
// 53h: kit key 00 parameter hi lo (12 bytes).
Bytes BuildDrumKitParameterChange(const Bytes& header, int kit, int key, int parameter,
                                  ParamValuePair value);

// Current-item and global dumps: function, 00, the packed record.
Bytes BuildCurrentProgramDump(const Bytes& header, const Bytes& record);
Bytes BuildCurrentCombiDump(const Bytes& header, const Bytes& record);
Bytes BuildGlobalDump(const Bytes& header, const Bytes& record);

// The byte that carries the bank of a one-program dump: bank + 20h for the internal banks,
// bank + 1Fh from bank `ProgramBankCount` on (the GM bank's index is not counted).
int ProgramDumpBankByte(int bank, int programBankCount);
// 4Ch 00 (bank byte) number, packed record.
Bytes BuildProgramDump(const Bytes& header, int bankByte, int number, const Bytes& record);
// 4Dh 00 (bank + 20h) number, packed record.
Bytes BuildCombiDump(const Bytes& header, int bank, int number, const Bytes& record);
// Whole banks: 4Ch/4Dh 00 (bank + 10h) 00, the 128 packed records.
Bytes BuildProgramBankDump(const Bytes& header, int bank, const Bytes& bankData);
Bytes BuildCombiBankDump(const Bytes& header, int bank, const Bytes& bankData);
// 52h 01 kit 00, packed kit; all user kits: 52h 00 00 00, packed block.
Bytes BuildDrumKitDump(const Bytes& header, int kit, const Bytes& record);
Bytes BuildAllDrumKitsDump(const Bytes& header, const Bytes& block);
// 69h 40 (n div 128) (n mod 128), packed pattern; all user patterns: 69h 00 00 00, packed block.
Bytes BuildArpPatternDump(const Bytes& header, int pattern, const Bytes& record);
Bytes BuildAllArpPatternsDump(const Bytes& header, const Bytes& block);

// 4Eh mode (7 bytes).
Bytes BuildModeChange(const Bytes& header, int mode);
// The request of a `RequestCode` (table of the dump requests); empty for an unknown code. The
// all-patterns request carries 60h on the Dirodu Studio (81) and 20h on the Dirodu Rack (82).
Bytes BuildDumpRequest(const Bytes& header, int code, int a, int b, int modelCode);
// A whole-bank request (codes 28 and 29 only; empty otherwise): 1Ch/1Dh (bank + 10h) c 00.
Bytes BuildBankRequest(const Bytes& header, int code, int bank, int c);
// 11h b1 b2.
Bytes BuildWriteRequest(const Bytes& header, int b1, int b2);
// The universal device inquiry F0 7E 7F 06 01 F7.
Bytes BuildDeviceInquiry();

// The status bar's echo of a message: its first bytes (all below 16, else 15) as upper-case
// hexadecimal without leading zeros, joined by ",".
std::string SysExStatusText(const Bytes& message);

}  // namespace qorvane
