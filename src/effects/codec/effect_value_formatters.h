#pragma once
// The display texts of effect parameter values. Every effect parameter row names a unit code, a
// short case-sensitive key (" %" and " c" begin with a blank) that chooses how its raw value
// reads: a number with a unit, a point on a scale of straight segments, or one word of a list.
// A code without a formatter reads " ?". All formatters are pure; values are the signed raw
// values of the rows, and a value outside a formatter's segments gives the empty text where the
// formatter says so. Texts are UTF-8 (the degree mark is U+00BA, "º", as the instrument's own
// character set has it, not the degree sign).
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

// The text of `value` under `unit_code`; " ?" for a code that has no formatter.
std::string FormatEffectValue(std::string_view unit_code, int value);

// Whether `unit_code` is one of the keys that FormatEffectValue knows.
bool HasEffectValueFormatter(std::string_view unit_code);

// Every key that FormatEffectValue knows, in the order it compares them.
std::vector<std::string_view> EffectUnitCodes();

// Wet/dry rows of the "-Wet~Wet" format: a signed balance from -100 to 100.
std::string FormatSignedDryWet(int v);
// Bits 0-1 of the chain byte of the master effect section.
std::string FormatChainOutput(int v);

// One formatter per key, named after it. The keys "N", "*2", "*4", "+1", "dB", "1/2dB", "mS",
// " c" and " %" are plain number texts and have no formatter of their own.
std::string FormatUnit_OFFON(int v);
std::string FormatUnit_VPKEY(int v);

// Numbers on fixed points or segments.
std::string FormatUnit_GAINADJ(int v);
std::string FormatUnit_GAINADJa(int v);
std::string FormatUnit_MIDI_240(int v);
std::string FormatUnit_Auto2700ms(int v);
std::string FormatUnit_MS2000(int v);
std::string FormatUnit_TIMES10(int v);
std::string FormatUnit_LFOP(int v);
std::string FormatUnit_LFOPhase(int v);
std::string FormatUnit_LFOPh4(int v);
std::string FormatUnit_LFOPh2(int v);
std::string FormatUnit_KHZ20_1(int v);
std::string FormatUnit_RATIO(int v);
std::string FormatUnit_QQQQQ(int v);
std::string FormatUnit_SidePEQCut(int v);
std::string FormatUnit_HZ1080(int v);
std::string FormatUnit_HZ8080(int v);
std::string FormatUnit_KHZ1_48(int v);
std::string FormatUnit_KHZ_4848(int v);
std::string FormatUnit_500msec(int v);
std::string FormatUnit_msec680(int v);
std::string FormatUnit_sec010(int v);
std::string FormatUnit_PerCent05(int v);
std::string FormatUnit_Stop200(int v);
std::string FormatUnit_MS050(int v);
std::string FormatUnit_KHZ300_10(int v);
std::string FormatUnit_KHZ3001000(int v);
std::string FormatUnit_KHZ500_20(int v);
std::string FormatUnit_KHZ50020(int v);
std::string FormatUnit_KHZ30010(int v);
std::string FormatUnit_KZH50_10(int v);
std::string FormatUnit_kHz50500(int v);
std::string FormatUnit_KHZ012(int v);
std::string FormatUnit_AMT_12_12Hz(int v);
std::string FormatUnit_AMT_20_20Hz(int v);
std::string FormatUnit_AMT_30_30Hz(int v);
std::string FormatUnit_AMT_50_50Hz(int v);
std::string FormatUnit_Hz_0220(int v);
std::string FormatUnit_HZ0213(int v);
std::string FormatUnit_HZ0550(int v);
std::string FormatUnit_HZ_20__20(int v);
std::string FormatUnit_dec0510(int v);
std::string FormatUnit_msec0050(int v);
std::string FormatUnit_1000_mS(int v);
std::string FormatUnit_0570_mS(int v);
std::string FormatUnit_msec__680(int v);
std::string FormatUnit_msec0680(int v);

// Balances: two shares, or the name of an end of the range.
std::string FormatUnit_DRYWET(int v);
std::string FormatUnit_DryWet32(int v);
std::string FormatUnit_WtoW(int v);
std::string FormatUnit_PANH(int v);
std::string FormatUnit_HRBAL(int v);
std::string FormatUnit_Bottom_Top(int v);
std::string FormatUnit_CARVOC(int v);
std::string FormatUnit_PAN6(int v);

