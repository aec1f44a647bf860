// The Program editor control's caption setters, oscillator mode layout, section setters and the
// operations the Program mode window calls.
#include "program/program_editor_control.h"

#include "core/app_state.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_value_formatters.h"
#include "program/program_notify.h"
#include "program/program_values.h"

namespace qorvane {

namespace {

constexpr ProgramView kPanel = ProgramView::Panel;

bool IsOscillator(int o) {
    return o == 0 || o == 1;
}

bool DrumKitExists(const AppState& state, int kit) {
    return kit >= 0 && kit <= state.model.LastUserKit + state.model.GmDrumKitCount;
}

std::string HookText(const std::function<std::string(const AppState&, int)>& hook,
                     const AppState& state, int index) {
    return hook ? hook(state, index) : std::string();
}

}  // namespace

// Multisample captions: a number beyond its bank's names is shown as a number; in DRUM mode
// the high multisample of oscillator 1 names the drum kit instead.
void ProgramEditorControl::MultisampleCaption(int which, int o, int n) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.OscMultisampleNumbers[static_cast<size_t>(which)][static_cast<size_t>(o)] = n;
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
            NotifyCaption(state_, kPanel, control, o, "");
            if (which == 0 && o == 0) {
                NotifyCaption(state_, kPanel, "DrumName", -1,
                              HookText(state_.hooks.DrumKitName, state_, n));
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

void ProgramEditorControl::PROGRAMMODE(int mode) {
    state_.program.ProgramOscillatorMode = mode;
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
            ChangeOSC(0);
            NotifyView(state_, ProgramView::MultisampleSelector, ViewOperation::Hide);
            strip(1, false);
            strip(0, true);
            break;
        case OscModeDouble:
            strip(0, true);
            strip(1, true);
            break;
        case OscModeDrum:
            ChangeOSC(0);
            NotifyView(state_, ProgramView::MultisampleSelector, ViewOperation::Hide);
            strip(1, false);
            strip(0, false);
            break;
        default:
            strip(1, false);
            strip(0, false);
            break;
    }
    const bool drumLike = mode != OscModeSingle && mode != OscModeDouble;
    NotifyVisible(state_, kPanel, "SSEdit", -1, drumLike);
    NotifyVisible(state_, kPanel, "DrumName", -1, drumLike);
    NotifyVisible(state_, kPanel, "LMode", -1, !drumLike);
    NotifyVisible(state_, ProgramView::ProgramWindow, "DBNList", -1, false);
}

void ProgramEditorControl::PP_Name_Par(const Bytes& name) {
    state_.program.EditBuffer[SlotName] = name;
}

void ProgramEditorControl::PP_InsertFX_Par(int i, const Bytes& block) {
    if (i < 0 || i > 4) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer[SlotInsertFx + i] = block;
    const int type = GetByte(block, 17) % 128;
    const int on = GetBit(block, 18, 6) ? 1 : 0;
    p.EffectSwitches[static_cast<size_t>(i)] = on;
    NotifyCaption(state_, kPanel, "ParV", 32 + i, NameAt(state_.names.EffectTypeNames, type));
    NotifyPicture(state_, kPanel, "ParS", 33 + i, PicturesInsertSwitch, on);
    for (int k = 0; k < 2; ++k) {
        const int send = GetByte(block, 23 + k);
        NotifyCaption(state_, kPanel, "InsertV", 2 * i + k, PlainNumber(send));
        NotifyValue(state_, kPanel, "InsertS", 2 * i + k, send);
    }
    NotifyPicture(state_, ProgramView::EffectWindow, "S_Ci", -1, PicturesWindowSwitch, on, i);
    Hooks::Call(state_.hooks.RebuildEffectEditor, state_, block, i, type);
}

void ProgramEditorControl::PP_MasterFX1_Par(const Bytes& block) {
    ProgramEditing& p = state_.program;
    p.EditBuffer[SlotMasterFx1] = block;
    const int type = GetByte(block, 17) % 128;
    NotifyCaption(state_, kPanel, "ParV", 56, NameAt(state_.names.EffectTypeNames, type));
    p.EffectSwitches[5] = GetBit(block, 18, 6) ? 1 : 0;
    NotifyPicture(state_, kPanel, "ParS", 57, PicturesMasterSwitch, p.EffectSwitches[5]);
    NotifyPicture(state_, ProgramView::EffectWindow, "S_Ci", -1, PicturesWindowSwitch,
                  p.EffectSwitches[5], 5);
    Hooks::Call(state_.hooks.RebuildEffectEditor, state_, block, 5, type);
}

void ProgramEditorControl::PP_MasterFX2_Par(const Bytes& block) {
    ProgramEditing& p = state_.program;
    p.EditBuffer[SlotMasterFx2] = block;
    const int type = GetByte(block, 17) % 128;
    NotifyCaption(state_, kPanel, "ParV", 76, NameAt(state_.names.EffectTypeNames, type));
    p.EffectSwitches[6] = GetBit(block, 18, 6) ? 1 : 0;
    NotifyPicture(state_, kPanel, "ParS", 77, PicturesMasterSwitch, p.EffectSwitches[6]);
    NotifyPicture(state_, ProgramView::EffectWindow, "S_Ci", -1, PicturesWindowSwitch,
                  p.EffectSwitches[6], 6);
    Hooks::Call(state_.hooks.RebuildEffectEditor, state_, block, 6, type);
}

// The chain displays of one master effect window from the MasterEffectCommon.
void ProgramEditorControl::ShowChain(int slot, const Bytes& common) {
    constexpr ProgramView w = ProgramView::EffectWindow;
    const int on = GetBits(common, 3, 3, 3);
    const int direction = GetBits(common, 3, 2, 2);
    const int output = GetBits(common, 3, 1, 0);
    const int level = GetByte(common, 4);
    NotifyTag(state_, w, "CHainON", -1, PlainNumber(on), slot);
    NotifyPicture(state_, w, "CHainON", -1, PicturesInsertSwitch, on, slot);
    NotifyCaption(state_, w, "ChainDir", -1, FormatChainDirection(direction), slot);
    NotifyCaption(state_, w, "CHainOutV", -1, FormatChainOutput(output), slot);
    NotifyValue(state_, w, "CHainOutS", -1, output, slot);
    NotifyCaption(state_, w, "CHainLvV", -1, PlainNumber(level), slot);
    NotifyValue(state_, w, "CHainLvS", -1, level, slot);
}

void ProgramEditorControl::PP_MasterFXO_Par(const Bytes& common) {
    state_.program.EditBuffer[SlotMasterEffectCommon] = common;
    for (int k = 0; k < 2; ++k) {
        NotifyCaption(state_, kPanel, "ParV", 80 + k, PlainNumber(GetByte(common, 1 + k)));
        NotifyValue(state_, kPanel, "TPs", 80 + k, GetByte(common, 1 + k));
    }
    ShowChain(5, common);
    ShowChain(6, common);
}

void ProgramEditorControl::PP_ArpPar_Par(const Bytes& settings) {
    state_.program.EditBuffer[SlotArpSettings] = settings;
    state_.program.ProgramArpSwitch = GetBits(settings, 4, 0, 0);
    NotifyPicture(state_, kPanel, "ArpS", 97, PicturesWindowSwitch,
                  state_.program.ProgramArpSwitch);
    NotifyView(state_, ProgramView::ArpeggiatorWindow, ViewOperation::UpdateArpPar);
}

void ProgramEditorControl::PP_Arp_Par(const Bytes& arp) {
    state_.program.EditBuffer[SlotArp] = arp;
    const int pattern = GetByte(arp, 1) + 256 * GetBits(arp, 2, 5, 5);
    NotifyCaption(state_, kPanel, "ParV", 98,
                  HookText(state_.hooks.ArpPatternName, state_, pattern));
    NotifyView(state_, ProgramView::ArpeggiatorWindow, ViewOperation::UpdateArp);
}

void ProgramEditorControl::PP_Common_Par(const Bytes& common) {
    state_.program.EditBuffer[SlotCommon] = common;
    PROGRAMMODE(GetByte(common, 1) % 4);
    NotifyCaption(state_, ProgramView::ProgramWindow, "Cat", -1,
                  state_.ProgramCategoryNames[static_cast<size_t>(GetByte(common, 3) % 16)]);
    NotifyView(state_, ProgramView::CommonWindow, ViewOperation::UpDateMe);
    NotifyView(state_, ProgramView::OutputMixWindow, ViewOperation::SwitchMode);
}

void ProgramEditorControl::PP_PitchEG_Par(const Bytes& peg) {
    ProgramEditing& p = state_.program;
    p.EditBuffer[SlotPitchEg] = peg;
    for (int i = 0; i < 6; ++i) {
        const int b = GetByte(peg, i + 1);
        const bool level = i == 0 || i == 2 || i == 5;
        p.PitchEgGraphPoints[static_cast<size_t>(i)] = level ? GraphLevelOfByte(b) : b;
    }
    NotifyView(state_, ProgramView::PitchEgWindow, ViewOperation::UpDateMe);
}

void ProgramEditorControl::PP_Osc_Par(int o, const Bytes& section) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer.Osc(OscSection::Oscillator, o) = section;
    p.OscBankSelect[0][static_cast<size_t>(o)] = GetByte(section, 3);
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
        state_.program.DrumAuditionOctave = b >= 100 ? b - 256 : b;
    }
}

