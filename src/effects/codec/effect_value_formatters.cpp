/*
 * Turns the raw number of an effect parameter into the text shown for it, chosen by a unit code.
 * FormatEffectValue looks the code up in one constant table and calls the function found there.
 * That function either scales the number in whole tenths or hundredths and adds a unit, or picks a
 * word from a list by position. An unknown code gives " ?", while many known codes give an empty
 * text for a number outside their scale, so the two cases stay distinct. Nothing here changes
 * after start-up, so calls need no order.
 */
#include "effects/codec/effect_value_formatters.h"

#include <array>
#include <cstdlib>

#include "core/model/value_formatters.h"
#include "core/string_false_alarms.h"

namespace qorvane {
namespace {

// Every scale below lands exactly on tenths or hundredths, so values are computed as whole
// counts of the last decimal and never pass through binary fractions: 1 + 0.1 x 3 reads 1.3,
// not 1.3000000000000003.
using Scaled = long;

std::string Int(long v) {
    return std::to_string(v);
}

// `scaled` in units of the last of `decimals` (1 or 2) decimals; exactly that many digits.
std::string Fixed(Scaled scaled, int decimals) {
    // Any count other than 1 is treated as two decimals, so a third decimal would need a new unit
    // here as well as a wider pad below.
    const long unit = decimals == 1 ? 10 : 100;
    // The sign is taken off before dividing because the whole part can be zero: -4 with two
    // decimals splits into 0 and 04, and only the separate sign makes it read -0.04.
    const bool negative = scaled < 0;
    const long magnitude = std::labs(scaled);
    std::string fraction = Int(magnitude % unit);
    // Pads the remainder on the left, or 1.05 would read 1.5: 105 with two decimals leaves 5,
    // which becomes 05. With one decimal the remainder is a single digit and nothing is added.
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (negative ? "-" : "") + Int(magnitude / unit) + "." + fraction;
    QORVANE_STRING_FALSE_ALARMS_ON
}

// As Fixed, without trailing zeros after the point and without the point for whole numbers.
std::string Short(Scaled scaled, int decimals) {
    // Fixed always writes a point, which stops the loop below before it can eat zeros of the whole
    // part: 100 with one decimal goes from 10.0 to "10." and then to 10, not to 1.
    std::string text = Fixed(scaled, decimals);
    while (text.back() == '0') text.pop_back();
    // Reached with a bare point at the end only when all the decimals were zeros; 15 with one
    // decimal keeps its 1.5.
    if (text.back() == '.') text.pop_back();
    return text;
}

// Both ends are included, so neighbouring segments of a scale must be written as 0 to 49 and 50 to
// 99, without sharing a number.
constexpr bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// N comes from the array itself, so a list can grow or shrink without a change to its caller. A
// number below 0 or past the last word gives an empty text instead of reading outside the list.
template <size_t N>
std::string Word(const std::string_view (&words)[N], int v) {
    if (v < 0 || v >= static_cast<int>(N)) return {};
    return std::string(words[v]);
}

// Two shares of a balance: `a` then ":" then `b`.
std::string Shares(long a, long b) {
    // The shares are printed as given; the caller makes them add up to 100, and a negative first
    // share keeps its minus sign.
    return Int(a) + ":" + Int(b);
}

// This is U+00BA, the raised o, and not U+00B0, the degree sign; code that compares or searches
// these texts has to use the same character.
const std::string kDegree = "\u00BA";

// The AMT_20_20Hz and AMT_30_30Hz scales differ only in how far their outer segments reach.
std::string AmountHz(int v, int outer) {
    // Each segment starts where the previous one would have stepped to, so the scale has no gap or
    // repeat: 49 gives 1.96, 50 gives 2.00, 79 gives 4.90 and 80 gives 5.00. Every branch sets h
    // or returns, so it is never read unset.
    Scaled h;  // hundredths of a hertz
    // The outer segment moves in whole hertz. With outer 115 the lowest value reads -20.00 Hz,
    // with 125 it reads -30.00 Hz; -106 gives -11.00 and the next segment takes over at -10.00.
    if (In(v, -outer, -106)) {
        h = 100L * (v + 95);
    } else if (In(v, -105, -81)) {
        h = 20L * (v + 105) - 1000;
    } else if (In(v, -80, -51)) {
        h = 10L * (v + 80) - 500;
    } else if (In(v, -50, 0)) {
        // The negative half mirrors the positive one: -50 gives -2.00 Hz, -1 gives -0.04 Hz and 0
        // gives 0.00 Hz.
        h = 4L * (v + 50) - 200;
    } else if (In(v, 1, 49)) {
        h = 4L * v;
    } else if (In(v, 50, 79)) {
        h = 200 + 10L * (v - 50);
    } else if (In(v, 80, 104)) {
        h = 500 + 20L * (v - 80);
    } else if (In(v, 105, outer)) {
        h = 100L * (v - 95);
    } else {
        return {};
    }
    return Fixed(h, 2) + " Hz";
}

// Texts of the word-list keys, for v = 0, 1, 2, ...
constexpr std::string_view kNUD[] = {"NORMAL", "UP/DOWN"};
// In this and the other lists the position is the stored value, so words may be respelt but not
// reordered, and a new one belongs at the end.
constexpr std::string_view kCMPF_C[] = {"CMP->FL/CH", "FL/CH->CMP"};
constexpr std::string_view kCMPPEQ[] = {"CMP->PEQ", "PEQ->CMP"};
constexpr std::string_view kTO[] = {"-----", "OVER"};
constexpr std::string_view kPOLAR[] = {"+", "-"};
constexpr std::string_view kPSH[] = {"PEAKING", "SHELVING-LOW"};
constexpr std::string_view kPSL[] = {"PEAKING", "SHELVING-HI"};
// The same two words stand in the opposite order in kLFODmod, so 0 means DMOD here and LFO there;
// the two lists cannot be merged.
constexpr std::string_view kDmod_LFO[] = {"DMOD", "LFO"};
constexpr std::string_view kTriSin[] = {"TRIANGLE", "SINE"};
constexpr std::string_view kStTriSin[] = {"STEP-TRI", "SINE"};
constexpr std::string_view kEGDmod[] = {"EG", "DMOD"};
constexpr std::string_view kStTriRan[] = {"STEP-TRI", "RANDOM"};
constexpr std::string_view kDmodAUTO[] = {"DMOD", "AUTOFADE"};
constexpr std::string_view kLoopShot[] = {"LOOP", "1-SHOT"};
constexpr std::string_view kDmodInput[] = {"DMOD", "INPUT"};
// 0 is FIXED here, whereas FormatUnit_NOTEFIX reads 0 as NOTE.
constexpr std::string_view kFNote[] = {"FIXED", "NOTE"};
constexpr std::string_view kPrePost[] = {"PRE", "POST"};
constexpr std::string_view kTrianSq[] = {"TRIANGLE", "SQUARE"};
constexpr std::string_view kTogglMom[] = {"TOGGLE", "MOMENT"};
constexpr std::string_view kRotStop[] = {"ROTATE", "STOP"};
// Two speeds, so 1 is FAST; in the three-word kSlow_Fast 1 is MEDIUM and FAST is 2.
constexpr std::string_view kSlowFast[] = {"SLOW", "FAST"};
constexpr std::string_view kSingleMul[] = {"SINGLE", "MULTI"};
constexpr std::string_view kStereoCr[] = {"STEREO", "CROSS"};
constexpr std::string_view kLRLR[] = {"+/+", "+/-"};
constexpr std::string_view kLFODmod[] = {"LFO", "DMOD"};
constexpr std::string_view kPEQWAH[] = {"PEQ->WAH", "WAH->PEQ"};
constexpr std::string_view kNormalWI[] = {"NORMAL", "WET INV"};
constexpr std::string_view kOverdriveHy[] = {"OVERDRIVE", "HYPER-GAIN"};
constexpr std::string_view kRECOffRECOn[] = {"REC OFF", "REC ON"};
constexpr std::string_view kOffRESET[] = {"OFF", "RESET"};
constexpr std::string_view kAMPSYM[] = {"SS", "EL84", "6L6"};
// DMOD comes before LFO here but after it in kManDmod, so value 1 reads differently under the two
// keys.
constexpr std::string_view kAutoLFO[] = {"AUTO", "DMOD", "LFO"};
constexpr std::string_view kStepTri_Ran[] = {"STEP-TRI", "STEP-SINE", "RANDOM"};
constexpr std::string_view kSPRPM[] = {"33 1/3 RPM", "45 RPM", "78 RPM"};
constexpr std::string_view kManDmod[] = {"MANUAL", "LFO", "DMOD"};
constexpr std::string_view kAlwaysFade[] = {"ALWAYS ON", "ALWAYS OFF", "CROSS FADE"};
constexpr std::string_view kNoneFB[] = {"NONE", "OUT", "FB"};
constexpr std::string_view kSlow_Fast[] = {"SLOW", "MEDIUM", "FAST"};
constexpr std::string_view kLMIXR[] = {"L/R Mix", "L Only", "R Only", "L/R Ind"};
// Has DMOD in front of the three channel choices, which puts L Only at 2, against 1 in kLMIXR.
constexpr std::string_view kDMODLR[] = {"DMOD", "L/R MIX", "L Only", "R Only"};
constexpr std::string_view kNCP[] = {"NORMAL", "CROSS FEEDBACK", "CROSS PAN1", "CROSS PAN2"};
constexpr std::string_view kSharpRev[] = {"SHARP", "LOOSE", "MODULATED", "REVERSE"};
constexpr std::string_view kAlwaysOnOff[] = {"ALWAYS ON", "ALWAYS OFF", "ON->OFF", "OFF->ON"};
constexpr std::string_view kAtoO[] = {"A", "I", "U", "E", "O"};
constexpr std::string_view kTrianDn[] = {"TRIANGLE", "SINE", "VINTAGE", "UP", "DOWN"};
constexpr std::string_view kOffGate2[] = {"OFF", "GATE 1", "GATE1+DAMP", "GATE 2", "GATE2+DAMP"};
constexpr std::string_view kPTPT[] = {"PHS-TRML",    "PHS-TRML SPIN",    "PHS-TRML LR",
                                      "PHS LR-TRML", "PHS LR-TRML SPIN", "PHS LR-TRML LR"};
// Starts at the sixteenth; kStepBaseNote has two shorter notes in front, so the same note sits two
// places later there: "8" is 2 here and 4 in that list.
constexpr std::string_view kSyncBaseNote[] = {"16", "8T", "8", "4T", "4", "2T", "2", "1"};
constexpr std::string_view kStepBaseNote[] = {"32", "16T", "16", "8T", "8",
                                              "4T", "4",   "2T", "2",  "1"};
// One list serves the four keys RES3 to RES6, so a change to its texts shows under all of them.
constexpr std::string_view kRES[] = {"0", "1"};
constexpr std::string_view kCMPAMP[] = {"CMP->AMP", "AMP->CMP"};
constexpr std::string_view kCMPPHS[] = {"CMP->PHS", "PHS->CMP"};
constexpr std::string_view kCMPDLY[] = {"CMP->DLY", "DLY->CMP"};
constexpr std::string_view kCMPOD[] = {"CMP->OD", "OD->CMP"};
constexpr std::string_view kLMTLMT[] = {"LMT->PEQ", "PEQ->LMT"};
constexpr std::string_view kLMTFLNG[] = {"LMT->FL/CH", "FL/CH->LMT"};
constexpr std::string_view kLMTPHSLMT[] = {"LMT->PSH", "PSH->LMT"};
constexpr std::string_view kLMTDLYLMT[] = {"LMT->DLY", "DLY->LMT"};
constexpr std::string_view kXCTCMP[] = {"XCT->CMP", "CMP->XCT"};
constexpr std::string_view kXCTLMT[] = {"XCT->LMT", "LMT->XCT"};
constexpr std::string_view kODAMP[] = {"OD->AMP", "AMP->OD"};
constexpr std::string_view kODFLNGOD[] = {"OD->FL/CH", "FL/CH->OD"};
constexpr std::string_view kODPHSOD[] = {"OD->PSH", "PSH->OD"};
constexpr std::string_view kWAHAMPWAH[] = {"WAH->AMP", "AMP->WAH"};
constexpr std::string_view kDECIAMP[] = {"DECI->AMP", "AMP->DECI"};
constexpr std::string_view kDECICMP[] = {"DECI->CMP", "CMP->DECI"};

// Rhythm patterns; some patterns are listed twice, so different values may read alike.
constexpr std::string_view kRHMP[] = {
    "* - - -", "* - - -", "- * - -", "- - * -", "- - - *", "* * - -", "* - * -",
    "* - - *", "- * * -", "* - - *", "* - * *", "* * * -", "* * - *", "* - * *",
    "- * * *", "* * * *", "- . - 3", "- - . 3", ". . - 3", ". - . 3", ". . . 3"};

// Modulation sources.
// clang-format off
constexpr std::string_view kTEMPO[] = {
    "Off", "Gate1", "Gate1+Dmpr", "Gate2",
    "Gate2+Dmpr", "Note Number", "Velocity", "AfterTouch",
    "JoyStick X", "JS+Y :#01", "JS-Y :#02", "Pedal :#04",
    "FX Ctrl1 :#12", "FX Ctrl2 :#13", "Ribbon :#16", "Slider :#18",
    "Knob M1 :#17", "Knob M2 :#19", "Knob M3 :#20", "Knob M4 :#21",
    "Knob M1[+] :#17", "Knob M2[+] :#19", "Knob M3[+] :#20", "Knob M4[+] :#21",
    "Damper :#64", "Portam. SW #65", "Sostenuto :#66", "SW1 Mod. :#80",
    "SW2 Mod. :#81", "FootSwitch :#82", "MIDI :#83", "Tempo",
};
// clang-format on

// The plain number keys.
std::string Plain(int v) {
    // These small functions exist because their keys, such as "*2" or "1/2dB", cannot be part of a
    // function name; they are reached only through the table below.
    return Int(v);
}
std::string Twice(int v) {
    return Int(2L * v);
}
std::string FourTimes(int v) {
    return Int(4L * v);
}
// For numbers stored from zero but shown from one: 0 reads 1.
std::string PlusOne(int v) {
    return Int(v + 1L);
}
std::string Decibels(int v) {
    return Int(v) + " dB";
}
// Half a decibel is five tenths, so -3 becomes -15 tenths and reads -1.5 dB, and 4 reads 2.0 dB
// with its zero kept.
std::string HalfDecibels(int v) {
    return Fixed(5L * v, 1) + " dB";
}
std::string Milliseconds(int v) {
    return Int(v) + " mS";
}
std::string Cents(int v) {
    return Int(v) + " cent";
}
std::string Percent(int v) {
    return Int(v) + " %";
}

// Ties a unit code to the function that writes its text. The key views a string literal, which
// lives as long as the program, so copies of the view stay valid.
struct UnitFormatter {
    std::string_view key;
    std::string (*format)(int);
};

// A new unit code needs a row here, or FormatEffectValue answers " ?" for it even if its function
// exists. Keys are matched character by character, with case and leading spaces, so " c" and " %"
// must keep their space, and SlowFast and Slow_Fast are different keys. The order matters for
// EffectUnitCodes, which returns it unchanged, and would decide between two equal keys.
constexpr UnitFormatter kFormatters[] = {
    {"N", Plain},
    {"*2", Twice},
    {"*4", FourTimes},
    {"+1", PlusOne},
    {"dB", Decibels},
    {"1/2dB", HalfDecibels},
    {"mS", Milliseconds},
    {" c", Cents},
    {" %", Percent},
    {"OFFON", FormatUnit_OFFON},
    {"VPKEY", FormatUnit_VPKEY},
    {"GAINADJ", FormatUnit_GAINADJ},
    {"GAINADJa", FormatUnit_GAINADJa},
    {"MIDI_240", FormatUnit_MIDI_240},
    {"Auto2700ms", FormatUnit_Auto2700ms},
    {"MS2000", FormatUnit_MS2000},
    {"TIMES10", FormatUnit_TIMES10},
    {"LFOP", FormatUnit_LFOP},
    {"LFOPhase", FormatUnit_LFOPhase},
    {"LFOPh4", FormatUnit_LFOPh4},
    {"LFOPh2", FormatUnit_LFOPh2},
    {"KHZ20_1", FormatUnit_KHZ20_1},
    {"RATIO", FormatUnit_RATIO},
    {"QQQQQ", FormatUnit_QQQQQ},
    {"SidePEQCut", FormatUnit_SidePEQCut},
    {"HZ1080", FormatUnit_HZ1080},
    {"HZ8080", FormatUnit_HZ8080},
    {"KHZ1_48", FormatUnit_KHZ1_48},
    {"KHZ_4848", FormatUnit_KHZ_4848},
    {"500msec", FormatUnit_500msec},
    {"msec680", FormatUnit_msec680},
    {"sec010", FormatUnit_sec010},
    {"PerCent05", FormatUnit_PerCent05},
    {"Stop200", FormatUnit_Stop200},
    {"MS050", FormatUnit_MS050},
    {"KHZ300_10", FormatUnit_KHZ300_10},
    {"KHZ3001000", FormatUnit_KHZ3001000},
    {"KHZ500_20", FormatUnit_KHZ500_20},
    {"KHZ50020", FormatUnit_KHZ50020},
    {"KHZ30010", FormatUnit_KHZ30010},
    {"KZH50_10", FormatUnit_KZH50_10},
    {"kHz50500", FormatUnit_kHz50500},
    {"KHZ012", FormatUnit_KHZ012},
    {"AMT_12_12Hz", FormatUnit_AMT_12_12Hz},
    {"AMT_20_20Hz", FormatUnit_AMT_20_20Hz},
    {"AMT_30_30Hz", FormatUnit_AMT_30_30Hz},
    {"AMT_50_50Hz", FormatUnit_AMT_50_50Hz},
    {"Hz_0220", FormatUnit_Hz_0220},
    {"HZ0213", FormatUnit_HZ0213},
    {"HZ0550", FormatUnit_HZ0550},
    {"HZ_20__20", FormatUnit_HZ_20__20},
    {"dec0510", FormatUnit_dec0510},
    {"msec0050", FormatUnit_msec0050},
    {"1000_mS", FormatUnit_1000_mS},
    {"0570_mS", FormatUnit_0570_mS},
    {"msec__680", FormatUnit_msec__680},
    {"msec0680", FormatUnit_msec0680},
    {"DRYWET", FormatUnit_DRYWET},
    {"DryWet32", FormatUnit_DryWet32},
    {"WtoW", FormatUnit_WtoW},
    {"PANH", FormatUnit_PANH},
    {"HRBAL", FormatUnit_HRBAL},
    {"Bottom_Top", FormatUnit_Bottom_Top},
    {"CARVOC", FormatUnit_CARVOC},
    {"PAN6", FormatUnit_PAN6},
    {"NUD", FormatUnit_NUD},
    {"CMPF_C", FormatUnit_CMPF_C},
    {"CMPPEQ", FormatUnit_CMPPEQ},
    {"TO", FormatUnit_TO},
    {"POLAR", FormatUnit_POLAR},
    {"NOTEFIX", FormatUnit_NOTEFIX},
    {"OVERHIGAIN", FormatUnit_OVERHIGAIN},
    {"PSH", FormatUnit_PSH},
    {"PSL", FormatUnit_PSL},
    {"Dmod_LFO", FormatUnit_Dmod_LFO},
    {"TriSin", FormatUnit_TriSin},
    {"StTriSin", FormatUnit_StTriSin},
    {"EGDmod", FormatUnit_EGDmod},
    {"StTriRan", FormatUnit_StTriRan},
    {"DEG180", FormatUnit_DEG180},
    {"DmodAUTO", FormatUnit_DmodAUTO},
    {"LoopShot", FormatUnit_LoopShot},
    {"DmodInput", FormatUnit_DmodInput},
    {"FNote", FormatUnit_FNote},
    {"PrePost", FormatUnit_PrePost},
    {"TrianSq", FormatUnit_TrianSq},
    {"TogglMom", FormatUnit_TogglMom},
    {"RotStop", FormatUnit_RotStop},
    {"SlowFast", FormatUnit_SlowFast},
    {"SingleMul", FormatUnit_SingleMul},
    {"StereoCr", FormatUnit_StereoCr},
    {"LRLR", FormatUnit_LRLR},
    {"LFODmod", FormatUnit_LFODmod},
    {"PEQWAH", FormatUnit_PEQWAH},
    {"NormalWI", FormatUnit_NormalWI},
    {"OverdriveHy", FormatUnit_OverdriveHy},
    {"RECOffRECOn", FormatUnit_RECOffRECOn},
    {"OffRESET", FormatUnit_OffRESET},
    {"AMPSYM", FormatUnit_AMPSYM},
    {"AutoLFO", FormatUnit_AutoLFO},
    {"StepTri_Ran", FormatUnit_StepTri_Ran},
    {"SPRPM", FormatUnit_SPRPM},
    {"ManDmod", FormatUnit_ManDmod},
    {"AlwaysFade", FormatUnit_AlwaysFade},
    {"NoneFB", FormatUnit_NoneFB},
    {"Slow_Fast", FormatUnit_Slow_Fast},
    {"LMIXR", FormatUnit_LMIXR},
    {"DMODLR", FormatUnit_DMODLR},
    {"NCP", FormatUnit_NCP},
    {"SharpRev", FormatUnit_SharpRev},
    {"AlwaysOnOff", FormatUnit_AlwaysOnOff},
    {"AtoO", FormatUnit_AtoO},
    {"TrianDn", FormatUnit_TrianDn},
    {"OffGate2", FormatUnit_OffGate2},
    {"PTPT", FormatUnit_PTPT},
    {"SyncBaseNote", FormatUnit_SyncBaseNote},
    {"StepBaseNote", FormatUnit_StepBaseNote},
    {"WIDEHIGH", FormatUnit_WIDEHIGH},
    {"RES3", FormatUnit_RES3},
    {"RES4", FormatUnit_RES4},
    {"RES5", FormatUnit_RES5},
    {"RES6", FormatUnit_RES6},
    {"CMPAMP", FormatUnit_CMPAMP},
    {"CMPPHS", FormatUnit_CMPPHS},
    {"CMPDLY", FormatUnit_CMPDLY},
    {"CMPOD", FormatUnit_CMPOD},
    {"LMTLMT", FormatUnit_LMTLMT},
    {"LMTFLNG", FormatUnit_LMTFLNG},
    {"LMTPHSLMT", FormatUnit_LMTPHSLMT},
    {"LMTDLYLMT", FormatUnit_LMTDLYLMT},
    {"XCTCMP", FormatUnit_XCTCMP},
    {"XCTLMT", FormatUnit_XCTLMT},
    {"ODAMP", FormatUnit_ODAMP},
    {"ODFLNGOD", FormatUnit_ODFLNGOD},
    {"ODPHSOD", FormatUnit_ODPHSOD},
    {"WAHAMPWAH", FormatUnit_WAHAMPWAH},
    {"DECIAMP", FormatUnit_DECIAMP},
    {"DECICMP", FormatUnit_DECICMP},
    {"RHMP", FormatUnit_RHMP},
    {"TEMPO", FormatUnit_TEMPO},
};

// Walks the table from the top and returns a pointer into it, or null when no key is equal. The
// table is constant and static, so the pointer never goes stale.
const UnitFormatter* FindFormatter(std::string_view unit_code) {
    for (const UnitFormatter& f : kFormatters) {
        if (f.key == unit_code) return &f;
    }
    return nullptr;
}

}  // namespace

// The value is passed on unchecked; each function decides for itself what a number outside its
// scale gives.
std::string FormatEffectValue(std::string_view unit_code, int value) {
    const UnitFormatter* f = FindFormatter(unit_code);
    return f ? f->format(value) : " ?";
}

// Tells whether a code is known without formatting anything, which an empty result from
// FormatEffectValue cannot show.
bool HasEffectValueFormatter(std::string_view unit_code) {
    return FindFormatter(unit_code) != nullptr;
}

// The vector is built anew on each call, but its views point at the table's literals and may
// outlive it.
std::vector<std::string_view> EffectUnitCodes() {
    std::vector<std::string_view> keys;
    for (const UnitFormatter& f : kFormatters) keys.push_back(f.key);
    return keys;
}

// No row of the table leads here, so it has to be called directly. A negative balance keeps its
// sign on the first share and measures the second from the size of the value: -30 gives -30:70,
// and 30 gives 30:70.
std::string FormatSignedDryWet(int v) {
    if (v == 0) return "DRY";
    if (v == 100) return "WET";
    if (v == -100) return "-WET";
    if (In(v, 1, 99)) return Shares(v, 100 - v);
    if (In(v, -99, -1)) return Shares(v, 100 + v);
    // Reached only below -100 or above 100, since the three named values and both ranges cover the
    // rest.
    return {};
}

// Also outside the table. Its words resemble those of LMIXR but are spelt in capitals and end
// after the third.
std::string FormatChainOutput(int v) {
    constexpr std::string_view kOutputs[] = {"L/R MIX", "L ONLY", "R ONLY"};
    return Word(kOutputs, v);
}

std::string FormatUnit_OFFON(int v) {
    return FormatOnOff(v);
}
std::string FormatUnit_VPKEY(int v) {
    return FormatNoteName(v);
}

// The lowest step, -39, stands for silence and is named instead of printed; -38 reads -38 dB.
std::string FormatUnit_GAINADJ(int v) {
    return v == -39 ? "INF" : Int(v) + " dB";
}
// The same scale as GAINADJ moved by 7: -32 less 7 is -39, the step shown as INF, and -31 reads
// -38 dB.
std::string FormatUnit_GAINADJa(int v) {
    return v == -32 ? "INF" : Int(v - 7L) + " dB";
}
// 39 is a switch position below the lowest tempo and not a tempo itself; 40 reads 40 bpm. It is
// the same 39 that the MIDI clock flag tests for.
std::string FormatUnit_MIDI_240(int v) {
    return v == 39 ? "MIDI" : Int(v) + " bpm";
}
// Written without a space before mS, unlike the other millisecond texts.
std::string FormatUnit_Auto2700ms(int v) {
    return v == 0 ? "AUTO" : Int(v) + "mS";
}
std::string FormatUnit_MS2000(int v) {
    return Int(10L * v) + " mS";
}
std::string FormatUnit_TIMES10(int v) {
    return Int(10L * v) + " c";
}
// One step is 20 degrees, so 9 reads 180.
std::string FormatUnit_LFOP(int v) {
    return Int(20L * v) + kDegree;
}

// Zero gets no plus, and a negative number brings its own minus: 3 reads +30, 0 reads 0 and -3
// reads -30, each followed by the degree mark.
std::string FormatUnit_LFOPhase(int v) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (v > 0 ? "+" : "") + Int(10L * v) + kDegree;
    QORVANE_STRING_FALSE_ALARMS_ON
}

