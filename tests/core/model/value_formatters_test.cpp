/*
 * Checks the functions that turn a stored parameter value into the text shown for it. Most of the
 * work is done by rows of function, value and expected text that go through Check, and
 * FormatEqFrequency is called directly because it takes two arguments. The rows sit at the edges
 * where a formatter changes its rule, and just outside its range. What happens outside differs:
 * word lists give an empty text, while several number formatters go on counting.
 */
#include "core/model/value_formatters.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

// The pointer type admits only formatters with a single int argument and a std::string result.
struct Case {
    std::string (*format)(int);
    const char* name;
    int value;
    const char* text;
};
// Expands to two initializers, the function and its spelling as text, and so fills the first two
// fields of a Case. The name in a failure message thus cannot differ from the function called.
#define F(formatter) formatter, #formatter

// The rows share one source line for the comparison, so the message has to name the formatter and
// value. A failed row does not stop the ones after it.
void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.value), c.text) << c.name << "(" << c.value << ")";
}

// The value is an index from 0 into a fixed list of words. Each formatter is checked with its
// first word and with at least one value outside the list, which has to give an empty text and not
// a neighbouring word.
TEST(ValueFormatters, SwitchesAndWordLists) {
    Check({
        {F(FormatOnOff), 0, "OFF"},
        {F(FormatOnOff), 1, "ON"},
        {F(FormatOnOff), 2, ""},
        {F(FormatOnOff), -1, ""},
        {F(FormatEnableSwitch), 0, "DIS"},
        {F(FormatEnableSwitch), 1, "ENA"},
        {F(FormatEnableSwitch), 2, ""},
        {F(FormatArpResolution), 0, "16T"},
        {F(FormatArpResolution), 3, "8"},
        {F(FormatArpResolution), 5, "4"},
        {F(FormatArpResolution), 6, ""},
        {F(FormatChainDirection), 0, "MFX 1 -> MFX 2"},
        {F(FormatChainDirection), 1, "MFX 2 -> MFX 1"},
        {F(FormatChainDirection), 2, ""},
        {F(FormatTimbreStatus), 0, "INT"},
        {F(FormatTimbreStatus), 3, "EXT2"},
        {F(FormatTimbreStatus), 4, ""},
        {F(FormatOscSelect), 0, "BOTH"},
        {F(FormatOscSelect), 2, "OSC2"},
        {F(FormatOscSelect), 3, ""},
        {F(FormatForceOscMode), 0, "Prg"},
        {F(FormatForceOscMode), 3, "Mono Leg"},
        {F(FormatForceOscMode), 4, ""},
        {F(FormatArpAssign), 0, "OFF"},
        {F(FormatArpAssign), 2, "B"},
        {F(FormatArpAssign), 3, ""},
        {F(FormatSwitchMode), 0, "TOGGLE"},
        {F(FormatSwitchMode), 1, "MOMENT"},
        {F(FormatSwitchMode), 2, ""},
        {F(FormatVoiceAssignMode), 0, "POLY"},
        {F(FormatVoiceAssignMode), 1, "MONO"},
        {F(FormatVoiceAssignMode), -1, ""},
        {F(FormatOscillatorMode), 0, "SINGLE"},
        {F(FormatOscillatorMode), 2, "DRUM"},
        {F(FormatOscillatorMode), 3, ""},
        {F(FormatNotePriority), 0, "Low"},
        {F(FormatNotePriority), 2, "Last"},
        {F(FormatNotePriority), 3, ""},
        {F(FormatFilterType), 0, "LPF+RESO"},
        {F(FormatFilterType), 1, "LPF+HPF"},
        {F(FormatFilterType), 2, ""},
        {F(FormatOctaveMotion), 0, "UP"},
        {F(FormatOctaveMotion), 3, "PARALLEL"},
        {F(FormatOctaveMotion), 4, ""},
        {F(FormatArpPatternType), 0, "AS PLAYED"},
        {F(FormatArpPatternType), 3, "UP+DOWN"},
        {F(FormatArpPatternType), 4, ""},
        {F(FormatFixedNoteMode), 0, "AS PLAYED"},
        {F(FormatFixedNoteMode), 1, "ALL TONES"},
        {F(FormatFixedNoteMode), 2, ""},
        {F(FormatPolarity), 0, "+"},
        {F(FormatPolarity), 1, "-"},
        {F(FormatPolarity), 2, ""},
        {F(FormatPrePostMidi), 0, "preMIDI"},
        {F(FormatPrePostMidi), 1, "postMIDI"},
        {F(FormatPrePostMidi), 2, ""},
    });
}

