#pragma once
// Dirodu_Combi_Class: one combination with the programs of its eight timbres. Initialize parses
// a combination record or a bundle into a summary (names, banks, numbers, categories, effects,
// arpeggiator) and keeps the bundle in `CData`; the editing members rename the combination or a
// timbre's program and re-point a timbre, always keeping `CData` a well-formed bundle. Owners
// test for an empty `CData` before anything that sends or edits.
#include <array>
#include <string>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

class Dirodu_Combi_Class {
  public:
    // Parses a record (the model's combination record size: each timbre's program comes from
    // the store, or is the initial program, and `CData` becomes a bundle with all eight) or a
    // bundle (each timbre's program from its block, else from the store, else none). Anything
    // shorter than a whole record is refused (false) and the object stays as it was.
    bool Initialize(const AppState& state, const Bytes& dataX);

    std::string ProgramCat(int t) const;
    std::string ProgramNo(int t) const;
    std::string ProgramName(int t) const;
    std::string BankName(int t) const;
    std::string BankNo(int t) const;
    std::string Category() const { return categoryName_; }
    std::string InsertFX(int slot) const;
    int InsertFXOn(int slot) const;
    int StatusOn(int t) const;
    std::string MultiFX(int index) const;
    int MultiFXOn(int index) const;
    std::string Arpeggio(int ab) const;
    int ArpeggioOn(int ab) const;
    int ArpeggioABOn() const { return arpSwitch_; }
    std::string ArpBpm() const { return std::to_string(bpm) + " bpm"; }
    Bytes COMBI_DATA() const { return GetSpan(CData, 1, recordLength_); }
    Bytes Program_Data(int t) const;
    // The name fitted to 16 characters becomes timbre t's program name and the first 16 bytes of
    // its program, which goes back into `CData`.
    void RenameProgram(int t, const std::string& name);
    int GetBn(int t) const;
    int GetPr(int t) const;
    // Aims timbre t at bank bn, program pr in `CData` and in the summary; its program data, name
    // and bank text stay as they were until the next Initialize.
    void SetChProgram(int t, int bn, int pr);
    // The name fitted to 16 characters; nothing changes on an empty object.
    void Rename(const std::string& name);

    std::string Name;
    int Cat = 0;
    int bpm = 0;
    Bytes CData;
    int CombiBn = 0;
    int CombiPr = 0;

  private:
    struct Timbre {
        int bank = 0, program = 0, status = 0, category = 0;
        std::string bankText, programName, categoryName;
        Bytes record;
    };
    const Timbre* TimbreAt(int t) const;

    long recordLength_ = 352;
    long programLength_ = 444;
    int timbreStart_ = 129;
    int programBankCount_ = 4;
    std::array<Timbre, 8> timbres_{};
    std::string categoryName_;
    std::array<int, 5> insertSwitches_{};
    std::array<std::string, 5> insertNames_{};
    std::array<int, 2> masterSwitches_{};
    std::array<std::string, 2> masterNames_{};
    std::array<int, 2> arpRun_{};
    std::array<std::string, 2> arpNames_{};
    int arpSwitch_ = 0;
};

// The `ProgramStore` bank that holds the program of a timbre on bank byte `bank`: the internal
// banks and the GM bank are their own bank byte; an expansion bank (after the nine GM variation
// banks and the drum variation bank) is 10 less; a variation bank has none (-1).
int TimbreBankIndex(int bank, int programBankCount);

}  // namespace qorvane