// Steps of 45 degrees, so -4 to 4 spans -180 to +180. The range test names the values that go
// without a plus.
std::string FormatUnit_LFOPh4(int v) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (In(v, -4, 0) ? "" : "+") + Int(45L * v) + kDegree;
    QORVANE_STRING_FALSE_ALARMS_ON
}

// As LFOPh4 with steps of 90 degrees, so the same span is covered by -2 to 2.
std::string FormatUnit_LFOPh2(int v) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (In(v, -2, 0) ? "" : "+") + Int(90L * v) + kDegree;
    QORVANE_STRING_FALSE_ALARMS_ON
}

// Steps of 20 Hz starting at 20: 48 reads 980 Hz. The last step would come out as 1000 Hz and is
// written in kilohertz instead.
std::string FormatUnit_KHZ20_1(int v) {
    return v == 49 ? "1.00 kHz" : Int(20L * v + 20) + " Hz";
}

// Tenths up to 9.9, then whole numbers: 0 reads 1:1, 5 reads 1.5:1, 89 reads 9.9:1, 90 reads 10:1
// and 130 reads 50:1. One step further is the infinite ratio.
std::string FormatUnit_RATIO(int v) {
    if (In(v, 0, 89)) return Short(10 + v, 1) + ":1";
    if (In(v, 90, 130)) return Int(v - 80L) + ":1";
    if (v == 131) return "INF:1";
    return {};
}

