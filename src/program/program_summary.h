#pragma once
// Dirodu_Prog_Class: a read-only summary of one ProgramRecord (name and location, category,
// effect types and switches, arpeggio, oscillator mode and the four multisample texts), filled
// by Initialize and then read member by member by the program properties window. One instance
// lives for the whole run in the Program editor's state.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

class Dirodu_Prog_Class {
  public:
    // Fills the summary from a record at bank and number (bank -1: the current program). A
    // record shorter than the category position leaves the summary as it was; any other record
    // replaces every field, so nothing of the program summarised before remains.
    void Initialize(const AppState& state, const Bytes& record, int bank, int number);

    std::string ProgramCat() const { return categoryName_; }
    // "A:005", "GM:001", ":000" for the current program.
    std::string ProgramNum() const;
    std::string BankName() const { return std::to_string(BankNo); }
    std::string Category() const { return categoryName_; }
    std::string InsertFX(int slot) const;
    int InsertFXOn(int slot) const;
    std::string MultiFX(int index) const;
    int MultiFXOn(int index) const;
    std::string Arpeggio() const { return patternName_; }
    int ArpeggioOn() const { return arpSwitch_; }
    std::string ArpBpm() const { return std::to_string(tempo_) + " bpm"; }
    std::string qVoiceH(int oscillator) const;
    std::string qVoiceL(int oscillator) const;

    // The oscillator mode 0..3 read from the record.
    int OscillatorMode() const { return oscMode_; }

    std::string Name;
    int BankNo = 0;
    int ProgNo = 0;
    std::string OScMODE;

  private:
    int programBankCount_ = 4;
    int category_ = 0;
    std::string categoryName_;
    int tempo_ = 0;
    int pattern_ = 0;
    std::string patternName_;
    int arpSwitch_ = 0;
    int oscMode_ = 0;
    std::array<int, 5> insertTypes_{};
    std::array<int, 5> insertSwitches_{};
    std::array<std::string, 5> insertNames_{};
    std::array<int, 2> masterTypes_{};
    std::array<int, 2> masterSwitches_{};
    std::array<std::string, 2> masterNames_{};
    std::array<std::array<std::string, 2>, 2> voices_{};  // [oscillator][0 high, 1 low]
};

// The lines of the properties window's list of combinations that use a program, from the
// entries that FindCombinationsUsingProgram gives ("001 012 name Chn . 1"): the bank letter (or
// "EXB-" and the letter for an expansion bank), ":" and the entry from the combination number on
// ("B:012 name Chn . 1"). Entries of other banks are left out.
std::vector<std::string> CombinationUserLines(const AppState& state,
                                              const std::vector<std::string>& entries);

}  // namespace qorvane
