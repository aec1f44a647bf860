// The refreshers read one or two sections of the CurrentOscillator and show every parameter on
// the oscillator page, in the order of each section's rows. The control of parameter p of a
// page is found with the page of oscillator 1, since one control serves both oscillators.
#include "program/oscillator_page_refreshers.h"

#include <string>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/editor_notify.h"
#include "program/program_values.h"
#include "program/section_edit_menu.h"

namespace qorvane {

namespace {

// One section of the oscillator in view, read byte by byte, shown on one page.
class SectionView {
  public:
    // The view is tied to the oscillator selected when it is built and does not follow a later
    // change of selection. It holds a reference to the section's bytes rather than its own copy,
    // so keep it as a short-lived local. The page is the descriptor page of oscillator 1,
    // whichever oscillator is read.
    SectionView(AppState& state, OscSection section, int page)
        : state_(state),
          bytes_(state.program.EditBuffer.Osc(section, state.selection.CurrentOscillator)),
          page_(page) {}

    bool Empty() const { return bytes_.empty(); }
    // Byte positions count from 1, so a section of 5 bytes reaches positions 1 to 5 and position 0
    // is out of reach.
    bool Reaches(int pos) const { return pos >= 1 && pos <= static_cast<int>(bytes_.size()); }
    int Byte(int pos) const { return GetByte(bytes_, pos); }
    int Signed(int pos) const { return SignedOfByte(Byte(pos)); }
    int Bits(int pos, int hi, int lo) const { return GetBits(bytes_, pos, hi, lo); }
    // A two-bit three-state field: 3 is -1. A 2, which no change writes, reads as 0.
    int ThreeState(int pos, int lo) const {
        // lo is the lower bit of the pair: with lo = 4 the field is bits 5 and 4.
        const int field = Bits(pos, lo + 1, lo);
        return field == 2 ? 0 : ThreeStateShown(field);
    }

    void Show(int parameter, int value, const std::string& caption) {
        NotifyUpdateCon(state_, OscillatorControlFor(state_.program.Descriptors, parameter, page_),
                        value, caption);
    }
    void Number(int parameter, int value) { Show(parameter, value, NumberCaption(value)); }
    // The byte serves twice: as the control's value and as the index of its caption in the
    // modulation source names.
    void Names(int parameter, int pos) {
        const int v = Byte(pos);
        Show(parameter, v, NameAt(state_.names.AltModSourceNames, v));
    }