// Starts at half a unit and moves in tenths; whole results lose their decimal, so 0 reads 0.5 and
// 5 reads 1.
std::string FormatUnit_QQQQQ(int v) {
    return Short(5L + v, 1);
}

// Three segments that meet without a jump: 49 reads 980 Hz, 50 reads 1 kHz, 129 reads 4.95 kHz,
// 130 reads 5 kHz and 200 reads 12 kHz. The last one counts in tenths, not hundredths, hence the
// different decimals.
std::string FormatUnit_SidePEQCut(int v) {
    if (In(v, 0, 49)) return Int(20L * v) + " Hz";
    if (In(v, 50, 129)) return Short(100 + 5L * (v - 50), 2) + " kHz";
    if (In(v, 130, 200)) return Short(50 + (v - 130L), 1) + " kHz";
    return {};
}

// Half a hertz per step: 1 reads 0.5 Hz and 3 reads 1.5 Hz.
std::string FormatUnit_HZ1080(int v) {
    return Fixed(5L * v, 1) + " Hz";
}
// Whole hertz shown with a decimal that is always zero: 8 reads 8.0 Hz.
std::string FormatUnit_HZ8080(int v) {
    return Fixed(10L * v, 1) + " Hz";
}
std::string FormatUnit_KHZ1_48(int v) {
    return Fixed(v, 1) + " KHz";
}
// Steps of 0.2 in either direction, so -1 reads -0.2 KHz; zero stands alone, without decimals or
// unit.
std::string FormatUnit_KHZ_4848(int v) {
    return v == 0 ? "0" : Fixed(2L * v, 1) + " KHz";
}
std::string FormatUnit_500msec(int v) {
    return Fixed(v, 1) + " mS";
}
std::string FormatUnit_msec680(int v) {
    return Fixed(v, 1) + " mS";
}
std::string FormatUnit_sec010(int v) {
    return Fixed(v, 1) + " Sec";
}
std::string FormatUnit_PerCent05(int v) {
    return Fixed(v, 2) + " %";
}

