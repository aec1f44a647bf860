// The arpeggio section applier that the Program, Combination and Song editors share.
#include "drums_arp/arpeggio_appliers.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/value_formatters.h"
#include "core/param_values.h"

namespace qorvane {

namespace {

constexpr EditorView kArp = EditorView::ArpeggiatorWindow;

// Byte positions count from 1, so a six-byte section reaches position 6 but not 7, and an empty
// one reaches none.
bool Reaches(const Bytes& section, int pos) {
    return pos >= 1 && pos <= static_cast<int>(section.size());
}

}  // namespace

// Each case checks the length, writes the field, then reads it back and shows what was read, so
// the window displays what the section really holds after masking. Only parameters 0, 4 and 5 use
// `hi`; the others take their value from `lo` alone.
void ApplyArpeggioChange(AppState& state, const ArpeggioTarget& t, int parameter, int hi,
                         int lo) {
    // A reference to the caller's own section, so every write below changes the edit buffer
    // directly.
    Bytes& arp = t.arp;
    // The window's own controls follow only while it shows this arpeggiator.
    auto caption = [&](const char* control, int index, const std::string& text) {
        if (t.windowShowsIt) NotifyCaption(state, kArp, control, index, text);
    };
    auto value = [&](const char* control, int index, int v) {
        if (t.windowShowsIt) NotifyValue(state, kArp, control, index, v);
    };
    switch (parameter) {
        case 0: {
            // Byte 2 is required before byte 1 is touched, so a short section never ends up with
            // half a pattern number.
            if (!Reaches(arp, 2)) return;
            // Nine bits hold the pattern: byte 1 and bit 5 of byte 2.
            const int pattern = PairValue(hi, lo) % 512;
            // Pattern 300 is stored as 44 in byte 1 with bit 5 of byte 2 set, since 256 + 44 =
            // 300.
            SetByte(arp, 1, pattern % 256);
            SetBits(arp, 2, 5, 5, pattern >= 256 ? 1 : 0);
            // The hook may be unset; the labels then receive an empty name and the pattern is
            // stored all the same.
            const auto& hook = state.hooks.ArpPatternName;
            const std::string name = hook ? hook(state, pattern) : std::string();
            NotifyCaption(state, t.panel, "ParV", t.patternLabel, name);
            // The panel label and the selection follow every pattern change, whereas the two
            // notifications below depend on the window showing this arpeggiator.
            state.selection.CurrentPattern = pattern;
            caption("PtName", -1, name);
            value("PtList", -1, pattern);
            return;
        }
        case 1:
            if (!Reaches(arp, 2)) return;
            // Three bits, so "4T" and "4" (4 and 5) are kept; bit 5 above them is the pattern's.
            SetBits(arp, 2, 4, 2, lo);
            caption("ArpP", 1, FormatArpResolution(GetBits(arp, 2, 4, 2)));
            return;
        case 2: {
            if (!Reaches(arp, 2)) return;
            // Only bits 0 and 1 are replaced, which keeps the resolution and the pattern's ninth
            // bit in the same byte.
            SetBits(arp, 2, 1, 0, lo);
            const int octave = GetBits(arp, 2, 1, 0);
            caption("ArpP", 2, PlainNumber(octave + 1));
            value("ArpV", 2, octave);
            return;
        }
        case 3: {
            if (!Reaches(arp, 3)) return;
            SetByte(arp, 3, lo);
            const int gate = GetByte(arp, 3);
            caption("ArpP", 3, gate == 101 ? "STEP" : PlainNumber(gate) + "%");
            value("ArpV", 3, gate);
            return;
        }
        case 4: {
            if (!Reaches(arp, 4)) return;
            // One byte: a larger pair never reaches the neighbouring bytes.
            SetByte(arp, 4, PairValue(hi, lo) & 0xFF);
            const int velocity = GetByte(arp, 4);
            caption("ArpP", 4, FormatArpVelocity(velocity));
            value("ArpV", 4, velocity);
            return;
        }
        case 5: {
            if (!Reaches(arp, 5)) return;
            // Swing can be negative, so the pair is converted to its stored byte here and back to
            // a signed number for display.
            SetByte(arp, 5, SignedStored(hi, lo));
            const int swing = SignedOfByte(GetByte(arp, 5));
            caption("ArpP", 5, PlainNumber(swing));
            value("ArpV", 5, swing);
            return;
        }
        case 6:
        case 7:
        case 8:
        case 9: {
            if (!Reaches(arp, 6)) return;
            // Parameters 6 to 9 map to bits 0 to 3; the picture keeps the parameter number as its
            // index.
            const int bit = parameter - 6;
            SetBits(arp, 6, bit, bit, lo);
            if (t.windowShowsIt)
                NotifyPicture(state, kArp, "ArpS", parameter, PicturesInsertSwitch,
                              GetBits(arp, 6, bit, bit));
            return;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            // Parameter 10 is byte 7 and parameter 13 is byte 10, so a section cut short can still
            // accept the earlier ones.
            const int pos = parameter - 3;
            if (!Reaches(arp, pos)) return;
            SetByte(arp, pos, lo);
            const int v = GetByte(arp, pos);
            caption("ArpP", parameter, parameter <= 11 ? FormatNoteName(v) : PlainNumber(v));
            value("ArpV", parameter, v);
            return;
        }
        default:
            return;
    }
}

}  // namespace qorvane
