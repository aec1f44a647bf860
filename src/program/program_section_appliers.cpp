// The section appliers: one per section kind, serving both oscillators. The fields of the
// oscillator sections are rows of the section field table; the common and pitch EG sections,
// whose rows also say which window control shows them, keep their tables here.
#include "program/program_section_appliers.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"
#include "program/program_values.h"
#include "program/section_fields.h"

namespace qorvane {

namespace {

using Val = FieldValue;
using CaptionFn = FieldCaption;
using Row = SectionField;

// Name lookup for the modulation source fields, also used for the source rows of the pitch EG and
// the Output Mix window.
std::string Names(const AppState& s, int v) {
    return NameAt(s.names.AltModSourceNames, v);
}
std::string ScaleTypes(const AppState& s, int v) {
    return NameAt(s.names.ScaleTypeNames, v);
}
std::string SwitchAssigns(const AppState& s, int v) {
    return NameAt(s.names.SwitchAssignNames, v % 64);
}
std::string KnobAssigns(const AppState& s, int v) {
    // Parameters 20 and 21 use a whole byte, so the remainder keeps the lookup within 0..127: a
    // stored 130 shows the name of entry 2.
    return NameAt(s.names.KnobAssignNames, v % 128);
}
// Zero has a word of its own; other intensities show as numbers.
std::string RandomIntensity(const AppState&, int v) {
    return v == 0 ? "NORM" : PlainNumber(v);
}
// Adapts a formatter that takes only a value to the (state, value) shape of a table caption. The
// formatter is a template argument, so each use is an ordinary function that a constexpr row can
// hold.
template <std::string (*F)(int)>
std::string Fmt(const AppState&, int v) {
    return F(v);
}

// Linear search that returns the first match, so the tables need not be sorted by parameter. The
// result points into the table itself and stays valid as long as the table does.
template <typename R>
const R* Find(std::span<const R> rows, int parameter) {
    for (const R& r : rows)
        if (r.parameter == parameter) return &r;
    return nullptr;
}

// Byte positions count from 1: a 12-byte section reaches 1 to 12, and position 0 is refused.
bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

// Writes one field from (hi, lo) by its convention and gives back the value it now shows.
int WriteField(Bytes& section, int byte, int hiBit, int loBit, Val val, int hi, int lo) {
    switch (val) {
        // Plain fields take lo alone. As in the other cases, the value is read back after the
        // write, so the screen shows what the record holds and not what was sent.
        case Val::Plain:
            SetBits(section, byte, hiBit, loBit, lo);
            return GetBits(section, byte, hiBit, loBit);
        // A signed value fills the whole byte; the row's bit range is not used here.
        case Val::Signed:
            SetByte(section, byte, SignedStored(hi, lo));
            return SignedOfByte(GetByte(section, byte));
        case Val::ThreeState:
            SetBits(section, byte, hiBit, loBit, ThreeStateStored(hi, lo));
            return ThreeStateShown(GetBits(section, byte, hiBit, loBit));
    }
    return 0;
}

int WriteRow(Bytes& section, const Row& r, int hi, int lo) {
    return WriteField(section, r.byte, r.hiBit, r.loBit, r.value, hi, lo);
}

// The cast turns a negative number into a huge index, so oscillator and parameter numbers have to
// be checked before they come here.
size_t Ix(int i) {
    return static_cast<size_t>(i);
}

// Step 3 of every oscillator applier: only the oscillator on show moves a page control.
bool OnShow(const AppState& state, int oscillator) {
    // This limits the display only. The appliers write the record for either oscillator, whichever
    // one is on show.
    return oscillator == state.selection.CurrentOscillator;
}

void ShowOnPage(AppState& state, int oscillator, int page, int parameter, int shown,
                const std::string& caption) {
    if (!OnShow(state, oscillator)) return;
    // The same parameter number occurs on several pages, so the control is looked up by parameter
    // and page together.
    NotifyUpdateCon(state, OscillatorControlFor(state.program.Descriptors, parameter, page), shown,
                    caption);
}

// The row of `parameter`, when it is listed and the section reaches its byte.
const Row* RowIn(const Bytes& section, std::span<const Row> rows, int parameter) {
    const Row* r = Find(rows, parameter);
    return r && Reaches(section, r->byte) ? r : nullptr;
}

// The common frame of the simple oscillator sections: write the row, show it on the page.
// Returns the row applied (null when the parameter is not listed or cannot be written).
const Row* ApplyRow(AppState& state, Bytes& section, std::span<const Row> rows, int oscillator,
                    int page, int parameter, int hi, int lo, int& shown) {
    // On a null return `shown` is left as it was, so callers test the pointer before using the
    // value.
    const Row* r = RowIn(section, rows, parameter);
    if (!r) return nullptr;
    shown = WriteRow(section, *r, hi, lo);
    ShowOnPage(state, oscillator, page, parameter, shown, r->caption(state, shown));
    return r;
}

// Checked before the section lookup and the arrays indexed by oscillator, which have entries for 0
// and 1.
bool IsOscillator(int o) {
    return o == 0 || o == 1;
}

// A section of an oscillator that only writes its rows and shows them on the page.
void ApplyPlainSection(AppState& state, OscSection section, std::span<const Row> rows, int osc,
                       int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    int shown = 0;
    ApplyRow(state, state.program.EditBuffer.Osc(section, osc), rows, osc, page, parameter, hi, lo,
             shown);
}

// The envelope sections, after their row is written: the graph keeps parameters 0 to G - 1 of
// either oscillator (the levels, the even ones, as value - 99); the three-state switches are
// kept for the oscillator on show only.
template <size_t G, size_t S>
void ShowEnvelopeRow(AppState& state, int osc, int page, const Row& r, int parameter, int shown,
                     std::array<int, G>& graph, std::array<std::array<int, 2>, S>& switches) {
    // Level 99 is graph point 0 and level 0 is -99, while a time of 30 in an odd parameter stays
    // 30. The caller passes the graph of the right oscillator, so this update does not depend on
    // which one is on show.
    if (parameter < static_cast<int>(G))
        graph[Ix(parameter)] = parameter % 2 == 0 ? shown - 99 : shown;
    // Indexed by parameter number, so S must be larger than the highest three-state parameter in
    // the section's rows.
    if (r.value == Val::ThreeState && OnShow(state, osc)) switches[Ix(parameter)][Ix(osc)] = shown;
    ShowOnPage(state, osc, page, parameter, shown, r.caption(state, shown));
}

// --- Common section ------------------------------------------------------------------------

struct CommonRow {
    int parameter;
    // Position in the section, counted from 1. The bit range that follows is inclusive, with 7 as
    // the highest bit.
    int byte;
    int hiBit;
    int loBit;
    CaptionFn caption;  // ComP caption; null for a switch image
    bool slider;        // ComV follows
    int pictureSet;     // ComS picture set; 0 for a value text
};

// Several rows share a byte, so their bit ranges must not overlap: byte 1 alone holds parameters 1
// to 6. Rows 18 and 19 stop at bit 6 because bit 7 of bytes 9 and 10 holds the realtime controls
// setting; a wider range would overwrite it. Parameters 22 and 25 are left out since their value
// is split over those two bits.
constexpr CommonRow kCommonRows[] = {
    {1, 1, 1, 0, nullptr, false, 0},
    {2, 1, 2, 2, Fmt<FormatVoiceAssignMode>, true, 0},
    {3, 1, 3, 3, nullptr, false, PicturesLegato},
    {4, 1, 5, 4, Fmt<FormatNotePriority>, true, 0},
    {5, 1, 6, 6, nullptr, false, PicturesWindowSwitch},
    {6, 1, 7, 7, nullptr, false, PicturesWindowSwitch},
    {7, 2, 6, 0, Fmt<FormatBusSelect>, true, 0},
    {8, 2, 7, 7, nullptr, false, PicturesInsertSwitch},
    {9, 4, 7, 0, ScaleTypes, false, 0},
    {10, 5, 7, 0, Fmt<FormatScaleKey>, true, 0},
    {11, 6, 7, 0, RandomIntensity, true, 0},
    {12, 7, 5, 0, SwitchAssigns, false, 0},
    {13, 8, 5, 0, SwitchAssigns, false, 0},
    {14, 7, 7, 7, nullptr, false, PicturesMasterSwitch},
    {15, 8, 7, 7, nullptr, false, PicturesMasterSwitch},
    {16, 7, 6, 6, Fmt<FormatSwitchMode>, true, 0},
    {17, 8, 6, 6, Fmt<FormatSwitchMode>, true, 0},
    {18, 9, 6, 0, KnobAssigns, false, 0},
    {19, 10, 6, 0, KnobAssigns, false, 0},
    {20, 11, 7, 0, KnobAssigns, false, 0},
    {21, 12, 7, 0, KnobAssigns, false, 0},
};

// The realtime controls setting A..C is held as bit 7 of byte 9 plus twice bit 7 of byte 10,
// where the Common window reads it; it arrives as parameter 25 (from the Common window) or 22.
void ApplyRealtimeControls(AppState& state, Bytes& common, int lo) {
    // Reaching byte 10 implies byte 9, so the two halves are written together or not at all.
    if (!Reaches(common, 10)) return;
    // Value 2 clears the bit in byte 9 and sets the one in byte 10; it reads back as 0 + 2 * 1 = 2
    // and shows "C".
    const int v = lo & 3;
    SetBits(common, 9, 7, 7, v & 1);
    SetBits(common, 10, 7, 7, v >> 1);
    const int shown = GetBits(common, 9, 7, 7) + 2 * GetBits(common, 10, 7, 7);
    // The window control is number 25 even when the change arrived as parameter 22.
    NotifyCaption(state, EditorView::ProgramCommonWindow, "ComP", 25,
                  std::string(1, static_cast<char>('A' + shown)));
    NotifyValue(state, EditorView::ProgramCommonWindow, "ComV", 25, shown);
}

// --- Pitch EG section ----------------------------------------------------------------------

struct PitchEgRow {
    int parameter;
    int byte;
    int hiBit;
    int loBit;
    Val val;
    // The graph index is kept apart from the parameter number, so a row can leave the graph out
    // with -1.
    int graphPoint;           // PitchEgGraphPoints entry; -1 for none
    bool level;               // the graph holds value - 99
    std::string_view slider;  // "TPh", "TPs", or empty
    bool names;               // TPv shows the modulation source name
};

// Rows follow the byte order of the section, not the parameter order: parameters 6 and 7 sit in
// bytes 11 and 12, after 8 to 11. The three-state switches are packed two bits each, four in byte
// 13 and two in byte 14.
constexpr PitchEgRow kPitchEgRows[] = {
    {0, 1, 7, 0, Val::Signed, 0, true, "TPh", false},
    {1, 2, 7, 0, Val::Plain, 1, false, "TPs", false},
    {2, 3, 7, 0, Val::Signed, 2, true, "TPh", false},
    {3, 4, 7, 0, Val::Plain, 3, false, "TPs", false},
    {4, 5, 7, 0, Val::Plain, 4, false, "TPs", false},
    {5, 6, 7, 0, Val::Signed, 5, true, "TPh", false},
    {8, 7, 7, 0, Val::Plain, -1, false, "", true},
    {9, 8, 7, 0, Val::Signed, -1, false, "TPs", false},
    {10, 9, 7, 0, Val::Plain, -1, false, "", true},
    {11, 10, 7, 0, Val::Signed, -1, false, "TPs", false},
    {6, 11, 7, 0, Val::Plain, -1, false, "", true},
    {7, 12, 7, 0, Val::Signed, -1, false, "TPs", false},
    {14, 13, 1, 0, Val::ThreeState, -1, false, "", false},
    {15, 13, 3, 2, Val::ThreeState, -1, false, "", false},
    {16, 13, 5, 4, Val::ThreeState, -1, false, "", false},
    {17, 13, 7, 6, Val::ThreeState, -1, false, "", false},
    {12, 14, 1, 0, Val::ThreeState, -1, false, "", false},
    {13, 14, 3, 2, Val::ThreeState, -1, false, "", false},
};

}  // namespace

void ApplyProgramCommonChange(AppState& state, int parameter, int hi, int lo) {
    (void)hi;  // every common value is plain
    Bytes& common = state.program.EditBuffer[SlotCommon];
    const CommonRow* r = Find(std::span<const CommonRow>(kCommonRows), parameter);
    int shown = 0;
    // A missing row is remembered instead of returning at once, because the Output Mix notice and
    // the realtime controls below must still run without one.
    const bool written = r && Reaches(common, r->byte);
    if (written) {
        SetBits(common, r->byte, r->hiBit, r->loBit, lo);
        shown = GetBits(common, r->byte, r->hiBit, r->loBit);
        // The panel gets the mode as read back from the record, and gets it before the Output Mix
        // window is told to switch.
        if (parameter == 1) ProgramEditorControl(state).PROGRAMMODE(shown);
    }
    // The Output Mix window follows the oscillator mode after every common change.
    NotifyView(state, EditorView::OutputMixWindow, ViewOperation::SwitchMode);
    // These two numbers have no row, so this test has to stand before the `written` test, which
    // would drop them.
    if (parameter == 22 || parameter == 25) return ApplyRealtimeControls(state, common, lo);
    if (!written) return;

    constexpr EditorView w = EditorView::ProgramCommonWindow;
    // Switch images end here: their rows have a null caption, which must not be called.
    if (r->pictureSet != 0) {
        state.program.CommonSwitchStates[Ix(parameter)] = shown;
        NotifyPicture(state, w, "ComS", parameter, r->pictureSet, shown);
        return;
    }
    // Parameter 1 stops here, having neither picture nor caption; the panel and the Output Mix
    // window have already been told.
    if (!r->caption) return;
    NotifyCaption(state, w, "ComP", parameter, r->caption(state, shown));
    if (r->slider) NotifyValue(state, w, "ComV", parameter, shown);
}

// The pitch EG is a single section of the program, so there is no oscillator to check or to
// compare with the one on show.
void ApplyPitchEgChange(AppState& state, int parameter, int hi, int lo) {
    ProgramEditing& p = state.program;
    Bytes& peg = p.EditBuffer[SlotPitchEg];
    const PitchEgRow* r = Find(std::span<const PitchEgRow>(kPitchEgRows), parameter);
    if (!r || !Reaches(peg, r->byte)) return;
    const int shown = WriteField(peg, r->byte, r->hiBit, r->loBit, r->val, hi, lo);
    // The graph point is stored before the redraw at the end, which would otherwise be asked for
    // with the old point still in place.
    if (r->graphPoint >= 0) p.PitchEgGraphPoints[Ix(r->graphPoint)] = r->level ? shown - 99 : shown;

    constexpr EditorView w = EditorView::PitchEgWindow;
    // Three-state rows show a picture and have no text or slider, so they leave before the
    // caption.
    if (r->val == Val::ThreeState) {
        p.PitchEgSwitchStates[Ix(parameter)] = shown;
        NotifyPicture(state, w, "ComS", parameter, PicturesThreeState, shown);
        return;
    }
    NotifyCaption(state, w, "TPv", parameter, r->names ? Names(state, shown) : PlainNumber(shown));
    // Rows that show a source name have an empty slider name and get the caption alone.
    if (!r->slider.empty()) NotifyValue(state, w, r->slider, parameter, shown);
    if (r->graphPoint >= 0) NotifyView(state, w, ViewOperation::PEGenvelope);
}

// The high multisample uses bytes 1 to 4 and parameters 0 to 4, the low one bytes 5 to 8 and
// parameters 5 to 9. Both have the same layout: switches with the upper number bits, lower number
// byte, bank, level. Fields of this section are written here directly and not through a row table.
void ApplyOscillatorChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    ProgramEditing& p = state.program;
    Bytes& s = p.EditBuffer.Osc(OscSection::Oscillator, osc);
    ProgramEditorControl panel(state);
    const size_t o = Ix(osc);

