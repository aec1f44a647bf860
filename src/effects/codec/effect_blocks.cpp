/*
 * Builds default effect blocks from an embedded table and reads and writes the type, control and
 * chain bits of blocks held by the caller. The table is parsed once, when a default for a type in
 * range is first asked for, and shared from then on. The setters work in place on the string they
 * are given and keep no state of their own.
 */
#include "effects/codec/effect_blocks.h"

#include <array>
#include <charconv>
#include <string>

#include "core/files/embedded_data.h"
#include "effects/codec/effect_descriptors.h"

namespace qorvane {

namespace {

// Binary 0101 0000: bit 6 is the switch, and bit 4 alone makes the five-bit channel field 16,
// GlobalControlChannel. Bit 7 is clear, so writing a default block also takes the slot out of the
// insert chain.
constexpr int DefaultControlByte = 0x50;  // switch on, global control channel

using ParameterBytes = std::array<std::string, EffectTypeCount>;

// data/effects/default_blocks.tsv: one line a type, "type<TAB>16 bytes in hexadecimal". A line
// that does not hold exactly that leaves its type without defaults.
ParameterBytes ReadDefaultParameterBytes() {
    // Every entry starts as an empty string, which is how a type without defaults is recognised
    // later.
    ParameterBytes table{};
    for (const std::string& line : EmbeddedLines("effects/default_blocks.tsv")) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        int type = -1;
        auto [end, error] = std::from_chars(line.data(), line.data() + tab, type);
        if (error != std::errc() || end != line.data() + tab) continue;
        if (type < 0 || type > HighestEffectTypeNumber) continue;
        std::string_view hex = std::string_view(line).substr(tab + 1);
        // 16 pairs and 15 separators make 47 characters; one more or one less drops the line.
        if (hex.size() != EffectParameterBytes * 3 - 1) continue;
        std::string bytes;
        for (int i = 0; i < EffectParameterBytes; ++i) {
            int value = 0;
            // Pair i starts at i * 3, so pair 2 is read from characters 6 and 7. The separator
            // between pairs is skipped without being looked at.
            const char* first = hex.data() + i * 3;
            auto [e, err] = std::from_chars(first, first + 2, value, 16);
            if (err != std::errc() || e != first + 2) break;
            bytes.push_back(static_cast<char>(value));
        }
        // A pair that failed to parse left the loop early, so the short string is dropped here. If
        // a type has several good lines, the last one wins.
        if (bytes.size() == EffectParameterBytes) table[static_cast<size_t>(type)] = bytes;
    }
    return table;
}

const ParameterBytes& DefaultParameterBytes() {
    static const ParameterBytes table = ReadDefaultParameterBytes();
    return table;
}

}  // namespace

// The remainder can still be 103 to 127, which is no effect type, so a caller has to check it
// against HighestEffectTypeNumber. A byte of 133 gives type 5.
int EffectTypeOf(std::string_view block) {
    return GetByte(block, EffectTypeByte) % 128;
}

Bytes DefaultEffectBlock(int type) {
    if (type < 0 || type > HighestEffectTypeNumber) return {};
    const std::string& parameters = DefaultParameterBytes()[static_cast<size_t>(type)];
    if (parameters.size() != EffectParameterBytes) return {};
    Bytes block = parameters;
    // Grows the 16 parameter bytes to 20 with zeros; bytes 17 and 18 are set next, 19 and 20 stay
    // 0.
    block.resize(EffectBlockSize, '\0');
    SetByte(block, EffectTypeByte, type);
    SetByte(block, EffectControlByte, DefaultControlByte);
    return block;
}

bool WriteDefaultEffectBlock(Bytes& slotBlock, int type) {
    Bytes block = DefaultEffectBlock(type);
    if (block.empty()) return false;
    PutSpan(slotBlock, 1, block);
    return true;
}

bool SetEffectControlChannel(Bytes& block, int channel) {
    // The five-bit field could hold up to 31, so 18 to 31 have to be refused here.
    if (channel < 0 || channel > HighestControlChannel) return false;
    SetBits(block, EffectControlByte, 4, 0, channel);
    return true;
}

int EffectControlChannel(std::string_view block) {
    return GetBits(block, EffectControlByte, 4, 0);
}

void SetEffectSwitch(Bytes& block, bool on) {
    SetBit(block, EffectControlByte, 6, on);
}
bool EffectSwitchOn(std::string_view block) {
    return GetBit(block, EffectControlByte, 6);
}
void SetInsertChain(Bytes& block, bool on) {
    SetBit(block, EffectControlByte, 7, on);
}
bool InsertChainOn(std::string_view block) {
    return GetBit(block, EffectControlByte, 7);
}

// Output, direction and chain on occupy separate bits of one byte, so their setters can be called
// in any order.
void SetChainOutput(Bytes& common, int output) {
    SetBits(common, MasterChainByte, 1, 0, output);
}
int ChainOutput(std::string_view common) {
    return GetBits(common, MasterChainByte, 1, 0);
}
void SetChainDirection(Bytes& common, int direction) {
    SetBits(common, MasterChainByte, 2, 2, direction);
}
int ChainDirection(std::string_view common) {
    return GetBits(common, MasterChainByte, 2, 2);
}
void SetChainOn(Bytes& common, bool on) {
    SetBit(common, MasterChainByte, 3, on);
}
bool ChainOn(std::string_view common) {
    return GetBit(common, MasterChainByte, 3);
}

}  // namespace qorvane