// Note 60 splits into 60 / 12 - 1 = 4 and remainder 0, which gives C4. There is no upper limit at
// 127. Below zero C++ division leaves a negative remainder, so -1 and -11 name nothing, while -12
// has remainder 0 and octave -2. A pitch slope counts tenths, and -5 has to keep its sign although
// its whole part is 0.
TEST(ValueFormatters, NotesAndPitch) {
    // Semitone values are signed numbers held in a byte: 0 to 24 stand as they are, and larger
    // ones have 256 taken off, so 232 gives -24 and 25 gives -231. The value 231 would be -25 and
    // is shown as PRG instead, so it has to be tested before the subtraction.
    Check({
        {F(FormatNoteName), 0, "C-1"},
        {F(FormatNoteName), 1, "C#-1"},
        {F(FormatNoteName), 11, "B-1"},
        {F(FormatNoteName), 60, "C4"},
        {F(FormatNoteName), 69, "A4"},
        {F(FormatNoteName), 127, "G9"},
        {F(FormatNoteName), 128, "G#9"},
        {F(FormatNoteName), 132, "C10"},
        {F(FormatNoteName), -1, ""},
        {F(FormatNoteName), -11, ""},
        {F(FormatNoteName), -12, "C-2"},
        {F(FormatNoteName), -24, "C-3"},
        {F(FormatScaleKey), 0, "C"},
        {F(FormatScaleKey), 6, "F#"},
        {F(FormatScaleKey), 11, "B"},
        {F(FormatScaleKey), 12, ""},
        {F(FormatScaleKey), -1, ""},
        {F(FormatOctaveFeet), -2, "32'"},
        {F(FormatOctaveFeet), -1, "16'"},
        {F(FormatOctaveFeet), 0, "8'"},
        {F(FormatOctaveFeet), 1, "4'"},
        {F(FormatOctaveFeet), -3, ""},
        {F(FormatOctaveFeet), 2, ""},
        {F(FormatSyncBaseNote), 0, "16"},
        {F(FormatSyncBaseNote), 1, "8T"},
        {F(FormatSyncBaseNote), 2, "8"},
        {F(FormatSyncBaseNote), 5, "2T"},
        {F(FormatSyncBaseNote), 6, "2"},
        {F(FormatSyncBaseNote), 7, "1"},
        {F(FormatSyncBaseNote), 8, ""},
        {F(FormatPitchSlope), 0, "0.0"},
        {F(FormatPitchSlope), 10, "1.0"},
        {F(FormatPitchSlope), 20, "2.0"},
        {F(FormatPitchSlope), 15, "1.5"},
        {F(FormatPitchSlope), -5, "-0.5"},
        {F(FormatPitchSlope), -10, "-1.0"},
        {F(FormatPitchSlope), -32768, "-3276.8"},
        {F(FormatSemitoneValue), 0, "0"},
        {F(FormatSemitoneValue), 24, "24"},
        {F(FormatSemitoneValue), 25, "-231"},
        {F(FormatSemitoneValue), 230, "-26"},
        {F(FormatSemitoneValue), 231, "PRG"},
        {F(FormatSemitoneValue), 232, "-24"},
        {F(FormatSemitoneValue), 255, "-1"},
    });
}

// Gain counts half decibels, so 36 gives 18.0, and its text ends in a blank. Q starts at 0.5 and
// rises by 0.1: 8 gives 1.3. Whole Q values are shown without decimals, unlike whole gains.
TEST(ValueFormatters, MasterEq) {
    Check({
        {F(FormatEqGain), -12, "-6.0 dB "},
        {F(FormatEqGain), -1, "-0.5 dB "},
        {F(FormatEqGain), 0, "0.0 dB "},
        {F(FormatEqGain), 36, "18.0 dB "},
        {F(FormatEqGain), -128, "-64.0 dB "},
        {F(FormatEqQ), 0, "0.5"},
        {F(FormatEqQ), 5, "1"},
        {F(FormatEqQ), 8, "1.3"},
        {F(FormatEqQ), 95, "10"},
    });
    // The first argument selects one of three ranges, counted from 0, and another number gives an
    // empty text. Both values of range 0 fit steps of 20 Hz: 20 + 49 * 20 = 1000.
    EXPECT_EQ(FormatEqFrequency(0, 0), "20 Hz ");
    EXPECT_EQ(FormatEqFrequency(0, 49), "1000 Hz ");
    EXPECT_EQ(FormatEqFrequency(1, 97), "10000 Hz ");
    EXPECT_EQ(FormatEqFrequency(2, 195), "20000 Hz ");
    EXPECT_EQ(FormatEqFrequency(3, 1), "");
}