// The stop text is spelt with the digit zero, as the instrument shows it.
std::string FormatUnit_Stop200(int v) {
    // 49 is the position below the slowest speed; from 50 on the value is the speed in hundredths,
    // so 50 reads 0.50.
    return v == 49 ? "ST0P" : Fixed(v, 2);
}

// Tenths up to 9.9 mS, then whole milliseconds printed with two decimals: 100 gives 1000
// hundredths, which is 10.00 mS, and 101 gives 11.00 mS.
std::string FormatUnit_MS050(int v) {
    if (In(v, 0, 99)) return Fixed(v, 1) + " mS";
    return Fixed(100L * (v - 90), 2) + " mS";
}

// Steps of 100 Hz, then 0.1 kHz, then 0.2 kHz: 7 reads 900 Hz, 8 reads 1.0 kHz, 28 reads 3.0 kHz
// and 63 reads 10.0 kHz. A number outside the scale is shown bare, not as an empty text.
std::string FormatUnit_KHZ300_10(int v) {
    if (In(v, 0, 7)) return Int(100L * v + 200) + " Hz";
    if (In(v, 8, 27)) return Fixed(10 + (v - 8L), 1) + " kHz";
    if (In(v, 28, 63)) return Fixed(30 + 2L * (v - 28), 1) + " kHz";
    return Int(v);
}

