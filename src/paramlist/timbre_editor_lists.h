#pragma once
// The Combination and Sequencer parameter lists: every parameter of the combination or song
// being edited as a row under its group (arpeggiator settings, arpeggiators A and B, common,
// master effects with their effect rows, routing, master EQ, the insert effect with its effect
// rows) and 49 rows for every timbre (8) or track (16). The two lists are one: the same rows
// from data/paramlist/timbre_editor_list.tsv on each list's pages, the same decodes
// (`list_section_fills`, and the timbre fields of the editors for the timbre and track rows).
#include "combination/combination_edit_buffer.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;
class ParameterList;

// Writes every group header and row of the Combination list, values 0 and texts empty; later
// calls do nothing.
void BuildCombinationParameterList(AppState& state);
// Writes the Sequencer list anew, every value 0 and every text empty (the model set-up runs it
// each time).
void BuildSequencerParameterList(AppState& state);

// Refill the whole list from the combination's or song's edit buffer, with `RefreshInProgress`
// held: IFX 1, MFX 1, MFX 2, MFX routing, master EQ, arpeggiator settings, A, B, common, then
// every timbre or track. The effect rows go to the list of the `CurrentMode`.
void FillCombinationParameterList(AppState& state);
void FillSequencerParameterList(AppState& state);

// The section fillers of one of the two lists; each rewrites the values and texts of the rows
// its section feeds, and a section that is empty changes nothing.
class TimbreEditorListFills {
  public:
    static TimbreEditorListFills Combination(AppState& state);
    static TimbreEditorListFills Sequencer(AppState& state);

    void ArpSettingsRows(const Bytes& section);
    void ArpARows(const Bytes& section);
    void ArpBRows(const Bytes& section);
    void CommonRows(const Bytes& section);
    // The master effect blocks and the insert effect block: first the slot's effect rows, then
    // their own rows.
    void Mfx1Rows(const Bytes& block);
    void Mfx2Rows(const Bytes& block);
    void MfxRoutingRows(const Bytes& section);
    void EqRows(const Bytes& section);
    void IfxRows(const Bytes& block);
    // The 49 rows of timbre or track `part`. In the Sequencer list the track's velocity zone
    // also goes to the song's velocity zone window (`SeqVL`): "VimB", then "VimT".
    void PartRows(int part, const Bytes& section);
    // The "Bank" and "Program" rows of a part by the bank rule: an internal bank as "A".."D"
    // with the program from 000, the GM bank "GM" and its variations "g 1".."g 9", "g d" with
    // the program from 001; both rows keep what they held for any other bank.
    void PartProgramRows(int part, int bank, int program);
    // Every section of the buffer, in the order of the whole-list fill.
    void All(const CombinationEditBuffer& buffer);

  private:
    TimbreEditorListFills(AppState& state, ParameterList& list, int parts, bool tracks);
    void Mfx(const Bytes& block, int which);

    AppState& state_;
    ParameterList& list_;
    int parts_;
    bool tracks_;
};

// The fillers of one timbre (Combination list) or one track (Sequencer list).
void FillTimbreRows(AppState& state, int timbre, const Bytes& section);
void FillTrackRows(AppState& state, int track, const Bytes& section);
void FillTimbreProgramRows(AppState& state, int timbre, int bank, int program);
void FillTrackProgramRows(AppState& state, int track, int bank, int program);

}  // namespace qorvane
