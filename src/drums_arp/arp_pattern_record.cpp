// The arpeggio pattern parameter change applied to the stored user patterns, the tone names and
// the Initialize command.
#include "drums_arp/arp_pattern_record.h"

#include <cctype>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/model/kit_pattern_names.h"
#include "core/model/value_formatters.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "drums_arp/drum_kit_record.h"

namespace qorvane {

namespace {

constexpr EditorView kEditor = EditorView::PatternStepEditor;

// The stored record of user pattern n, or null for a number outside the user patterns.
Bytes* UserPattern(AppState& state, int pattern) {
    // Pattern numbers count from 0 within the user patterns, while the store holds others before
    // them: with FirstUserPattern 5, pattern 2 is cell 7. The second check covers a store with
    // fewer cells than the model allows. The pointer leads into the store, so it must not be kept
    // across a change of the store's size.
    const ModelSetup& m = state.model;
    if (pattern < 0 || pattern > m.LastUserPattern) return nullptr;
    const auto cell = static_cast<size_t>(m.FirstUserPattern + pattern);
    if (cell >= state.EditorMemory.PatternStore.size()) return nullptr;
    return &state.EditorMemory.PatternStore[cell];
}

// The step editor shows the `CurrentPattern`; a change to another pattern is stored only.
bool Shown(const AppState& state, int pattern) {
    // CurrentPattern counts over the whole store, so the user pattern number is shifted before the
    // two are compared.
    return state.selection.CurrentPattern == state.model.FirstUserPattern + pattern;
}

// ArpStepByte does no checking of its own, so a step from outside has to pass here before it is
// turned into a byte position.
bool ValidStep(int step) {
    return step >= 0 && step < ArpStepCount;
}

// The four value captions `ComTP`(0..3) of step s: pitch, gate, velocity, flam.
void ShowStepCaptions(AppState& state, const Bytes& record, int step) {
    // The captions are read back from the record, so they show what was stored and not what was
    // asked for.
    NotifyCaption(state, kEditor, "ComTP", 0,
                  PlainNumber(ArpStepSigned(GetByte(record, ArpStepByte(step, 1)))));
    NotifyCaption(state, kEditor, "ComTP", 1,
                  FormatArpStepGate(GetByte(record, ArpStepByte(step, 2))));
    NotifyCaption(state, kEditor, "ComTP", 2,
                  FormatArpStepVelocity(GetByte(record, ArpStepByte(step, 3))));
    NotifyCaption(state, kEditor, "ComTP", 3,
                  PlainNumber(ArpStepSigned(GetByte(record, ArpStepByte(step, 4)))));
}

// The step's tone cell t, on or off; a legato step (gate 101) has its own pair of pictures.
void ShowToneCell(AppState& state, const Bytes& record, int step, int tone) {
    // The tones are split over two bytes, the higher ones first: tones 0 to 7 are bits of field 6,
    // tones 8 to 11 are bits 0 to 3 of field 5. Tone 9 of step 0 is therefore bit 1 of byte 37.
    const int on = tone < 8 ? GetBits(record, ArpStepByte(step, 6), tone, tone)
                            : GetBits(record, ArpStepByte(step, 5), tone - 8, tone - 8);
    const bool legato = GetByte(record, ArpStepByte(step, 2)) == 101;
    // The cells are numbered step by step with twelve to a step, so tone 3 of step 2 is cell 27.
    NotifyPicture(state, kEditor, "Tone", step * ArpToneCount + tone,
                  legato ? PicturesLegato : PicturesInsertSwitch, on);
}

// One step value: `field` 1 pitch, 2 gate, 3 velocity, 4 flam, stored as `stored`.
void ApplyStepValue(AppState& state, int pattern, int step, int field, int stored) {
    // The common path of the four step values: the record is changed first, whichever pattern it
    // belongs to, and the editor is told only when it shows that pattern.
    Bytes* record = UserPattern(state, pattern);
    if (!record || !ValidStep(step)) return;
    const int pos = ArpStepByte(step, field);
    // Must be read before the store, because for field 2 the next line overwrites the gate.
    const bool wasLegato = GetByte(*record, ArpStepByte(step, 2)) == 101;
    // Only the low eight bits are kept, so 356 is stored as 100.
    SetByte(*record, pos, stored & 0xFF);
    if (!Shown(state, pattern)) return;
    ShowStepCaptions(state, *record, step);
    // The bar follows the stored value, also for a change made on the instrument.
    const int shown = GetByte(*record, pos);
    // The bars are named from TP0, one below the field number. Pitch and flam go out signed, gate
    // and velocity as stored.
    NotifyCall(state, kEditor, "TP" + std::to_string(field - 1), step,
               field == 1 || field == 4 ? ArpStepSigned(shown) : shown);
    // The tone cells of a step that became (or stopped being) legato change their pictures.
    if (field == 2 && wasLegato != (GetByte(*record, pos) == 101))
        for (int t = 0; t < ArpToneCount; ++t) ShowToneCell(state, *record, step, t);
}

}  // namespace

// A stored 254 reads as -2, while 99 stays 99.
int ArpStepSigned(int stored) {
    return stored > 99 ? stored - 256 : stored;
}

std::string ArpToneName(const AppState& state, int note) {
    const int source = state.settings.PatternMapChoice;
    // LastUserKit is an index counted from 0, hence the 1 added. With LastUserKit 23 and 9 GM
    // kits, sources 1 to 33 stand for kits 0 to 32; source 0 is taken by the plain note name.
    const int kits = state.model.LastUserKit + state.model.GmDrumKitCount + 1;
    if (source == 0) return FormatNoteName(note);
    if (source >= 1 && source <= kits)
        return FormatNoteName(note) + " : " +
               DrumKeySampleNames(state, DrumKeyRecordOf(state, source - 1, note));
    return PlainNumber(note);
}

// Takes the payload apart by position, counted from 1, and hands the value to the function for its
// parameter. Nine bytes are needed because the low value byte is at position 9.
void ApplyArpParameterChange(AppState& state, const Bytes& payload) {
    if (payload.size() < 9) return;
    // Each half carries seven bits, so 1 and 2 make pattern 130.
    const int pattern = GetByte(payload, 2) * 128 + GetByte(payload, 3);
    const int step = GetByte(payload, 4);
    const int tone = GetByte(payload, 5);
    const int parameter = GetByte(payload, 7);
    const int hi = GetByte(payload, 8);
    const int lo = GetByte(payload, 9);
    // Step and tone are checked for every parameter, also where the called function does not use
    // them. A change of the pattern length with step 60 is dropped.
    if (!UserPattern(state, pattern) || !ValidStep(step) || tone >= ArpToneCount) return;
    switch (parameter) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            // The common fields take only the low value byte; the high one is ignored.
            return ApplyArpPatternCommon(state, pattern, parameter, tone, lo);
        case 6: return ApplyArpStepPitch(state, pattern, step, hi, lo);
        case 7: return ApplyArpStepGate(state, pattern, step, hi, lo);
        case 8: return ApplyArpStepVelocity(state, pattern, step, hi, lo);
        case 9: return ApplyArpStepFlam(state, pattern, step, hi, lo);
        default:
            // The tone comes from the tone byte, not from the parameter number.
            if (parameter >= 10 && parameter <= 21)
                ApplyArpStepTone(state, pattern, tone, step, lo);
            return;
    }
}

