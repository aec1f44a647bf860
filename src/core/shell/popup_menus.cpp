/*
 * Builds the entries of the shared choice menus and turns a chosen entry into a call on the
 * senders. The two halves are tied by position alone: PopupMenuEntries puts the caption for value
 * k at index k, and PopupMenuClick passes k on unchanged, so an entry may be disabled but not
 * removed or reordered. The opener has to fill the tag or parameter target before the click, which
 * reads the context only then. CurrentMode decides where the scale, assign and mixer choices go,
 * and in a mode without a matching sender they are dropped.
 */
#include "core/shell/popup_menus.h"

#include <cctype>

#include "core/core_state.h"
#include "core/files/embedded_data.h"
#include "core/model/name_tables.h"
#include "core/shell/keyboard_player.h"

namespace qorvane {

namespace {

// Takes the first `count` captions, so a menu can offer fewer choices than its table has names.
std::vector<PopupMenuEntry> Entries(const std::vector<std::string>& captions, size_t count) {
    std::vector<PopupMenuEntry> entries;
    for (size_t k = 0; k < count; ++k) entries.push_back({NameAt(captions, static_cast<long>(k))});
    return entries;
}

std::vector<PopupMenuEntry> Entries(const std::vector<std::string>& captions) {
    return Entries(captions, captions.size());
}

// The decimal number a tag holds; false for a tag without one, so that a menu popped without
// its context sends nothing rather than some other parameter.
bool TagNumber(const std::string& tag, int& number) {
    // Leading blanks are skipped and text after the digits is ignored: " 12x" gives 12 and "-3"
    // gives -3, but "- 3" fails. On failure `number` keeps its old value.
    size_t i = 0;
    while (i < tag.size() && tag[i] == ' ') ++i;
    bool negative = i < tag.size() && tag[i] == '-';
    if (negative) ++i;
    if (i >= tag.size() || !std::isdigit(static_cast<unsigned char>(tag[i]))) return false;
    long value = 0;
    for (; i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i])); ++i) {
        value = value * 10 + (tag[i] - '0');
        // Checked after each digit, so `value` cannot overflow however long the tag is: it is at
        // most 1000000 before a step and 10000009 after it.
        if (value > 1000000) return false;
    }
    number = static_cast<int>(negative ? -value : value);
    return true;
}

}  // namespace

std::vector<PopupMenuEntry> PopupMenuEntries(const NameTables& names, PopupMenuKind kind) {
    switch (kind) {
        case PopupMenuKind::Scales:
            // The last scale of the table, the seventeenth user octave scale, is not offered.
            return Entries(names.ScaleTypeNames, 27);
        case PopupMenuKind::SWAssign:
            return Entries(names.SwitchAssignNames, 13);
        case PopupMenuKind::KNAssign:
            return Entries(names.KnobAssignNames, 125);
        case PopupMenuKind::AltMod:
            return Entries(names.AltModSourceNames, 43);
        case PopupMenuKind::Waveform:
            return Entries(names.LfoWaveformNames, 21);
        case PopupMenuKind::Tempo:
            return Entries(EmbeddedLines("menus/tempo_sources.txt"));
        case PopupMenuKind::MidiCnt:
            return Entries(names.ControlChannelNames, 18);
        case PopupMenuKind::ShowPiano: {
            std::vector<PopupMenuEntry> entries;
            for (const ChordKind& chord : ChordKinds()) entries.push_back({chord.caption});
            return entries;
        }
        case PopupMenuKind::FiltType:
            return {{"LPF+RESO"}, {"LPF+HPF"}};
        case PopupMenuKind::MixOut: {
            auto entries = Entries(EmbeddedLines("menus/mix_outputs.txt"));
            // Only the first insert effect's bus can be chosen.
            for (size_t k = 3; k <= 6 && k < entries.size(); ++k) entries[k].enabled = false;
            return entries;
        }
        case PopupMenuKind::MixCh: {
            std::vector<PopupMenuEntry> entries;
            // Captions count from 1 but values from 0: "Channel 1" is value 0, "Channel 16" is 15
            // and "Global Chn" is 16.
            for (int channel = 1; channel <= 16; ++channel)
                entries.push_back({"Channel " + std::to_string(channel)});
            entries.push_back({"Global Chn"});
            return entries;
        }
    }
    return {};
}

