// The Program editor control's caption setters, oscillator mode layout, section setters and the
// operations the Program mode window calls.
#include "program/program_editor_control.h"

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/editor/effect_strip.h"
#include "core/editor_notify.h"
#include "program/program_values.h"

namespace qorvane {

namespace {

constexpr EditorView kPanel = EditorView::ProgramPanel;

// Guards the two-element arrays and the per-oscillator sections: 0 is oscillator 1, 1 is
// oscillator 2, and the callers return on any other index before touching state.
bool IsOscillator(int o) {
    return o == 0 || o == 1;
}

// User and GM kits share one numbering that starts at 0 and includes its upper end: with
// LastUserKit 20 and GmDrumKitCount 3, kits 0 to 23 pass and 24 fails.
bool DrumKitExists(const AppState& state, int kit) {
    return kit >= 0 && kit <= state.model.LastUserKit + state.model.GmDrumKitCount;
}

// Calling an empty std::function throws, so a hook that is not set gives an empty name instead.
std::string HookText(const std::function<std::string(const CoreState&, int)>& hook,
                     const AppState& state, int index) {
    return hook ? hook(state, index) : std::string();
}

}  // namespace

// Multisample captions: a number beyond its bank's names is shown as a number; in DRUM mode
// the high multisample of oscillator 1 names the drum kit instead.
void ProgramEditorControl::MultisampleCaption(int which, int o, int n) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    // Stored before the limit check, so a number without a name is kept too and only its caption
    // falls back to digits.
    p.OscMultisampleNumbers[static_cast<size_t>(which)][static_cast<size_t>(o)] = n;
    // The bank comes from the state, not from an argument, so a caller that changes both has to
    // store the new OscBankSelect entry first.
    const int b = p.OscBankSelect[static_cast<size_t>(which)][static_cast<size_t>(o)];
    const char* control = which == 0 ? "VoiceH" : "VoiceL";
    const std::string prefix = FormatSampleBankPrefix(b);
    if (n > SampleLimitAt(state_.model.MultisampleLimits, b)) {
        NotifyCaption(state_, kPanel, control, o, prefix + std::to_string(n));
        return;
    }
    switch (p.ProgramOscillatorMode) {
        case OscModeSingle:
        case OscModeDouble:
            NotifyCaption(state_, kPanel, control, o,
                          prefix + NameAt(state_.names.MultisampleNames, b, n));
            break;
        case OscModeDrum:
            // The multisample label is blanked for both oscillators and both halves; the kit is
            // taken from oscillator 1's high number alone.
            NotifyCaption(state_, kPanel, control, o, "");
            if (which == 0 && o == 0) {
                NotifyCaption(state_, kPanel, "DrumName", -1,
                              HookText(state_.hooks.DrumKitName, state_, n));
                // A number outside the kit range leaves CurrentDrumKit at its previous value,
                // although the caption has already been sent.
                if (DrumKitExists(state_, n)) state_.selection.CurrentDrumKit = n;
            }
            break;
        default:  // mode 3 has no name: the caption stays as it was
            break;
    }
}

void ProgramEditorControl::oVoiceH(int oscillator, int number) {
    MultisampleCaption(0, oscillator, number);
}

void ProgramEditorControl::oVoiceL(int oscillator, int number) {
    MultisampleCaption(1, oscillator, number);
}

void ProgramEditorControl::oLevelH(int oscillator, int level) {
    NotifyCaption(state_, kPanel, "LevHV", oscillator, PlainNumber(level));
}

void ProgramEditorControl::oLevelL(int oscillator, int level) {
    NotifyCaption(state_, kPanel, "LevLV", oscillator, PlainNumber(level));
}

void ProgramEditorControl::oVolume(int oscillator, int level) {
    NotifyCaption(state_, kPanel, "VolV", oscillator, PlainNumber(level));
}

