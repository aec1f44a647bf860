/*
 * Carries out a program choice and the copy, paste and initialize commands for one part: the
 * current track in sequencer mode, the current timbre otherwise. A choice is either sent as one
 * parameter change or returned to the caller as a location for a tool's window. Copy fills a
 * clipboard that both modes share, while paste and initialize each hand a whole section to
 * StoreChannel, which picks the way of storing by mode. ChannelMenuOf derives captions and
 * enabling from the same state, and CopyChannel cuts the next Paste caption from the Copy caption
 * it is given.
 */
#include "combination/program_select.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/timbre_family.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// Stores a whole timbre section into the current part of the mode's editor: in combination
// edit the combination is rebuilt and sent as the current one, in sequencer mode the song
// editor stores and sends the track.
void StoreChannel(AppState& state, const Bytes& section) {
    if (state.CurrentMode == ModeCombinationEdit) {
        const CombinationSectionTable& t = state.model.CombinationSections;
        const int timbre = state.selection.CurrentTimbre;
        auto& timbres = state.combination.EditBuffer.timbres;
        // Index and length are checked before anything is written, so a refused section leaves the
        // edit buffer, the record and the instrument as they were.
        if (timbre < 0 || timbre >= static_cast<int>(timbres.size()) ||
            static_cast<int>(section.size()) != t.Timbre(timbre).length)
            return;
        timbres[static_cast<size_t>(timbre)] = section;
        // The new section must already be in the edit buffer here, since the rebuilt record is
        // what gets sent.
        state.EditorMemory.CurrentCombinationRecord = BuildCombinationRecord(state);
        SendCurrentCombiDump(state, state.EditorMemory.CurrentCombinationRecord);
    } else if (state.CurrentMode == ModeSequencer) {
        Hooks::Call(state.hooks.SetSongTrackSection, state, state.selection.CurrentTrack,
                    section);
    }
}

// The section of the current part in the mode's edit buffer; empty when there is none.
Bytes CurrentChannelSection(const AppState& state) {
    const bool song = state.CurrentMode == ModeSequencer;
    const auto& timbres =
        song ? state.song.EditBuffer.timbres : state.combination.EditBuffer.timbres;
    const int part = ProgramSelectTarget(state);
    // The empty result is the signal by which CopyChannel keeps the clipboard it already has.
    if (part < 0 || part >= static_cast<int>(timbres.size())) return {};
    return timbres[static_cast<size_t>(part)];
}

bool CanStoreChannel(const AppState& state) {
    // Sequencer mode counts only while the hook is set, because StoreChannel reaches the song
    // through that hook alone.
    return state.CurrentMode == ModeCombinationEdit ||
           (state.CurrentMode == ModeSequencer && bool(state.hooks.SetSongTrackSection));
}

}  // namespace

int ProgramSelectTarget(const AppState& state) {
    return state.CurrentMode == ModeSequencer ? state.selection.CurrentTrack
                                              : state.selection.CurrentTimbre;
}

std::string ProgramSelectCaption(const AppState& state, int mode) {
    if (mode >= ProgramSelectFirstArranger && mode <= ProgramSelectLastArranger)
        return " Arranger Inst. " + std::to_string(mode);
    // Mode 100 reads as channel 1 and mode 107 as channel 8.
    if (mode >= ProgramSelectFirstDefault && mode <= ProgramSelectLastDefault)
        return " Select default Chn. " + std::to_string(mode - ProgramSelectFirstDefault + 1);
    return " Inst. " + std::to_string(ProgramSelectTarget(state) + 1);
}