    switch (parameter) {
        case 0:
        case 5: {  // multisample bank
            const int which = parameter == 0 ? 0 : 1;
            const int pos = parameter == 0 ? 3 : 7;
            if (!Reaches(s, pos)) return;
            SetByte(s, pos, lo);
            // The bank goes into the state before the panel call, since that call passes only the
            // oscillator and the number.
            p.OscBankSelect[Ix(which)][o] = GetByte(s, pos);
            const int number = p.OscMultisampleNumbers[Ix(which)][o];
            which == 0 ? panel.oVoiceH(osc, number) : panel.oVoiceL(osc, number);
            return;
        }
        case 1:
        case 6: {  // multisample number: n div 256 in bits 0-5 beside the two switches
            const int pos = parameter == 1 ? 1 : 5;
            // Both bytes are checked first, so a short section never ends up with half a number.
            if (!Reaches(s, pos + 1)) return;
            // Fourteen bits are kept, so n / 256 is at most 63 and fits bits 0-5. Number 1000 is
            // stored as 3 and 232, and the switches in bits 6 and 7 stay as they are.
            const int n = PairValue(hi, lo) & 0x3FFF;
            SetBits(s, pos, 5, 0, n / 256);
            SetByte(s, pos + 1, n % 256);
            parameter == 1 ? panel.oVoiceH(osc, n) : panel.oVoiceL(osc, n);
            return;
        }
        case 2:
        case 3:
        case 7:
        case 8: {  // start offset (bit 7) and reverse (bit 6)
            const int pos = parameter < 5 ? 1 : 5;
            // Parameters 2 and 7 are the start offsets, 3 and 8 the reverse switches. Only the one
            // bit is written, because the rest of the byte belongs to the multisample number.
            const int bit = parameter == 2 || parameter == 7 ? 7 : 6;
            if (!Reaches(s, pos)) return;
            SetBits(s, pos, bit, bit, lo);
            const int shown = GetBits(s, pos, bit, bit);
            // The switch state is refreshed for the oscillator on show only, while the record
            // above has changed for either.
            if (OnShow(state, osc)) p.OscSwitchStates[Ix(parameter)][o] = shown;
            ShowOnPage(state, osc, page, parameter, shown, NumberCaption(shown));
            return;
        }
        case 4:
        case 9: {  // levels
            const int pos = parameter == 4 ? 4 : 8;
            if (!Reaches(s, pos)) return;
            SetByte(s, pos, lo);
            const int shown = GetByte(s, pos);
            parameter == 4 ? panel.oLevelH(osc, shown) : panel.oLevelL(osc, shown);
            constexpr EditorView mix = EditorView::OutputMixWindow;
            // The Output Mix window has columns for both oscillators, so it is told whichever one
            // is on show; the page call below makes its own check.
            NotifyCaption(state, mix, osc == 0 ? "L0P" : "L1P", parameter, PlainNumber(shown));
            NotifyValue(state, mix, osc == 0 ? "L0V" : "L1V", parameter, shown);
            ShowOnPage(state, osc, page, parameter, shown, NumberCaption(shown));
            return;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            // Parameters 10 to 13 lie in bytes 9 to 12. They differ only in the caption, where 10
            // is shown as a delay time.
            const int pos = parameter - 1;
            if (!Reaches(s, pos)) return;
            SetByte(s, pos, lo);
            const int shown = GetByte(s, pos);
            ShowOnPage(state, osc, page, parameter, shown,
                       parameter == 10 ? FormatDelayTime(shown) : NumberCaption(shown));
            return;
        }
        default:
            return;
    }
}

