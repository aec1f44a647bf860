#pragma once
// One instrument's whole memory. `EditorMemory` in the application state is the system's live
// copy; the Bank Manager keeps further instances for its documents.
#include <array>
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

    int CurrentProgramBank = 0;
    int CurrentCombinationBank = 0;

    std::string AllDataFileName;
    std::string ProgramBankFileName;
    std::string CombinationBankFileName;
    std::string DrumKitFileName;
    std::string PatternFileName;
    std::string GlobalFileName;

    Bytes CurrentSongRecord;
};

}  // namespace qorvane