// Works in two passes over the parameter: the first changes the record, the second reads the field
// back and shows it. The displayed value is thus the one that fitted the field.
void ApplyArpPatternCommon(AppState& state, int pattern, int parameter, int tone, int value) {
    Bytes* record = UserPattern(state, pattern);
    if (!record || tone < 0 || tone >= ArpToneCount) return;
    Bytes& r = *record;
    const int common = ArpPatternCommonByte;
    switch (parameter) {
        case 0: SetBits(r, common, 3, 2, value); break;
        case 1: SetBits(r, common, 1, 0, value); break;
        // Seven bits are kept, so 130 is stored as 2.
        case 2: SetByte(r, ArpPatternLengthByte, value & 0x7F); break;
        case 3: SetBits(r, common, 4, 4, value); break;
        case 4: SetBits(r, common, 5, 5, value); break;
        // The one common parameter that uses the tone, as an offset into the twelve note bytes.
        case 5: SetByte(r, ArpToneNoteByte + tone, value & 0x7F); break;
        default: return;
    }
    // The change is already stored here; for a pattern that is not shown there is nothing more to
    // do.
    if (!Shown(state, pattern)) return;
    switch (parameter) {
        case 0:
            NotifyCaption(state, kEditor, "ComSP", 0, FormatArpPatternType(GetBits(r, common, 3, 2)));
            NotifyValue(state, kEditor, "ComTV", 0, GetBits(r, common, 3, 2));
            break;
        case 1:
            NotifyCaption(state, kEditor, "ComSP", 1, FormatOctaveMotion(GetBits(r, common, 1, 0)));
            NotifyValue(state, kEditor, "ComTV", 1, GetBits(r, common, 1, 0));
            break;
        case 2:
            NotifyCall(state, kEditor, "SetPatternLeng", -1, GetByte(r, ArpPatternLengthByte));
            break;
        case 3: {
            // The fixed-note switch also decides whether the tone notes and the fixed-note mode
            // can be used. Turning it off only disables those controls; their stored values stay
            // in the record.
            const bool fixed = GetBits(r, common, 4, 4) != 0;
            NotifyPicture(state, kEditor, "FixN", -1, PicturesInsertSwitch, fixed ? 1 : 0);
            for (int t = 0; t < ArpToneCount; ++t) NotifyEnabled(state, kEditor, "ToneN", t, fixed);
            NotifyEnabled(state, kEditor, "ComSP", 4, fixed);
            NotifyEnabled(state, kEditor, "ComTV", 4, fixed);
            NotifyEnabled(state, kEditor, "TMC", -1, fixed);
            break;
        }
        case 4:
            NotifyCaption(state, kEditor, "ComSP", 4, FormatFixedNoteMode(GetBits(r, common, 5, 5)));
            NotifyValue(state, kEditor, "ComTV", 4, GetBits(r, common, 5, 5));
            break;
        case 5:
            NotifyCaption(state, kEditor, "ToneN", tone,
                          ArpToneName(state, GetByte(r, ArpToneNoteByte + tone)));
            break;
        default:
            break;
    }
}