bool MidiCntOffersAllRouted(const std::string& tag) {
    int slot = 0;
    // An empty tag or one without a number gives false, not slot 0.
    return TagNumber(tag, slot) && slot == 0;
}

void PopupMenuClick(const CoreState& state, const PopupMenuContext& context, PopupMenuKind kind,
                    int k, PopupMenuSenders& senders) {
    const std::string& tag = context.Tag(kind);
    int number = 0;
    switch (kind) {
        case PopupMenuKind::Scales:
        case PopupMenuKind::SWAssign:
        case PopupMenuKind::KNAssign: {
            int parameter = 0;
            if (kind == PopupMenuKind::Scales) {
                // The scale menu needs no tag, since its parameter number follows from the mode
                // alone: 9 in program edit, 1 otherwise.
                parameter = state.CurrentMode == ModeProgramEdit ? 9 : 1;
            } else {
                if (!TagNumber(tag, number)) return;
                parameter = number;
            }
            // In the play modes no case matches, so the choice sends nothing.
            switch (state.CurrentMode) {
                case ModeProgramEdit:
                    senders.SendProgramParameter(ModeProgramEdit, 0, parameter, k);
                    break;
                case ModeCombinationEdit:
                    senders.SendCombinationParameter(ModeCombinationEdit, 0, parameter, k);
                    break;
                case ModeSequencer:
                    senders.SendSequencerParameter(ModeSequencer, 0, parameter, k);
                    break;
                default:
                    break;
            }
            break;
        }
        case PopupMenuKind::AltMod:
        case PopupMenuKind::Waveform:
            // Both menus address program edit whatever CurrentMode is, and use the page and
            // parameter last stored by an opener.
            senders.SendProgramParameter(ModeProgramEdit, context.MenuParameterTarget.page,
                                         context.MenuParameterTarget.parameter, k);
            break;
        case PopupMenuKind::FiltType:
            // The page depends on the current oscillator, with 13 pages from one to the next:
            // oscillator 0 gives page 6, oscillator 1 gives 19.
            senders.SendProgramParameter(ModeProgramEdit,
                                         state.selection.CurrentOscillator * 13 + 6, 0, k);
            break;
        case PopupMenuKind::Tempo:
            // The tag carries the slot and the effect parameter as character codes.
            if (tag.empty()) return;
            // The first character is the slot and the last one the parameter, so a tag of one
            // character supplies both. The casts keep codes above 127 from turning negative where
            // char is signed.
            senders.SendEffectParameter(static_cast<unsigned char>(tag.front()),
                                        static_cast<unsigned char>(tag.back()), k);
            break;
        case PopupMenuKind::MidiCnt:
            if (!TagNumber(tag, number)) return;
            // Tags 0 to 4 are insert effect slots. Tags 5 and 6 become master effect parameters 10
            // and 11, and any other number sends nothing.
            if (number >= 0 && number <= 4)
                senders.SendIfxRoutingParameter(number, 0, k);
            else if (number == 5 || number == 6)
                senders.SendMasterEffectParameter(number + 5, k);
            break;
        case PopupMenuKind::ShowPiano:
            senders.SetPianoPlayMode(k);
            break;
        case PopupMenuKind::MixOut:
        case PopupMenuKind::MixCh: {
            // Channel choices are ignored while a refresh is in progress; bus choices still go
            // through.
            if (kind == PopupMenuKind::MixCh && state.RefreshInProgress) return;
            if (!TagNumber(tag, number)) return;
            // Mixer row 11 is "Bus Select", row 0 "Midi Channel".
            int row = kind == PopupMenuKind::MixOut ? 11 : 0;
            // The tag's number is the index within the mixer row and is passed on without a range
            // check.
            if (state.CurrentMode == ModeCombinationEdit)
                senders.CmbMixChangeMix(row, number, k);
            else if (state.CurrentMode == ModeSequencer)
                senders.SeqMixChangeMix(row, number, k);
            break;
        }
    }
}

}  // namespace qorvane
