/*
 * Parses combination bytes once into plain fields and answers later queries from them, so the
 * lookups need neither AppState nor another parse. Initialize reads the fixed positions of the
 * model's section table, finds a program for each timbre and turns a bare record into a bundle.
 * The lookups return an empty string, empty bytes or 0 for an index out of range. Renaming and
 * re-pointing must change the parsed fields and `CData` together, since nothing parses the bytes
 * again afterwards.
 */
#include "combination/combination_summary.h"

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "combination/timbre_grid.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "tools/export_common.h"

namespace qorvane {

namespace {

// Returns empty bytes when the bank byte has no store bank or the number lies past its end. The
// caller tests the length, so a missing program and one of the wrong size are handled alike.
Bytes StoredProgram(const AppState& state, int bank, int number) {
    const int index = TimbreBankIndex(bank, state.model.ProgramBankCount);
    const auto& store = state.EditorMemory.ProgramStore;
    if (index < 0 || index >= static_cast<int>(store.size())) return {};
    const auto& programs = store[static_cast<size_t>(index)];
    if (number < 0 || number >= static_cast<int>(programs.size())) return {};
    return programs[static_cast<size_t>(number)];
}

}  // namespace

// With 4 program banks, bytes 0..4 map to themselves, 5..14 give -1, and 15 becomes store bank 5.
int TimbreBankIndex(int bank, int programBankCount) {
    if (bank >= 0 && bank <= programBankCount) return bank;
    if (bank > programBankCount + 10) return bank - 10;
    return -1;
}

// The length test comes before the first assignment, which is what leaves the object intact on
// refusal. Positions count from 1 throughout.
bool Dirodu_Combi_Class::Initialize(const AppState& state, const Bytes& dataX) {
    const CombinationSectionTable& s = state.model.CombinationSections;
    const long recordLength = state.model.CombinationRecordSize;
    if (static_cast<long>(dataX.size()) < recordLength) return false;

    // Lengths and positions are kept because the editing members receive no AppState and must use
    // the layout the bytes were parsed with.
    recordLength_ = recordLength;
    programLength_ = state.model.ProgramRecordSize;
    timbreStart_ = s.timbreStart;
    programBankCount_ = state.model.ProgramBankCount;
    // The exact length is the only sign that tells a record from a bundle; anything longer is read
    // as a bundle.
    const bool plainRecord = static_cast<long>(dataX.size()) == recordLength;

    CData = dataX;
    Name = GetSpan(dataX, 1, 16);
    // The remainder keeps the low four bits, so the index into the category names stays in 0..15.
    Cat = GetByte(dataX, state.model.CombinationCategoryByte) % 16;
    categoryName_ = state.CombinationCategoryNames[static_cast<size_t>(Cat)];

    for (int t = 0; t < 8; ++t) {
        Timbre& timbre = timbres_[static_cast<size_t>(t)];
        const long at = s.Timbre(t).start;
        timbre.program = GetByte(dataX, at);
        timbre.bank = GetByte(dataX, at + 1);
        // Division by 32 leaves the top three bits: a byte of 100 gives status 3.
        timbre.status = GetByte(dataX, at + 2) / 32;
        if (plainRecord) {
            // An absent program comes back empty, so this one length test also replaces missing
            // programs with the initial one.
            timbre.record = StoredProgram(state, timbre.bank, timbre.program);
            if (static_cast<long>(timbre.record.size()) != programLength_)
                timbre.record = MakeInitialProgram(state.model.ModelCode);
            // Blocks are appended in timbre order while the loop runs, so `CData` is a full bundle
            // only after the eighth pass.
            CData += MakeBundleBlock(t, timbre.record);
        } else {
            // `CData` is not extended on this path: a program found in the store fills the
            // summary, while the bundle stays as it was given.
            timbre.record = GetTimbreProgramFromBundle(dataX, t, programLength_);
            if (timbre.record.empty()) {
                timbre.record = StoredProgram(state, timbre.bank, timbre.program);
                if (static_cast<long>(timbre.record.size()) != programLength_)
                    timbre.record.clear();
            }
        }
        timbre.programName = GetSpan(timbre.record, 1, 16);
        timbre.category = GetByte(timbre.record, state.model.ProgramCategoryByte) % 16;
        timbre.categoryName = state.ProgramCategoryNames[static_cast<size_t>(timbre.category)];
        timbre.bankText = TimbreBankText(timbre.bank, programBankCount_);
    }

    // Model code 99 reads a single insert slot. Clearing both arrays first makes slots 1..4 read
    // as unnamed and off there, even after an earlier load had filled them.
    const int insertSlots = state.model.ModelCode != 99 ? 5 : 1;
    insertSwitches_ = {};
    insertNames_ = {};
    for (int i = 0; i < insertSlots; ++i) {
        const long p = s.insertFx[static_cast<size_t>(i)].start;
        // The low seven bits of byte 16 of an effect section select its type, and bit 6 of byte 17
        // is its switch. The master effects below use the same layout.
        insertNames_[static_cast<size_t>(i)] =
            NameAt(state.names.EffectTypeNames, GetByte(dataX, p + 16) % 128);
        insertSwitches_[static_cast<size_t>(i)] = GetBit(dataX, p + 17, 6) ? 1 : 0;
    }
    const long masters[2] = {s.masterFx1.start, s.masterFx2.start};
    for (size_t m = 0; m < 2; ++m) {
        masterNames_[m] = NameAt(state.names.EffectTypeNames, GetByte(dataX, masters[m] + 16) % 128);
        masterSwitches_[m] = GetBit(dataX, masters[m] + 17, 6) ? 1 : 0;
    }

    const long common = s.arpCommon.start;
    bpm = GetByte(dataX, common);
    // Bit 0 of this byte is the common switch; bits 1 and 2 are the separate run flags of A and B,
    // read in the loop.
    arpSwitch_ = GetBit(dataX, common + 1, 0) ? 1 : 0;
    const long patterns[2] = {s.arpA.start, s.arpB.start};
    for (size_t ab = 0; ab < 2; ++ab) {
        arpRun_[ab] = GetBit(dataX, common + 1, static_cast<int>(ab) + 1) ? 1 : 0;
        // A pattern number has nine bits: bit 5 of the second byte adds 256, so a first byte of 10
        // with that bit set means pattern 266.
        const int pattern =
            GetByte(dataX, patterns[ab]) + 256 * (GetBit(dataX, patterns[ab] + 1, 5) ? 1 : 0);
        // Pattern names come through a hook; while it is unset the names stay empty and the parse
        // still succeeds.
        arpNames_[ab] =
            state.hooks.ArpPatternName ? state.hooks.ArpPatternName(state, pattern) : "";
    }
    return true;
}

// The range check shared by the timbre lookups: null stands for an index outside 0..7, and each
// caller turns it into its own empty result.
const Dirodu_Combi_Class::Timbre* Dirodu_Combi_Class::TimbreAt(int t) const {
    return t >= 0 && t < 8 ? &timbres_[static_cast<size_t>(t)] : nullptr;
}

std::string Dirodu_Combi_Class::ProgramCat(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->categoryName : std::string();
}

std::string Dirodu_Combi_Class::ProgramNo(int t) const {
    const Timbre* timbre = TimbreAt(t);
    if (!timbre) return {};
    // The GM bank and its variation banks count their programs from 1.
    const bool fromOne = timbre->bank >= programBankCount_ && timbre->bank <= programBankCount_ + 10;
    // With 4 program banks, program 0 shows as 1 on banks 4..14 and as 0 on bank 3 or 15.
    return ThreeDigits(timbre->program + (fromOne ? 1 : 0));
}

std::string Dirodu_Combi_Class::ProgramName(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->programName : std::string();
}

std::string Dirodu_Combi_Class::BankName(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->bankText : std::string();
}

std::string Dirodu_Combi_Class::BankNo(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? std::to_string(timbre->bank) : std::string();
}

std::string Dirodu_Combi_Class::InsertFX(int slot) const {
    return slot >= 0 && slot < 5 ? insertNames_[static_cast<size_t>(slot)] : std::string();
}

int Dirodu_Combi_Class::InsertFXOn(int slot) const {
    return slot >= 0 && slot < 5 ? insertSwitches_[static_cast<size_t>(slot)] : 0;
}

// Despite the name this is the three-bit status, 0..7, and not a plain on/off flag.
int Dirodu_Combi_Class::StatusOn(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->status : 0;
}

std::string Dirodu_Combi_Class::MultiFX(int index) const {
    return index == 0 || index == 1 ? masterNames_[static_cast<size_t>(index)] : std::string();
}

int Dirodu_Combi_Class::MultiFXOn(int index) const {
    return index == 0 || index == 1 ? masterSwitches_[static_cast<size_t>(index)] : 0;
}

std::string Dirodu_Combi_Class::Arpeggio(int ab) const {
    return ab == 0 || ab == 1 ? arpNames_[static_cast<size_t>(ab)] : std::string();
}

int Dirodu_Combi_Class::ArpeggioOn(int ab) const {
    return ab == 0 || ab == 1 ? arpRun_[static_cast<size_t>(ab)] : 0;
}

Bytes Dirodu_Combi_Class::Program_Data(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->record : Bytes();
}

void Dirodu_Combi_Class::RenameProgram(int t, const std::string& name) {
    if (t < 0 || t > 7 || CData.empty()) return;
    Timbre& timbre = timbres_[static_cast<size_t>(t)];
    // A timbre without a program has no bytes to carry the name.
    if (timbre.record.empty()) return;
    timbre.programName = PadName(name);
    PutSpan(timbre.record, 1, timbre.programName);
    // The timbre's own copy is changed first because the whole program is written back into the
    // bundle from it.
    CData = SetBundleProgram(CData, timbre.record, t, recordLength_, programLength_);
}

int Dirodu_Combi_Class::GetBn(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->bank : 0;
}

int Dirodu_Combi_Class::GetPr(int t) const {
    const Timbre* timbre = TimbreAt(t);
    return timbre ? timbre->program : 0;
}

void Dirodu_Combi_Class::SetChProgram(int t, int bn, int pr) {
    if (t < 0 || t > 7) return;
    // Each timbre takes 28 bytes, program byte first and bank byte second. With the start at 129,
    // timbre 2 begins at 129 + 56 = 185.
    const long at = timbreStart_ + 28L * t;
    SetByte(CData, at, pr);
    SetByte(CData, at + 1, bn);
    // Masking keeps the summary within a byte, as Initialize would read it back; 256 becomes 0.
    timbres_[static_cast<size_t>(t)].bank = bn & 0xFF;
    timbres_[static_cast<size_t>(t)].program = pr & 0xFF;
}

void Dirodu_Combi_Class::Rename(const std::string& name) {
    if (CData.empty()) return;
    Name = PadName(name);
    PutSpan(CData, 1, Name);
}

}  // namespace qorvane