// Both LFOs use the same rows; `lfo` only selects the section and the middle index of the switch
// states.
void ApplyLfoChange(AppState& state, int osc, int lfo, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc) || (lfo != 0 && lfo != 1)) return;
    Bytes& s = state.program.EditBuffer.Osc(lfo == 0 ? OscSection::Lfo1 : OscSection::Lfo2, osc);
    int shown = 0;
    if (!ApplyRow(state, s, SectionFields("lfo"), osc, page, parameter, hi, lo, shown)) return;
    // Parameters 1 and 10 are the ones whose state is also kept for drawing, and only after a
    // successful write.
    if ((parameter == 1 || parameter == 10) && OnShow(state, osc))
        state.program.LfoSwitchStates[Ix(parameter)][Ix(lfo)][Ix(osc)] = shown;
}

void ApplyPitchChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    ProgramEditing& p = state.program;
    Bytes& s = p.EditBuffer.Osc(OscSection::Pitch, osc);
    // Tune is handled ahead of the row table because it spans two bytes, which a row cannot
    // describe.
    if (parameter == 2) {
        // Tune, -1200..1200, as 16-bit two's complement: high byte in 3, low byte in 4.
        if (!Reaches(s, 4)) return;
        const int v = PairValue(hi, lo) & 0x3FFF;
        // A hi above 64 marks a negative value. Adding 192 sets the top two bits, which extends
        // the sign from 14 to 16 bits: v = 16284 gives bytes 255 and 156, and shows as 16284 -
        // 16384 = -100. A tune of 1200 gives 4 and 176.
        const int high = hi <= 64 ? v / 256 : v / 256 + 192;
        SetByte(s, 3, high);
        SetByte(s, 4, v % 256);
        const int shown = hi > 64 ? v - 16384 : v;
        ShowOnPage(state, osc, page, parameter, shown, NumberCaption(shown));
        return;
    }
    int shown = 0;
    if (!ApplyRow(state, s, SectionFields("pitch"), osc, page, parameter, hi, lo, shown)) return;
    // The drum audition follows parameter 0 of the first oscillator, even while the second is on
    // show.
    if (parameter == 0 && osc == 0) p.DrumAuditionOctave = shown;
    if ((parameter == 11 || parameter == 12) && OnShow(state, osc))
        p.PitchSwitchStates[Ix(parameter)][Ix(osc)] = shown;
}

void ApplyFilterChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    ApplyPlainSection(state, OscSection::Filter, SectionFields("filter"), osc, page, parameter, hi,
                      lo);
}

void ApplyFilterABChange(AppState& state, int osc, int filter, int page, int parameter, int hi,
                         int lo) {
    // Without this test, any number other than 0 would be written to filter B.
    if (filter != 0 && filter != 1) return;
    ApplyPlainSection(state, filter == 0 ? OscSection::FilterA : OscSection::FilterB,
                      SectionFields("filter_ab"), osc, page, parameter, hi, lo);
}

void ApplyFilterEgChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    ProgramEditing& p = state.program;
    Bytes& s = p.EditBuffer.Osc(OscSection::FilterEG, osc);
    // The row is looked up and written separately instead of through ApplyRow, because
    // ShowEnvelopeRow also updates the page and would show the value twice.
    const Row* r = RowIn(s, SectionFields("filter_eg"), parameter);
    if (!r) return;
    ShowEnvelopeRow(state, osc, page, *r, parameter, WriteRow(s, *r, hi, lo),
                    p.FilterEgGraphPoints[Ix(osc)], p.FilterEgSwitchStates);
}

// The filter and amp key tracks share one row table and differ only in the section written, so a
// change to the "key_track" rows affects both.
void ApplyFilterKeyTrackChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    ApplyPlainSection(state, OscSection::FilterKeyTrack, SectionFields("key_track"), osc, page,
                      parameter, hi, lo);
}

void ApplyAmpChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    Bytes& s = state.program.EditBuffer.Osc(OscSection::Amp, osc);
    int shown = 0;
    if (!ApplyRow(state, s, SectionFields("amp"), osc, page, parameter, hi, lo, shown)) return;
    // Parameter 0 goes on to the panel's volume and the Output Mix window, for either oscillator;
    // the others end with the page.
    if (parameter != 0) return;
    ProgramEditorControl(state).oVolume(osc, shown);
    constexpr EditorView mix = EditorView::OutputMixWindow;
    NotifyCaption(state, mix, osc == 0 ? "LaP" : "LbP", 0, PlainNumber(shown));
    NotifyValue(state, mix, osc == 0 ? "LaV" : "LbV", 0, shown);
}

void ApplyAmpEgChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    ProgramEditing& p = state.program;
    Bytes& s = p.EditBuffer.Osc(OscSection::AmpEG, osc);
    const Row* r = RowIn(s, SectionFields("amp_eg"), parameter);
    if (!r) return;
    int shown = 0;
    // Parameters 0, 2, 4 and 6 bypass the row's own convention. A lo of 120 with hi 0 is stored as
    // 99, and any hi above 0 is stored as 0. The remaining parameters are written as their row
    // says.
    if (parameter <= 6 && parameter % 2 == 0) {
        // Amp EG levels are 0..99; nothing outside reaches the record.
        shown = hi > 0 ? 0 : std::min(lo, 99);
        SetByte(s, r->byte, shown);
    } else {
        shown = WriteRow(s, *r, hi, lo);
    }
    ShowEnvelopeRow(state, osc, page, *r, parameter, shown, p.AmpEgGraphPoints[Ix(osc)],
                    p.AmpEgSwitchStates);
}

void ApplyAmpKeyTrackChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    ApplyPlainSection(state, OscSection::AmpKeyTrack, SectionFields("key_track"), osc, page,
                      parameter, hi, lo);
}

void ApplyOutputChange(AppState& state, int osc, int page, int parameter, int hi, int lo) {
    if (!IsOscillator(osc)) return;
    Bytes& s = state.program.EditBuffer.Osc(OscSection::Output, osc);
    int shown = 0;
    const Row* r = ApplyRow(state, s, SectionFields("output"), osc, page, parameter, hi, lo, shown);
    // Unlisted parameters and short sections leave here, so the default case below sees only
    // parameters that were really written.
    if (!r) return;
    if (parameter == 0) ProgramEditorControl(state).oPan(osc, shown);

    // The Output Mix window: oscillator 1 in the TP columns, oscillator 2 in the TB columns.
    constexpr EditorView mix = EditorView::OutputMixWindow;
    const char* text = osc == 0 ? "TPv" : "TBv";
    switch (parameter) {
        case 0:
            NotifyCaption(state, mix, text, 0, FormatPanValue(shown));
            NotifyValue(state, mix, osc == 0 ? "TPs" : "TBs", 0, shown);
            break;
        case 1:
            // A modulation source is shown by name and has no slider to move.
            NotifyCaption(state, mix, text, 1, Names(state, shown));
            break;
        case 2:
            NotifyCaption(state, mix, text, 2, PlainNumber(shown));
            NotifyValue(state, mix, osc == 0 ? "TPs" : "TBs", 2, shown);
            break;
        default:
            // The remaining rows use the TPh or TBh sliders, where pan and parameter 2 use TPs or
            // TBs; the slider is picked by its parameter number.
            NotifyCaption(state, mix, text, parameter, PlainNumber(shown));
            NotifyValue(state, mix, osc == 0 ? "TPh" : "TBh", parameter, shown);
            break;
    }
}

}  // namespace qorvane
