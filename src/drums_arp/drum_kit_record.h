#pragma once
// The one definition of a drum kit: the 4112-byte `DrumKitRecord` (a 16-character name, then 128
// `DrumKeyRecord`s of 32 bytes), the 32 drum parameters and the byte or bit each occupies (from
// data/drums/drum_key_parameters.tsv), writing one parameter into the store, the sample texts of
// a key and the `DrumSoundRecord` of a copied key. Everything else in the system treats a kit as
// an opaque block of bytes.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int DrumKeyCount = 128;
inline constexpr int DrumKeySize = 32;
inline constexpr int DrumParameterCount = 32;
inline constexpr int DrumSoundLabelSize = 80;

// One drum parameter: where it lives in a key and how the key editor shows it.
struct DrumParameterField {
    enum class Kind { Bank, Number, Switch, Signed, Byte };
    enum class Text { None, Sample, Number, Pan, Bus };
    enum class Click { None, Voice, Cycle };

    int parameter = 0;
    int byte = 0;  // 1-based in the key; a sample number takes this byte and the next
    int bit = -1;  // -1 for the whole byte
    Kind kind = Kind::Byte;
    std::string control;  // "DrmP", "DrmS", "DrmV" or "DrmH" of the key editor
    int minimum = 0;
    int maximum = 0;
    std::string caption;
    Text text = Text::None;
    Click click = Click::None;
};

// The 32 parameters in parameter order, read once.
const std::vector<DrumParameterField>& DrumParameterFields();
// The field of a parameter 0..31; null for any other number.
const DrumParameterField* DrumParameterFieldOf(int parameter);

// Whether a kit number names a user kit (0..`LastUserKit`) or any kit of the store (user and GM).
bool IsUserDrumKit(const AppState& state, int kit);
bool IsDrumKit(const AppState& state, int kit);

// The 32 bytes of key 0..127 of a kit in the store; empty when kit or key names none.
Bytes DrumKeyRecordOf(const AppState& state, int kit, int key);

// Writes one received or looped-back parameter into key `key` of kit `kit` of the store, as the
// instrument keeps it: a signed byte is `low`, or `low` + 128 when `high` is above 0; a sample
// number is high x 128 + low, stored high byte first; a switch is bit 0 of `low`. Values are
// reduced to their field. A kit, key or parameter that names none changes nothing.
void SetDrumKeyParameter(AppState& state, int kit, int key, int parameter, int high, int low);

// A value held inside its parameter's range, as the key editor's control for it stops there; a
// parameter that names none gives 0.
int ClampDrumParameterValue(int parameter, int value);
// The key with every parameter held inside its range, the way it would be after sending each:
// a key from a file or a library may hold anything, but only what can be sent may be stored.
// The bytes and bits no parameter names are kept.
Bytes ClampDrumKey(const Bytes& key);

// The value of parameter `parameter` as the key holds it: a signed byte above 99 read as byte -
// 256, a sample number from its two bytes, a switch as its bit; 0 for a parameter that names none.
int DrumKeyValue(const Bytes& key, int parameter);

// The text of one half of a key: the bank prefix (" ROM:", " RAM:", " EX :") and the sample's
// entry of `DrumSampleNames`. With `limited`, a number at or above the bank's limit shows as its
// bare decimal number; without it every number the table names shows its name. A number the
// table does not name shows as its bare number either way.
std::string DrumSampleText(const AppState& state, int bank, int number, bool limited);
// The high (or low) sample text of a key, with the limit test.
std::string DrumKeyHighText(const AppState& state, const Bytes& key, bool limited = true);
std::string DrumKeyLowText(const AppState& state, const Bytes& key, bool limited = true);

// The high and the low sample of a key, joined by " | ", without the limit test.
std::string DrumKeySampleNames(const AppState& state, const Bytes& key);

// One copied key: its 32 bytes and `DrumKeySampleNames` of it in 80 characters.
Bytes MakeDrumSoundRecord(const AppState& state, const Bytes& key);

}  // namespace qorvane