void ProgramEditorControl::PP_OscFilterEG_Par(int o, const Bytes& feg) {
    if (!IsOscillator(o)) return;
    ProgramEditing& p = state_.program;
    p.EditBuffer.Osc(OscSection::FilterEG, o) = feg;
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
    for (int i = 0; i < 8; ++i) {
        const int b = GetByte(aeg, i + 1);
        p.AmpEgGraphPoints[static_cast<size_t>(o)][static_cast<size_t>(i)] =
            i % 2 == 0 ? GraphLevelOfByte(b) : b;
    }
}

void ProgramEditorControl::PP_OscOUT_Par(int o, const Bytes& out) {
    if (!IsOscillator(o)) return;
    state_.program.EditBuffer.Osc(OscSection::Output, o) = out;
    oPan(o, GetByte(out, 2) % 128);
    NotifyView(state_, ProgramView::OutputMixWindow, ViewOperation::UpDateMe);
}

void ProgramEditorControl::PP_EndRes_Par(const Bytes& text) {
    state_.program.EditBuffer[SlotEndReserve] = text;
}

void ProgramEditorControl::ChangeBank(int bank) {
    state_.selection.CurrentProgramPosition.bank = bank;
    NotifyView(state_, kPanel, ViewOperation::ChangeBank);
    ChangeOSC(state_.selection.CurrentOscillator);
}

void ProgramEditorControl::ChangeOSC(int oscillator) {
    if (!IsOscillator(oscillator)) return;
    state_.selection.CurrentOscillator = oscillator;
    NotifyCaption(state_, kPanel, "LMode", -1, "OSC " + std::to_string(oscillator + 1));
    NotifyVisible(state_, kPanel, "LMode", -1, true);
}

void ProgramEditorControl::VoiceHCap(int index, const std::string& text) {
    NotifyCaption(state_, kPanel, "VoiceH", index, text);
}

}  // namespace qorvane