// The steps of KHZ300_10 with two decimals, so 8 reads 1.00 kHz. The upper segment runs on to 100,
// and beyond it the text is empty.
std::string FormatUnit_KHZ3001000(int v) {
    if (In(v, 0, 7)) return Int(100L * v + 200) + " Hz";
    if (In(v, 8, 27)) return Fixed(100 + 10L * (v - 8), 2) + " kHz";
    if (In(v, 28, 100)) return Fixed(300 + 20L * (v - 28), 2) + " kHz";
    return {};
}

// From 5 on in steps of 0.2 kHz and from 25 on in steps of 0.5: 24 reads 4.8 kHz, 25 reads 5.0 kHz
// and 55 reads 20.0 kHz.
std::string FormatUnit_KHZ500_20(int v) {
    if (In(v, 0, 4)) return Int(100L * v + 500) + " Hz";
    if (In(v, 5, 24)) return Fixed(10 + 2L * (v - 5), 1) + " kHz";
    return Fixed(50 + 5L * (v - 25), 1) + " kHz";
}

// Shares its first segment with KHZ500_20 but keeps to 0.1 kHz steps above it, so 20.0 kHz is
// reached at 195.
std::string FormatUnit_KHZ50020(int v) {
    if (In(v, 0, 4)) return Int(100L * v + 500) + " Hz";
    return Fixed(10 + (v - 5L), 1) + " kHz";
}

