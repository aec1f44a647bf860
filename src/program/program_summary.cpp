/*
 * Gathers the facts shown about one program from its raw record, and formats the lines that list
 * combinations using a program. Initialize decodes the record once into fields and texts; the
 * accessors then only return what it stored, so it has to run first. ProgramNum is the exception,
 * building its text on each call from the bank, the number and the bank count kept by Initialize.
 * CombinationUserLines works on its own, from text entries that start with a bank number.
 */
#include "program/program_summary.h"

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

// The number at the start of a text; -1 when it does not start with a digit.
int LeadingNumber(const std::string& text) {
    // The -1 stands until a digit is read: "012" gives 12, and "x1" stays -1. Giving up above 9999
    // also keeps a long run of digits from overflowing.
    int value = -1;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = (value < 0 ? 0 : value * 10) + (c - '0');
        if (value > 9999) return -1;
    }
    return value;
}

// The drum kit number of a DRUM program as the kit list counts it: the five-insert-effect rack
// and studio models number their GM kits after the preset kits.
int DrumKitIndex(int modelCode, int n) {
    // On these models 64..72 move up to 144..152, and numbers from 73 move down by 9, so 73
    // becomes 64 and the gap closes.
    if ((modelCode == 81 || modelCode == 82) && n > 63) return n > 72 ? n - 9 : n + 80;
    return n;
}

}  // namespace

void Dirodu_Prog_Class::Initialize(const AppState& state, const Bytes& record, int bank,
                                   int number) {
    const ProgramSectionTable& t = state.model.ProgramSections;
    const int categoryAt = t.common.start + 2;
    // This return comes before the reset, so a record that is too short leaves the previous
    // summary in place.
    if (static_cast<int>(record.size()) < categoryAt) return;

    // Every field starts afresh: a step that writes nothing for this program (a mode without
    // multisample texts, a slot this model does not have) must not show the last program's.
    *this = Dirodu_Prog_Class();
    // Set after the reset, which would clear it; ProgramNum needs it and has no access to the
    // state.
    programBankCount_ = state.model.ProgramBankCount;

    BankNo = bank;
    ProgNo = number;
    Name = GetSpan(record, 1, 16);

    // Model 99 has one insert slot. Slots that are not read keep their reset values.
    const int insertSlots = state.model.ModelCode != 99 ? 5 : 1;
    for (int s = 0; s < insertSlots; ++s) {
        const int p = t.insertFx[static_cast<size_t>(s)].start;
        // The remainder drops bit 7 and leaves the effect type; the on switch is bit 6 of the byte
        // after it.
        insertTypes_[static_cast<size_t>(s)] = GetByte(record, p + 16) % 128;
        insertSwitches_[static_cast<size_t>(s)] = GetBit(record, p + 17, 6) ? 1 : 0;
        insertNames_[static_cast<size_t>(s)] =
            NameAt(state.names.EffectTypeNames, insertTypes_[static_cast<size_t>(s)]);
    }
    const int masterStarts[2] = {t.masterFx1.start, t.masterFx2.start};
    for (size_t m = 0; m < 2; ++m) {
        masterTypes_[m] = GetByte(record, masterStarts[m] + 16) % 128;
        masterSwitches_[m] = GetBit(record, masterStarts[m] + 17, 6) ? 1 : 0;
        masterNames_[m] = NameAt(state.names.EffectTypeNames, masterTypes_[m]);
    }

    arpSwitch_ = GetBit(record, t.arpSettings.start + 3, 0) ? 1 : 0;
    tempo_ = GetByte(record, t.arpSettings.start + 2);
    // The pattern number has nine bits, the ninth being bit 5 of the second byte: a first byte of
    // 10 with that bit set gives 266.
    pattern_ = GetByte(record, t.arp.start) + 256 * (GetBit(record, t.arp.start + 1, 5) ? 1 : 0);
    patternName_ = state.hooks.ArpPatternName ? state.hooks.ArpPatternName(state, pattern_) : "";
    // Reducing to 0..15 also bounds the index into the category names.
    category_ = GetByte(record, categoryAt) % 16;
    categoryName_ = state.ProgramCategoryNames[static_cast<size_t>(category_)];

    oscMode_ = GetByte(record, t.common.start) % 4;
    OScMODE = FormatOscillatorMode(oscMode_);

    for (int o = 0; o < 2; ++o) {
        const int start = t.Osc(o, OscSection::Oscillator).start;
        for (int which = 0; which < 2; ++which) {
            const int at = start + 4 * which;
            // The remainder removes the two switch bits above the number: bytes 195 and 232 give 3
            // * 256 + 232 = 1000.
            const int n = (GetByte(record, at) % 64) * 256 + GetByte(record, at + 1);
            const int b = GetByte(record, at + 2);
            std::string& text = voices_[static_cast<size_t>(o)][static_cast<size_t>(which)];
            // Tested first and in every mode: a number above the bank's limit is shown as a
            // number, without a name lookup.
            if (n > SampleLimitAt(state.model.MultisampleLimits, b)) {
                text = FormatSampleBankPrefix(b) + std::to_string(n);
            } else if (oscMode_ == OscModeSingle || oscMode_ == OscModeDouble) {
                text = FormatSampleBankPrefix(b) + NameAt(state.names.MultisampleNames, b, n);
            } else if (oscMode_ == OscModeDrum && o == 0 && which == 0 && state.hooks.DrumKitName) {
                text = state.hooks.DrumKitName(state, DrumKitIndex(state.model.ModelCode, n));
            }
        }
    }
}

