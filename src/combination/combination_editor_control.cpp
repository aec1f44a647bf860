// The Combination editor control's section setters and the loading of a whole record, for any
// family of the editor (combination or song).
#include "combination/combination_editor_control.h"

#include <algorithm>

#include "app/app_state.h"
#include "combination/combination_editor_state.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "effects/editor/effect_strip.h"

namespace qorvane {

namespace {

// Calling an empty std::function throws, so an unset hook gives empty text instead.
std::string HookText(const std::function<std::string(const CoreState&, int)>& hook,
                     const AppState& state, int index) {
    return hook ? hook(state, index) : std::string();
}

// The pattern number has nine bits: byte 1 holds the low eight and bit 5 of byte 2 adds 256. With
// byte 1 at 10 and the bit set, the result is 10 + 256 = 266.
int PatternOf(const Bytes& arp) {
    return GetByte(arp, 1) + 256 * GetBits(arp, 2, 5, 5);
}

}  // namespace

CombinationEditorControl::CombinationEditorControl(AppState& state)
    : state_(state), family_(CombinationFamily(state)) {}

// The family is copied, so a temporary may be passed; the state is kept by reference and must
// outlive the control.
CombinationEditorControl::CombinationEditorControl(AppState& state, const TimbreFamily& family)
    : state_(state), family_(family) {}

// Part p lives in grid row p + 1, so part 0 writes row 1. The grid and the view are updated
// together, since labels are later read back from the grid.
void CombinationEditorControl::SetCell(int part, int column, const std::string& text) {
    family_.grid.SetCell(part + 1, column, text);
    NotifyCell(state_, family_.views.panel, "PrGrid", part + 1, column, text);
}

// The labels are copied from the current part's grid row, not from the buffer, so that row must be
// up to date before this runs.
void CombinationEditorControl::RefreshPartLabels() {
    const int row = family_.currentPart + 1;
    for (int k = 0; k < PartLabelCount; ++k)
        NotifyCaption(state_, family_.views.panel, "PartLab", k, " " + family_.grid.Cell(row, k));
}

// Columns 1..4 of a part: its program's bank, number, name and category.
void CombinationEditorControl::ShowTimbreProgram(int part) {
    // There is no range check here: the caller must make sure the buffer already has an entry for
    // this part. CP_Channel_Par resizes first, and RefreshTimbrePrograms limits its loop.
    const Bytes& timbre = family_.buffer.timbres[static_cast<size_t>(part)];
    const TimbreProgramTexts t =
        ProgramTextsOfTimbre(state_, GetByte(timbre, 2), GetByte(timbre, 1));
    SetCell(part, 1, t.bank);
    SetCell(part, 2, t.number);
    SetCell(part, 3, t.name);
    SetCell(part, 4, t.category);
}

// The name is only stored; unlike the other setters, this one notifies no view.
void CombinationEditorControl::CP_Name_Par(const Bytes& name) {
    family_.buffer.name = name;
}

void CombinationEditorControl::CP_InsertFX_Par(int i, const Bytes& block) {
    // Slots 5 and 6 are refused because they hold the master effects, which have their own
    // setters.
    if (i < 0 || i >= FirstMasterEffectSlot) return;
    family_.buffer.effectSlots[static_cast<size_t>(i)] = block;
    ShowInsertEffectSection(state_, family_.views.panel, state_.effects.CombinationEffectSwitches,
                            i, block);
}

void CombinationEditorControl::CP_MasterFX1_Par(const Bytes& block) {
    family_.buffer.effectSlots[FirstMasterEffectSlot] = block;
    ShowMasterEffectSection(state_, family_.views.panel, state_.effects.CombinationEffectSwitches,
                            FirstMasterEffectSlot, block);
}

void CombinationEditorControl::CP_MasterFX2_Par(const Bytes& block) {
    family_.buffer.effectSlots[FirstMasterEffectSlot + 1] = block;
    ShowMasterEffectSection(state_, family_.views.panel, state_.effects.CombinationEffectSwitches,
                            FirstMasterEffectSlot + 1, block);
}

void CombinationEditorControl::CP_MasterFXO_Par(const Bytes& common) {
    family_.buffer.masterEffectCommon = common;
    ShowMasterEffectCommonSection(state_, family_.views.panel, common);
}

void CombinationEditorControl::CP_MasterEQ_Par(const Bytes& eq) {
    family_.buffer.masterEq = eq;
    // The hook receives only the state, so the section has to be stored before the call.
    Hooks::Call(state_.hooks.UpdateEQ, state_);
}

void CombinationEditorControl::CP_ArpPar_Par(const Bytes& arpCommon) {
    family_.buffer.arpCommon = arpCommon;
    const EditorView panel = family_.views.panel;
    const int tempo = GetByte(arpCommon, 1);
    NotifyCaption(state_, panel, "ParV", 96, PlainNumber(tempo) + " bmp");
    NotifyValue(state_, panel, "TPs", 96, tempo);
    // Bits 0 to 2 of byte 2 become the three switches: low bits 101 (5) turn the arpeggiator on,
    // run A off and run B on. The array is shared by combination and song, so loading either one
    // overwrites the other's states. It is filled before the window is told to update.
    auto& states = state_.combination.ArpSwitchStates;
    for (int k = 0; k < 3; ++k) {
        states[static_cast<size_t>(k)] = GetBits(arpCommon, 2, k, k);
        NotifyPicture(state_, panel, "ArpS", k, k == 0 ? PicturesWindowSwitch : PicturesLegato,
                      states[static_cast<size_t>(k)]);
    }
    NotifyView(state_, EditorView::ArpeggiatorWindow, ViewOperation::UpdateArpPar);
}

// Arpeggiator 0 (A) or 1 (B): its pattern name on the panel, and the Arpeggiator window
// redrawn when it shows that arpeggiator.
void CombinationEditorControl::ShowArpeggiator(int which, const Bytes& arp) {
    NotifyCaption(state_, family_.views.panel, "ParV", which == 0 ? 98 : 108,
                  HookText(state_.hooks.ArpPatternName, state_, PatternOf(arp)));
    if (state_.selection.CurrentArpeggiator == which)
        NotifyView(state_, EditorView::ArpeggiatorWindow, ViewOperation::UpdateArp);
}

void CombinationEditorControl::CP_ArpA_Par(const Bytes& arp) {
    // Stored first, because the window notification in ShowArpeggiator carries no bytes of the
    // section.
    family_.buffer.arpA = arp;
    ShowArpeggiator(0, arp);
}

void CombinationEditorControl::CP_ArpB_Par(const Bytes& arp) {
    family_.buffer.arpB = arp;
    ShowArpeggiator(1, arp);
}

void CombinationEditorControl::CP_Common_Par(const Bytes& common) {
    family_.buffer.common = common;
    // A family without a category skips the caption. The remainder by 16 keeps the low four bits,
    // so the bus select in the high bits cannot disturb the index: a byte of 83 (5 * 16 + 3) gives
    // category 3.
    if (family_.views.hasCategory)
        NotifyCaption(
            state_, family_.views.categoryWindow, "Cat", -1,
            state_.CombinationCategoryNames[static_cast<size_t>(GetByte(common, 1) % 16)]);
    NotifyView(state_, EditorView::CombinationCommonWindow, ViewOperation::UpDateMe);
}

void CombinationEditorControl::CP_Channel_Par(int part, const Bytes& timbre) {
    if (part < 0 || part >= family_.Parts()) return;
    // The list is empty until the first load, so it is grown to the family's part count before
    // indexing; parts already stored are kept. The section must be in place before
    // ShowTimbreProgram, which reads it from the buffer.
    family_.buffer.timbres.resize(static_cast<size_t>(family_.Parts()));
    family_.buffer.timbres[static_cast<size_t>(part)] = timbre;
    ShowTimbreProgram(part);
    for (int column = FirstTimbreRowColumn; column < TimbreGridColumns; ++column)
        SetCell(part, column, TimbreColumnText(timbre, column));
    const TimbreViews& v = family_.views;
    // In both zone pairs the first call takes the later byte: 23 before 22, then 26 before 25.
    NotifyCall(state_, v.keyZones, "LimL", part, GetByte(timbre, 23));
    NotifyCall(state_, v.keyZones, "LimU", part, GetByte(timbre, 22));
    NotifyCall(state_, v.velocityZones, "VimB", part, GetByte(timbre, 26));
    NotifyCall(state_, v.velocityZones, "VimT", part, GetByte(timbre, 25));
    // Runs last, because the labels copy the grid row that the calls above have just written.
    if (part == family_.currentPart) RefreshPartLabels();
}

void CombinationEditorControl::RefreshTimbrePrograms() {
    RefreshGuard guard(state_);
    // Before anything is loaded the list has no entries, so the limit becomes 0 and no part is
    // indexed.
    const int parts =
        std::min(family_.Parts(), static_cast<int>(family_.buffer.timbres.size()));
    for (int part = 0; part < parts; ++part) ShowTimbreProgram(part);
    RefreshPartLabels();
    // Both windows draw from the grid as well as the buffer, so they follow the rewritten program
    // cells.
    UpdateCMBFlow();
    UpdateCmb_Mixer();
}

void CombinationEditorControl::LoadSections(const Bytes& record) {
    // The guard lasts until the function returns, so it covers the setters and the final drawing
    // alike.
    RefreshGuard guard(state_);
    const CombinationSectionTable& t = family_.sections;
    auto cut = [&record](const Section& s) { return GetSpan(record, s.start, s.length); };
    CP_Name_Par(cut(t.name));
    CP_InsertFX_Par(0, cut(t.insertFx[0]));
    // Model code 99 loads insert slot 0 only, matching the single slot BuildTimbreEditorRecord
    // joins for it. Slots 1 to 4 are then left as they were and stay out of the built record.
    if (state_.model.ModelCode != 99)
        for (int i = 1; i < FirstMasterEffectSlot; ++i)
            CP_InsertFX_Par(i, cut(t.insertFx[static_cast<size_t>(i)]));
    CP_MasterFX1_Par(cut(t.masterFx1));
    CP_MasterFX2_Par(cut(t.masterFx2));
    CP_MasterFXO_Par(cut(t.masterEffectCommon));
    CP_MasterEQ_Par(cut(t.masterEq));
    CP_ArpPar_Par(cut(t.arpCommon));
    CP_ArpA_Par(cut(t.arpA));
    CP_ArpB_Par(cut(t.arpB));
    CP_Common_Par(cut(t.common));
    for (int part = 0; part < family_.Parts(); ++part) CP_Channel_Par(part, cut(t.Timbre(part)));
    // Drawn once at the end, when every part has its new section and grid row.
    UpdateCMBFlow();
}

}  // namespace qorvane
