#pragma once
// One instrument's whole memory. `EditorMemory` in the application state is the system's live
// copy; the Bank Manager keeps further instances for its documents.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct SynthMemory {
    static constexpr int BankSlots = 21;
    static constexpr int ProgramSlots = 257;      // program index 0..256
    static constexpr int CombinationSlots = 129;  // combination index 0..128
    static constexpr int DrumKitSlots = 1000;
    static constexpr int PatternSlots = 1000;

    std::vector<std::vector<Bytes>> ProgramStore =
        std::vector<std::vector<Bytes>>(BankSlots, std::vector<Bytes>(ProgramSlots));
    std::array<bool, BankSlots> ProgramBankPresent{};
    long ProgramBankLength = 0;
    long ProgramRecordLength = 444;
    Bytes CurrentProgramRecord;

    std::vector<std::vector<Bytes>> CombinationStore =
        std::vector<std::vector<Bytes>>(BankSlots, std::vector<Bytes>(CombinationSlots));
    std::array<bool, BankSlots> CombinationBankPresent{};
    long CombinationBankLength = 0;
    long CombinationRecordLength = 352;
    Bytes CurrentCombinationRecord;

    std::vector<Bytes> DrumKitStore = std::vector<Bytes>(DrumKitSlots);
    int LastUserKit = 23;
    bool DrumKitsPresent = false;
    long DrumKitBlockLength = 0;

    std::vector<Bytes> PatternStore = std::vector<Bytes>(PatternSlots);
    int LastUserPattern = 215;
    bool PatternsPresent = false;
    long PatternBlockLength = 0;

    Bytes GlobalRecord;
    bool GlobalPresent = false;
    long GlobalLength = 850;

    // Per bank, the records of a bank taken short, as a PCG file may store it with fewer than
    // 128 (its other places hold none of the file's); 0 for a whole bank. Such a bank can be
    // looked through but is never saved or sent as a bank: the instrument's records after the
    // ones it holds would be lost.
    std::array<int, BankSlots> ShortProgramBankRecords{};
    std::array<int, BankSlots> ShortCombinationBankRecords{};

    int CurrentProgramBank = 0;
    int CurrentCombinationBank = 0;

    std::string AllDataFileName;
    // The program (combination) bank file loaded or saved last, whatever its bank: where the
    // next load dialog starts.
    std::string ProgramBankFileName;
    std::string CombinationBankFileName;
    // Per bank, the file it was last loaded from or saved to: what a save of that bank proposes,
    // so that a save never offers to overwrite the file of another bank.
    std::array<std::string, BankSlots> ProgramBankFileNames{};
    std::array<std::string, BankSlots> CombinationBankFileNames{};
    std::string DrumKitFileName;
    std::string PatternFileName;
    std::string GlobalFileName;

    Bytes CurrentSongRecord;

    // A program (combination) bank loaded from or saved to `path`.
    void NoteProgramBankFile(int bank, const std::string& path) {
        ProgramBankFileName = path;
        if (bank >= 0 && bank < BankSlots) ProgramBankFileNames[static_cast<size_t>(bank)] = path;
    }
    void NoteCombinationBankFile(int bank, const std::string& path) {
        CombinationBankFileName = path;
        if (bank >= 0 && bank < BankSlots)
            CombinationBankFileNames[static_cast<size_t>(bank)] = path;
    }
};

}  // namespace qorvane