std::string FormatUnit_KHZ30010(int v) {
    if (In(v, 0, 6)) return Int(100L * v + 300) + " Hz";
    return Fixed(10 + (v - 7L), 1) + " kHz";
}

std::string FormatUnit_KZH50_10(int v) {
    if (In(v, 0, 18)) return Int(50L * v + 50) + " Hz";
    // The last step would read 10.00 kHz by the formula below; this case gives it one decimal
    // less.
    if (v == 199) return "10.0 kHz";
    return Fixed(100 + 5L * (v - 19), 2) + " kHz";
}

// Starts like KZH50_10, but above 950 Hz the steps double to 0.1 kHz, so 20 reads 1.10 kHz here
// and 1.05 kHz there.
std::string FormatUnit_kHz50500(int v) {
    if (In(v, 0, 18)) return Int(50L * v + 50) + " Hz";
    if (In(v, 19, 100)) return Fixed(100 + 10L * (v - 19), 2) + " kHz";
    return {};
}

// Single hertz up to 19, then tens, then hundredths of a kilohertz by ten: 20 reads 20 Hz, 117
// reads 990 Hz and 118 reads 1.00 kHz.
std::string FormatUnit_KHZ012(int v) {
    if (In(v, 0, 19)) return Int(v) + " Hz";
    if (In(v, 20, 117)) return Int(10L * v - 180) + " Hz";
    if (In(v, 118, 250)) return Fixed(100 + 10L * (v - 118), 2) + " kHz";
    return {};
}

// Steps of 2 Hz around zero, then 20 Hz, then 0.2 kHz, with the unit changing between the last
// two. Both directions match: -114 reads -12.00 kHz, -59 reads -1.00 kHz, -58 reads -980 Hz, -10
// reads -20 Hz, and 10, 58, 59 and 114 read the same with the sign turned.
std::string FormatUnit_AMT_12_12Hz(int v) {
    if (In(v, -114, -59)) return Fixed(20L * (v + 114) - 1200, 2) + " kHz";
    if (In(v, -58, -11)) return Int(20L * v + 180) + " Hz";
    if (In(v, -10, 9)) return Int(2L * v) + " Hz";
    if (In(v, 10, 58)) return Int(20L * v - 180) + " Hz";
    return Fixed(100 + 20L * (v - 59), 2) + " kHz";
}

std::string FormatUnit_AMT_20_20Hz(int v) {
    return AmountHz(v, 115);
}
std::string FormatUnit_AMT_30_30Hz(int v) {
    return AmountHz(v, 125);
}

// Works like AmountHz with other limits and one more segment: steps of 0.1, 0.2, 1 and 2 Hz going
// outwards. 49 reads 4.90, 50 reads 5.00, 75 reads 10.00, 85 reads 20.00 and 100 reads 50.00, with
// the negative side mirrored.
std::string FormatUnit_AMT_50_50Hz(int v) {
    Scaled h;  // hundredths of a hertz
    if (In(v, -100, -86)) {
        h = 100L * (2L * v + 150);
    } else if (In(v, -85, -76)) {
        h = 100L * (v + 65);
    } else if (In(v, -75, -51)) {
        h = 20L * (v + 75) - 1000;
    } else if (In(v, -50, 0)) {
        h = 10L * (v + 50) - 500;
    } else if (In(v, 1, 49)) {
        h = 10L * v;
    } else if (In(v, 50, 74)) {
        h = 500 + 20L * (v - 50);
    } else if (In(v, 75, 84)) {
        h = 100L * (v - 65);
    } else if (In(v, 85, 100)) {
        h = 100L * (2L * v - 150);
    } else {
        return {};
    }
    return Fixed(h, 2) + " Hz";
}

std::string FormatUnit_Hz_0220(int v) {
    Scaled h;
    if (In(v, 0, 99)) {
        h = 2L * v;
    } else if (In(v, 100, 159)) {
        h = 200 + 5L * (v - 100);
    } else if (In(v, 160, 209)) {
        h = 500 + 10L * (v - 160);
    } else if (In(v, 210, 300)) {
        h = 1000 + 50L * (v - 210);
    } else {
        return {};
    }
    return Fixed(h, 2) + " Hz";
}

// 39 reads 0.78, 40 reads 0.80, 51 reads 1.90 and 52 reads 2.00 Hz, from where each step is a
// whole hertz.
std::string FormatUnit_HZ0213(int v) {
    Scaled h;
    if (In(v, 0, 39)) {
        h = 2L * v;
    } else if (In(v, 40, 51)) {
        h = 80 + 10L * (v - 40);
    } else {
        h = 100L * (v - 50);
    }
    return Fixed(h, 2) + " Hz";
}

std::string FormatUnit_HZ0550(int v) {
    Scaled h;
    if (In(v, 0, 99)) {
        h = 5L * v;
    } else if (In(v, 100, 149)) {
        h = 500 + 10L * (v - 100);
    } else if (In(v, 150, 169)) {
        h = 1000 + 50L * (v - 150);
    } else if (In(v, 170, 1000)) {
        h = 100L * (v - 150);
    } else {
        return {};
    }
    return Fixed(h, 2) + " Hz";
}

std::string FormatUnit_HZ_20__20(int v) {
    Scaled h;
    if (In(v, -115, 99)) {
        h = 100L * (v - 135);
    } else if (In(v, 100, 159)) {
        h = 200 + 5L * (v - 100);
    } else {
        h = 500 + 10L * (v - 160);
    }
    return Fixed(h, 2) + " Hz";
}

