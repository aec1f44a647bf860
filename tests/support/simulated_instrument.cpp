#include "support/simulated_instrument.h"

#include <random>
#include <string>

#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_encoders.h"

namespace qorvane {

namespace {

Bytes Join(const std::vector<Bytes>& records) {
    Bytes out;
    for (const Bytes& r : records) out += r;
    return out;
}

Bytes Unpack(const Bytes& message, long from) {
    Bytes data;
    if (static_cast<long>(message.size()) > from)
        DeCodeDoziData(GetSpan(message, from, static_cast<long>(message.size()) - from), data);
    return data;
}

// Cuts a block into `count` records of `size` when it has exactly that length.
bool Split(const Bytes& block, size_t count, size_t size, std::vector<Bytes>& into) {
    if (block.size() != count * size) return false;
    for (size_t i = 0; i < count; ++i) into[i] = block.substr(i * size, size);
    return true;
}

// The parameters this instrument applies to the item being edited: mode, page, parameter, byte
// of the ProgramRecord (mode 3), CombinationRecord (mode 1) or SongRecord (mode 4), lowest bit
// and width of the field.
// A negative value is kept as the two's complement of the field's width. Other changes are only
// remembered.
struct EditField {
    int mode, page, parameter, byte, loBit, width;
};
constexpr EditField kEditFields[] = {
    {3, 0, 2, 109, 2, 1},   // key assign
    {3, 2, 4, 138, 0, 8},   // oscillator 1 high multisample level
    {3, 11, 0, 251, 0, 8},  // oscillator 1 amp level
    {3, 24, 0, 405, 0, 8},  // oscillator 2 amp level
    {3, 27, 0, 438, 0, 8},  // oscillator 2 pan
    {1, 0, 1, 120, 0, 8},   // common: scale type
    {1, 1, 2, 134, 0, 8},   // timbre 1 level
    {1, 4, 2, 218, 0, 8},   // timbre 4 level
    {1, 8, 1, 336, 0, 8},   // timbre 8 pan
    {1, 8, 41, 337, 0, 8},  // timbre 8 send 1
    {4, 0, 1, 120, 0, 8},   // song common: scale type
    {4, 1, 2, 134, 0, 8},   // track 1 level
    {4, 9, 1, 364, 0, 8},   // track 9 pan
    {4, 16, 2, 554, 0, 8},  // track 16 level
};

// The effect system of a program, combination or song record: the insert effect's block with its
// routing bytes from byte 17, the blocks of MFX 1 and 2, the master effect common section and
// the master EQ; and the pages that edit it in each mode (insert routing, insert parameters,
// master effects, MFX 1 and MFX 2 parameters, master EQ).
constexpr long kInsertBlock = 17, kMfx1Block = 41, kMfx2Block = 61, kMasterCommon = 81,
               kMasterEq = 85;
struct EffectPages {
    int mode, routing, insertParameters, master, mfx1, mfx2, eq;
};
constexpr EffectPages kEffectPages[] = {
    {3, 30, 31, 32, 33, 34, 35},
    {1, 12, 13, 14, 15, 16, 17},
    {4, 54, 55, 56, 57, 58, 59},
};

// A type change loads the type's default block over the first 20 bytes of the slot; an effect
// parameter is written where the type keeps it. (The parameter layouts of the 102 types are the
// codec's: a second reading of them is beyond this stand-in.)
void LoadEffectType(Bytes& record, long block, int type) {
    const Bytes defaults = DefaultEffectBlock(type);
    if (!defaults.empty()) PutSpan(record, block, defaults);
}

void WriteEffectParameter(Bytes& record, long at, int parameter, int value) {
    Bytes block = GetSpan(record, at, 20);
    const ParamValuePair v = SplitParamValue(value);
    EncodeEffectType(block, EffectTypeOf(block), parameter, v.hi, v.lo);
    PutSpan(record, at, block);
}

// Bits 0-4 of a block's control byte (byte 18): channels 1-16, global, all routed.
void SetControlChannel(Bytes& record, long block, int channel) {
    if (channel >= 0 && channel <= 17) SetBits(record, block + 17, 4, 0, channel);
}

// The effect pages of the mode; false for any other page.
bool ApplyEffectPage(Bytes& record, int mode, int page, int parameter, int value) {
    const EffectPages* pages = nullptr;
    for (const EffectPages& p : kEffectPages)
        if (p.mode == mode) pages = &p;
    if (!pages) return false;
    const int lo = value & 0x7F;
    if (page == pages->routing) {
        switch (parameter) {
            case 0: LoadEffectType(record, kInsertBlock, value); break;
            case 1: SetBits(record, kInsertBlock + 17, 6, 6, lo & 1); break;
            case 2: case 3: case 4: case 5: SetByte(record, kInsertBlock + 18 + parameter, lo); break;
            case 6: SetControlChannel(record, kInsertBlock, lo); break;
            case 30: if (mode == 3) SetBits(record, kInsertBlock + 17, 7, 7, lo & 1); break;
            default: break;
        }
    } else if (page == pages->insertParameters) {
        WriteEffectParameter(record, kInsertBlock, parameter, value);
    } else if (page == pages->mfx1 || page == pages->mfx2) {
        WriteEffectParameter(record, page == pages->mfx1 ? kMfx1Block : kMfx2Block, parameter,
                             value);
    } else if (page == pages->master) {
        const long mfx = parameter % 2 == 0 ? kMfx1Block : kMfx2Block;
        switch (parameter) {
            case 0: case 1: LoadEffectType(record, mfx, value); break;
            case 2: case 3: SetBits(record, mfx + 17, 6, 6, lo & 1); break;
            case 4: case 5: SetByte(record, kMasterCommon + parameter - 4, lo); break;
            case 6: SetBits(record, kMasterCommon + 2, 3, 3, lo & 1); break;
            case 7: SetBits(record, kMasterCommon + 2, 2, 2, lo & 1); break;
            case 8: SetBits(record, kMasterCommon + 2, 1, 0, lo & 3); break;
            case 9: SetByte(record, kMasterCommon + 3, lo); break;
            case 10: case 11: SetControlChannel(record, mfx, lo); break;
            case 12: if (mode != 3) SetByte(record, kMasterEq + 9, lo); break;
            default: break;
        }
    } else if (page == pages->eq) {
        if (parameter >= 0 && parameter < 9) SetByte(record, kMasterEq + parameter, value & 0xFF);
    } else {
        return false;
    }
    return true;
}

// Where the instrument keeps each of the 32 drum parameters in a 32-byte key: byte, lowest bit
// and width (16 for a sample number, high byte first). Written from the instrument's own
// description, not from the system's table, so that a journey compares two readings of it.
struct DrumField {
    int byte, loBit, width;
};
constexpr DrumField kDrumFields[32] = {
    {1, 0, 8},   {3, 0, 16},  {2, 0, 1},   {2, 1, 1},   {5, 0, 8},   {6, 0, 8},   {7, 0, 8},
    {8, 0, 8},   {9, 0, 8},   {10, 0, 8},  {11, 0, 8},  {13, 0, 8},  {15, 0, 16}, {14, 0, 1},
    {14, 1, 1},  {17, 0, 8},  {18, 0, 8},  {19, 0, 8},  {20, 0, 8},  {21, 0, 8},  {22, 0, 8},
    {23, 0, 8},  {25, 0, 8},  {26, 0, 8},  {27, 0, 8},  {28, 0, 8},  {29, 0, 8},  {30, 0, 1},
    {30, 1, 1},  {30, 2, 1},  {30, 3, 1},  {31, 0, 8},
};

}  // namespace

int JoinParamValue(int hi, int lo) {
    int v = hi * 128 + lo;
    return v >= 8192 ? v - 16384 : v;
}

void SimulatedInstrument::Connect(InMemoryTransport& transport) {
    transport_ = &transport;
    transport.SetPeer([this](const Bytes& m) { Receive(m); });
}

Bytes SimulatedInstrument::Header() const {
    return MakeBytes({0xF0, 0x42, 0x30 + channel_, 0x63});
}

void SimulatedInstrument::Answer(const Bytes& message) {
    if (dropAnswers > 0) {
        --dropAnswers;
        return;
    }
    if (cable)
        cable(message);
    else if (transport_) transport_->Deliver(MidiInput::Instrument, message);
}

void SimulatedInstrument::SelectProgram(const Bytes& m) {
    int status = GetByte(m, 1);
    if (status == 0xB0 + channel_ && GetByte(m, 2) == 0) bankMsb_ = GetByte(m, 3);
    if (status == 0xB0 + channel_ && GetByte(m, 2) == 32) selectedBank = GetByte(m, 3);
    if (status != 0xC0 + channel_) return;
    selectedProgram = GetByte(m, 2);
    // Bank select 0 or 63 names the internal banks; the GM and other banks are not modelled.
    bool internal = bankMsb_ == 0 || bankMsb_ == 63;
    if (!internal || selectedProgram >= InstrumentMemory::Items) return;
    // In the combination modes (0 play, 1 edit) a program change selects a combination.
    const bool combinations = mode == 0 || mode == 1;
    if (combinations && selectedBank < InstrumentMemory::CombinationBanks)
        memory.currentCombination = memory.combinations[static_cast<size_t>(selectedBank)]
                                                       [static_cast<size_t>(selectedProgram)];
    else if (!combinations && selectedBank < InstrumentMemory::ProgramBanks)
        memory.currentProgram = memory.programs[static_cast<size_t>(selectedBank)]
                                               [static_cast<size_t>(selectedProgram)];
}

void SimulatedInstrument::Acknowledge(bool accepted) {
    if (silent) return;
    ++(accepted ? acknowledged : refused);
    Bytes m = Header();
    m += MakeBytes(
        {accepted ? SysExFunction::DataLoadCompleted : SysExFunction::DataLoadError, 0xF7});
    Answer(m);
}

void SimulatedInstrument::FillMemory(uint32_t seed) {
    std::mt19937 rng(seed);
    int serial = 0;
    auto fill = [&](Bytes& record) {
        for (char& c : record) c = static_cast<char>(rng() & 0xFF);
        std::string name = "Item " + std::to_string(serial++);
        record.replace(0, 16, PadName(name));
    };
    for (auto& bank : memory.programs)
        for (Bytes& r : bank) fill(r);
    for (auto& bank : memory.combinations)
        for (Bytes& r : bank) fill(r);
    for (Bytes& r : memory.kits) fill(r);
    for (Bytes& r : memory.patterns) fill(r);
    fill(memory.global);
    fill(memory.currentProgram);
    fill(memory.currentCombination);
    fill(memory.sequencerData);
}

void SimulatedInstrument::Receive(const Bytes& m) {
    if (m.empty()) return;
    if (GetByte(m, 1) != 0xF0) {
        shortMessages.push_back(m);
        SelectProgram(m);
        return;
    }
    // The universal device inquiry, to every device or to this channel.
    if (m.size() == 6 && GetByte(m, 2) == 0x7E && GetByte(m, 4) == 0x06 && GetByte(m, 5) == 0x01) {
        int target = GetByte(m, 3);
        if (target == 0x7F || target == channel_)
            Answer(MakeBytes({0xF0, 0x7E, channel_, 0x06, 0x02, 0x42, identity.family, 0x00,
                              identity.member, 0x00, identity.system, 0x00, identity.version, 0x00,
                              0xF7}));
        return;
    }
    if (!exclusiveFilter) return;
    if (GetSpan(m, 1, 4) != Header() || GetByte(m, static_cast<long>(m.size())) != 0xF7) return;

    using namespace SysExFunction;
    const Bytes h = Header();
    const InstrumentMemory& mem = memory;
    int f = GetByte(m, 5), a = GetByte(m, 6), b = GetByte(m, 7), c = GetByte(m, 8);
    switch (f) {
        case DrumKitRequest:
            if (a == 0)
                Answer(BuildAllDrumKitsDump(h, Join(mem.kits)));
            else if (a == 1 && b < InstrumentMemory::UserKits)
                Answer(BuildDrumKitDump(h, b, mem.kits[b]));
            break;
        case GlobalRequest:
            Answer(BuildGlobalDump(h, mem.global));
            break;
        case CurrentProgramRequest:
            Answer(BuildCurrentProgramDump(h, mem.currentProgram));
            break;
        case CurrentCombiRequest:
            Answer(BuildCurrentCombiDump(h, mem.currentCombination));
            break;
        case ModeRequest:
            Answer(h + MakeBytes({ModeData, mode, 0xF7}));
            break;
        case SequencerDataRequest: {
            // Bytes 6-10 carry what the system never reads; the packed data start at byte 11.
            Bytes dump = h + MakeBytes({SequencerDump, 0, 0, 0, 0, 0});
            dump += EnCodeDoziData(mem.sequencerData);
            dump.push_back(static_cast<char>(0xF7));
            Answer(dump);
            break;
        }
        case ProgramRequest:
        case CombiRequest: {
            bool program = f == ProgramRequest;
            const auto& banks = program ? mem.programs : mem.combinations;
            int bank = a % 16;
            if (bank >= static_cast<int>(banks.size())) break;
            if (a / 16 == 1)
                Answer(program ? BuildProgramBankDump(h, bank, Join(banks[bank]))
                               : BuildCombiBankDump(h, bank, Join(banks[bank])));
            else if (a / 16 == 2 && b < InstrumentMemory::Items)
                Answer(program ? BuildProgramDump(h, a, b, banks[bank][b])
                               : BuildCombiDump(h, bank, b, banks[bank][b]));
            break;
        }
        case ArpPatternRequest: {
            int n = (b % 4) * 128 + c;
            if (a == 0x40 && n < InstrumentMemory::UserPatterns)
                Answer(BuildArpPatternDump(h, n, mem.patterns[n]));
            else if (a != 0x40)
                Answer(BuildAllArpPatternsDump(h, Join(mem.patterns)));
            break;
        }
        case WriteRequest:
            writeRequests.push_back(m);
            break;
        case ModeChange:
            if (m.size() == 7) mode = a;
            break;
        case ParameterChange:
            if (m.size() == 13) {
                if (a != mode) ++editsInWrongMode;
                const int value = JoinParamValue(GetByte(m, 11), GetByte(m, 12));
                parameters[{a, GetByte(m, 8), GetByte(m, 10)}] = value;
                ApplyEditParameter(a, GetByte(m, 8), GetByte(m, 10), value);
                if (acknowledgeChanges) Acknowledge(true);
            }
            break;
        case DrumKitParameterChange:
            if (m.size() == 12) {
                if (mode != 6) ++editsInWrongMode;  // kits are edited in Global mode
                const int value = JoinParamValue(GetByte(m, 10), GetByte(m, 11));
                drumParameters[{a, b, GetByte(m, 9)}] = value;
                ApplyDrumParameter(a, b, GetByte(m, 9), value);
            }
            break;
        case ArpParameterChange:
            if (m.size() == 15) {
                const int value = JoinParamValue(GetByte(m, 13), GetByte(m, 14));
                arpParameters[{a, b * 128 + c, GetByte(m, 9), GetByte(m, 10), GetByte(m, 12)}] =
                    value;
                ApplyArpParameter(b * 128 + c, GetByte(m, 9), GetByte(m, 10), GetByte(m, 12),
                                  value);
            }
            break;
        case CurrentProgramDump:
        case CurrentCombiDump:
        case GlobalDump:
        case ProgramDump:
        case CombiDump:
        case DrumKitDump:
        case ArpPatternDump:
            TakeDump(m);
            break;
        default:
            break;
    }
}

void SimulatedInstrument::TakeDump(const Bytes& m) {
    using namespace SysExFunction;
    using M = InstrumentMemory;
    if (refuseDumps) {
        Acknowledge(false);
        return;
    }
    int f = GetByte(m, 5), a = GetByte(m, 6), b = GetByte(m, 7), c = GetByte(m, 8);
    bool ok = false;
    auto store = [&ok](const Bytes& data, Bytes& into) {
        if (data.size() != into.size()) return;
        into = data;
        ok = true;
    };
    switch (f) {
        case CurrentProgramDump:
            store(Unpack(m, 7), memory.currentProgram);
            break;
        case CurrentCombiDump:
            store(Unpack(m, 7), memory.currentCombination);
            break;
        case GlobalDump:
            store(Unpack(m, 7), memory.global);
            break;
        case ProgramDump:
        case CombiDump: {
            auto& banks = f == ProgramDump ? memory.programs : memory.combinations;
            size_t size = f == ProgramDump ? M::ProgramSize : M::CombinationSize;
            int bank = b % 16;
            if (bank >= static_cast<int>(banks.size())) break;
            if (b / 16 == 2 && c < M::Items)
                store(Unpack(m, 9), banks[bank][c]);
            else if (b / 16 == 1)
                ok = Split(Unpack(m, 9), M::Items, size, banks[bank]);
            break;
        }
        case DrumKitDump:
            if (a == 1 && b < M::UserKits)
                store(Unpack(m, 9), memory.kits[b]);
            else if (a == 0)
                ok = Split(Unpack(m, 9), M::UserKits, M::KitSize, memory.kits);
            break;
        case ArpPatternDump: {
            int n = (b % 4) * 128 + c;
            if (a == 0x40 && n < M::UserPatterns)
                store(Unpack(m, 9), memory.patterns[n]);
            else if (a != 0x40)
                ok = Split(Unpack(m, 9), M::UserPatterns, M::PatternSize, memory.patterns);
            break;
        }
        default:
            break;
    }
    Acknowledge(ok);
}

void SimulatedInstrument::ApplyEditParameter(int mode, int page, int parameter, int value) {
    Bytes& record = mode == 3   ? memory.currentProgram
                    : mode == 4 ? memory.currentSong
                                : memory.currentCombination;
    // A timbre's (track's) program: parameter 0 of its page, bank x 128 + number, kept as the
    // number and the bank in the first two bytes of its section.
    const int parts = mode == 1 ? 8 : mode == 4 ? 16 : 0;
    if (parameter == 0 && page >= 1 && page <= parts) {
        const long at = 129 + 28L * (page - 1);
        SetByte(record, at, value % 128);
        SetByte(record, at + 1, value / 128);
        return;
    }
    if (ApplyEffectPage(record, mode, page, parameter, value)) return;
    for (const EditField& f : kEditFields) {
        if (f.mode != mode || f.page != page || f.parameter != parameter) continue;
        const int mask = (1 << f.width) - 1;
        SetBits(record, f.byte, f.loBit + f.width - 1, f.loBit, value & mask);
    }
}

void SimulatedInstrument::ApplyDrumParameter(int kit, int key, int parameter, int value) {
    if (kit < 0 || kit >= InstrumentMemory::UserKits || key < 0 || key > 127 || parameter < 0 ||
        parameter > 31)
        return;
    const DrumField& f = kDrumFields[parameter];
    Bytes& record = memory.kits[static_cast<size_t>(kit)];
    const long at = 16 + 32L * key + f.byte;
    if (f.width == 16) {
        // A sample number is unsigned: all fourteen bits of the value, 0..16383.
        const int number = value & 0x3FFF;
        SetByte(record, at, number >> 8);
        SetByte(record, at + 1, number & 0xFF);
    } else {
        SetBits(record, at, f.loBit + f.width - 1, f.loBit, value & ((1 << f.width) - 1));
    }
}

void SimulatedInstrument::ChangeDrumParameter(int kit, int key, int parameter, int value) {
    drumParameters[{kit, key, parameter}] = value;
    ApplyDrumParameter(kit, key, parameter, value);
    Answer(BuildDrumKitParameterChange(Header(), kit, key, parameter, SplitParamValue(value)));
}

// The pattern's fields as the instrument keeps them: byte 17 Octave Motion (bits 0-1), Type
// (2-3), Fixed Note (4), Mode (5); 18 length; 21.. tone notes; steps of 6 bytes from 33.
void SimulatedInstrument::ApplyArpParameter(int pattern, int step, int tone, int parameter,
                                            int value) {
    if (pattern < 0 || pattern >= InstrumentMemory::UserPatterns || step < 0 || step > 47 ||
        tone < 0 || tone > 11)
        return;
    Bytes& r = memory.patterns[static_cast<size_t>(pattern)];
    const long at = 33 + 6L * step;
    switch (parameter) {
        case 0: SetBits(r, 17, 3, 2, value & 3); return;
        case 1: SetBits(r, 17, 1, 0, value & 3); return;
        case 2: SetByte(r, 18, value & 0x7F); return;
        case 3: SetBits(r, 17, 4, 4, value & 1); return;
        case 4: SetBits(r, 17, 5, 5, value & 1); return;
        case 5: SetByte(r, 21 + tone, value & 0x7F); return;
        case 6: case 7: case 8: case 9: SetByte(r, at + parameter - 6, value & 0xFF); return;
        default:
            if (parameter > 21) return;
            if (tone < 8)
                SetBits(r, at + 5, tone, tone, value ? 1 : 0);
            else
                SetBits(r, at + 4, tone - 8, tone - 8, value ? 1 : 0);
    }
}

void SimulatedInstrument::ChangeArpParameter(int pattern, int step, int tone, int parameter,
                                             int value) {
    arpParameters[{0, pattern, step, tone, parameter}] = value;
    ApplyArpParameter(pattern, step, tone, parameter, value);
    Answer(BuildArpParameterChange(Header(), 0, pattern, step, tone, parameter,
                                   SplitParamValue(value)));
}

void SimulatedInstrument::ChangeProgramParameter(int page, int parameter, int value) {
    ChangeParameter(3, page, parameter, value);
}

void SimulatedInstrument::ChangeCombinationParameter(int page, int parameter, int value) {
    ChangeParameter(1, page, parameter, value);
}

void SimulatedInstrument::ChangeSongParameter(int page, int parameter, int value) {
    ChangeParameter(4, page, parameter, value);
}

void SimulatedInstrument::ChangeParameter(int mode, int page, int parameter, int value) {
    parameters[{mode, page, parameter}] = value;
    ApplyEditParameter(mode, page, parameter, value);
    Answer(BuildParameterChange(Header(), mode, page, parameter, SplitParamValue(value)));
}

bool InstrumentMemory::HoldsUserDataOf(const SynthMemory& memory) const {
    for (int b = 0; b < ProgramBanks; ++b)
        for (int n = 0; n < Items; ++n)
            if (programs[b][n] != memory.ProgramStore[b][n]) return false;
    for (int b = 0; b < CombinationBanks; ++b)
        for (int n = 0; n < Items; ++n)
            if (combinations[b][n] != memory.CombinationStore[b][n]) return false;
    for (int k = 0; k < UserKits; ++k)
        if (kits[k] != memory.DrumKitStore[k]) return false;
    // The user patterns follow the five preset ones in the store.
    for (int n = 0; n < UserPatterns; ++n)
        if (patterns[n] != memory.PatternStore[5 + n]) return false;
    return true;
}

}  // namespace qorvane