// Banks below the count are lettered from A, the bank at the count is GM and counts its programs
// from 1, and later ones start at A again. With a count of 5, bank 6 shows "A". Any other bank
// leaves the part before the colon empty.
std::string Dirodu_Prog_Class::ProgramNum() const {
    std::string bank;
    int shown = ProgNo;
    if (BankNo >= 0 && BankNo < programBankCount_) {
        bank = std::string(1, static_cast<char>('A' + BankNo));
    } else if (BankNo == programBankCount_) {
        bank = "GM";
        shown = ProgNo + 1;
    } else if (BankNo > programBankCount_ && BankNo < 21) {
        bank = std::string(1, static_cast<char>('A' + BankNo - programBankCount_ - 1));
    }
    return bank + ":" + ThreeDigits(shown);
}

// Like the accessors below, an index out of range gives an empty text, or 0 for a switch.
std::string Dirodu_Prog_Class::InsertFX(int slot) const {
    return slot >= 0 && slot < 5 ? insertNames_[static_cast<size_t>(slot)] : std::string();
}

int Dirodu_Prog_Class::InsertFXOn(int slot) const {
    return slot >= 0 && slot < 5 ? insertSwitches_[static_cast<size_t>(slot)] : 0;
}

std::string Dirodu_Prog_Class::MultiFX(int index) const {
    return index == 0 || index == 1 ? masterNames_[static_cast<size_t>(index)] : std::string();
}

int Dirodu_Prog_Class::MultiFXOn(int index) const {
    return index == 0 || index == 1 ? masterSwitches_[static_cast<size_t>(index)] : 0;
}

std::string Dirodu_Prog_Class::qVoiceH(int oscillator) const {
    return oscillator == 0 || oscillator == 1 ? voices_[static_cast<size_t>(oscillator)][0]
                                              : std::string();
}

std::string Dirodu_Prog_Class::qVoiceL(int oscillator) const {
    return oscillator == 0 || oscillator == 1 ? voices_[static_cast<size_t>(oscillator)][1]
                                              : std::string();
}

// An entry holds the bank in its first three characters, one separator, then the text to keep:
// "002 Pad" becomes "C:Pad" when there are at least three internal banks. With five, bank 6
// becomes "EXB-B". Entries without a usable bank are skipped, so the lines may be fewer than the
// entries and their indexes may differ.
std::vector<std::string> CombinationUserLines(const AppState& state,
                                              const std::vector<std::string>& entries) {
    const int internal = state.model.CombinationBankCount;
    std::vector<std::string> lines;
    for (const std::string& entry : entries) {
        const int bank = LeadingNumber(entry.substr(0, 3));
        std::string letter;
        if (bank >= 0 && bank < internal)
            letter = std::string(1, static_cast<char>('A' + bank));
        else if (bank >= internal && bank <= 20)
            letter = "EXB-" + std::string(1, static_cast<char>('A' + bank - internal));
        else
            continue;
        // The length test is needed because substr(4) throws on an entry shorter than four
        // characters.
        lines.push_back(letter + ":" + (entry.size() > 4 ? entry.substr(4) : std::string()));
    }
    return lines;
}

}  // namespace qorvane
