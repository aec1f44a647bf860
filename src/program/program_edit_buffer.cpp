/*
 * Splits a whole program record into the sections of the edit buffer, joins them back, and gives
 * the section edit menu access to single sections by key. LoadProgramSections cuts by the model's
 * section table and passes many pieces through the panel setters, while BuildProgramRecord relies
 * purely on slot order and on each section having kept its length. Sections are found by their
 * start position in the record, and MirrorCopiedSection uses those same keys to offer a copied
 * section to its siblings.
 */
#include "program/program_edit_buffer.h"

#include "app/app_state.h"
#include "program/program_editor_control.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

Bytes Cut(const Bytes& record, const Section& s) {
    return GetSpan(record, s.start, s.length);
}

// The buffer slot of a key that the section edit menu may address: the common, pitch EG and
// per-oscillator sections. -1 for any other key.
int SlotOfKey(const ProgramSectionTable& t, int key) {
    // A key matches only when it is the exact start of a section; a position inside one gives -1.
    if (key == t.common.start) return SlotCommon;
    if (key == t.pitchEg.start) return SlotPitchEg;
    for (int o = 0; o < 2; ++o)
        for (int s = 0; s < OscSectionCount; ++s)
            if (t.osc[static_cast<size_t>(o)][static_cast<size_t>(s)].start == key)
                return OscSlot(static_cast<OscSection>(s), o);
    return -1;
}

// Gives 0 or 1 for a section start of that oscillator, and -1 for other keys such as common or
// pitch EG.
int OscillatorOfKey(const ProgramSectionTable& t, int key) {
    for (int o = 0; o < 2; ++o)
        for (const Section& s : t.osc[static_cast<size_t>(o)])
            if (s.start == key) return o;
    return -1;
}

}  // namespace

void LoadProgramSections(AppState& state, const Bytes& record) {
    const ProgramSectionTable& t = state.model.ProgramSections;
    ProgramEditBuffer& buffer = state.program.EditBuffer;
    ProgramEditorControl panel(state);

    panel.PP_Name_Par(Cut(record, t.name));
    panel.PP_InsertFX_Par(0, Cut(record, t.insertFx[0]));
    // Model 99 takes insert effect 0 alone, and the slots of effects 1 to 4 keep what they held.
    // BuildProgramRecord makes the same test; the two must stay alike, or the joined record would
    // gain or lose sections.
    if (state.model.ModelCode != 99)
        for (int i = 1; i < 5; ++i)
            panel.PP_InsertFX_Par(i, Cut(record, t.insertFx[static_cast<size_t>(i)]));
    panel.PP_MasterFX1_Par(Cut(record, t.masterFx1));
    panel.PP_MasterFX2_Par(Cut(record, t.masterFx2));
    panel.PP_MasterFXO_Par(Cut(record, t.masterEffectCommon));
    // Written straight into its slot, so the hook call after it is what lets the display follow.
    // The slot has to be filled before the hook runs.
    buffer[SlotMasterEq] = Cut(record, t.masterEq);
    Hooks::Call(state.hooks.UpdateEQ, state);
    panel.PP_ArpPar_Par(Cut(record, t.arpSettings));
    panel.PP_Arp_Par(Cut(record, t.arp));
    // The common section sets the oscillator mode, under which the multisample captions of the
    // oscillator setters are drawn.
    panel.PP_Common_Par(Cut(record, t.common));
    panel.PP_PitchEG_Par(Cut(record, t.pitchEg));
    for (int o = 0; o < 2; ++o) {
        auto sec = [&](OscSection s) { return Cut(record, t.Osc(o, s)); };
        panel.PP_Osc_Par(o, sec(OscSection::Oscillator));
        // The LFO, filter and key track sections go directly into the buffer without a panel
        // setter. The oscillator page is told about them by the refresh at the end.
        buffer.Osc(OscSection::Lfo1, o) = sec(OscSection::Lfo1);
        buffer.Osc(OscSection::Lfo2, o) = sec(OscSection::Lfo2);
        panel.PP_OscPitch_Par(o, sec(OscSection::Pitch));
        buffer.Osc(OscSection::Filter, o) = sec(OscSection::Filter);
        buffer.Osc(OscSection::FilterA, o) = sec(OscSection::FilterA);
        buffer.Osc(OscSection::FilterB, o) = sec(OscSection::FilterB);
        panel.PP_OscFilterEG_Par(o, sec(OscSection::FilterEG));
        buffer.Osc(OscSection::FilterKeyTrack, o) = sec(OscSection::FilterKeyTrack);
        panel.PP_OscAMP_Par(o, sec(OscSection::Amp));
        panel.PP_OscAMPEG_Par(o, sec(OscSection::AmpEG));
        buffer.Osc(OscSection::AmpKeyTrack, o) = sec(OscSection::AmpKeyTrack);
        panel.PP_OscOUT_Par(o, sec(OscSection::Output));
    }
    panel.PP_EndRes_Par(Cut(record, t.endReserve));
    // Sent last, when both oscillators are in the buffer, so the page does not redraw from a mix
    // of old and new sections.
    NotifyView(state, EditorView::OscillatorPage, ViewOperation::RefreshOscillatorPage);
}

