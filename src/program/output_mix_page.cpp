/*
 * Turns the amp, oscillator and output sections of both oscillators into captions and slider
 * values for the Output Mix window. The refresh first takes the section key for the current
 * oscillator's output section, then fills one column per oscillator, whichever is selected. Each
 * column finds its control arrays through a table of names, so one routine serves both. A separate
 * function maps the oscillator mode to the controls left usable.
 */
#include "program/output_mix_page.h"

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/editor_notify.h"
#include "program/program_values.h"
#include "program/section_edit_menu.h"

namespace qorvane {

namespace {

constexpr EditorView kWindow = EditorView::OutputMixWindow;

// Column 1 shows oscillator 1, column 2 oscillator 2; each array of the column by its name.
struct ColumnNames {
    const char* ampSlider;
    const char* ampText;
    const char* levelSlider;
    const char* levelText;
    const char* text;
    const char* horizontal;
    const char* vertical;
};
// The strings are matched to the ColumnNames fields by position, so a reordering there must be
// repeated here. The row index is the oscillator number, 0 or 1.
constexpr ColumnNames kColumns[2] = {
    {"LaV", "LaP", "L0V", "L0P", "TPv", "TPs", "TPh"},
    {"LbV", "LbP", "L1V", "L1P", "TBv", "TBs", "TBh"},
};

void ShowColumn(AppState& state, int o) {
    const ColumnNames& c = kColumns[o];
    const ProgramEditBuffer& b = state.program.EditBuffer;
    auto pair = [&](const char* slider, const char* text, int index, int value,
                    const std::string& caption) {
        NotifyCaption(state, kWindow, text, index, caption);
        NotifyValue(state, kWindow, slider, index, value);
    };

    // Each section is tested on its own, so an empty one leaves its controls as they were while
    // the rest of the column is still shown.
    if (const Bytes& amp = b.Osc(OscSection::Amp, o); !amp.empty()) {
        const int level = GetByte(amp, 1);
        pair(c.ampSlider, c.ampText, 0, level, PlainNumber(level));
    }
    if (const Bytes& osc = b.Osc(OscSection::Oscillator, o); !osc.empty()) {
        // Indexes 4 and 9 are the parameter numbers the oscillator page uses for these same bytes,
        // 4 and 8.
        pair(c.levelSlider, c.levelText, 4, GetByte(osc, 4), PlainNumber(GetByte(osc, 4)));
        pair(c.levelSlider, c.levelText, 9, GetByte(osc, 8), PlainNumber(GetByte(osc, 8)));
    }
    if (const Bytes& out = b.Osc(OscSection::Output, o); !out.empty()) {
        const int pan = GetByte(out, 2);
        pair(c.horizontal, c.text, 0, pan, FormatPanValue(pan));
        // The modulation source has a caption only; no slider is notified for index 1.
        NotifyCaption(state, kWindow, c.text, 1,
                      NameAt(state.names.AltModSourceNames, GetByte(out, 3)));
        const int intensity = SignedOfByte(GetByte(out, 4));
        pair(c.horizontal, c.text, 2, intensity, PlainNumber(intensity));
        pair(c.vertical, c.text, 3, GetByte(out, 5), PlainNumber(GetByte(out, 5)));
        pair(c.vertical, c.text, 4, GetByte(out, 6), PlainNumber(GetByte(out, 6)));
    }
}

}  // namespace

int OutputSectionKey(const AppState& state, int oscillator) {
    // Any number other than 1 is taken as oscillator 1.
    return state.model.ProgramSections.Osc(oscillator == 1 ? 1 : 0, OscSection::Output).start;
}

void UpDateOutputMixPage(AppState& state) {
    TakeSectionKey(state, OutputSectionKey(state, state.selection.CurrentOscillator));
    ShowColumn(state, 0);
    ShowColumn(state, 1);
}

OutputMixUsable OutputMixUsableIn(int oscillatorMode) {
    switch (oscillatorMode) {
        case OscModeSingle:
            return {false, true};
        case OscModeDouble:
            return {true, true};
        // In any other mode both groups are off.
        default:
            return {false, false};
    }
}

}  // namespace qorvane