// Special values have to be tested before the general rule, which has no range check of its own
// here: channel 16 is the global one, yet 17 gives Channel 18 again. Pan counts from the centre at
// 64, so 1 gives 64 - 1 = L63 and 65 gives R1, with 0 kept for RND. Key slope values 5 to 15 come
// from a list, and the numbers around them are shown as they are. The sample bank prefixes all
// have five characters.
TEST(ValueFormatters, ChannelsAndNumbersWithWords) {
    Check({
        {F(FormatControlChannel), 0, " Channel 1"},
        {F(FormatControlChannel), 15, " Channel 16"},
        {F(FormatControlChannel), 16, " Global Channel"},
        {F(FormatControlChannel), 17, " Channel 18"},
        {F(FormatMidiChannel), 0, "1"},
        {F(FormatMidiChannel), 15, "16"},
        {F(FormatMidiChannel), 16, "G"},
        {F(FormatPortamentoTime), 0, "OFF"},
        {F(FormatPortamentoTime), 1, "1"},
        {F(FormatPortamentoTime), 254, "254"},
        {F(FormatPortamentoTime), 255, "PRG"},
        {F(FormatKeySlope), 0, "0"},
        {F(FormatKeySlope), 4, "4"},
        {F(FormatKeySlope), 5, "0.5 Oct"},
        {F(FormatKeySlope), 6, "8"},
        {F(FormatKeySlope), 7, "10"},
        {F(FormatKeySlope), 8, "1 Oct"},
        {F(FormatKeySlope), 9, "1.5 Oct"},
        {F(FormatKeySlope), 10, "2 Oct"},
        {F(FormatKeySlope), 11, "2.5 Oct"},
        {F(FormatKeySlope), 12, "3 Oct"},
        {F(FormatKeySlope), 13, "4 Oct"},
        {F(FormatKeySlope), 14, "5 Oct"},
        {F(FormatKeySlope), 15, "6 Oct"},
        {F(FormatKeySlope), 16, "16"},
        {F(FormatPanValue), 0, "RND"},
        {F(FormatPanValue), 1, "L63"},
        {F(FormatPanValue), 63, "L1"},
        {F(FormatPanValue), 64, "CNT"},
        {F(FormatPanValue), 65, "R1"},
        {F(FormatPanValue), 127, "R63"},
        {F(FormatPanValue), 128, "R64"},
        {F(FormatPanValue), -1, "R-65"},
        {F(FormatArpVelocity), 1, "1"},
        {F(FormatArpVelocity), 127, "127"},
        {F(FormatArpVelocity), 128, "KEY"},
        {F(FormatArpVelocity), 129, "STEP"},
        {F(FormatArpVelocity), 130, "130"},
        {F(FormatArpStepGate), 0, "OFF"},
        {F(FormatArpStepGate), 1, "1%"},
        {F(FormatArpStepGate), 100, "100%"},
        {F(FormatArpStepGate), 101, "LGT"},
        {F(FormatArpStepGate), 102, "102%"},
        {F(FormatArpStepVelocity), 1, "1"},
        {F(FormatArpStepVelocity), 127, "127"},
        {F(FormatArpStepVelocity), 128, "KEY"},
        {F(FormatSampleBankPrefix), 0, " ROM:"},
        {F(FormatSampleBankPrefix), 1, " RAM:"},
        {F(FormatSampleBankPrefix), 9, " EX :"},
        {F(FormatSampleBankPrefix), 127, " EX :"},
        {F(FormatSampleBankPrefix), -1, " EX :"},
    });
}

