/*
 * Works out how long a message must be from its own header and the record sizes in the state, and
 * tests a message against that. `ExpectedMessageLength` reads the header and passes dumps on to
 * `AnswerLength`, which adds the framing to the packed length of the raw data. A result of 0 means
 * that no length is known, and `ProvenWhole` then accepts nothing.
 */
#include "core/link/message_lengths.h"

#include "core/core_state.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"

namespace qorvane {
namespace {

constexpr long ItemsPerBank = 128;
// F0 42 3n 63, the function and three bytes that name the item; F7 after the packed data.
constexpr long ItemDumpFraming = 9;
// F0 42 3n 63, the function and 00; F7.
constexpr long CurrentDumpFraming = 7;

// Takes the raw length before packing. The nine framing bytes are the eight before the data and
// the closing F7.
long ItemDump(long rawBytes) {
    return static_cast<long>(PackedLength(static_cast<size_t>(rawBytes))) + ItemDumpFraming;
}

long CurrentDump(long rawBytes) {
    return static_cast<long>(PackedLength(static_cast<size_t>(rawBytes))) + CurrentDumpFraming;
}

}  // namespace

// Program, combination and global sizes come from `EditorMemory`, kit and pattern sizes from the
// model. `wholeBank` matters for programs and combinations alone. The records of a bank are
// multiplied before packing, because the length is that of one packed run and not of 128
// separately packed ones.
long AnswerLength(const CoreState& state, int code, bool wholeBank) {
    const SynthMemory& mem = state.EditorMemory;
    const ModelSetup& m = state.model;
    const long items = wholeBank ? ItemsPerBank : 1;
    switch (code) {
        case RequestCode::Program:
            return ItemDump(mem.ProgramRecordLength * items);
        case RequestCode::Combi:
            return ItemDump(mem.CombinationRecordLength * items);
        case RequestCode::OneDrumKit:
            return ItemDump(m.DrumKitRecordSize);
        case RequestCode::AllDrumKits:
            // `LastUserKit` is the highest index counted from 0, so the number of kits is one
            // more.
            return ItemDump(m.DrumKitRecordSize * (m.LastUserKit + 1L));
        case RequestCode::OneArpPattern:
            return ItemDump(m.PatternRecordSize);
        case RequestCode::AllArpPatterns:
            return ItemDump(m.PatternRecordSize * (m.LastUserPattern + 1L));
        case RequestCode::Global:
            return CurrentDump(mem.GlobalLength);
        case RequestCode::CurrentProgram:
            return CurrentDump(mem.ProgramRecordLength);
        case RequestCode::CurrentCombi:
            return CurrentDump(mem.CombinationRecordLength);
        default:
            return 0;
    }
}

long ExpectedMessageLength(const CoreState& state, const Bytes& message) {
    using namespace SysExFunction;
    // A byte the message does not have reads as 0; its length then fails the test anyway.
    const int function = GetByte(message, 5);
    switch (function) {
        // Four header bytes, the function and F7 make 6; the mode messages carry one byte more.
        case DataLoadCompleted:
        case DataLoadError:
            return 6;
        case ModeData:
        case ModeChange:
            return 7;
        case DrumKitParameterChange:
            return 12;
        case ParameterChange:
            return 13;
        case ArpParameterChange:
            return 15;
        case CurrentProgramDump:
            return AnswerLength(state, RequestCode::CurrentProgram, false);
        case CurrentCombiDump:
            return AnswerLength(state, RequestCode::CurrentCombi, false);
        case GlobalDump:
            return AnswerLength(state, RequestCode::Global, false);
        case ProgramDump:
        case CombiDump: {
            const bool program = function == ProgramDump;
            const int banks =
                program ? state.model.ProgramBankCount : state.model.CombinationBankCount;
            // 10h + bank for a whole bank, 20h + bank for one item.
            const int kind = GetByte(message, 7);
            // The low half of the byte is the bank and the high half the kind: 13h is the whole of
            // bank 3, 23h one item in it. A bank the model lacks, or another kind such as 30h, has
            // no known length.
            if (kind % 16 >= banks || (kind / 16 != 1 && kind / 16 != 2)) return 0;
            return AnswerLength(state, program ? RequestCode::Program : RequestCode::Combi,
                                kind / 16 == 1);
        }
        case DrumKitDump:
            // Byte 6 tells all kits (0) from a single one (1). In a pattern dump the same byte
            // chooses, but there 40h marks the single pattern and three other values share the
            // length of the full set.
            if (GetByte(message, 6) == 0) return AnswerLength(state, RequestCode::AllDrumKits, false);
            if (GetByte(message, 6) == 1) return AnswerLength(state, RequestCode::OneDrumKit, false);
            return 0;
        case ArpPatternDump: {
            const int what = GetByte(message, 6);
            if (what == 0x40) return AnswerLength(state, RequestCode::OneArpPattern, false);
            if (what == 0 || what == 0x20 || what == 0x60)
                return AnswerLength(state, RequestCode::AllArpPatterns, false);
            return 0;
        }
        default:
            return 0;
    }
}

// Checks the frame first, then the length. Positions count from 1, so the byte at `size()` is the
// last one. The length must match exactly, since a message can come out too long as well as too
// short: an acknowledgement of 6 bytes passes, the same one with 7 does not.
bool ProvenWhole(const CoreState& state, const Bytes& message) {
    if (!IsInstrumentMessage(message) || GetByte(message, static_cast<long>(message.size())) != 0xF7)
        return false;
    const long expected = ExpectedMessageLength(state, message);
    return expected > 0 && static_cast<long>(message.size()) == expected;
}

}  // namespace qorvane