// An uneven scale, so each short run has its own start: 0 to 4 read 0.5, 0.6, 0.8, 1.0 and 1.5.
// Halves follow up to 3.5 at 8, and from 9, which reads 4.0, the steps are whole.
std::string FormatUnit_dec0510(int v) {
    Scaled t;  // tenths
    if (In(v, 0, 1)) {
        t = 5L + v;
    } else if (In(v, 2, 3)) {
        t = 8 + 2L * (v - 2);
    } else if (In(v, 4, 8)) {
        t = 15 + 5L * (v - 4);
    } else {
        t = 10L * (v - 5);
    }
    return Fixed(t, 1);
}

// Steps of 0.1 up to 4.9, of 0.2 up to 9.8 at 74, then whole milliseconds: 75 gives 100 tenths and
// reads 10.0 mS.
std::string FormatUnit_msec0050(int v) {
    Scaled t;  // tenths of a millisecond
    if (In(v, 0, 49)) {
        t = v;
    } else if (In(v, 50, 74)) {
        t = 50 + 2L * (v - 50);
    } else {
        t = 10L * (v - 65);
    }
    return Fixed(t, 1) + " mS";
}

std::string FormatUnit_1000_mS(int v) {
    // The two rules meet at 100, where 10 x 100 - 900 is 100 again; 101 then reads 110 mS and 190
    // reads 1000 mS.
    return Int(In(v, 0, 99) ? v : 10L * v - 900) + " mS";
}

// Steps of 1, 5 and 10: 50 still reads 50 mS, 99 reads 295 and 100 reads 300.
std::string FormatUnit_0570_mS(int v) {
    if (In(v, 0, 49)) return Int(v) + " mS";
    if (In(v, 50, 99)) return Int(5L * v - 200) + " mS";
    if (In(v, 100, 130)) return Int(10L * v - 700) + " mS";
    return {};
}

// The scale of 0570_mS carried on to 200; a change of step in one of them is not picked up by the
// other.
std::string FormatUnit_msec__680(int v) {
    if (In(v, 0, 49)) return Int(v) + " mS";
    if (In(v, 50, 99)) return Int(5L * v - 200) + " mS";
    if (In(v, 100, 200)) return Int(10L * v - 700) + " mS";
    return {};
}

// Leaves the steps of 5 earlier than the two scales above, hence the other offset: 69 reads 145 mS
// and 70 reads 150 mS.
std::string FormatUnit_msec0680(int v) {
    if (In(v, 0, 49)) return Int(v) + " mS";
    if (In(v, 50, 69)) return Int(5L * v - 200) + " mS";
    if (In(v, 70, 200)) return Int(10L * v - 550) + " mS";
    return {};
}

// The wet share comes first: 30 reads 30:70. The two ends are named instead of shown as 0:100 and
// 100:0.
std::string FormatUnit_DRYWET(int v) {
    if (v == 0) return "DRY";
    if (v == 100) return "WET";
    return Shares(v, 100L - v);
}

// The dry share comes first here, the reverse of DRYWET.
std::string FormatUnit_DryWet32(int v) {
    // The value counts in steps of two percent, so full wet is 50 and 10 reads 80:20.
    if (v == 0) return "DRY";
    if (v == 50) return "WET";
    return Shares(100 - 2L * v, 2L * v);
}

// A signed balance in steps of two percent: 10 reads 20:80 and -10 reads -20:80. Zero has no word
// of its own and reads 0:100.
std::string FormatUnit_WtoW(int v) {
    if (v == 50) return "WET";
    if (v == -50) return "-WET";
    if (In(v, 1, 49)) return Shares(2L * v, 100 - 2L * v);
    return Shares(2L * v, 100 + 2L * v);
}

// Most pan rows run 0 to 100; the one signed row (-100 to 100) shows its negative values the
// way the signed wet/dry balance does, the negative share first.
std::string FormatUnit_PANH(int v) {
    if (v == 0) return "LEFT";
    if (v == 100) return "RIGHT";
    if (v < 0) return Shares(v, 100L + v);
    return Shares(v, 100L - v);
}

// Only the ends have names; between them the bare number is shown, without a second share.
std::string FormatUnit_HRBAL(int v) {
    if (v == 0) return "HORN";
    if (v == 100) return "ROTOR";
    return Int(v);
}

std::string FormatUnit_Bottom_Top(int v) {
    if (v == 0) return "BOTTOM";
    if (v == 100) return "TOP";
    return Int(v);
}

std::string FormatUnit_CARVOC(int v) {
    if (v == 0) return "CARRIER";
    if (v == 100) return "VOCODER";
    return Int(v);
}

// Left of centre the letter leads (L6); right of it the number does (6R).
std::string FormatUnit_PAN6(int v) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    if (In(v, -6, -1)) return "L" + Int(-v);
    QORVANE_STRING_FALSE_ALARMS_ON
    if (v == 0) return "CNT";
    return Int(v) + "R";
}

std::string FormatUnit_NUD(int v) {
    return Word(kNUD, v);
}
std::string FormatUnit_CMPF_C(int v) {
    return Word(kCMPF_C, v);
}
std::string FormatUnit_CMPPEQ(int v) {
    return Word(kCMPPEQ, v);
}
std::string FormatUnit_TO(int v) {
    return Word(kTO, v);
}
std::string FormatUnit_POLAR(int v) {
    return Word(kPOLAR, v);
}
// Zero is tested alone, so any other number reads FIXED; this differs from the list-based keys,
// which answer an unlisted number with an empty text.
std::string FormatUnit_NOTEFIX(int v) {
    return v == 0 ? "NOTE" : "FIXED";
}
// As NOTEFIX, every number but zero takes the second word.
std::string FormatUnit_OVERHIGAIN(int v) {
    return v == 0 ? "OVERDRIVE" : "HI GAIN";
}
std::string FormatUnit_PSH(int v) {
    return Word(kPSH, v);
}
std::string FormatUnit_PSL(int v) {
    return Word(kPSL, v);
}
std::string FormatUnit_Dmod_LFO(int v) {
    return Word(kDmod_LFO, v);
}
std::string FormatUnit_TriSin(int v) {
    return Word(kTriSin, v);
}
std::string FormatUnit_StTriSin(int v) {
    return Word(kStTriSin, v);
}
std::string FormatUnit_EGDmod(int v) {
    return Word(kEGDmod, v);
}
std::string FormatUnit_StTriRan(int v) {
    return Word(kStTriRan, v);
}

// A switch between two phases and not a scale: numbers other than 0 and 1 give an empty text.
std::string FormatUnit_DEG180(int v) {
    if (v == 0) return "0" + kDegree;
    if (v == 1) return "180" + kDegree;
    return {};
}

