/*
 * Builds complete System Exclusive messages from a header the caller supplies, and turns a message
 * into short hex text for display. A builder lays its function code and address bytes after the
 * header, adds the record in packed form where there is one, and closes with the end byte. Nothing
 * is sent or kept here, and the address numbers are not range-checked, so callers must pass values
 * that fit seven bits.
 */
#include "core/link/sysex_messages.h"

#include <algorithm>

#include "core/link/seven_bit_packing.h"

namespace qorvane {

namespace {

Bytes Message(const Bytes& header, std::initializer_list<int> body) {
    Bytes m = header;
    m += MakeBytes(body);
    return m;
}

// F7h ends the message, so this comes last, after the packed data; an earlier one would cut the
// dump short.
Bytes Finish(Bytes m) {
    m.push_back(static_cast<char>(0xF7));
    return m;
}

// Only `data` goes through the packing; the address bytes stand before it as they are, so each
// must already be below 80h.
Bytes Dump(const Bytes& header, std::initializer_list<int> address, const Bytes& data) {
    Bytes m = Message(header, address);
    m += EnCodeDoziData(data);
    return Finish(std::move(m));
}

Bytes LargeDump(const Bytes& header, std::initializer_list<int> address, const Bytes& data) {
    Bytes m = Message(header, address);
    m += EnCodeDoziLargeData(data);
    return Finish(std::move(m));
}

}  // namespace

// Gives two seven-bit halves where hi * 128 + lo is the value itself, or 16384 plus the value when
// it is negative.
ParamValuePair SplitParamValue(int value) {
    // A value beyond what fourteen bits carry is kept at the nearer end, as a control stops at
    // its range, rather than carried into a high byte of 80h or more.
    value = std::clamp(value, MinimumParamValue, MaximumParamValue);
    // As the instrument's documentation gives it: start from the sign, then carry.
    int hi = value < 0 ? 128 : 0;
    int lo = value;
    // A negative value borrows at least once, which brings hi down from 128 into seven bits: -1
    // gives 127 and 127, -129 gives 126 and 127.
    while (lo < 0) {
        lo += 128;
        hi -= 1;
    }
    // 300 carries twice and leaves hi 2, lo 44.
    while (lo > 127) {
        lo -= 128;
        hi += 1;
    }
    return {hi, lo};
}

Bytes BuildParameterChange(const Bytes& header, int mode, int page, int parameter,
                           ParamValuePair value) {
    return Finish(Message(
        header, {SysExFunction::ParameterChange, mode, 0, page, 0, parameter, value.hi, value.lo}));
}

// The pattern number may pass 127, so it takes two bytes, high part first: pattern 200 goes out as
// 1, 72.
Bytes BuildArpParameterChange(const Bytes& header, int arp, int pattern, int step, int tone,
                              int parameter, ParamValuePair value) {
    return Finish(Message(header, {SysExFunction::ArpParameterChange, arp, pattern / 128,
                                   pattern % 128, step, tone, 0, parameter, value.hi, value.lo}));
}

Bytes BuildDrumKitParameterChange(const Bytes& header, int kit, int key, int parameter,
                                  ParamValuePair value) {
    return Finish(Message(header, {SysExFunction::DrumKitParameterChange, kit, key, 0, parameter,
                                   value.hi, value.lo}));
}

Bytes BuildCurrentProgramDump(const Bytes& header, const Bytes& record) {
    return Dump(header, {SysExFunction::CurrentProgramDump, 0}, record);
}

Bytes BuildCurrentCombiDump(const Bytes& header, const Bytes& record) {
    return Dump(header, {SysExFunction::CurrentCombiDump, 0}, record);
}

Bytes BuildGlobalDump(const Bytes& header, const Bytes& record) {
    return Dump(header, {SysExFunction::GlobalDump, 0}, record);
}

int ProgramDumpBankByte(int bank, int programBankCount) {
    return bank < programBankCount ? bank + 0x20 : bank + 0x1F;
}

// Takes the bank byte ready made, as ProgramDumpBankByte gives it, whereas BuildCombiDump takes a
// plain bank number and adds 20h itself.
Bytes BuildProgramDump(const Bytes& header, int bankByte, int number, const Bytes& record) {
    return Dump(header, {SysExFunction::ProgramDump, 0, bankByte, number}, record);
}

Bytes BuildCombiDump(const Bytes& header, int bank, int number, const Bytes& record) {
    return Dump(header, {SysExFunction::CombiDump, 0, bank + 0x20, number}, record);
}

// A whole bank is addressed with 10h added to its number and entry 0, where a single combination
// has 20h added.
Bytes BuildProgramBankDump(const Bytes& header, int bank, const Bytes& bankData) {
    return LargeDump(header, {SysExFunction::ProgramDump, 0, bank + 0x10, 0}, bankData);
}

Bytes BuildCombiBankDump(const Bytes& header, int bank, const Bytes& bankData) {
    return LargeDump(header, {SysExFunction::CombiDump, 0, bank + 0x10, 0}, bankData);
}

// The 1 after the function code marks a single kit; BuildAllDrumKitsDump sends 0 there.
Bytes BuildDrumKitDump(const Bytes& header, int kit, const Bytes& record) {
    return Dump(header, {SysExFunction::DrumKitDump, 1, kit, 0}, record);
}

Bytes BuildAllDrumKitsDump(const Bytes& header, const Bytes& block) {
    return LargeDump(header, {SysExFunction::DrumKitDump, 0, 0, 0}, block);
}

Bytes BuildArpPatternDump(const Bytes& header, int pattern, const Bytes& record) {
    return Dump(header, {SysExFunction::ArpPatternDump, 0x40, pattern / 128, pattern % 128},
                record);
}

Bytes BuildAllArpPatternsDump(const Bytes& header, const Bytes& block) {
    return LargeDump(header, {SysExFunction::ArpPatternDump, 0, 0, 0}, block);
}

Bytes BuildModeChange(const Bytes& header, int mode) {
    return Finish(Message(header, {SysExFunction::ModeChange, mode}));
}

// What `a` and `b` mean depends on the code: a bank and an entry for Program and Combi, the
// pattern number's two bytes for OneArpPattern, while OneDrumKit reads only `b`. `modelCode`
// matters only for AllArpPatterns.
Bytes BuildDumpRequest(const Bytes& header, int code, int a, int b, int modelCode) {
    using namespace RequestCode;
    switch (code) {
        case AllDrumKits:
            return Finish(Message(header, {0x0D, 0, 0, 0}));
        case Global:
            return Finish(Message(header, {0x0E, 0}));
        case CurrentProgram:
            return Finish(Message(header, {0x10, 0}));
        case SequencerData:
            return Finish(Message(header, {0x18, 0}));
        case CurrentCombi:
            return Finish(Message(header, {0x19, 0}));
        case Mode:
            return Finish(Message(header, {0x12}));
        case Program:
            return Finish(Message(header, {0x1C, a + 0x20, b, 0}));
        case Combi:
            return Finish(Message(header, {0x1D, a + 0x20, b, 0}));
        case AllArpPatterns: {
            int first = modelCode == 81 ? 0x60 : modelCode == 82 ? 0x20 : 0;
            return Finish(Message(header, {0x34, first, 0, 0}));
        }
        case OneDrumKit:
            return Finish(Message(header, {0x0D, 1, b, 0}));
        // The caller splits the pattern number beforehand, unlike in BuildArpPatternDump: pattern
        // 200 needs a = 1, b = 72.
        case OneArpPattern:
            return Finish(Message(header, {0x34, 0x40, a, b}));
        // An unknown code gives an empty result without even the header, so the caller can tell
        // that there is nothing to send.
        default:
            return {};
    }
}

// Asks for a whole bank, hence 10h where BuildDumpRequest adds 20h for one entry; codes other than
// Program and Combi give an empty result.
Bytes BuildBankRequest(const Bytes& header, int code, int bank, int c) {
    if (code != RequestCode::Program && code != RequestCode::Combi) return {};
    return Finish(Message(header, {code == RequestCode::Program ? 0x1C : 0x1D, bank + 0x10, c, 0}));
}

Bytes BuildWriteRequest(const Bytes& header, int b1, int b2) {
    return Finish(Message(header, {SysExFunction::WriteRequest, b1, b2}));
}

// The universal identity request of the MIDI standard; 7Fh addresses every device, so no
// instrument header is needed.
Bytes BuildDeviceInquiry() {
    return MakeBytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
}

std::string SysExStatusText(const Bytes& message) {
    static const char digits[] = "0123456789ABCDEF";
    // Up to 15 bytes are shown in full; from 16 on, only the first 15, with no sign of the cut.
    size_t n = message.size() < 16 ? message.size() : 15;
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i) out.push_back(',');
        // Without the cast a byte such as F0h could be negative where char is signed, and index
        // outside `digits`.
        auto v = static_cast<uint8_t>(message[i]);
        // Small values get no leading zero: F0h 05h reads "F0,5".
        if (v >= 16) out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

}  // namespace qorvane