void ProgramEditorControl::oPan(int oscillator, int pan) {
    NotifyCaption(state_, kPanel, "PanV", oscillator, FormatPanValue(pan));
}

// Stores the mode and lays the panel out for it, but does not redo the multisample captions.
// MultisampleCaption reads the mode when it runs, so in a whole load the mode has to be set before
// the oscillator sections, or their captions follow the old one.
void ProgramEditorControl::PROGRAMMODE(int mode) {
    state_.program.ProgramOscillatorMode = mode;
    // Mode 3 matches none of the three, so all of them lose their highlight.
    for (int i = 0; i < 3; ++i) NotifyHighlight(state_, kPanel, "GrpBMd", i, i == mode);

    // Oscillator 2's strip is its box and all six labels; of oscillator 1's strip only the
    // multisample, level and pan labels follow the mode.
    auto strip = [&](int o, bool on) {
        if (o == 1) NotifyEnabled(state_, kPanel, "OSCIL", 1, on);
        for (const char* c : {"VoiceH", "VoiceL", "LevHV", "LevLV", "PanV"})
            NotifyEnabled(state_, kPanel, c, o, on);
        if (o == 1) NotifyEnabled(state_, kPanel, "VolV", 1, on);
    };
    switch (mode) {
        case OscModeSingle:
            // With oscillator 2 disabled the selection is forced back to oscillator 1; DOUBLE mode
            // leaves the selection as it is.
            ChangeOSC(0);
            NotifyView(state_, EditorView::MultisampleSelector, ViewOperation::Hide);
            strip(1, false);
            strip(0, true);
            break;
        case OscModeDouble:
            strip(0, true);
            strip(1, true);
            break;
        case OscModeDrum:
            ChangeOSC(0);
            NotifyView(state_, EditorView::MultisampleSelector, ViewOperation::Hide);
            strip(1, false);
            strip(0, false);
            break;
        default:
            strip(1, false);
            strip(0, false);
            break;
    }
    // Mode 3 gets the same layout as DRUM here. These calls have to follow the switch: in DRUM
    // mode ChangeOSC(0) has just made LMode visible, and it must end up hidden.
    const bool drumLike = mode != OscModeSingle && mode != OscModeDouble;
    NotifyVisible(state_, kPanel, "SSEdit", -1, drumLike);
    NotifyVisible(state_, kPanel, "DrumName", -1, drumLike);
    NotifyVisible(state_, kPanel, "LMode", -1, !drumLike);
    NotifyVisible(state_, EditorView::ProgramWindow, "DBNList", -1, false);
}

// Replaces the name section in the edit buffer only; no view is notified.
void ProgramEditorControl::PP_Name_Par(const Bytes& name) {
    state_.program.EditBuffer[SlotName] = name;
}

void ProgramEditorControl::PP_InsertFX_Par(int i, const Bytes& block) {
    // Inserts take 0 to 4 of the shared effect numbering; 5 and 6 belong to the master effects, as
    // the next two setters pass them.
    if (i < 0 || i > 4) return;
    state_.program.EditBuffer[SlotInsertFx + i] = block;
    ShowInsertEffectSection(state_, kPanel, state_.program.EffectSwitches, i, block);
}

void ProgramEditorControl::PP_MasterFX1_Par(const Bytes& block) {
    state_.program.EditBuffer[SlotMasterFx1] = block;
    ShowMasterEffectSection(state_, kPanel, state_.program.EffectSwitches, 5, block);
}

void ProgramEditorControl::PP_MasterFX2_Par(const Bytes& block) {
    state_.program.EditBuffer[SlotMasterFx2] = block;
    ShowMasterEffectSection(state_, kPanel, state_.program.EffectSwitches, 6, block);
}

void ProgramEditorControl::PP_MasterFXO_Par(const Bytes& common) {
    state_.program.EditBuffer[SlotMasterEffectCommon] = common;
    ShowMasterEffectCommonSection(state_, kPanel, common);
}

