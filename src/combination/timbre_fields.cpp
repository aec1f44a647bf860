/*
 * Translates between the bytes of a timbre section and the values the editor shows, driven by one
 * table of fields. TimbreFieldValue and StoreTimbreField switch on the same store kind and mirror
 * each other, so a change to one encoding has to be made in both. The format functions in the
 * table take the value as TimbreFieldValue returns it, sign included.
 */
#include "combination/timbre_fields.h"

#include <array>

#include "core/editor_notify.h"
#include "core/model/value_formatters.h"

namespace qorvane {

namespace {

std::string Number(int v) {
    return PlainNumber(v);
}
std::string Semitone(int v) {
    // The mask turns a signed value back into its byte, so -5 reaches the formatter as 251.
    return FormatSemitoneValue(v & 0xFF);
}
std::string Portamento(int v) {
    // The value -1 becomes byte 255 again, the form in which it is stored.
    return FormatPortamentoTime(v & 0xFF);
}
// The velocity zone slopes are shown in steps of eight.
std::string TimesEight(int v) {
    // The slope fields are four bits wide, so 0..15 reads as 0..120.
    return PlainNumber(v * 8);
}

using S = TimbreStore;

// parameter, byte, hi bit, lo bit, column, store, text
constexpr std::array<TimbreField, HighestTimbreParameter> kFields = {{
    {1, 12, 7, 0, 7, S::Field, FormatPanValue},
    {2, 6, 7, 0, 6, S::Field, Number},
    {3, 3, 7, 5, 9, S::Field, FormatTimbreStatus},
    {4, 3, 4, 0, 5, S::Field, FormatMidiChannel},
    {5, 4, 7, 0, 10, S::Field, Number},
    {6, 5, 7, 0, 11, S::Field, Number},
    {7, 20, 1, 0, 12, S::Field, FormatForceOscMode},
    {8, 20, 3, 2, 13, S::Field, FormatOscSelect},
    {9, 21, 7, 0, 23, S::Portamento, Portamento},
    {10, 8, 7, 0, 18, S::SignedByte, Semitone},
    {11, 9, 7, 0, 19, S::Detune, Number},
    {12, 7, 7, 0, 20, S::SignedByte, Semitone},
    {13, 11, 7, 0, 8, S::Field, FormatDelayTime},
    {14, 20, 6, 6, 22, S::Field, FormatEnableSwitch},
    {15, 18, 0, 0, 28, S::Field, FormatEnableSwitch},
    {16, 18, 1, 1, 29, S::Field, FormatEnableSwitch},
    {17, 18, 2, 2, 30, S::Field, FormatEnableSwitch},
    {18, 18, 3, 3, 31, S::Field, FormatEnableSwitch},
    {19, 18, 4, 4, 32, S::Field, FormatEnableSwitch},
    {20, 18, 5, 5, 33, S::Field, FormatEnableSwitch},
    {21, 18, 6, 6, 34, S::Field, FormatEnableSwitch},
    {22, 18, 7, 7, 35, S::Field, FormatEnableSwitch},
    {23, 19, 0, 0, 36, S::Field, FormatEnableSwitch},
    {24, 19, 1, 1, 37, S::Field, FormatEnableSwitch},
    {25, 19, 2, 2, 38, S::Field, FormatEnableSwitch},
    {26, 19, 3, 3, 39, S::Field, FormatEnableSwitch},
    {27, 19, 4, 4, 40, S::Field, FormatEnableSwitch},
    {28, 19, 5, 5, 41, S::Field, FormatEnableSwitch},
    {29, 19, 6, 6, 42, S::Field, FormatEnableSwitch},
    {30, 19, 7, 7, 43, S::Field, FormatEnableSwitch},
    {31, 22, 7, 0, 0, S::Field, Number},  // key zone top
    {32, 24, 3, 0, 24, S::Field, FormatKeySlope},
    {33, 24, 7, 4, 25, S::Field, FormatKeySlope},
    {34, 23, 7, 0, 0, S::Field, Number},  // key zone bottom
    {35, 25, 7, 0, 0, S::Field, Number},  // velocity zone top
    {36, 27, 3, 0, 26, S::Field, TimesEight},
    {37, 27, 7, 4, 27, S::Field, TimesEight},
    {38, 26, 7, 0, 0, S::Field, Number},  // velocity zone bottom
    {39, 20, 5, 4, 21, S::Field, FormatArpAssign},
    {40, 17, 7, 0, 16, S::Field, FormatTimbreBusSelect},
    {41, 13, 7, 0, 14, S::Field, Number},
    {42, 14, 7, 0, 15, S::Field, Number},
    {43, 16, 2, 0, 17, S::Field, FormatDrumKitIfxPatch},
}};

// The table entry of the detune names only its high byte, 9; reading, storing and the length check
// take the low byte from here.
constexpr int DetuneLowByte = 10;

bool Reaches(const Bytes& section, int pos) {
    // Positions count from 1, so the section's size is itself the last valid position.
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

}  // namespace

const TimbreField* TimbreFieldOf(int parameter) {
    // The table is indexed, not searched: the entry of parameter n must stay at index n - 1, so
    // table rows cannot be reordered or left out.
    if (parameter < 1 || parameter > HighestTimbreParameter) return nullptr;
    return &kFields[static_cast<size_t>(parameter - 1)];
}

const TimbreField* TimbreFieldOfColumn(int column) {
    // The zone limits carry column 0, and this check keeps a request for column 0 from finding the
    // first of them.
    if (column < 5 || column >= 44) return nullptr;
    for (const TimbreField& f : kFields)
        if (f.column == column) return &f;
    return nullptr;
}

int TimbreFieldValue(const Bytes& timbre, int parameter) {
    const TimbreField* f = TimbreFieldOf(parameter);
    if (!f) return 0;
    const int b = GetByte(timbre, f->byte);
    switch (f->store) {
        case S::Field:
            return GetBits(timbre, f->byte, f->hiBit, f->loBit);
        case S::SignedByte:
            // The highest positive value is 24, so 24 stays 24 while byte 244 reads as -12.
            return b > 24 ? b - 256 : b;
        case S::Portamento:
            return b == 255 ? -1 : b;
        case S::Detune: {
            const int v = b * 256 + GetByte(timbre, DetuneLowByte);
            // Bytes FF 9C give 255 * 256 + 156 = 65436, which reads as -100.
            return v > 1200 ? v - 65536 : v;
        }
    }
    return 0;
}

bool StoreTimbreField(Bytes& timbre, const TimbreField& f, int hi, int lo) {
    // A detune writes two bytes, so the later one is tested and a short section is never left half
    // written.
    const int last = f.store == S::Detune ? DetuneLowByte : f.byte;
    if (!Reaches(timbre, last)) return false;
    switch (f.store) {
        case S::Field:
            SetBits(timbre, f.byte, f.hiBit, f.loBit, lo);
            return true;
        case S::SignedByte:
            // The low half carries seven bits, and hi 127 supplies the eighth: hi 127, lo 116
            // stores 244, which reads back as -12.
            SetByte(timbre, f.byte, (lo + (hi == 127 ? 128 : 0)) & 0xFF);
            return true;
        case S::Portamento:
            // With hi 127 the value of lo is ignored.
            SetByte(timbre, f.byte, hi == 127 ? 255 : lo);
            return true;
        case S::Detune: {
            // hi below 65 is a positive detune; above, the 14-bit two's complement of a
            // negative one, kept as 16 bits high byte first (-100 is FF 9C).
            const int n = hi * 128 + lo;
            // For hi 127, lo 28, n is 16284; less 16384 that is -100, and the mask makes it 65436.
            // A positive 1200 arrives as hi 9, lo 48 and is kept unchanged. The mask also makes
            // the division and remainder below work on a number that is not negative.
            const int detune = (hi < 65 ? n : n - 16384) & 0xFFFF;
            SetByte(timbre, f.byte, detune / 256);
            SetByte(timbre, DetuneLowByte, detune % 256);
            return true;
        }
    }
    return false;
}

}  // namespace qorvane
