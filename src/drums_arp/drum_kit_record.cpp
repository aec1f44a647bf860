#include "drums_arp/drum_kit_record.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"

namespace qorvane {

namespace {

DrumParameterField::Kind KindOf(const std::string& s) {
    using K = DrumParameterField::Kind;
    if (s == "bank") return K::Bank;
    if (s == "number") return K::Number;
    if (s == "switch") return K::Switch;
    if (s == "signed") return K::Signed;
    return K::Byte;
}

DrumParameterField::Text TextOf(const std::string& s) {
    using T = DrumParameterField::Text;
    if (s == "sample") return T::Sample;
    if (s == "number") return T::Number;
    if (s == "pan") return T::Pan;
    if (s == "bus") return T::Bus;
    return T::None;
}

DrumParameterField::Click ClickOf(const std::string& s) {
    using C = DrumParameterField::Click;
    if (s == "voice") return C::Voice;
    if (s == "cycle") return C::Cycle;
    return C::None;
}

std::vector<DrumParameterField> ReadFields() {
    std::vector<DrumParameterField> rows;
    for (const std::string& line : EmbeddedLines("drums/drum_key_parameters.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitTabFields(line);
        if (f.size() != 10) continue;
        DrumParameterField d;
        d.parameter = std::atoi(f[0].c_str());
        d.byte = std::atoi(f[1].c_str());
        d.bit = f[2] == "-" ? -1 : std::atoi(f[2].c_str());
        d.kind = KindOf(f[3]);
        d.control = f[4];
        d.minimum = std::atoi(f[5].c_str());
        d.maximum = std::atoi(f[6].c_str());
        d.caption = f[7];
        d.text = TextOf(f[8]);
        d.click = ClickOf(f[9]);
        rows.push_back(std::move(d));
    }
    return rows;
}

// Where key `key` of a kit starts in the `DrumKitRecord` (1-based).
long KeyStart(int key) {
    return 17 + static_cast<long>(DrumKeySize) * key;
}

Bytes* KitRecord(AppState& state, int kit) {
    if (!IsDrumKit(state, kit)) return nullptr;
    return &state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)];
}

}  // namespace

const std::vector<DrumParameterField>& DrumParameterFields() {
    static const std::vector<DrumParameterField> fields = ReadFields();
    return fields;
}

const DrumParameterField* DrumParameterFieldOf(int parameter) {
    const auto& fields = DrumParameterFields();
    if (parameter < 0 || parameter >= static_cast<int>(fields.size())) return nullptr;
    return &fields[static_cast<size_t>(parameter)];
}

bool IsUserDrumKit(const AppState& state, int kit) {
    return kit >= 0 && kit <= state.model.LastUserKit;
}

bool IsDrumKit(const AppState& state, int kit) {
    return kit >= 0 && kit <= state.model.LastUserKit + state.model.GmDrumKitCount &&
           kit < static_cast<int>(state.EditorMemory.DrumKitStore.size());
}

Bytes DrumKeyRecordOf(const AppState& state, int kit, int key) {
    if (!IsDrumKit(state, kit) || key < 0 || key >= DrumKeyCount) return {};
    return GetSpan(state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)], KeyStart(key),
                   DrumKeySize);
}

void SetDrumKeyParameter(AppState& state, int kit, int key, int parameter, int high, int low) {
    const DrumParameterField* f = DrumParameterFieldOf(parameter);
    Bytes* record = KitRecord(state, kit);
    if (!f || !record || key < 0 || key >= DrumKeyCount) return;
    const long at = KeyStart(key) - 1 + f->byte;
    using K = DrumParameterField::Kind;
    switch (f->kind) {
        case K::Number: {
            const int v = high * 128 + low;
            SetByte(*record, at, v / 256);
            SetByte(*record, at + 1, v % 256);
            break;
        }
        case K::Switch:
            SetBits(*record, at, f->bit, f->bit, low);
            break;
        case K::Signed:
            SetByte(*record, at, high > 0 ? low + 128 : low);
            break;
        case K::Bank:
        case K::Byte:
            SetByte(*record, at, low);
            break;
    }
}

int ClampDrumParameterValue(int parameter, int value) {
    const DrumParameterField* f = DrumParameterFieldOf(parameter);
    return f ? std::clamp(value, f->minimum, f->maximum) : 0;
}

Bytes ClampDrumKey(const Bytes& key) {
    Bytes out = key;
    using K = DrumParameterField::Kind;
    for (const DrumParameterField& f : DrumParameterFields()) {
        const int value = DrumKeyValue(key, f.parameter);
        const int held = ClampDrumParameterValue(f.parameter, value);
        if (held == value) continue;
        if (f.kind == K::Number) {
            SetByte(out, f.byte, held / 256);
            SetByte(out, f.byte + 1, held % 256);
        } else if (f.kind != K::Switch) {
            SetByte(out, f.byte, held & 0xFF);  // a signed value as its two's complement
        }
    }
    return out;
}

int DrumKeyValue(const Bytes& key, int parameter) {
    const DrumParameterField* f = DrumParameterFieldOf(parameter);
    if (!f) return 0;
    using K = DrumParameterField::Kind;
    switch (f->kind) {
        case K::Number:
            return GetByte(key, f->byte) * 256 + GetByte(key, f->byte + 1);
        case K::Switch:
            return GetBits(key, f->byte, f->bit, f->bit);
        case K::Signed: {
            const int b = GetByte(key, f->byte);
            return b > 99 ? b - 256 : b;
        }
        case K::Bank:
        case K::Byte:
            break;
    }
    return GetByte(key, f->byte);
}

std::string DrumSampleText(const AppState& state, int bank, int number, bool limited) {
    const std::string prefix = FormatSampleBankPrefix(bank);
    const std::string& name = NameAt(state.names.DrumSampleNames, bank, number);
    if (name.empty() || (limited && number >= SampleLimitAt(state.model.DrumSampleLimits, bank)))
        return prefix + std::to_string(number);
    return prefix + name;
}

std::string DrumKeyHighText(const AppState& state, const Bytes& key, bool limited) {
    return DrumSampleText(state, DrumKeyValue(key, 0), DrumKeyValue(key, 1), limited);
}

std::string DrumKeyLowText(const AppState& state, const Bytes& key, bool limited) {
    return DrumSampleText(state, DrumKeyValue(key, 11), DrumKeyValue(key, 12), limited);
}

std::string DrumKeySampleNames(const AppState& state, const Bytes& key) {
    return DrumKeyHighText(state, key, false) + " | " + DrumKeyLowText(state, key, false);
}

Bytes MakeDrumSoundRecord(const AppState& state, const Bytes& key) {
    Bytes record = key;
    record.resize(DrumKeySize, '\0');
    return record + PadName(DrumKeySampleNames(state, key), DrumSoundLabelSize);
}

}  // namespace qorvane