void ProgramEditorControl::PP_ArpPar_Par(const Bytes& settings) {
    state_.program.EditBuffer[SlotArpSettings] = settings;
    // Byte positions count from 1 and bit 0 is the lowest, so this is the last bit of the fourth
    // byte. ProgramArpSwitch is a copy of it, and UpdateArpPar refreshes the copy in the same way
    // after a single change.
    state_.program.ProgramArpSwitch = GetBits(settings, 4, 0, 0);
    NotifyPicture(state_, kPanel, "ArpS", 97, PicturesWindowSwitch,
                  state_.program.ProgramArpSwitch);
    NotifyView(state_, EditorView::ArpeggiatorWindow, ViewOperation::UpdateArpPar);
}

void ProgramEditorControl::PP_Arp_Par(const Bytes& arp) {
    state_.program.EditBuffer[SlotArp] = arp;
    // The pattern number has nine bits: the first byte holds the low eight and bit 5 of the second
    // is worth 256. A first byte of 10 with that bit set gives 266.
    const int pattern = GetByte(arp, 1) + 256 * GetBits(arp, 2, 5, 5);
    NotifyCaption(state_, kPanel, "ParV", 98,
                  HookText(state_.hooks.ArpPatternName, state_, pattern));
    NotifyView(state_, EditorView::ArpeggiatorWindow, ViewOperation::UpdateArp);
}

void ProgramEditorControl::PP_Common_Par(const Bytes& common) {
    state_.program.EditBuffer[SlotCommon] = common;
    // Only the low two bits are the mode: a byte of 6 gives 2, DRUM, and 7 gives the unnamed mode
    // 3. Going through PROGRAMMODE means that loading this section can also move the selection to
    // oscillator 1.
    PROGRAMMODE(GetByte(common, 1) % 4);
    // The remainder keeps the low four bits, so the index stays within sixteen categories: a byte
    // of 35 gives category 3.
    NotifyCaption(state_, EditorView::ProgramWindow, "Cat", -1,
                  state_.ProgramCategoryNames[static_cast<size_t>(GetByte(common, 3) % 16)]);
    NotifyView(state_, EditorView::ProgramCommonWindow, ViewOperation::UpDateMe);
    NotifyView(state_, EditorView::OutputMixWindow, ViewOperation::SwitchMode);
}

void ProgramEditorControl::PP_PitchEG_Par(const Bytes& peg) {
    ProgramEditing& p = state_.program;
    p.EditBuffer[SlotPitchEg] = peg;
    for (int i = 0; i < 6; ++i) {
        const int b = GetByte(peg, i + 1);
        // Levels sit at 0, 2 and 5 and times at 1, 3 and 4, so the even and odd rule of the filter
        // and amp envelopes does not fit here. Only levels are converted for the graph; times are
        // stored as they come.
        const bool level = i == 0 || i == 2 || i == 5;
        p.PitchEgGraphPoints[static_cast<size_t>(i)] = level ? GraphLevelOfByte(b) : b;
    }
    NotifyView(state_, EditorView::PitchEgWindow, ViewOperation::UpDateMe);
}

void ProgramEditorControl::PP_Osc_Par(int o, const Bytes& section) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer.Osc(OscSection::Oscillator, o) = section;
    // The bank is written before oVoiceH, which reads it for the prefix, the limit and the name.
    // In the other order the new number would be captioned with the old bank's name. The low half
    // below keeps the same order.
    p.OscBankSelect[0][static_cast<size_t>(o)] = GetByte(section, 3);
    // The number is 14 bits wide, high byte first, and the top two bits of the first byte are left
    // out: bytes 65 and 5 give 1 * 256 + 5 = 261.
    oVoiceH(o, (GetByte(section, 1) % 64) * 256 + GetByte(section, 2));
    p.OscBankSelect[1][static_cast<size_t>(o)] = GetByte(section, 7);
    oVoiceL(o, (GetByte(section, 5) % 64) * 256 + GetByte(section, 6));
    oLevelH(o, GetByte(section, 4));
    oLevelL(o, GetByte(section, 8));
}