  private:
    AppState& state_;
    const Bytes& bytes_;
    int page_;
};

// A section is identified by its start in the model's program layout, which differs per
// oscillator; this is the number handed to TakeSectionKey.
int SectionStart(const AppState& state, OscSection section) {
    return state.model.ProgramSections.Osc(state.selection.CurrentOscillator, section).start;
}

// Steps 1 and 2 of every refresher: an empty section shows nothing and keeps the old key.
bool Begin(AppState& state, const SectionView& view, OscSection section) {
    if (view.Empty()) return false;
    TakeSectionKey(state, SectionStart(state, section));
    return true;
}

size_t Ix(int i) {
    return static_cast<size_t>(i);
}

// Works without Begin, so the section key stays with the amp or filter section whose refresher
// called it. Those callers return early when their own section is empty, and then the key track is
// not shown either.
void ShowKeyTrack(AppState& state, OscSection section, int page) {
    SectionView k(state, section, page);
    if (k.Empty()) return;
    k.Show(0, k.Byte(1), FormatNoteName(k.Byte(1)));
    k.Number(1, k.Signed(2));
    k.Show(2, k.Byte(3), FormatNoteName(k.Byte(3)));
    k.Number(3, k.Signed(4));
}

void ShowAmpSections(AppState& state) {
    SectionView a(state, OscSection::Amp, 11);
    if (!Begin(state, a, OscSection::Amp)) return;
    a.Number(0, a.Byte(1));
    a.Number(1, a.Signed(2));
    a.Names(2, 3);
    // In this section parameter p sits in byte p + 1, because positions count from 1 and
    // parameters from 0.
    for (int p = 3; p <= 5; ++p) a.Number(p, a.Signed(p + 1));
    a.Names(6, 7);
    a.Number(7, a.Signed(8));
    a.Names(8, 9);
    a.Number(9, a.Signed(10));
    ShowKeyTrack(state, OscSection::AmpKeyTrack, 13);
}

void ShowAmpEgSection(AppState& state) {
    SectionView e(state, OscSection::AmpEG, 12);
    if (!Begin(state, e, OscSection::AmpEG)) return;
    for (int p = 0; p <= 7; ++p) e.Number(p, e.Byte(p + 1));
    const size_t o = Ix(state.selection.CurrentOscillator);
    for (int p = 14; p <= 24; ++p) {
        // Eleven three-state switches are packed four to a byte, two bits each, from byte 15 on.
        // Parameter 19 is the sixth: 5 / 4 = 1 gives byte 16, and 2 * (5 % 4) = 2 gives bits 3 and
        // 2. The last, parameter 24, ends in bits 5 and 4 of byte 17.
        const int pos = 15 + (p - 14) / 4;
        const int shown = e.ThreeState(pos, 2 * ((p - 14) % 4));
        // The state is stored per parameter and oscillator as well as shown, since a later click
        // works out its next state from the stored one.
        state.program.AmpEgSwitchStates[Ix(p)][o] = shown;
        e.Show(p, shown, "");
    }
    e.Names(8, 9);
    e.Number(9, e.Signed(10));
    e.Names(10, 11);
    e.Number(11, e.Signed(12));
    e.Names(12, 13);
    e.Number(13, e.Signed(14));
}

void ShowFilterSections(AppState& state) {
    SectionView f(state, OscSection::Filter, 6);
    if (!Begin(state, f, OscSection::Filter)) return;
    f.Show(0, f.Byte(1), FormatFilterType(f.Byte(1)));
    f.Number(1, f.Byte(2));
    f.Number(2, f.Byte(3));
    f.Names(3, 4);
    f.Number(4, f.Signed(5));
    for (int p = 5; p <= 7; ++p) f.Names(p, p + 1);
    ShowKeyTrack(state, OscSection::FilterKeyTrack, 10);
}

void ShowFilterABSection(AppState& state, OscSection section, int page) {
    SectionView f(state, section, page);
    if (!Begin(state, f, section)) return;
    for (int p = 0; p <= 14; ++p) {
        // Parameters 2 and 4 are modulation sources and get a name as caption; the other thirteen
        // are signed numbers.
        if (p == 2 || p == 4)
            f.Names(p, p + 1);
        else
            f.Number(p, f.Signed(p + 1));
    }
}

void ShowFilterEgSection(AppState& state) {
    SectionView e(state, OscSection::FilterEG, 9);
    if (!Begin(state, e, OscSection::FilterEG)) return;
    // Levels and times alternate: the even parameters are levels, which can be negative and are
    // read signed, the odd ones are times and are read unsigned.
    for (int p = 0; p <= 8; ++p) e.Number(p, p % 2 == 0 ? e.Signed(p + 1) : e.Byte(p + 1));
    const size_t o = Ix(state.selection.CurrentOscillator);
    for (int p = 15; p <= 25; ++p) {
        // Same packing as in the amp EG, but from byte 10: parameter 25 gives 10 / 4 = 2 and so
        // byte 12, bits 5 and 4.
        const int pos = 10 + (p - 15) / 4;
        const int shown = e.ThreeState(pos, 2 * ((p - 15) % 4));
        state.program.FilterEgSwitchStates[Ix(p)][o] = shown;
        e.Show(p, shown, "");
    }
    // The switch bytes 10 to 12 lie between the envelope points and the modulation rows, so
    // parameters 9 to 14 are found in byte p + 4.
    e.Names(9, 13);
    e.Number(10, e.Signed(14));
    e.Names(11, 15);
    e.Number(12, e.Signed(16));
    e.Names(13, 17);
    e.Number(14, e.Signed(18));
}

void ShowLfoSection(AppState& state, int lfo) {
    const OscSection section = lfo == 0 ? OscSection::Lfo1 : OscSection::Lfo2;
    SectionView l(state, section, lfo == 0 ? 3 : 4);
    if (!Begin(state, l, section)) return;
    // Byte 1 also carries the switch of parameter 1 in bit 7, so only the low five bits number the
    // waveform: a byte of 133 is waveform 5 with the switch on.
    const int waveform = l.Byte(1) % 32;
    l.Show(0, waveform, NameAt(state.names.LfoWaveformNames, waveform));
    // Parameters 0 and 1 share byte 1, which is why parameter p is in byte p here and not in p +
    // 1.
    for (int p = 2; p <= 5; ++p) l.Number(p, l.Signed(p));
    l.Names(6, 7);
    l.Number(7, l.Signed(8));
    l.Names(8, 9);
    l.Number(9, l.Signed(10));
    // Byte 6 packs three parameters: bit 7 is switch 10, bits 6 to 4 the base note, bits 3 to 0
    // the times. A byte of 163 (binary 1010 0011) gives switch 1, base 2 and times 3.
    const int base = l.Bits(6, 6, 4);
    l.Show(11, base, FormatSyncBaseNote(base));
    const int times = l.Bits(6, 3, 0);
    // Only the caption is raised by one; the control keeps the stored value, so a field of 3 is
    // captioned from 4.
    l.Show(12, times, NumberCaption(times + 1));
    auto& switches = state.program.LfoSwitchStates;
    const size_t o = Ix(state.selection.CurrentOscillator);
    // The states are indexed by parameter, then LFO, then oscillator.
    switches[1][Ix(lfo)][o] = l.Bits(1, 7, 7);
    switches[10][Ix(lfo)][o] = l.Bits(6, 7, 7);
    l.Show(1, switches[1][Ix(lfo)][o], "");
    l.Show(10, switches[10][Ix(lfo)][o], "");
}

void ShowOscillatorSection(AppState& state) {
    SectionView s(state, OscSection::Oscillator, 2);
    if (!Begin(state, s, OscSection::Oscillator)) return;
    // The numbering shifts within this section: parameter 4 is in byte 4, but from parameter 9 on
    // the byte is p - 1, because parameters 7 and 8 share byte 5. Parameters 0, 1, 5 and 6 are not
    // shown here.
    s.Number(4, s.Byte(4));
    s.Number(9, s.Byte(8));
    s.Show(10, s.Byte(9), FormatDelayTime(s.Byte(9)));
    for (int p = 11; p <= 13; ++p) s.Number(p, s.Byte(p - 1));
    const size_t o = Ix(state.selection.CurrentOscillator);
    struct Switch {
        int parameter, pos, bit;
    };
    // Each entry is parameter, byte, bit: the switches occupy the top two bits of bytes 1 and 5.
    for (const Switch& w : {Switch{2, 1, 7}, Switch{3, 1, 6}, Switch{7, 5, 7}, Switch{8, 5, 6}}) {
        const int shown = s.Bits(w.pos, w.bit, w.bit);
        state.program.OscSwitchStates[Ix(w.parameter)][o] = shown;
        s.Show(w.parameter, shown, "");
    }
}

// The output section is shown without the emptiness test; a step whose byte is missing is
// skipped and the others go on.
void ShowOutputSection(AppState& state) {
    SectionView s(state, OscSection::Output, 14);
    // The key is taken even when the section is empty, unlike in the refreshers that go through
    // Begin.
    TakeSectionKey(state, SectionStart(state, OscSection::Output));
    if (s.Reaches(2)) s.Show(0, s.Signed(2), FormatPanValue(s.Signed(2)));
    if (s.Reaches(3)) s.Names(1, 3);
    // Output parameter p is in byte p + 2; byte 1 is not shown.
    for (int p = 2; p <= 4; ++p)
        if (s.Reaches(p + 2)) s.Number(p, s.Signed(p + 2));
}

void ShowPitchSection(AppState& state) {
    SectionView s(state, OscSection::Pitch, 5);
    if (!Begin(state, s, OscSection::Pitch)) return;
    s.Show(0, s.Signed(1), FormatOctaveFeet(s.Signed(1)));
    s.Number(1, s.Signed(2));
    // Tune is a 16-bit two's complement number, high byte first. Bytes 255 and 206 make 65486,
    // which is above 32767 and so becomes -50.
    int tune = s.Byte(3) * 256 + s.Byte(4);
    if (tune >= 32768) tune -= 65536;
    s.Number(2, tune);
    // Tune takes two bytes, so from here to parameter 10 the byte is p + 2.
    s.Names(3, 5);
    s.Number(4, s.Signed(6));
    s.Show(5, s.Signed(7), FormatPitchSlope(s.Signed(7)));
    s.Number(6, s.Signed(8));
    s.Names(7, 9);
    for (int p = 8; p <= 10; ++p) s.Number(p, s.Signed(p + 2));
    const size_t o = Ix(state.selection.CurrentOscillator);
    auto& switches = state.program.PitchSwitchStates;
    // Two switches share byte 13, which brings the offset back to p + 1 for parameters 13 to 16.
    switches[11][o] = s.Bits(13, 0, 0);
    switches[12][o] = s.Bits(13, 1, 1);
    s.Show(11, switches[11][o], "");
    s.Show(12, switches[12][o], "");
    s.Number(13, s.Byte(14));
    for (int p = 14; p <= 16; ++p) s.Number(p, s.Signed(p + 1));
    // Byte 18 is passed over, so parameters 17 to 22 are in byte p + 2 again.
    s.Number(17, s.Signed(19));
    s.Number(18, s.Signed(20));
    s.Names(19, 21);
    s.Number(20, s.Signed(22));
    s.Names(21, 23);
    s.Number(22, s.Signed(24));
}

}  // namespace

// The order decides which section the edit menu acts on afterwards. The sections take the key in
// turn, so pitch keeps it, or output when the pitch section is empty.
void RefreshOscillatorPage(AppState& state) {
    RefreshGuard guard(state);
    ShowAmpSections(state);
    ShowAmpEgSection(state);
    ShowFilterSections(state);
    ShowFilterABSection(state, OscSection::FilterA, 7);
    ShowFilterABSection(state, OscSection::FilterB, 8);
    ShowFilterEgSection(state);
    ShowLfoSection(state, 0);
    ShowLfoSection(state, 1);
    ShowOscillatorSection(state);
    ShowOutputSection(state);
    ShowPitchSection(state);
}

// Takes its own refresh guard, so it can be called outside a full page refresh, and leaves the amp
// EG as the section key.
void UpDatePrg_AmpEG(AppState& state) {
    RefreshGuard guard(state);
    SectionView e(state, OscSection::AmpEG, 12);
    if (!Begin(state, e, OscSection::AmpEG)) return;
    auto value = [&](int pos) {
        // A byte above 99 is read as negative, for the points and the intensities alike: 206
        // becomes -50.
        const int b = e.Byte(pos);
        return b > 99 ? b - 256 : b;
    };
    for (int p = 0; p <= 7; ++p) e.Show(p, value(p + 1), PlainNumber(value(p + 1)));
    const size_t o = Ix(state.selection.CurrentOscillator);
    for (int p = 14; p <= 24; ++p) {
        const int shown = e.ThreeState(15 + (p - 14) / 4, 2 * ((p - 14) % 4));
        state.program.AmpEgSwitchStates[Ix(p)][o] = shown;
        e.Show(p, shown, "");
    }
    // The modulation rows come in pairs, a source and its intensity: p = 8 shows the source from
    // byte 9, then parameter 9 from byte 10.
    for (int p = 8; p <= 12; p += 2) {
        e.Names(p, p + 1);
        e.Show(p + 1, value(p + 2), PlainNumber(value(p + 2)));
    }
}

}  // namespace qorvane