// The same number means different buses in the four formatters: 5 is IFX4 for a timbre, IFX5 in
// the general list, 1/2 behind an insert effect and L/R in a drum kit patch. The timbre list is
// the general one moved up by one for DKit. The list behind an insert effect leaves out the five
// IFX entries, so OFF moves from 12 to 7.
TEST(ValueFormatters, Buses) {
    Check({
        {F(FormatTimbreBusSelect), 0, "DKit"}, {F(FormatTimbreBusSelect), 1, "L/R"},
        {F(FormatTimbreBusSelect), 2, "IFX1"}, {F(FormatTimbreBusSelect), 6, "IFX5"},
        {F(FormatTimbreBusSelect), 7, "1"},    {F(FormatTimbreBusSelect), 10, "4"},
        {F(FormatTimbreBusSelect), 11, "1/2"}, {F(FormatTimbreBusSelect), 12, "3/4"},
        {F(FormatTimbreBusSelect), 13, "OFF"}, {F(FormatTimbreBusSelect), 14, ""},
        {F(FormatTimbreBusSelect), -1, ""},    {F(FormatDrumKitIfxPatch), 0, "IFX1"},
        {F(FormatDrumKitIfxPatch), 4, "IFX5"}, {F(FormatDrumKitIfxPatch), 5, "L/R"},
        {F(FormatDrumKitIfxPatch), 6, ""},     {F(FormatDrumKitIfxPatch), -1, ""},
        {F(FormatBusSelect), 0, "L/R"},        {F(FormatBusSelect), 1, "IFX1"},
        {F(FormatBusSelect), 5, "IFX5"},       {F(FormatBusSelect), 6, "1"},
        {F(FormatBusSelect), 9, "4"},          {F(FormatBusSelect), 10, "1/2"},
        {F(FormatBusSelect), 11, "3/4"},       {F(FormatBusSelect), 12, "OFF"},
        {F(FormatBusSelect), 13, ""},          {F(FormatBusSelect), -1, ""},
        {F(FormatIfxBusSelect), 0, "L/R"},     {F(FormatIfxBusSelect), 1, "1"},
        {F(FormatIfxBusSelect), 4, "4"},       {F(FormatIfxBusSelect), 5, "1/2"},
        {F(FormatIfxBusSelect), 6, "3/4"},     {F(FormatIfxBusSelect), 7, "OFF"},
        {F(FormatIfxBusSelect), 8, ""},        {F(FormatIfxBusSelect), -1, ""},
    });
}

// Delay steps widen with the value: 2 mS up to 25, then 10 mS from 26, 50 mS from 41 and 100 mS
// from 57. Both 25 and 26 give 50mS, since 26 starts the next range: 50 + 14 * 10 = 190 for 40.
// Tuning is 440 * 2^(value / 1200) for -50 to 50. The two values near a half need double
// precision, because floats of that size lie about 0.00003 apart.
TEST(ValueFormatters, TimesAndTuning) {
    Check({
        {F(FormatDelayTime), 0, "0mS"},
        {F(FormatDelayTime), 1, "2mS"},
        {F(FormatDelayTime), 25, "50mS"},
        {F(FormatDelayTime), 26, "50mS"},
        {F(FormatDelayTime), 27, "60mS"},
        {F(FormatDelayTime), 40, "190mS"},
        {F(FormatDelayTime), 41, "200mS"},
        {F(FormatDelayTime), 56, "950mS"},
        {F(FormatDelayTime), 57, "1000mS"},
        {F(FormatDelayTime), 96, "4900mS"},
        {F(FormatDelayTime), 97, "KeyOff"},
        {F(FormatDelayTime), 98, ""},
        {F(FormatDelayTime), -1, ""},
        {F(FormatMasterTune), -50, "427.47 Hz"},
        {F(FormatMasterTune), -2, "439.49 Hz"},
        {F(FormatMasterTune), -1, "439.75 Hz"},
        {F(FormatMasterTune), 0, "440.00 Hz"},
        {F(FormatMasterTune), 1, "440.25 Hz"},
        {F(FormatMasterTune), 2, "440.51 Hz"},
        {F(FormatMasterTune), 50, "452.89 Hz"},
        // Near a half hundredth: 434.695007 and 450.805002 round up.
        {F(FormatMasterTune), -21, "434.70 Hz"},
        {F(FormatMasterTune), 42, "450.81 Hz"},
        {F(FormatMasterTune), 51, ""},
        {F(FormatMasterTune), -51, ""},
    });
}

}  // namespace
}  // namespace qorvane
