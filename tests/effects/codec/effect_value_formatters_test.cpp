/*
 * Pins the texts that the value formatters return for raw parameter values. One table of cases
 * serves two tests: the first sends each case through the lookup by unit code, the second compares
 * the codes in the table with the registered ones, so a formatter cannot be added without a case.
 * Further tests call the wet/dry and chain output functions directly, check the answer for unknown
 * codes, and walk the loaded descriptor rows to see that the codes they name can be shown. The
 * tests share only constant data and can run in any order.
 */
#include "effects/codec/effect_value_formatters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/codec/effect_descriptors.h"

namespace qorvane {
namespace {

// One expectation: the text that a value must give under a unit code. The table test looks the
// formatter up by unit; the signed wet/dry test further down reuses the struct for a function that
// it calls directly, and there unit is not read.
struct Case {
    // Must equal the registered key character for character. Blanks belong to it, as in " c" and "
    // %", and codes that look alike can be different formatters: "msec0680" steps by 5 mS from 50
    // up, reaching "145 mS" at 69, and by 10 mS from 70, while "msec__680" keeps the 5 mS step up
    // to 100.
    const char* unit;
    // The signed number before scaling, not what is shown: "1/2dB" turns -30 into "-15.0 dB". Many
    // codes change their step along the way. "0570_mS" counts single milliseconds up to 50, then 5
    // per step, so 99 gives 50 + 49 * 5 = 295, and from 100 on 10 per step, so 127 gives 300 + 27
    // * 10 = 570. Cases on both sides of a joint catch a segment that starts one value early or
    // late.
    int value;
    // Compared exactly, so spacing and capitals count: "Auto2700ms" writes "1mS" where "mS" writes
    // "0 mS", and the degree sign must come out as the same bytes. An empty text means that the
    // formatter is known but has nothing for this value. Not every code gives up that way:
    // "KHZ300_10" shows 64 as the plain number "64", and "NOTEFIX" still reads "FIXED" at 5.
    const char* text;
};

// Per unit code: the ends of the range its rows offer, the joints of its segments, and the
// first value past the end where the formatter gives up.
// clang-format off
const Case kCases[] = {
    // Plain numbers.
    {"N", -100, "-100"}, {"N", 0, "0"}, {"N", 100, "100"},
    {"*2", -50, "-100"}, {"*2", 50, "100"},
    {"*4", 0, "0"}, {"*4", 25, "100"},
    {"+1", 0, "1"}, {"+1", 31, "32"},
    {"dB", -18, "-18 dB"}, {"dB", 18, "18 dB"},
    {"1/2dB", -30, "-15.0 dB"}, {"1/2dB", -28, "-14.0 dB"}, {"1/2dB", -1, "-0.5 dB"},
    {"1/2dB", 0, "0.0 dB"}, {"1/2dB", 36, "18.0 dB"},
    {"mS", 0, "0 mS"}, {"mS", 200, "200 mS"},
    {" c", -50, "-50 cent"}, {" c", 50, "50 cent"},
    {" %", 0, "0 %"}, {" %", 100, "100 %"},
    {"OFFON", 0, "OFF"}, {"OFFON", 1, "ON"}, {"OFFON", 2, ""},
    {"VPKEY", 0, "C-1"}, {"VPKEY", 60, "C4"}, {"VPKEY", 107, "B7"}, {"VPKEY", 127, "G9"},
    {"VPKEY", 128, "G#9"}, {"VPKEY", -12, "C-2"}, {"VPKEY", -1, ""},

    // Numbers on fixed points and segments.
    {"GAINADJ", -39, "INF"}, {"GAINADJ", -38, "-38 dB"}, {"GAINADJ", 24, "24 dB"},
    {"GAINADJa", -32, "INF"}, {"GAINADJa", -31, "-38 dB"}, {"GAINADJa", 31, "24 dB"},
    {"MIDI_240", 39, "MIDI"}, {"MIDI_240", 40, "40 bpm"}, {"MIDI_240", 240, "240 bpm"},
    {"Auto2700ms", 0, "AUTO"}, {"Auto2700ms", 1, "1mS"}, {"Auto2700ms", 2700, "2700mS"},
    {"MS2000", 0, "0 mS"}, {"MS2000", 200, "2000 mS"},
    {"TIMES10", -5, "-50 c"}, {"TIMES10", 5, "50 c"},
    {"LFOP", -9, "-180º"}, {"LFOP", 0, "0º"}, {"LFOP", 9, "180º"},
    {"LFOPhase", -18, "-180º"}, {"LFOPhase", 0, "0º"}, {"LFOPhase", 18, "+180º"},
    {"LFOPh4", -4, "-180º"}, {"LFOPh4", 0, "0º"}, {"LFOPh4", 1, "+45º"},
    {"LFOPh4", 4, "+180º"},
    {"LFOPh2", -2, "-180º"}, {"LFOPh2", 0, "0º"}, {"LFOPh2", 2, "+180º"},
    {"KHZ20_1", 0, "20 Hz"}, {"KHZ20_1", 48, "980 Hz"}, {"KHZ20_1", 49, "1.00 kHz"},
    {"RATIO", 0, "1:1"}, {"RATIO", 3, "1.3:1"}, {"RATIO", 89, "9.9:1"}, {"RATIO", 90, "10:1"},
    {"RATIO", 130, "50:1"}, {"RATIO", 131, "INF:1"}, {"RATIO", 132, ""},
    {"QQQQQ", 0, "0.5"}, {"QQQQQ", 5, "1"}, {"QQQQQ", 95, "10"},
    {"SidePEQCut", 1, "20 Hz"}, {"SidePEQCut", 49, "980 Hz"}, {"SidePEQCut", 50, "1 kHz"},
    {"SidePEQCut", 51, "1.05 kHz"}, {"SidePEQCut", 130, "5 kHz"},
    {"SidePEQCut", 200, "12 kHz"}, {"SidePEQCut", 201, ""},
    {"HZ1080", 20, "10.0 Hz"}, {"HZ1080", 21, "10.5 Hz"}, {"HZ1080", 160, "80.0 Hz"},
    {"HZ8080", -80, "-80.0 Hz"}, {"HZ8080", 80, "80.0 Hz"},
    {"KHZ1_48", 10, "1.0 KHz"}, {"KHZ1_48", 480, "48.0 KHz"},
    {"KHZ_4848", -240, "-48.0 KHz"}, {"KHZ_4848", 0, "0"}, {"KHZ_4848", 1, "0.2 KHz"},
    {"KHZ_4848", 240, "48.0 KHz"},
    {"500msec", 0, "0.0 mS"}, {"500msec", 5000, "500.0 mS"},
    {"msec680", 0, "0.0 mS"}, {"msec680", 1200, "120.0 mS"}, {"msec680", 6800, "680.0 mS"},
    {"sec010", 1, "0.1 Sec"}, {"sec010", 100, "10.0 Sec"},
    {"PerCent05", -250, "-2.50 %"}, {"PerCent05", -5, "-0.05 %"}, {"PerCent05", 250, "2.50 %"},
    {"Stop200", 49, "ST0P"}, {"Stop200", 50, "0.50"}, {"Stop200", 200, "2.00"},
    {"MS050", 0, "0.0 mS"}, {"MS050", 99, "9.9 mS"}, {"MS050", 100, "10.00 mS"},
    {"MS050", 140, "50.00 mS"},
    {"KHZ300_10", 1, "300 Hz"}, {"KHZ300_10", 7, "900 Hz"}, {"KHZ300_10", 8, "1.0 kHz"},
    {"KHZ300_10", 27, "2.9 kHz"}, {"KHZ300_10", 28, "3.0 kHz"}, {"KHZ300_10", 63, "10.0 kHz"},
    {"KHZ300_10", 64, "64"}, {"KHZ300_10", -1, "-1"},
    {"KHZ3001000", 1, "300 Hz"}, {"KHZ3001000", 8, "1.00 kHz"},
    {"KHZ3001000", 27, "2.90 kHz"}, {"KHZ3001000", 28, "3.00 kHz"},
    {"KHZ3001000", 63, "10.00 kHz"}, {"KHZ3001000", 101, ""},
    {"KHZ500_20", 0, "500 Hz"}, {"KHZ500_20", 4, "900 Hz"}, {"KHZ500_20", 5, "1.0 kHz"},
    {"KHZ500_20", 24, "4.8 kHz"}, {"KHZ500_20", 25, "5.0 kHz"}, {"KHZ500_20", 55, "20.0 kHz"},
    {"KHZ500_20", 63, "24.0 kHz"},
    {"KHZ50020", 0, "500 Hz"}, {"KHZ50020", 4, "900 Hz"}, {"KHZ50020", 5, "1.0 kHz"},
    {"KHZ50020", 195, "20.0 kHz"},
    {"KHZ30010", 0, "300 Hz"}, {"KHZ30010", 6, "900 Hz"}, {"KHZ30010", 7, "1.0 kHz"},
    {"KHZ30010", 97, "10.0 kHz"},
    {"KZH50_10", 0, "50 Hz"}, {"KZH50_10", 18, "950 Hz"}, {"KZH50_10", 19, "1.00 kHz"},
    {"KZH50_10", 198, "9.95 kHz"}, {"KZH50_10", 199, "10.0 kHz"},
    {"kHz50500", 0, "50 Hz"}, {"kHz50500", 18, "950 Hz"}, {"kHz50500", 19, "1.00 kHz"},
    {"kHz50500", 59, "5.00 kHz"}, {"kHz50500", 101, ""},
    {"KHZ012", 0, "0 Hz"}, {"KHZ012", 19, "19 Hz"}, {"KHZ012", 20, "20 Hz"},
    {"KHZ012", 117, "990 Hz"}, {"KHZ012", 118, "1.00 kHz"}, {"KHZ012", 228, "12.00 kHz"},
    {"KHZ012", 251, ""},
    {"AMT_12_12Hz", -114, "-12.00 kHz"}, {"AMT_12_12Hz", -59, "-1.00 kHz"},
    {"AMT_12_12Hz", -58, "-980 Hz"}, {"AMT_12_12Hz", -11, "-40 Hz"},
    {"AMT_12_12Hz", -10, "-20 Hz"}, {"AMT_12_12Hz", 9, "18 Hz"}, {"AMT_12_12Hz", 10, "20 Hz"},
    {"AMT_12_12Hz", 58, "980 Hz"}, {"AMT_12_12Hz", 59, "1.00 kHz"},
    {"AMT_12_12Hz", 114, "12.00 kHz"},
    {"AMT_20_20Hz", -115, "-20.00 Hz"}, {"AMT_20_20Hz", -106, "-11.00 Hz"},
    {"AMT_20_20Hz", -105, "-10.00 Hz"}, {"AMT_20_20Hz", -80, "-5.00 Hz"},
    {"AMT_20_20Hz", -50, "-2.00 Hz"}, {"AMT_20_20Hz", -1, "-0.04 Hz"},
    {"AMT_20_20Hz", 0, "0.00 Hz"}, {"AMT_20_20Hz", 1, "0.04 Hz"},
    {"AMT_20_20Hz", 49, "1.96 Hz"}, {"AMT_20_20Hz", 50, "2.00 Hz"},
    {"AMT_20_20Hz", 80, "5.00 Hz"}, {"AMT_20_20Hz", 104, "9.80 Hz"},
    {"AMT_20_20Hz", 105, "10.00 Hz"}, {"AMT_20_20Hz", 115, "20.00 Hz"},
    {"AMT_20_20Hz", 116, ""}, {"AMT_20_20Hz", -116, ""},
    {"AMT_30_30Hz", -125, "-30.00 Hz"}, {"AMT_30_30Hz", -50, "-2.00 Hz"},
    {"AMT_30_30Hz", 116, "21.00 Hz"}, {"AMT_30_30Hz", 125, "30.00 Hz"},
    {"AMT_30_30Hz", 126, ""},
    {"AMT_50_50Hz", -100, "-50.00 Hz"}, {"AMT_50_50Hz", -86, "-22.00 Hz"},
    {"AMT_50_50Hz", -85, "-20.00 Hz"}, {"AMT_50_50Hz", -76, "-11.00 Hz"},
    {"AMT_50_50Hz", -75, "-10.00 Hz"}, {"AMT_50_50Hz", -51, "-5.20 Hz"},
    {"AMT_50_50Hz", -50, "-5.00 Hz"}, {"AMT_50_50Hz", 0, "0.00 Hz"},
    {"AMT_50_50Hz", 1, "0.10 Hz"}, {"AMT_50_50Hz", 49, "4.90 Hz"},
    {"AMT_50_50Hz", 50, "5.00 Hz"}, {"AMT_50_50Hz", 74, "9.80 Hz"},
    {"AMT_50_50Hz", 75, "10.00 Hz"}, {"AMT_50_50Hz", 84, "19.00 Hz"},
    {"AMT_50_50Hz", 85, "20.00 Hz"}, {"AMT_50_50Hz", 100, "50.00 Hz"},
    {"AMT_50_50Hz", 101, ""},
    {"Hz_0220", 1, "0.02 Hz"}, {"Hz_0220", 99, "1.98 Hz"}, {"Hz_0220", 100, "2.00 Hz"},
    {"Hz_0220", 159, "4.95 Hz"}, {"Hz_0220", 160, "5.00 Hz"}, {"Hz_0220", 209, "9.90 Hz"},
    {"Hz_0220", 210, "10.00 Hz"}, {"Hz_0220", 230, "20.00 Hz"}, {"Hz_0220", 250, "30.00 Hz"},
    {"Hz_0220", 301, ""},
    {"HZ0213", 1, "0.02 Hz"}, {"HZ0213", 39, "0.78 Hz"}, {"HZ0213", 40, "0.80 Hz"},
    {"HZ0213", 51, "1.90 Hz"}, {"HZ0213", 52, "2.00 Hz"}, {"HZ0213", 63, "13.00 Hz"},
    {"HZ0550", 1, "0.05 Hz"}, {"HZ0550", 99, "4.95 Hz"}, {"HZ0550", 100, "5.00 Hz"},
    {"HZ0550", 149, "9.90 Hz"}, {"HZ0550", 150, "10.00 Hz"}, {"HZ0550", 169, "19.50 Hz"},
    {"HZ0550", 170, "20.00 Hz"}, {"HZ0550", 200, "50.00 Hz"}, {"HZ0550", -1, ""},
    {"HZ_20__20", -115, "-250.00 Hz"}, {"HZ_20__20", 99, "-36.00 Hz"},
    {"HZ_20__20", 100, "2.00 Hz"}, {"HZ_20__20", 160, "5.00 Hz"},
    {"dec0510", 0, "0.5"}, {"dec0510", 1, "0.6"}, {"dec0510", 2, "0.8"}, {"dec0510", 3, "1.0"},
    {"dec0510", 4, "1.5"}, {"dec0510", 8, "3.5"}, {"dec0510", 9, "4.0"}, {"dec0510", 15, "10.0"},
    {"msec0050", 0, "0.0 mS"}, {"msec0050", 49, "4.9 mS"}, {"msec0050", 50, "5.0 mS"},
    {"msec0050", 74, "9.8 mS"}, {"msec0050", 75, "10.0 mS"}, {"msec0050", 115, "50.0 mS"},
    {"1000_mS", 0, "0 mS"}, {"1000_mS", 99, "99 mS"}, {"1000_mS", 100, "100 mS"},
    {"1000_mS", 190, "1000 mS"}, {"1000_mS", 222, "1320 mS"},
    {"0570_mS", 0, "0 mS"}, {"0570_mS", 49, "49 mS"}, {"0570_mS", 50, "50 mS"},
    {"0570_mS", 99, "295 mS"}, {"0570_mS", 100, "300 mS"}, {"0570_mS", 127, "570 mS"},
    {"0570_mS", 131, ""},
    {"msec__680", 0, "0 mS"}, {"msec__680", 99, "295 mS"}, {"msec__680", 100, "300 mS"},
    {"msec__680", 138, "680 mS"}, {"msec__680", 201, ""},
    {"msec0680", 0, "0 mS"}, {"msec0680", 49, "49 mS"}, {"msec0680", 50, "50 mS"},
    {"msec0680", 69, "145 mS"}, {"msec0680", 70, "150 mS"}, {"msec0680", 123, "680 mS"},
    {"msec0680", 201, ""},

    // Balances.
    {"DRYWET", 0, "DRY"}, {"DRYWET", 25, "25:75"}, {"DRYWET", 100, "WET"},
    {"DryWet32", 0, "DRY"}, {"DryWet32", 10, "80:20"}, {"DryWet32", 50, "WET"},
    {"WtoW", -50, "-WET"}, {"WtoW", -10, "-20:80"}, {"WtoW", 0, "0:100"}, {"WtoW", 49, "98:2"},
    {"WtoW", 50, "WET"},
    {"PANH", 0, "LEFT"}, {"PANH", 30, "30:70"}, {"PANH", 100, "RIGHT"},
    {"PANH", -25, "-25:75"}, {"PANH", -100, "-100:0"},
    {"HRBAL", 0, "HORN"}, {"HRBAL", 50, "50"}, {"HRBAL", 100, "ROTOR"},
    {"Bottom_Top", 0, "BOTTOM"}, {"Bottom_Top", 1, "1"}, {"Bottom_Top", 100, "TOP"},
    {"CARVOC", 0, "CARRIER"}, {"CARVOC", 99, "99"}, {"CARVOC", 100, "VOCODER"},
    {"PAN6", -6, "L6"}, {"PAN6", -1, "L1"}, {"PAN6", 0, "CNT"}, {"PAN6", 3, "3R"},
    {"PAN6", 6, "6R"},

    // Word lists: first, last, and the first value without a word.
    {"NUD", 0, "NORMAL"}, {"NUD", 1, "UP/DOWN"}, {"NUD", 2, ""},
    {"CMPF_C", 0, "CMP->FL/CH"}, {"CMPF_C", 1, "FL/CH->CMP"},
    {"CMPPEQ", 0, "CMP->PEQ"}, {"CMPPEQ", 1, "PEQ->CMP"},
    {"TO", 0, "-----"}, {"TO", 1, "OVER"},
    {"POLAR", 0, "+"}, {"POLAR", 1, "-"}, {"POLAR", -1, ""},
    {"NOTEFIX", 0, "NOTE"}, {"NOTEFIX", 1, "FIXED"}, {"NOTEFIX", 5, "FIXED"},
    {"OVERHIGAIN", 0, "OVERDRIVE"}, {"OVERHIGAIN", 1, "HI GAIN"}, {"OVERHIGAIN", 7, "HI GAIN"},
    {"PSH", 0, "PEAKING"}, {"PSH", 1, "SHELVING-LOW"},
    {"PSL", 0, "PEAKING"}, {"PSL", 1, "SHELVING-HI"},
    {"Dmod_LFO", 0, "DMOD"}, {"Dmod_LFO", 1, "LFO"},
    {"TriSin", 0, "TRIANGLE"}, {"TriSin", 1, "SINE"}, {"TriSin", 2, ""},
    {"StTriSin", 0, "STEP-TRI"}, {"StTriSin", 1, "SINE"},
    {"EGDmod", 0, "EG"}, {"EGDmod", 1, "DMOD"},
    {"StTriRan", 0, "STEP-TRI"}, {"StTriRan", 1, "RANDOM"},
    {"DEG180", 0, "0º"}, {"DEG180", 1, "180º"}, {"DEG180", 2, ""},
    {"DmodAUTO", 0, "DMOD"}, {"DmodAUTO", 1, "AUTOFADE"},
    {"LoopShot", 0, "LOOP"}, {"LoopShot", 1, "1-SHOT"},
    {"DmodInput", 0, "DMOD"}, {"DmodInput", 1, "INPUT"},
    {"FNote", 0, "FIXED"}, {"FNote", 1, "NOTE"},
    {"PrePost", 0, "PRE"}, {"PrePost", 1, "POST"},
    {"TrianSq", 0, "TRIANGLE"}, {"TrianSq", 1, "SQUARE"},
    {"TogglMom", 0, "TOGGLE"}, {"TogglMom", 1, "MOMENT"},
    {"RotStop", 0, "ROTATE"}, {"RotStop", 1, "STOP"},
    {"SlowFast", 0, "SLOW"}, {"SlowFast", 1, "FAST"},
    {"SingleMul", 0, "SINGLE"}, {"SingleMul", 1, "MULTI"},
    {"StereoCr", 0, "STEREO"}, {"StereoCr", 1, "CROSS"},
    {"LRLR", 0, "+/+"}, {"LRLR", 1, "+/-"},
    {"LFODmod", 0, "LFO"}, {"LFODmod", 1, "DMOD"},
    {"PEQWAH", 0, "PEQ->WAH"}, {"PEQWAH", 1, "WAH->PEQ"},
    {"NormalWI", 0, "NORMAL"}, {"NormalWI", 1, "WET INV"},
    {"OverdriveHy", 0, "OVERDRIVE"}, {"OverdriveHy", 1, "HYPER-GAIN"},
    {"RECOffRECOn", 0, "REC OFF"}, {"RECOffRECOn", 1, "REC ON"},
    {"OffRESET", 0, "OFF"}, {"OffRESET", 1, "RESET"},
    {"AMPSYM", 0, "SS"}, {"AMPSYM", 1, "EL84"}, {"AMPSYM", 2, "6L6"}, {"AMPSYM", 3, ""},
    {"AutoLFO", 0, "AUTO"}, {"AutoLFO", 2, "LFO"},
    {"StepTri_Ran", 0, "STEP-TRI"}, {"StepTri_Ran", 1, "STEP-SINE"},
    {"StepTri_Ran", 2, "RANDOM"},
    {"SPRPM", 0, "33 1/3 RPM"}, {"SPRPM", 2, "78 RPM"},
    {"ManDmod", 0, "MANUAL"}, {"ManDmod", 2, "DMOD"},
    {"AlwaysFade", 0, "ALWAYS ON"}, {"AlwaysFade", 2, "CROSS FADE"},
    {"NoneFB", 0, "NONE"}, {"NoneFB", 2, "FB"},
    {"Slow_Fast", 0, "SLOW"}, {"Slow_Fast", 1, "MEDIUM"}, {"Slow_Fast", 2, "FAST"},
    {"LMIXR", 0, "L/R Mix"}, {"LMIXR", 3, "L/R Ind"}, {"LMIXR", 4, ""},
    {"DMODLR", 0, "DMOD"}, {"DMODLR", 1, "L/R MIX"}, {"DMODLR", 3, "R Only"},
    {"NCP", 0, "NORMAL"}, {"NCP", 1, "CROSS FEEDBACK"}, {"NCP", 3, "CROSS PAN2"},
    {"SharpRev", 0, "SHARP"}, {"SharpRev", 3, "REVERSE"},
    {"AlwaysOnOff", 0, "ALWAYS ON"}, {"AlwaysOnOff", 2, "ON->OFF"},
    {"AlwaysOnOff", 3, "OFF->ON"},
    {"AtoO", 0, "A"}, {"AtoO", 4, "O"}, {"AtoO", 5, ""},
    {"TrianDn", 0, "TRIANGLE"}, {"TrianDn", 2, "VINTAGE"}, {"TrianDn", 4, "DOWN"},
    {"OffGate2", 0, "OFF"}, {"OffGate2", 2, "GATE1+DAMP"}, {"OffGate2", 4, "GATE2+DAMP"},
    {"PTPT", 0, "PHS-TRML"}, {"PTPT", 4, "PHS LR-TRML SPIN"}, {"PTPT", 5, "PHS LR-TRML LR"},
    {"PTPT", 6, ""},
    {"SyncBaseNote", 0, "16"}, {"SyncBaseNote", 1, "8T"}, {"SyncBaseNote", 7, "1"},
    {"SyncBaseNote", 8, ""},
    {"StepBaseNote", 0, "32"}, {"StepBaseNote", 1, "16T"}, {"StepBaseNote", 9, "1"},
    {"StepBaseNote", 10, ""},
    {"WIDEHIGH", 0, "WIDE 1"}, {"WIDEHIGH", 2, "WIDE 3"}, {"WIDEHIGH", 3, "HALF WIDE 1"},
    {"WIDEHIGH", 5, "HALF WIDE 3"}, {"WIDEHIGH", 6, "LOW"}, {"WIDEHIGH", 7, "WIDE LOW"},
    {"WIDEHIGH", 8, "MID"}, {"WIDEHIGH", 9, "WIDE Mid"}, {"WIDEHIGH", 10, "HIGH"},
    {"WIDEHIGH", 11, "WIDE HIGH"}, {"WIDEHIGH", 12, ""}, {"WIDEHIGH", -1, ""},
    {"RES3", 0, "0"}, {"RES3", 1, "1"}, {"RES3", 2, ""},
    {"RES4", 1, "1"}, {"RES5", 1, "1"}, {"RES6", 0, "0"},
    {"CMPAMP", 0, "CMP->AMP"}, {"CMPAMP", 1, "AMP->CMP"},
    {"CMPPHS", 0, "CMP->PHS"}, {"CMPPHS", 1, "PHS->CMP"},
    {"CMPDLY", 0, "CMP->DLY"}, {"CMPDLY", 1, "DLY->CMP"},
    {"CMPOD", 0, "CMP->OD"}, {"CMPOD", 1, "OD->CMP"},
    {"LMTLMT", 0, "LMT->PEQ"}, {"LMTLMT", 1, "PEQ->LMT"},
    {"LMTFLNG", 0, "LMT->FL/CH"}, {"LMTFLNG", 1, "FL/CH->LMT"},
    {"LMTPHSLMT", 0, "LMT->PSH"}, {"LMTPHSLMT", 1, "PSH->LMT"},
    {"LMTDLYLMT", 0, "LMT->DLY"}, {"LMTDLYLMT", 1, "DLY->LMT"},
    {"XCTCMP", 0, "XCT->CMP"}, {"XCTCMP", 1, "CMP->XCT"},
    {"XCTLMT", 0, "XCT->LMT"}, {"XCTLMT", 1, "LMT->XCT"},
    {"ODAMP", 0, "OD->AMP"}, {"ODAMP", 1, "AMP->OD"},
    {"ODFLNGOD", 0, "OD->FL/CH"}, {"ODFLNGOD", 1, "FL/CH->OD"},
    {"ODPHSOD", 0, "OD->PSH"}, {"ODPHSOD", 1, "PSH->OD"},
    {"WAHAMPWAH", 0, "WAH->AMP"}, {"WAHAMPWAH", 1, "AMP->WAH"},
    {"DECIAMP", 0, "DECI->AMP"}, {"DECIAMP", 1, "AMP->DECI"},
    {"DECICMP", 0, "DECI->CMP"}, {"DECICMP", 1, "CMP->DECI"}, {"DECICMP", 2, ""},

    // Rhythm patterns (some read alike) and modulation sources.
    {"RHMP", 0, "* - - -"}, {"RHMP", 1, "* - - -"}, {"RHMP", 7, "* - - *"},
    {"RHMP", 9, "* - - *"}, {"RHMP", 10, "* - * *"}, {"RHMP", 13, "* - * *"},
    {"RHMP", 16, "- . - 3"}, {"RHMP", 20, ". . . 3"}, {"RHMP", 21, ""},
    {"TEMPO", 0, "Off"}, {"TEMPO", 9, "JS+Y :#01"}, {"TEMPO", 20, "Knob M1[+] :#17"},
    {"TEMPO", 25, "Portam. SW #65"}, {"TEMPO", 31, "Tempo"}, {"TEMPO", 32, ""},
    {"TEMPO", -1, ""},
};
// clang-format on

TEST(EffectValueFormatters, EveryUnitCodeReadsItsValues) {
    // A failed case does not stop the loop, so one run lists all wrong texts. The message names
    // unit and value because the source line is the same for every case.
    for (const Case& c : kCases) {
        EXPECT_EQ(FormatEffectValue(c.unit, c.value), c.text)
            << "unit \"" << c.unit << "\" value " << c.value;
    }
}

TEST(EffectValueFormatters, TheKeyTableHoldsEveryCodeOnceAndEachIsTested) {
    // The registered keys as the formatter table lists them, with duplicates kept, which the size
    // comparison below depends on.
    std::vector<std::string_view> keys = EffectUnitCodes();
    // A fixed count, to be changed together with the table. It notices a key that vanishes along
    // with its cases, which the comparisons in both directions below would accept.
    EXPECT_EQ(keys.size(), 140u);
    // A set drops repeated keys, so equal sizes mean that no code is registered twice.
    std::set<std::string_view> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    // Views compare by content, so the many cases of one unit collapse into a single entry
    // wherever their literals are stored.
    std::set<std::string_view> tested;
    for (const Case& c : kCases) tested.insert(c.unit);
    // Each registered key needs at least one case. This finds a formatter that was added without
    // an expected text.
    for (std::string_view key : keys) EXPECT_TRUE(tested.count(key)) << "untested: " << key;
    // The reverse direction finds a case whose code is misspelled or no longer registered. With
    // the line above, the two sets must be equal.
    for (std::string_view unit : tested) EXPECT_TRUE(unique.count(unit)) << "unknown: " << unit;
}

TEST(EffectValueFormatters, ACodeWithoutFormatterReadsQuestionMark) {
    // "CMPWAH" is named by a routing row but has no texts; keys compare exactly, case and blanks
    // included.
    for (const char* unit : {"CMPWAH", "", "n", "kHz1_48", "c", "%", "DRYWET "}) {
        // An unknown code reads " ?", with a leading blank, whatever the value; that keeps it
        // apart from the empty text of a known code whose value has no entry. Most of the codes
        // here are near misses of real keys: "n" for "N", "c" for " c", "kHz1_48" for "KHZ1_48",
        // and "DRYWET " with a blank too many.
        EXPECT_EQ(FormatEffectValue(unit, 0), " ?") << unit;
        EXPECT_EQ(FormatEffectValue(unit, 1), " ?") << unit;
        // The query must agree with the formatting above, since the row test at the end relies on
        // it alone and never looks at a text.
        EXPECT_FALSE(HasEffectValueFormatter(unit)) << unit;
    }
}

// Calls the functions by name instead of by unit code, because wet/dry rows can name codes that
// are not keys of the table, such as "D~W".
TEST(EffectValueFormatters, WetDryTextsOfTheWetDryGroup) {
    // "D~W" balances read through the DRYWET formatter, sources through TEMPO.
    EXPECT_EQ(FormatUnit_DRYWET(0), "DRY");
    // The wet share stands first and the rest up to 100 second, so 1 reads "1:99". Only the two
    // ends are replaced by words.
    EXPECT_EQ(FormatUnit_DRYWET(1), "1:99");
    EXPECT_EQ(FormatUnit_DRYWET(100), "WET");
    // 0 and 31 are the first and last sources that have a text; the case table shows that 32 and
    // -1 give an empty one.
    EXPECT_EQ(FormatUnit_TEMPO(0), "Off");
    EXPECT_EQ(FormatUnit_TEMPO(31), "Tempo");

    // The sign marks only the wet share, and the dry share is taken from the magnitude: -25 gives
    // "-25:75", since 100 - 25 = 75. Zero reads "DRY", unlike "WtoW", which shows "0:100" there
    // and also counts in steps of two percent. One step beyond either end, at -101 and 101, the
    // text is empty.
    const Case signed_cases[] = {
        {"", -101, ""},    {"", -100, "-WET"}, {"", -99, "-99:1"}, {"", -25, "-25:75"},
        {"", -1, "-1:99"}, {"", 0, "DRY"},     {"", 1, "1:99"},    {"", 99, "99:1"},
        {"", 100, "WET"},  {"", 101, ""},
    };
    for (const Case& c : signed_cases) EXPECT_EQ(FormatSignedDryWet(c.value), c.text) << c.value;

    // Three outputs, 0 to 2, and an empty text from the first value past them. The capitals differ
    // from the similar words of "LMIXR" and "DMODLR", which write "L/R Mix" and "R Only", so the
    // lists cannot be swapped for one another.
    EXPECT_EQ(FormatChainOutput(0), "L/R MIX");
    EXPECT_EQ(FormatChainOutput(1), "L ONLY");
    EXPECT_EQ(FormatChainOutput(2), "R ONLY");
    EXPECT_EQ(FormatChainOutput(3), "");
}

// Every unit code that a parameter row names can be shown: wet/dry balances by one of their
// three formats, sources and amounts by the wet/dry group, everything else by a key of the table
// (apart from the one routing code that the table lacks).
TEST(EffectValueFormatters, EveryRowsUnitCodeHasAFormatter) {
    // Counts the visited rows so that the test cannot pass by visiting none: with no rows loaded,
    // the loops below would check nothing and succeed.
    size_t rows = 0;
    for (int type = 0; type <= HighestEffectTypeNumber; ++type) {
        for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(type)) {
            // Names type, label and unit code on a failure, as the expectations below print none
            // of them.
            SCOPED_TRACE(std::to_string(type) + " " + row.label + " " + row.unitCode);
            // Stands before the exceptions below, so rows that skip the lookup still count towards
            // the total.
            ++rows;
            // Sources and amounts are recognised by their label, not by their unit code, which
            // need not be a key: a "WA" row can carry "ATM", for which the table has no formatter.
            // Without this line such a row would fail the lookup below.
            if (row.label == "WS" || row.label == "WA") continue;
            // Of the three codes accepted for a balance only "N" is a key of the table, so these
            // rows must leave the loop here. A balance row with a fourth code fails, as no format
            // would be known for it.
            if (row.label == "WL") {
                EXPECT_TRUE(row.unitCode == "D~W" || row.unitCode == "-Wet~Wet" ||
                            row.unitCode == "N");
                continue;
            }
            // Named by the "Routing" row of type 63. The test of unknown codes expects " ?" for
            // it, so giving the code a formatter means changing that test, the key count and the
            // case table, and dropping this exception.
            if (row.unitCode == "CMPWAH") continue;
            // Asks only whether a formatter exists. That the row's whole range has texts is not
            // checked here; the case table covers the values it lists.
            EXPECT_TRUE(HasEffectValueFormatter(row.unitCode));
        }
    }
    // All loaded rows, the skipped ones included. That is 166 more than the 1516 counted in
    // effect_rows_data_test.cpp, which does not read types 80-89. Adding or removing a row in any
    // table changes this number.
    EXPECT_EQ(rows, 1682u);
}

}  // namespace
}  // namespace qorvane
