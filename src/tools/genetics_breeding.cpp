/*
 * Breeds kid programs from two parent programs, field by field. Two embedded tables drive it: the
 * groups tie a section of the program to a breeder and to the box that can exclude it, and the
 * fields say which bits of a section are bred and within what range. `BreedKids` checks the
 * parents and has `BreedOneKid` send the sections through the breeders down to `BreedValue`, where
 * a single value is chosen. The wizard methods instead copy a span from the mother's bank into
 * kids already there. Randomness comes from `g.Draw`, so the order of the draws matters.
 */
#include "tools/genetics_breeding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"

namespace qorvane {

namespace {

// "5" or "5-9" (first and last, both 1-based).
std::pair<int, int> ReadRange(const std::string& text) {
    size_t dash = text.find('-');
    int first = std::atoi(text.c_str());
    if (dash == std::string::npos) return {first, first};
    return {first, std::atoi(text.c_str() + dash + 1)};
}

using FieldTables = std::map<std::string, std::vector<BreedField>, std::less<>>;

// Line order is kept within each breeder. It is also the order in which the fields take their
// draws, so moving a line changes what a given seed breeds.
FieldTables ReadFieldTables() {
    FieldTables tables;
    for (const std::string& line : EmbeddedLines("tools/genetics_fields.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitTabFields(line);
        if (f.size() < 3) continue;
        auto [first, last] = ReadRange(f[1]);
        BreedField field;
        if (f[2] == "Mommy") {
            field.mommy = true;
        } else {
            if (f.size() < 5) continue;
            auto [hi, lo] = ReadRange(f[2]);
            field.hi = hi;
            field.lo = lo;
            field.min = std::atoi(f[3].c_str());
            field.max = std::atoi(f[4].c_str());
            field.isSigned = f.size() > 5 && f[5] == "s";
        }
        for (int b = first; b <= last; ++b) {
            field.byte = b;
            tables[f[0]].push_back(field);
        }
    }
    return tables;
}

const FieldTables& AllFieldTables() {
    static const FieldTables tables = ReadFieldTables();
    return tables;
}

// The field's value in a section, read as a signed number of the field's width when signed.
int ReadField(const Bytes& section, const BreedField& field) {
    int width = field.hi - field.lo + 1;
    int v = GetBits(section, field.byte, field.hi, field.lo);
    // In a signed 4-bit field 13 is at least 8 and so reads 13 - 16 = -3.
    if (field.isSigned && v >= (1 << (width - 1))) v -= 1 << width;
    return v;
}

// The one field walker: rebuilds the section from the breeder's fields. Bytes copied from the
// Mommy are taken whole; a byte with bred fields starts at 0 and gets each field in turn.
Bytes BreedFields(std::string_view breeder, const Bytes& mommy, const Bytes& daddy, int method,
                  int kid, const UniformSource& draw) {
    const std::vector<BreedField>& fields = BreederFields(breeder);
    int length = 0;
    // The section is as long as the highest byte the table names. A byte below it without a field
    // stays 0 and is not taken from the mother, so the table has to name the whole section.
    for (const BreedField& field : fields) length = std::max(length, field.byte);
    Bytes out(static_cast<size_t>(length), '\0');
    for (const BreedField& field : fields) {
        if (field.mommy) {
            SetByte(out, field.byte, GetByte(mommy, field.byte));
            continue;
        }
        ParentValuePair pair{ReadField(mommy, field), ReadField(daddy, field)};
        int v = BreedValue(pair, field.min, field.max, method, kid, draw);
        if (v < 0) v += 1 << (field.hi - field.lo + 1);  // two's complement of the field's width
        SetBits(out, field.byte, field.hi, field.lo, v);
    }
    return out;
}

std::optional<Section> NamedSection(const ModelSetup& model, std::string_view name,
                                    int oscillator) {
    const ProgramSectionTable& t = model.ProgramSections;
    if (name == "name") return t.name;
    if (name == "common") return t.common;
    if (name == "pitchEg") return t.pitchEg;
    static constexpr std::pair<std::string_view, OscSection> osc[] = {
        {"oscillator", OscSection::Oscillator},
        {"lfo1", OscSection::Lfo1},
        {"lfo2", OscSection::Lfo2},
        {"pitch", OscSection::Pitch},
        {"filter", OscSection::Filter},
        {"filterA", OscSection::FilterA},
        {"filterB", OscSection::FilterB},
        {"filterEg", OscSection::FilterEG},
        {"filterKeyTrack", OscSection::FilterKeyTrack},
        {"amp", OscSection::Amp},
        {"ampEg", OscSection::AmpEG},
        {"ampKeyTrack", OscSection::AmpKeyTrack},
        {"output", OscSection::Output},
    };
    // The three names above belong to the whole program and ignore the oscillator; the rest need 1
    // or 2, passed on as 0 or 1.
    if (oscillator < 1 || oscillator > 2) return std::nullopt;
    for (const auto& [key, s] : osc)
        if (key == name) return t.Osc(oscillator - 1, s);
    return std::nullopt;
}

std::vector<GeneticsGroup> ReadGroups() {
    std::vector<GeneticsGroup> groups;
    for (const std::string& line : EmbeddedLines("tools/genetics_groups.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitTabFields(line);
        if (f.size() != 6) continue;
        GeneticsGroup g;
        g.order = std::atoi(f[0].c_str());
        g.box = std::atoi(f[1].c_str());
        g.caption = f[2];
        g.oscillator = f[3] == "-" ? 0 : std::atoi(f[3].c_str());
        g.section = f[4];
        g.breeder = f[5];
        groups.push_back(std::move(g));
    }
    return groups;
}

// The keys must equal the breeder names in the group table, or the group is passed over.
// `BreedOscSamplesGroup` is not here because it takes more arguments.
const std::map<std::string_view, GroupBreeder>& TableBreeders() {
    static const std::map<std::string_view, GroupBreeder> breeders = {
        {"BreedNameGroup", &BreedNameGroup},
        {"BreedCommonGroup", &BreedCommonGroup},
        {"BreedPitchEgGroup", &BreedPitchEgGroup},
        {"BreedOscMainSetGroup", &BreedOscMainSetGroup},
        {"BreedOscLfoGroup", &BreedOscLfoGroup},
        {"BreedOscPitchGroup", &BreedOscPitchGroup},
        {"BreedOscFilterGroup", &BreedOscFilterGroup},
        {"BreedOscFilterABGroup", &BreedOscFilterABGroup},
        {"BreedOscFilterEgGroup", &BreedOscFilterEgGroup},
        {"BreedKeyTrackGroup", &BreedKeyTrackGroup},
        {"BreedOscAmpGroup", &BreedOscAmpGroup},
        {"BreedOscAmpEgGroup", &BreedOscAmpEgGroup},
        {"BreedOscOutputGroup", &BreedOscOutputGroup},
    };
    return breeders;
}

bool WholeProgram(const Bytes& record, const ModelSetup& model) {
    return static_cast<int>(record.size()) == model.ProgramRecordSize;
}

Bytes BreedOneKid(const GeneticsState& g, const ModelSetup& model, int method, int k) {
    const Bytes& mommy = g.ParentPrograms[GeneticsMommy];
    const Bytes& daddy = g.ParentPrograms[GeneticsDaddy];
    // The kid starts as a copy of the mother, so excluded groups and bytes outside the groups stay
    // hers.
    Bytes kid = mommy;
    const int limit = model.MultisampleLimits[g.RamSamplesFlag == 1 ? 1 : 0];
    for (const GeneticsGroup& group : GeneticsGroups()) {
        if (group.box < 0 || group.box >= GeneticsGroupCount || g.EXCL[group.box]) continue;
        Section s = GeneticsGroupSection(model, group);
        Bytes m = GetSpan(mommy, s.start, s.length);
        Bytes d = GetSpan(daddy, s.start, s.length);
        Bytes bred;
        // This breeder also gets the kid's section as it stands: it rewrites six bytes of it, and
        // whatever an earlier group put in the others stays.
        if (group.breeder == "BreedOscSamplesGroup") {
            bred = BreedOscSamplesGroup(GetSpan(kid, s.start, s.length), m, d, method, k,
                                        g.RamSamplesFlag == 1 ? 1 : 0, limit, g.Draw);
        } else {
            auto it = TableBreeders().find(group.breeder);
            if (it == TableBreeders().end()) continue;
            bred = it->second(m, d, method, k, g.Draw);
        }
        PutSpan(kid, s.start, bred);
    }
    return kid;
}

}  // namespace

UniformSource MakeSeededUniformSource(uint64_t seed) {
    // Copies of the source share this engine, so they continue one sequence instead of each
    // repeating it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] {
        // 53 random bits over 2^53: every value lies in [0, 1), never 1.
        return static_cast<double>((*engine)() >> 11) * 0x1.0p-53;
    };
}

int BreedValue(const ParentValuePair& pair, int min, int max, int method, int kid,
               const UniformSource& draw) {
    const int m = pair.mother, f = pair.father;
    long v = min;
    switch (method) {
        case BreedMix:
        case BreedMutate: {
            // The draw rounded to the nearest whole number, a tie to the even one: 0.5 keeps m.
            double r = draw();
            v = r > 0.5 ? f : m;
            break;
        }
        // Kid 0 equals the mother and the last kid the father. With 10 and 20, kid 64 of 0..127
        // gets 10 + 10 * 64 / 127 = 15.
        case BreedMorph:
            // Integer arithmetic cuts toward zero, as for a father below the mother.
            v = m + static_cast<long>(f - m) * kid / (GeneticsKidCount - 1);
            break;
        case BreedRandom: {
            double r = draw();
            // Adding 1 to the span gives `max` the same share as the other values. `floor` rounds
            // down below zero too: for -3..3 and a draw of 0.1 it takes -2.3 to -3, where the cast
            // alone would give -2.
            v = static_cast<long>(std::floor(static_cast<double>(max - min + 1) * r + min));
            break;
        }
        default:
            break;
    }
    // A value out of range becomes `min`, not the nearest bound: 120 in a field of 0..99 gives 0.
    // An unknown method ends at `min` as well.
    if (v > max || v < min) v = min;
    return static_cast<int>(v);
}

const std::vector<BreedField>& BreederFields(std::string_view breeder) {
    static const std::vector<BreedField> none;
    auto it = AllFieldTables().find(breeder);
    return it == AllFieldTables().end() ? none : it->second;
}

const std::vector<GeneticsGroup>& GeneticsGroups() {
    static const std::vector<GeneticsGroup> groups = ReadGroups();
    return groups;
}

Section GeneticsGroupSection(const ModelSetup& model, const GeneticsGroup& group) {
    return NamedSection(model, group.section, group.oscillator).value_or(Section{});
}

// `#name` turns the function's name into its key in the field table, so a renamed breeder finds no
// fields and returns an empty section until the table follows.
#define QORVANE_TABLE_BREEDER(name)                                         \
    Bytes name(const Bytes& mommy, const Bytes& daddy, int method, int kid, \
               const UniformSource& draw) {                                 \
        return BreedFields(#name, mommy, daddy, method, kid, draw);         \
    }
QORVANE_TABLE_BREEDER(BreedNameGroup)
QORVANE_TABLE_BREEDER(BreedCommonGroup)
QORVANE_TABLE_BREEDER(BreedPitchEgGroup)
QORVANE_TABLE_BREEDER(BreedOscMainSetGroup)
QORVANE_TABLE_BREEDER(BreedOscLfoGroup)
QORVANE_TABLE_BREEDER(BreedOscPitchGroup)
QORVANE_TABLE_BREEDER(BreedOscFilterGroup)
QORVANE_TABLE_BREEDER(BreedOscFilterABGroup)
QORVANE_TABLE_BREEDER(BreedOscFilterEgGroup)
QORVANE_TABLE_BREEDER(BreedKeyTrackGroup)
QORVANE_TABLE_BREEDER(BreedOscAmpGroup)
QORVANE_TABLE_BREEDER(BreedOscAmpEgGroup)
QORVANE_TABLE_BREEDER(BreedOscOutputGroup)
#undef QORVANE_TABLE_BREEDER

Bytes BreedOscSamplesGroup(const Bytes& kid, const Bytes& mommy, const Bytes& daddy, int method,
                           int kidNumber, int ramSamplesFlag, int numberLimit,
                           const UniformSource& draw) {
    // Byte 4 and those from 8 on are not bred here and keep what the kid holds.
    Bytes out = kid;
    // The high multisample in bytes 1-3, the low one in bytes 5-7.
    for (int first : {1, 5}) {
        auto bit = [&](int b) {
            ParentValuePair pair{GetBits(mommy, first, b, b), GetBits(daddy, first, b, b)};
            return BreedValue(pair, 0, 1, method, kidNumber, draw);
        };
        int startOffset = bit(7);
        int reverse = bit(6);
        // The number has 14 bits, the low six of the first byte above the eight of the second. It
        // is bred whole, so a mix takes both parts from one parent.
        auto number = [first](const Bytes& s) {
            return GetBits(s, first, 5, 0) * 256 + GetByte(s, first + 1);
        };
        int n = BreedValue({number(mommy), number(daddy)}, 0, numberLimit, method, kidNumber, draw);
        // A number of 300 splits into 1 and 44; with the start offset on and reverse off the bytes
        // are 129 and 44. `numberLimit` must stay below 16384, or the number runs into the reverse
        // bit.
        SetByte(out, first, startOffset * 128 + reverse * 64 + n / 256);
        SetByte(out, first + 1, n % 256);
        SetByte(out, first + 2, ramSamplesFlag);
    }
    return out;
}

void BreedKids(GeneticsState& g, const ModelSetup& model, int method,
               const BreedObserver& observer) {
    // The comparisons here and below rely on the order of the method values: the wizards must come
    // after `BreedRandom`.
    if (method < BreedMix || method > BreedArpWiz) return;
    // Sections are cut at the model's positions, so a parent of another length is refused before
    // any kid changes.
    if (!WholeProgram(g.ParentPrograms[GeneticsMommy], model) ||
        !WholeProgram(g.ParentPrograms[GeneticsDaddy], model))
        return;
    // A source set beforehand is kept, which makes a run repeatable; otherwise one is seeded here
    // and carries on over later calls.
    if (!g.Draw) g.Draw = MakeSeededUniformSource(std::random_device{}());
    auto progress = [&](int k) {
        if (observer.ShowProgress) observer.ShowProgress(k);
    };
    if (method <= BreedRandom) {
        for (int k = 0; k < GeneticsKidCount; ++k) {
            Bytes kid = BreedOneKid(g, model, method, k);
            progress(k);
            g.KidRecords[static_cast<size_t>(k)] = std::move(kid);
        }
    } else {
        // The wizards change kids that are already there and replace nothing but this span, so
        // they can follow a breeding or one another.
        const Section span =
            method == BreedMfxWiz ? model.ProgramEffectsSpan : model.ProgramArpeggioSpan;
        for (int k = 0; k < GeneticsKidCount; ++k) {
            Bytes& kid = g.KidRecords[static_cast<size_t>(k)];
            if (!WholeProgram(kid, model)) continue;
            // 0..126: the bank's program 127 is never picked.
            int c = static_cast<int>(std::floor((GeneticsKidCount - 1) * g.Draw()));
            c = std::clamp(c, 0, GeneticsKidCount - 2);
            progress(k);
            // An empty cell of the bank would shorten the kid: the kid keeps its bytes.
            const Bytes& source = g.ParentBankCopies[static_cast<size_t>(c)][GeneticsMommy];
            if (!WholeProgram(source, model)) continue;
            PutSpan(kid, span.start, GetSpan(source, span.start, span.length));
        }
    }
    // The progress goes back to 0 after the last kid, and the list is refreshed once for the whole
    // run, not per kid.
    progress(0);
    if (observer.RefreshKidsList) observer.RefreshKidsList();
}

// Refused input returns normally from the inner `BreedKids`, so the busy pointer is taken back in
// that case too.
void BreedKids(AppState& state, int method, const BreedObserver& observer) {
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    BreedKids(state.tools.genetics, state.model, method, observer);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
}

}  // namespace qorvane