// Word lists: one text per value from 0.
std::string FormatUnit_NUD(int v);
std::string FormatUnit_CMPF_C(int v);
std::string FormatUnit_CMPPEQ(int v);
std::string FormatUnit_TO(int v);
std::string FormatUnit_POLAR(int v);
std::string FormatUnit_NOTEFIX(int v);
std::string FormatUnit_OVERHIGAIN(int v);
std::string FormatUnit_PSH(int v);
std::string FormatUnit_PSL(int v);
std::string FormatUnit_Dmod_LFO(int v);
std::string FormatUnit_TriSin(int v);
std::string FormatUnit_StTriSin(int v);
std::string FormatUnit_EGDmod(int v);
std::string FormatUnit_StTriRan(int v);
std::string FormatUnit_DEG180(int v);
std::string FormatUnit_DmodAUTO(int v);
std::string FormatUnit_LoopShot(int v);
std::string FormatUnit_DmodInput(int v);
std::string FormatUnit_FNote(int v);
std::string FormatUnit_PrePost(int v);
std::string FormatUnit_TrianSq(int v);
std::string FormatUnit_TogglMom(int v);
std::string FormatUnit_RotStop(int v);
std::string FormatUnit_SlowFast(int v);
std::string FormatUnit_SingleMul(int v);
std::string FormatUnit_StereoCr(int v);
std::string FormatUnit_LRLR(int v);
std::string FormatUnit_LFODmod(int v);
std::string FormatUnit_PEQWAH(int v);
std::string FormatUnit_NormalWI(int v);
std::string FormatUnit_OverdriveHy(int v);
std::string FormatUnit_RECOffRECOn(int v);
std::string FormatUnit_OffRESET(int v);
std::string FormatUnit_AMPSYM(int v);
std::string FormatUnit_AutoLFO(int v);
std::string FormatUnit_StepTri_Ran(int v);
std::string FormatUnit_SPRPM(int v);
std::string FormatUnit_ManDmod(int v);
std::string FormatUnit_AlwaysFade(int v);
std::string FormatUnit_NoneFB(int v);
std::string FormatUnit_Slow_Fast(int v);
std::string FormatUnit_LMIXR(int v);
std::string FormatUnit_DMODLR(int v);
std::string FormatUnit_NCP(int v);
std::string FormatUnit_SharpRev(int v);
std::string FormatUnit_AlwaysOnOff(int v);
std::string FormatUnit_AtoO(int v);
std::string FormatUnit_TrianDn(int v);
std::string FormatUnit_OffGate2(int v);
std::string FormatUnit_PTPT(int v);
std::string FormatUnit_SyncBaseNote(int v);
std::string FormatUnit_StepBaseNote(int v);
std::string FormatUnit_WIDEHIGH(int v);
std::string FormatUnit_RES3(int v);
std::string FormatUnit_RES4(int v);
std::string FormatUnit_RES5(int v);
std::string FormatUnit_RES6(int v);
std::string FormatUnit_CMPAMP(int v);
std::string FormatUnit_CMPPHS(int v);
std::string FormatUnit_CMPDLY(int v);
std::string FormatUnit_CMPOD(int v);
std::string FormatUnit_LMTLMT(int v);
std::string FormatUnit_LMTFLNG(int v);
std::string FormatUnit_LMTPHSLMT(int v);
std::string FormatUnit_LMTDLYLMT(int v);
std::string FormatUnit_XCTCMP(int v);
std::string FormatUnit_XCTLMT(int v);
std::string FormatUnit_ODAMP(int v);
std::string FormatUnit_ODFLNGOD(int v);
std::string FormatUnit_ODPHSOD(int v);
std::string FormatUnit_WAHAMPWAH(int v);
std::string FormatUnit_DECIAMP(int v);
std::string FormatUnit_DECICMP(int v);
// Rhythm patterns and modulation sources.
std::string FormatUnit_RHMP(int v);
std::string FormatUnit_TEMPO(int v);

}  // namespace qorvane