Bytes BuildProgramRecord(const AppState& state) {
    const ProgramEditBuffer& b = state.program.EditBuffer;
    Bytes record = b[SlotName];
    record += b[SlotInsertFx];
    if (state.model.ModelCode != 99)
        for (int i = 1; i < 5; ++i) record += b[SlotInsertFx + i];
    // Runs through slots 6 to 13 in one loop, which works because their numbers follow the record
    // order. A new slot in this range must keep to that order.
    for (int slot = SlotMasterFx1; slot <= SlotPitchEg; ++slot) record += b[slot];
    // The record holds all sections of oscillator 0 and then all of oscillator 1, but the buffer
    // interleaves them. The oscillator is therefore the outer loop: slots 14, 16, 18 and so on
    // come first, then 15, 17, 19 and so on.
    for (int o = 0; o < 2; ++o)
        for (int s = 0; s < OscSectionCount; ++s) record += b.Osc(static_cast<OscSection>(s), o);
    record += b[SlotEndReserve];
    return record;
}

Bytes GetProgramSection(const AppState& state, int key) {
    const int slot = SlotOfKey(state.model.ProgramSections, key);
    return slot < 0 ? Bytes() : state.program.EditBuffer[slot];
}

void SetProgramSection(AppState& state, int key, const Bytes& text) {
    const ProgramSectionTable& t = state.model.ProgramSections;
    const int slot = SlotOfKey(t, key);
    if (slot < 0) return;
    int length = 0;
    // The last branch undoes OscSlot. Slot 19 is 5 past the first oscillator slot, so 5 % 2 gives
    // oscillator 1 and 5 / 2 gives section 2.
    if (slot == SlotCommon)
        length = t.common.length;
    else if (slot == SlotPitchEg)
        length = t.pitchEg.length;
    else
        length = t.Osc((slot - SlotOscillatorFirst) % 2,
                       static_cast<OscSection>((slot - SlotOscillatorFirst) / 2))
                     .length;
    if (static_cast<int>(text.size()) != length) return;
    state.program.EditBuffer[slot] = text;
}

void MirrorCopiedSection(AppState& state, int key) {
    const ProgramSectionTable& t = state.model.ProgramSections;
    auto& clip = state.program.SectionClipboard;
    auto it = clip.find(key);
    if (it == clip.end()) return;
    // Taken by value, because the assignments below insert into the same container and may write
    // to this very key.
    const Bytes copy = it->second;
    const int stride = state.model.OscillatorStride;

    const int o = OscillatorOfKey(t, key);
    // The same section of the other oscillator lies one stride away. With a stride of 150, a copy
    // under key 200 of oscillator 0 is also offered under 350, and one under 350 of oscillator 1
    // under 200. Common and pitch EG give -1 and are not mirrored.
    if (o == 0) clip[key + stride] = copy;
    if (o == 1) clip[key - stride] = copy;

    // Treats two section kinds in both oscillators as one group of four keys. If the copied key is
    // among them, all four receive the copy, so one copied LFO can be pasted into any of the four;
    // otherwise nothing changes.
    auto siblings = [&](OscSection a, OscSection b) {
        const int keys[] = {t.Osc(0, a).start, t.Osc(0, b).start, t.Osc(1, a).start,
                            t.Osc(1, b).start};
        bool member = false;
        for (int k : keys) member = member || k == key;
        if (member)
            for (int k : keys) clip[k] = copy;
    };
    siblings(OscSection::Lfo1, OscSection::Lfo2);
    siblings(OscSection::FilterA, OscSection::FilterB);
}

}  // namespace qorvane