void ApplyArpStepPitch(AppState& state, int pattern, int step, int hi, int lo) {
    // A high byte above 0 stands for the upper half of the stored byte: 1 and 126 give 254, which
    // reads as -2, while 0 and 12 give 12.
    ApplyStepValue(state, pattern, step, 1, hi > 0 ? lo + 128 : lo);
}

void ApplyArpStepGate(AppState& state, int pattern, int step, int, int lo) {
    // The high byte is left unnamed because it is not used. A low byte of 101 makes the step
    // legato, and ApplyStepValue then redraws its tone cells.
    ApplyStepValue(state, pattern, step, 2, lo);
}

void ApplyArpStepVelocity(AppState& state, int pattern, int step, int hi, int lo) {
    // "KEY" arrives as 01 00 and is stored as 128; a larger pair is cut to the byte.
    ApplyStepValue(state, pattern, step, 3, lo + 128 * hi);
}

void ApplyArpStepFlam(AppState& state, int pattern, int step, int hi, int lo) {
    ApplyStepValue(state, pattern, step, 4, hi > 0 ? lo + 128 : lo);
}

// The tone comes before the step here, unlike the order in the payload; both are plain integers,
// so the compiler would not notice a swap.
void ApplyArpStepTone(AppState& state, int pattern, int tone, int step, int lo) {
    Bytes* record = UserPattern(state, pattern);
    if (!record || !ValidStep(step) || tone < 0 || tone >= ArpToneCount) return;
    const int bit = lo >= 1 ? 1 : 0;  // values above 1 count as 1
    if (tone < 8)
        SetBits(*record, ArpStepByte(step, 6), tone, tone, bit);
    else
        SetBits(*record, ArpStepByte(step, 5), tone - 8, tone - 8, bit);
    if (!Shown(state, pattern)) return;
    ShowToneCell(state, *record, step, tone);
    // A tone bit changes none of the four captions, but there is one set for the whole editor, so
    // it is moved to the step just touched.
    ShowStepCaptions(state, *record, step);
}

void InitializeArpPattern(AppState& state) {
    const int current = state.selection.CurrentPattern;
    const ModelSetup& m = state.model;
    // Patterns outside the user range are left alone without a question.
    if (current < m.FirstUserPattern || current > m.LastUserPatternIndex()) return;
    AskConfirmation(
        state, "User Pattern " + Utf8Name(ArpPatternName(state, current)) + " will be replaced!",
        true, true, false);
    // The answer is left in the shell state and not returned, so it has to be read after the
    // question. Only -1 goes on to the replacement.
    if (state.shell.YesNoAnswer != -1) return;
    // The sender is given the number within the user patterns, so the first index is taken off
    // again.
    SendArpPatternDump(state, MakeInitialPattern(), current - m.FirstUserPattern, true);
}

void ArpEditCommand(AppState& state, char letter) {
    // The cast keeps a negative char away from tolower, whose behaviour is undefined for such
    // values.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (c == 'a') {
        InitializeArpPattern(state);
        return;
    }
    // The reset hook receives the letter in lower case, so it need not deal with capitals.
    if (c == 's' || c == 'p' || c == 'v' || c == 'g' || c == 'f')
        Hooks::Call(state.hooks.ResetArpPattern, state, c);
}

// Has to run before the first parameter change is expected, since it gives the hook its handler.
// The hook's callers pass only the payload; the state is supplied by the wrapper.
void ConnectArpPatterns(AppState& state) {
    state.hooks.ApplyArpParameterChange = WithAppState(
        state, [](AppState& s, const Bytes& payload) { ApplyArpParameterChange(s, payload); });
}

}  // namespace qorvane