void ProgramEditorControl::PP_OscPitch_Par(int o, const Bytes& section) {
    if (!IsOscillator(o)) return;
    state_.program.EditBuffer.Osc(OscSection::Pitch, o) = section;
    if (o == 0) {
        const int b = GetByte(section, 1);
        // Turns the byte into a signed octave: 254 becomes -2, while 0 to 99 stay as they are.
        // Oscillator 2's octave is stored in its section but never reaches this offset.
        state_.program.DrumAuditionOctave = b >= 100 ? b - 256 : b;
    }
}

void ProgramEditorControl::PP_OscFilterEG_Par(int o, const Bytes& feg) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer.Osc(OscSection::FilterEG, o) = feg;
    // Parameter i sits in byte i + 1. The nine alternate between level and time, beginning and
    // ending with a level.
    for (int i = 0; i < 9; ++i) {
        const int b = GetByte(feg, i + 1);
        p.FilterEgGraphPoints[static_cast<size_t>(o)][static_cast<size_t>(i)] =
            i % 2 == 0 ? GraphLevelOfByte(b) : b;
    }
}

void ProgramEditorControl::PP_OscAMP_Par(int o, const Bytes& amp) {
    if (!IsOscillator(o)) return;
    state_.program.EditBuffer.Osc(OscSection::Amp, o) = amp;
    oVolume(o, GetByte(amp, 1));
}

void ProgramEditorControl::PP_OscAMPEG_Par(int o, const Bytes& aeg) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer.Osc(OscSection::AmpEG, o) = aeg;
    // Eight parameters alternate like those of the filter envelope but end with a time, so the
    // last one is stored unconverted.
    for (int i = 0; i < 8; ++i) {
        const int b = GetByte(aeg, i + 1);
        p.AmpEgGraphPoints[static_cast<size_t>(o)][static_cast<size_t>(i)] =
            i % 2 == 0 ? GraphLevelOfByte(b) : b;
    }
}

void ProgramEditorControl::PP_OscOUT_Par(int o, const Bytes& out) {
    if (!IsOscillator(o)) return;
    state_.program.EditBuffer.Osc(OscSection::Output, o) = out;
    // The top bit of the byte is not part of the pan: 192 is shown as pan 64.
    oPan(o, GetByte(out, 2) % 128);
    NotifyView(state_, EditorView::OutputMixWindow, ViewOperation::UpDateMe);
}

void ProgramEditorControl::PP_EndRes_Par(const Bytes& text) {
    state_.program.EditBuffer[SlotEndReserve] = text;
}

void ProgramEditorControl::ChangeBank(int bank) {
    // Stored before the panel is told, so a view that reads the position while handling ChangeBank
    // finds the new bank. Selecting the current oscillator again then refreshes the LMode label.
    state_.selection.CurrentProgramPosition.bank = bank;
    NotifyView(state_, kPanel, ViewOperation::ChangeBank);
    ChangeOSC(state_.selection.CurrentOscillator);
}

// Any index but 0 and 1 leaves both selection and label unchanged. The label counts from 1, so
// index 1 reads "OSC 2".
void ProgramEditorControl::ChangeOSC(int oscillator) {
    if (!IsOscillator(oscillator)) return;
    state_.selection.CurrentOscillator = oscillator;
    NotifyCaption(state_, kPanel, "LMode", -1, "OSC " + std::to_string(oscillator + 1));
    NotifyVisible(state_, kPanel, "LMode", -1, true);
}

// Changes the caption alone; the stored bank and multisample number stay, so a later oVoiceH can
// replace this text.
void ProgramEditorControl::VoiceHCap(int index, const std::string& text) {
    NotifyCaption(state_, kPanel, "VoiceH", index, text);
}

}  // namespace qorvane