ProgramSelectEntered EnterProgramCell(AppState& state, int mode, int bank, int number,
                                      const std::string& position, const std::string& name) {
    using HandTo = ProgramSelectEntered::HandTo;
    ProgramSelectEntered entered;
    // A refused choice returns the defaults: no caption, not bold, handed to nobody. The limit of
    // 127 keeps bank and number apart in the value sent below, where number 128 of bank 0 would
    // read as program 0 of bank 1.
    if (bank < 0 || number < 0 || number > 127) return entered;
    if (mode >= ProgramSelectFirstArranger && mode <= ProgramSelectLastArranger) {
        entered.handTo = HandTo::Arranger;
        entered.timbre = mode - ProgramSelectFirstArranger;
        return entered;
    }
    if (mode >= ProgramSelectFirstDefault && mode <= ProgramSelectLastDefault) {
        entered.handTo = HandTo::Defaults;
        entered.timbre = mode - ProgramSelectFirstDefault;
        return entered;
    }
    // Set before the mode is looked at, so the cell is marked even where nothing is sent.
    entered.bold = true;
    const int part = ProgramSelectTarget(state);
    // Bank 2, number 5 gives 2 * 128 + 5 = 261. It goes to page part + 1, as page 0 holds the
    // common parameters.
    const int value = bank * 128 + number;
    if (state.CurrentMode == ModeCombinationEdit)
        SendCombinationParameter(state, state.CurrentMode, part + 1, 0, value);
    else if (state.CurrentMode == ModeSequencer)
        SendSequencerParameter(state, state.CurrentMode, part + 1, 0, value);
    else
        return entered;
    entered.caption = " Inst. " + std::to_string(part + 1) + "-" + position + ": " + name;
    return entered;
}

std::vector<std::string> ProgramSelectBankNames(const AppState& state) {
    std::vector<std::string> names = state.model.ProgramBankNames;
    // The names are added to a copy, so the model's own list does not grow with each call; two
    // expansion banks add EXB-A and EXB-B.
    for (int x = 0; x < state.model.ExbBankCount; ++x)
        names.push_back(std::string("EXB-") + static_cast<char>('A' + x));
    return names;
}

int ProgramNumberOfPosition(const std::string& position) {
    if (position.size() < 3) return -1;
    int number = 0;
    // For "x-A017" the number runs 0, 1, 17. The cast matters because isdigit is undefined for
    // negative char values.
    for (size_t i = position.size() - 3; i < position.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(position[i]))) return -1;
        number = number * 10 + (position[i] - '0');
    }
    return number;
}

ChannelMenuEntries ChannelMenuOf(AppState& state) {
    const TimbreFamily family =
        state.CurrentMode == ModeSequencer ? SongFamily(state) : CombinationFamily(state);
    const int part = ProgramSelectTarget(state);
    const std::string number = std::to_string(part + 1);
    ChannelMenuEntries entries;
    // Grid row 0 holds the captions, hence part + 1. Part 0 on program 010 of bank B gives "&Copy
    // Channel 1 B:010".
    entries.copy = "&Copy Channel " + number + " " + family.grid.Cell(part + 1, 1) + ":" +
                   family.grid.Cell(part + 1, 2);
    entries.paste = state.combination.PasteChannelCaption;
    entries.initialize = "&Initialize Channel " + number;
    const bool store = CanStoreChannel(state);
    entries.pasteEnabled = store && !state.combination.TimbreClipboard.empty();
    entries.initializeEnabled = store;
    return entries;
}

void CopyChannel(AppState& state, const std::string& copyCaption) {
    if (state.CurrentMode == ModeCombinationEdit || state.CurrentMode == ModeSequencer) {
        Bytes section = CurrentChannelSection(state);
        // A part without a section leaves the result of the earlier copy in place.
        if (!section.empty()) state.combination.TimbreClipboard = std::move(section);
    }
    // Seven characters of "&Copy Channel 1 B:010" are "1 B:010", the part, bank and number. The
    // minimum keeps the start position from wrapping below zero on a shorter caption.
    const size_t tail = std::min<size_t>(7, copyCaption.size());
    state.combination.PasteChannelCaption =
        "&Paste Channel " + copyCaption.substr(copyCaption.size() - tail);
}

void PasteChannel(AppState& state) {
    if (state.combination.TimbreClipboard.empty()) return;
    StoreChannel(state, state.combination.TimbreClipboard);
}

void InitializeChannel(AppState& state) {
    // The first timbre serves as the template whichever part is current; StoreChannel finds the
    // target itself.
    const Section first = state.model.CombinationSections.Timbre(0);
    StoreChannel(state,
                 GetSpan(MakeInitialCombination(state.model.ModelCode), first.start, first.length));
}

}  // namespace qorvane
