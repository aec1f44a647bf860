/*
 * Maps raw parameter values to display text, with each formatter working from its arguments alone.
 * Plain word lists go through Pick, which also supplies the empty text for values outside the
 * list. The others test their special values first and then compute a number, mostly in whole
 * tenths so that the decimals are exact. Signs are handled apart from the digits wherever a
 * division toward zero would lose them.
 */
#include "core/model/value_formatters.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "core/string_false_alarms.h"

namespace qorvane {

namespace {

// The text of `value` in a list that starts at `first`; the empty text outside it.
std::string Pick(int value, int first, std::initializer_list<const char*> texts) {
    // The first text belongs to `first`, not to 0: with first = -2, the value -2 gives index 0.
    long i = static_cast<long>(value) - first;
    if (i < 0 || i >= static_cast<long>(texts.size())) return {};
    return *(texts.begin() + i);
}

std::string Num(long value) {
    return std::to_string(value);
}

}  // namespace

std::string FormatOnOff(int value) {
    return Pick(value, 0, {"OFF", "ON"});
}
std::string FormatEnableSwitch(int value) {
    return Pick(value, 0, {"DIS", "ENA"});
}
std::string FormatArpResolution(int value) {
    return Pick(value, 0, {"16T", "16", "8T", "8", "4T", "4"});
}
std::string FormatChainDirection(int value) {
    return Pick(value, 0, {"MFX 1 -> MFX 2", "MFX 2 -> MFX 1"});
}
std::string FormatTimbreStatus(int value) {
    return Pick(value, 0, {"INT", "OFF", "EXT", "EXT2"});
}
std::string FormatOscSelect(int value) {
    return Pick(value, 0, {"BOTH", "OSC1", "OSC2"});
}
std::string FormatForceOscMode(int value) {
    return Pick(value, 0, {"Prg", "Poly", "Mono", "Mono Leg"});
}
std::string FormatArpAssign(int value) {
    return Pick(value, 0, {"OFF", "A", "B"});
}
std::string FormatSwitchMode(int value) {
    return Pick(value, 0, {"TOGGLE", "MOMENT"});
}
std::string FormatVoiceAssignMode(int value) {
    return Pick(value, 0, {"POLY", "MONO"});
}
std::string FormatOscillatorMode(int value) {
    return Pick(value, 0, {"SINGLE", "DOUBLE", "DRUM"});
}
std::string FormatNotePriority(int value) {
    return Pick(value, 0, {"Low", "High", "Last"});
}
std::string FormatFilterType(int value) {
    return Pick(value, 0, {"LPF+RESO", "LPF+HPF"});
}
std::string FormatOctaveMotion(int value) {
    return Pick(value, 0, {"UP", "DOWN", "BOTH", "PARALLEL"});
}
std::string FormatArpPatternType(int value) {
    return Pick(value, 0, {"AS PLAYED", "FILL", "RUNNING UP", "UP+DOWN"});
}
std::string FormatFixedNoteMode(int value) {
    return Pick(value, 0, {"AS PLAYED", "ALL TONES"});
}
std::string FormatPolarity(int value) {
    return Pick(value, 0, {"+", "-"});
}
std::string FormatPrePostMidi(int value) {
    return Pick(value, 0, {"preMIDI", "postMIDI"});
}

std::string FormatScaleKey(int value) {
    return Pick(value, 0, {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
}

// The remainder picks the key and the quotient the octave: 127 is 10 x 12 + 7, so "G" and 10 - 1 =
// 9.
std::string FormatNoteName(int value) {
    long v = value;
    if (v < 0) {
        // Only C has a name below note 0; the octave counts as the division rounds, toward zero.
        if (v % 12 != 0) return {};
        // -12 gives -1 - 1 = -2, so "C-2".
        return "C" + Num(v / 12 - 1);
    }
    // The remainder is within 0..11 here, so a key name is always found.
    return FormatScaleKey(static_cast<int>(v % 12)) + Num(v / 12 - 1);
}

std::string FormatOctaveFeet(int value) {
    return Pick(value, -2, {"32'", "16'", "8'", "4'"});
}

std::string FormatSyncBaseNote(int value) {
    return Pick(value, 0, {"16", "8T", "8", "4T", "4", "2T", "2", "1"});
}

// The sign is written separately because -5 / 10 is 0 and would drop it: -5 has magnitude 5 and
// reads "-0.5".
std::string FormatPitchSlope(int value) {
    long v = value;
    long magnitude = v < 0 ? -v : v;
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (v < 0 ? "-" : "") + Num(magnitude / 10) + "." + Num(magnitude % 10);
    QORVANE_STRING_FALSE_ALARMS_ON
}

std::string FormatSemitoneValue(int value) {
    // This test must come first: as an ordinary stored byte, 231 would read -25, one below the -24
    // that 232 stands for.
    if (value == 231) return "PRG";
    if (value > 24) return Num(static_cast<long>(value) - 256);
    return Num(value);
}

// Channels are stored from 0 and shown from 1, so 0 reads " Channel 1". The leading blank is part
// of the text.
std::string FormatControlChannel(int value) {
    if (value == 16) return " Global Channel";
    return " Channel " + Num(static_cast<long>(value) + 1);
}

std::string FormatEqGain(int value) {
    // Half decibels with one decimal: the tenths are 0 or 5.
    const long half = value;
    // Half a decibel is five tenths: -12 gives -60 and "-6.0 dB ", and -1 gives -5 and "-0.5 dB ".
    const long tenths = half * 5;
    const std::string sign = tenths < 0 ? "-" : "";
    const long magnitude = tenths < 0 ? -tenths : tenths;
    return sign + Num(magnitude / 10) + "." + Num(magnitude % 10) + " dB ";
}

std::string FormatEqFrequency(int band, int value) {
    static constexpr int Step[] = {20, 100, 100};
    static constexpr int Base[] = {20, 300, 500};
    // The band indexes both arrays below, so it is checked before they are read.
    if (band < 0 || band > 2) return "";
    return Num(static_cast<long>(value) * Step[band] + Base[band]) + " Hz ";
}

std::string FormatEqQ(int value) {
    const long tenths = 5L + value;
    const long whole = tenths / 10;
    const long fraction = tenths % 10;
    // Whole values show no decimal: 5 gives 10 tenths and "1", while 8 gives 13 tenths and "1.3".
    if (fraction == 0) return Num(whole);
    QORVANE_STRING_FALSE_ALARMS_OFF
    return (tenths < 0 ? "-" : "") + Num(whole < 0 ? -whole : whole) + "." +
           Num(fraction < 0 ? -fraction : fraction);
    QORVANE_STRING_FALSE_ALARMS_ON
}

std::string FormatMidiChannel(int value) {
    if (value == 16) return "G";
    return Num(static_cast<long>(value) + 1);
}

std::string FormatPortamentoTime(int value) {
    if (value == 0) return "OFF";
    if (value == 255) return "PRG";
    return Num(value);
}

// Raw 5..15 stand for uneven steps and need their own texts; 6 and 7 read "8" and "10", so the
// number shown is not the raw value there. Other values show as they are.
std::string FormatKeySlope(int value) {
    switch (value) {
        case 5:
            return "0.5 Oct";
        case 6:
            return "8";
        case 7:
            return "10";
        case 8:
            return "1 Oct";
        case 9:
            return "1.5 Oct";
        case 10:
            return "2 Oct";
        case 11:
            return "2.5 Oct";
        case 12:
            return "3 Oct";
        case 13:
            return "4 Oct";
        case 14:
            return "5 Oct";
        case 15:
            return "6 Oct";
        default:
            return Num(value);
    }
}

// The left side counts down toward the centre and the right side up from it: 1 is "L63", 63 is
// "L1", 65 is "R1" and 127 is "R63".
std::string FormatPanValue(int value) {
    if (value == 0) return "RND";
    if (value >= 1 && value <= 63) return "L" + Num(64 - value);
    if (value == 64) return "CNT";
    QORVANE_STRING_FALSE_ALARMS_OFF
    return "R" + Num(static_cast<long>(value) - 64);
    QORVANE_STRING_FALSE_ALARMS_ON
}

std::string FormatArpVelocity(int value) {
    if (value == 128) return "KEY";
    if (value == 129) return "STEP";
    return Num(value);
}

// The two words stand without a percent sign; 50 reads "50%".
std::string FormatArpStepGate(int value) {
    if (value == 0) return "OFF";
    if (value == 101) return "LGT";
    return Num(value) + "%";
}

std::string FormatArpStepVelocity(int value) {
    if (value == 128) return "KEY";
    return Num(value);
}

std::string FormatSampleBankPrefix(int bankCode) {
    if (bankCode == 0) return " ROM:";
    if (bankCode == 1) return " RAM:";
    return " EX :";
}

// Each range subtracts its own offset: 2 is "IFX1", 6 is "IFX5", 7 is "1" and 10 is "4". What is
// left goes to Pick, where 11..13 have texts and negative values or those above 13 give the empty
// text.
std::string FormatTimbreBusSelect(int value) {
    if (value == 0) return "DKit";
    if (value == 1) return "L/R";
    if (value >= 2 && value <= 6) return "IFX" + Num(value - 1);
    if (value >= 7 && value <= 10) return Num(value - 6);
    return Pick(value, 11, {"1/2", "3/4", "OFF"});
}

// The insert effects come first in this coding and "L/R" last, so it cannot share the code of the
// other bus formatters.
std::string FormatDrumKitIfxPatch(int value) {
    if (value >= 0 && value <= 4) return "IFX" + Num(value + 1);
    if (value == 5) return "L/R";
    return {};
}

// The same order as FormatTimbreBusSelect without "DKit", so each code is one lower: "IFX1" is 1
// here and 2 there.
std::string FormatBusSelect(int value) {
    if (value == 0) return "L/R";
    if (value >= 1 && value <= 5) return "IFX" + Num(value);
    if (value >= 6 && value <= 9) return Num(value - 5);
    return Pick(value, 10, {"1/2", "3/4", "OFF"});
}

// There are no "IFX" entries here, so the single outputs follow "L/R" directly and "OFF" is 7.
std::string FormatIfxBusSelect(int value) {
    if (value == 0) return "L/R";
    if (value >= 1 && value <= 4) return Num(value);
    return Pick(value, 5, {"1/2", "3/4", "OFF"});
}

std::string FormatDelayTime(int value) {
    // Left unset because each branch below either assigns it or returns.
    long ms;
    if (value >= 0 && value <= 25) {
        ms = 2L * value;
    } else if (value >= 26 && value <= 40) {
        // This range starts again at 50: 25 and 26 both read 50mS.
        ms = 50 + 10L * (value - 26);
    } else if (value >= 41 && value <= 56) {
        // The steps widen from range to range without a gap: 40 is 190mS, 41 is 200mS, 56 is 950mS
        // and 57 is 1000mS.
        ms = 200 + 50L * (value - 41);
    } else if (value >= 57 && value <= 96) {
        ms = 1000 + 100L * (value - 57);
    } else if (value == 97) {
        return "KeyOff";
    } else {
        return {};
    }
    return Num(ms) + "mS";
}

std::string FormatMasterTune(int cents) {
    if (cents < -50 || cents > 50) return {};
    // 1200.0 keeps the division from being a whole-number one, which would give 0 for every cent
    // value. 50 cents give 440 x 2^(1/24), shown as "452.89 Hz".
    double hz = 440.0 * std::exp2(cents / 1200.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f Hz", std::round(hz * 100.0) / 100.0);
    return text;
}

}  // namespace qorvane