std::string FormatUnit_DmodAUTO(int v) {
    return Word(kDmodAUTO, v);
}
std::string FormatUnit_LoopShot(int v) {
    return Word(kLoopShot, v);
}
std::string FormatUnit_DmodInput(int v) {
    return Word(kDmodInput, v);
}
std::string FormatUnit_FNote(int v) {
    return Word(kFNote, v);
}
std::string FormatUnit_PrePost(int v) {
    return Word(kPrePost, v);
}
std::string FormatUnit_TrianSq(int v) {
    return Word(kTrianSq, v);
}
std::string FormatUnit_TogglMom(int v) {
    return Word(kTogglMom, v);
}
std::string FormatUnit_RotStop(int v) {
    return Word(kRotStop, v);
}
std::string FormatUnit_SlowFast(int v) {
    return Word(kSlowFast, v);
}
std::string FormatUnit_SingleMul(int v) {
    return Word(kSingleMul, v);
}
std::string FormatUnit_StereoCr(int v) {
    return Word(kStereoCr, v);
}
std::string FormatUnit_LRLR(int v) {
    return Word(kLRLR, v);
}
std::string FormatUnit_LFODmod(int v) {
    return Word(kLFODmod, v);
}
std::string FormatUnit_PEQWAH(int v) {
    return Word(kPEQWAH, v);
}
std::string FormatUnit_NormalWI(int v) {
    return Word(kNormalWI, v);
}
std::string FormatUnit_OverdriveHy(int v) {
    return Word(kOverdriveHy, v);
}
std::string FormatUnit_RECOffRECOn(int v) {
    return Word(kRECOffRECOn, v);
}
std::string FormatUnit_OffRESET(int v) {
    return Word(kOffRESET, v);
}
std::string FormatUnit_AMPSYM(int v) {
    return Word(kAMPSYM, v);
}
std::string FormatUnit_AutoLFO(int v) {
    return Word(kAutoLFO, v);
}
std::string FormatUnit_StepTri_Ran(int v) {
    return Word(kStepTri_Ran, v);
}
std::string FormatUnit_SPRPM(int v) {
    return Word(kSPRPM, v);
}
std::string FormatUnit_ManDmod(int v) {
    return Word(kManDmod, v);
}
std::string FormatUnit_AlwaysFade(int v) {
    return Word(kAlwaysFade, v);
}
std::string FormatUnit_NoneFB(int v) {
    return Word(kNoneFB, v);
}
std::string FormatUnit_Slow_Fast(int v) {
    return Word(kSlow_Fast, v);
}
std::string FormatUnit_LMIXR(int v) {
    return Word(kLMIXR, v);
}
std::string FormatUnit_DMODLR(int v) {
    return Word(kDMODLR, v);
}
std::string FormatUnit_NCP(int v) {
    return Word(kNCP, v);
}
std::string FormatUnit_SharpRev(int v) {
    return Word(kSharpRev, v);
}
std::string FormatUnit_AlwaysOnOff(int v) {
    return Word(kAlwaysOnOff, v);
}
std::string FormatUnit_AtoO(int v) {
    return Word(kAtoO, v);
}
std::string FormatUnit_TrianDn(int v) {
    return Word(kTrianDn, v);
}
std::string FormatUnit_OffGate2(int v) {
    return Word(kOffGate2, v);
}
std::string FormatUnit_PTPT(int v) {
    return Word(kPTPT, v);
}
std::string FormatUnit_SyncBaseNote(int v) {
    return Word(kSyncBaseNote, v);
}
std::string FormatUnit_StepBaseNote(int v) {
    return Word(kStepBaseNote, v);
}

// Two numbered groups of three come before the named ones: 2 reads WIDE 3, 3 reads HALF WIDE 1 and
// 6 reads LOW.
std::string FormatUnit_WIDEHIGH(int v) {
    constexpr std::string_view kNamed[] = {"LOW",      "WIDE LOW", "MID",
                                           "WIDE Mid", "HIGH",     "WIDE HIGH"};
    if (In(v, 0, 2)) return "WIDE " + Int(v + 1L);
    if (In(v, 3, 5)) return "HALF WIDE " + Int(v - 2L);
    // The first six values are used up above, so the list starts at 6 and ends with WIDE HIGH at
    // 11. A negative number stays negative after the subtraction, and Word turns it into an empty
    // text.
    return Word(kNamed, v - 6);
}

std::string FormatUnit_RES3(int v) {
    return Word(kRES, v);
}
std::string FormatUnit_RES4(int v) {
    return Word(kRES, v);
}
std::string FormatUnit_RES5(int v) {
    return Word(kRES, v);
}
std::string FormatUnit_RES6(int v) {
    return Word(kRES, v);
}
std::string FormatUnit_CMPAMP(int v) {
    return Word(kCMPAMP, v);
}
std::string FormatUnit_CMPPHS(int v) {
    return Word(kCMPPHS, v);
}
std::string FormatUnit_CMPDLY(int v) {
    return Word(kCMPDLY, v);
}
std::string FormatUnit_CMPOD(int v) {
    return Word(kCMPOD, v);
}
std::string FormatUnit_LMTLMT(int v) {
    return Word(kLMTLMT, v);
}
std::string FormatUnit_LMTFLNG(int v) {
    return Word(kLMTFLNG, v);
}
std::string FormatUnit_LMTPHSLMT(int v) {
    return Word(kLMTPHSLMT, v);
}
std::string FormatUnit_LMTDLYLMT(int v) {
    return Word(kLMTDLYLMT, v);
}
std::string FormatUnit_XCTCMP(int v) {
    return Word(kXCTCMP, v);
}
std::string FormatUnit_XCTLMT(int v) {
    return Word(kXCTLMT, v);
}
std::string FormatUnit_ODAMP(int v) {
    return Word(kODAMP, v);
}
std::string FormatUnit_ODFLNGOD(int v) {
    return Word(kODFLNGOD, v);
}
std::string FormatUnit_ODPHSOD(int v) {
    return Word(kODPHSOD, v);
}
std::string FormatUnit_WAHAMPWAH(int v) {
    return Word(kWAHAMPWAH, v);
}
std::string FormatUnit_DECIAMP(int v) {
    return Word(kDECIAMP, v);
}
std::string FormatUnit_DECICMP(int v) {
    return Word(kDECICMP, v);
}
// The text does not identify the value: 0 and 1 read alike, as do 7 and 9, so a pattern cannot be
// turned back into its number.
std::string FormatUnit_RHMP(int v) {
    return Word(kRHMP, v);
}
// The list holds 32 sources, 0 to 31, from Off to Tempo.
std::string FormatUnit_TEMPO(int v) {
    return Word(kTEMPO, v);
}

}  // namespace qorvane
